// The bus views' own handlers: the bus strips' matrix assigns, MAIN L/R into
// the matrices, talkback and oscillator, and the older bus view's monitor
// section and reverb selectors.
#include "EditTestSupport.h"
#include "Mainedithandlers.h"
#include "SetterImage.h"

using edittest::EditTest;
using edittest::SetNgTraces;
using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470;

namespace {

using BusEvents = EditTest;

// HV470: BUS N is console channel 47 + N on DSP 54 + N; TB/OSC 66 on DSP 54.
// Older: BUS N is channel 31 + N on DSP 31 + N, MATRIX 5 (52) on DSP 68,
// MATRIX 16 (63) on 87, TB/OSC (64) on 54.
using edittest::OldDsp;

}  // namespace

// On the HV470 the matrix sends belong to the bus: its record holds one word with a bit per
// matrix, matrix N at bit N - 1. The sender's channel picks the record and the handler's number
// picks the bit.
TEST_F(BusEvents, Hv470BusStripsSwitchTheirOwnMatrixSendsAndTheRightSideItsPartner) {
    SetNgTraces traces;
    // BUS 5 (52), matrix 3 pressed while the bus's word is 0x0001.
    Fresh470(true);
    // Matrix 1 is already on, so the press of matrix 3 has to merge its bit: 0x0001 | 0x0004 =
    // 0x0005. A handler that wrote only its own bit would leave 0x0004.
    Dsp470(59).Assign.MtxSwMask = 0x0001;
    handlers->EvtBusMxt3AssChange(At(52), true);
    EXPECT_EQ(+Dsp470(59).Assign.MtxSwMask, 0x0005);
    ExpectBeginsWith(TakeSent(), {{0x040E0005, 2, 4, 1}}, "BUS 5 into MATRIX 3");
    // The stereo strip BUS 1-2 reports 48: its left switches address BUS 1,
    // its right switches BUS 2.
    handlers->EvtBusMxt4AssChange(At(48), true);
    // The sender still reports 48. The right-side handler itself steps on to channel 49, which is
    // DSP 56, and matrix 4 is bit 3 (0x0008) in both records.
    handlers->EvtBusRMxt4AssChange(At(48), true);
    EXPECT_EQ(+Dsp470(55).Assign.MtxSwMask, 0x0008);
    EXPECT_EQ(+Dsp470(56).Assign.MtxSwMask, 0x0008);
    // Failed sends log the word this channel alone would hold.
    link.Clear();
    link.RefuseFrom = 0;
    // The log prints the word in decimal. Releasing matrix 3 takes 0x0004 out of the 0x0005 held
    // since the first press, leaving 1. Matrix 16 on the right side adds 0x8000 to BUS 2's 0x0008,
    // giving 0x8008 = 32776.
    handlers->EvtBusMxt3AssChange(At(52), false);
    handlers->EvtBusRMxt16AssChange(At(48), true);
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtBusMxt3AssChange() ChNumber = 52 Dsp = 59 MixSw = 1",
                                        "TFmMain::EvtBusRMxt16AssChange() ChNumber = 49 Dsp = 56 MixSw = 32776"}));
}

