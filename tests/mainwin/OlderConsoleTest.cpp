// The real main window on the older consoles (HV680, HV180) beside the
// HV470, as the operator meets them offline: the level meters, the meter
// items of the View menu, the popup and the tool bar, and the window's texts
// after the model changes.
#include <gtest/gtest.h>

#include <QFile>

#include <iterator>
#include <memory>
#include <string>

#include "ComCtrls.h"
#include "Datapath.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "MainWindowFixture.h"
#include "Mainmenu.h"
#include "Maintoolpnl.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

using maintest::TScreenMain;

// The level meters on the screen (visible up to the window) and how many of
// them show a level.
struct Meters {
    int shown = 0, lit = 0;
};
void CountMeters(TControl* control, Meters* m) {
    if (auto* meter = dynamic_cast<TLevelmeter*>(control)) {
        if (!meter->Visible()) return;
        ++m->shown;
        // A mono meter draws its first bar only.
        const bool second = !meter->Mono() && meter->ShownLevel(1) > 0;
        if (meter->ShownLevel(0) > 0 || second || meter->Peek() > 0) ++m->lit;
        return;
    }
    if (!control->Visible()) return;
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i) CountMeters(w->Controls(i), m);
}

const char* ModelName(BYTE kind) {
    return kind == MODEL_KIND_HV680 ? "HV680" : kind == MODEL_KIND_HV180 ? "HV180" : "HV470";
}

class OlderConsole : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        main = maintest::NewSingleCountingMain(&singleFills);
        FormOf(*main).AfterConstruction();
        FormOf(*main).OnShow = nullptr;  // no start-up dialog
        FormOf(*main).SetBounds(0, 0, 1600, 900);
        FormOf(*main).Show();
        hvtest::Pump();
    }
    // New data of a model, offline, as File > New of that model leaves the
    // console: the multi INPUT screen.
    void Open(BYTE kind) {
        TScreenMain(*main).InitModelData(kind);
        TScreenMain(*main).UpdateModeView();
        hvtest::Pump();
    }
    // A repaint of the meters as the paint timer asks for one.
    void PaintMeters() {
        SetPaintMeter();
        TScreenMain(*main).TimerPaintTimer(nullptr);
        hvtest::Pump();
    }
    TMenuItem* Item(const char* name) { return MenusOf(*main).Item(name); }
    // The fills of the single view with a channel.
    int singleFills = 0;
};

// Offline nothing sends levels: no meter of any console lights, on the
// input screen and on the BUS screen with its AIR, announcement and master
// strips.
TEST_F(OlderConsole, OfflineMetersShowNoLevel) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
        SCOPED_TRACE(ModelName(kind));
        Open(kind);
        for (int screen = 0; screen < 2; ++screen) {
            if (screen == 1) {
                if (kind == MODEL_KIND_HV180) break;  // one screen only
                Item("UIMenuViewMultiMix")->Click();
                hvtest::Pump();
            }
            PaintMeters();
            PaintMeters();
            Meters m;
            CountMeters(&FormOf(*main), &m);
            EXPECT_GT(m.shown, 10) << "screen " << screen;
            EXPECT_EQ(m.lit, 0) << "screen " << screen;
        }
    }
}

