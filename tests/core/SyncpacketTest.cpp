// The builders of the three wire records, checked byte by byte against
// values worked out by hand from the default image.
#include "WireTestSupport.h"

using namespace wiretest;

namespace {

// The fixture holds one work area for each builder. The tests fill the image through Cur() or a
// pattern slot, call a builder, then read the result by byte offset with U8, U16, U32 and Str, so
// a field that moves in a packet struct makes a test fail even though everything still compiles.
class SyncpacketTest : public WireRecordTest {
protected:
    CURDATA_PACKET_HV470 cur_;
    SYSDATA_PACKET_HV470 sys_;
    PATTERN_PACKET_HV470 pat_;
};

// The channel blocks follow each other without a gap: 24 + 32 * 220 = 7,064 for the buses, 7,064 +
// 16 * 96 = 8,600 for the matrices, and 8,600 + 16 * 192 = 11,672, where TB/OSC starts. Channel n
// of a kind is reached by adding n times its block size.
constexpr size_t kInput = 24, kBus = 7064, kMatrix = 8600;

}  // namespace

TEST_F(SyncpacketTest, CurrentDataRecordOfTheDefaults) {
    const DWORD crc = BuildCurDataPacket(&cur_);
    const void* r = &cur_;
    // Header: no header words yet, no pattern recalled (255 travels as 0).
    EXPECT_EQ(U32(r, 0), 0u);
    EXPECT_EQ(U8(r, 12), 0u);

    // INPUT 1 (DSP 0).
    EXPECT_EQ(Str(r, kInput + 0, 6), "IN1");
    EXPECT_EQ(U8(r, kInput + 4), ' ') << "the short name's bytes travel as they are";
    EXPECT_EQ(U8(r, kInput + 6), 0u);  // link
    EXPECT_EQ(Str(r, kInput + 8, 17), "IN1");
    EXPECT_EQ(U8(r, kInput + 26), 72u);   // gain
    EXPECT_EQ(U8(r, kInput + 29), 1u);    // on
    EXPECT_EQ(U8(r, kInput + 32), 244u);  // constant
    EXPECT_EQ(U8(r, kInput + 33), 27u);   // HPF frequency
    EXPECT_EQ(U8(r, kInput + 38), 5u);    // gate attack
    EXPECT_EQ(U8(r, kInput + 39), 25u);   // gate release
    EXPECT_EQ(U8(r, kInput + 41), 26u);   // compressor threshold
    EXPECT_EQ(U8(r, kInput + 42), 21u);   // ratio
    EXPECT_EQ(U8(r, kInput + 45), 6u);    // compressor gain
    EXPECT_EQ(U8(r, kInput + 48), 1u);    // EQ on
    // A band takes 8 bytes: frequency at +0, gain at +2, Q at +4 and the switch at +5. Band 1
    // therefore starts at 60.
    EXPECT_EQ(U16(r, kInput + 52), 80u);  // band 0: frequency, gain, Q, switch
    EXPECT_EQ(U16(r, kInput + 54), 90u);
    EXPECT_EQ(U8(r, kInput + 56), 4u);
    EXPECT_EQ(U8(r, kInput + 57), 0u);
    EXPECT_EQ(U16(r, kInput + 60), 192u);  // band 1
    EXPECT_EQ(U8(r, kInput + 88), 1u);     // D-NOTCH
    // Bus pair 0: both off, levels 205, pan centre.
    EXPECT_EQ(U8(r, kInput + 92), 0u);
    EXPECT_EQ(U8(r, kInput + 93), 205u);
    EXPECT_EQ(U8(r, kInput + 96), 16u);
    // Matrix sends 0x0307: pairs 0 and 4 both on, pair 1 odd only.
    EXPECT_EQ(U8(r, kInput + 156), 1u);
    EXPECT_EQ(U8(r, kInput + 158), 1u);
    EXPECT_EQ(U8(r, kInput + 164), 1u);
    EXPECT_EQ(U8(r, kInput + 166), 0u);
    EXPECT_EQ(U8(r, kInput + 156 + 32), 1u);
    EXPECT_EQ(U8(r, kInput + 156 + 34), 1u);
    EXPECT_EQ(U8(r, kInput + 156 + 40), 0u);

    // BUS 1 (DSP 55) and MATRIX 1 (DSP 71).
    EXPECT_EQ(Str(r, kBus, 6), "BUS1");
    EXPECT_EQ(U8(r, kBus + 25), 72u);
    EXPECT_EQ(U8(r, kBus + 26), 0u);
    EXPECT_EQ(U8(r, kBus + 28), 0u);
    EXPECT_EQ(U8(r, kBus + 33), 205u);
    EXPECT_EQ(Str(r, kMatrix, 6), "MTX1");
    EXPECT_EQ(U8(r, kMatrix + 28), 1u);    // stereo with MATRIX 2
    EXPECT_EQ(U8(r, kMatrix + 29), 205u);  // fader
    EXPECT_EQ(U8(r, kMatrix + 30), 205u);  // fader group reference
    EXPECT_EQ(U8(r, kMatrix + 31), 0u);    // P-NOTCH: zero from the PC
    EXPECT_EQ(U8(r, kMatrix + 36), 1u);    // fader group 1 as its flag
    EXPECT_EQ(U8(r, kMatrix + 37), 0u);
    EXPECT_EQ(U16(r, kMatrix + 40), 96u);
    EXPECT_EQ(U16(r, kMatrix + 42), 96u);
    EXPECT_EQ(U8(r, kMatrix + 44), 1u);
    EXPECT_EQ(U8(r, kMatrix + 46), 1u);  // HPF (0, 1) -> 1
    EXPECT_EQ(U8(r, kMatrix + 47), 1u);
    EXPECT_EQ(U8(r, kMatrix + 53), 26u);
    EXPECT_EQ(U16(r, kMatrix + 64 + 8 * 4), 240u);
    EXPECT_EQ(U16(r, kMatrix + 192 * 8 + 64), 128u);  // MATRIX 9, band 0
    EXPECT_EQ(U8(r, kMatrix + 192 * 3 + 36), 0u);     // MATRIX 4: no group

    // TB/OSC, names, CRC.
    EXPECT_EQ(U8(r, 11677), 155u);
    EXPECT_EQ(U8(r, 11681), 205u);
    // Nine-byte names lie back to back here. 12,504 is 12,216 + 32 * 9, and two sets of four names
    // follow, 36 bytes each, up to the CRC at 12,576.
    EXPECT_EQ(Str(r, 12216, 9), "M-Room");
    EXPECT_EQ(Str(r, 12216 + 5 * 9, 9), "L-Room");
    EXPECT_EQ(Str(r, 12216 + 8 * 9, 9), "No.09");
    EXPECT_EQ(Str(r, 12504, 9), "No.1");
    EXPECT_EQ(Str(r, 12540 + 27, 9), "No.4");
    // The CRC covers every byte before it, is stored right after them and is also what the builder
    // returns. It has to be computed last, since a field written later would no longer match it.
    EXPECT_EQ(U32(r, 12576), ZlibCrc(r, 12576));
    EXPECT_EQ(crc, U32(r, 12576));
}

