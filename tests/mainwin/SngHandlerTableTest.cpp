// Every handler of the single and send views against the setters: offline
// the edit is stored and nothing goes to the mixer, online the parameter of
// the right channel goes out, and a refused call leaves exactly its trace
// line and nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BindingMain.h"
#include "Chnumber.h"
#include "Mainedithandlers.h"
#include "Paramid.h"
#include "SetterImage.h"
#include "SngTestSupport.h"

using hvtest::Cur470;

namespace sngtest {
namespace {

using Fire = std::function<void(TFmMain&, IHvBase*)>;

// One handler call together with what the three passes of the test expect of it. The rows fill it
// by position, eight values and then an optional prep, so a new field belongs at the end with a
// default; put anywhere else it shifts the values of every row.
struct Row {
    const char* name;
    // Used in the offline and online passes. Rows whose handler gets the channel as an argument
    // report 0 here and carry the real one in the call: the insert row reports 0 and passes 5.
    int ch;  // the channel the control reports
    // Runs three times per row, once in each pass, so it must not carry anything over from one
    // call to the next. The window and the control come in as arguments, and the lambdas capture
    // nothing.
    Fire fire;
    // Compared with the front entry of the link only. Because 0 means that the link must stay
    // empty, this table cannot expect a parameter whose id is 0.
    DWORD id;       // the parameter sent online; 0: kept on the PC only
    // Differs from the reporting channel where a handler redirects the edit: the phase R row
    // reports 6 and expects the key of 7, and the matrix source rows report 67 and expect the key
    // of bus 48. It is not read when the id is 0.
    int keyCh;      // the console channel whose key that parameter carries
    // Index into ChStatus of the row that gets DspCh = 200, which is the number the trace repeats
    // as "Dsp = 200". For a redirected edit it is the target's row: 48 for the matrix sources,
    // though their trace names channel 67. With -1 the records stay whole and the refusal has to
    // come from the reported channel.
    int brokenRow;  // the status row pointed past the DSP records for the refusal (-1 none)
    // The same as the first channel wherever a status row is broken. With -1 it is another channel
    // that the handler must turn down: 90 for phantom, input level and matrix name, and input 5
    // for the four band pages.
    int failCh;     // the channel the control reports for the refusal
    // Compared as a whole string, including the blank at the end of the crossover line. Switch
    // words show the bit and not the index: bus send 2 gives MixSw = 4, which is 1 << 2. The grid
    // pans are traced uncut: 0x10A appears as Level = 266, which is 256 + 10.
    std::string trace;
    // Run by Reset on the fresh image, before each of the three passes. It gives an edit something
    // to change: hall is traced as RevSw = 0, so its row first sets the type of REV 1 to 9, and
    // the page 1-4 row first puts the matrix on page 2. Without a difference the offline pass
    // would report that nothing was stored.
    std::function<void()> prep = nullptr;
};

// Input 5 (DSP 5), its pair partner 7 (DSP 7), REV 1 (64, DSP 48), TB/OSC
// (66, DSP 54), BUS 1 (48, DSP 55), MATRIX 1 (67, DSP 71), MAIN L/R (83/84).
std::vector<Row> Rows() {
    // The order of the rows is also the order of the expected trace lines. Pan parameters exist
    // once per pair of sends, so a row picks the id by half the send index: send 1 uses entry 0 (1
    // / 2), send 3 uses entry 1 (3 / 2), and grid send 2 uses entry 1 as well. Switch and level
    // ids are picked by the index itself.
    return {
        {"phase", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaPhaseSwitchChange(s, true); }, PARAM_PHASE, 5,
         5, 5, "TFmMain::EvtSngGaPhaseSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"phase R takes the pair's second channel", 6,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaPhaseRSwitchChange(s, true); }, PARAM_PHASE, 7, 7, 6,
         "TFmMain::EvtSngGaPhaseRSwitchChange() ChNumber = 7 Dsp = 200 BtnState = 1"},
        {"phantom takes the console channel", 5,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaPhantomSwitchChange(s, true); }, PARAM_PHANTOM, 5, -1, 90,
         "TFmMain::EvtSngGaPhantomSwitchChange() ChNumber = 90 BtnState = 1",
         [] { Cur470().PatchUnit.InputPatch[5] = 3; }},
        {"HPF switch", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaHpfSwitchChange(s, true); }, PARAM_HPF_SW,
         5, 5, 5, "TFmMain::EvtSngGaHpfSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"input level takes the console channel", 5,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaInsChange(s, 20); }, PARAM_GA_INS, 5, -1, 90,
         "TFmMain::EvtSngGaInsChange() ChNumber = 90 Level = 20", [] { Cur470().PatchUnit.InputPatch[5] = 3; }},
        {"gain", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaGainChange(s, 30); }, PARAM_GA_GAIN, 5, 5, 5,
         "TFmMain::EvtSngGaGainChange() ChNumber = 5 Dsp = 200 Level = 30"},
        {"HPF frequency", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngGaHpfChange(s, 10); }, PARAM_HPF_FREQ, 5,
         5, 5, "TFmMain::EvtSngGaHpfChange() ChNumber = 5 Dsp = 200 Level = 10"},
        {"insert takes its channel argument", 0, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvInsChange(s, true, 5); },
         0, 5, 5, 0, "TFmMain::EvInsChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"hall", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngHallSwitchChange(s, false); }, 0, 64, 64, 64,
         "TFmMain::EvtSngHallSwitchChange() ChNumber = 64 Dsp = 200 RevSw = 0",
         [] { Cur470().DspInfo[48].Reverb.RevType = 9; }},
        {"room", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngRoomSwitchChange(s, true); }, 0, 64, 64, 64,
         "TFmMain::EvtSngRoomSwitchChange() ChNumber = 64 Dsp = 200 RevSw = 1"},
        {"plate", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngPlateSwitchChange(s, true); }, 0, 64, 64, 64,
         "TFmMain::EvtSngPlateSwitchChange() ChNumber = 64 Dsp = 200 RevSw = 2"},
        {"delay", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDelaySwitchChange(s, true); }, 0, 64, 64, 64,
         "TFmMain::EvtSngDelaySwitchChange() ChNumber = 64 Dsp = 200 RevSw = 3"},
        {"stereo delay", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngStereoDelaySwitchChange(s, true); }, 0,
         64, 64, 64, "TFmMain::EvtSngStereoDelaySwitchChange() ChNumber = 64 Dsp = 200 RevSw = 4"},
        {"delay reverb", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDelayRevSwitchChange(s, true); }, 0, 64,
         64, 64, "TFmMain::EvtSngDelayRevSwitchChange() ChNumber = 64 Dsp = 200 RevSw = 5"},
        {"stereo delay reverb", 64, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngStDelayRevSwitchChange(s, true); },
         0, 64, 64, 64, "TFmMain::EvtSngStDelayRevSwitchChange() ChNumber = 64 Dsp = 200 RevSw = 6"},
        {"dynamics switch of a kind", 5,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynSWOnOffSwitchChange(s, true, 1); }, PARAM_GATE_SW, 5, 5, 5,
         "TFmMain::EvtSngDynSWOnOffSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"dynamics on", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynOnOffSwitchChange(s, true); },
         PARAM_GATE_SW, 5, 5, 5, "TFmMain::EvtSngDynOnOffSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"gate threshold", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynGateThChange(s, 20); }, PARAM_GATE_TH,
         5, 5, 5, "TFmMain::EvtSngDynGateThChange() ChNumber = 5 Dsp = 200 Level = 20"},
        {"gate attack", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynGateAttChange(s, 7); }, PARAM_GATE_ATT,
         5, 5, 5, "TFmMain::EvtSngDynGateAttChange() ChNumber = 5 Dsp = 200 Level = 7"},
        {"gate release", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynGateRlsChange(s, 20); }, PARAM_GATE_RLS,
         5, 5, 5, "TFmMain::EvtSngDynGateRlsChange() ChNumber = 5 Dsp = 200 Level = 20"},
        {"compressor threshold", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompThChange(s, 20); },
         PARAM_COMP_TH, 5, 5, 5, "TFmMain::EvtSngDynCompThChange() ChNumber = 5 Dsp = 200 Level = 20"},
        {"ratio", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompRatioChange(s, 7); }, PARAM_COMP_RATIO, 5,
         5, 5, "TFmMain::EvtSngDynCompRatioChange() ChNumber = 5 Dsp = 200 Level = 7"},
        {"compressor attack", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompAttChange(s, 7); },
         PARAM_COMP_ATT, 5, 5, 5, "TFmMain::EvtSngDynCompAttChange() ChNumber = 5 Dsp = 200 Level = 7"},
        {"compressor release", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompRlsChange(s, 20); },
         PARAM_COMP_RLS, 5, 5, 5, "TFmMain::EvtSngDynCompRlsChange() ChNumber = 5 Dsp = 200 Level = 20"},
        {"depth", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompDepthChange(s, 7); }, PARAM_COMP_TH, 5, 5,
         5, "TFmMain::EvtSngDynCompDepthChange() ChNumber = 5 Dsp = 200 Level = 7"},
        {"compressor gain", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDynCompGainChange(s, 7); },
         PARAM_COMP_GAIN, 5, 5, 5, "TFmMain::EvtSngDynCompGainChange() ChNumber = 5 Dsp = 200 Level = 7"},
        {"EQ on", 5, [](TFmMain& m, IHvBase* s) { maintest::TBindingMain(m).EvtSngEqSwitchChange(s, true); },
         PARAM_EQ_SW, 5, 5, 5, "TFmMain::EvtSngEqSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"EQ band switch", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqBANDSwitchChange(s, true, 1); },
         kEqBandSwIds[1], 5, 5, 5, "TFmMain::EvtSngEqBANDSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"crossover type and slope", 67,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqTypeSlopeChange(s, 0, 1, 2); }, PARAM_XOVER_HPF_TYPE, 67,
         67, 67, "TFmMain::EvtSngEqTypeSlopeChange() ChNumber = 67 Dsp = 200 "},
        {"band page 1-4 of a matrix; an input has none", 67,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqBand1SwitchChange(s, true); }, 0, 67, -1, 5,
         "TFmMain::EvtSngEqBand1SwitchChange() BtnState = 1", [] { Cur470().Settings.SngEqBandPageMtx[0] = 2; }},
        {"band page 5-8", 67, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqBand5SwitchChange(s, false); }, 0, 67,
         -1, 5, "TFmMain::EvtSngEqBand5SwitchChange() BtnState = 0"},
        {"band page 9-12", 67, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqBand9SwitchChange(s, true); }, 0, 67,
         -1, 5, "TFmMain::EvtSngEqBand9SwitchChange() BtnState = 1"},
        {"band page XOVER", 67, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngEqBandXoverSwitchChange(s, true); }, 0,
         67, -1, 5, "TFmMain::EvtSngEqBandXoverSwitchChange() BtnState = 1"},
        {"delay switch", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDlySwitchChange(s, true); }, PARAM_DLY_SW,
         5, 5, 5, "TFmMain::EvtSngDlySwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"delay time", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDlyChange(s, 500); }, PARAM_DLY_TIME, 5, 5,
         5, "TFmMain::EvtSngDlyChange() ChNumber = 5 Dsp = 200 Level = 500"},
        {"pan and balance", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngDlyPanBalChange(s, 10); }, 0, 5, 5, 5,
         "TFmMain::EvtSngDlyPanBalChange() ChNumber = 5 Dsp = 200 Level = 10"},
        {"pink noise", 66, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngPinkSwitchChange(s, true); }, PARAM_OSC_SEL,
         66, 66, 66, "TFmMain::EvtSngPinkSwitchChange() ChNumber = 66 Dsp = 200 BtnState = 1"},
        {"1 kHz", 66, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngOneKSwitchChange(s, true); }, PARAM_OSC_SEL, 66,
         66, 66, "TFmMain::EvtSngOneKSwitchChange() ChNumber = 66 Dsp = 200 BtnState = 1"},
        {"D-NOTCH", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngInputDNotchSwitchChange(s, true); },
         PARAM_DNOTCH_SW, 5, 5, 5, "TFmMain::EvtSngInputDNotchSwitchChange() ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"output assign MAIN1 sets two bits of the word", 5,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngInputOutSwitchChange(s, true, 0); }, kBusSendOnIds[0], 5, 5,
         5, "TFmMain::EvtSngInputOutSwitchChange() ChNumber = 5 Dsp = 200 MixSw = 3"},
        {"main assign", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAssMainSwitchChange(s, true); }, 0, 5, 5, 5,
         "TFmMain::EvtSngAssMainSwitchChange() MainL ChNumber = 5 Dsp = 200 BtnState = 1"},
        {"matrix source switch goes to the bus", 67,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMatrixAuxSwitchChange(s, true, 0); }, kMtxSendOnIds[0], 48,
         48, 67, "TFmMain::EvtSngMatrixAuxSwitchChange() ChNumber = 67 Dsp = 200 BtnState = 1"},
        {"matrix source level goes to the bus", 67,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMatrixAuxChange(s, 100, 0); }, kMtxSendLevelIds[0], 48, 48,
         67, "TFmMain::EvtSngMatrixAuxChange() ChNumber = 67 Dsp = 200 Level = 100"},
        {"matrix name from the graphic EQ window", 67,
         [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtGeqMatrixChNameChange(nullptr, s->GetCH(), "VOCAL"); },
         PARAM_CH_NAME, 67, -1, 90, "TFmMain::EvtGeqMatrixChNameChange() ChNumber = 90 ChName = VOCAL"},
        {"bus send switch", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAuxSwitchChange(s, true, 2); },
         kBusSendOnIds[2], 5, 5, 5, "TFmMain::EvtSngAuxSwitchChange() ChNumber = 5 Dsp = 200 MixSw = 4"},
        {"matrix send switch", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxSwitchChange(s, true, 2); },
         kMtxSendOnIds[2], 5, 5, 5, "TFmMain::EvtSngMtxSwitchChange() ChNumber = 5 Dsp = 200 MtxSw = 4"},
        {"MAIN L into a matrix", 83, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxSwitchChange(s, true, 2); }, 0,
         83, 83, 83, "TFmMain::EvtSngMtxSwitchChange() ChNumber = 83 Dsp = 200 BtnState = 1"},
        {"MAIN R into a matrix", 84, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxSwitchChange(s, true, 2); }, 0,
         84, 84, 84, "TFmMain::EvtSngMtxSwitchChange() ChNumber = 84 Dsp = 200 BtnState = 1"},
        {"bus send level", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAuxChange(s, 100, 0); },
         kBusSendLevelIds[0], 5, 5, 5, "TFmMain::EvtSngAuxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"REV 2 send level", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAuxChange(s, 100, 17); }, 0, 5, 5, 5,
         "TFmMain::EvtSngAuxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"MASTER send level", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAuxChange(s, 100, 18); }, 0, 5, 5, 5,
         "TFmMain::EvtSngAuxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"matrix send level", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxChange(s, 100, 1); },
         kMtxSendLevelIds[1], 5, 5, 5, "TFmMain::EvtSngMtxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"MAIN L matrix level", 83, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxChange(s, 100, 1); }, 0, 83, 83,
         83, "TFmMain::EvtSngMtxChange() ChNumber = 83 Dsp = 200 Level = 100"},
        {"MAIN R matrix level", 84, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxChange(s, 100, 1); }, 0, 84, 84,
         84, "TFmMain::EvtSngMtxChange() ChNumber = 84 Dsp = 200 Level = 100"},
        {"bus send pan", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngAuxPanChange(s, 10, 1); },
         kBusSendPanIds[0], 5, 5, 5, "TFmMain::EvtSngAuxPanChange() ChNumber = 5 Dsp = 200 Level = 10"},
        {"matrix send pan", 5, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMtxPanChange(s, 10, 3); },
         kMtxSendPanIds[1], 5, 5, 5, "TFmMain::EvtSngMtxPanChange() ChNumber = 5 Dsp = 200 Level = 10"},
        {"bus send pan of the bus view", 66, [](TFmMain& m, IHvBase* s) { HandlersOf(m).EvtSngMixPanChange(s, 10, 1); },
         kBusSendPanIds[0], 66, 66, 66, "TFmMain::EvtSngMixPanChange() ChNumber = 66 Dsp = 200 Level = 10"},
        {"bus send grid switch", 0, [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendAuxSwitchChange(5, 2, true); },
         kBusSendOnIds[2], 5, 5, 0, "TFmMain::EvtSendAuxSwitchChange() ChNumber = 5 Dsp = 200 MixSw = 4"},
        {"bus send grid level", 0, [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendAuxChange(5, 2, 100); },
         kBusSendLevelIds[2], 5, 5, 0, "TFmMain::EvtSendAuxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"bus send grid pan takes the low 8 bits", 0,
         [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendAuxPanChange(5, 2, 0x10A); }, kBusSendPanIds[1], 5, 5, 0,
         "TFmMain::EvtSendAuxPanChange() ChNumber = 5 Dsp = 200 Level = 266"},
        {"matrix send grid switch", 0, [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendMtxSwitchChange(5, 2, true); },
         kMtxSendOnIds[2], 5, 5, 0, "TFmMain::EvtSendMtxSwitchChange() ChNumber = 5 Dsp = 200 MtxSw = 4"},
        {"matrix send grid MAIN L row", 0,
         [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendMtxSwitchChange(83, 2, true); }, 0, 83, 83, 0,
         "TFmMain::EvtSendMtxSwitchChange() ChNumber = 83 Dsp = 200 BtnState = 1"},
        {"matrix send grid level", 0, [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendMtxChange(5, 2, 100); },
         kMtxSendLevelIds[2], 5, 5, 0, "TFmMain::EvtSendMtxChange() ChNumber = 5 Dsp = 200 Level = 100"},
        {"matrix send grid pan takes the low 8 bits", 0,
         [](TFmMain& m, IHvBase*) { HandlersOf(m).EvtSendMtxPanChange(5, 2, 0x10A); }, kMtxSendPanIds[1], 5, 5, 0,
         "TFmMain::EvtSendMtxPanChange() ChNumber = 5 Dsp = 200 Level = 266"},
    };
}

