// The default data image of each model kind, spot by spot, and the meter
// reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "Getdata.h"
#include "Initdata.h"
#include "Labelimage.h"
#include "Meterdata.h"
#include "Mixerdata.h"

namespace {

class InitdataTest : public coretest::DataAreasTest {
protected:
    // Asks for the image at each call, because a release or a new InitMixerData can come between
    // two reads. Cur and Dsp go through it too, so they show the default image and not the live
    // records that GetCurDataHv470 returns.
    MIXER_DATA_AREA& Def() { return *GetDefaultDataArea(); }
    const GST_CMN_CURRENT_DATA_FMT_HV470& Cur() { return Def().CurDataHv470; }
    const GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp(int d) { return Cur().DspInfo[d]; }
};

// Stops at the terminator or at the field's end, so a name that fills its field without a
// terminator is still read within bounds.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
template <size_t N>
std::string Text(const char (&field)[N]) {
    return Text(field, N);
}

}  // namespace

// The DSP order differs from the channel order: inputs keep their number, REV 1 and 2 move down to
// 48 and 49, TB/OSC to 54, buses move up by 7 (48 to 55) and matrices and MAIN by 4 (67 to 71, 84
// to 88). Other tests here index DspInfo by these DSP numbers, not by channel.
TEST_F(InitdataTest, Hv470StatusRowsMapChannelsToTheirDspChannels) {
    InitMixerData(3, 1);
    EXPECT_EQ(Def().ModelKind, 3);
    // The model index is the kind less one.
    EXPECT_EQ(GetModelIndex(), 2);
    struct Case {
        int ch;
        int kind;
        int dsp;
    } cases[] = {
        {0, 0, 0},   {47, 0, 47}, {48, 1, 55}, {63, 1, 70}, {64, 5, 48}, {65, 5, 49},
        {66, 4, 54}, {67, 3, 71}, {82, 3, 86}, {83, 2, 87}, {84, 2, 88}, {85, 6, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cur().ChStatus[c.ch].ChKind, c.kind) << c.ch;
        EXPECT_EQ(Cur().ChStatus[c.ch].DspCh, c.dsp) << c.ch;
    }
    // MATRIX 1-3 start in fader group 1 at reference 205; their mute state bytes are set.
    const auto& mtx1 = Cur().ChStatus[67];
    EXPECT_EQ(mtx1.FaderGrp, 1);
    EXPECT_EQ(+mtx1.FaderGrpState, 205);
    EXPECT_EQ(mtx1.MuteState[0], 1);
    EXPECT_EQ(mtx1.MuteState[2], 255);
    // Channel 70 is MATRIX 4, the first one outside the fader group.
    EXPECT_EQ(Cur().ChStatus[70].FaderGrp, 0);
    // Channels 75 and 77 are MATRIX 9 and MATRIX 11 (67 + 8 and 67 + 10); the second mute state
    // byte is set for the former and clear for the latter.
    EXPECT_EQ(Cur().ChStatus[75].MuteState[1], 1);
    EXPECT_EQ(Cur().ChStatus[77].MuteState[1], 0);
    EXPECT_EQ(Cur().ChStatus[0].LinkFlag, 0);
}