// The single button on an older console shows the single view of the tab
// once: the view filled with the tab's channel one time, on the screen, the
// other single views hidden (but the one the single custom view shows).
TEST_F(OlderConsole, TheSingleButtonShowsTheTabsSingleViewOnce) {
    struct Case {
        BYTE kind;
        const char* tab;  // the multi view's menu item, or none
        TControl* (*view)(TConsoleViews&);
    } cases[] = {
        {MODEL_KIND_HV680, nullptr, [](TConsoleViews& m) { return m[TViewId::SingleInputView]->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiMix",
         [](TConsoleViews& m) { return m[TViewId::SingleBusView]->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiMtrx",
         [](TConsoleViews& m) { return m[TViewId::SingleMatrixView]->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiCustom",
         [](TConsoleViews& m) { return m[TViewId::SingleCustomView]->ViewControl(); }},
        {MODEL_KIND_HV180, nullptr, [](TConsoleViews& m) { return m[TViewId::SingleInputView]->ViewControl(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModelName(c.kind)) + " " + (c.tab ? c.tab : "INPUT"));
        Open(c.kind);
        if (c.tab) {
            Item(c.tab)->Click();
            hvtest::Pump();
        }
        singleFills = 0;
        TScreenMain(*main).MnView_SingleClick(nullptr);
        hvtest::Pump();
        EXPECT_EQ(ViewStateOf(*main).ViewMode(), 1);
        EXPECT_EQ(singleFills, 1);
        TControl* shown = c.view(ViewsOf(*main));
        EXPECT_TRUE(shown->Visible());
        // The single custom view shows one of the other three as its own.
        if (shown != ViewsOf(*main)[TViewId::SingleCustomView]->ViewControl())
            for (IHvView* v : {ViewsOf(*main)[TViewId::SingleInputView], ViewsOf(*main)[TViewId::SingleBusView],
                               ViewsOf(*main)[TViewId::SingleMatrixView], ViewsOf(*main)[TViewId::SingleCustomView]})
                if (v->ViewControl() != shown) {
                    EXPECT_FALSE(v->ViewControl()->Visible());
                }
        TScreenMain(*main).MnView_MultiClick(nullptr);
        hvtest::Pump();
    }
}

// The meter screen is the HV470's alone: on an older console its command
// would set the meter mode behind the strip view and show nothing, so the
// View menu, the popup and the tool bar do not offer it there.
TEST_F(OlderConsole, OnlyTheHv470OffersTheMeterScreen) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470, MODEL_KIND_HV680}) {
        SCOPED_TRACE(ModelName(kind));
        Open(kind);
        Item("UIMenuView")->Click();
        TScreenMain(*main).UIPopupMenuPopup(nullptr);
        const bool offered = kind == MODEL_KIND_HV470;
        EXPECT_EQ(Item("UIMenuViewMeter")->Visible(), offered);
        EXPECT_EQ(Item("UIPopupViewMeter")->Visible(), offered);
        EXPECT_EQ(ToolBarOf(*main)->ImBtnMeter->Visible(), offered);
        EXPECT_EQ(ViewStateOf(*main).ViewMode(), 0);
    }
}

// What the status bar said of the previous console goes with it: after the
// model changes the value panel is empty and the channel panel names the new
// console's channel, never a channel of the old one.
TEST_F(OlderConsole, TheStatusTextsOfThePreviousConsoleGoWhenTheModelChanges) {
    const BYTE steps[] = {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470, MODEL_KIND_HV180};
    for (size_t i = 1; i < std::size(steps); ++i) {
        SCOPED_TRACE(std::string(ModelName(steps[i - 1])) + " to " + ModelName(steps[i]));
        Open(steps[i - 1]);
        TStatusPanel* channel = StatusBarOf(*main)->Panels()->Items(0);
        TStatusPanel* value = StatusBarOf(*main)->Panels()->Items(1);
        // As the mouse left them over a control of the previous console.
        channel->SetText("MTX12 : OLD");
        value->SetText("-12.5dB");
        Open(steps[i]);
        EXPECT_EQ(value->Text().ToUtf8(), "");
        EXPECT_NE(channel->Text().ToUtf8(), "MTX12 : OLD");
        EXPECT_EQ(channel->Text().ToUtf8().rfind("Ch1 : ", 0), 0u) << channel->Text().ToUtf8();
    }
}

// The window's title follows one rule for every model; the model label
// names the family of the open console.
TEST_F(OlderConsole, TheTitleKeepsItsRuleAndTheModelLabelNamesTheFamily) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
        SCOPED_TRACE(ModelName(kind));
        Open(kind);
        HasDataOf(*main) = 1;
        TScreenMain(*main).UpdateCaption();
        EXPECT_EQ(FormOf(*main).Caption().ToUtf8().rfind("VELOR ZQ-HV470/470VOK Controller - ", 0), 0u)
            << FormOf(*main).Caption().ToUtf8();
        EXPECT_EQ(MixerNameLabelOf(*main)->Caption().ToUtf8(),
                  kind == MODEL_KIND_HV470 ? "ZQ-HV470/470VOK" : "ZQ-HV680/HV180");
    }
}

}  // namespace
