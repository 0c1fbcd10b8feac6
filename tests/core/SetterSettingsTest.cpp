// The setters of the matrix sources, oscillator, reverb and D-NOTCH
// detection, the channel options, group names and inputs, the monitor and
// pair modes, and the console system settings.
#include <array>
#include <string>

#include "SetterTestSupport.h"

using namespace settertest;

namespace {

using SetterSettings = SetterTest;

// This is a DSP channel, an index for Dsp470(), while the kCh constants below are console channels
// for IoInfo, InputPatch and MakeStereo470(). The two numberings differ: BUS 3 is console channel
// 50 but DSP channel 57.
constexpr int kRev1 = 48;
constexpr int kIn5 = 4;
constexpr int kChBus2 = 49, kChBus3 = 50;

// The length is passed in because a std::string built from a bare pointer would stop at the first
// zero byte, and the tests compare the zero padding as well.
std::string Bytes(const char* p, size_t n) { return std::string(p, n); }
std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// --- Matrix sources, oscillator, reverb, D-NOTCH detection ---------------------------------

TEST_F(SetterSettings, DnotchDetectionIsOneValueForTheWholeConsole) {
    EXPECT_EQ(SetDnotchSense(1, 0, 5, 2), SETTER_OK);
    for (int d = 0; d < kDspChCount; ++d) ASSERT_EQ(Dsp470(d).DNotch.DnotchSense, 2) << d;
    EXPECT_TRUE(PaintOfDsp(5) & PAINT_CH);
    // The second argument picks the image: 0 is the current data and 0x1000 + n is pattern slot n.
    // 0x1002 therefore changes channel 95 of slot 2, while channel 95 of the current data keeps
    // its 0.
    EXPECT_EQ(SetDnotchResponse(1, 0x1002, 5, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[2].DspInfo[95].DNotch.DnotchResponse, 1);
    EXPECT_EQ(Dsp470(95).DNotch.DnotchResponse, 0);

    const auto before = Snapshot();
    EXPECT_EQ(SetDnotchResponse(1, 0, 5, 2), SETTER_RANGE);
    EXPECT_EQ(SetDnotchSense(1, 0, 96, 0), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));

    Older();
    // On the older family the setting belongs to one channel, so channel 6 must keep its 0 after a
    // call for channel 5.
    EXPECT_EQ(SetDnotchSense(1, 0, 5, 2), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[5].DNotch.DnotchSense, 2);
    EXPECT_EQ(CurOld().DspInfo[6].DNotch.DnotchSense, 0);
}

// The oscillator choice leaves an entry for the mixer whether or not it differs from the stored
// one, a level only when it does. Of the three online calls the level 0 therefore leaves no entry,
// and ExpectSent() also checks the order of the other two.
TEST_F(SetterSettings, OscillatorChoiceAlwaysSentLevelOnlyOnChange) {
    Online();
    EXPECT_EQ(SetBusTbFreqSel(SETTER_FLAGS_ONLINE, 0, kTbOsc, 0), SETTER_OK);
    EXPECT_EQ(SetBusOscFader(SETTER_FLAGS_ONLINE, 0, kTbOsc, 0), SETTER_OK);
    EXPECT_EQ(SetBusOscFader(SETTER_FLAGS_ONLINE, 0, kTbOsc, 40), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_OSC_SEL, KEY_TB_OSC, 0, 0}, {PARAM_FADER_LEVEL, KEY_TB_OSC, 0, 40}});
    EXPECT_EQ(int(Dsp470(kTbOsc).OscLevel), 40);
    EXPECT_EQ(SetBusTbFreqSel(1, 0, kTbOsc, 5), SETTER_RANGE);

    Older();
    // Older() builds a new image in offline mode but does not empty the recording link, so the
    // entries from the HV470 half are dropped before counting.
    link.Clear();
    EXPECT_EQ(SetBusTbFreqSel(SETTER_FLAGS_ONLINE, 0, 54, 4), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[54].OscSel, 4);
    EXPECT_EQ(link.Count(), 0u) << "the older family only stores";
    EXPECT_EQ(SetBusOscFader(1, 0, 54, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetBusOscFaderOld(1, 0, 54, 256), SETTER_RANGE);
}