// Every field of one channel of each block kind, set to values of its own,
// found at its offset.
TEST_F(SyncpacketTest, EveryChannelFieldLandsOnItsOffset) {
    auto& cur = Cur();
    // With the pair modes at 1 the link bytes come straight from the status rows and no send is
    // thinned, so each channel's own values can be checked.
    cur.Console.InputPairMode = cur.Console.SysBusPairMode = cur.Console.SysMatrixPairMode = 1;

    // INPUT 2: console channel 1, DSP 1.
    std::memcpy(cur.ChName[1], "ABCDEFG", 8);
    std::strcpy(cur.ChEditName[1], "0123456789abcdefghij");
    cur.ChStatus[1].LinkFlag = 7;
    cur.IoInfo[1].Phantom = 8;
    cur.IoInfo[1].GaIns = 9;
    cur.ChOptManuSw[1] = 10;
    auto& in = cur.DspInfo[1];
    in.GaGain = 11;
    in.Phase = 12;
    // Bit 8 is set to show that only the low byte of a level is sent: 0x010D arrives as 0x0D = 13.
    // The AUX send levels, FaderGrpState and OscLevel below are checked the same way.
    in.FaderLevel = 0x010D;
    in.ChOn = 14;
    in.Eq.Peq.HpfFreq = 15;
    in.Eq.Peq.HpfSw = 16;
    // These bytes are in image order, where the compressor switch comes last (26). The record puts
    // it in front of the compressor threshold, at 284, so the block cannot be copied as a whole.
    const uint8_t dyn[11] = {17, 18, 19, 20, 21, 22, 23, 24, 99, 25, 26};  // depth (99) is not carried
    std::memcpy(&in.Dynamics, dyn, sizeof dyn);
    in.Eq.EqSw = 27;
    for (int k = 0; k < 4; ++k) {
        in.Eq.EqBand[k].Freq = int16_t(1000 + k);
        in.Eq.EqBand[k].Gain = int16_t(2000 + k);
        in.Eq.EqBand[k].Q = uint8_t(50 + k);
    }
    // 0x0FFA ends in binary 1010, so bands 1 and 3 are on. Bits 4 to 11 are set as well, but an
    // input block carries four bands and has no place for them.
    in.Eq.EqBandSw = 0x0FFA;  // bands 1 and 3 of the first four
    in.Delay.DlySw = 28;
    in.Delay.DlyTime = 9999;
    in.DNotch.DnotchSw = 29;
    in.Assign.MixSwMask = 0x8001;
    in.Assign.MtxSwMask = 0x4002;
    for (int i = 0; i < 16; ++i) {
        in.Assign.AuxSendLevel[i] = int16_t(0x100 + 100 + i);
        in.Assign.MtxSendLevel[i] = int16_t(150 + i);
    }
    for (int p = 0; p < 8; ++p) {
        in.Assign.AuxSendPan[p] = uint8_t(30 + p);
        in.Assign.MtxSendPan[p] = uint8_t(40 + p);
    }

    // BUS 2: console channel 49, DSP 56.
    std::memcpy(cur.ChName[49], "BUSNAME", 8);
    std::strcpy(cur.ChEditName[49], "bus long name");
    cur.IoInfo[49].Phantom = 31;
    cur.IoInfo[49].GaIns = 32;
    cur.ChStatus[49].LinkFlag = 33;
    cur.ChOptManuSw[49] = 34;
    auto& bus = cur.DspInfo[56];
    bus.GaGain = 35;
    bus.FaderLevel = 36;
    bus.ChOn = 37;
    bus.Assign.MtxSwMask = 0x0101;
    for (int i = 0; i < 16; ++i) bus.Assign.MtxSendLevel[i] = int16_t(60 + i);
    for (int p = 0; p < 8; ++p) bus.Assign.MtxSendPan[p] = uint8_t(80 + p);

    // MATRIX 2: console channel 68, DSP 72.
    std::memcpy(cur.ChName[68], "MTXNAME", 8);
    std::strcpy(cur.ChEditName[68], "matrix long name");
    cur.IoInfo[68].Phantom = 38;
    cur.IoInfo[68].GaIns = 39;
    auto& row = cur.ChStatus[68];
    row.LinkFlag = 40;
    row.FaderGrpState = 0x0129;
    const uint8_t groups[4] = {42, 43, 44, 45};
    std::memcpy(row.MuteGrp, groups, 4);
    // The image holds one group number, the record four flag bytes, so group 4 must set the last
    // of them, 8,828 + 3 = 8,831. The mute groups differ: their four bytes are copied as they are.
    row.FaderGrp = 4;
    row.GrpMuteState = 46;
    *cur.Settings.PnotchSw(68) = 1;  // not sent with the current data
    cur.ChOptManuSw[68] = 47;
    auto& mtx = cur.DspInfo[72];
    // Bits 0 to 11 are the bands, bit 12 the crossover HPF and bit 13 the LPF. 0x1AAA sets bit 12,
    // leaves bit 13 clear and repeats binary 1010 over the bands, which turns on 1, 3, 5, 7, 9 and
    // 11.
    mtx.Eq.EqBandSw = 0x1AAA;  // crossover HPF on, LPF off, odd bands on
    mtx.GaGain = 48;
    mtx.FaderLevel = 49;
    mtx.Eq.XoverHpfFreq = 0x1234;
    mtx.Eq.XoverLpfFreq = 0x2345;
    mtx.ChOn = 50;
    // Each pair of filter fields becomes one code: (1, 2) gives 6 for the HPF and (2, 3) gives 9
    // for the LPF.
    mtx.Eq.HpfTypeEx = 1;
    mtx.Eq.HpfType = 2;
    mtx.Eq.LpfTypeEx = 2;
    mtx.Eq.LpfType = 3;
    std::memcpy(&mtx.Dynamics, dyn, sizeof dyn);
    mtx.Eq.EqSw = 51;
    for (int k = 0; k < 12; ++k) {
        mtx.Eq.EqBand[k].Freq = int16_t(3000 + k);
        mtx.Eq.EqBand[k].Gain = int16_t(-4000 - k);
        mtx.Eq.EqBand[k].Q = uint8_t(70 + k);
    }

    // TB/OSC: console channel 66, DSP 54.
    cur.ChOptManuSw[66] = 52;
    auto& tb = cur.DspInfo[54];
    tb.OscSel = 53;
    tb.OscLevel = 0x0136;
    tb.Assign.MixSwMask = 0x0003;
    tb.Assign.MtxSwMask = 0x0300;
    for (int i = 0; i < 16; ++i) {
        tb.Assign.AuxSendLevel[i] = int16_t(110 + i);
        tb.Assign.MtxSendLevel[i] = int16_t(130 + i);
    }

    BuildCurDataPacket(&cur_);
    const void* r = &cur_;
    // The offsets are absolute: INPUT 2 starts at 24 + 220 = 244, BUS 2 at 7,064 + 96 = 7,160 and
    // MATRIX 2 at 8,600 + 192 = 8,792. A row that fails prints its name and offset, and the loop
    // goes on to the next.
    struct Field {
        size_t off;
        unsigned width;
        unsigned value;
        const char* what;
    } fields[] = {
        // INPUT 2 at 244.
        {244, 1, 'A', "name"},
        {249, 1, 'F', "name"},
        {250, 1, 7, "link"},
        {251, 1, 8, "phantom"},
        {252, 1, '0', "long name"},
        {268, 1, 'g', "long name"},
        {269, 1, 9, "insert"},
        {270, 1, 11, "gain"},
        {271, 1, 12, "phase"},
        {272, 1, 13, "fader"},
        {273, 1, 14, "on"},
        {274, 1, 10, "manual"},
        {276, 1, 244, "constant"},
        {277, 1, 15, "HPF"},
        {278, 1, 16, "HPF on"},
        {280, 1, 17, "gate on"},
        {281, 1, 18, "gate th"},
        {282, 1, 19, "gate att"},
        {283, 1, 20, "gate rls"},
        {284, 1, 26, "comp on"},
        {285, 1, 21, "comp th"},
        {286, 1, 22, "ratio"},
        {287, 1, 23, "comp att"},
        {288, 1, 24, "comp rls"},
        {289, 1, 25, "comp gain"},
        {292, 1, 27, "EQ on"},
        {296, 2, 1000, "band 0 freq"},
        {298, 2, 2000, "band 0 gain"},
        {300, 1, 50, "band 0 Q"},
        {301, 1, 0, "band 0 sw"},
        {304, 2, 1001, "band 1 freq"},
        {309, 1, 1, "band 1 sw"},
        {320, 2, 1003, "band 3 freq"},
        {322, 2, 2003, "band 3 gain"},
        {324, 1, 53, "band 3 Q"},
        {325, 1, 1, "band 3 sw"},
        {328, 1, 28, "delay on"},
        {330, 2, 99, "delay time"},
        {332, 1, 29, "D-NOTCH"},
        {336, 1, 1, "bus 1 on"},
        {337, 1, 100, "bus 1 level"},
        {338, 1, 0, "bus 2 on"},
        {339, 1, 101, "bus 2 level"},
        {340, 1, 30, "bus pan 0"},
        {336 + 56, 1, 0, "bus 15 on"},
        {336 + 58, 1, 1, "bus 16 on"},
        {336 + 59, 1, 115, "bus 16 level"},
        {336 + 60, 1, 37, "bus pan 7"},
        {400, 1, 0, "mtx 1 on"},
        {401, 1, 150, "mtx 1 level"},
        {402, 1, 1, "mtx 2 on"},
        {404, 1, 40, "mtx pan 0"},
        {400 + 56, 1, 1, "mtx 15 on"},
        {400 + 58, 1, 0, "mtx 16 on"},
        {400 + 59, 1, 165, "mtx 16 level"},
        // BUS 2 at 7,160.
        {7160, 1, 'B', "name"},
        {7166, 1, 31, "phantom"},
        {7167, 1, 32, "insert"},
        {7168, 1, 'b', "long name"},
        {7185, 1, 35, "gain"},
        {7186, 1, 33, "link"},
        {7187, 1, 36, "fader"},
        {7188, 1, 37, "on"},
        {7189, 1, 34, "manual"},
        {7192, 1, 1, "mtx 1 on"},
        {7193, 1, 60, "mtx 1 level"},
        {7196, 1, 80, "mtx pan 0"},
        {7192 + 32, 1, 1, "mtx 9 on"},
        {7192 + 35, 1, 69, "mtx 10 level"},
        // MATRIX 2 at 8,792.
        {8792, 1, 'M', "name"},
        {8798, 1, 38, "phantom"},
        {8799, 1, 39, "insert"},
        {8800, 1, 'm', "long name"},
        {8817, 1, 1, "xover HPF on"},
        {8818, 1, 0, "xover LPF on"},
        {8819, 1, 48, "gain"},
        {8820, 1, 40, "link"},
        {8821, 1, 49, "fader"},
        {8822, 1, 0x29, "group reference"},
        {8823, 1, 0, "P-NOTCH"},
        {8824, 1, 42, "mute group 1"},
        {8827, 1, 45, "mute group 4"},
        {8828, 1, 0, "fader group 1"},
        {8831, 1, 1, "fader group 4"},
        {8832, 2, 0x1234, "xover HPF"},
        {8834, 2, 0x2345, "xover LPF"},
        {8836, 1, 50, "on"},
        {8837, 1, 46, "group mute state"},
        {8838, 1, 6, "HPF code"},
        {8839, 1, 9, "LPF code"},
        {8840, 1, 47, "manual"},
        {8844, 1, 26, "comp on"},
        {8845, 1, 21, "comp th"},
        {8849, 1, 25, "comp gain"},
        {8852, 1, 51, "EQ on"},
        {8856, 2, 3000, "band 0 freq"},
        {8858, 2, uint16_t(-4000), "band 0 gain"},
        {8860, 1, 70, "band 0 Q"},
        {8861, 1, 0, "band 0 sw"},
        {8856 + 88, 2, 3011, "band 11 freq"},
        {8856 + 92, 1, 81, "band 11 Q"},
        {8856 + 93, 1, 1, "band 11 sw"},
        // TB/OSC.
        {11672, 1, 52, "manual"},
        {11676, 1, 53, "oscillator"},
        {11677, 1, 0x36, "oscillator level"},
        {11680, 1, 1, "bus 1 on"},
        {11681, 1, 110, "bus 1 level"},
        {11682, 1, 1, "bus 2 on"},
        {11744 + 32, 1, 1, "mtx 9 on"},
        {11744 + 33, 1, 138, "mtx 9 level"},
        {11744 + 34, 1, 1, "mtx 10 on"},
    };
    for (const auto& f : fields) {
        const unsigned got = f.width == 1 ? U8(r, f.off) : U16(r, f.off);
        EXPECT_EQ(got, f.value) << f.what << " at " << f.off;
    }
}

