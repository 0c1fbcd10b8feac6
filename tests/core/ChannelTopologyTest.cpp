// Console/DSP mapping, stereo and link tests under every pair mode, pairs,
// the pair-aware masks in their three forms, custom layers and the recall
// flag, on the live data image.
#include <gtest/gtest.h>

#include "Chtopology.h"
#include "CoreTestSupport.h"
#include "Mixerdata.h"

namespace {

// A live image with the default channel layout of the chosen family:
// HV470 INPUT 1-48 on DSP 0-47, BUS on 55-70, REV on 48/49, TB/OSC on 54,
// MATRIX on 71-86, MAIN on 87/88 and channel 85 on DSP 0 (as INPUT 1);
// HV680 channels 0-47 on the same numbers, MATRIX 1-8 on 64-71, 9-16 on
// 80-87, TB/OSC 54, ANN 55, AIR 56/57, 68-76 none.
class Topology : public coretest::DataAreasTest {
protected:
    void UseHv470() {
        SetModel(3);
        area()->ModelKind = 3;
        auto& st = cur().ChStatus;
        for (int ch = 0; ch < 86; ++ch) {
            int dsp = ch <= 47   ? ch
                      : ch <= 63 ? ch + 7
                      : ch <= 65 ? ch - 16
                      : ch == 66 ? 54
                      : ch <= 82 ? ch + 4
                      : ch <= 84 ? ch + 4
                                 : 0;
            st[ch].DspCh = uint8_t(dsp);
        }
    }
    void UseHv680(BYTE kind = 1) {
        SetModel(kind);
        area()->ModelKind = kind;
        auto& st = old().ChStatus;
        for (int ch = 0; ch < 77; ++ch) {
            int dsp = ch <= 47 ? ch : ch <= 55 ? ch + 16 : ch <= 63 ? ch + 24 : ch <= 67 ? ch - 10 : 255;
            st[ch].DspCh = uint8_t(dsp);
        }
    }
    static MIXER_DATA_AREA* area() { return GetAppData2(); }
    static GST_CMN_CURRENT_DATA_FMT_HV470& cur() { return area()->CurDataHv470; }
    static GST_CMN_CURRENT_DATA_FMT& old() { return area()->CurData; }
    // Marks both channels of the HV470 pair starting at `ch` stereo.
    static void Stereo470(int ch) {
        cur().DspInfo[GetDspCh(ch)].ChLink = 1;
        cur().DspInfo[GetDspCh(GetPairCh(ch))].ChLink = 1;
    }
};

}  // namespace

TEST_F(Topology, ConsoleAndDspChannelsBothWays) {
    UseHv470();
    struct Case {
        int ch, dsp;
    } both[] = {
        {0, 0},   {31, 31}, {47, 47}, {48, 55}, {63, 70}, {64, 48},
        {65, 49}, {66, 54}, {67, 71}, {82, 86}, {83, 87}, {84, 88},
    };
    for (const Case& c : both) {
        EXPECT_EQ(GetDspCh(c.ch), c.dsp) << c.ch;
        EXPECT_EQ(FindChOfDspCh(c.dsp), c.ch) << c.dsp;
    }
    EXPECT_EQ(GetDspCh(85), 0);
    EXPECT_EQ(FindChOfDspCh(0), 0) << "the first row in row order wins";
    for (int dsp : {50, 51, 52, 53, 89, 95}) EXPECT_EQ(FindChOfDspCh(dsp), -1) << dsp;
    for (int dsp : {-1, 96, 255, 1000}) EXPECT_EQ(FindChOfDspCh(dsp), -1) << dsp;
    for (int ch : {-1, 86, 255}) EXPECT_EQ(GetDspCh(ch), 255) << ch;
    EXPECT_EQ(ChKeyOfDspCh(55), (ChKey{2, 0}));
    EXPECT_EQ(ChKeyOfDspCh(40), (ChKey{0, 0})) << "INPUT 41 is keyed (0, 0)";
    EXPECT_EQ(ChKeyOfDspCh(90), (ChKey{0, 0})) << "no console channel";
}