// The older family stores the same sends the other way round: the handler's number picks the
// matrix's record and the sender picks the bit, BUS N at bit N - 1. BUS 3 (34) into matrix 5 is
// therefore bit 2 (0x0004) on DSP 68.
TEST_F(BusEvents, OlderBusStripsSetTheBusBitInTheMatrixsRecord) {
    SetNgTraces traces;
    // BUS 3 (34), matrix 5 pressed: matrix 5's record keeps which buses feed it.
    FreshOld(MODEL_KIND_HV680, true);
    handlers->EvtBusMxt5AssChange(At(34), true);
    EXPECT_EQ(OldDsp(68).Assign.MixSwMask, 0x0004);
    // Matrix 1 and the right side of a stereo strip BUS 1-2 alike.
    handlers->EvtBusMxt1AssChange(At(32), true);
    // Both sides write into matrix 1's single record on DSP 64. The left sets bit 0 for BUS 1 and
    // the right adds bit 1 for BUS 2, so the word ends as 0x0003.
    handlers->EvtBusRMxt1AssChange(At(32), true);
    EXPECT_EQ(OldDsp(64).Assign.MixSwMask, 0x0003);
    EXPECT_TRUE(TakeSent().empty()) << "the older family's assigns stay on the PC";
    EXPECT_TRUE(traces.Take().empty());
    // A refusal logs the bus number from 0, the matrix's DSP channel and the word.
    CurOld().ChStatus[52].DspCh = 120;
    // The handler finds the matrix's record through the ChStatus entry of its console channel, 52
    // for matrix 5, so the 120 put there is what makes it refuse.
    handlers->EvtBusMxt5AssChange(At(34), true);
    EXPECT_EQ(traces.Take(),
              std::vector<std::string>{"TFmMain::EvtBusMxt5AssChange() ChNumber = 2 Dsp = 120 MixSw = 4"});
}

// The matrix number in the handler's name alone picks the record, 16 for DSP 87 and 5 for DSP 68.
// The sender's 46 does not affect that choice. The L and R handlers each write their own byte.
TEST_F(BusEvents, MainLAndRIntoAMatrixChangeTheMatrixsSourceBytesAndSendNothing) {
    SetNgTraces traces;
    FreshOld(MODEL_KIND_HV680, true);
    OldDsp(87).Assign.MainRAssign = 1;
    handlers->EvtBusRMxtMainLR16AssChange(At(46), false);
    handlers->EvtBusMxtMainLR5AssChange(At(46), true);
    EXPECT_EQ(OldDsp(87).Assign.MainRAssign, 0);
    EXPECT_EQ(OldDsp(68).Assign.MainLAssign, 1);
    EXPECT_TRUE(TakeSent().empty());
    CurOld().ChStatus[52].DspCh = 99;
    // Here the log gives the sender's channel as it came, 46, whereas the bus assigns log the bus
    // counted from 0.
    handlers->EvtBusMxtMainLR5AssChange(At(46), false);
    EXPECT_EQ(traces.Take(),
              std::vector<std::string>{"TFmMain::EvtBusMxtMainLR5AssChange() ChNumber = 46 Dsp = 99 BtnState = 0"});
}

TEST_F(BusEvents, TheOscillatorSelectionIsSentEveryTimeItsLevelOnlyWhenItChanges) {
    Fresh470(true);
    // The stored selection already equals the one about to be chosen, so the message below shows
    // that the selection is sent without comparing it first.
    Dsp470(54).OscSel = 2;
    handlers->EvtBusTbFreqSelChange(At(66), 2);
    ExpectBeginsWith(TakeSent(), {{0x040D0003, 4, 0, 2}}, "1 kHz again");
    handlers->EvtBusOscFaderChange(At(66), 40);
    EXPECT_EQ(+Dsp470(54).OscLevel, 40);
    ExpectBeginsWith(TakeSent(), {{0x040A0000, 4, 0, 40}}, "oscillator level");
    // The record already holds 40 from the call before, so the handler finds no change and sends
    // nothing.
    handlers->EvtBusOscFaderChange(At(66), 40);
    EXPECT_TRUE(TakeSent().empty()) << "an unchanged level";

    // The older family: the TB/OSC record's own bytes.
    FreshOld(MODEL_KIND_HV680, true);
    handlers->EvtBusTbFreqSelChange(At(64), 3);
    handlers->EvtBusOscFaderChange(At(64), 99);
    handlers->EvtBusTbMatrixChange(At(64), true);
    EXPECT_EQ(OldDsp(54).OscSel, 3);
    EXPECT_EQ(OldDsp(54).OscLevel, 99);
    EXPECT_EQ(OldDsp(54).Assign.TbMtxSw, 1);
    EXPECT_TRUE(TakeSent().empty());

    SetNgTraces traces;
    CurOld().ChStatus[64].DspCh = 130;
    // Both handlers look up DSP 54 through the entry of channel 64, so one bad entry makes both
    // refuse. The fader's log line carries no channel number.
    handlers->EvtBusTbFreqSelChange(At(64), 1);
    handlers->EvtBusOscFaderChange(At(64), 12);
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtBusTbFreqSelChange() ChNumber = 64 Dsp = 130 Osc = 1",
                                        "TFmMain::EvtBusOscFaderChange() Dsp = 130 Level = 12"}));
}