// When both the source and the target pair are stereo, the first channel of the source keeps only
// the odd send and the second only the even one. The switch and the level of the other send both
// go out as 0.
TEST_F(SyncpacketTest, StereoSendsAreThinnedToStraightRouting) {
    // INPUT 9/10 (DSP 8/9) are stereo, as are BUS 13/14 and 15/16 and MATRIX 1/2 and 9/10.
    for (int b = 0; b < 16; ++b)
        Cur().DspInfo[8].Assign.AuxSendLevel[b] = Cur().DspInfo[9].Assign.AuxSendLevel[b] = 100;
    Cur().DspInfo[8].Assign.MixSwMask = Cur().DspInfo[9].Assign.MixSwMask = 0xFFFF;
    BuildCurDataPacket(&cur_);
    const size_t in9 = kInput + 220 * 8, in10 = kInput + 220 * 9;
    struct Case {
        size_t pair;
        bool thinned;
    } bus[] = {{0, false}, {5, false}, {6, true}, {7, true}};
    for (const auto& c : bus) {
        const size_t a = in9 + 92 + 8 * c.pair, b = in10 + 92 + 8 * c.pair;
        EXPECT_EQ(U8(&cur_, a), 1u);
        EXPECT_EQ(U8(&cur_, a + 1), 100u);
        EXPECT_EQ(U8(&cur_, a + 2), c.thinned ? 0u : 1u) << c.pair;
        EXPECT_EQ(U8(&cur_, a + 3), c.thinned ? 0u : 100u);
        EXPECT_EQ(U8(&cur_, b), c.thinned ? 0u : 1u);
        EXPECT_EQ(U8(&cur_, b + 1), c.thinned ? 0u : 100u);
        EXPECT_EQ(U8(&cur_, b + 2), 1u);
        EXPECT_EQ(U8(&cur_, b + 4), 16u) << "the pan stays";
    }
    // Matrix sends 0x0307 of INPUT 9: pair 0 (stereo) thinned, pair 1 (mono) not.
    EXPECT_EQ(U8(&cur_, in9 + 156 + 2), 0u);
    EXPECT_EQ(U8(&cur_, in9 + 156 + 3), 0u);
    EXPECT_EQ(U8(&cur_, in9 + 156), 1u);
    EXPECT_EQ(U8(&cur_, in10 + 156), 0u);
    EXPECT_EQ(U8(&cur_, in10 + 156 + 2), 1u);
    // A mono input keeps both: INPUT 1, pair 0.
    EXPECT_EQ(U8(&cur_, kInput + 158), 1u);
    // A stereo BUS (13, first of its pair) thins its matrix sends too.
    Cur().DspInfo[67].Assign.MtxSwMask = 0xFFFF;
    BuildCurDataPacket(&cur_);
    const size_t bus13 = kBus + 96 * 12;
    EXPECT_EQ(U8(&cur_, bus13 + 32), 1u);
    EXPECT_EQ(U8(&cur_, bus13 + 34), 0u);
    EXPECT_EQ(U8(&cur_, bus13 + 35), 0u);
    EXPECT_EQ(U8(&cur_, bus13 + 32 + 8), 1u);
    EXPECT_EQ(U8(&cur_, bus13 + 34 + 8), 1u);
    // With INPUT 1-32 in FADER LINK mode nothing is stereo, and the link byte is the status row's.
    Cur().Console.InputPairMode = 1;
    // Only row 9 gets a link flag, so INPUT 9 shows 0 and INPUT 10 shows 1: each link byte comes
    // from its own row, and neither is copied from the partner.
    Cur().ChStatus[9].LinkFlag = 1;
    BuildCurDataPacket(&cur_);
    EXPECT_EQ(U8(&cur_, in9 + 92 + 8 * 6 + 2), 1u);
    EXPECT_EQ(U8(&cur_, in9 + 6), 0u);
    EXPECT_EQ(U8(&cur_, in10 + 6), 1u);
}