TEST_F(Topology, AChannelWithoutDspRecordIsSkipped) {
    UseHv470();
    cur().ChStatus[2].DspCh = 200;  // as a damaged file may hold it
    cur().DspInfo[GetDspCh(48)].ChLink = cur().DspInfo[GetDspCh(49)].ChLink = 1;
    EXPECT_EQ(GetDspCh(2), 200);
    EXPECT_EQ(IsStereoCh(GetDspCh(2)), 0);
    EXPECT_EQ(AdjustBusAssignOnChange(2, 0x0001), 0x0001) << "no stored mask to compare with";
    EXPECT_EQ(FindChOfDspCh(2), -1);
    EXPECT_EQ(ChKeyOfDspCh(2), (ChKey{0, 0}));
}

TEST_F(Topology, TheImageModelKindWordChoosesTheStatusTable) {
    UseHv680();
    cur().ChStatus[10].DspCh = 77;  // HV470 table, not read while the image is older
    EXPECT_EQ(GetDspCh(10), 10);
    EXPECT_EQ(GetDspCh(48), 64);
    EXPECT_EQ(GetDspCh(70), 255);
    EXPECT_EQ(GetDspCh(77), 255) << "beyond the 77-channel layout";
    EXPECT_EQ(FindChOfDspCh(87), 63);
    EXPECT_EQ(FindChOfDspCh(77), -1);
    area()->ModelKind = 3;
    EXPECT_EQ(GetDspCh(10), 77);
}

TEST_F(Topology, StereoUnderEveryPairMode) {
    UseHv470();
    for (int dsp = 0; dsp < 96; ++dsp) cur().DspInfo[dsp].ChLink = 1;
    struct Case {
        int input, bus, matrix;
        int ch;
        int stereo;
    } cases[] = {
        // all pairs stereo: ChLink decides
        {0, 0, 0, 0, 1},
        {0, 0, 0, 40, 1},
        {0, 0, 0, 48, 1},
        {0, 0, 0, 67, 1},
        {0, 0, 0, 83, 1},
        // never stereo: REV, TB/OSC
        {0, 0, 0, 64, 0},
        {0, 0, 0, 65, 0},
        {0, 0, 0, 66, 0},
        // INPUT 1-32 in FADER LINK mode; INPUT 33-48 follow ChLink alone
        {1, 0, 0, 0, 0},
        {1, 0, 0, 31, 0},
        {1, 0, 0, 32, 1},
        {1, 0, 0, 48, 1},
        // BUS in FADER LINK mode
        {0, 1, 0, 48, 0},
        {0, 1, 0, 63, 0},
        {0, 1, 0, 0, 1},
        {0, 1, 0, 67, 1},
        // MATRIX in FADER LINK mode; MAIN follows ChLink
        {0, 0, 1, 67, 0},
        {0, 0, 1, 82, 0},
        {0, 0, 1, 83, 1},
        {0, 0, 1, 48, 1},
        // a pair mode of 2 is not "FADER LINK" for the stereo test
        {2, 2, 2, 0, 1},
        {2, 2, 2, 48, 1},
    };
    for (const Case& c : cases) {
        cur().Console.InputPairMode = uint8_t(c.input);
        cur().Console.SysBusPairMode = uint8_t(c.bus);
        cur().Console.SysMatrixPairMode = uint8_t(c.matrix);
        EXPECT_EQ(IsStereoCh(GetDspCh(c.ch)), c.stereo) << "modes " << c.input << c.bus << c.matrix << " ch " << c.ch;
        EXPECT_EQ(IsStereoChHv470(GetDspCh(c.ch), &cur()), c.stereo);
    }
    cur().DspInfo[5].ChLink = 0;
    cur().Console.InputPairMode = 0;
    EXPECT_EQ(IsStereoCh(5), 0);
    EXPECT_EQ(IsStereoCh(96), 0);
    EXPECT_EQ(IsStereoCh(-1), 0);
    EXPECT_EQ(IsStereoChHv470(0, nullptr), 0);
}

