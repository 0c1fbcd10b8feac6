// The patch and send screens of the main window: which grid pages exist
// after each command (entering, switching, leaving), the tabs, View checks
// and tab buttons, the send grids' events bound to the send handlers, the
// link state and the rights that reach the grids.
#include <QFile>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Chtopology.h"
#include "Datapath.h"
#include "EditTestSupport.h"
#include "Gdataram.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvmixercomm.h"
#include "Inpatchpnl.h"
#include "Inspatchpnl.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainedithandlers.h"
#include "Mainmenu.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Outpatchpnl.h"
#include "Patchframes.h"
#include "Patchhost.h"
#include "ScreenMain.h"
#include "Sendframes.h"
#include "Sendgridpnl.h"
#include "TestSupport.h"

using mainwin::As;

namespace {

using maintest::TScreenMain;

// Drives a real main window through its view commands and compares what is left on the screen with
// expected names. The helpers turn the window's state into short strings (grid pages that exist,
// strip views showing, View items checked, tab buttons down), so a single comparison fails both
// for something missing and for something left over. Commands go in through TScreenMain, the menu
// items or a control's own event, and results are read back from the views, the view state and the
// bars. The tests share the window in main and the global application data, both set up before
// each test. Send frames must be registered before a send page is made, or that page has no grid.
class PatchSendScreens : public hvtest::MainFormTest<> {
protected:
    // The order matters: the global data must exist and the old ini file must be gone before the
    // window is made, so that nothing saved by an earlier run can reach it. The send frame
    // factories are registered here too, ahead of the first send page.
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        RegisterSendFrames();
        main = maintest::NewNoStatusNameMain();
        FormOf(*main).AfterConstruction();
        TScreenMain(*main).UpdateModeView();
    }
    // The window goes first, while the data and the frame factories it was built with still exist.
    // Pumping then lets events left over from its destruction run before the base class tears down
    // the rest.
    void TearDown() override {
        main.reset();
        hvtest::Pump();
        UnregisterSendFrames();
        MainWindowTest::TearDown();
    }

    // The grid pages that exist, in names; each must be shown.
    std::string Pages() {
        std::string out;
        // The order of this list fixes the order of the names, whichever page was made first. If a
        // switch from InPatch to SendBus left the old page behind, the result would be
        // "InPatch,SendBus" and match neither name alone.
        const std::pair<IHvView*, const char*> pages[] = {{ViewsOf(*main)[TViewId::Hv470InPatchView], "InPatch"},
                                                          {ViewsOf(*main)[TViewId::Hv470OutPatchView], "OutPatch"},
                                                          {ViewsOf(*main)[TViewId::Hv470InsPatchView], "InsPatch"},
                                                          {ViewsOf(*main)[TViewId::Hv470SendBusView], "SendBus"},
                                                          {ViewsOf(*main)[TViewId::Hv470SendMtxView], "SendMtx"}};
        for (auto [v, name] : pages) {
            if (!v) continue;
            EXPECT_TRUE(v->ViewControl()->Visible()) << name;
            EXPECT_EQ(v->ViewControl()->Parent(), ClientAreaOf(*main)) << name;
            out += out.empty() ? name : std::string(",") + name;
        }
        return out;
    }
    // Reports the kind of view showing, not which one, since callers only compare the result with
    // an empty string. The multi-strip views are judged by their control's visibility and the
    // single views by IsViewShown; a view that was not made adds nothing.
    std::string Strips() {
        std::string out;
        for (IHvView* v : {ViewsOf(*main)[TViewId::Hv470InputView], ViewsOf(*main)[TViewId::Hv470BusView],
                           ViewsOf(*main)[TViewId::Hv470MatrixView], ViewsOf(*main)[TViewId::Hv470CustomView]})
            if (v && v->ViewControl()->Visible()) out += "strip";
        for (IHvView* v :
             {ViewsOf(*main)[TViewId::Hv470SingleInputView], ViewsOf(*main)[TViewId::Hv470SingleBusView],
              ViewsOf(*main)[TViewId::Hv470SingleMatrixView], ViewsOf(*main)[TViewId::Hv470SingleCustomView]})
            if (v && v->IsViewShown()) out += "single";
        return out;
    }
    // Names are joined without a separator, so two checked items give a string that equals no
    // single name. The single screen has no item in this list and therefore reads as empty.
    std::string Checked() {
        std::string out;
        for (const char* name : {"UIMenuViewPatchIn", "UIMenuViewPatchOut", "UIMenuViewPatchIns", "UIMenuViewSendBus",
                                 "UIMenuViewSendMtx", "UIMenuViewMultiInput"})
            if (MenusOf(*main).Item(name)->Checked()) out += name;
        return out;
    }
    // The shown tab buttons that are down.
    std::string DownTabs() {
        std::string out;
        TFmMainTabPnl* t = TabBarOf(*main);
        const std::pair<TImageBtn*, const char*> tabs[] = {
            {t->ImBtnInput, "Input"},       {t->ImBtnInputPatch, "InPatch"}, {t->ImBtnOutputPatch, "OutPatch"},
            {t->ImBtnInsPatch, "InsPatch"}, {t->ImBtnSendBus, "SendBus"},    {t->ImBtnSendMtx, "SendMtx"}};
        // Both conditions are needed: a hidden button adds nothing whatever its down state, which
        // is why the INS page is expected with an empty string.
        for (auto [b, name] : tabs)
            if (b->Visible() && b->Down()) out += out.empty() ? name : std::string(",") + name;
        return out;
    }
    // Null has two meanings here: the view is no patch host, or the host holds no send grid. A
    // test that must tell them apart checks the view itself first.
    TSendGridPnl* SendGrid(IHvView* v) {
        auto* host = As<THv470PatchHost>(v);
        return host ? host->FrameAs<TSendGridPnl>() : nullptr;
    }
};

}  // namespace