TEST_F(SyncpacketTest, CurrentDataConversions) {
    auto& cur = Cur();
    cur.HeaderWord[0] = 0x11223344;
    // The number travels plus one, 6 as 7, which is also why the default 255 arrives as 0 in its
    // byte.
    cur.Console.CurPatternNo = 6;
    cur.ToolLock = 1;
    // 1234567 / 100 is 12345.67, cut to 12345. The image value needs more than 16 bits, so the
    // division must come before the narrowing to the 16-bit field.
    cur.DspInfo[2].Delay.DlyTime = 1234567;
    cur.DspInfo[2].Eq.EqBandSw = 0x0009;   // bands 0 and 3
    cur.DspInfo[72].Eq.EqBandSw = 0x3000;  // MATRIX 2 crossovers
    // With the same extended type 2, type 3 has code 9 but type 2 has none; a pair without a code
    // is sent as 0.
    cur.DspInfo[72].Eq.HpfTypeEx = 2;
    cur.DspInfo[72].Eq.HpfType = 3;
    cur.DspInfo[72].Eq.LpfTypeEx = 2;
    cur.DspInfo[72].Eq.LpfType = 2;  // no code
    cur.ChStatus[68].FaderGrp = 3;
    cur.PatchUnit.ParamPatch[17].Value = 4321;
    cur.PatchUnit.ParamPatch[17].Source = 9;
    cur.PatchUnit.ParamPatch[33].Source = 8;
    cur.PatchUnit.ParamPatchSel[17] = 5;
    cur.PatchUnit.ParamPatchSel[20] = 6;
    // Sources are renumbered for the record: 67 becomes 1, 63 becomes 32, 204 becomes 33 and 205
    // becomes 34, while 66 becomes 0. The outputs move too: 18 goes to 12,184 + 12, 33 to + 27 and
    // 16 behind them to + 28, while 0 and 11 keep their index.
    cur.PatchUnit.OutputPatch[0] = 67;
    cur.PatchUnit.OutputPatch[16] = 205;
    cur.PatchUnit.OutputPatch[18] = 63;
    cur.PatchUnit.OutputPatch[33] = 204;
    cur.PatchUnit.OutputPatch[11] = 66;  // a source without a code
    // The unit's gain, reduction and AGC switch are taken from the record of the input channel it
    // is assigned to, here DSP 3. The 72 expected below is the gain that channel already has.
    cur.PatchUnit.AecAssign[2].InputCh = 3;
    cur.DspInfo[3].AecRedu = 40;
    cur.DspInfo[3].AgcSw = 1;
    cur.PortGaIns[7] = 54;
    cur.PatchUnit.InputPatch[49] = 7;

    BuildCurDataPacket(&cur_);
    const void* r = &cur_;
    EXPECT_EQ(U32(r, 0), 0x11223344u);
    EXPECT_EQ(U8(r, 12), 7u);
    EXPECT_EQ(U8(r, 13), 1u);
    const size_t in3 = kInput + 220 * 2;
    EXPECT_EQ(U16(r, in3 + 86), 12345u);
    EXPECT_EQ(U8(r, in3 + 52 + 5), 1u);
    EXPECT_EQ(U8(r, in3 + 60 + 5), 0u);
    EXPECT_EQ(U8(r, in3 + 76 + 5), 1u);
    const size_t mtx2 = kMatrix + 192;
    EXPECT_EQ(U8(r, mtx2 + 25), 1u);
    EXPECT_EQ(U8(r, mtx2 + 26), 1u);
    EXPECT_EQ(U8(r, mtx2 + 46), 9u);
    EXPECT_EQ(U8(r, mtx2 + 47), 0u);
    EXPECT_EQ(U8(r, mtx2 + 36), 0u);
    EXPECT_EQ(U8(r, mtx2 + 38), 1u);
    // Parameter patch entry 17 travels at k = 13, its value / 100; entry 33 at k = 29.
    EXPECT_EQ(U8(r, 11840 + 4 * 13), 9u);
    EXPECT_EQ(U16(r, 11840 + 4 * 13 + 2), 43u);
    EXPECT_EQ(U8(r, 11840 + 4 * 29), 8u);
    EXPECT_EQ(U8(r, 11988), 5u);  // entry 17's selection, shared with entry 16
    EXPECT_EQ(U8(r, 11974), 6u);  // entry 20 at 11,954 + 20
    // Output patches.
    EXPECT_EQ(U8(r, 12184), 1u);
    EXPECT_EQ(U8(r, 12212), 34u);
    EXPECT_EQ(U8(r, 12196), 32u);
    EXPECT_EQ(U8(r, 12211), 33u);
    EXPECT_EQ(U8(r, 12195), 0u);
    // AEC 3 from INPUT 4's record; the other units' bytes stay 0.
    EXPECT_EQ(U8(r, 11992 + 16), 72u);
    EXPECT_EQ(U8(r, 12056 + 8), 40u);
    EXPECT_EQ(U8(r, 12088 + 8), 1u);
    EXPECT_EQ(U8(r, 11992), 0u);
    EXPECT_EQ(U8(r, 12056), 0u);
    EXPECT_EQ(U8(r, 11808 + 4 * 7 + 1), 54u);
    EXPECT_EQ(U8(r, 12152 + 1), 7u);
}

