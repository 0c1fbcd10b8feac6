// View hosting with the real views of both families: the sets made, swapped
// and freed, one screen at a time at the client area's (10, 63), the View
// menu's check and the tab buttons following, the view commands, the
// console's selection followed, the PC's selection written for the console,
// and the graphic EQ window showing the channel its edits change.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Auxpanel.h"
#include "BoardFixture.h"
#include "Chtopology.h"
#include "Datapath.h"
#include "Eqpanel.h"
#include "Fader.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Fmsimpleinputpanel.h"
#include "FrameMain.h"
#include "Geqwin.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainmenu.h"
#include "Maintabpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Mainwindows.h"
#include "Offlinemsg.h"
#include "Permission.h"
#include "ScreenMain.h"
#include "Sendframes.h"
#include "SetterImage.h"
#include "Singleinputpanel.h"
#include "Singleview.h"
#include "Spincontrol.h"
#include "Startupmsg.h"
#include "Switchbtnbig.h"
#include "Swpanel.h"
#include "TestSupport.h"
#include "TextFitGrab.h"
#include "Windowmakers.h"

using mainwin::As;

namespace {

using maintest::TFrameMain;
using maintest::TScreenMain;

// What is on the screen, in names.
struct ShownViews {
    std::string multi;   // the visible multi-channel views
    std::string single;  // the single-channel views on show
    bool meter = false, aec = false, tabBar = false;
    std::string checked;  // the checked leaf items of the View menu
    bool operator==(const ShownViews&) const = default;
};

void PrintTo(const ShownViews& s, std::ostream* os) {
    *os << "{multi=" << s.multi << " single=" << s.single << " meter=" << s.meter << " aec=" << s.aec
        << " tabBar=" << s.tabBar << " checked=" << s.checked << "}";
}

class ViewHosting : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        main = maintest::NewRightsCountingMain(&statusNames, &rightsAsked);
        FormOf(*main).AfterConstruction();
        face = std::make_unique<TScreenMain>(*main);
        frameMain = std::make_unique<TFrameMain>(*main);
        views = &ViewsOf(*main);
        state = &ViewStateOf(*main);
        windows = &WindowsOf(*main);
        // Custom layers 1 and 2 in use: INPUT 5 and BUS 3 in layer 1, INPUT 5
        // and MATRIX 4 in layer 2.
        auto& cur = *GetCurDataHv470();
        for (auto& layer : cur.CustomLayerCh)
            for (auto& slot : layer) slot = 255;
        cur.Console.CustomLayerOn[0] = cur.Console.CustomLayerOn[1] = 1;
        cur.CustomLayerCh[0][0] = 4;
        cur.CustomLayerCh[0][1] = 50;
        cur.CustomLayerCh[1][0] = 4;
        cur.CustomLayerCh[1][1] = 70;
    }
    void TearDown() override {
        frameMain->ProjectFrame() = nullptr;
        for (IHvFrame** f :
             {&frameMain->DynLibFrame(), &frameMain->EqLibFrame(), &frameMain->ChOptionFrame(),
              &frameMain->DNotchOptionFrame(), &frameMain->AuxOptionFrame(), &frameMain->MixOptionFrame()})
            *f = nullptr;
        MainWindowTest::TearDown();
    }

    TMenuItem* Item(const char* name) { return MenusOf(*main).Item(name); }
    void ClickItem(const char* name) { Item(name)->Click(); }
    ShownViews Now() {
        ShownViews s;
        const std::pair<IHvView*, const char*> multis[] = {
            {(*views)[TViewId::Hv470InputView], "Input"},   {(*views)[TViewId::Hv470BusView], "Bus"},
            {(*views)[TViewId::Hv470MatrixView], "Matrix"}, {(*views)[TViewId::Hv470CustomView], "Custom"},
            {(*views)[TViewId::InputView], "OldInput"},     {(*views)[TViewId::SimpleInputView], "Hv180"},
            {(*views)[TViewId::BusView], "OldBus"},         {(*views)[TViewId::MatrixView], "OldMatrix"},
            {(*views)[TViewId::CustomView], "OldCustom"}};
        for (auto [v, name] : multis)
            if (v && v->ViewControl()->Visible()) s.multi += s.multi.empty() ? name : std::string(",") + name;
        const std::pair<IHvView*, const char*> singles[] = {
            {(*views)[TViewId::Hv470SingleInputView], "Input"},   {(*views)[TViewId::Hv470SingleBusView], "Bus"},
            {(*views)[TViewId::Hv470SingleMatrixView], "Matrix"}, {(*views)[TViewId::Hv470SingleCustomView], "Custom"},
            {(*views)[TViewId::SingleInputView], "OldInput"},     {(*views)[TViewId::SingleBusView], "OldBus"},
            {(*views)[TViewId::SingleMatrixView], "OldMatrix"},   {(*views)[TViewId::SingleCustomView], "OldCustom"}};
        // A single view that the single custom view shows as its own counts as that one.
        TControl* singleCustom[] = {
            (*views)[TViewId::Hv470SingleCustomView] ? (*views)[TViewId::Hv470SingleCustomView]->ViewControl()
                                                     : nullptr,
            (*views)[TViewId::SingleCustomView] ? (*views)[TViewId::SingleCustomView]->ViewControl() : nullptr};
        for (auto [v, name] : singles) {
            if (!v || !v->IsViewShown()) continue;
            const TControl* parent = v->ViewControl()->Parent();
            if (parent && (parent == singleCustom[0] || parent == singleCustom[1])) continue;
            s.single += s.single.empty() ? name : std::string(",") + name;
        }
        s.meter = (*views)[TViewId::Hv470MeterView] && (*views)[TViewId::Hv470MeterView]->ViewControl()->Visible();
        s.aec = (*views)[TViewId::Hv470AecView] && (*views)[TViewId::Hv470AecView]->ViewControl()->Visible();
        s.tabBar = TabBarOf(*main)->Visible();
        const std::pair<TMenuItem*, const char*> items[] = {{Item("UIMenuViewChInput"), "ChInput"},
                                                            {Item("UIMenuViewChInput2"), "ChInput2"},
                                                            {Item("UIMenuViewChMix"), "ChMix"},
                                                            {Item("UIMenuViewChMtrx"), "ChMtrx"},
                                                            {Item("UIMenuViewChRev"), "ChRev"},
                                                            {Item("UIMenuViewChCustom"), "ChCustom"},
                                                            {Item("UIMenuViewChCustom2"), "ChCustom2"},
                                                            {Item("UIMenuViewMultiInput"), "MultiInput"},
                                                            {Item("UIMenuViewMultiInput2"), "MultiInput2"},
                                                            {Item("UIMenuViewMultiMix"), "MultiMix"},
                                                            {Item("UIMenuViewMultiMtrx"), "MultiMtrx"},
                                                            {Item("UIMenuViewMultiRev"), "MultiRev"},
                                                            {Item("UIMenuViewMultiCustom"), "MultiCustom"},
                                                            {Item("UIMenuViewMultiCustom2"), "MultiCustom2"},
                                                            {Item("UIMenuViewMeter"), "Meter"},
                                                            {Item("UIMenuViewAEC"), "AEC"},
                                                            {Item("UIMenuViewChHv180"), "ChHv180"},
                                                            {Item("UIMenuViewMultiHv180"), "MultiHv180"}};
        for (auto [item, name] : items)
            if (item->Checked()) s.checked += s.checked.empty() ? name : std::string(",") + name;
        return s;
    }
    // The tab buttons that are down.
    std::string DownTabs() {
        std::string down;
        TFmMainTabPnl* t = TabBarOf(*main);
        const std::pair<TImageBtn*, const char*> tabs[] = {{t->ImBtnInput, "Input"},     {t->ImBtnInput2, "Input2"},
                                                           {t->ImBtnMix, "Mix"},         {t->ImBtnMatrix, "Matrix"},
                                                           {t->ImBtnCustom, "Custom"},   {t->ImBtnCustom2, "Custom2"},
                                                           {t->ImBtnCustom3, "Custom3"}, {t->ImBtnCustom4, "Custom4"}};
        for (auto [b, name] : tabs)
            if (b->Down()) down += down.empty() ? name : std::string(",") + name;
        return down;
    }
    // Shows the window as the program does: the start-up choice offline,
    // new data.
    void ShowAsTheProgramDoes() {
        FormOf(*main).SetClientWidth(1600);
        FormOf(*main).SetClientHeight(880);
        int answered = 0;
        auto* answer = new QTimer;
        QObject::connect(answer, &QTimer::timeout, [&] {
            for (int i = 0; i < FormOf(*main).ComponentCount(); ++i) {
                if (auto* d = dynamic_cast<TFmStartupMsg*>(FormOf(*main).Components(i)); d && d->Modal()) {
                    d->CtrlRadioOnline->SetChecked(false);
                    d->CtlRadioOffline->SetChecked(true);
                    d->CtlBtnOk->Click();
                    ++answered;
                } else if (auto* o = dynamic_cast<TFmOfflineMsg*>(FormOf(*main).Components(i)); o && o->Modal()) {
                    o->CtlBtnOk->Click();
                    ++answered;
                }
            }
        });
        answer->start(5);
        FormOf(*main).Show();
        const bool done = hvtest::PumpUntil([&] { return StartupDoneOf(*main) == 1; }, 5000);
        delete answer;
        ASSERT_TRUE(done);
        EXPECT_EQ(answered, 2);
    }
    void GoOnlineLinked(BYTE pcLink) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        GetSysDataHv470()->RightsFlag = 1;
        GetCurDataHv470()->Settings.AccSwPcLink = pcLink;
    }

    maintest::Calls frameCalls;
    // The channels the status bar was asked to name; how often each view
    // right was asked, by right.
    std::vector<int> statusNames;
    std::map<int, int> rightsAsked;
    // The window's own routines, its frames and its parts.
    std::unique_ptr<TScreenMain> face;
    std::unique_ptr<TFrameMain> frameMain;
    TConsoleViews* views = nullptr;
    TMainViewState* state = nullptr;
    TCommandWindows* windows = nullptr;
};

}  // namespace

