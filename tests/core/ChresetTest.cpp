// Channel resets: the defaults come back through the setters, and what the
// operator set up around the channel stays.
#include <cstring>
#include <string>

#include "Chtopology.h"
#include "Initdata.h"
#include "RecordingLink.h"
#include "WireTestSupport.h"

using namespace wiretest;

namespace {

// Runs channel resets against the live mixer record and compares the result with literal defaults
// or the default image. Each test first overwrites fields of the record, calls one of the reset
// functions with a flag word and a channel number, then checks both what returned to default and
// what was left alone. Channel numbers and DSP record numbers are separate ranges: MATRIX 3 is
// channel 69 but DSP record 73, so the resets take the first and Dsp() the second.
class ChresetTest : public WireRecordTest {
protected:
    GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp(int d) { return Cur().DspInfo[d]; }
    const GST_CMN_CURRENT_DATA_FMT_HV470& Def() { return GetDefaultDataArea()->CurDataHv470; }
    // strnlen stops at eight bytes, so a name stored without a terminator is read no further than
    // that.
    std::string Name(int ch) { return std::string(Cur().ChName[ch], strnlen(Cur().ChName[ch], 8)); }
};

}  // namespace

TEST_F(ChresetTest, InputComesBackKeepingEqModeAndDnotchDetection) {
    // For this input the channel number and the DSP record number are both 2, so one index serves
    // the record, the names and IoInfo.
    auto& d = Dsp(2);  // INPUT 3
    d.GaGain = 10;
    d.FaderLevel = 200;
    d.ChOn = 0;
    d.Eq.EqBand[1].Freq = 999;
    d.Eq.EqMode = 1;
    d.DNotch.DnotchResponse = 0;
    d.DNotch.DnotchSense = 2;
    std::strcpy(Cur().ChName[2], "VOX");
    std::strcpy(Cur().ChEditName[2], "Vocals");
    Cur().IoInfo[2].GaIns = 40;

    EXPECT_EQ(ResetInputChToDefault(0x01, 2), 0);
    EXPECT_EQ(d.GaGain, 72);
    // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy instead
    // of a reference into the record.
    EXPECT_EQ(+d.FaderLevel, 0);
    EXPECT_EQ(d.ChOn, 1);
    EXPECT_EQ(+d.Eq.EqBand[1].Freq, 192);
    EXPECT_EQ(Name(2), "IN3");
    EXPECT_EQ(std::string(Cur().ChEditName[2]), "IN3");
    EXPECT_EQ(Cur().IoInfo[2].GaIns, 0);
    // From here on the values are the ones set above, not defaults: the equaliser mode and the two
    // notch detection fields have to survive the reset.
    EXPECT_EQ(d.Eq.EqMode, 1);
    EXPECT_EQ(d.DNotch.DnotchResponse, 0);
    EXPECT_EQ(d.DNotch.DnotchSense, 2);
}

TEST_F(ChresetTest, MatrixKeepsItsEqModeAndPickOffAndGetsItsSourcesBack) {
    auto& m = Dsp(73);  // MATRIX 3
    m.Eq.EqMode = 3;
    m.Assign.MtxPrePost = 5;
    m.FaderLevel = 9;
    // BUS 3 (DSP 57) feeds MATRIX 3 and MATRIX 4; TB/OSC and MAIN L feed MATRIX 3.
    Dsp(57).Assign.MtxSwMask = 0x000C;
    // Send levels are indexed from 0 like the mask bits, so MATRIX 3 is entry 2 and bit 0x0004,
    // and MATRIX 4 is entry 3 and bit 0x0008.
    Dsp(57).Assign.MtxSendLevel[2] = 50;
    Dsp(57).Assign.MtxSendLevel[3] = 60;
    Dsp(54).Assign.MtxSwMask = 0x0004;
    Dsp(87).Assign.MtxSwMask = 0x0004;
    Dsp(87).Assign.MtxSendLevel[2] = 70;

    // Resetting a matrix reaches beyond its own record: the switch and level that feed it are
    // stored in the records of its sources, so those change too.
    EXPECT_EQ(ResetMatrixChToDefault(0x01, 69), 0);
    EXPECT_EQ(m.FaderLevel, 205);
    EXPECT_EQ(m.Eq.EqMode, 3);
    EXPECT_EQ(+m.Assign.MtxPrePost, 5);
    // 0x000C loses bit 0x0004 and leaves 0x0008, so BUS 3 still feeds MATRIX 4 and that send keeps
    // its level of 60.
    EXPECT_EQ(+Dsp(57).Assign.MtxSwMask, 0x0008) << "only MATRIX 3's switch is reset";
    EXPECT_EQ(+Dsp(57).Assign.MtxSendLevel[2], 205);
    EXPECT_EQ(+Dsp(57).Assign.MtxSendLevel[3], 60);
    EXPECT_EQ(Dsp(54).Assign.MtxSwMask, 0);
    EXPECT_EQ(+Dsp(87).Assign.MtxSwMask, 0);
    EXPECT_EQ(+Dsp(87).Assign.MtxSendLevel[2], 205);
}