TEST_F(SyncpacketTest, SystemDataRecord) {
    auto& cur = Cur();
    auto& app = *GetAppData();
    cur.Settings.LevelPeakHold = 2;
    cur.Settings.ManualItemSel = 1;
    cur.Console.SysMatrixPairMode = 1;
    GetSysDataHv470()->SlotCard = 1;
    GetSysDataHv470()->StartPatternMem = 3;
    GetSysDataHv470()->SysHeader[0] = 0x77;  // never sent
    auto& pu = cur.PatchUnit;
    // Faders are sent as wire channel codes: 66 becomes 49 and 82 becomes 65. A channel without a
    // code goes out as 0, the same byte as an empty fader.
    pu.UnitFaderCh[1][0] = 66;
    pu.UnitFaderCh[1][1] = 82;
    pu.UnitFaderCh[1][2] = 40;  // INPUT 41 has no code
    std::strcpy(pu.UnitInfo[1].Name, "RB-1");
    // The image keeps the four octets in written order; the record holds one number with the first
    // octet in the highest byte. The port is text in the image and a number in the record.
    const uint8_t ip[4] = {10, 0, 0, 5};
    std::memcpy(pu.UnitInfo[1].IpAddr, ip, 4);
    std::strcpy(pu.UnitInfo[1].PortText, "50000");
    pu.UnitInfo[1].Password[31] = 0xAB;
    // The codes change order on the way: the fourth is sent first at +33, followed by the first,
    // and the third ends up at +36.
    const uint8_t codes[4] = {1, 2, 3, 4};
    std::memcpy(pu.UnitKey[1][0].Code, codes, 4);
    std::strcpy(pu.UnitKey[1][0].Label, "KEY");
    cur.CustomLayerCh[1][0] = 50;
    pu.DnotchAssign[0] = 5;
    pu.DnotchAssign[9] = 7;         // units 9-16 are not sent
    cur.DspInfo[80].Eq.EqMode = 3;  // MATRIX 10
    pu.AutoMixerCh[8] = 12;
    pu.AutoMixerSel[1] = 1;
    // Entry 8 has a place of its own at 3,316, where console channel 48 becomes code 33. Entry 1
    // lies at 3,320 + 4, with input 20 sent as 21 and the reference 205 as 1.
    pu.AecAssign[8].InputCh = 48;
    pu.AecAssign[1].InputCh = 20;
    pu.AecAssign[1].RefSel = 205;
    // The function number of a control input is sent plus one, with 0 for off. Its second value
    // depends on the function: pattern 4 goes unchanged, channel 67 becomes wire code 50, and the
    // 9 of function 2 is replaced by 0. The control output below keeps its function number.
    pu.ConInput[0] = {0, 4, {}};
    pu.ConInput[1] = {1, 67, {}};
    pu.ConInput[2] = {2, 9, {}};
    pu.ConOutput[3] = {2, 1, {}};
    std::strcpy(app.ExtDevice[2].Name, "PJ-1");
    const uint8_t devIp[4] = {192, 168, 1, 20};
    std::memcpy(app.ExtDevice[2].IpAddr, devIp, 4);
    app.ExtDevice[2].TcpPort = 4352;
    app.ExtDevice[2].PjLink = 1;
    app.ExtDevice[2].PjLinkPassword[32] = 0x5A;
    std::strcpy(app.ExtCommand[3].Command, "%1POWR 1");
    std::strcpy(app.ExtCommand[3].Name, "PowerOn");

    const DWORD crc = BuildSysDataPacket(&sys_);
    const void* r = &sys_;
    EXPECT_EQ(U8(r, 0), 0u);
    EXPECT_EQ(U8(r, 8), 2u);
    EXPECT_EQ(U8(r, 9), 1u);
    EXPECT_EQ(U8(r, 12), 3u);
    EXPECT_EQ(U8(r, 15), 1u);
    EXPECT_EQ(U8(r, 18), 1u);
    const size_t unit1 = 20 + 396;
    EXPECT_EQ(U8(r, unit1 + 0), 49u);
    EXPECT_EQ(U8(r, unit1 + 1), 65u);
    EXPECT_EQ(U8(r, unit1 + 2), 0u);
    EXPECT_EQ(U8(r, unit1 + 3), 0u);  // empty fader
    EXPECT_EQ(Str(r, unit1 + 16, 17), "RB-1");
    EXPECT_EQ(U32(r, unit1 + 36), 0x0A000005u);
    EXPECT_EQ(U8(r, unit1 + 40 + 31), 0xABu);
    EXPECT_EQ(U16(r, unit1 + 72), 50000u);
    EXPECT_EQ(Str(r, unit1 + 76, 33), "KEY");
    EXPECT_EQ(U8(r, unit1 + 76 + 33), 4u);
    EXPECT_EQ(U8(r, unit1 + 76 + 34), 1u);
    EXPECT_EQ(U8(r, unit1 + 76 + 36), 3u);
    EXPECT_EQ(U8(r, 3188 + 28), 35u);  // layer 2, slot 0: BUS 3
    EXPECT_EQ(Str(r, 3188 + 16, 9), "CUSTOM1");
    EXPECT_EQ(Str(r, 3188 + 28 + 16, 9), "CUSTOM2");
    EXPECT_EQ(U8(r, 3244), 1u);
    EXPECT_EQ(U8(r, 3260), 6u);
    EXPECT_EQ(U8(r, 3261), 0u);
    EXPECT_EQ(U8(r, 3269), 0u);
    EXPECT_EQ(U8(r, 3276 + 9), 3u);
    EXPECT_EQ(U8(r, 3304), 13u);
    EXPECT_EQ(U8(r, 3312), 1u);
    EXPECT_EQ(U8(r, 3316), 33u);
    EXPECT_EQ(U8(r, 3317), 0u);
    EXPECT_EQ(U8(r, 3320 + 4), 21u);
    EXPECT_EQ(U8(r, 3320 + 5), 1u);
    EXPECT_EQ(U8(r, 3320 + 1), 0u);
    EXPECT_EQ(U8(r, 3352), 1u);  // pattern recall, pattern 4
    EXPECT_EQ(U8(r, 3353), 4u);
    EXPECT_EQ(U8(r, 3356), 2u);  // VCA: MATRIX 1 as a wire channel code
    EXPECT_EQ(U8(r, 3357), 50u);
    EXPECT_EQ(U8(r, 3360), 3u);
    EXPECT_EQ(U8(r, 3361), 0u);
    EXPECT_EQ(U8(r, 3364), 0u);  // off
    EXPECT_EQ(U8(r, 3368 + 12), 2u);
    EXPECT_EQ(U8(r, 3368 + 13), 1u);
    const size_t dev2 = 3384 + 120;
    EXPECT_EQ(Str(r, dev2, 17), "PJ-1");
    EXPECT_EQ(U8(r, dev2 + 20 + 32), 0x5Au);
    EXPECT_EQ(U8(r, dev2 + 53), 1u);
    EXPECT_EQ(U16(r, dev2 + 54), 4352u);
    EXPECT_EQ(U32(r, dev2 + 56), 0xC0A80114u);
    EXPECT_EQ(Str(r, 3864 + 108, 16), "%1POWR 1");
    EXPECT_EQ(Str(r, 3864 + 108 + 16, 17), "PowerOn");
    EXPECT_EQ(U32(r, 4440), ZlibCrc(r, 4440));
    EXPECT_EQ(crc, U32(r, 4440));
}