// These handlers stand for fixed sources and ignore the sender, hence the channel of -1. MIX N is
// bit N - 1, and the codes of EXT 1, EXT 2, AIR and MASTER L/R follow MIX 14 upwards.
TEST_F(BusEvents, MonitorSourcesPassTheirCodeWhilePressedAndNothingOnceReleased) {
    struct Case {
        const char* what;
        void (TMainEditHandlers::*handler)(IHvBase*, bool);
        DWORD stored;
    } cases[] = {
        {"MIX 3 with BUS 3-4 linked: both buses", &TMainEditHandlers::EvtBusMoniMix3AssChange, 0x000C},
        {"MIX 14", &TMainEditHandlers::EvtBusMoniMix14AssChange, 0x2000},
        {"EXT 1", &TMainEditHandlers::EvtBusMoniExt1AssChange, 0x4000},
        {"EXT 2", &TMainEditHandlers::EvtBusMoniExt2AssChange, 0x8000},
        {"AIR", &TMainEditHandlers::EvtBusMoniAirSelChange, 0x10000},
        {"MASTER L/R", &TMainEditHandlers::EvtBusMoniMasterLRChange, 0x20000},
    };
    for (const Case& c : cases) {
        FreshOld(MODEL_KIND_HV680);
        // DSP 34 and 35 are BUS 3 and 4. With both linked, MIX 3 selects 0x0004 | 0x0008 = 0x000C,
        // while the other cases are not touched by the link.
        OldDsp(34).ChLink = OldDsp(35).ChLink = 1;
        RaiseSwitch(c.handler, -1, true);
        EXPECT_EQ(+CurOld().MoniCtl.MoniSel, c.stored) << c.what;
        RaiseSwitch(c.handler, -1, false);
        EXPECT_EQ(+CurOld().MoniCtl.MoniSel, 0u) << c.what;
    }
}

TEST_F(BusEvents, MonitorModesActOnAPressAndSoloClearsThePflsOnlyOffline) {
    for (bool online : {false, true}) {
        FreshOld(MODEL_KIND_HV680, online);
        OldDsp(3).Pfl = 1;
        // MIX stores 0 and SOLO stores 1. Starting from 1 makes the ignored release and the press
        // that follows it tell apart.
        CurOld().MoniCtl.BusMoniMode = 1;
        handlers->EvtBusMoniModeMixChange(At(-1), false);
        EXPECT_EQ(+CurOld().MoniCtl.BusMoniMode, 1) << "a release does nothing";
        handlers->EvtBusMoniModeMixChange(At(-1), true);
        EXPECT_EQ(+CurOld().MoniCtl.BusMoniMode, 0);
        handlers->EvtBusMoniModeSoloChange(At(-1), false);
        EXPECT_EQ(+CurOld().MoniCtl.BusMoniMode, 0) << "a release does nothing";
        handlers->EvtBusMoniModeSoloChange(At(-1), true);
        EXPECT_EQ(+CurOld().MoniCtl.BusMoniMode, 1);
        // Online the press changes the mode but leaves the PFL as it was; offline it clears the
        // PFL in the PC's data as well.
        EXPECT_EQ(OldDsp(3).Pfl, online ? 1 : 0) << (online ? "online" : "offline");
    }
    // PFL CLEAR clears on its release too.
    FreshOld(MODEL_KIND_HV680);
    OldDsp(3).Pfl = 1;
    // DSP 40 is BUS 9, so the clear has to reach the buses as well as the lower channels.
    OldDsp(40).Pfl = 1;
    handlers->EvtBusMoniPflClearChange(At(-1), false);
    EXPECT_EQ(OldDsp(3).Pfl + OldDsp(40).Pfl, 0);
}