TEST_F(ChresetTest, BusKeepsItsPickOffAndMatrixSends) {
    auto& b = Dsp(60);  // BUS 6
    b.Assign.AuxPrePost = 3;
    // Bits 3 and 4 are set, and entry 4 below is the level that belongs to bit 4. In contrast to a
    // matrix reset, which clears switches in its sources, a bus reset leaves the bus's own sends
    // as they were.
    b.Assign.MtxSwMask = 0x0018;  // MATRIX 4 and 5 (mono pairs)
    b.Assign.MtxSendLevel[4] = 88;
    b.FaderLevel = 100;
    std::strcpy(Cur().ChName[53], "FOLD");
    EXPECT_EQ(ResetBusChToDefault(0x01, 53), 0);
    EXPECT_EQ(+b.FaderLevel, 0);
    EXPECT_EQ(Name(53), "BUS6");
    EXPECT_EQ(b.Assign.AuxPrePost, 3);
    EXPECT_EQ(b.Assign.MtxSwMask, 0x0018);
    EXPECT_EQ(b.Assign.MtxSendLevel[4], 88);
}

TEST_F(ChresetTest, OtherChannelsByKind) {
    // TB/OSC: the insert follows its input port (5..8: 54); the link stays.
    Cur().PatchUnit.InputPatch[66] = 6;
    Dsp(54).ChLink = 0;
    Dsp(54).OscLevel = 3;
    Dsp(54).Assign.AuxPrePost = 2;
    // The expected 54 for GaIns depends on the patch set above: port 6 lies in 5..8, so the patch
    // has to be in place before the reset runs.
    EXPECT_EQ(ResetOtherChToDefault(0x01, 66), 0);
    EXPECT_EQ(Dsp(54).OscLevel, 155);
    EXPECT_EQ(Cur().IoInfo[66].GaIns, 54);
    EXPECT_EQ(Dsp(54).Assign.AuxPrePost, 2);

    // REV 1: only its record comes back.
    Dsp(48).FaderLevel = 1;
    std::strcpy(Cur().ChName[64], "HALL");
    EXPECT_EQ(ResetOtherChToDefault(0x01, 64), 0);
    EXPECT_EQ(+Dsp(48).FaderLevel, 823);
    // The reset returns 0 and restores the fader, yet the name given by the operator stays, unlike
    // the input and bus resets, which bring the default name back.
    EXPECT_EQ(Name(64), "HALL");

    // Channel 85: only the monitor block; its DSP record (INPUT 1's) is left.
    Cur().MoniCtl.MoniFader = 5;
    // The value 17 acts as a marker: a reset that also treated channel 85 as an owner of DSP
    // record 0 would overwrite INPUT 1's fader.
    Dsp(0).FaderLevel = 17;
    EXPECT_EQ(ResetOtherChToDefault(0x01, 85), 0);
    EXPECT_EQ(+Cur().MoniCtl.MoniFader, 623);
    EXPECT_EQ(+Dsp(0).FaderLevel, 17);
}

TEST_F(ChresetTest, OnlineTheMixerFollows) {
    hvtest::RecordingLink link;
    std::strcpy(Cur().ChName[2], "VOX");
    // 0x13 contains the write flag 0x01 used elsewhere, plus bits 0x02 and 0x10. The recording
    // link has to exist before the call for the entries to be seen.
    EXPECT_EQ(ResetInputChToDefault(0x13, 2), 0);
    bool nameSent = false;
    for (const auto& e : link.Entries())
        if (e.Id == 0x04000000 && e.Key1 == 1 && e.Key2 == 2) nameSent = true;
    EXPECT_TRUE(nameSent);
    // Zero means that each hold taken during the reset was given back, so the sender is not left
    // stopped.
    EXPECT_EQ(link.HoldCount(), 0);
    EXPECT_EQ(link.Releases(), 1) << "one writing scope: the entries leave together";
}

TEST_F(ChresetTest, RefusalsAndOtherModels) {
    // A channel number the reset does not accept gives 2, while an accepted one gives 0 even if
    // nothing is written.
    EXPECT_EQ(ResetInputChToDefault(0x01, 86), 2);
    EXPECT_EQ(ResetOtherChToDefault(0x01, -1), 2);
    AreaSnapshot before;
    EXPECT_EQ(ResetInputChToDefault(0x00, 2), 0) << "without the write flag nothing is written";
    EXPECT_TRUE(before.Unchanged());
}