// Adds the two tools the passes share: a start state that is the same every time, and a byte copy
// of the image to compare before and after a call.
class SngHandlerTableTest : public SngTest {
protected:
    // Called at the start of each pass, so that an edit made in one pass or row cannot hide or
    // fake a change in the next. It asks for an offline image each time; a pass that wants the
    // mixer online must say so after this call. Trace lines are not dropped here, because they are
    // collected over the whole run.
    void Reset(const Row& r) {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        // Drops what an earlier pass sent, so that the count and the entries read afterwards
        // belong to this pass alone.
        link->Clear();
        // Has to follow the new image, which would otherwise wipe out what prep writes. Most rows
        // leave it empty, and calling an empty std::function throws, hence the test.
        if (r.prep) r.prep();
    }
    // Copies the current data as raw bytes, so a comparison notices a stray write in any part of
    // the structure and not just in the field a handler is meant to change. State kept outside
    // this structure is not covered, and neither is a store of the value that was already there.
    static std::vector<BYTE> Snapshot() {
        const auto* p = reinterpret_cast<const BYTE*>(&Cur470());
        // The braces choose the constructor that takes a first and a past-the-end pointer, since
        // pointers do not convert to BYTE elements. The type in sizeof must stay the one Cur470()
        // refers to, or the copy would be too short or run past the end.
        return {p, p + sizeof(GST_CMN_CURRENT_DATA_FMT_HV470)};
    }
};

