// The strip records' builders: copies indexed by DSP and by console channel,
// the meter values, the oscillator pair, and the send records with their
// stereo destination pairs, shared on switches and the older family's
// reverb and main-send rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Moduledata.h"

namespace {

// A zeroed HV470 image whose channel table maps console channels to DSP
// channels other than their own numbers, so that a copy taken by the wrong
// index shows: inputs 0-47 on DSP 0-47, buses on 55-70, REV 48/49, TB/OSC
// 54, matrices 71-86, MAIN 87/88, channel 85 on 89.
struct Hv470Image {
    // The image owns both blocks, so references from DspOf are valid only while the image lives.
    std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
    std::unique_ptr<GST_PKT_METER_DISTRIBUTION_FMT_HV470> meter =
        std::make_unique<GST_PKT_METER_DISTRIBUTION_FMT_HV470>();

    Hv470Image() {
        std::memset(cur.get(), 0, sizeof *cur);
        std::memset(meter.get(), 0, sizeof *meter);
        // Fills the table after the memset, which would otherwise wipe it. The 86 entries are the
        // console channels 0 to 85; the pair modes of 2 below let linked channels count as stereo
        // pairs.
        for (int ch = 0; ch < 86; ++ch) cur->ChStatus[ch].DspCh = static_cast<uint8_t>(Dsp(ch));
        cur->Console.InputPairMode = 2;
        cur->Console.SysBusPairMode = 2;
        cur->Console.SysMatrixPairMode = 2;
    }
    // No two console channels share a DSP channel. Examples: bus channel 50 is on 57, channel 64
    // on 48, and matrix channel 67 on 71.
    static int Dsp(int ch) {
        if (ch < 48) return ch;
        if (ch < 64) return ch + 7;
        if (ch < 66) return ch - 16;
        if (ch == 66) return 54;
        if (ch < 83) return ch + 4;
        return ch + 4;
    }
    // Takes a console channel, not a DSP channel, and applies the mapping itself.
    GST_CMN_DSPCTL_DSP_INFO_HV470& DspOf(int ch) { return cur->DspInfo[Dsp(ch)]; }
    // Marks a single channel. A stereo destination needs the call for both of its channels, and
    // the group's pair mode must be 2 as well.
    void Stereo(int ch) { DspOf(ch).ChLink = 1; }
};

struct OldImage {
    std::unique_ptr<GST_CMN_CURRENT_DATA_FMT> cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT>();
    std::unique_ptr<GST_PKT_METER_DISTRIBUTION_FMT> meter = std::make_unique<GST_PKT_METER_DISTRIBUTION_FMT>();

    OldImage() {
        std::memset(cur.get(), 0, sizeof *cur);
        std::memset(meter.get(), 0, sizeof *meter);
        // Console channel c on DSP c + 10, so that DSP and channel differ.
        for (int ch = 0; ch < 77; ++ch) cur->ChStatus[ch].DspCh = static_cast<uint8_t>(ch + 10);
    }
    // Uses the fixed offset of 10 and not the table, so a test that changes ChStatus would still
    // get the original record here.
    GST_CMN_DSPCTL_DSP_INFO& DspOf(int ch) { return cur->DspInfo[ch + 10]; }
    // Reaches the image by byte offset, because the meter points are given as offsets and not as
    // fields. Nothing checks the offset against the size of the block.
    uint8_t& Byte(std::size_t offset) { return reinterpret_cast<uint8_t*>(cur.get())[offset]; }
};

}  // namespace

TEST(ModuleDataTest, ChannelRecordCopiesTheDspRecordTheIoEntryOfTheChannelAndTheMeter) {
    Hv470Image im;
    const int ch = 50;  // BUS 3 on DSP 57
    im.DspOf(ch).FaderLevel = 123;
    im.DspOf(ch).Assign.AuxSendLevel[4] = 77;
    im.cur->IoInfo[ch].Phantom = 1;
    im.cur->IoInfo[ch].GaIns = 40;
    im.cur->IoInfo[57].GaIns = 9;  // the I/O entry of channel 57, not of DSP 57
    im.meter->ChMeter[57].Level = -12;
    im.meter->ChMeter[50].Level = 5;

    TModuleCHData_HV470 rec;
    // The 0xAB fill makes a field that the builder leaves unwritten show up as a wrong value
    // instead of a chance zero.
    std::memset(&rec, 0xAB, sizeof rec);
    MakeChData(ch, *im.cur, *im.meter, &rec);
    EXPECT_EQ(std::memcmp(&rec.DspInfo, &im.DspOf(ch), sizeof rec.DspInfo), 0);
    EXPECT_EQ(rec.IoInfo.Phantom, 1);
    EXPECT_EQ(rec.IoInfo.GaIns, 40);
    // The meter is indexed by DSP channel (57) and the I/O entry by console channel (50). The 5
    // stored at meter entry 50 would appear here if the console channel were used.
    EXPECT_EQ(rec.MeterLevel, -12);
}