TEST_F(ChresetTest, OlderFamilyChannelsComeBackFromTheDefaultImage) {
    SetModel(MODEL_KIND_HV680);
    InitMixerData(MODEL_KIND_HV680, 1);
    // The live area starts as a byte copy of the default one, so the differences the loop meets
    // are those it makes itself.
    std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    const GST_CMN_CURRENT_DATA_FMT& def = GetDefaultDataArea()->CurData;

    // One row per reset function. The two flags say where the kinds differ: an input gets both
    // pick-off and link back, a bus keeps its pick-off, and the third kind keeps both.
    struct Case {
        const char* what;
        int (*reset)(int, int);
        int ch;
        bool keepsPickOff;
        bool keepsLink;
    };
    const Case cases[] = {
        {"INPUT 3", ResetInputChToDefault, 2, false, false},
        {"BUS 2", ResetBusChToDefault, 33, true, false},
        {"another channel", ResetOtherChToDefault, 46, true, true},
    };
    for (const Case& c : cases) {
        const int dsp = GetDspChOld(c.ch, &def);
        // An assertion rather than an expectation, because the number indexes DspInfo in the next
        // lines.
        ASSERT_TRUE(IsValidDspCh(dsp)) << c.what;
        GST_CMN_DSPCTL_DSP_INFO& d = cur.DspInfo[dsp];
        const GST_CMN_DSPCTL_DSP_INFO& dd = def.DspInfo[dsp];
        // Values are derived from the default so that they differ from it whatever it is. The cast
        // wraps at 256: a default of 250 would become 3, which is still different.
        d.FaderLevel = static_cast<uint8_t>(dd.FaderLevel + 9);
        d.ChOn = !dd.ChOn;
        d.Dynamics.DynGateSw = !dd.Dynamics.DynGateSw;
        d.Eq.EqMode = static_cast<uint8_t>(dd.Eq.EqMode ^ 1);
        d.DNotch.DnotchResponse = static_cast<uint8_t>(dd.DNotch.DnotchResponse ^ 1);
        d.DNotch.DnotchSense = 2;
        d.Pfl = 1;
        d.Assign.AuxPrePost = static_cast<int16_t>(dd.Assign.AuxPrePost + 1);
        d.ChLink = static_cast<uint8_t>(dd.ChLink ^ 1);
        cur.IoInfo[c.ch].Phantom = !def.IoInfo[c.ch].Phantom;
        cur.IoInfo[c.ch].GaIns = static_cast<uint8_t>(def.IoInfo[c.ch].GaIns + 5);
        cur.ChStatus[c.ch].LinkFlag = static_cast<uint8_t>(def.ChStatus[c.ch].LinkFlag ^ 1);
        // Five bytes without a terminator, so the name is compared below with memcmp over the same
        // five bytes.
        std::memcpy(cur.ChName[c.ch], "VOX12", 5);
        // A copy by value, taken after the changes and before the reset; d is a reference and
        // shows the values after it.
        const GST_CMN_DSPCTL_DSP_INFO set = d;

        EXPECT_EQ(c.reset(0x01, c.ch), 0) << c.what;
        EXPECT_EQ(d.FaderLevel, dd.FaderLevel) << c.what;
        EXPECT_EQ(d.ChOn, dd.ChOn) << c.what;
        EXPECT_EQ(d.Dynamics.DynGateSw, dd.Dynamics.DynGateSw) << c.what;
        EXPECT_EQ(d.Eq.EqMode, set.Eq.EqMode) << c.what;
        EXPECT_EQ(d.DNotch.DnotchResponse, set.DNotch.DnotchResponse) << c.what;
        EXPECT_EQ(d.DNotch.DnotchSense, 2) << c.what;
        EXPECT_EQ(d.Pfl, 1) << c.what;
        EXPECT_EQ(d.Assign.AuxPrePost, c.keepsPickOff ? set.Assign.AuxPrePost : dd.Assign.AuxPrePost) << c.what;
        EXPECT_EQ(d.ChLink, c.keepsLink ? set.ChLink : dd.ChLink) << c.what;
        // The whole record is compared, so its other fields have to match the default as well as
        // the two changed above.
        EXPECT_EQ(std::memcmp(&cur.IoInfo[c.ch], &def.IoInfo[c.ch], sizeof cur.IoInfo[c.ch]), 0) << c.what;
        EXPECT_EQ(cur.ChStatus[c.ch].LinkFlag, def.ChStatus[c.ch].LinkFlag) << c.what;
        EXPECT_EQ(std::memcmp(cur.ChName[c.ch], def.ChName[c.ch], 5), 0) << c.what;
    }

    // Another channel's record stays, and nothing goes out (an online
    // caller synchronises the current data afterwards).
    hvtest::RecordingLink link;
    const int dsp5 = GetDspChOld(5, &def);
    cur.DspInfo[dsp5].FaderLevel = 3;
    EXPECT_EQ(ResetInputChToDefault(0x13, 4), 0);
    EXPECT_EQ(cur.DspInfo[dsp5].FaderLevel, 3);
    EXPECT_EQ(link.Count(), 0u);

    // Taken before both refused calls, so the final check covers the two of them.
    AreaSnapshot before;
    EXPECT_EQ(ResetInputChToDefault(0x01, 77), 2);
    EXPECT_EQ(ResetOtherChToDefault(0x01, -1), 2);
    EXPECT_TRUE(before.Unchanged());
}