TEST_F(ViewHosting, TheWindowMakesTheHv470InputViewAndTheOthersWhenFirstNeeded) {
    ASSERT_TRUE((*views)[TViewId::Hv470InputView]);
    for (IHvView* v :
         {(*views)[TViewId::Hv470BusView], (*views)[TViewId::Hv470MatrixView], (*views)[TViewId::Hv470CustomView],
          (*views)[TViewId::Hv470SingleInputView], (*views)[TViewId::Hv470SingleBusView],
          (*views)[TViewId::Hv470SingleMatrixView], (*views)[TViewId::Hv470SingleCustomView]})
        EXPECT_FALSE(v) << "a view not yet shown is not yet built";
    // The single custom view makes the views it borrows when it first shows them.
    IHvView* singleCustomView = face->Hv470SingleCustomViewBuilt();
    ASSERT_TRUE(singleCustomView);
    EXPECT_EQ(face->Hv470SingleCustomViewBuilt(), singleCustomView) << "built once";
    for (IHvView* v : {(*views)[TViewId::Hv470InputView], (*views)[TViewId::Hv470BusView],
                       (*views)[TViewId::Hv470MatrixView], (*views)[TViewId::Hv470CustomView]}) {
        ASSERT_TRUE(v);
        EXPECT_EQ(v->ViewControl()->Parent(), ClientAreaOf(*main));
        EXPECT_FALSE(v->ViewControl()->Visible());
        EXPECT_TRUE(v->ViewControl()->OnMouseDown);
    }
    for (IHvView* v : {(*views)[TViewId::Hv470SingleInputView], (*views)[TViewId::Hv470SingleBusView],
                       (*views)[TViewId::Hv470SingleMatrixView]})
        EXPECT_FALSE(v) << "a borrowed view is made when the single custom view first shows it";
    EXPECT_EQ(singleCustomView->ViewControl()->Parent(), ClientAreaOf(*main));
    EXPECT_FALSE(singleCustomView->IsViewShown());
    EXPECT_EQ(singleCustomView->ViewControl()->Left(), 10);
    EXPECT_EQ(singleCustomView->ViewControl()->Top(), 63);
    EXPECT_TRUE(singleCustomView->ViewControl()->OnMouseDown);
    auto* custom = As<TFmHV470CustomPanel>((*views)[TViewId::Hv470CustomView]);
    EXPECT_EQ(static_cast<IHvView*>(custom->InputPanel), (*views)[TViewId::Hv470InputView]);
    EXPECT_EQ(static_cast<IHvView*>(custom->MatrixPanel), (*views)[TViewId::Hv470MatrixView]);
    // The borrowers stand in front of the views they borrow from.
    const auto at = [&](IHvView* v) {
        for (int i = 0; i < ClientAreaOf(*main)->ControlCount(); ++i)
            if (ClientAreaOf(*main)->Controls(i) == v->ViewControl()) return i;
        return -1;
    };
    EXPECT_GT(at((*views)[TViewId::Hv470CustomView]), at((*views)[TViewId::Hv470MatrixView]));
    EXPECT_GT(at(singleCustomView), at((*views)[TViewId::Hv470CustomView]));

    // Layer 1 on the single screen: INPUT 5 (its first slot), then BUS 3;
    // layer 2: MATRIX 4. Each view is made as its channel first shows, and
    // shows inside the single custom view, behind its header.
    auto* singleCustom = As<TFmHV470SingleCustomPanel>(singleCustomView);
    face->UpdateModeView();
    face->MnView_CustomClick(nullptr);
    face->MnView_SingleClick(nullptr);
    ASSERT_TRUE(singleCustomView->IsViewShown());
    const struct {
        const char* name;
        std::function<void()> show;
        TViewId view;
    } parts[] = {
        {"input", [] {}, TViewId::Hv470SingleInputView},
        {"bus", [&] { face->SetSingleChData(50); }, TViewId::Hv470SingleBusView},
        {"matrix",
         [&] {
             state->SetTabActChNum(5, 70);
             face->MnView_Custom2Click(nullptr);
         },
         TViewId::Hv470SingleMatrixView},
    };
    std::vector<IHvView*> made;
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        p.show();
        IHvView* v = (*views)[p.view];
        ASSERT_TRUE(v);
        made.push_back(v);
        for (IHvView* later : {(*views)[TViewId::Hv470SingleInputView], (*views)[TViewId::Hv470SingleBusView],
                               (*views)[TViewId::Hv470SingleMatrixView]})
            EXPECT_EQ(later != nullptr, std::find(made.begin(), made.end(), later) != made.end())
                << "only the views shown so far are made";
        EXPECT_EQ(v->ViewControl()->Parent(), singleCustomView->ViewControl());
        EXPECT_TRUE(v->ViewControl()->Visible());
        EXPECT_EQ(v->ViewControl()->Left(), 0);
        EXPECT_EQ(v->ViewControl()->Top(), 0);
        EXPECT_TRUE(v->ViewControl()->OnMouseDown);
        // The custom view's header stands on the borrowed view.
        EXPECT_EQ(singleCustom->ChSpin->Parent(), v->ViewControl());
        EXPECT_EQ(singleCustom->ActPnl, v->ViewControl());
    }
    EXPECT_EQ(static_cast<IHvView*>(singleCustom->InputView), (*views)[TViewId::Hv470SingleInputView]);
    EXPECT_EQ(static_cast<IHvView*>(singleCustom->BusView), (*views)[TViewId::Hv470SingleBusView]);
    EXPECT_EQ(static_cast<IHvView*>(singleCustom->MatrixView), (*views)[TViewId::Hv470SingleMatrixView]);
    // Shown again, no view is made twice.
    state->SetTabActChNum(5, 4);
    face->MnView_Custom2Click(nullptr);
    face->SetSingleChData(70);
    EXPECT_EQ((std::vector<IHvView*>{(*views)[TViewId::Hv470SingleInputView], (*views)[TViewId::Hv470SingleBusView],
                                     (*views)[TViewId::Hv470SingleMatrixView]}),
              made)
        << "built once";
    // The single INPUT screen takes them back: each is a single view of the window again.
    face->MnView_InputClick(nullptr);
    EXPECT_EQ(Now().single, "Input");
    for (IHvView* v : made) {
        SCOPED_TRACE(AnsiString(v->ViewControl()->ClassName()).c_str());
        EXPECT_EQ(v->ViewControl()->Parent(), ClientAreaOf(*main));
        EXPECT_EQ(v->IsViewShown(), v == (*views)[TViewId::Hv470SingleInputView]);
        EXPECT_EQ(v->ViewControl()->Left(), 10);
        EXPECT_EQ(v->ViewControl()->Top(), 63);
        EXPECT_TRUE(v->ViewControl()->OnMouseDown);
        EXPECT_GT(at(v), at((*views)[TViewId::Hv470CustomView]));
    }
    for (IHvView* v : {(*views)[TViewId::InputView], (*views)[TViewId::SimpleInputView], (*views)[TViewId::BusView],
                       (*views)[TViewId::MatrixView], (*views)[TViewId::CustomView], (*views)[TViewId::SingleInputView],
                       (*views)[TViewId::Hv470MeterView], (*views)[TViewId::Hv470AecView]})
        EXPECT_FALSE(v) << "the older set and the rare views are made when needed";
    // The View check marks reach every item and submenu of the View menu.
    EXPECT_EQ(MenusOf(*main).Group(TMenuMark::View).size(), 31u);
}

