// The patch and send screens of the main window: which grid pages exist
// after each command (entering, switching, leaving), the tabs, View checks
// and tab buttons, the send grids' events bound to the send handlers, the
// link state and the rights that reach the grids.
#include <QFile>

#include <functional>
#include <memory>
#include <string>

#include "Chtopology.h"
#include "Datapath.h"
#include "EditTestSupport.h"
#include "Gdataram.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Sendframes.h"
#include "Sendgridpnl.h"
#include "TestSupport.h"

using mainwin::As;

namespace {

class GridMain : public TFmMain {
public:
    GridMain() : TFmMain(nullptr) {}

protected:
    void SetStatusChName(int) override {}
};

class PatchSendScreens : public hvtest::MainWindowTest<GridMain> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        RegisterSendFrames();
        main = std::make_unique<GridMain>();
        main->AfterConstruction();
        main->UpdateModeView();
    }
    void TearDown() override {
        main.reset();
        hvtest::Pump();
        UnregisterSendFrames();
        MainWindowTest::TearDown();
    }

    // The grid pages that exist, in names; each must be shown.
    std::string Pages() {
        std::string out;
        const std::pair<IHvView*, const char*> pages[] = {{main->Hv470InPatchView, "InPatch"},
                                                          {main->Hv470OutPatchView, "OutPatch"},
                                                          {main->Hv470InsPatchView, "InsPatch"},
                                                          {main->Hv470SendBusView, "SendBus"},
                                                          {main->Hv470SendMtxView, "SendMtx"}};
        for (auto [v, name] : pages) {
            if (!v) continue;
            EXPECT_TRUE(v->ViewControl()->Visible()) << name;
            EXPECT_EQ(v->ViewControl()->Parent(), main->ClientArea) << name;
            out += out.empty() ? name : std::string(",") + name;
        }
        return out;
    }
    std::string Strips() {
        std::string out;
        for (IHvView* v : {main->Hv470InputView, main->Hv470BusView, main->Hv470MatrixView, main->Hv470CustomView})
            if (v && v->ViewControl()->Visible()) out += "strip";
        for (IHvView* v : {main->Hv470SingleInputView, main->Hv470SingleBusView, main->Hv470SingleMatrixView,
                           main->Hv470SingleCustomView})
            if (v && v->IsViewShown()) out += "single";
        return out;
    }
    std::string Checked() {
        std::string out;
        for (const char* name : {"UIMenuViewPatchIn", "UIMenuViewPatchOut", "UIMenuViewPatchIns", "UIMenuViewSendBus",
                                 "UIMenuViewSendMtx", "UIMenuViewMultiInput"})
            if (main->Menus.Item(name)->Checked()) out += name;
        return out;
    }
    // The shown tab buttons that are down.
    std::string DownTabs() {
        std::string out;
        TFmMainTabPnl* t = main->TabBar;
        const std::pair<TImageBtn*, const char*> tabs[] = {
            {t->ImBtnInput, "Input"},       {t->ImBtnInputPatch, "InPatch"}, {t->ImBtnOutputPatch, "OutPatch"},
            {t->ImBtnInsPatch, "InsPatch"}, {t->ImBtnSendBus, "SendBus"},    {t->ImBtnSendMtx, "SendMtx"}};
        for (auto [b, name] : tabs)
            if (b->Visible() && b->Down()) out += out.empty() ? name : std::string(",") + name;
        return out;
    }
    TSendGridPnl* SendGrid(IHvView* v) {
        auto* host = As<THv470PatchHost>(v);
        return host ? host->FrameAs<TSendGridPnl>() : nullptr;
    }
};

}  // namespace