// Runs each row through three passes, each from a fresh image: offline, online and refused. The
// checks are EXPECT and not ASSERT, so one failing row does not keep the others from running. The
// traces are compared once, after the last row.
TEST_F(SngHandlerTableTest, EachHandlerStoresOfflineSendsOnlineAndTracesARefusal) {
    std::vector<std::string> expected;
    for (const Row& r : Rows()) {
        // Adds the row's name to any failure inside this turn of the loop. The trace comparison
        // after the loop is outside its scope, so there the text of the line has to tell which row
        // is meant.
        SCOPED_TRACE(r.name);

        Reset(r);
        // Taken after Reset, so what prep wrote counts as the starting state and not as the
        // handler's edit.
        std::vector<BYTE> before = Snapshot();
        r.fire(*main, Ch(r.ch));
        // Any changed byte is enough; which field it was is not checked. The comparison sits
        // inside EXPECT_TRUE, so a failure prints the message and not the two byte copies.
        EXPECT_TRUE(Snapshot() != before) << "nothing stored offline";
        EXPECT_EQ(link->Count(), 0u) << "sent while offline";

        Reset(r);
        // Must come after Reset, which asks for an offline image again.
        Online(true);
        r.fire(*main, Ch(r.ch));
        const std::vector<hvtest::ParamEntry> entries = link->Entries();
        // Rows with id 0 must leave the link empty even now that the mixer is online, for example
        // MAIN L and MAIN R into a matrix (83 and 84) or the reverb types.
        if (r.id == 0) {
            // The message is evaluated only when the check fails, and then there is at least one
            // entry, so front() has something to return.
            EXPECT_TRUE(entries.empty()) << entries.front().Describe();
        } else {
            EXPECT_FALSE(entries.empty()) << "nothing sent online";
            // EXPECT_FALSE does not leave the test, so this second check keeps front() from being
            // called on an empty vector.
            if (!entries.empty()) {
                // Translates the console channel into the two-part key a parameter is sent with.
                // The row's keyCh is used and not the channel that was reported, so a handler that
                // redirects the edit to the wrong channel fails here.
                const ChKey key = ChKeyOfConsoleCh(r.keyCh);
                // Only the front entry is compared, by id and key. A handler may send further
                // entries, and their number and the values sent are not part of this check.
                EXPECT_EQ(entries.front().Id, r.id) << entries.front().Describe();
                EXPECT_EQ(entries.front().Key1, key.KeyKind) << entries.front().Describe();
                EXPECT_EQ(entries.front().Key2, key.Column) << entries.front().Describe();
            }
        }

        // The refused pass starts offline again. A refusal shows as an unchanged image plus one
        // trace line.
        Reset(r);
        // Makes the channel's DSP number invalid after the image is built. For the gain row
        // ChStatus[5].DspCh becomes 200, and the handler must notice that before it writes.
        if (r.brokenRow >= 0) Cur470().ChStatus[r.brokenRow].DspCh = 200;
        // Has to be taken after the status row is broken; otherwise the 200 itself would count as
        // a change and the comparison below would fail.
        before = Snapshot();
        r.fire(*main, Ch(r.failCh));
        // Here the bytes must be equal in full, so a handler that stores first and checks the
        // channel afterwards is caught.
        EXPECT_TRUE(Snapshot() == before) << "a refused edit stored something";
        // Exactly one line per row is expected, from the refused call.
        expected.push_back(r.trace);
    }
    // Comparing the whole list also proves that the offline and online calls left no line: any
    // extra, lost or swapped one makes the vectors differ. It relies on nothing in the loop taking
    // the traces earlier.
    EXPECT_EQ(traces.Take(), expected);
}

}  // namespace
}  // namespace sngtest