TEST_F(ViewHosting, ResetShowsMultiInputWithTheTabDefaults) {
    FormOf(*main).SetClientWidth(800);
    FormOf(*main).SetClientHeight(400);
    ClientAreaOf(*main)->HorzScrollBar()->SetPosition(30);
    ClientAreaOf(*main)->VertScrollBar()->SetPosition(20);
    ASSERT_EQ(ClientAreaOf(*main)->HorzScrollBar()->Position(), 30);
    ASSERT_EQ(ClientAreaOf(*main)->VertScrollBar()->Position(), 20);
    state->SetViewMode(2);
    face->ShowMeterView();
    ASSERT_TRUE((*views)[TViewId::Hv470MeterView]);
    state->SetViewMode(1);
    state->SetViewTab(3);
    for (int tab = 0; tab < TMainViewState::kTabs; ++tab) state->SetTabActChNum(tab, 9);

    face->UpdateModeView();
    EXPECT_EQ(Now(), (ShownViews{"Input", "", false, false, true, "MultiInput"}));
    EXPECT_FALSE((*views)[TViewId::Hv470MeterView]) << "deleted by the next screen";
    EXPECT_TRUE(Item("UIMenuViewMulti")->Checked()) << "the item's submenu is checked with it";
    EXPECT_EQ(DownTabs(), "Input");
    EXPECT_EQ(state->ViewMode(), 0);
    EXPECT_EQ(state->ViewTab(), 0);
    std::vector<int> act;
    for (int tab = 0; tab < TMainViewState::kTabs; ++tab) act.push_back(state->TabActChNum(tab));
    EXPECT_EQ(act, (std::vector<int>{0, 32, 48, 67, 256, 256, 256, 256}));
    EXPECT_EQ((*views)[TViewId::Hv470InputView]->ViewControl()->Left(), 10 - 30)
        << "placed at (10, 63) minus the scroll";
    EXPECT_EQ((*views)[TViewId::Hv470InputView]->ViewControl()->Top(), 63 - 20);
}