TEST(ModuleDataTest, AChannelWithoutADspRecordOrOutsideTheLayoutGivesAZeroRecord) {
    Hv470Image im;
    im.cur->ChStatus[10].DspCh = 200;  // a damaged channel table
    im.cur->IoInfo[10].GaIns = 33;
    // Channel 10 is within the layout and merely lacks a DSP record, so it keeps its I/O entry,
    // 33, while the rest is zero. The others lie outside 0 to 85 and give zeros throughout.
    for (int ch : {10, -1, 86, 1000}) {
        TModuleCHData_HV470 rec;
        std::memset(&rec, 0xAB, sizeof rec);
        MakeChData(ch, *im.cur, *im.meter, &rec);
        EXPECT_EQ(rec.DspInfo.FaderLevel, 0) << ch;
        EXPECT_EQ(rec.MeterLevel, 0) << ch;
        EXPECT_EQ(rec.IoInfo.GaIns, ch == 10 ? 33 : 0) << ch;
        TMatrixAssign_HV470 a;
        std::memset(&a, 0xAB, sizeof a);
        MakeAssign(ch, *im.cur, &a, TSendDest::Bus);
        for (int i = 0; i < 19; ++i) EXPECT_EQ(a.IsOn[i] | a.IsPan[i] | a.Level[i], 0) << ch;
    }
}

TEST(ModuleDataTest, TheOscillatorPairCarriesItsMeterOnlyInTheSecondRecord) {
    Hv470Image im;
    im.DspOf(kOscCh).OscLevel = 300;
    im.DspOf(kOscCh).OscSel = 2;
    im.cur->IoInfo[kOscCh].GaIns = 7;
    im.meter->ChMeter[54].Level = -40;  // the channel's own meter entry is not the oscillator's
    im.meter->TbOscLevel = -3;
    TModuleCHData_HV470 first, second;
    std::memset(&first, 0xAB, sizeof first);
    MakeTbOscData(*im.cur, *im.meter, &first, &second);
    // The unary plus makes a plain value of the field, so EXPECT_EQ doesn't have to bind a
    // reference to the member itself.
    EXPECT_EQ(+first.DspInfo.OscLevel, 300);
    EXPECT_EQ(first.IoInfo.GaIns, 7);
    EXPECT_EQ(first.MeterLevel, 0);
    // Compares just the bytes in front of MeterLevel, the one field in which the two records are
    // meant to differ.
    EXPECT_EQ(std::memcmp(&first, &second, offsetof(TModuleCHData_HV470, MeterLevel)), 0);
    EXPECT_EQ(second.MeterLevel, -3);
}