// The steps are one session on one window, so their order is part of the expectations. The patch
// tool button expects InsPatch because the INS item was the last patch command before it, and the
// second send tool button expects SendBus because the BUS send item came after the MATRIX tab.
// Moving or inserting a step can change what later rows must expect.
TEST_F(PatchSendScreens, EachCommandLeavesExactlyItsPage) {
    struct Step {
        const char* name;
        std::function<void()> command;
        const char* pages;
        // In the rows below 0 is multi, 1 single, 3 patch and 4 send; the tool button checks in
        // the loop rely on 3 and 4.
        int mode;
        const char* checked;
        const char* down;
    } steps[] = {
        {"send tool button", [&] { TScreenMain(*main).MnView_SendClick(nullptr); }, "SendBus", 4, "UIMenuViewSendBus",
         "SendBus"},
        {"MATRIX send tab", [&] { TScreenMain(*main).MnView_SendMtxClick(nullptr); }, "SendMtx", 4, "UIMenuViewSendMtx",
         "SendMtx"},
        {"OUT-PATCH item", [&] { MenusOf(*main).Item("UIMenuViewPatchOut")->Click(); }, "OutPatch", 3,
         "UIMenuViewPatchOut", "OutPatch"},
        {"IN-PATCH tab", [&] { TScreenMain(*main).MnView_InPatchClick(nullptr); }, "InPatch", 3, "UIMenuViewPatchIn",
         "InPatch"},
        // The INS tab button is hidden in every layout, its command still runs.
        {"INS item", [&] { TScreenMain(*main).UIMenuViewPatchInsClick(nullptr); }, "InsPatch", 3, "UIMenuViewPatchIns",
         ""},
        {"BUS send item", [&] { MenusOf(*main).Item("UIMenuViewSendBus")->Click(); }, "SendBus", 4, "UIMenuViewSendBus",
         "SendBus"},
        {"multi button", [&] { TScreenMain(*main).MnView_MultiClick(nullptr); }, "", 0, "UIMenuViewMultiInput",
         "Input"},
        {"patch tool button: the patch tab used last", [&] { TScreenMain(*main).MnView_PatchClick(nullptr); },
         "InsPatch", 3, "UIMenuViewPatchIns", ""},
        {"send tool button: the send tab used last", [&] { TScreenMain(*main).MnView_SendClick(nullptr); }, "SendBus",
         4, "UIMenuViewSendBus", "SendBus"},
        {"single button", [&] { TScreenMain(*main).MnView_SingleClick(nullptr); }, "", 1, "", "Input"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.command();
        EXPECT_EQ(Pages(), s.pages);
        EXPECT_EQ(ViewStateOf(*main).ViewMode(), s.mode);
        EXPECT_EQ(Checked(), s.checked);
        EXPECT_EQ(DownTabs(), s.down);
        // Compared for equality in each step, so the button must also come up again when its
        // screen is left, not just go down on entry.
        EXPECT_EQ(ToolBarOf(*main)->ImBtnPaten->Down(), s.mode == 3);
        EXPECT_EQ(ToolBarOf(*main)->ImBtnSend->Down(), s.mode == 4);
        // True when the expected string is not empty, that is for the steps that open a grid page.
        // The multi and single steps show strip views, so the check that these are hidden must not
        // run for them.
        if (*s.pages) {
            EXPECT_EQ(Strips(), "") << "the strip and single views are hidden";
            EXPECT_TRUE(TabBarOf(*main)->Visible());
        }
        // No step asks for the meter or AEC view, so a slot filled here would mean that a command
        // made one as a side effect.
        EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470MeterView], nullptr);
        EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470AecView], nullptr);
    }
}