TEST_F(Topology, LinksOnlyInFaderLinkMode) {
    UseHv470();
    for (int ch = 0; ch < 86; ++ch) cur().ChStatus[ch].LinkFlag = 1;
    struct Case {
        int input, bus, matrix;
        int ch;
        int linked;
    } cases[] = {
        {0, 0, 0, 0, 0},  {0, 0, 0, 48, 0}, {0, 0, 0, 67, 0}, {1, 0, 0, 0, 1},  {1, 0, 0, 31, 1},
        {1, 0, 0, 32, 0}, {1, 0, 0, 48, 0}, {0, 1, 0, 48, 1}, {0, 1, 0, 63, 1}, {0, 1, 0, 0, 0},
        {0, 0, 1, 67, 1}, {0, 0, 1, 82, 1}, {0, 0, 1, 83, 0}, {2, 2, 2, 0, 1},  {1, 1, 1, 64, 0},
        {1, 1, 1, 66, 0}, {1, 1, 1, 85, 0}, {1, 1, 1, -1, 0}, {1, 1, 1, 86, 0},
    };
    for (const Case& c : cases) {
        cur().Console.InputPairMode = uint8_t(c.input);
        cur().Console.SysBusPairMode = uint8_t(c.bus);
        cur().Console.SysMatrixPairMode = uint8_t(c.matrix);
        EXPECT_EQ(IsChLinked(c.ch), c.linked) << "modes " << c.input << c.bus << c.matrix << " ch " << c.ch;
    }
    // With the pair mode on, INPUT 1/2 are never stereo but linked by LinkFlag.
    cur().Console.InputPairMode = 1;
    cur().DspInfo[0].ChLink = cur().DspInfo[1].ChLink = 1;
    EXPECT_EQ(IsStereoCh(0), 0);
    EXPECT_EQ(IsChLinked(1), 1);
    cur().ChStatus[1].LinkFlag = 0;
    EXPECT_EQ(IsChLinked(1), 0);
}

TEST_F(Topology, OlderFamilyStereoAndLinks) {
    UseHv680();
    for (int dsp = 0; dsp < 96; ++dsp) old().DspInfo[dsp].ChLink = 1;
    for (int ch = 0; ch < 77; ++ch) old().ChStatus[ch].LinkFlag = 1;
    EXPECT_EQ(IsStereoCh(0), 1);
    old().Console.InputPairMode = 1;
    EXPECT_EQ(IsStereoCh(23), 0);
    EXPECT_EQ(IsStereoCh(24), 1) << "the older pair mode covers INPUT 1-24 only";
    EXPECT_EQ(IsStereoChOld(23, &old()), 0);
    EXPECT_EQ(IsChLinked(23), 1);
    EXPECT_EQ(IsChLinked(24), 0);
    old().ChStatus[3].LinkFlag = 0;
    EXPECT_EQ(IsChLinked(3), 0);
}

// The stereo test of a caller that has found the console channel answers as
// the one that searches for it: under each family, each pair mode, and when
// the open family and the image's disagree (then the found channel comes
// from the other table).
TEST_F(Topology, TheStereoTestOfAFoundChannelAnswersAsTheSearchingOne) {
    struct Case {
        const char* what;
        BYTE open, image;
    } cases[] = {
        {"HV470", 3, 3},
        {"HV680", 1, 1},
        {"HV470 open, older image", 3, 1},
        {"older open, HV470 image", 1, 3},
    };
    for (const Case& c : cases) {
        UseHv680();
        UseHv470();
        SetModel(c.open);
        area()->ModelKind = c.image;
        for (int dsp = 0; dsp < 96; ++dsp) cur().DspInfo[dsp].ChLink = old().DspInfo[dsp].ChLink = dsp % 3 != 1;
        for (int mode : {0, 1}) {
            cur().Console.InputPairMode = cur().Console.SysBusPairMode = cur().Console.SysMatrixPairMode =
                old().Console.InputPairMode = uint8_t(mode);
            for (int dsp = -1; dsp <= 96; ++dsp)
                EXPECT_EQ(IsStereoChCarriedBy(dsp, FindChOfDspCh(dsp)), IsStereoCh(dsp))
                    << c.what << ", pair mode " << mode << ", DSP " << dsp;
        }
    }
}