// Sends of INPUT 1 to the buses and of BUS 1 to the matrices, with stereo
// sources and destination pairs in the combinations that matter.
TEST(ModuleDataTest, SendRecordsShowPansOfStereoPairsAndShareTheirOnSwitch) {
    struct Case {
        const char* name;
        TSendDest dest;
        bool srcStereo;
        // A bus on channel c has slot c - 48 and a matrix has slot c - 67, so 50 makes slots 2 and
        // 3 a pair and 67 makes slots 0 and 1 one.
        int stereoPairFirst;  // first console channel of the stereo destination pair, or -1
        int pairMode;         // the destination group's pair mode
        uint16_t mask;
        // Slots 0-3: expected IsPan, IsOn and Level.
        uint8_t isPan[4];
        uint8_t isOn[4];
        uint16_t level[4];
    };
    // In a stereo pair the second slot shows the pan instead of a level: slots 2 and 3 are pair 1,
    // so slot 3 shows 20 + 1 = 21. With a mono source that slot keeps its own mask bit. With a
    // stereo source it follows the first slot's bit, so 0b0101 lights slot 3 and 0b1000 doesn't.
    const Case cases[] = {
        {"mono to mono", TSendDest::Bus, false, -1, 2, 0b0101, {0, 0, 0, 0}, {1, 0, 1, 0}, {100, 101, 102, 103}},
        {"mono to a stereo pair",
         TSendDest::Bus,
         false,
         50,
         2,
         0b0101,
         {0, 0, 0, 1},
         {1, 0, 1, 0},
         {100, 101, 102, 21}},
        {"stereo to a stereo pair",
         TSendDest::Bus,
         true,
         50,
         2,
         0b0101,
         {0, 0, 0, 1},
         {1, 0, 1, 1},
         {100, 101, 102, 21}},
        {"stereo pair off, second bit on",
         TSendDest::Bus,
         true,
         50,
         2,
         0b1000,
         {0, 0, 0, 1},
         {0, 0, 0, 0},
         {100, 101, 102, 21}},
        {"stereo to mono", TSendDest::Bus, true, -1, 2, 0b1000, {0, 0, 0, 0}, {0, 0, 0, 1}, {100, 101, 102, 103}},
        {"pairs in linked mode are mono",
         TSendDest::Bus,
         true,
         50,
         1,
         0b0001,
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         {100, 101, 102, 103}},
        {"matrix pair 67/68", TSendDest::Matrix, true, 67, 2, 0b0001, {0, 1, 0, 0}, {1, 1, 0, 0}, {200, 30, 202, 203}},
        {"matrix mono", TSendDest::Matrix, false, -1, 2, 0b0010, {0, 0, 0, 0}, {0, 1, 0, 0}, {200, 201, 202, 203}},
    };
    for (const Case& c : cases) {
        Hv470Image im;
        const bool toBus = c.dest == TSendDest::Bus;
        // Buses are fed from INPUT 1 and matrices from BUS 1. The level and pan ranges differ
        // between the two groups, so a read from the wrong one shows.
        const int src = toBus ? 0 : 48;
        GST_CMN_DSPCTL_ASSIGN_INFO_HV470& r = im.DspOf(src).Assign;
        for (int i = 0; i < 16; ++i) {
            r.AuxSendLevel[i] = static_cast<int16_t>(100 + i);
            r.MtxSendLevel[i] = static_cast<int16_t>(200 + i);
        }
        for (int p = 0; p < 8; ++p) {
            r.AuxSendPan[p] = static_cast<uint8_t>(20 + p);
            r.MtxSendPan[p] = static_cast<uint8_t>(30 + p);
        }
        (toBus ? r.MixSwMask : r.MtxSwMask) = c.mask;
        // Only the source's own link flag is set, not its neighbour's, and that is enough for the
        // source to count as stereo.
        if (c.srcStereo) im.Stereo(src);
        if (c.stereoPairFirst >= 0) {
            im.Stereo(c.stereoPairFirst);
            im.Stereo(c.stereoPairFirst + 1);
        }
        (toBus ? im.cur->Console.SysBusPairMode : im.cur->Console.SysMatrixPairMode) = static_cast<uint8_t>(c.pairMode);

        TMatrixAssign_HV470 a;
        std::memset(&a, 0xAB, sizeof a);
        MakeAssign(src, *im.cur, &a, c.dest);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a.IsPan[i], c.isPan[i]) << c.name << " slot " << i;
            EXPECT_EQ(a.IsOn[i], c.isOn[i]) << c.name << " slot " << i;
            EXPECT_EQ(a.Level[i], c.level[i]) << c.name << " slot " << i;
        }
        EXPECT_EQ(a.Level[15], toBus ? 115 : 215) << c.name;
        // The record has 19 slots but only 16 destinations; the last three must be cleared over
        // the 0xAB fill.
        for (int i = 16; i < 19; ++i) EXPECT_EQ(a.IsOn[i] | a.IsPan[i] | a.Level[i], 0) << c.name;
    }
}

TEST(ModuleDataTest, TheOscillatorSendsGoToTheBuses) {
    Hv470Image im;
    im.DspOf(kOscCh).Assign.MixSwMask = 0x8001;
    im.DspOf(kOscCh).Assign.AuxSendLevel[15] = 250;
    // A decoy: if the matrix mask were read, slot 1 would be on. 0x8001 has bits 0 and 15 set, the
    // first and the last bus.
    im.DspOf(kOscCh).Assign.MtxSwMask = 0x0002;
    TMatrixAssign_HV470 a;
    MakeAssignForOsc(kOscCh, *im.cur, &a);
    EXPECT_EQ(a.IsOn[0], 1);
    EXPECT_EQ(a.IsOn[1], 0);
    EXPECT_EQ(a.IsOn[15], 1);
    EXPECT_EQ(a.Level[15], 250);
}

TEST(ModuleDataTest, OlderChannelRecordTakesTheMeterWordThatTheMeterPointNames) {
    OldImage im;
    const int ch = 5;
    im.DspOf(ch).FaderLevel = 180;
    im.cur->IoInfo[ch].GaIns = 12;
    im.meter->ChMeter[15].Level[0] = 1000;
    // Read as a signed 16-bit value, 60000 would come out as -5536.
    im.meter->ChMeter[15].Level[1] = 60000;  // zero-extended, not sign-extended
    struct Case {
        std::size_t point;
        uint8_t input, matrix;
        int32_t meter;
    };
    // A zero byte at the chosen point selects the first meter word and a nonzero one, 1 or 7, the
    // second. The byte at the other point is always set the opposite way, so reading the wrong
    // point gives the wrong word.
    const Case cases[] = {
        {kMeterPointInput, 0, 1, 1000},
        {kMeterPointInput, 1, 0, 60000},
        {kMeterPointMatrix, 1, 0, 1000},
        {kMeterPointMatrix, 0, 7, 60000},
    };
    for (const Case& c : cases) {
        im.Byte(kMeterPointInput) = c.input;
        im.Byte(kMeterPointMatrix) = c.matrix;
        TModuleCHData rec;
        MakeChData(ch, *im.cur, *im.meter, &rec, c.point);
        EXPECT_EQ(rec.MeterLevel, c.meter);
        EXPECT_EQ(rec.DspInfo.FaderLevel, 180);
        EXPECT_EQ(rec.IoInfo.GaIns, 12);
    }
}