TEST_F(SyncpacketTest, PatternRecordFromItsSlot) {
    auto& slot = *GetPatternDataHv470(5);
    // The header words and the pattern number byte come from the current data even in this record,
    // so 2 is sent as 3. Values that differ between the two images, such as gain 33 in the slot
    // against 99, show that the channel fields are read from the slot.
    Cur().Console.CurPatternNo = 2;
    Cur().HeaderWord[1] = 0xCAFE;
    slot.Console.MuteGrpMaster[1] = 1;
    Cur().Console.MuteGrpMaster[1] = 0;
    slot.ChOptManuSw[0] = 1;
    slot.DspInfo[0].Eq.EqBandSw = 1;
    slot.DspInfo[0].GaGain = 33;
    slot.ChOptManuSw[66] = 1;  // TB/OSC
    slot.DspInfo[54].OscSel = 3;
    slot.DspInfo[54].OscLevel = 0x42;
    *slot.Settings.PnotchSw(67) = 1;  // sent with a pattern
    Cur().DspInfo[0].GaGain = 99;
    // Where the current data record has its CRC, this one goes on with the unit blocks: 12,576 + 8
    // * 396 = 15,744, where the slot's settings follow.
    std::strcpy(slot.PatchUnit.UnitInfo[0].Name, "SLOT");
    slot.Settings.ManualItemSel = 1;
    slot.SysData.SlotCard = 1;
    std::strcpy(slot.Console.CustomLayerName[1], "SLOTLAY");
    slot.DspInfo[71].Eq.EqMode = 2;

    const DWORD crc = BuildPatternPacket(5, &pat_);
    const void* r = &pat_;
    EXPECT_EQ(U32(r, 4), 0xCAFEu);
    EXPECT_EQ(U8(r, 9), 1u);
    EXPECT_EQ(U8(r, 12), 3u);
    EXPECT_EQ(U8(r, kInput + 26), 33u);
    // The slot's manual switch, band switches and oscillator, not 0: the
    // mixer stores what the record holds.
    EXPECT_EQ(U8(r, kInput + 30), 1u);
    EXPECT_EQ(U8(r, kInput + 57), 1u);
    EXPECT_EQ(U8(r, kInput + 65), 0u);
    EXPECT_EQ(U8(r, kMatrix + 31), 1u);
    EXPECT_EQ(U8(r, 11672), 1u);
    EXPECT_EQ(U8(r, 11676), 3u);
    EXPECT_EQ(U8(r, 11677), 0x42u);
    // Slot 5 sends 0x03FF to the matrices from INPUT 1 (mono).
    EXPECT_EQ(U8(r, kInput + 156 + 8 * 4 + 2), 1u);
    EXPECT_EQ(Str(r, 12216 + 9 * 5, 9), "L-Room");
    EXPECT_EQ(Str(r, 12576 + 16, 17), "SLOT");
    EXPECT_EQ(U8(r, 15744 + 1), 1u);  // manual-switch scope
    EXPECT_EQ(U8(r, 15744 + 7), 1u);  // slot card
    EXPECT_EQ(Str(r, 15756 + 28 + 16, 9), "SLOTLAY");
    EXPECT_EQ(U8(r, 15756 + 88), 2u);  // MATRIX 1's EQ mode from the slot
    EXPECT_EQ(U32(r, 15920), ZlibCrc(r, 15920));
    EXPECT_EQ(crc, U32(r, 15920));
}