TEST_F(BusEvents, MonitorSwitchesAndFadersWriteTheMonitorBlock) {
    FreshOld(MODEL_KIND_HV680);
    handlers->EvtBusMoniModeMonoChange(At(-1), true);
    handlers->EvtBusMoniMonoChange(At(-1), true);
    handlers->EvtBusMoniSafeChange(At(-1), true);
    handlers->EvtBusMoniMuteChange(At(-1), true);
    handlers->EvtBusMoniFaderChange(At(-1), 150);
    handlers->EvtBusPflFaderChange(At(-1), 160);
    const GST_CMN_MTRCTL_TBL& moni = CurOld().MoniCtl;
    // Each switch stores 1 in a field of its own, so the sum is 4 only when all four were written.
    // Two handlers sharing a field would leave it short.
    EXPECT_EQ(moni.MoniModeMono + moni.MoniMono + moni.MoniSafe + moni.MoniMute, 4);
    EXPECT_EQ(moni.MoniFader, 150);
    EXPECT_EQ(moni.PflFader, 160);
}

// Reverb 1 is kept on BUS 13 (DSP 44) in slot 0 and reverb 2 on BUS 14 (DSP 45) in slot 1. Types 0
// to 4 are the five effects and 5 means none, which a release stores whichever button it was.
TEST_F(BusEvents, ReverbSelectorsSetTheirTypeOnTheirBusAndNoneOnRelease) {
    struct Case {
        const char* what;
        void (TMainEditHandlers::*handler)(IHvBase*, bool);
        int dsp, reverb, type;
    } cases[] = {
        {"REV 1 ECHO1", &TMainEditHandlers::EvtBusRev1Echo1Change, 44, 0, 0},
        {"REV 1 ECHO2", &TMainEditHandlers::EvtBusRev1Echo2Change, 44, 0, 1},
        {"REV 1 HALL", &TMainEditHandlers::EvtBusRev1HallChange, 44, 0, 2},
        {"REV 1 ROOM", &TMainEditHandlers::EvtBusRev1RoomChange, 44, 0, 3},
        {"REV 1 PLATE", &TMainEditHandlers::EvtBusRev1PlateChange, 44, 0, 4},
        {"REV 2 ECHO1", &TMainEditHandlers::EvtBusRev2Echo1Change, 45, 1, 0},
        {"REV 2 ECHO2", &TMainEditHandlers::EvtBusRev2Echo2Change, 45, 1, 1},
        {"REV 2 HALL", &TMainEditHandlers::EvtBusRev2HallChange, 45, 1, 2},
        {"REV 2 ROOM", &TMainEditHandlers::EvtBusRev2RoomChange, 45, 1, 3},
        {"REV 2 PLATE", &TMainEditHandlers::EvtBusRev2PlateChange, 45, 1, 4},
    };
    for (const Case& c : cases) {
        FreshOld(MODEL_KIND_HV680);
        RaiseSwitch(c.handler, -1, true);
        EXPECT_EQ(OldDsp(c.dsp).Reverb[c.reverb].RevType, c.type) << c.what;
        // The bus's other slot must keep the 0 of the fresh image, which catches a handler that
        // writes the wrong index.
        EXPECT_EQ(OldDsp(c.dsp).Reverb[1 - c.reverb].RevType, 0) << c.what;
        RaiseSwitch(c.handler, -1, false);
        EXPECT_EQ(OldDsp(c.dsp).Reverb[c.reverb].RevType, 5) << c.what;
    }
    SetNgTraces traces;
    CurOld().ChStatus[45].DspCh = 255;
    // The log shows channel 45 although the sender is -1, because the handler supplies BUS 14's
    // channel itself. RevSw is the 5 that the release would have stored.
    handlers->EvtBusRev2PlateChange(At(-1), false);
    EXPECT_EQ(traces.Take(),
              std::vector<std::string>{"TFmMain::EvtBusRev2PlateChange() ChNumber = 45 Dsp = 255 RevSw = 5"});
}