TEST_F(PatchSendScreens, EveryPageRowIsReachedByItsItemAndItsTabAndBound) {
    // Each page of the rows, reached as the operator reaches it: its View
    // item, and (but for a hidden page) its tab button from the strip
    // screen. Each shows its page alone, on its screen and tab, with its
    // item checked and its button down, and its grid's events hold the
    // handlers written here, apart from the rows.
    RegisterPatchFrames();
    // The fixture unregisters only the send frames. Taking the patch factories away in a
    // destructor also covers an early return from a failed ASSERT, which would otherwise leave
    // them registered for the next test.
    struct TPatchFramesAway {
        ~TPatchFramesAway() {
            for (auto kind : {TPatchFrameKind::InPatch, TPatchFrameKind::InsPatch, TPatchFrameKind::OutPatch})
                SetPatchFrameFactory(kind, {});
        }
    } away;
    // The second half of the loop calls each tab's OnClick, so the bar's buttons have to be bound
    // from their rows first.
    BindBarButtons(*main, TabBarOf(*main), TabBarButtonRows());
    TMainEditHandlers* h = &HandlersOf(*main);
    using edittest::BoundTo;
    using H = TMainEditHandlers;
    // Keyed by row name: a grid row added to ViewRows() without an entry here stops the test. Each
    // check fetches the frame as its expected type first, so a missing or wrong frame gives false
    // instead of a null access. The two send pages use the same grid type and differ only in the
    // handlers, so swapped bindings show up here.
    const std::map<std::string, std::function<bool(THv470PatchHost&)>> bound = {
        {"Hv470InPatch",
         [h](THv470PatchHost& p) {
             auto* f = p.FrameAs<TFmInPatchPnl>();
             return f && BoundTo<&H::EvtInputPatchChange>(f->OnInputGrpChange, h);
         }},
        {"Hv470OutPatch",
         [h](THv470PatchHost& p) {
             auto* f = p.FrameAs<TFmOutPatchPnl>();
             // This panel's event is called OnInputGrpChange, like the one on the in-patch panel,
             // yet it must lead to the output patch handler. Parameter cells have an event of
             // their own.
             return f && BoundTo<&H::EvtOutputPatchChange>(f->OnInputGrpChange, h) &&
                    BoundTo<&H::EvtParamPatchChange>(f->OnParamGrpChange, h);
         }},
        {"Hv470InsPatch",
         [h](THv470PatchHost& p) {
             auto* f = p.FrameAs<TFmInsPatchPnl>();
             return f && BoundTo<&H::EvtInsPatchChange>(f->OnInsGrpChange, h);
         }},
        {"Hv470SendBus",
         [h](THv470PatchHost& p) {
             auto* f = p.FrameAs<TSendGridPnl>();
             return f && BoundTo<&H::EvtSendAuxSwitchChange>(f->OnInputGrpChange, h) &&
                    BoundTo<&H::EvtSendAuxChange>(f->OnInputValueChange, h) &&
                    BoundTo<&H::EvtSendAuxPanChange>(f->OnInputPanChange, h);
         }},
        {"Hv470SendMtx",
         [h](THv470PatchHost& p) {
             auto* f = p.FrameAs<TSendGridPnl>();
             return f && BoundTo<&H::EvtSendMtxSwitchChange>(f->OnInputGrpChange, h) &&
                    BoundTo<&H::EvtSendMtxChange>(f->OnInputValueChange, h) &&
                    BoundTo<&H::EvtSendMtxPanChange>(f->OnInputPanChange, h);
         }},
    };
    // The pages that exist, each shown in the client area.
    const auto pages = [&] {
        // Unlike Pages(), this walks the row table, so it also sees grid rows that the fixed list
        // there does not name.
        std::vector<std::string> names;
        for (const TViewRow& row : ViewRows()) {
            IHvView* v = IsGridKind(row.kind) ? ViewsOf(*main).Of(row) : nullptr;
            if (!v) continue;
            EXPECT_TRUE(v->ViewControl()->Visible()) << row.name;
            EXPECT_EQ(v->ViewControl()->Parent(), ClientAreaOf(*main)) << row.name;
            names.push_back(row.name);
        }
        return names;
    };
    for (const TViewRow& row : ViewRows()) {
        if (!IsGridKind(row.kind)) continue;
        SCOPED_TRACE(row.name);
        const std::vector<std::string> alone = {row.name};
        // Patch and send pages keep their tabs in two separate values, so the row's kind decides
        // which one to read. The mode is checked as well, because the tab number alone does not
        // say which screen is open.
        const auto onItsTab = [&] {
            EXPECT_EQ(ViewStateOf(*main).ViewMode(), row.kind == TViewKind::Patch ? 3 : 4);
            EXPECT_EQ(row.kind == TViewKind::Patch ? ViewStateOf(*main).PatchTab() : ViewStateOf(*main).SendTab(),
                      row.tab);
        };
        // Starts each row from the multi screen, where no grid page is left from the row before,
        // so the page found afterwards comes from this row's item.
        TScreenMain(*main).MnView_MultiClick(nullptr);
        TMenuItem* item = row.menuItem ? MenusOf(*main).Item(row.menuItem) : nullptr;
        ASSERT_NE(item, nullptr) << "a page without its View item";
        item->Click();
        EXPECT_EQ(pages(), alone) << "by its View item";
        onItsTab();
        EXPECT_TRUE(item->Checked());
        const auto b = bound.find(row.name);
        ASSERT_NE(b, bound.end()) << "a page whose grid's events this test does not know";
        auto* host = As<THv470PatchHost>(ViewsOf(*main).Of(row));
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(b->second(*host)) << "its grid's events";
        // A row with a hidden tab button can only be reached by its View item, so the button half
        // below does not apply to it.
        if (row.hidden) continue;

        TImageBtn* tab = row.tabButton ? TabBarOf(*main)->Tab(row.tabButton) : nullptr;
        ASSERT_NE(tab, nullptr) << "a page without its tab button";
        EXPECT_TRUE(tab->Visible() && tab->Down());
        // Leaving for the multi screen removes the page. Without this the tab would already be
        // current, and a click that did nothing would still pass.
        TScreenMain(*main).MnView_MultiClick(nullptr);
        ASSERT_EQ(pages(), std::vector<std::string>{});
        ASSERT_TRUE(tab->OnClick) << "its tab button runs nothing";
        tab->OnClick(tab);
        EXPECT_EQ(pages(), alone) << "by its tab button";
        onItsTab();
        EXPECT_TRUE(tab->Visible() && tab->Down());
        EXPECT_TRUE(item->Checked());
    }
}