TEST_F(PatchSendScreens, EachCommandLeavesExactlyItsPage) {
    struct Step {
        const char* name;
        std::function<void()> command;
        const char* pages;
        int mode;
        const char* checked;
        const char* down;
    } steps[] = {
        {"send tool button", [&] { main->MnView_SendClick(nullptr); }, "SendBus", 4, "UIMenuViewSendBus", "SendBus"},
        {"MATRIX send tab", [&] { main->MnView_SendMtxClick(nullptr); }, "SendMtx", 4, "UIMenuViewSendMtx", "SendMtx"},
        {"OUT-PATCH item", [&] { main->Menus.Item("UIMenuViewPatchOut")->Click(); }, "OutPatch", 3,
         "UIMenuViewPatchOut", "OutPatch"},
        {"IN-PATCH tab", [&] { main->MnView_InPatchClick(nullptr); }, "InPatch", 3, "UIMenuViewPatchIn", "InPatch"},
        // The INS tab button is hidden in every layout, its command still runs.
        {"INS item", [&] { main->UIMenuViewPatchInsClick(nullptr); }, "InsPatch", 3, "UIMenuViewPatchIns", ""},
        {"BUS send item", [&] { main->Menus.Item("UIMenuViewSendBus")->Click(); }, "SendBus", 4, "UIMenuViewSendBus",
         "SendBus"},
        {"multi button", [&] { main->MnView_MultiClick(nullptr); }, "", 0, "UIMenuViewMultiInput", "Input"},
        {"patch tool button: the patch tab used last", [&] { main->MnView_PatchClick(nullptr); }, "InsPatch", 3,
         "UIMenuViewPatchIns", ""},
        {"send tool button: the send tab used last", [&] { main->MnView_SendClick(nullptr); }, "SendBus", 4,
         "UIMenuViewSendBus", "SendBus"},
        {"single button", [&] { main->MnView_SingleClick(nullptr); }, "", 1, "", "Input"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.command();
        EXPECT_EQ(Pages(), s.pages);
        EXPECT_EQ(main->ViewState.ViewMode(), s.mode);
        EXPECT_EQ(Checked(), s.checked);
        EXPECT_EQ(DownTabs(), s.down);
        EXPECT_EQ(main->ToolBar->ImBtnPaten->Down(), s.mode == 3);
        EXPECT_EQ(main->ToolBar->ImBtnSend->Down(), s.mode == 4);
        if (*s.pages) {
            EXPECT_EQ(Strips(), "") << "the strip and single views are hidden";
            EXPECT_TRUE(main->TabBar->Visible());
        }
        EXPECT_EQ(main->Hv470MeterView, nullptr);
        EXPECT_EQ(main->Hv470AecView, nullptr);
    }
}

TEST_F(PatchSendScreens, TheCurrentTabAgainOnlyPressesItsButton) {
    main->MnView_SendMtxClick(nullptr);
    IHvView* page = main->Hv470SendMtxView;
    ASSERT_NE(page, nullptr);
    main->TabBar->ImBtnSendMtx->SetDown(false);
    main->MnView_SendMtxClick(nullptr);
    EXPECT_EQ(main->Hv470SendMtxView, page) << "the page is not rebuilt";
    EXPECT_TRUE(main->TabBar->ImBtnSendMtx->Down());
    main->UIMenuViewSendMtxClick(main->Menus.Item("UIMenuViewSendMtx"));
    EXPECT_EQ(main->Hv470SendMtxView, page);
}

TEST_F(PatchSendScreens, TheTabsIgnoreOtherModelsAndValues) {
    main->SetPatchTab(5);
    main->SetSendTab(-1);
    EXPECT_EQ(main->ViewState.PatchTab(), 0);
    EXPECT_EQ(main->ViewState.SendTab(), 0);
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    main->SetSendTab(1);
    EXPECT_EQ(main->ViewState.SendTab(), 0);
}

TEST_F(PatchSendScreens, APatchLabelDoubleClickOpensItsPatchScreen) {
    auto* matrix = As<TFmHV470SingleMatrixPanel>(main->Hv470SingleMatrixViewBuilt());
    auto* bus = As<TFmHV470SingleBusPanel>(main->Hv470SingleBusViewBuilt());
    ASSERT_TRUE(matrix && bus);
    ASSERT_TRUE(matrix->OutPatchLabel->OnDblClick);
    matrix->OutPatchLabel->OnDblClick(matrix->OutPatchLabel);
    EXPECT_EQ(Pages(), "OutPatch");
    EXPECT_EQ(Checked(), "UIMenuViewPatchOut");
    bus->InPatchLabel->OnDblClick(bus->InPatchLabel);
    EXPECT_EQ(Pages(), "InPatch");
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::MnView_InPatchLblDblClick>(matrix->InPatchLabel->OnDblClick, main.get()));
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::MnView_OutPatchLblDblClick>(bus->OutPatchLabel->OnDblClick, main.get()));
}