// DSP channels start from a common record and are then adjusted by their position, so the values
// of DSP 0 do not hold for the others. Its band 0 has a Q of 4, for example, while DSP 8 has 21.
TEST_F(InitdataTest, Hv470DspRecordDefaultsAndPerChannelAdjustments) {
    InitMixerData(3, 0);
    const auto& in1 = Dsp(0);
    EXPECT_EQ(in1.GaGain, 72);
    EXPECT_EQ(in1.Dynamics.DynCompTh, 26);
    EXPECT_EQ(in1.Dynamics.DynCompDepth, 12);
    EXPECT_EQ(in1.Eq.EqSw, 1);
    EXPECT_EQ(in1.Eq.Peq.HpfFreq, 27);
    EXPECT_EQ(+in1.Eq.EqBand[0].Freq, 80);
    EXPECT_EQ(in1.Eq.EqBand[0].Q, 4);
    EXPECT_EQ(+in1.Eq.EqBand[0].Gain, 90);
    EXPECT_EQ(+in1.Eq.EqBand[4].Freq, 240);
    EXPECT_EQ(+in1.Eq.EqBand[11].Freq, 320);
    EXPECT_EQ(in1.Eq.GeqLevel[31], 30);
    EXPECT_EQ(in1.DNotch.DnotchSw, 1);
    EXPECT_EQ(in1.DNotch.DnotchResponse, 1);
    EXPECT_EQ(in1.ChOn, 1);
    // 0x0307 has bits 0 to 2, 8 and 9 set.
    EXPECT_EQ(in1.Assign.MtxSwMask, 0x0307);
    EXPECT_EQ(in1.Assign.AuxSendLevel[15], 205);
    EXPECT_EQ(in1.Assign.MtxSendPan[7], 16);
    // The cast compares the 16 bits as they are; a signed field with all of them set would
    // otherwise widen to -1 and differ from 65535.
    EXPECT_EQ(uint16_t(in1.Assign.MtxPrePost), 0xFFFF);
    EXPECT_EQ(in1.Assign.RevSendLevel[1], 823);
    EXPECT_EQ(in1.MixAssignPrePost, 1);
    EXPECT_EQ(in1.GetAecMeter(3), -48);
    EXPECT_EQ(in1.AecRedu, 52);

    const auto& in9 = Dsp(8);  // stereo from DSP 8 on, band 0 at 128/150, no D-NOTCH
    EXPECT_EQ(+in9.Eq.EqBand[0].Freq, 128);
    EXPECT_EQ(+in9.Eq.EqBand[0].Gain, 150);
    EXPECT_EQ(in9.Eq.EqBand[0].Q, 21);
    EXPECT_EQ(in9.DNotch.DnotchSw, 0);
    EXPECT_EQ(in9.ChLink, 1);
    // DSP 16 starts switched off and with no matrix bit set, unlike DSP 0.
    EXPECT_EQ(Dsp(16).ChOn, 0);
    EXPECT_EQ(Dsp(16).Assign.MtxSwMask, 0);

    // The entries stand at the edges of the linked runs, where an off-by-one would show: 17 is
    // linked and 18 is not, 31 is not and 32 is. By the status rows, 67 to 72 are BUS 13-16 with
    // MATRIX 1-2, 79 and 80 are MATRIX 9-10, and 87 and 88 are the two MAIN channels.
    struct Link {
        int dsp;
        int link;
    } links[] = {
        {7, 0},  {17, 1}, {18, 0}, {31, 0}, {32, 1}, {51, 1}, {52, 0}, {66, 0}, {67, 1},
        {72, 1}, {73, 0}, {79, 1}, {80, 1}, {81, 0}, {87, 1}, {88, 1}, {89, 0},
    };
    for (const auto& l : links) EXPECT_EQ(Dsp(l.dsp).ChLink, l.link) << l.dsp;

    // DSP 71 is MATRIX 1 (channel 67 + 4). Its fader starts at 205, the same figure as the fader
    // group reference in its status row.
    const auto& mtx1 = Dsp(71);
    EXPECT_EQ(mtx1.FaderLevel, 205);
    EXPECT_EQ(mtx1.ChOn, 1);
    const int16_t lower[5] = {80, 128, 176, 224, 240};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(mtx1.Eq.EqBand[b].Freq, lower[b]);
    EXPECT_EQ(mtx1.Eq.EqBand[0].Gain, 150);
    EXPECT_EQ(mtx1.Eq.LpfType, 1);
    // DSP 79 is MATRIX 9, which has a band set of its own: band 1 is at 192, where MATRIX 1 has
    // 128.
    const auto& mtx9 = Dsp(79);
    const int16_t upper[4] = {128, 192, 288, 368};
    for (int b = 0; b < 4; ++b) EXPECT_EQ(mtx9.Eq.EqBand[b].Freq, upper[b]);
    EXPECT_EQ(mtx9.ChOn, 1);
    // DSP 74 is MATRIX 4, which starts off while MATRIX 1 and 9 start on.
    EXPECT_EQ(Dsp(74).ChOn, 0);

    EXPECT_EQ(+Dsp(48).FaderLevel, 823);  // REV 1
    EXPECT_EQ(+Dsp(54).FaderLevel, 823);  // TB/OSC
    EXPECT_EQ(Dsp(54).OscLevel, 155);
    EXPECT_EQ(Dsp(54).Assign.TbMtxSw, 1);
}