TEST_F(SyncpacketTest, PatternSendsAreThinnedByTheSlotsOwnLinks) {
    // The current data has INPUT 9/10 stereo and INPUT 1/2 mono; slot 3 has
    // them the other way round. BUS 13/14 and MATRIX 1/2 are stereo in both.
    auto& slot = *GetPatternDataHv470(3);
    slot.DspInfo[8].ChLink = slot.DspInfo[9].ChLink = 0;
    slot.DspInfo[0].ChLink = slot.DspInfo[1].ChLink = 1;
    for (int dsp : {0, 1, 8, 9}) {
        auto& a = slot.DspInfo[dsp].Assign;
        // 0x3000 is bits 12 and 13, BUS 13/14, which is pair 6 in the offset below; 0x0003 is
        // MATRIX 1/2, pair 0. Both targets are stereo, so only the slot's input links decide.
        a.MixSwMask = 0x3000;
        a.AuxSendLevel[12] = a.AuxSendLevel[13] = 100;
        a.MtxSwMask = 0x0003;
        a.MtxSendLevel[0] = a.MtxSendLevel[1] = 90;
    }
    BuildPatternPacket(3, &pat_);
    struct Case {
        int input;
        bool thinned;
    } cases[] = {{0, true}, {1, true}, {8, false}, {9, false}};
    for (const auto& c : cases) {
        // An even index is the first channel of its pair. For the thinned input 1 the odd send at
        // +0 and +1 must be zero and the even one at +2 and +3 is kept; for input 0 it is the
        // other way round.
        const bool first = c.input % 2 == 0;
        const size_t bus = kInput + 220 * c.input + 92 + 8 * 6, mtx = kInput + 220 * c.input + 156;
        for (size_t pair : {bus, mtx}) {
            const unsigned level = pair == bus ? 100u : 90u;
            EXPECT_EQ(U8(&pat_, pair + 0), c.thinned && !first ? 0u : 1u) << c.input;
            EXPECT_EQ(U8(&pat_, pair + 1), c.thinned && !first ? 0u : level) << c.input;
            EXPECT_EQ(U8(&pat_, pair + 2), c.thinned && first ? 0u : 1u) << c.input;
            EXPECT_EQ(U8(&pat_, pair + 3), c.thinned && first ? 0u : level) << c.input;
        }
    }
}