// Compares page pointers before and after: choosing the current tab again must keep the same page
// object, whether the command comes from the tab or from the View item.
TEST_F(PatchSendScreens, TheCurrentTabAgainOnlyPressesItsButton) {
    TScreenMain(*main).MnView_SendMtxClick(nullptr);
    IHvView* page = ViewsOf(*main)[TViewId::Hv470SendMtxView];
    ASSERT_NE(page, nullptr);
    // Puts the button out of step with the tab that is still current, so the next command has
    // something to correct.
    TabBarOf(*main)->ImBtnSendMtx->SetDown(false);
    TScreenMain(*main).MnView_SendMtxClick(nullptr);
    EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470SendMtxView], page) << "the page is not rebuilt";
    EXPECT_TRUE(TabBarOf(*main)->ImBtnSendMtx->Down());
    TScreenMain(*main).UIMenuViewSendMtxClick(MenusOf(*main).Item("UIMenuViewSendMtx"));
    EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470SendMtxView], page);
}

// Both tabs start at 0, and a refused call must leave them there: no clamping of 5 or -1 to a
// nearby tab.
TEST_F(PatchSendScreens, TheTabsIgnoreOtherModelsAndValues) {
    TScreenMain(*main).SetPatchTab(5);
    TScreenMain(*main).SetSendTab(-1);
    EXPECT_EQ(ViewStateOf(*main).PatchTab(), 0);
    EXPECT_EQ(ViewStateOf(*main).SendTab(), 0);
    // The model changes only now, so the refusals above concern the value and the next one
    // concerns the model.
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    TScreenMain(*main).SetSendTab(1);
    EXPECT_EQ(ViewStateOf(*main).SendTab(), 0);
}