TEST_F(Topology, Pairs) {
    UseHv470();
    struct Case {
        int ch, pair, first, second;
    } hv470[] = {
        {0, 1, 0, 1},     {1, 0, 0, 1},     {46, 47, 46, 47}, {48, 49, 48, 49}, {63, 62, 62, 63}, {64, 64, 64, 65},
        {65, 65, 65, 65}, {66, 66, 66, 66}, {67, 68, 67, 68}, {68, 67, 67, 68}, {81, 82, 81, 82}, {82, 81, 81, 82},
        {83, 83, 83, 84}, {84, 84, 84, 84}, {85, 85, 85, 85}, {-1, -1, -1, -1}, {86, 86, 86, 86},
    };
    for (const Case& c : hv470) {
        EXPECT_EQ(GetPairCh(c.ch), c.pair) << c.ch;
        EXPECT_EQ(GetPairFirstCh(c.ch), c.first) << c.ch;
        EXPECT_EQ(GetPairSecondCh(c.ch), c.second) << c.ch;
    }
    UseHv680();
    Case older[] = {
        {0, 1, 0, 1},     {1, 0, 0, 1},     {46, 47, 46, 47},
        {75, 74, 74, 75}, {76, 76, 76, 76},  // its partner would lie outside the layout
        {77, 77, 77, 77}, {-1, -1, -1, -1},
    };
    for (const Case& c : older) {
        EXPECT_EQ(GetPairCh(c.ch), c.pair) << c.ch;
        EXPECT_EQ(GetPairFirstCh(c.ch), c.first) << c.ch;
        EXPECT_EQ(GetPairSecondCh(c.ch), c.second) << c.ch;
    }
}

TEST_F(Topology, Hv470MasksFollowTheChangeForm) {
    UseHv470();
    Stereo470(48);  // BUS 1/2
    Stereo470(67);  // MATRIX 1/2
    Stereo470(69);  // MATRIX 3/4
    auto& a = cur().DspInfo[GetDspCh(0)].Assign;
    struct Case {
        uint16_t stored, mask, expect;
    } bus[] = {
        {0x0000, 0x0001, 0x0003},  // BUS 1 on switches BUS 2 on
        {0x0003, 0x0002, 0x0000},  // BUS 1 off switches BUS 2 off
        {0x0000, 0x0002, 0x0003},  // the second bit changed alone
        {0x0001, 0x0001, 0x0001},  // unchanged: passes through
        {0x0000, 0x0004, 0x0004},  // BUS 3/4 mono: no partner
        {0x0000, 0x0005, 0x0007},
    };
    for (const Case& c : bus) {
        a.MixSwMask = c.stored;
        EXPECT_EQ(AdjustBusAssignOnChange(0, c.mask), c.expect) << std::hex << c.stored << " -> " << c.mask;
        EXPECT_EQ(AdjustAssignMaskForPairs(0, c.mask), c.expect) << "the HV470 set call works as the change form";
    }
    struct MCase {
        int ch;
        uint16_t stored, mask, expect;
    } matrix[] = {
        {0, 0x0000, 0x0001, 0x0003},   // INPUT 1 to MATRIX 1 -> MATRIX 2 as well
        {48, 0x0000, 0x0004, 0x000C},  // BUS 1 to MATRIX 3 -> MATRIX 4
        {66, 0x000C, 0x0008, 0x0000},  // TB/OSC
        {0, 0x0000, 0x0010, 0x0010},   // MATRIX 5/6 mono
        {67, 0x0000, 0x0001, 0x0001},  // a MATRIX channel is not covered
        {83, 0x0000, 0x0001, 0x0001},  // nor MAIN
    };
    for (const MCase& c : matrix) {
        cur().DspInfo[GetDspCh(c.ch)].Assign.MtxSwMask = c.stored;
        EXPECT_EQ(AdjustMatrixAssignOnChange(c.ch, c.mask), c.expect) << "ch " << c.ch;
        EXPECT_EQ(AdjustMatrixAssignMask(c.ch, c.mask), c.expect) << "ch " << c.ch;
    }
    // Channels outside a bus adjuster's cover keep the mask.
    cur().DspInfo[GetDspCh(48)].Assign.MixSwMask = 0;
    EXPECT_EQ(AdjustBusAssignOnChange(48, 0x0001), 0x0001);
    cur().DspInfo[GetDspCh(66)].Assign.MixSwMask = 0;
    EXPECT_EQ(AdjustBusAssignOnChange(66, 0x0001), 0x0003) << "TB/OSC is covered";
    // REV 1/2 never run stereo: the reverb adjusters pass the mask on.
    Stereo470(0);
    cur().DspInfo[48].ChLink = cur().DspInfo[49].ChLink = 1;
    EXPECT_EQ(AdjustRevAssignOnChange(0, 0x0001), 0x0001);
    EXPECT_EQ(AdjustRevAssignMask(1, 0x0003), 0x0003);
    // Bus 1/2 in FADER LINK mode: no partner bit.
    cur().Console.SysBusPairMode = 1;
    a.MixSwMask = 0;
    EXPECT_EQ(AdjustBusAssignOnChange(0, 0x0001), 0x0001);
}

