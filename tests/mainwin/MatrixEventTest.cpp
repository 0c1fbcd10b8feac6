// The matrix strips' handlers: the HV470's bus-to-matrix switches address
// the bus, the MAIN L/R and talkback switches their source channel; the
// older family's source switches the matrix's own record.
#include "BindingTestSupport.h"
#include "EditTestSupport.h"
#include "Faderex.h"
#include "Hv470matrixpanel.h"
#include "Matrixstmodule.h"
#include "Metermodule.h"
#include "SetterImage.h"

using edittest::EditTest;
using edittest::Sent;
using edittest::SetNgTraces;
using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470;

namespace {

using MatrixEvents = EditTest;
using MatrixStripEvents = bindtest::BindingTest;

// HV470 layout: BUS N on DSP 54 + N, MATRIX 1 (67) on 71, TB/OSC on 54,
// MAIN L/R on 87/88. Older layout: MATRIX 1 (48) on 64, MATRIX 5 (52) on 68.
constexpr int kChMtx1 = 67, kChMtx5 = 71;

}  // namespace

TEST_F(MatrixEvents, BusSwitchNOfAMatrixStripFeedsItFromBusN) {
    // Switch 3 of MATRIX 5: BUS 3's record (DSP 57), matrix index 4.
    for (bool online : {false, true}) {
        Fresh470(online);
        link.Clear();
        handlers->EvtMix3ToMtxChange(At(kChMtx5), true);
        EXPECT_EQ(+Dsp470(57).Assign.MtxSwMask, 0x0010);
        EXPECT_EQ(+Dsp470(75).Assign.MtxSwMask, 0);
        const auto sent = TakeSent();
        if (online) ExpectBeginsWith(sent, {{0x040E000A, 2, 2, 1}}, "BUS 3 into MATRIX 5");
        else EXPECT_TRUE(sent.empty());
    }
    // A failed send logs the strip's channel, the bus's DSP channel and the
    // bus's word with the matrix's bit changed.
    SetNgTraces traces;
    Fresh470(true);
    Dsp470(57).Assign.MtxSwMask = 0x0001;
    link.RefuseFrom = 0;
    handlers->EvtMix3ToMtxChange(At(kChMtx5), true);
    handlers->EvtMix16ToMtxChange(At(kChMtx1), false);
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtMix3ToMtxChange() ChNumber = 71 Dsp = 57 BtnState = 17",
                                        "TFmMain::EvtMix16ToMtxChange() ChNumber = 67 Dsp = 70 BtnState = 0"}));
}

TEST_F(MatrixEvents, SourceSwitchesAddressTheirSourceOnTheHv470AndTheMatrixOnTheOlderFamily) {
    struct Case {
        const char* what;
        bool hv470;
        void (TMainEditHandlers::*handler)(IHvBase*, bool);
        int ch;
        std::function<int()> stored;
    } cases[] = {
        {"HV470 MAIN L into MATRIX 1: MAIN L's word", true, &TMainEditHandlers::EvtMatrixMasterLChange, kChMtx1,
         [] { return Dsp470(87).Assign.MtxSwMask * 10 + Dsp470(71).Assign.MtxSwMask; }},
        {"HV470 MAIN R into MATRIX 5", true, &TMainEditHandlers::EvtMatrixMasterRChange, kChMtx5,
         [] { return Dsp470(88).Assign.MtxSwMask == 0x10 ? 10 : 0; }},
        {"HV470 talkback into MATRIX 5: TB/OSC's word", true, &TMainEditHandlers::EvtMatrixTbChange, kChMtx5,
         [] { return Dsp470(54).Assign.MtxSwMask == 0x10 ? 10 : 0; }},
        {"HV470 AFL of the matrix", true, &TMainEditHandlers::EvtMatrixAflChange, kChMtx5,
         [] { return Dsp470(75).Pfl * 10; }},
        {"older MAIN L: the matrix's own byte", false, &TMainEditHandlers::EvtMatrixMasterLChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MainLAssign * 10; }},
        {"older MAIN R", false, &TMainEditHandlers::EvtMatrixMasterRChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MainRAssign * 10; }},
        {"older talkback", false, &TMainEditHandlers::EvtMatrixTbChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MtxTbSw * 10; }},
        {"older announcement", false, &TMainEditHandlers::EvtMatrixAnnChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MtxAnnSw * 10; }},
        {"older AIR L", false, &TMainEditHandlers::EvtMatrixAirLChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MtxAirLSw * 10; }},
        {"older AIR R", false, &TMainEditHandlers::EvtMatrixAirRChange, 52,
         [] { return CurOld().DspInfo[68].Assign.MtxAirRSw * 10; }},
        {"older AFL", false, &TMainEditHandlers::EvtMatrixAflChange, 52, [] { return CurOld().DspInfo[68].Pfl * 10; }},
    };
    // MAIN L's word gets bit 0 (MATRIX 1), the matrix's own word stays 0.
    for (const Case& c : cases) {
        if (c.hv470) Fresh470();
        else FreshOld(MODEL_KIND_HV680);
        RaiseSwitch(c.handler, c.ch, true);
        EXPECT_EQ(c.stored(), 10) << c.what;
    }
}