TEST_F(PatchSendScreens, TheSendGridsRaiseTheSendHandlers) {
    main->MnView_SendClick(nullptr);
    TSendGridPnl* bus = SendGrid(main->Hv470SendBusView);
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendAuxSwitchChange>(bus->OnInputGrpChange, main.get()));
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendAuxChange>(bus->OnInputValueChange, main.get()));
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendAuxPanChange>(bus->OnInputPanChange, main.get()));
    EXPECT_EQ(As<TFmHV470SendBusPanel>(main->Hv470SendBusView)->MainForm, main.get());

    main->MnView_SendMtxClick(nullptr);
    TSendGridPnl* mtx = SendGrid(main->Hv470SendMtxView);
    ASSERT_NE(mtx, nullptr);
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendMtxSwitchChange>(mtx->OnInputGrpChange, main.get()));
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendMtxChange>(mtx->OnInputValueChange, main.get()));
    EXPECT_TRUE(edittest::BoundTo<&TFmMain::EvtSendMtxPanChange>(mtx->OnInputPanChange, main.get()));

    // An edit on the grid reaches the data image through the handler.
    mtx->OnInputValueChange(3, 5, 200);
    EXPECT_EQ(+GetCurDataHv470()->DspInfo[GetDspChHv470(3, GetCurDataHv470())].Assign.MtxSendLevel[5], 200);
}

TEST_F(PatchSendScreens, GoingOfflineTellsTheShownSendGrid) {
    main->MnView_SendClick(nullptr);
    TSendGridPnl* grid = SendGrid(main->Hv470SendBusView);
    ASSERT_NE(grid, nullptr);
    grid->SetMode(CONNECT_MODE_ONLINE);
    ASSERT_FALSE(grid->Offline);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GetAppData()->ConnectNo = 0;
    main->SetOffline();
    ASSERT_EQ(main->Hv470SendBusView != nullptr, true) << "going offline keeps the send screen";
    EXPECT_TRUE(SendGrid(main->Hv470SendBusView)->Offline);
}

TEST_F(PatchSendScreens, TheRightsRefreshReachesTheGrids) {
    main->MnView_SendClick(nullptr);
    TSendGridPnl* grid = SendGrid(main->Hv470SendBusView);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->Permitted);
    maintest::OnlineUser(1, {});
    main->SetPermit();
    EXPECT_FALSE(grid->Permitted) << "a user without the patch right edits no send";
    maintest::OnlineUser(0, {});
    main->SetPermit();
    EXPECT_TRUE(grid->Permitted);
}

TEST_F(PatchSendScreens, WithoutFramesThePagesStillShow) {
    UnregisterSendFrames();
    main->MnView_SendClick(nullptr);
    ASSERT_NE(main->Hv470SendBusView, nullptr);
    EXPECT_EQ(SendGrid(main->Hv470SendBusView), nullptr) << "the black page";
    EXPECT_EQ(Pages(), "SendBus");
    main->MnView_SendMtxClick(nullptr);
    EXPECT_EQ(Pages(), "SendMtx");
}