// Channel names count from one within their kind, so channel 63 is BUS16 (63 - 48 + 1). Both MAIN
// channels carry the same name, and the editable names start equal to the fixed ones.
TEST_F(InitdataTest, Hv470NamesLayersMonitorAndLists) {
    InitMixerData(3, 0);
    struct Name {
        int ch;
        const char* name;
    } names[] = {
        {0, "IN1"},  {47, "IN48"}, {48, "BUS1"},  {63, "BUS16"}, {64, "REV1"}, {65, "REV2"},
        {66, "OSC"}, {67, "MTX1"}, {82, "MTX16"}, {83, "MAIN"},  {84, "MAIN"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(Text(Cur().ChName[n.ch]), n.name);
        EXPECT_EQ(Text(Cur().ChEditName[n.ch]), n.name);
    }
    // Byte 3 ends "IN1" and the spaces come after it, so the field must be read up to its
    // terminator and not trimmed from the right.
    EXPECT_EQ(Cur().ChName[0][7], ' ') << "short names are space-filled behind the name";
    // Channel 85 has no name: its eight bytes are all spaces with no terminator among them, hence
    // the explicit length.
    EXPECT_EQ(std::string(Cur().ChName[85], 8), "        ");
    EXPECT_EQ(Text(Cur().MuteGrpName[3]), "No.4");
    EXPECT_EQ(Text(Cur().FaderGrpName[0]), "No.1");

    // Row 3 begins with BUS 1, row 4 ends its sixteen slots with MATRIX 16, and row 5 holds REV 2
    // in its second slot. The value 255 lies beyond the last channel, 85, so such a slot names
    // none. The seventeenth entry is the MAIN channel 83 in every row.
    EXPECT_EQ(Cur().LayerTable[3][0], 48);
    EXPECT_EQ(Cur().LayerTable[4][15], 82);
    EXPECT_EQ(Cur().LayerTable[5][1], 65);
    EXPECT_EQ(Cur().LayerTable[5][2], 255);
    for (const auto& row : Cur().LayerTable) EXPECT_EQ(row[16], 83);

    EXPECT_EQ(+Cur().MoniCtl.MoniSel, 0x20000u);
    EXPECT_EQ(+Cur().MoniCtl.MoniFader, 623);
    EXPECT_EQ(+Cur().MoniCtl.PflFader, 823);
    EXPECT_EQ(Cur().MoniCtl.Reserved10[0], 2);

    const char* layers = Cur().Console.CustomLayerName[0];
    // The names lie nine bytes apart in one block, so the fourth, CUSTOM4, starts at byte 27.
    for (int l = 0; l < 4; ++l) EXPECT_EQ(Text(layers + 9 * l, 9), "CUSTOM" + std::to_string(l + 1));
    EXPECT_EQ(Cur().CustomLayerCh[3][15], 255);
    EXPECT_EQ(Cur().Console.CurPatternNo, 255);
    EXPECT_EQ(Cur().PatchUnit.DnotchAssign[0], 255);
    EXPECT_EQ(Cur().PatchUnit.AecAssign[9].InputCh, 255);
    EXPECT_EQ(Cur().PatchUnit.UnitFaderCh[7][13], 255);
    EXPECT_EQ(Cur().PatchUnit.ConInput[0].Function, 255);

    const auto& sys2 = Def().SysData2Hv470;
    // Entry 31 holds its own index and entry 32 already holds 255, so the one-to-one run ends
    // between them.
    EXPECT_EQ(sys2.DelayAssign[31], 31);
    EXPECT_EQ(sys2.DelayAssign[32], 255);
    // Label bytes start at 127 rather than zero, while the reserved bytes behind them stay zero.
    EXPECT_EQ(sys2.Label.LabelData[0], 127);
    EXPECT_EQ(sys2.Label.LabelTail[511], 127);
    EXPECT_EQ(sys2.Reserved54674[0], 0);
    EXPECT_EQ(Def().SysDataHv470.LabelImage[13375], 127);
}

// The first eight slots are presets with their own names and settings, and the later ones are
// named by slot number plus one. Pattern numbers are padded to two digits (No.09), library and
// group numbers are not (No.1).
TEST_F(InitdataTest, Hv470PatternSlotsAndLibraries) {
    InitMixerData(3, 0);
    struct Name {
        int slot;
        const char* name;
    } names[] = {
        {0, "M-Room"}, {4, "M-Room"}, {5, "L-Room"}, {6, "WebCf"}, {7, "TV-WebCf"}, {8, "No.09"}, {31, "No.32"},
    };
    for (const auto& n : names) EXPECT_EQ(Text(Def().PatternDataHv470[n.slot].PatternName), n.name);

    // Slots start as copies of the current data's sections.
    const auto& slot9 = Def().PatternDataHv470[9];
    EXPECT_EQ(slot9.ChStatus[48].DspCh, 55);
    EXPECT_EQ(slot9.DspInfo[71].FaderLevel, 205);
    EXPECT_EQ(Text(slot9.ChName[67]), "MTX1");
    EXPECT_EQ(slot9.PatchUnit.DnotchAssign[5], 255);
    EXPECT_EQ(slot9.Console.CurPatternNo, 255);
    EXPECT_EQ(slot9.SysData.LabelImage[0], 127);

    // Stereo inputs and port inserts by slot group; matrix sends of slot 5.
    struct Link {
        int slot;
        int dsp;
        int link;
    } links[] = {
        {0, 8, 1}, {5, 17, 1}, {5, 18, 0}, {5, 0, 0}, {6, 0, 1}, {7, 23, 1}, {7, 24, 0}, {8, 8, 0}, {31, 17, 0},
    };
    for (const auto& l : links) EXPECT_EQ(Def().PatternDataHv470[l.slot].DspInfo[l.dsp].ChLink, l.link);
    EXPECT_EQ(Def().PatternDataHv470[3].PortGaIns[0], 24);
    EXPECT_EQ(Def().PatternDataHv470[7].PortGaIns[7], 54);
    // The port gain is kept in two places, PortGaIns and IoInfo, and a preset must fill both
    // alike.
    EXPECT_EQ(Def().PatternDataHv470[7].IoInfo[4].GaIns, 54);
    EXPECT_EQ(Def().PatternDataHv470[8].PortGaIns[0], 0);
    EXPECT_EQ(Cur().PortGaIns[0], 0);
    EXPECT_EQ(Def().PatternDataHv470[4].DspInfo[0].Assign.MtxSwMask, 0x0307);
    // Slot 5 widens the mask to bits 0 to 9 and reaches DSP 15 with it; slot 4 keeps the 0x0307 of
    // the current data.
    EXPECT_EQ(+Def().PatternDataHv470[5].DspInfo[15].Assign.MtxSwMask, 0x03FF);

    const auto& eq = Def().LibraryDataHv470.Entry[15];
    // An entry that has not been stored from a channel names none: 255 is no channel number.
    EXPECT_EQ(eq.SrcCh, 255);
    EXPECT_EQ(Text(eq.Name), "No.16");
    EXPECT_EQ(eq.Eq.EqBand[0].Freq, 80);  // the record every DSP channel starts from
    // Here Q is still 21; the 4 seen on DSP 0 is that channel's own adjustment.
    EXPECT_EQ(eq.Eq.EqBand[0].Q, 21);
    EXPECT_EQ(eq.Eq.GeqLevel[0], 30);
    const auto& dyn = Def().DspLibraryHv470.Entry[0];
    EXPECT_EQ(Text(dyn.Name), "No.1");
    EXPECT_EQ(dyn.Dynamics.DynGateRls, 25);
    EXPECT_EQ(dyn.Reserved21[7], 0);
}

// The older layout's rows depend on the model kind, and kind 3 fills them as well. Channel 48 goes
// to DSP 64 for kind 1 but to 55 for kind 3. A DSP number of 255 means the channel has none in
// that model, as channel 16 for kind 2. The first two mute state bytes start at 255 for kind 2 and
// at 0 for the others.
TEST_F(InitdataTest, OlderStatusRowsByModel) {
    struct Case {
        BYTE kind;
        int index;
        int ch;
        int chKind;
        int dsp;
        int state;
    } cases[] = {
        {1, 0, 0, 0, 0, 0},     {1, 0, 16, 0, 16, 0},    {1, 0, 48, 3, 64, 0},   {1, 0, 56, 3, 80, 0},
        {1, 0, 64, 4, 54, 0},   {1, 0, 67, 6, 57, 0},    {1, 0, 70, 7, 255, 0},  {1, 0, 76, 9, 255, 0},
        {2, 1, 15, 0, 15, 255}, {2, 1, 16, 0, 255, 255}, {2, 1, 70, 7, 66, 255}, {2, 1, 71, 8, 67, 255},
        {2, 1, 75, 8, 71, 255}, {2, 1, 76, 9, 58, 255},  {3, 2, 48, 3, 55, 0},   {3, 2, 76, 9, 80, 0},
    };
    for (const auto& c : cases) {
        // Each row makes the image again for its kind, so the reference to the status row is taken
        // only afterwards.
        InitMixerData(c.kind, 0);
        EXPECT_EQ(GetModelIndex(), c.index);
        const auto& row = Def().CurData.ChStatus[c.ch];
        EXPECT_EQ(row.ChKind, c.chKind) << int(c.kind) << "/" << c.ch;
        EXPECT_EQ(row.DspCh, c.dsp) << int(c.kind) << "/" << c.ch;
        EXPECT_EQ(row.MuteState[0], c.state);
        EXPECT_EQ(row.MuteState[1], c.state);
        EXPECT_EQ(row.MuteState[2], 255);
    }
}

TEST_F(InitdataTest, OlderNamesByModel) {
    InitMixerData(2, 0);
    const auto& n2 = Def().CurData.ChName;
    EXPECT_EQ(Text(n2[7]), "IN8");
    EXPECT_EQ(Text(n2[12]), "EXT1");
    EXPECT_EQ(Text(n2[15]), "EXT4");
    EXPECT_EQ(Text(n2[69]), "MAIN1");
    EXPECT_EQ(Text(n2[70]), "MONO1");
    EXPECT_EQ(Text(n2[74]), "MONO2");
    EXPECT_EQ(Def().CurData.ChStatus[70].DspCh, 66);

    // The image is made again in place, so n2 would now show the names of kind 1; its checks have
    // to come before this call.
    InitMixerData(1, 0);
    const auto& n1 = Def().CurData.ChName;
    EXPECT_EQ(Text(n1[31]), "IN32");
    // For kind 1 the buses start at channel 32 (32 + 13 is BUS14) and the matrices at 48 (48 + 15
    // is MTX16).
    EXPECT_EQ(Text(n1[45]), "BUS14");
    EXPECT_EQ(Text(n1[47]), "MAIN");
    EXPECT_EQ(Text(n1[63]), "MTX16");
    EXPECT_EQ(Def().CurData.ChStatus[70].DspCh, 255);
    EXPECT_EQ(Text(Def().PatternData[9].PatternName), "No.10");
    EXPECT_EQ(Text(Def().DspLibrary.Entry[2].Name), "No.3");
    // The older layer name carries no number, unlike CUSTOM1 to CUSTOM4 of the HV470.
    EXPECT_EQ(Text(reinterpret_cast<const char*>(Def().CurData.Console.CustomLayerName), 8), "CUSTOM");
    // The sources are characters counted on from '0', past '9' too: 48 + 15 = 63, which is '?'.
    EXPECT_EQ(Def().SysData2.DelaySource[15], '0' + 15);
}

TEST_F(InitdataTest, OlderLabelPicturesOnlyForTheOlderModels) {
    // Bytes from one picture record to the next. A picture is shorter than its record, so records
    // must be stepped by this and not by kLabelImageSize.
    const size_t stride = 23552;
    InitMixerData(1, 0);
    const auto& sys2 = Def().SysData2;
    // Record 0 is INPUT 1's picture: green ground (blue, green, red bytes).
    EXPECT_EQ(std::memcmp(sys2.LabelImage, DefaultLabelImage(0), kLabelImageSize), 0);
    EXPECT_EQ(sys2.LabelImage[0], 0x4C);
    EXPECT_EQ(sys2.LabelImage[1], 0xB1);
    EXPECT_EQ(sys2.LabelImage[2], 0x22);
    EXPECT_EQ(sys2.LabelImage[kLabelImageSize], 127) << "the rest of a record keeps the fill";
    EXPECT_EQ(std::memcmp(sys2.LabelImage + 47 * stride, DefaultLabelImage(47), kLabelImageSize), 0);
    // The pictures are split over two records: SysData2 holds 0 to 47 and SysData goes on from 48,
    // so its record 15 is picture 63.
    EXPECT_EQ(std::memcmp(Def().SysData.LabelImage + 15 * stride, DefaultLabelImage(63), kLabelImageSize), 0);
    EXPECT_EQ(Def().SysData.LabelImage[2], 0xFF) << "matrix pictures on orange";

    // For kind 3 the same areas keep the plain fill of 127, with no pictures drawn.
    InitMixerData(3, 0);
    EXPECT_EQ(Def().SysData2.LabelImage[0], 127);
    EXPECT_EQ(Def().SysData.LabelImage[0], 127);
}

TEST_F(InitdataTest, LabelPicturesCarryTheNameInBlack) {
    // Some pixel of "IN1" is dark; a picture without a name is its colour alone.
    const uint8_t* in1 = DefaultLabelImage(0);
    int dark = 0;
    // Three bytes make a pixel, and all three must be dark to count it. The green ground has 0xB1
    // in its green byte, so it never counts, only the lettering does.
    for (size_t i = 0; i < kLabelImageSize; i += 3)
        if (in1[i] < 0x20 && in1[i + 1] < 0x20 && in1[i + 2] < 0x20) ++dark;
    EXPECT_GT(dark, 50);
    const uint8_t* unused = DefaultLabelImage(47);
    // One black pixel would break the constant green byte; the assertion stops at the first one
    // instead of reporting each.
    for (size_t i = 0; i < kLabelImageSize; i += 3) ASSERT_EQ(unused[i + 1], 0xA2);
    // Pictures exist for 0 to 63 only, and an index outside gives null.
    EXPECT_EQ(DefaultLabelImage(64), nullptr);
    EXPECT_EQ(DefaultLabelImage(-1), nullptr);
}

// Making the defaults must not touch the data in use: neither the changed fader nor the live model
// byte, which stays 0 although kind 3 is asked for.
TEST_F(InitdataTest, InitLeavesTheLiveImageAlone) {
    GetCurDataHv470()->DspInfo[3].FaderLevel = 99;
    InitMixerData(3, 0);
    EXPECT_EQ(GetCurDataHv470()->DspInfo[3].FaderLevel, 99);
    EXPECT_EQ(GetAppData2()->ModelKind, 0);
}

// One value in each part of the meter data is made dirty first, so a part the reset leaves out
// would show. The second argument of InitMixerData decides whether the reset runs at all.
TEST_F(InitdataTest, MeterResetWithInit) {
    auto& meter = *GetMeterDataHv470();
    meter.ChMeter[10].Dyn1 = -5;
    meter.AecMeterGrp[2][1] = 7;
    meter.FaderUnitState.Unit[0].Connected = 1;
    GetMeterDataArea()->ChFlag[3] = 1;
    GetCurDataHv470()->DspInfo[95].SetAecMeter(2, 11);

    InitMixerData(3, 0);
    EXPECT_EQ(meter.ChMeter[10].Dyn1, -5) << "no reset without the option";

    InitMixerData(3, 1);
    for (const auto& m : meter.ChMeter) {
        // Levels rest at -70 and not at zero, so clearing the area is not enough: the levels have
        // to be written after it.
        EXPECT_EQ(m.Level, -70);
        EXPECT_EQ(m.Dyn1, 0);
        EXPECT_EQ(m.Dyn2, 0);
    }
    EXPECT_EQ(meter.TbOscLevel, -70);
    EXPECT_EQ(meter.AecMeterGrp[2][1], 0);
    EXPECT_EQ(meter.FaderUnitState.Unit[0].Connected, 0u) << "the whole area is cleared first";
    EXPECT_EQ(GetMeterDataArea()->ChFlag[3], 0);
    // The AEC meters lie in the live DSP records, outside the meter area, and the reset reaches
    // them there. All four go to -48, including number 2, which held 11.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(GetCurDataHv470()->DspInfo[95].GetAecMeter(k), -48);
}

TEST_F(InitdataTest, MeterResetAloneKeepsTheFaderUnitState) {
    auto& meter = *GetMeterDataHv470();
    meter.FaderUnitState.Unit[3].AuthState = 2;
    meter.ChMeter[0].Level = 12;
    // Called alone, the reset writes the meter values without first clearing the area, so the
    // state of the fader units survives. Through InitMixerData it is lost.
    ResetMeterData();
    EXPECT_EQ(meter.ChMeter[0].Level, -70);
    EXPECT_EQ(meter.FaderUnitState.Unit[3].AuthState, 2);
}

// The default image is made when read and can be freed between operations:
// made again it is the same, byte for byte, for every model kind; a kind
// given while it is kept makes it again in place.
TEST_F(InitdataTest, TheDefaultImageMadeAgainAfterItsReleaseIsTheSame) {
    int made = 0;
    SetDefaultDataMadeHook([&made] { ++made; });
    for (const BYTE kind : {BYTE{1}, BYTE{2}, BYTE{3}, BYTE{MODEL_KIND_HV470}}) {
        SCOPED_TRACE(int(kind));
        InitMixerData(kind, 0);
        const auto* bytes = reinterpret_cast<const BYTE*>(GetDefaultDataArea());
        // A copy is needed because the release frees the image, after which the old pointer must
        // not be read.
        const std::vector<BYTE> first(bytes, bytes + MIXER_DATA_AREA_SIZE);
        EXPECT_EQ(first[0], kind);
        ReleaseDefaultDataArea();
        // Counted after the release, so the making done by InitMixerData is left out and the next
        // read alone has to add one.
        const int before = made;
        // No kind is passed here: the image is made for the kind last given to InitMixerData,
        // which outlives the release.
        bytes = reinterpret_cast<const BYTE*>(GetDefaultDataArea());
        EXPECT_EQ(made, before + 1) << "made once on the first read after the release";
        GetDefaultDataArea();
        EXPECT_EQ(made, before + 1) << "and kept for the reads after";
        EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes));
    }
    MIXER_DATA_AREA* kept = GetDefaultDataArea();
    InitMixerData(2, 0);
    EXPECT_EQ(GetDefaultDataArea(), kept) << "made again where it is";
    EXPECT_EQ(kept->ModelKind, 2);
    // The hook holds a reference to the local counter, so it has to be removed before this test
    // returns.
    SetDefaultDataMadeHook(nullptr);
}