// Buses 13/14 (console channels 44/45) lose their stereo pair while a reverb
// mode is on; slot 14 carries the main send.
TEST(ModuleDataTest, OlderSendRecordFollowsTheReverbRuleAndCarriesTheMainSend) {
    struct Case {
        const char* name;
        uint8_t rev1, rev2;
        uint8_t isPan13;
        uint8_t isOn13;
    };
    const Case cases[] = {
        {"no reverb", 0, 0, 1, 1},
        {"reverb 1", 1, 0, 0, 0},
        {"reverb 2", 0, 1, 0, 0},
        {"reverb mode byte 2 is not on", 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        OldImage im;
        const int src = 2;
        GST_CMN_DSPCTL_ASSIGN_INFO& r = im.DspOf(src).Assign;
        for (int i = 0; i < 14; ++i) r.AuxSendLevel[i] = static_cast<uint8_t>(50 + i);
        for (int p = 0; p < 7; ++p) r.AuxSendPan[p] = static_cast<uint8_t>(10 + p);
        // With the pair intact, slot 13 follows bit 12 and is on. With a reverb on, it falls back
        // to its own bit 13 and is off.
        r.MixSwMask = 1u << 12;  // bus 13 on, bus 14 off
        r.MainLAssign = 1;
        r.MainLMtxLevel = 99;
        im.DspOf(src).ChLink = 1;
        im.DspOf(src + 1).ChLink = 1;
        im.DspOf(44).ChLink = 1;
        im.DspOf(45).ChLink = 1;
        im.DspOf(34).ChLink = 1;  // buses 3/4 stay a stereo pair whatever the reverb does
        im.DspOf(35).ChLink = 1;
        // Each reverb switch sits in a different place: the first in entry 0 of channel 44, the
        // second in entry 1 of channel 45. Only the value 1 counts as on; 2 leaves the pair
        // stereo.
        im.DspOf(44).Reverb[0].RevSw = c.rev1;
        im.DspOf(45).Reverb[1].RevSw = c.rev2;

        TMatrixAssign a;
        std::memset(&a, 0xAB, sizeof a);
        MakeAssign(src, *im.cur, &a);
        EXPECT_EQ(a.IsPan[13], c.isPan13) << c.name;
        EXPECT_EQ(a.IsOn[13], c.isOn13) << c.name;
        // As a pan, slot 13 shows pair 6, 10 + 6 = 16; as a mono send it shows its own level, 50 +
        // 13 = 63.
        EXPECT_EQ(a.Level[13], c.isPan13 ? 16 : 63) << c.name;
        EXPECT_EQ(a.IsPan[12], 0) << c.name;
        EXPECT_EQ(a.IsPan[3], 1) << c.name;
        EXPECT_EQ(a.Level[3], 11) << c.name;
        EXPECT_EQ(a.IsOn[14], 1) << c.name;
        EXPECT_EQ(a.Level[14], 99) << c.name;
        EXPECT_EQ(a.IsPan[14], 0) << c.name;
        EXPECT_EQ(a.IsOn[15] | a.IsPan[15] | a.Level[15], 0) << c.name;
    }
}

TEST(ModuleDataTest, OlderInputsInLinkedPairModeAreNotStereoSources) {
    OldImage im;
    const int src = 2;
    im.DspOf(src).ChLink = 1;
    im.DspOf(32).ChLink = 1;
    im.DspOf(33).ChLink = 1;
    im.DspOf(src).Assign.MixSwMask = 0x0001;
    // The image is reused and only the mode changes. With mode 0 the input is a stereo source, so
    // slot 1 takes bit 0 and is on; with mode 1 it reads its own bit 1, which is clear. The slot
    // is a pan both times, since that depends on the buses' pair and not on the source.
    for (uint8_t mode : {0, 1}) {
        im.cur->Console.InputPairMode = mode;
        TMatrixAssign a;
        MakeAssign(src, *im.cur, &a);
        EXPECT_EQ(a.IsPan[1], 1);
        // A stereo source shares bus 1's switch with bus 2; a linked mono one does not.
        EXPECT_EQ(a.IsOn[1], mode == 1 ? 0 : 1) << int(mode);
    }
}