TEST_F(SyncpacketTest, BuildingTwiceGivesTheSameRecords) {
    // The builders write every byte: a dirty work area makes no difference.
    std::memset(&cur_, 0xEE, sizeof cur_);
    BuildCurDataPacket(&cur_);
    CURDATA_PACKET_HV470 again;
    // The two areas start with different bytes, 0xEE and 0x11, so any byte, padding included, that
    // the builder leaves out makes memcmp fail.
    std::memset(&again, 0x11, sizeof again);
    BuildCurDataPacket(&again);
    EXPECT_EQ(std::memcmp(&cur_, &again, sizeof cur_), 0);

    std::memset(&pat_, 0xEE, sizeof pat_);
    BuildPatternPacket(31, &pat_);
    PATTERN_PACKET_HV470 pat2;
    BuildPatternPacket(31, &pat2);
    EXPECT_EQ(std::memcmp(&pat_, &pat2, sizeof pat_), 0);

    std::memset(&sys_, 0xEE, sizeof sys_);
    BuildSysDataPacket(&sys_);
    SYSDATA_PACKET_HV470 sys2;
    BuildSysDataPacket(&sys2);
    EXPECT_EQ(std::memcmp(&sys_, &sys2, sizeof sys_), 0);
}

TEST_F(SyncpacketTest, PatternBuilderRefusesASlotOutOfRange) {
    std::memset(&pat_, 0xEE, sizeof pat_);
    // Slots run from 0 to 31. For 32 and -1 the builder returns 0 in place of a CRC and does not
    // start the record, so the first byte is still 0xEE.
    EXPECT_EQ(BuildPatternPacket(32, &pat_), 0u);
    EXPECT_EQ(BuildPatternPacket(-1, &pat_), 0u);
    EXPECT_EQ(U8(&pat_, 0), 0xEEu);
}