TEST_F(SetterSettings, ReverbSwitchAndTypeByFamily) {
    EXPECT_EQ(SetChRevSw(1, 0, kRev1, 7, 1), SETTER_OK) << "the HV470 ignores the reverb index of the switch";
    EXPECT_EQ(Dsp470(kRev1).Reverb.RevSw, 1);
    EXPECT_TRUE(PaintOfDsp(kRev1) & PAINT_REVERB);
    EXPECT_EQ(SetBusRev(1, 0, kRev1, 2, 3), SETTER_RANGE) << "but tests that of the type";
    EXPECT_EQ(SetBusRev(1, 0, kRev1, 1, 200), SETTER_OK);
    EXPECT_EQ(Dsp470(kRev1).Reverb.RevType, 200);

    Older();
    EXPECT_EQ(SetChRevSw(1, 0, 3, 1, 1), SETTER_OK);
    EXPECT_EQ(SetBusRev(1, 0, 3, 1, 4), SETTER_OK);
    EXPECT_EQ(SetBusRev(1, 0, 3, 0, 2), SETTER_OK);
    // The raw bytes show where each reverb unit lives: unit n has its switch at 138 + 4n and its
    // type in the byte after. Index 1 with type 4 lands in byte 143, and byte 138 stays 0 because
    // the switch of unit 0 was not set.
    const BYTE* rec = reinterpret_cast<const BYTE*>(&CurOld().DspInfo[3]);
    EXPECT_EQ(rec[138], 0);
    EXPECT_EQ(rec[139], 2);
    EXPECT_EQ(rec[142], 1);
    EXPECT_EQ(rec[143], 4);
    EXPECT_EQ(SetBusRev(1, 0, 3, 0, 6), SETTER_RANGE);
    EXPECT_EQ(SetChRevSw(1, 0, 3, 2, 1), SETTER_RANGE);
}

TEST_F(SetterSettings, MatrixSourcesOfEachFamily) {
    // The last two arguments are the new state and the bit: setting bit 3 gives 1 << 3 = 8. No
    // entry is recorded under the online flags while the image is still offline, as SetUp() made
    // it.
    EXPECT_EQ(SetMatrixTbMask(SETTER_FLAGS_ONLINE, 0, kTbOsc, 1, 3), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kTbOsc).Assign.MtxSwMask), 8);
    EXPECT_EQ(link.Count(), 0u);
    const auto before = Snapshot();
    EXPECT_EQ(SetMatrixTbLevel(1, 0, kMtx1, 10), SETTER_RANGE);
    EXPECT_EQ(SetMatrixTb(1, 0, kMtx1, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetMatrixAirRLevel(1, 0, kMtx1, 10), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));

    Older();
    EXPECT_EQ(SetMatrixAnnLevel(1, 0x1001, 64, 127), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternData[1].DspInfo[64].Assign.MtxAnnLevel, 127);
    EXPECT_EQ(SetMatrixAirL(1, 0, 64, 2), SETTER_RANGE);
    EXPECT_EQ(SetMatrixAuxMainR(1, 0, 64, 128), SETTER_RANGE);
    EXPECT_EQ(SetMatrixAuxMainR(1, 0, 64, 100), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[64].Assign.MainRMtxLevel, 100);
}

// --- Channel options, group names, inputs ------------------------------------------------