TEST_F(PatchSendScreens, APatchLabelDoubleClickOpensItsPatchScreen) {
    auto* matrix = As<TFmHV470SingleMatrixPanel>(TScreenMain(*main).Hv470SingleMatrixViewBuilt());
    auto* bus = As<TFmHV470SingleBusPanel>(TScreenMain(*main).Hv470SingleBusViewBuilt());
    ASSERT_TRUE(matrix && bus);
    ASSERT_TRUE(matrix->OutPatchLabel->OnDblClick);
    matrix->OutPatchLabel->OnDblClick(matrix->OutPatchLabel);
    EXPECT_EQ(Pages(), "OutPatch");
    EXPECT_EQ(Checked(), "UIMenuViewPatchOut");
    bus->InPatchLabel->OnDblClick(bus->InPatchLabel);
    EXPECT_EQ(Pages(), "InPatch");
    // The first two labels were run for real, matrix to OutPatch and bus to InPatch. The opposite
    // two are only checked for holding the right command, which covers the four labels without
    // further screen changes.
    EXPECT_TRUE(TScreenMain(*main).RunsInPatchLabelCommand(matrix->InPatchLabel->OnDblClick));
    EXPECT_TRUE(TScreenMain(*main).RunsOutPatchLabelCommand(bus->OutPatchLabel->OnDblClick));
}