TEST_F(Topology, OlderBusMasksSetFormAndSideSplit) {
    UseHv680();
    old().DspInfo[GetDspCh(32)].ChLink = old().DspInfo[GetDspCh(33)].ChLink = 1;  // BUS 1/2 stereo
    auto& in1 = old().DspInfo[GetDspCh(0)].Assign;
    in1.MixSwMask = 0x0001;
    // Mono INPUT 1: the set form sets the partner of every set bit.
    EXPECT_EQ(AdjustAssignMaskForPairs(0, 0x0001), 0x0003);
    EXPECT_EQ(AdjustBusAssignOnChange(0, 0x0001), 0x0001) << "unchanged: the change form copies nothing";
    // Stereo INPUT 1/2 into the stereo bus pair: each side keeps its own bit.
    old().DspInfo[GetDspCh(0)].ChLink = old().DspInfo[GetDspCh(1)].ChLink = 1;
    EXPECT_EQ(AdjustAssignMaskForPairs(0, 0x0003), 0x0001);
    EXPECT_EQ(AdjustAssignMaskForPairs(1, 0x0003), 0x0002);
    in1.MixSwMask = 0;
    EXPECT_EQ(AdjustBusAssignOnChange(0, 0x0002), 0x0001) << "BUS 2 switched: the left side keeps BUS 1";
    // Mono destinations are left alone, also for a stereo channel.
    EXPECT_EQ(AdjustAssignMaskForPairs(0, 0x000C), 0x000C);
    // Only INPUT 1-32 of the HV680 are fitted; never on the HV180.
    EXPECT_EQ(AdjustAssignMaskForPairs(32, 0x0001), 0x0001);
    SetModel(2);
    EXPECT_EQ(AdjustAssignMaskForPairs(0, 0x0003), 0x0003);
}

TEST_F(Topology, BusMonitorSelection) {
    UseHv470();
    Stereo470(50);  // BUS 3/4
    struct Case {
        uint32_t sel, expect;
    } cases[] = {
        {0x00000, 0x00000}, {0x20000, 0x20000},  // no bus: unchanged
        {0x00001, 0x00001}, {0x00003, 0x00001},  // BUS 1 mono: its bit alone
        {0x00004, 0x0000C}, {0x00008, 0x0000C},  // BUS 3 or 4: the stereo pair
        {0x20010, 0x00010}, {0x08000, 0x08000},  // BUS 5; BUS 16
    };
    for (const Case& c : cases) {
        cur().MoniCtl.MoniSel = c.sel;
        EXPECT_EQ(GetBusMoniAssignMask(), c.expect) << std::hex << c.sel;
    }
    UseHv680();
    old().MoniCtl.MoniSel = 0x4000 | 0x2000;  // EXT1 and BUS 14
    EXPECT_EQ(GetBusMoniAssignMask(), 0x2000u);
    old().MoniCtl.MoniSel = 0x4000;
    EXPECT_EQ(GetBusMoniAssignMask(), 0x4000u) << "bit 14 is no bus on the older family";
}