TEST_F(SetterSettings, GroupNamesAreCutToTheirFieldsAndNineBytesGoOut) {
    Online();
    struct Case {
        const char* what;
        std::string name;
        std::string stored;  // all 16 bytes
        std::string sent;    // all 9 bytes
    } cases[] = {
        {"long name", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", "ABCDEFGHI"},
        {"short name, zero padded", "abc", std::string("abc") + std::string(13, '\0'),
         std::string("abc") + std::string(6, '\0')},
        {"empty", "", std::string(16, '\0'), std::string(9, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old contents are filled with x so that zero padding can only come from the setter.
        // The 20-letter name then gives 16 stored bytes and 9 sent ones, both without a
        // terminator.
        std::memset(Cur470().MuteGrpName[1], 'x', 16);
        link.Clear();
        EXPECT_EQ(SetMuteGrpName(SETTER_FLAGS_ONLINE, 1, c.name.c_str()), SETTER_OK);
        EXPECT_EQ(Bytes(Cur470().MuteGrpName[1], 16), c.stored);
        ASSERT_EQ(link.Count(), 1u);
        EXPECT_EQ(Sent()[0].Id, 0x0C030002u);
        EXPECT_EQ(Bytes(Sent()[0].Value), c.sent);
    }
    // A name as long as the field, without a terminator: nothing past it is read.
    std::array<char, 16> exact;
    exact.fill('Z');
    EXPECT_EQ(SetFaderGrpName(1, 3, exact.data()), SETTER_OK);
    EXPECT_EQ(Bytes(Cur470().FaderGrpName[3], 16), std::string(16, 'Z'));
    EXPECT_EQ(SetFaderGrpName(1, 0, nullptr), SETTER_OK);
    EXPECT_EQ(SetMuteGrpName(1, 4, "x"), SETTER_RANGE);
    EXPECT_EQ(SetMuteGrpOn(1, 3, 2), SETTER_RANGE);

    Older();
    link.Clear();
    EXPECT_EQ(SetMuteGrpName(SETTER_FLAGS_ONLINE, 7, "ABCDEFGHIJ"), SETTER_OK);
    EXPECT_EQ(Bytes(CurOld().MuteGrpName[7], 8), "ABCDEFGH");
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_EQ(SetFaderGrpOn(1, 7, 1), SETTER_OK);
    EXPECT_EQ(CurOld().FaderGrpOn[7], 1);
}

TEST_F(SetterSettings, PhantomReachesEveryChannelOnTheSamePort) {
    Online();
    // Each entry holds a port number counted from 1, while PortPhantom and the port column of a
    // sent entry count from 0: port 3 is index 2. BUS 3 is put on port 4 to show that other ports
    // are left alone.
    auto& patch = Cur470().PatchUnit.InputPatch;
    patch[0] = 3;  // INPUT 1
    patch[4] = 3;  // INPUT 5
    patch[kChBus2] = 3;
    patch[kChBus3] = 4;
    EXPECT_EQ(SetPhantom(SETTER_FLAGS_ONLINE, 0, 0, 1), SETTER_OK);
    // The named channel goes first, then its port, then the other channels on that port. Inputs
    // have key 1 and their index as the column; buses have key 2 and count from console channel
    // 48, so BUS 2 at 49 has column 1.
    ExpectSent(Sent(), {{PARAM_PHANTOM, 1, 0, 1},
                        {PARAM_PORT_PHANTOM, KEY_PORT, 2, 1},
                        {PARAM_PHANTOM, 1, 4, 1},
                        {PARAM_PHANTOM, 2, 1, 1}});
    EXPECT_EQ(Cur470().PortPhantom[2], 1);
    EXPECT_EQ(Cur470().IoInfo[4].Phantom, 1);
    EXPECT_EQ(Cur470().IoInfo[kChBus2].Phantom, 1);
    EXPECT_EQ(Cur470().IoInfo[kChBus3].Phantom, 0);

    link.Clear();
    EXPECT_EQ(SetGaIns(SETTER_FLAGS_ONLINE, 0, 10, 64), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_GA_INS, 1, 10, 64}});  // no port: that channel only

    // The mixer's notice of a port: its channels, each sent.
    link.Clear();
    // The port setter takes an index, so 3 means port 4 and reaches only BUS 3, sent as key 2,
    // column 2. The refused 65 records nothing, as the single expected entry shows.
    EXPECT_EQ(SetPortGaIns(SETTER_FLAGS_ONLINE, 0, 3, 65), SETTER_RANGE);
    EXPECT_EQ(SetPortGaIns(SETTER_FLAGS_ONLINE, 0, 3, 20), SETTER_OK);
    EXPECT_EQ(Cur470().PortGaIns[3], 20);
    ExpectSent(Sent(), {{PARAM_GA_INS, 2, 2, 20}});
    EXPECT_EQ(SetGaIns(1, 0, 0, 65), SETTER_RANGE);
    EXPECT_EQ(SetPhantom(1, 0, 86, 1), SETTER_RANGE);

    Older();
    const auto before = Snapshot();
    // On the older family the call reports SETTER_OK yet stores nothing, so a caller cannot take
    // that result as proof of a change.
    EXPECT_EQ(SetPhantom(1, 0, 0, 1), SETTER_OK);
    EXPECT_TRUE(Unchanged(before));
}

TEST_F(SetterSettings, ChannelOptionsFollowTheStereoPartner) {
    hvtest::MakeStereo470(0);
    // Naming the second channel of the pair also writes the first, and naming the first writes the
    // second, further down in pattern slot 1.
    EXPECT_EQ(SetChOptLpfTypeEx(1, 0, kIn2, 3), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn1).Eq.LpfTypeEx, 3);
    EXPECT_EQ(Dsp470(kIn2).Eq.LpfTypeEx, 3);
    EXPECT_TRUE(PaintSystem() & PAINT_ALL);
    EXPECT_EQ(SetIns(1, 0x1001, kIn1, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[1].DspInfo[kIn2].InsSw, 1);
    EXPECT_EQ(SetIns(1, 0, kIn1, 2), SETTER_RANGE);
    Older();
    EXPECT_EQ(SetIns(1, 0, 3, 1), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[3].InsSw, 1);
    EXPECT_EQ(SetChOptHpfType(1, 0, 3, 1), SETTER_NO_MODEL);
}

TEST_F(SetterSettings, MonitorSelectionTakesTheLowestBusAndItsPartner) {
    hvtest::MakeStereo470(kChBus3);  // BUS 3/4
    // Mask 0x8 is bit 3, BUS 4. Its pair starts at BUS 3, so bits 2 and 3 are stored: 0x4 + 0x8 =
    // 0xC. With 0x20 added to the flags the mask is stored as given, without the partner.
    EXPECT_EQ(SetBusMoniAss(1, 0x8), SETTER_OK);
    EXPECT_EQ(uint32_t(Cur470().MoniCtl.MoniSel), 0xCu);
    EXPECT_EQ(SetBusMoniAss(0x21, 0x8), SETTER_OK);
    EXPECT_EQ(uint32_t(Cur470().MoniCtl.MoniSel), 0x8u);
    EXPECT_EQ(SetBusMoniAss(1, 0x10000), SETTER_OK) << "no bus selected: unchanged";
    EXPECT_EQ(uint32_t(Cur470().MoniCtl.MoniSel), 0x10000u);
    EXPECT_TRUE(PaintSystem() & PAINT_PFL_MONI);
    Older();
    EXPECT_EQ(SetBusMoniAss(1, 0x4000), SETTER_OK);
    EXPECT_EQ(uint32_t(CurOld().MoniCtl.MoniSel), 0x4000u);
}

// --- Monitor, pattern number, layer names, pair modes -----------------------------------

TEST_F(SetterSettings, MonitorFieldsAndTheirRanges) {
    // The rows run in order and share one image: the refused level 5 expects the 4 left by the row
    // before. Lambdas without captures convert to the plain function pointer in call. The PFL
    // level is read as one byte, so 300 shows as 300 - 256 = 44.
    struct Case {
        const char* what;
        int (*call)(int);
        int result;
        int field;  // the byte afterwards
        const BYTE* at;
    };
    auto& moni = Cur470().MoniCtl;
    const Case cases[] = {
        {"mute level 4", [](int f) { return SetSysMoniMute(f, 4); }, SETTER_OK, 4, &moni.SysMoniMute},
        {"mute level 5", [](int f) { return SetSysMoniMute(f, 5); }, SETTER_RANGE, 4, &moni.SysMoniMute},
        {"monitor mono", [](int f) { return SetBusMoniMono(f, 1); }, SETTER_OK, 1, &moni.MoniMono},
        {"monitor safe 2", [](int f) { return SetBusMoniSafe(f, 2); }, SETTER_RANGE, 0, &moni.MoniSafe},
        {"PFL level stored unchecked", [](int f) { return SetBusPflFader(f, 300); }, SETTER_OK, 300 & 0xFF,
         reinterpret_cast<const BYTE*>(&moni.PflFader)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(1), c.result);
        EXPECT_EQ(*c.at, c.field);
    }
    EXPECT_EQ(SetBusMoniFaderOld(1, 3), SETTER_NO_MODEL);
    Older();
    EXPECT_EQ(SetBusMoniFader(1, 3), SETTER_NO_MODEL);
    EXPECT_EQ(SetBusMoniFaderOld(1, 3), SETTER_OK);
    EXPECT_EQ(int(CurOld().MoniCtl.MoniFader), 3);
}

TEST_F(SetterSettings, ExclusiveMonitorModeClearsEveryPfl) {
    Dsp470(kIn3).Pfl = 1;
    Dsp470(kMtx5).Pfl = 1;
    // A plain store (0x10, also part of the online flags) clears nothing.
    EXPECT_EQ(SetBusMoniMode(0x11, 1), SETTER_OK);
    EXPECT_EQ(SetBusMoniMode(SETTER_FLAGS_ONLINE, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 1);
    // Setting 0 here makes the next call a real change from 0 to 1. The clearing then covers both
    // the input at DSP 2 and the matrix at DSP 75.
    EXPECT_EQ(SetBusMoniMode(1, 0), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 1) << "leaving the mode clears nothing";
    EXPECT_EQ(SetBusMoniMode(1, 1), SETTER_OK);
    EXPECT_EQ(Cur470().MoniCtl.BusMoniMode, 1);
    EXPECT_EQ(Dsp470(kIn3).Pfl, 0);
    EXPECT_EQ(Dsp470(kMtx5).Pfl, 0);
    EXPECT_TRUE(PaintSystem() & PAINT_PFL_MONI);
    EXPECT_EQ(SetBusMoniMode(1, 2), SETTER_RANGE);
}

TEST_F(SetterSettings, PatternNumberOutputChoiceAndPairModesByTarget) {
    // PaintSystem() takes the request bits, which clears them, so each check sees only what was
    // requested since the last one. The first call writes slot 5 and must not ask for a repaint of
    // the pattern number.
    ClearPaint();
    EXPECT_EQ(SetCurPatternNo(1, 0x1005, 7), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[5].Console.CurPatternNo, 7);
    EXPECT_FALSE(PaintSystem() & PAINT_PATTERN);
    EXPECT_EQ(SetCurPatternNo(1, 0, 95), SETTER_OK);
    EXPECT_TRUE(PaintSystem() & PAINT_PATTERN);
    EXPECT_EQ(SetCurPatternNo(1, 0, 255), SETTER_RANGE);
    EXPECT_EQ(Cur470().Console.CurPatternNo, 95);

    EXPECT_EQ(SetSysBusPairMode(1, 0x1002, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[2].Console.SysBusPairMode, 1);
    EXPECT_EQ(Cur470().Console.SysBusPairMode, 0);
    EXPECT_FALSE(PaintSystem() & PAINT_ALL);
    EXPECT_EQ(SetSysMatrixPairMode(1, 0, 1), SETTER_OK);
    EXPECT_EQ(Cur470().Console.SysMatrixPairMode, 1);
    EXPECT_TRUE(PaintSystem() & PAINT_ALL);
    EXPECT_EQ(SetInputPairMode(1, 2), SETTER_RANGE);

    Older();
    EXPECT_EQ(SetIoOutputItem(1, 0x1003, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternData[3].Console.IoOutputItem, 1);
    EXPECT_EQ(SetSysBusPairMode(1, 0, 1), SETTER_NO_MODEL);
}

TEST_F(SetterSettings, CustomLayerNameKeepsNineCharactersWithoutTerminator) {
    // With every byte set to x, an untouched first byte of the next name proves that the write
    // stopped after nine bytes and no terminator followed. Names 0 and 1 are accepted, and 2 is
    // refused.
    std::memset(Cur470().Console.CustomLayerName, 'x', sizeof Cur470().Console.CustomLayerName);
    EXPECT_EQ(SetCustomLayerName(1, 0, "ABCDEFGHIJKL"), SETTER_OK);
    EXPECT_EQ(Bytes(Cur470().Console.CustomLayerName[0], 9), "ABCDEFGHI");
    EXPECT_EQ(Cur470().Console.CustomLayerName[1][0], 'x') << "the next name is untouched";
    EXPECT_EQ(SetCustomLayerName(1, 1, ""), SETTER_OK);
    EXPECT_EQ(Bytes(Cur470().Console.CustomLayerName[1], 9), std::string(9, '\0'));
    EXPECT_EQ(SetCustomLayerName(1, 2, "A"), SETTER_RANGE);
}

// --- Console system settings -------------------------------------------------------------

TEST_F(SetterSettings, SystemSettingsAndTheirRanges) {
    auto& s = Cur470().Settings;
    EXPECT_EQ(SetSysDimmerLevel(1, 6, 4), SETTER_RANGE);
    EXPECT_EQ(SetSysDimmerLevel(1, 6, 9), SETTER_RANGE);
    EXPECT_EQ(SetSysDimmerLevel(1, 2, 8), SETTER_OK);
    EXPECT_EQ(s.DimmerLevel[2], 8);
    EXPECT_EQ(SetSysLcdHomeDisp(1, 3), SETTER_OK);
    EXPECT_EQ(s.LcdHomeDisp, 3);
    EXPECT_EQ(SetSysStartPatternMem(1, 40), SETTER_OK);
    EXPECT_EQ(GetAppData2()->SysDataHv470.StartPatternMem, 40);
    EXPECT_EQ(SetSysRemoteVca(1, 1, 65), SETTER_OK) << "the HV470 keeps no VCA terminals";

    // The meter request must come from the next call alone, so earlier requests are cleared.
    // Reading it takes it, and the second call with the same 2 must not raise it again.
    ClearPaint();
    EXPECT_EQ(SetSysLevelPeakHold(1, 2), SETTER_OK);
    EXPECT_TRUE(PaintSystem() & PAINT_METER);
    EXPECT_EQ(SetSysLevelPeakHold(1, 2), SETTER_OK);
    EXPECT_FALSE(PaintSystem() & PAINT_METER) << "unchanged: no repaint";
    EXPECT_EQ(SetSysLevelPeakHold(1, 3), SETTER_RANGE);
    EXPECT_EQ(SetSysRemoteIn8(1, 1), SETTER_OK);
    EXPECT_TRUE(Paint(65) & PAINT_CH);

    const auto before = Snapshot();
    EXPECT_EQ(SetSysUserCategoryNop(1, 1, 5, 1), SETTER_OK);
    EXPECT_EQ(SetSysUserSwitchNop(1, 2, 1), SETTER_OK);
    EXPECT_TRUE(Unchanged(before));

    Older();
    EXPECT_EQ(SetSysLcdHomeDisp(1, 3), SETTER_RANGE);
    EXPECT_EQ(SetSysRemoteVca(1, 1, 65), SETTER_RANGE);
    EXPECT_EQ(SetSysRemoteVca(1, 1, 64), SETTER_OK);
    EXPECT_EQ(CurOld().Settings.RemoteVca[1], 64);
    EXPECT_EQ(SetSysStartPatternMem(1, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetSysDimmerLevel(1, 5, 1), SETTER_OK);
    EXPECT_EQ(CurOld().Settings.DimmerLevel[5], 1);
}