TEST_F(ViewHosting, ViewCommandsSwitchOneScreenAtATime) {
    face->UpdateModeView();
    struct Step {
        const char* name;
        std::function<void()> command;
        ShownViews screen;
        int mode, tab;
    } steps[] = {
        {"single BUS", [&] { ClickItem("UIMenuViewChMix"); }, {"Bus", "Bus", false, false, true, "ChMix"}, 1, 2},
        {"multi MATRIX",
         [&] { ClickItem("UIMenuViewMultiMtrx"); },
         {"Matrix", "", false, false, true, "MultiMtrx"},
         0,
         3},
        {"single button",
         [&] { face->MnView_SingleClick(nullptr); },
         {"Matrix", "Matrix", false, false, true, "ChMtrx"},
         1,
         3},
        {"meter", [&] { ClickItem("UIMenuViewMeter"); }, {"Matrix", "", true, false, false, "Meter"}, 2, 3},
        {"AEC", [&] { ClickItem("UIMenuViewAEC"); }, {"Matrix", "", false, true, false, "AEC"}, 5, 3},
        {"multi button",
         [&] { face->MnView_MultiClick(nullptr); },
         {"Matrix", "", false, false, true, "MultiMtrx"},
         0,
         3},
        {"INPUT tab", [&] { face->MnView_InputClick(nullptr); }, {"Input", "", false, false, true, "MultiInput"}, 0, 0},
        {"single INPUT2",
         [&] { ClickItem("UIMenuViewChInput2"); },
         {"Input", "Input", false, false, true, "ChInput2"},
         1,
         1},
        {"CUSTOM2 tab",
         [&] { face->MnView_Custom2Click(nullptr); },
         {"Custom", "Custom", false, false, true, "ChCustom2"},
         1,
         5},
        {"meter tool button",
         [&] { face->MnView_MeterClick(nullptr); },
         {"Custom", "", true, false, false, "Meter"},
         2,
         5},
        {"single button from the meter",
         [&] { face->MnView_SingleClick(nullptr); },
         {"Custom", "Custom", false, false, true, "ChCustom2"},
         1,
         5},
        {"multi INPUT",
         [&] { ClickItem("UIMenuViewMultiInput"); },
         {"Input", "", false, false, true, "MultiInput"},
         0,
         0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.command();
        EXPECT_EQ(Now(), s.screen);
        EXPECT_EQ(state->ViewMode(), s.mode);
        EXPECT_EQ(state->ViewTab(), s.tab);
        for (IHvView* v :
             {(*views)[TViewId::Hv470InputView], (*views)[TViewId::Hv470BusView], (*views)[TViewId::Hv470MatrixView],
              (*views)[TViewId::Hv470CustomView], (*views)[TViewId::Hv470MeterView], (*views)[TViewId::Hv470AecView]}) {
            if (!v || !v->ViewControl()->Visible()) continue;
            EXPECT_EQ(v->ViewControl()->Left(), 10);
            EXPECT_EQ(v->ViewControl()->Top(), 63);
        }
    }
    EXPECT_EQ(As<TFmHV470InputPanel>((*views)[TViewId::Hv470InputView])->DisplayPart(), 1);
}

TEST_F(ViewHosting, EachScreensShowAsksTheRightsOfItsViewsOnce) {
    // A show reveals a single view, the strip view behind it, and the
    // command ends with the rights refresh: the rights of what is on the
    // screen at the end are asked once for the whole show, and every view
    // shown still stands by its right.
    face->UpdateModeView();
    struct Step {
        const char* name;
        std::function<void()> command;
        bool lockable = true;  // a screen of views that follow rights
    } steps[] = {
        {"single BUS", [&] { ClickItem("UIMenuViewChMix"); }},
        {"multi MATRIX", [&] { ClickItem("UIMenuViewMultiMtrx"); }},
        {"single button", [&] { face->MnView_SingleClick(nullptr); }},
        {"meter", [&] { ClickItem("UIMenuViewMeter"); }},
        {"AEC", [&] { ClickItem("UIMenuViewAEC"); }},
        {"multi button", [&] { face->MnView_MultiClick(nullptr); }},
        {"INPUT tab", [&] { face->MnView_InputClick(nullptr); }},
        {"single INPUT", [&] { ClickItem("UIMenuViewChInput"); }},
        {"single INPUT2", [&] { ClickItem("UIMenuViewChInput2"); }},
        {"CUSTOM2 tab", [&] { face->MnView_Custom2Click(nullptr); }},
        {"meter tool button", [&] { face->MnView_MeterClick(nullptr); }},
        {"single button from the meter", [&] { face->MnView_SingleClick(nullptr); }},
        {"multi INPUT", [&] { ClickItem("UIMenuViewMultiInput"); }},
        {"input patch", [&] { face->MnView_InPatchClick(nullptr); }, false},
        {"bus send", [&] { face->MnView_SendBusClick(nullptr); }, false},
        {"multi BUS", [&] { ClickItem("UIMenuViewMultiMix"); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        rightsAsked.clear();
        s.command();
        int shown = 0;
        for (const TViewRow& row : ViewRows()) {
            IHvView* v = views->Of(row);
            if (!(row.models & kViewsHv470) || !v || row.right == kNoRight) continue;
            const bool single = IsSingleKind(row.kind) || row.kind == TViewKind::SingleCustom;
            if (single ? !v->IsViewShown() : !v->ViewControl()->Visible()) continue;
            ++shown;
            EXPECT_EQ(rightsAsked[row.right], 1) << row.name;
            IHvBase* hv = HvBaseOf(v->ViewControl());
            ASSERT_NE(hv, nullptr) << row.name;
            if (const int r = CheckPermission(row.right); !(r & (kPermitFaderOnly | kPermitWithoutFaders))) {
                EXPECT_EQ(hv->GetLocked(), r == 0 ? 1 : 0) << row.name;
            }
        }
        EXPECT_EQ(shown > 0, s.lockable);
        for (auto [right, asked] : rightsAsked) EXPECT_EQ(asked, 1) << "right " << right;
    }
}

TEST_F(ViewHosting, TheInput2PageShowsInputs33To48) {
    face->UpdateModeView();
    ClickItem("UIMenuViewChInput2");
    EXPECT_EQ(As<TFmHV470InputPanel>((*views)[TViewId::Hv470InputView])->DisplayPart(), 2);
    EXPECT_EQ(As<TFmHV470SingleInputPanel>((*views)[TViewId::Hv470SingleInputView])->DisplayPart(), 2);
    EXPECT_EQ(As<TFmHV470SingleInputPanel>((*views)[TViewId::Hv470SingleInputView])->ChNum(), 32);
    EXPECT_EQ(DownTabs(), "Input2");
}

TEST_F(ViewHosting, ACheckedItemOnlyPressesItsTabAgain) {
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* item;
        TImageBtn* TFmMainTabPnl::*tab;
    } cases[] = {
        {"INPUT", [&] { face->UpdateModeView(); }, "UIMenuViewMultiInput", &TFmMainTabPnl::ImBtnInput},
        {"BUS", [&] { face->MnView_MixClick(nullptr); }, "UIMenuViewMultiMix", &TFmMainTabPnl::ImBtnMix},
        {"MATRIX", [&] { face->MnView_MatrixClick(nullptr); }, "UIMenuViewMultiMtrx", &TFmMainTabPnl::ImBtnMatrix},
        {"CUSTOM", [&] { face->MnView_CustomClick(nullptr); }, "UIMenuViewMultiCustom", &TFmMainTabPnl::ImBtnCustom},
        {"CUSTOM2", [&] { face->MnView_Custom2Click(nullptr); }, "UIMenuViewMultiCustom2",
         &TFmMainTabPnl::ImBtnCustom2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face->UpdateModeView();
        c.show();
        ASSERT_TRUE(Item(c.item)->Checked());
        const ShownViews before = Now();
        (TabBarOf(*main)->*c.tab)->SetDown(false);
        statusNames.clear();
        Item(c.item)->Click();
        EXPECT_TRUE((TabBarOf(*main)->*c.tab)->Down()) << "pressed again";
        EXPECT_EQ(Now(), before);
        EXPECT_TRUE(statusNames.empty()) << "nothing shown again";
    }
}

TEST_F(ViewHosting, BusItemsPickABusOrAReverbReturn) {
    struct Case {
        const char* name;
        int before;
        const char* item;
        int after;
        const char* checked;
    } cases[] = {
        {"multi BUS from REV 1", 64, "UIMenuViewMultiMix", 48, "MultiMix"},
        {"single BUS from REV 2", 65, "UIMenuViewChMix", 48, "ChMix"},
        {"multi BUS keeps a bus", 50, "UIMenuViewMultiMix", 50, "MultiMix"},
        {"multi REV from a bus", 48, "UIMenuViewMultiRev", 64, "MultiRev"},
        {"multi REV keeps REV 2", 65, "UIMenuViewMultiRev", 65, "MultiRev"},
        {"single REV from a bus", 50, "UIMenuViewChRev", 64, "ChRev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face->UpdateModeView();
        state->SetTabActChNum(2, c.before);
        Item(c.item)->Click();
        EXPECT_EQ(state->TabActChNum(2), c.after);
        EXPECT_EQ(Now().checked, c.checked) << "the check follows the active channel's kind";
    }
}

TEST_F(ViewHosting, ASwitchOfModeRedrawsTheCurrentTab) {
    face->UpdateModeView();
    face->MnView_Custom2Click(nullptr);
    ASSERT_EQ(Now(), (ShownViews{"Custom", "", false, false, true, "MultiCustom2"}));
    ClickItem("UIMenuViewChCustom2");
    EXPECT_EQ(Now(), (ShownViews{"Custom", "Custom", false, false, true, "ChCustom2"}))
        << "the tab is current, yet the single view comes";
    statusNames.clear();
    face->MnView_Custom2Click(nullptr);
    EXPECT_TRUE(statusNames.empty()) << "the tab button afterwards only presses";
    EXPECT_EQ(state->ViewModeChanged(), 0);
}

TEST_F(ViewHosting, CustomTabsKeepTheirActiveChannelInTheirLayer) {
    face->UpdateModeView();
    state->SetTabActChNum(4, 60);  // BUS 13, not in layer 1
    face->MnView_CustomClick(nullptr);
    EXPECT_EQ(state->TabActChNum(4), 4) << "the layer's first used slot";
    EXPECT_EQ((*views)[TViewId::Hv470CustomView]->GetActChNum(), 4);
    face->MnView_InputClick(nullptr);
    state->SetTabActChNum(4, 50);
    face->MnView_CustomClick(nullptr);
    EXPECT_EQ(state->TabActChNum(4), 50) << "a channel of the layer stays";
    EXPECT_EQ(As<TFmHV470CustomPanel>((*views)[TViewId::Hv470CustomView])->DisplayPart, 0);
    face->MnView_Custom2Click(nullptr);
    EXPECT_EQ(As<TFmHV470CustomPanel>((*views)[TViewId::Hv470CustomView])->DisplayPart, 1);
    // The single custom view, first built now, takes the layer on show.
    EXPECT_EQ((*views)[TViewId::Hv470SingleCustomView], nullptr);
    EXPECT_EQ(As<TFmHV470SingleCustomPanel>(face->Hv470SingleCustomViewBuilt())->DisplayPart, 1);
}

TEST_F(ViewHosting, TheProjectFrameStandsBesideTheMatrixView) {
    maintest::RecordingFrame frame("Project", &frameCalls);
    frameMain->ProjectFrame() = &frame;
    face->UpdateModeView();
    face->MnView_MatrixClick(nullptr);
    TControl* f = frame.FrameControl();
    TControl* m = (*views)[TViewId::Hv470MatrixView]->ViewControl();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Left(), m->Left() + m->Width() + 1);
    EXPECT_EQ(f->Top(), m->Top());
    EXPECT_EQ(maintest::Only(frameCalls, "Project.Set"), maintest::Calls{"Project.SetSimpleMode(3)"});
    EXPECT_EQ(maintest::Only(frameCalls, "Project.Refresh").size(), 1u);

    struct Case {
        const char* name;
        std::function<void()> from;
        bool visible;
    } cases[] = {
        {"from MATRIX", [&] { face->MnView_MatrixClick(nullptr); }, true},
        {"from INPUT", [&] { face->MnView_InputClick(nullptr); }, false},
        {"from BUS", [&] { face->MnView_MixClick(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.from();
        face->MnView_CustomClick(nullptr);
        EXPECT_EQ(f->Visible(), c.visible) << "a custom tab leaves the frame as it was";
    }
}

TEST_F(ViewHosting, EveryScreenClosesTheOptionFramesAndTheGraphicEq) {
    maintest::RecordingFrame frames[] = {{"Dyn", &frameCalls},    {"Eq", &frameCalls},  {"Ch", &frameCalls},
                                         {"Dnotch", &frameCalls}, {"Aux", &frameCalls}, {"Mix", &frameCalls}};
    frameMain->DynLibFrame() = &frames[0];
    frameMain->EqLibFrame() = &frames[1];
    frameMain->ChOptionFrame() = &frames[2];
    frameMain->DNotchOptionFrame() = &frames[3];
    frameMain->AuxOptionFrame() = &frames[4];
    frameMain->MixOptionFrame() = &frames[5];
    face->UpdateModeView();
    const std::function<void()> shows[] = {
        [&] { face->MnView_MixClick(nullptr); },    [&] { ClickItem("UIMenuViewChMtrx"); },
        [&] { ClickItem("UIMenuViewMeter"); },      [&] { ClickItem("UIMenuViewAEC"); },
        [&] { face->MnView_SingleClick(nullptr); }, [&] { face->MnView_CustomClick(nullptr); },
    };
    TSwPanel* opt = As<TFmHV470SingleInputPanel>(face->Hv470SingleInputViewBuilt())->AuxPanel->OptSwitch();
    for (size_t i = 0; i < std::size(shows); ++i) {
        SCOPED_TRACE(i);
        frameCalls.clear();
        windows->GeqWindow = new TForm(nullptr);
        opt->SetBtnState(true);
        shows[i]();
        for (const char* hidden : {"Dyn.Hide()", "Eq.Hide()", "Ch.Hide()", "Aux.Hide()", "Mix.Hide()", "Dnotch.Hide()"})
            EXPECT_NE(std::find(frameCalls.begin(), frameCalls.end(), hidden), frameCalls.end()) << hidden;
        EXPECT_FALSE(windows->GeqWindow);
        EXPECT_FALSE(opt->BtnState()) << "the OPT switch of the bus sends is released";
    }
}

TEST_F(ViewHosting, TheGraphicEqWindowFollowsOnlyGraphicEqChannels) {
    face->UpdateModeView();
    face->MnView_MatrixClick(nullptr);
    auto& cur = *GetCurDataHv470();
    cur.DspInfo[GetDspCh(67)].Eq.EqMode = 1;
    cur.DspInfo[GetDspCh(68)].Eq.EqMode = 0;
    windows->GeqWindow = new TForm(nullptr);
    face->SetSingleChData(67);
    EXPECT_TRUE(windows->GeqWindow);
    face->SetSingleChData(68);
    EXPECT_FALSE(windows->GeqWindow) << "a channel without graphic EQ closes it";
}

TEST_F(ViewHosting, TheOlderFamilyTakesItsOwnSet) {
    GetMixerComm()->LocalIPAddr = 0x0A000005;
    face->Hv470SingleInputViewBuilt();
    std::vector<std::weak_ptr<bool>> hv470;
    for (TViewId id : {TViewId::Hv470InputView, TViewId::Hv470SingleInputView})
        hv470.push_back((*views)[id]->ViewControl()->AliveToken());
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    face->ChangeModel();
    for (IHvView* v : {(*views)[TViewId::Hv470InputView], (*views)[TViewId::Hv470BusView],
                       (*views)[TViewId::Hv470MatrixView], (*views)[TViewId::Hv470CustomView],
                       (*views)[TViewId::Hv470SingleInputView], (*views)[TViewId::Hv470SingleBusView],
                       (*views)[TViewId::Hv470SingleMatrixView], (*views)[TViewId::Hv470SingleCustomView]})
        EXPECT_FALSE(v);
    // The HV470's views are freed while idle; the older set has the view of
    // its first screen at once and the others while idle, or all at once
    // when a show needs one.
    ASSERT_TRUE((*views)[TViewId::InputView]);
    EXPECT_FALSE((*views)[TViewId::BusView]);
    EXPECT_TRUE(hvtest::PumpUntil(
        [&] { return (*views)[TViewId::SingleCustomView] && hv470[0].expired() && hv470[1].expired(); }));
    for (IHvView* v : {(*views)[TViewId::InputView], (*views)[TViewId::SimpleInputView], (*views)[TViewId::BusView],
                       (*views)[TViewId::MatrixView], (*views)[TViewId::CustomView]}) {
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->ViewControl()->Visible());
        EXPECT_EQ(v->ViewControl()->Parent(), ClientAreaOf(*main));
    }
    for (IHvView* v : {(*views)[TViewId::SingleInputView], (*views)[TViewId::SingleBusView],
                       (*views)[TViewId::SingleMatrixView], (*views)[TViewId::SingleCustomView]}) {
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->IsViewShown());
        EXPECT_EQ(v->ViewControl()->Left(), 10);
        EXPECT_EQ(v->ViewControl()->Top(), 63);
    }

    face->UpdateModeView();
    EXPECT_EQ(Now(), (ShownViews{"OldInput", "", false, false, true, "MultiInput"}));
    ClickItem("UIMenuViewChMtrx");
    EXPECT_EQ(Now(), (ShownViews{"OldMatrix", "OldMatrix", false, false, true, "ChMtrx"}));
    // The meter command only records the mode; multi brings the strip view back.
    ClickItem("UIMenuViewMeter");
    EXPECT_EQ(state->ViewMode(), 2);
    EXPECT_FALSE((*views)[TViewId::Hv470MeterView]);
    face->MnView_MultiClick(nullptr);
    EXPECT_EQ(Now(), (ShownViews{"OldMatrix", "", false, false, true, "MultiMtrx"}));

    // The HV180 has its one view and no tab bar.
    GetAppData()->ModelKind = MODEL_KIND_HV180;
    face->ChangeModel();
    maintest::RecordingFrame frame("Project", &frameCalls);
    frameMain->ProjectFrame() = &frame;
    face->UpdateModeView();
    EXPECT_EQ(Now(), (ShownViews{"Hv180", "", false, false, false, "MultiHv180"}));
    EXPECT_TRUE(frame.FrameControl()->Visible()) << "the project frame beside the HV180 view";
    EXPECT_EQ(maintest::Only(frameCalls, "Project.Set"), maintest::Calls{"Project.SetSimpleMode(2)"});
    ClickItem("UIMenuViewChHv180");
    EXPECT_EQ(Now(), (ShownViews{"Hv180", "OldInput", false, false, false, "ChHv180"}));
    EXPECT_EQ(As<TSingleInputPanel>((*views)[TViewId::SingleInputView])->IsSimpleModel(), 2);

    // Back to the HV470: the older set goes, the adapter address is taken.
    frameMain->ProjectFrame() = nullptr;
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    face->ChangeModel();
    EXPECT_FALSE((*views)[TViewId::InputView]);
    EXPECT_FALSE((*views)[TViewId::SingleCustomView]);
    EXPECT_TRUE((*views)[TViewId::Hv470InputView]);
    EXPECT_EQ(GetAppData()->LocalIpAddr, 0x0A000005u);
}

// --- the console's selection --------------------------------------------------------------------

TEST_F(ViewHosting, ThePcFollowsTheConsolesSelection) {
    struct Case {
        const char* name;
        BYTE online, pcLink, layer, selected;
        std::function<void()> start;
        ShownViews screen;
        int mode, tab, act;  // act: the tab's active channel
        BYTE layerSel;       // the selected layer byte afterwards (its start value 9)
    } cases[] = {
        {"linked BUS 3 from multi INPUT1",
         1,
         1,
         0,
         50,
         [&] { face->UpdateModeView(); },
         {"Bus", "Bus", false, false, true, "ChMix"},
         1,
         2,
         50,
         0},
        {"not linked: the PC stays",
         1,
         0,
         0,
         50,
         [&] { face->UpdateModeView(); },
         {"Input", "", false, false, true, "MultiInput"},
         0,
         0,
         0,
         9},
        {"linked INPUT 5 on the console's CUSTOM2",
         1,
         1,
         5,
         4,
         [&] { face->UpdateModeView(); },
         {"Custom", "Custom", false, false, true, "ChCustom2"},
         1,
         5,
         4,
         5},
        {"linked MAIN L on the console's CUSTOM2 goes to BUS",
         1,
         1,
         5,
         83,
         [&] { face->UpdateModeView(); },
         {"Bus", "Bus", false, false, true, "ChMix"},
         1,
         2,
         83,
         5},
        {"linked, same tab: highlight and single data",
         1,
         1,
         0,
         52,
         [&] { ClickItem("UIMenuViewChMix"); },
         {"Bus", "Bus", false, false, true, "ChMix"},
         1,
         2,
         52,
         0},
        {"not linked, same tab in multi: highlight only",
         1,
         0,
         0,
         52,
         [&] {
             face->UpdateModeView();
             face->MnView_MixClick(nullptr);
         },
         {"Bus", "", false, false, true, "MultiMix"},
         0,
         2,
         52,
         9},
        {"behind the meter view only the strip view changes",
         1,
         1,
         0,
         70,
         [&] { ClickItem("UIMenuViewMeter"); },
         {"Matrix", "", true, false, false, "Meter"},
         2,
         3,
         70,
         9},
        {"offline: nothing",
         0,
         1,
         0,
         50,
         [&] { face->UpdateModeView(); },
         {"Input", "", false, false, true, "MultiInput"},
         0,
         0,
         0,
         9},
        {"a channel that does not exist",
         1,
         1,
         0,
         200,
         [&] { face->UpdateModeView(); },
         {"Input", "", false, false, true, "MultiInput"},
         0,
         0,
         0,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        c.start();
        GoOnlineLinked(c.pcLink);
        if (!c.online) GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
        auto& cur = *GetCurDataHv470();
        cur.Settings.ConsLayerSel = c.layer;
        cur.Settings.SelectedCh = c.selected;
        cur.Settings.CustomLayerSel = 9;
        face->SetActChNum();
        EXPECT_EQ(Now(), c.screen);
        EXPECT_EQ(state->ViewMode(), c.mode);
        EXPECT_EQ(state->ViewTab(), c.tab);
        EXPECT_EQ(state->TabActChNum(c.tab), c.act);
        EXPECT_EQ(cur.Settings.CustomLayerSel, c.layerSel);
        if (c.mode == 0 && c.tab == 2) {
            EXPECT_EQ((*views)[TViewId::Hv470BusView]->GetActChNum(), c.act) << "the highlight moved";
        }
        if (c.mode == 1 && c.tab == 2) {
            EXPECT_EQ(As<TFmHV470SingleBusPanel>((*views)[TViewId::Hv470SingleBusView])->ChNum(), c.act);
        }
    }
}

TEST_F(ViewHosting, ThePcsSelectionIsWrittenOnlyWhenLinkedOnline) {
    face->UpdateModeView();
    auto& cur = *GetCurDataHv470();
    GoOnlineLinked(1);
    cur.Settings.SelectedCh = 0;
    cur.Settings.CustomLayerSel = 0;
    face->MnView_MixClick(nullptr);
    EXPECT_EQ(cur.Settings.SelectedCh, 48);
    EXPECT_EQ(cur.Settings.CustomLayerSel, 2);
    EXPECT_EQ(state->NotifiedChNum(), 48);

    // The same channel on the same tab again is not written again.
    cur.Settings.SelectedCh = 7;
    face->NotifyActiveChannel();
    EXPECT_EQ(cur.Settings.SelectedCh, 7);

    struct Case {
        const char* name;
        BYTE online, rights, pcLink;
    } cases[] = {{"offline", 0, 1, 1}, {"rights flag off", 1, 0, 1}, {"PC link off", 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face->MnView_InputClick(nullptr);
        GetAppData()->ConnectMode = c.online ? CONNECT_MODE_ONLINE : CONNECT_MODE_OFFLINE;
        GetSysDataHv470()->RightsFlag = c.rights;
        cur.Settings.AccSwPcLink = c.pcLink;
        cur.Settings.SelectedCh = 99;
        face->MnView_MatrixClick(nullptr);
        EXPECT_EQ(cur.Settings.SelectedCh, 99) << "nothing written";
    }
}

// --- the graphic EQ window ------------------------------------------------------------------------

namespace {

// The program's graphic EQ window, made by the GEQ switches for as long as
// it lives.
class GeqWindows {
public:
    GeqWindows() : previous_(SetGeqWindowMaker(nullptr)) { RegisterGeqWindow(); }
    ~GeqWindows() {
        SetGeqWindowMaker(previous_);
        TFmGeqWin::ResetChNames();
    }

private:
    TGeqWindowMaker previous_;
};

TEqPanel* SingleMatrixEq(TFmMain& m) {
    return As<TFmHV470SingleMatrixPanel>(ViewsOf(m)[TViewId::Hv470SingleMatrixView])->EqPanel;
}

}  // namespace

// The console's linked selection moves the active matrix while the window is
// open on the single MATRIX view: the window goes along, and its edits
// change the matrix it shows; a matrix without a graphic EQ closes it.
TEST_F(ViewHosting, TheGraphicEqWindowFollowsTheConsolesSelectionAndEditsWhatItShows) {
    GeqWindows geq;
    for (int ch : {67, 72}) hvtest::Dsp470OfCh(ch).Eq.EqMode = 1;
    face->UpdateModeView();
    ClickItem("UIMenuViewChMtrx");
    face->EvtSngGeqSwitchChange(SingleMatrixEq(*main), true);
    auto* win = dynamic_cast<TFmGeqWin*>(windows->GeqWindow);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->CurrentChannel(), 67);

    GoOnlineLinked(1);
    GetCurDataHv470()->Settings.SelectedCh = 72;
    face->SetActChNum();
    ASSERT_EQ(state->TabActChNum(3), 72);
    ASSERT_EQ(windows->GeqWindow, win);
    EXPECT_EQ(win->CurrentChannel(), 72);
    EXPECT_EQ(win->SpinControl->Position(), 6);
    face->GeqFaderChange(win->Faders[4], 44, 4);
    EXPECT_EQ(hvtest::Dsp470OfCh(72).Eq.GeqLevel[4], 44);
    EXPECT_EQ(hvtest::Dsp470OfCh(67).Eq.GeqLevel[4], 30);

    GetCurDataHv470()->Settings.SelectedCh = 70;
    face->SetActChNum();
    EXPECT_EQ(windows->GeqWindow, nullptr);
}

// On a custom layer the matrix view is hidden: the window opens on the
// layer's matrix all the same, and after its own spin moved to another
// matrix its edits change that one, not the matrix view's active channel.
TEST_F(ViewHosting, OnACustomLayerTheGraphicEqWindowOpensOnItsMatrixAndEditsTheOneItShows) {
    GeqWindows geq;
    for (int ch : {70, 72}) hvtest::Dsp470OfCh(ch).Eq.EqMode = 1;
    for (int ch : {67, 70, 72}) hvtest::Dsp470OfCh(ch).Eq.EqSw = 0;
    face->UpdateModeView();
    state->SetTabActChNum(5, 70);  // MATRIX 4, in layer 2
    ClickItem("UIMenuViewChCustom2");
    ASSERT_EQ(Now().checked, "ChCustom2");
    face->EvtSngGeqSwitchChange(SingleMatrixEq(*main), true);
    auto* win = dynamic_cast<TFmGeqWin*>(windows->GeqWindow);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->CurrentChannel(), 70);
    EXPECT_EQ(win->SpinControl->Position(), 4);

    // MATRIX 5 (71) is no graphic EQ: the spin passes it for MATRIX 6.
    win->SpinControlChange(win->SpinControl, 5);
    EXPECT_EQ(win->CurrentChannel(), 72);
    face->GeqOnSwitchChange(win->OnBtn, true);
    face->GeqFaderChange(win->Faders[0], 50, 0);
    EXPECT_EQ(hvtest::Dsp470OfCh(72).Eq.EqSw, 1);
    EXPECT_EQ(hvtest::Dsp470OfCh(72).Eq.GeqLevel[0], 50);
    for (int other : {67, 70}) {
        EXPECT_EQ(hvtest::Dsp470OfCh(other).Eq.EqSw, 0) << other;
        EXPECT_EQ(hvtest::Dsp470OfCh(other).Eq.GeqLevel[0], 30) << other;
    }
}

// However the window goes, the GEQ switch is up again: after the window's own
// close box the next press of the switch opens it.
TEST_F(ViewHosting, AfterTheGraphicEqWindowsCloseBoxTheNextPressOfTheSwitchOpensIt) {
    GeqWindows geq;
    ShowAsTheProgramDoes();
    if (HasFatalFailure()) return;
    hvtest::Dsp470OfCh(67).Eq.EqMode = 1;  // in the new data of the start
    ClickItem("UIMenuViewChMtrx");
    hvtest::Pump();
    TSwPanel* sw = SingleMatrixEq(*main)->SwPanels[1];
    ASSERT_TRUE(sw->Showing()) << "the GEQ switch of MATRIX 1";
    const auto press = [&] {
        hvtest::MouseClick(sw, sw->Width() / 2, sw->Height() / 2);
        hvtest::Pump();
    };
    press();
    ASSERT_NE(windows->GeqWindow, nullptr);
    EXPECT_TRUE(sw->BtnState());
    QPointer<QWidget> widget = windows->GeqWindow->Widget();
    windows->GeqWindow->Close();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return widget.isNull(); }));
    EXPECT_EQ(windows->GeqWindow, nullptr);
    EXPECT_FALSE(sw->BtnState()) << "the switch up with the window gone";
    press();
    EXPECT_NE(windows->GeqWindow, nullptr) << "the first press opens it again";
    EXPECT_TRUE(sw->BtnState());
    press();
    EXPECT_EQ(windows->GeqWindow, nullptr);
}

// --- pictures -----------------------------------------------------------------------------------

TEST_F(ViewHosting, PicturesOfTheHostedScreens) {
    ShowAsTheProgramDoes();
    if (HasFatalFailure()) return;
    const std::pair<std::function<void()>, const char*> shots[] = {
        {[] {}, "hosting-hv470-multi-input.png"},
        {[&] { ClickItem("UIMenuViewChMix"); }, "hosting-hv470-single-bus.png"},
        {[&] { ClickItem("UIMenuViewMeter"); }, "hosting-hv470-meter.png"},
        {[&] {
             face->MnView_MultiClick(nullptr);
             face->MnView_CustomClick(nullptr);
         },
         "hosting-hv470-custom1.png"},
        {[&] {
             face->MnView_MultiClick(nullptr);
             RegisterSendFrames();
             face->MnView_SendClick(nullptr);
         },
         "hosting-hv470-send-bus.png"},
        {[&] {
             UnregisterSendFrames();
             face->InitModelData(MODEL_KIND_HV680);
             face->UpdateModeView();
             ClickItem("UIMenuViewChInput");
         },
         "hosting-hv680-single-input.png"},
    };
    for (const auto& [show, file] : shots) {
        SCOPED_TRACE(file);
        show();
        hvtest::Pump(20);
        const QImage shot = hvtest::GrabTextsWhole(&FormOf(*main), file);
        EXPECT_TRUE(shot.save(hvtest::BuildFilePath(file)));
    }
}

// What no view covers, below the bars, is the console's black: to the right
// of the half-width MATRIX view, and in the margin left of the METER view
// (beside the side picture), nothing of the banner above shows.
TEST_F(ViewHosting, TheAreaAViewDoesNotCoverIsBlack) {
    ShowAsTheProgramDoes();
    if (HasFatalFailure()) return;
    // The first pixel of a part of the client area that is not black.
    const auto firstLit = [&](const QRect& part) -> std::string {
        const QImage shot = hvtest::Grab(ClientAreaOf(*main));
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) != 0) return std::to_string(x) + "," + std::to_string(y);
        return "none";
    };
    face->MnView_MatrixClick(nullptr);
    hvtest::Pump(20);
    TControl* matrix = (*views)[TViewId::Hv470MatrixView]->ViewControl();
    ASSERT_TRUE(matrix->Visible());
    // Beside it stands the project frame; from its right edge up to the
    // side picture on the right (x 1578).
    ASSERT_NE(frameMain->ProjectFrame(), nullptr);
    TControl* project = frameMain->ProjectFrame()->FrameControl();
    ASSERT_TRUE(project->Visible());
    EXPECT_EQ(project->Left(), matrix->Left() + matrix->Width() + 1);
    EXPECT_EQ(project->Top(), matrix->Top());
    const int end = std::min(1578, ClientAreaOf(*main)->ClientWidth());
    const int from = project->Left() + project->Width();
    const QRect right(from, matrix->Top(), end - from, matrix->Height());
    if (right.width() > 0) {
        EXPECT_EQ(firstLit(right), "none") << "right of the MATRIX view and its project frame";
    }
    EXPECT_TRUE(hvtest::Grab(&FormOf(*main)).save(hvtest::BuildFilePath("hosting-hv470-matrix.png")));

    ClickItem("UIMenuViewMeter");
    hvtest::Pump(20);
    TControl* meter = (*views)[TViewId::Hv470MeterView]->ViewControl();
    ASSERT_TRUE(meter->Visible());
    EXPECT_EQ(firstLit(QRect(7, meter->Top(), meter->Left() - 7, meter->Height())), "none") << "left of the METER view";
}