// Both grids are the same class with the same three events, so only the bound handlers separate an
// AUX edit from a matrix edit.
TEST_F(PatchSendScreens, TheSendGridsRaiseTheSendHandlers) {
    TScreenMain(*main).MnView_SendClick(nullptr);
    TSendGridPnl* bus = SendGrid(ViewsOf(*main)[TViewId::Hv470SendBusView]);
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(
        edittest::BoundTo<&TMainEditHandlers::EvtSendAuxSwitchChange>(bus->OnInputGrpChange, &HandlersOf(*main)));
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtSendAuxChange>(bus->OnInputValueChange, &HandlersOf(*main)));
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtSendAuxPanChange>(bus->OnInputPanChange, &HandlersOf(*main)));
    EXPECT_EQ(As<TFmHV470SendBusPanel>(ViewsOf(*main)[TViewId::Hv470SendBusView])->MainForm, &FormOf(*main));

    TScreenMain(*main).MnView_SendMtxClick(nullptr);
    TSendGridPnl* mtx = SendGrid(ViewsOf(*main)[TViewId::Hv470SendMtxView]);
    ASSERT_NE(mtx, nullptr);
    EXPECT_TRUE(
        edittest::BoundTo<&TMainEditHandlers::EvtSendMtxSwitchChange>(mtx->OnInputGrpChange, &HandlersOf(*main)));
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtSendMtxChange>(mtx->OnInputValueChange, &HandlersOf(*main)));
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtSendMtxPanChange>(mtx->OnInputPanChange, &HandlersOf(*main)));

    // An edit on the grid reaches the data image through the handler.
    mtx->OnInputValueChange(3, 5, 200);
    // Levels are stored by DSP channel, not by mixer channel, so channel 3 is mapped first and
    // matrix index 5 is then read from that record. The unary plus hands the macro a plain value
    // instead of a reference into the record.
    EXPECT_EQ(+GetCurDataHv470()->DspInfo[GetDspChHv470(3, GetCurDataHv470())].Assign.MtxSendLevel[5], 200);
}

TEST_F(PatchSendScreens, GoingOfflineTellsTheShownSendGrid) {
    TScreenMain(*main).MnView_SendClick(nullptr);
    TSendGridPnl* grid = SendGrid(ViewsOf(*main)[TViewId::Hv470SendBusView]);
    ASSERT_NE(grid, nullptr);
    // The grid and the application data are both put online by hand, so the grid's later offline
    // state can only come from SetOffline().
    grid->SetMode(CONNECT_MODE_ONLINE);
    ASSERT_FALSE(grid->Offline);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GetAppData()->ConnectNo = 0;
    TScreenMain(*main).SetOffline();
    ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470SendBusView] != nullptr, true) << "going offline keeps the send screen";
    // Looks the grid up again instead of using the earlier pointer, so the check is on the page
    // that stands there after the change.
    EXPECT_TRUE(SendGrid(ViewsOf(*main)[TViewId::Hv470SendBusView])->Offline);
}

TEST_F(PatchSendScreens, TheRightsRefreshReachesTheGrids) {
    TScreenMain(*main).MnView_SendClick(nullptr);
    TSendGridPnl* grid = SendGrid(ViewsOf(*main)[TViewId::Hv470SendBusView]);
    ASSERT_NE(grid, nullptr);
    // The starting state is checked first, so the refusal below is a real change and not a grid
    // that was never permitted.
    EXPECT_TRUE(grid->Permitted);
    maintest::OnlineUser(1, {});
    TScreenMain(*main).SetPermit();
    EXPECT_FALSE(grid->Permitted) << "a user without the patch right edits no send";
    // The second argument is empty for both users, so it is the user number 0 that brings the
    // permission back. The grid takes it over when SetPermit() runs.
    maintest::OnlineUser(0, {});
    TScreenMain(*main).SetPermit();
    EXPECT_TRUE(grid->Permitted);
}

TEST_F(PatchSendScreens, WithoutFramesThePagesStillShow) {
    // Undoes the registration from SetUp before the first send page is made, so the host finds no
    // grid to hold. TearDown unregisters once more, so a repeated call has to be harmless.
    UnregisterSendFrames();
    TScreenMain(*main).MnView_SendClick(nullptr);
    ASSERT_NE(ViewsOf(*main)[TViewId::Hv470SendBusView], nullptr);
    EXPECT_EQ(SendGrid(ViewsOf(*main)[TViewId::Hv470SendBusView]), nullptr) << "the black page";
    EXPECT_EQ(Pages(), "SendBus");
    // A page without a grid must still be replaced like a normal one, leaving only the new page.
    TScreenMain(*main).MnView_SendMtxClick(nullptr);
    EXPECT_EQ(Pages(), "SendMtx");
}
