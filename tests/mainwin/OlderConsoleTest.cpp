// The real main window on the older consoles (HV680, HV180) beside the
// HV470, as the operator meets them offline: the level meters, the meter
// items of the View menu, the popup and the tool bar, and the window's texts
// after the model changes.
#include <gtest/gtest.h>

#include <QFile>

#include <iterator>
#include <memory>
#include <string>

#include "Datapath.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "Levelmeter.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "Maintoolpnl.h"
#include "Paintmsg.h"
#include "TestSupport.h"

namespace {

class OlderMain : public TFmMain {
public:
    OlderMain() : TFmMain(nullptr) {}
    void SetSingleChData(int ch) override {
        ++singleFills;
        TFmMain::SetSingleChData(ch);
    }
    int singleFills = 0;
};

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

class OlderConsole : public hvtest::MainWindowTest<OlderMain> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        main = std::make_unique<OlderMain>();
        main->AfterConstruction();
        main->OnShow = nullptr;  // no start-up dialog
        main->SetBounds(0, 0, 1600, 900);
        main->Show();
        hvtest::Pump();
    }
    // New data of a model, offline, as File > New of that model leaves the
    // console: the multi INPUT screen.
    void Open(BYTE kind) {
        main->InitModelData(kind);
        main->UpdateModeView();
        hvtest::Pump();
    }
    // A repaint of the meters as the paint timer asks for one.
    void PaintMeters() {
        SetPaintMeter();
        main->TimerPaintTimer(nullptr);
        hvtest::Pump();
    }
    TMenuItem* Item(const char* name) { return main->Menus.Item(name); }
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
            CountMeters(main.get(), &m);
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
        TControl* (*view)(OlderMain&);
    } cases[] = {
        {MODEL_KIND_HV680, nullptr, [](OlderMain& m) { return m.SingleInputView->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiMix", [](OlderMain& m) { return m.SingleBusView->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiMtrx", [](OlderMain& m) { return m.SingleMatrixView->ViewControl(); }},
        {MODEL_KIND_HV680, "UIMenuViewMultiCustom", [](OlderMain& m) { return m.SingleCustomView->ViewControl(); }},
        {MODEL_KIND_HV180, nullptr, [](OlderMain& m) { return m.SingleInputView->ViewControl(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModelName(c.kind)) + " " + (c.tab ? c.tab : "INPUT"));
        Open(c.kind);
        if (c.tab) {
            Item(c.tab)->Click();
            hvtest::Pump();
        }
        main->singleFills = 0;
        main->MnView_SingleClick(nullptr);
        hvtest::Pump();
        EXPECT_EQ(main->ViewState.ViewMode(), 1);
        EXPECT_EQ(main->singleFills, 1);
        TControl* shown = c.view(*main);
        EXPECT_TRUE(shown->Visible());
        // The single custom view shows one of the other three as its own.
        if (shown != main->SingleCustomView->ViewControl())
            for (IHvView* v :
                 {main->SingleInputView, main->SingleBusView, main->SingleMatrixView, main->SingleCustomView})
                if (v->ViewControl() != shown) EXPECT_FALSE(v->ViewControl()->Visible());
        main->MnView_MultiClick(nullptr);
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
        main->UIPopupMenuPopup(nullptr);
        const bool offered = kind == MODEL_KIND_HV470;
        EXPECT_EQ(Item("UIMenuViewMeter")->Visible(), offered);
        EXPECT_EQ(Item("UIPopupViewMeter")->Visible(), offered);
        EXPECT_EQ(main->ToolBar->ImBtnMeter->Visible(), offered);
        EXPECT_EQ(main->ViewState.ViewMode(), 0);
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
        TStatusPanel* channel = main->StatusBar->Panels()->Items(0);
        TStatusPanel* value = main->StatusBar->Panels()->Items(1);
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
        main->HasData = 1;
        main->UpdateCaption();
        EXPECT_EQ(main->Caption().ToUtf8().rfind("VELOR ZQ-HV470/470VOK Controller - ", 0), 0u)
            << main->Caption().ToUtf8();
        EXPECT_EQ(main->LabelMixerName->Caption().ToUtf8(),
                  kind == MODEL_KIND_HV470 ? "ZQ-HV470/470VOK" : "ZQ-HV680/HV180");
    }
}

}  // namespace