TEST_F(MatrixEvents, ARefusedSourceSwitchLogsTheMatrixChannelAndTheSourcesDsp) {
    SetNgTraces traces;
    Cur470().ChStatus[83].DspCh = 150;  // MAIN L without a DSP channel
    Cur470().ChStatus[kChMtx5].DspCh = 151;
    handlers->EvtMatrixMasterLChange(At(kChMtx5), true);
    handlers->EvtMatrixAflChange(At(kChMtx5), false);
    // The announcement and AIR switches are the older family's: the HV470 refuses them.
    handlers->EvtMatrixAnnChange(At(kChMtx1), true);
    EXPECT_EQ(traces.Take(), (std::vector<std::string>{
                                 "TFmMain::EvtMatrixMasterLChange() ChNumber = 71 Dsp = 150 BtnState = 1",
                                 "TFmMain::EvtMatrixAflChange() ChNumber = 71 Dsp = 151 BtnState = 0",
                                 "TFmMain::EvtMatrixAnnChange() ChNumber = 67 Dsp = 71 BtnState = 1",
                             }));
    // The bus-to-matrix switches are the HV470's alone.
    FreshOld(MODEL_KIND_HV680);
    handlers->EvtMix3ToMtxChange(At(52), true);
    EXPECT_TRUE(traces.Take().empty());
    EXPECT_EQ(+Dsp470(57).Assign.MtxSwMask, 0);
}

TEST_F(MatrixStripEvents, TheRightSideOfAStereoMatrixStripActsOnThePairsSecondMatrix) {
    // The strip of MATRIX 3-4 reports MATRIX 3 (69, DSP 73); its right fader
    // and CH switch are MATRIX 4's (70, DSP 74). A matrix pair starts on an
    // odd channel, so the second channel is not the first with bit 0 set.
    auto* view = Make<TFmHV470MatrixPanel>((*views)[TViewId::Hv470MatrixView]);
    m->BindHv470MatrixPanelEvents();
    TMeterModule* right = view->MatrixSTModules[1]->MeterModuleR;
    TFaderEx* fader = right->Fader;
    Dsp470(73).FaderLevel = Dsp470(74).FaderLevel = 10;
    Dsp470(73).ChOn = Dsp470(74).ChOn = 0;
    fader->OnChange(fader, 90);
    right->OnCHOnOffChange(right, true);
    EXPECT_EQ(+Dsp470(74).FaderLevel, 90);
    EXPECT_EQ(+Dsp470(74).ChOn, 1);
    EXPECT_EQ(+Dsp470(73).FaderLevel, 10);
    EXPECT_EQ(+Dsp470(73).ChOn, 0);

    // Refused, the lines name MATRIX 4.
    SetNgTraces traces;
    Cur470().ChStatus[70].DspCh = 200;
    fader->OnChange(fader, 91);
    right->OnCHOnOffChange(right, false);
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtFaderRChange() ChNumber = 70 Dsp = 200 Level = 91",
                                        "TFmMain::EvtCHROnOffChange() ChNumber = 70 Dsp = 200 BtnState = 0"}));
}