TEST_F(Topology, CustomLayers) {
    UseHv470();
    auto& c = cur();
    std::memset(c.CustomLayerCh, 255, sizeof c.CustomLayerCh);
    c.CustomLayerCh[0][3] = 10;
    c.CustomLayerCh[2][0] = 67;
    c.CustomLayerCh[3][5] = 200;  // not a channel: the layer counts as empty
    c.Console.CustomLayerOn[0] = 1;
    c.Console.CustomLayerOn[3] = 1;

    int slot = -1;
    EXPECT_EQ(GetCustomLayerState(&slot), 1);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(GetCustomLayerSlot(), 10);
    EXPECT_EQ(GetCustomLayer2State(), 0);
    EXPECT_EQ(GetCustomLayer3State(), 0) << "holds a channel but is disabled";
    EXPECT_EQ(GetCustomLayer4State(), 0) << "enabled but holds nothing";
    EXPECT_EQ(IsChInCustomLayer3(67), 0) << "layer 3 disabled, whatever layer 1 says";
    c.Console.CustomLayerOn[2] = 1;
    EXPECT_EQ(IsChInCustomLayer3(67), 1);

    struct Case {
        int kind, ch, in;
    } cases[] = {
        {4, 10, 1},  {4, 11, 0}, {4, 9, 0},  {6, 67, 1}, {6, 68, 0}, {5, 10, 0},
        {7, 200, 0}, {3, 10, 0}, {8, 10, 0}, {4, -1, 0}, {4, 86, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(IsChInCustomLayer(k.kind, k.ch), k.in) << k.kind << "/" << k.ch;
    // A stereo channel counts when its partner occupies a slot.
    Stereo470(10);
    EXPECT_EQ(IsChInCustomLayer1(11), 1);
    Stereo470(67);
    EXPECT_EQ(IsChInCustomLayer3(68), 1);
    // The HV470 tests answer 0 on older data.
    UseHv680();
    EXPECT_EQ(IsChInCustomLayer1(10), 0);
    EXPECT_EQ(GetCustomLayer3State(), 0);
    EXPECT_EQ(GetCustomLayerState(), 0);
    EXPECT_EQ(GetCustomLayerSlot(), 0);

    std::memset(old().CustomLayerCh, 255, sizeof old().CustomLayerCh);
    old().CustomLayerCh[20] = 40;
    old().Console.CustomLayerOn = 1;
    EXPECT_EQ(GetCustomLayerState(&slot), 1);
    EXPECT_EQ(slot, 20);
    EXPECT_EQ(GetCustomLayerSlot(), 40);
    EXPECT_EQ(IsChInCustomLayerOld(40), 1);
    EXPECT_EQ(IsChInCustomLayerOld(41), 0);
    EXPECT_EQ(IsChInCustomLayerOld(77), 0);
    old().Console.CustomLayerOn = 0;
    EXPECT_EQ(IsChInCustomLayerOld(40), 0);
}

TEST_F(Topology, RecallFlag) {
    UseHv470();
    cur().ChOptManuSw[5] = 1;
    cur().ChOptManuSw[6] = 2;
    struct Case {
        int ch, flag;
    } hv470[] = {{66, 1}, {5, 1}, {6, 0}, {0, 0}, {85, 0}, {86, 0}, {-1, 0}};
    for (const Case& c : hv470) EXPECT_EQ(IsChRecallFlag(c.ch), c.flag) << c.ch;
    UseHv680();
    old().ChOptManuSw[5] = 1;
    Case older[] = {{64, 1}, {67, 1}, {63, 0}, {68, 0}, {5, 1}, {66, 1}, {77, 0}};
    for (const Case& c : older) EXPECT_EQ(IsChRecallFlag(c.ch), c.flag) << c.ch;
}
