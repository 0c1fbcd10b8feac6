// The operator's clicks on the older consoles' strips in the real main
// window: the EQ and DYN switches store what they show, and a switch whose
// setter refuses the edit goes back to what the data holds.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Chtopology.h"
#include "Datapath.h"
#include "Dynpanel.h"
#include "EditTestSupport.h"
#include "Eqgraf.h"
#include "Fminputpanel.h"
#include "Fmsimpleinputpanel.h"
#include "Getdata.h"
#include "Grafbase.h"
#include "GuiInput.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainviewhost.h"
#include "Mainviewslots.h"
#include "Metermodule.h"
#include "Offlinemsg.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "Simpleinputmodule.h"
#include "Singleinputpanel.h"
#include "Startupmsg.h"
#include "Switchbtnbig.h"
#include "Switchbtnsmall.h"
#include "TestSupport.h"

using mainwin::As;

namespace {

// The three switches of INPUT 1's strip and what the data holds for each.
struct Strip {
    TSwitchBtnSmall* eq = nullptr;
    TSwitchBtnSmall* dyn = nullptr;
    TSwitchBtnBig* on = nullptr;
};

class RefusedEdit : public hvtest::MainFormTest<::testing::TestWithParam<BYTE>> {
protected:
    void SetUp() override {
        AllocGlobalData();
        QFile::remove(GetIniFilePath().Q());
        // The window as the program starts it offline, then the older
        // model's default data.
        main = NewMainForm();
        FormOf(*main).AfterConstruction();
        maintest::AnswerModal<TFmStartupMsg>(&FormOf(*main), [](TFmStartupMsg* d) {
            d->CtrlRadioOnline->SetChecked(false);
            d->CtlRadioOffline->SetChecked(true);
            d->CtlBtnOk->Click();
        });
        maintest::AnswerModal<TFmOfflineMsg>(&FormOf(*main), [](TFmOfflineMsg* d) { d->CtlBtnOk->Click(); });
        FormOf(*main).Show();
        ASSERT_TRUE(hvtest::PumpUntil([&] { return StartupDoneOf(*main) == 1; }));
        maintest::TScreenMain(*main).InitModelData(GetParam());
        maintest::TScreenMain(*main).UpdateModeView();
        hvtest::Pump();
    }

    Strip Input1() {
        Strip s;
        if (GetParam() == MODEL_KIND_HV680) {
            TInputModule* m = As<TFmInputPanel>(ViewsOf(*main)[TViewId::InputView])->InputModules[0];
            s = {m->EqGrafEx->GrafSwitch(), m->DynGrafEx->GrafSwitch(), m->MeterModule->CHSwitch};
        } else {
            TSimpleInputModule* m = As<TFmSimpleInputPanel>(ViewsOf(*main)[TViewId::SimpleInputView])->InputModules[0];
            s = {m->EqGrafEx->GrafSwitch(), m->DynGrafEx->GrafSwitch(), m->MeterModule->CHSwitch};
        }
        return s;
    }
    static GST_CMN_DSPCTL_DSP_INFO& Input1Record() { return hvtest::CurOld().DspInfo[GetDspCh(0)]; }
    // Clicks a switch as the operator does and lets the window run until
    // `done` holds.
    static bool ClickUntil(TControl* sw, const std::function<bool()>& done) {
        hvtest::MouseClick(sw, sw->Width() / 2, sw->Height() / 2);
        return hvtest::PumpUntil(done, 3000);
    }
};

}  // namespace

TEST_P(RefusedEdit, TheEqAndDynSwitchesStoreWhatTheyShow) {
    edittest::SetNgTraces traces;
    Input1Record().Eq.EqSw = 0;
    Input1Record().Dynamics.DynGateSw = Input1Record().Dynamics.DynCompSw = 0;
    SetPaintAll();
    const Strip s = Input1();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !s.eq->BtnState() && !s.dyn->BtnState(); }, 3000));
    ASSERT_TRUE(ClickUntil(s.eq, [] { return Input1Record().Eq.EqSw == 1; })) << "EQ on in the data";
    ASSERT_TRUE(ClickUntil(s.dyn, [] { return Input1Record().Dynamics.DynGateSw == 1; })) << "DYN on in the data";
    EXPECT_EQ(Input1Record().Dynamics.DynCompSw, 1) << "the DYN switch is both switches of the record";
    hvtest::Pump(100);
    EXPECT_TRUE(s.eq->BtnState());
    EXPECT_TRUE(s.dyn->BtnState());
    EXPECT_TRUE(traces.Take().empty()) << "nothing refused";
}

// The on switch has no setter on the older family (it refuses): after the
// click the switch shows the data again, and the day log has the line.
TEST_P(RefusedEdit, ASwitchItsSetterRefusesShowsWhatTheDataHolds) {
    edittest::SetNgTraces traces;
    Input1Record().ChOn = 1;
    SetPaintAll();
    const Strip s = Input1();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return s.on->BtnState(); }, 3000));
    hvtest::MouseClick(s.on, s.on->Width() / 2, s.on->Height() / 2);
    ASSERT_FALSE(s.on->BtnState()) << "the click turned the switch";
    EXPECT_TRUE(hvtest::PumpUntil([&] { return s.on->BtnState(); }, 3000)) << "back to on, as the data holds";
    EXPECT_EQ(Input1Record().ChOn, 1);
    EXPECT_EQ(traces.Take(), std::vector<std::string>{"TFmMain::EvtCHOnOffChange() ChNumber = 0 Dsp = " +
                                                      std::to_string(GetDspCh(0)) + " BtnState = 0"});
}

// The single view's DYN ON switch is the strip's one DYN switch: a click
// turns the gate and the compressor of the record on, and off again.
TEST_P(RefusedEdit, TheSingleViewsDynOnSwitchStoresBothSwitches) {
    edittest::SetNgTraces traces;
    Input1Record().Dynamics.DynGateSw = Input1Record().Dynamics.DynCompSw = 0;
    maintest::TScreenMain(*main).ShowSingleInputView(0);
    auto* view = As<TSingleInputPanel>(ViewsOf(*main)[TViewId::SingleInputView]);
    ASSERT_NE(view, nullptr);
    SetPaintAll();
    TSwitchBtnBig* on = view->DynPanel->Switches[TDynPanel::kOn];
    ASSERT_TRUE(hvtest::PumpUntil([&] { return on->Showing() && !on->BtnState(); }, 3000));
    ASSERT_TRUE(ClickUntil(on, [] { return Input1Record().Dynamics.DynGateSw == 1; })) << "DYN on in the data";
    EXPECT_EQ(Input1Record().Dynamics.DynCompSw, 1);
    ASSERT_TRUE(ClickUntil(on, [] { return Input1Record().Dynamics.DynGateSw == 0; })) << "and off again";
    EXPECT_EQ(Input1Record().Dynamics.DynCompSw, 0);
    EXPECT_TRUE(traces.Take().empty()) << "nothing refused";
    hvtest::Grab(view).save(
        hvtest::BuildFilePath(GetParam() == 1 ? "older-single-input-hv680.png" : "older-single-input-hv180.png"));
}

INSTANTIATE_TEST_SUITE_P(OlderModels, RefusedEdit, ::testing::Values(MODEL_KIND_HV680, MODEL_KIND_HV180),
                         [](const auto& info) { return info.param == MODEL_KIND_HV680 ? "HV680" : "HV180"; });
