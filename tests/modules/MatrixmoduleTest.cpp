// The matrix strips: the EQ curve by channel range and EQ mode with the
// crossover filter codes, the compressor curve, the buses' sends into the
// matrix, what each record field shows, the enable flags and the rules, and
// the phantom switches' events.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "Matrixstmodule.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"

namespace {

// Builds an EQ record from zeroed memory, so a field not set here reads 0. The four Q arguments go
// to bands 1, 4, 5 and 12; their defaults, 4 and 5, make MatrixEqGrafAcc report shelves, while 20
// in all four gives none.
GST_CMN_DSPCTL_EQ_INFO_HV470 Eq(int mode, int q1 = 4, int q4 = 5, int q5 = 4, int q12 = 5) {
    GST_CMN_DSPCTL_EQ_INFO_HV470 eq;
    std::memset(&eq, 0, sizeof eq);
    eq.EqMode = static_cast<uint8_t>(mode);
    eq.EqSw = 1;
    eq.Peq.HpfSw = 1;
    eq.Peq.HpfFreq = 9;
    // Each band gets its own frequency, so a band read by the wrong index shows: band index 11
    // holds 40 * 11 = 440, the value the curve test looks up. The gains are all 200 and can't tell
    // the bands apart.
    for (int b = 0; b < 12; ++b) {
        eq.EqBand[b].Freq = static_cast<int16_t>(40 * b);
        eq.EqBand[b].Q = 20;
        eq.EqBand[b].Gain = 200;
    }
    // These writes must follow the loop, which sets Q to 20 on all twelve bands and would
    // overwrite them.
    eq.EqBand[0].Q = static_cast<uint8_t>(q1);
    eq.EqBand[3].Q = static_cast<uint8_t>(q4);
    eq.EqBand[4].Q = static_cast<uint8_t>(q5);
    eq.EqBand[11].Q = static_cast<uint8_t>(q12);
    // The two crossover frequencies differ, and so do the type and slope pairs, so a swapped
    // filter shows. The high-pass (type 0, slope 1) gives curve code 1 and the low-pass (type 1,
    // slope 2) gives 6.
    eq.XoverHpfFreq = 100;
    eq.XoverLpfFreq = 380;
    eq.HpfType = 1;    // slope
    eq.HpfTypeEx = 0;  // type
    eq.LpfType = 2;    // slope
    eq.LpfTypeEx = 1;  // type
    return eq;
}

// Current data with the 16 buses on DSP channels 48-63: bus i sends to
// matrix j at level 100 + 10 i + j when bit j of `mask(i)` is set.
std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> Buses(std::uint16_t (*mask)(int)) {
    // The caller owns the returned block and may change it before use, as the test with the
    // missing DSP record does. `mask` is a plain function pointer, so the lambdas passed in can't
    // capture anything.
    auto cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
    std::memset(cur.get(), 0, sizeof *cur);
    for (int i = 0; i < 16; ++i) {
        cur->ChStatus[48 + i].DspCh = static_cast<uint8_t>(48 + i);
        GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur->DspInfo[48 + i].Assign;
        a.MtxSwMask = mask(i);
        // The level is unique for each bus within one matrix, which lets a test tell which bus
        // record was read. The largest is 100 + 150 + 15 = 265, so the levels don't all fit in a
        // byte.
        for (int j = 0; j < 16; ++j) a.MtxSendLevel[j] = static_cast<int16_t>(100 + 10 * i + j);
    }
    return cur;
}

class MatrixModuleTest : public hvtest::ModuleBoardTest {
protected:
    template <class M>
    M* Put(M* m, int x = 20) {
        Place(m, x, 10);
        board->SetTickTime(1000);
        return m;
    }
    // Gives one character per send bar in the order of Bars, '1' for a lit one, so a whole block
    // compares as one string: sends from buses 1 and 3 alone read "1010" and then zeros.
    static std::string Lit(TAssignSwitchModule* a) {
        std::string s;
        for (TDataBarEx* b : a->Bars) s += b->GetBtnState() ? '1' : '0';
        return s;
    }
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

// Type 0 yields the slope itself and type 1 yields 4 plus the slope, both for slopes 0 to 3. Type
// 2 has codes for slopes 1 and 3 only, 8 and 9. Other pairs fall back to 0, so (1, 7) gives 0 and
// not 11. As 0 is also the code of type 0 with slope 0, a caller can't read it as an error.
TEST(MatrixCurves, FilterCurveCodesByTypeAndSlope) {
    struct Case {
        int type, slope, code;
    };
    const Case cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 0, 4}, {1, 1, 5}, {1, 3, 7}, {2, 0, 0},  {2, 1, 8},
                          {2, 2, 0}, {2, 3, 9}, {0, 4, 0}, {1, 7, 0}, {3, 1, 0}, {255, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(FilterCurveCode(c.type, c.slope), c.code) << c.type << "," << c.slope;
}

// Channels 67 to 74 draw twelve bands and 75 to 82 draw four, both with the mode's crossover
// filters; inputs draw four bands with their own high-pass. Mode 1 puts the low-pass in place of
// the first high shelf, mode 2 the high-pass in place of the first low shelf, and mode 3 does
// both. Mode 7 acts as mode 3. The second shelf pair exists with twelve bands only and doesn't
// depend on the mode.
TEST(MatrixCurves, TheEqCurveFollowsTheChannelRangeAndTheEqMode) {
    struct Case {
        int ch, mode;
        int count, kind, low1, high1, low2, high2;
        bool lpf, hpf, input;
    };
    // The rows take both ends of each matrix range and the channels just outside, 66 and 83, where
    // an off-by-one in the range test would show. Channel 48, a bus, likewise gets no bands.
    const Case cases[] = {
        {75, 0, 4, 2, 1, 2, 0, 0, false, false, false}, {82, 1, 4, 3, 1, 0, 0, 0, true, false, false},
        {75, 2, 4, 4, 0, 2, 0, 0, false, true, false},  {80, 3, 4, 5, 0, 0, 0, 0, true, true, false},
        {80, 7, 4, 5, 0, 0, 0, 0, true, true, false},   {67, 0, 12, 2, 1, 2, 1, 2, false, false, false},
        {74, 1, 12, 3, 1, 0, 1, 2, true, false, false}, {70, 2, 12, 4, 0, 2, 1, 2, false, true, false},
        {67, 3, 12, 5, 0, 0, 1, 2, true, true, false},  {0, 3, 4, 1, 1, 2, 0, 0, false, false, true},
        {31, 1, 4, 1, 1, 2, 0, 0, false, false, true},  {48, 3, 0, 0, 0, 0, 0, 0, false, false, false},
        {66, 0, 0, 0, 0, 0, 0, 0, false, false, false}, {83, 2, 0, 0, 0, 0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        const TEqGrafAcc a = MatrixEqGrafAcc(Eq(c.mode), c.ch);
        const std::string at = std::to_string(c.ch) + " mode " + std::to_string(c.mode);
        // The EQ switch is copied for channels that draw nothing too: channel 48 has a band count
        // of 0 and still reports 1 here.
        EXPECT_EQ(a.EqOnFlag, 1) << at;
        EXPECT_EQ(a.BandCount, c.count) << at;
        EXPECT_EQ(a.FilterKind, c.kind) << at;
        EXPECT_EQ(a.LowShelf1, c.low1) << at;
        EXPECT_EQ(a.HighShelf1, c.high1) << at;
        EXPECT_EQ(a.LowShelf2, c.low2) << at;
        EXPECT_EQ(a.HighShelf2, c.high2) << at;
        EXPECT_EQ(a.LpfFreqPos, c.lpf ? GetEqGrafValue(380) : 0) << at;
        EXPECT_EQ(a.LpfCurve, c.lpf ? 6 : 0) << at;  // LPF type 1, slope 2
        // A crossover high-pass position goes through GetEqGrafValue, but an input's high-pass
        // passes its stored step, 9, unconverted. The order of the two conditions doesn't matter,
        // since no row sets both.
        EXPECT_EQ(a.HpfFreqPos, c.hpf ? GetEqGrafValue(100) : c.input ? 9 : 0) << at;
        EXPECT_EQ(a.HpfCurve, c.hpf ? 1 : 0) << at;  // HPF type 0, slope 1
        EXPECT_EQ(a.InputFilter, c.input ? 1 : 0) << at;
        EXPECT_EQ(a.HpfOnFlag, c.input ? 1 : 0) << at;
        // The bands themselves go through the graph's tables on every channel.
        EXPECT_EQ(a.BandFreq[11], GetEqGrafValue(440)) << at;
        EXPECT_EQ(a.BandGain[5], GetEqGrafValue2(200)) << at;
    }
    // Shelf fields need the shelf types.
    const TEqGrafAcc plain = MatrixEqGrafAcc(Eq(0, 20, 20, 20, 20), 67);
    EXPECT_EQ(plain.LowShelf1 + plain.HighShelf1 + plain.LowShelf2 + plain.HighShelf2, 0);
}

TEST(MatrixCurves, ThruBandsAreLeftOutAndOnlyFourteenThruFlagsCount) {
    // Mode 3 on a twelve-band channel puts both crossover filters in the curve, so flags 12 and 13
    // have something to switch off.
    GST_CMN_DSPCTL_EQ_INFO_HV470 eq = Eq(3);
    eq.EqBandSw = 0xF001;  // band 1, then bits 12-15
    const TEqGrafAcc a = MatrixEqGrafAcc(eq, 67);
    EXPECT_EQ(a.BandOff[0], 1);
    EXPECT_EQ(a.BandOff[1], 0);
    EXPECT_EQ(a.BandOff[12], 1);  // the crossover high-pass
    EXPECT_EQ(a.BandOff[13], 1);  // the crossover low-pass
    // Bits 14 and 15 are set in 0xF001 as well, yet their flags stay 0: the copy stops after bit
    // 13.
    EXPECT_EQ(a.BandOff[14], 0);
    EXPECT_EQ(a.BandOff[15], 0);
}

// The gate is switched on all through this test and its threshold is passed on, but it never
// counts towards the curve's state: with the compressor also on, the result is CompOnly and not
// BothOn.
TEST(MatrixCurves, TheCompressorAloneDrawsTheCurve) {
    GST_CMN_DSPCTL_DYNAMICS_INFO d{};
    d.DynGateSw = 1;
    d.DynGateTh = 33;
    d.DynCompTh = 20;
    d.DynCompRatio = 31;
    TDynGrafAcc off = MatrixDynGrafAcc(d);
    EXPECT_EQ(off.BothOn + off.GateOnly + off.CompOnly, 0);
    EXPECT_EQ(off.GateThresholdPos, 33);
    // The compressor threshold is doubled before the table lookup, so the stored 20 is looked up
    // as 40. The gate threshold above is passed on as it is.
    EXPECT_EQ(off.CompThresholdPos, GetDynGrafValue2(40));
    // Any nonzero switch byte would have to count as on for 2 to work; the flag that comes out is
    // still exactly 1.
    d.DynCompSw = 2;
    TDynGrafAcc on = MatrixDynGrafAcc(d);
    EXPECT_EQ(on.CompOnly, 1);
    EXPECT_EQ(on.BothOn, 0);
}

TEST(MatrixCurves, TheBusesSendsIntoAMatrixComeFromEachBusRecord) {
    // Odd indexes send to matrix 3 (bit 2) and even ones to matrix 16 (bit 15), so the two
    // matrices read below must show opposite patterns.
    auto cur = Buses([](int i) -> std::uint16_t { return i % 2 ? 1u << 2 : 1u << 15; });
    cur->ChStatus[48 + 5].DspCh = 200;  // bus 6 has no DSP record
    // Channel 69 is matrix index 69 - 67 = 2. Bus index 1 therefore shows level 100 + 10 + 2 =
    // 112, and a bus whose send is off still shows its level. Index 5, which points past the DSP
    // records, shows off and 0.
    const TMatrixAssign_HV470 m3 = MatrixBusSends(69, *cur);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m3.IsOn[i], i % 2 && i != 5 ? 1 : 0) << i;
        EXPECT_EQ(m3.Level[i], i == 5 ? 0 : 100 + 10 * i + 2) << i;
        EXPECT_EQ(m3.IsPan[i], 0) << i;
    }
    // The last matrix, 82 - 67 = 15, reads the top mask bit, and bus index 0 gives level 100 + 0 +
    // 15 = 115.
    const TMatrixAssign_HV470 m16 = MatrixBusSends(82, *cur);
    EXPECT_EQ(m16.IsOn[0], 1);
    EXPECT_EQ(m16.IsOn[1], 0);
    EXPECT_EQ(m16.Level[0], 115);
    // A channel that is no matrix shows no send at all.
    for (int ch : {66, 83, 0, -1, 200}) {
        const TMatrixAssign_HV470 none = MatrixBusSends(ch, *cur);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(none.IsOn[i] + none.Level[i], 0) << ch << " " << i;
    }
}

TEST_F(MatrixModuleTest, TheMonoStripShowsItsRecordAndTheBusSends) {
    auto* m = Put(new TMatrixModule(form, 3));
    m->SetPhantomEnable(true);
    m->SetInputEnable(true);
    m->SetGainEnable(true);
    // The first four buses send to matrix 1, which is channel 67. Bar 5 has no send but must still
    // stand at 100 + 50 + 0 = 150.
    auto cur = Buses([](int i) -> std::uint16_t { return i < 4 ? 1u << 0 : 0; });
    TModuleCHData_HV470 rec = hvtest::SampleChData470(0);
    rec.DspInfo.Eq = Eq(1);
    rec.IoInfo.Phantom = 1;
    rec.IoInfo.GaIns = 40;
    rec.DspInfo.GaGain = 90;
    m->SetChData(67, rec, 0, true, *cur);
    EXPECT_EQ(m->GetCH(), 67);
    EXPECT_EQ(Lit(m->AssignModule), "1111000000000000");
    EXPECT_EQ(m->AssignModule->Bars[5]->GetPosition(), 150);  // an off send shows its level
    EXPECT_EQ(m->InputBar->GetPosition(), 40);
    EXPECT_EQ(m->GainBar->GetPosition(), 90);
    EXPECT_TRUE(m->PhantomSwitch->BtnState());
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), rec.DspInfo.FaderLevel);
    EXPECT_TRUE(m->MeterModule->CHSwitch->BtnState());
    EXPECT_FALSE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
    EXPECT_EQ(m->EqGrafEx->EqGraf->EqData().BandCount, 12);
    EXPECT_EQ(m->EqGrafEx->EqGraf->EqData().FilterKind, 3);
    EXPECT_EQ(m->GetLPFFileterMode(rec.DspInfo.Eq), 6);
    // The getter gives the high-pass code from the record although EQ mode 1 draws the low-pass
    // alone; the mode decides what the curve uses, not what this returns.
    EXPECT_EQ(m->GetHPFFileterMode(rec.DspInfo.Eq), 1);
    EXPECT_TRUE(m->DynGrafEx->GrafSwitch()->BtnState());
    EXPECT_EQ(m->DynGrafEx->DynGraf()->DynData().CompOnly, 1);
    // Matrix 9 on the same module: four bands.
    m->SetChData(75, rec, 0, true, *cur);
    EXPECT_EQ(m->EqGrafEx->EqGraf->EqData().BandCount, 4);
    // Channel 75 is matrix index 8. No bus has that mask bit set, so the bars lit for channel 67
    // must go dark again: a refresh has to clear bars as well as light them.
    EXPECT_EQ(Lit(m->AssignModule), "0000000000000000");
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MatrixModuleTest, TheStereoStripShowsBothSidesAndOnlyTheLeftMatrixSends) {
    auto* m = Put(new TMatrixSTModule(form, 3));
    m->SetPhantomLEnable(true);
    m->SetPhantomREnable(true);
    m->SetInputLEnable(true);
    m->SetInputREnable(true);
    // Bus 3 sends to matrix 3, the left side, and bus 4 to matrix 4, the right. If the strip mixed
    // in the right side's sends, a second bar would light.
    auto cur = Buses([](int i) -> std::uint16_t { return i == 2 ? 1u << 2 : i == 3 ? 1u << 3 : 0; });
    TModuleCHData_HV470 l = hvtest::SampleChData470(0), r = hvtest::SampleChData470(1);
    l.IoInfo.GaIns = 20;
    r.IoInfo.GaIns = 50;
    l.IoInfo.Phantom = 1;
    // Only the value 1 lights a phantom switch. The right side gets 2 to show that the byte isn't
    // simply tested for nonzero.
    r.IoInfo.Phantom = 2;
    l.DspInfo.FaderLevel = 100;
    r.DspInfo.FaderLevel = 180;
    m->SetChData(69, l, r, 0, false, *cur);
    EXPECT_EQ(Lit(m->AssignModule), "0010000000000000");  // matrix 3, not 4
    EXPECT_EQ(m->InputBarL->GetPosition(), 20);
    EXPECT_EQ(m->InputBarR->GetPosition(), 50);
    // The two sides share one gain bar, and it takes the left record's value.
    EXPECT_EQ(m->GainBar->GetPosition(), l.DspInfo.GaGain);
    EXPECT_TRUE(m->PhantomSwitchL->BtnState());
    EXPECT_FALSE(m->PhantomSwitchR->BtnState());
    EXPECT_EQ(m->MeterModuleL->Fader->Fader()->Position(), 100);
    EXPECT_EQ(m->MeterModuleR->Fader->Fader()->Position(), 180);
    EXPECT_EQ(m->EqGrafEx->EqGraf->EqData().BandCount, 12);
}

TEST_F(MatrixModuleTest, EnableFlagsShowTheHeadAmpControlsAndTheSplitRuleFollowsThePhantomSwitches) {
    auto* mono = Put(new TMatrixModule(form, 3));
    // The head amp controls start hidden, and each has its own flag: showing the input bar leaves
    // the phantom switch hidden.
    EXPECT_FALSE(mono->PhantomSwitch->Visible());
    EXPECT_FALSE(mono->InputBar->Visible());
    EXPECT_FALSE(mono->GainBar->Visible());
    mono->SetInputEnable(true);
    EXPECT_TRUE(mono->InputBar->Visible());
    EXPECT_FALSE(mono->PhantomSwitch->Visible());

    auto* st = Put(new TMatrixSTModule(form, 3), 100);
    EXPECT_EQ(hvtest::PixelOf(st, 48, 20), 0x343431);
    // One side is enough to bring up the split rule at x 48. It turns black at y 20 and not at y
    // 45, and goes back to the background colour when the last phantom switch is hidden.
    st->SetPhantomREnable(true);
    EXPECT_TRUE(st->PhantomSwitchR->Visible());
    EXPECT_FALSE(st->PhantomSwitchL->Visible());
    EXPECT_EQ(hvtest::PixelOf(st, 48, 20), clBlack);
    EXPECT_EQ(hvtest::PixelOf(st, 48, 45), 0x343431);
    st->SetPhantomREnable(false);
    EXPECT_EQ(hvtest::PixelOf(st, 48, 20), 0x343431);
    // The horizontal rules are drawn whatever the enable flags say. The same rows are probed near
    // the right edge of both strips, x 93 on the stereo one and x 46 on the mono one.
    for (int y : {383, 384, 505, 506, 525, 529}) {
        EXPECT_EQ(hvtest::PixelOf(st, 93, y), clBlack) << y;
        EXPECT_EQ(hvtest::PixelOf(mono, 46, y), clBlack) << y;
    }
    for (int y : {383, 384, 505, 506}) EXPECT_EQ(hvtest::PixelOf(st, 95, y), 0x343431) << y;  // they stop at 94
}

TEST_F(MatrixModuleTest, ThePhantomSwitchesReportWithTheModuleAsSender) {
    auto* mono = Put(new TMatrixModule(form, 3));
    auto* st = Put(new TMatrixSTModule(form, 3), 100);
    mono->SetPhantomEnable(true);
    st->SetPhantomLEnable(true);
    st->SetPhantomREnable(true);
    mono->OnPhantomChange = Record(mono, "+48");
    st->OnPhantomLChange = Record(st, "+48 L");
    st->OnPhantomRChange = Record(st, "+48 R");
    auto cur = Buses([](int) -> std::uint16_t { return 0; });
    TModuleCHData_HV470 rec = hvtest::SampleChData470(0);
    // With phantom stored as 0 the switches start off, so a first click must report "on". The
    // handlers are attached before the data goes in, so an event raised by the refresh would turn
    // up in the list checked below.
    rec.IoInfo.Phantom = 0;
    mono->SetChData(70, rec, 0, false, *cur);
    st->SetChData(71, rec, rec, 0, false, *cur);
    Click(mono->PhantomSwitch);
    Click(st->PhantomSwitchL);
    Click(st->PhantomSwitchR);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48 on", "+48 L on", "+48 R on"}));
    // The events no control raises still reach their handlers.
    mono->OnTbMixChange = Record(mono, "TB");
    st->OnAirRMtxChange = Record(st, "AIR R");
    // The sender passed in is null, yet Record's check expects the module: the handler has to put
    // itself in as the sender instead of passing its argument on.
    mono->BtnTbChange(nullptr, true);
    st->BtnAirRChange(nullptr, false);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"TB on", "AIR R off"}));
}

TEST_F(MatrixModuleTest, TheOlderStripShowsTheBusesOfItsOwnRecordAndLeavesTheRestAlone) {
    auto* m = Put(new TMatrixModule(form));
    EXPECT_EQ(m->SimpleMode, 1);
    EXPECT_EQ(m->AssignModule->SimpleMode, 1);
    EXPECT_EQ(m->AssignModule->Mode(), 4);
    EXPECT_EQ(m->AssignModule->Caption(), "BUS");
    TModuleCHData rec = hvtest::SampleChDataOld(0);
    // 0x2005 has bits 0, 2 and 13 set. The older record has 14 buses, so the last two of the 16
    // bars stay dark.
    rec.DspInfo.Assign.MixSwMask = 0x2005;  // buses 1, 3, 14
    for (int i = 0; i < 14; ++i) rec.DspInfo.Assign.AuxSendLevel[i] = static_cast<uint8_t>(10 + i);
    rec.DspInfo.Dynamics.DynCompSw = 0;
    // This must be a copy taken before the refresh. The memcmp below then shows that the older
    // SetChData leaves the EQ curve's data untouched byte for byte.
    const TEqGrafAcc before = m->EqGrafEx->EqGraf->EqData();
    m->SetChData(48, rec, 0, false);
    EXPECT_EQ(Lit(m->AssignModule), "1010000000000100");
    // Bar 13 shows the level 10 + 13 = 23, taken from the strip's own record; no bus records are
    // passed in here.
    EXPECT_EQ(m->AssignModule->Bars[13]->GetPosition(), 23);
    EXPECT_TRUE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
    EXPECT_FALSE(m->DynGrafEx->GrafSwitch()->BtnState());
    EXPECT_EQ(std::memcmp(&before, &m->EqGrafEx->EqGraf->EqData(), sizeof before), 0);
    EXPECT_FALSE(m->InputBar->Visible());

    auto* st = Put(new TMatrixSTModule(form), 100);
    EXPECT_EQ(st->AssignModule->Mode(), 0);  // the older stereo strip keeps its block as built
    EXPECT_EQ(st->AssignModule->Caption(), "-");
    auto* st470 = Put(new TMatrixSTModule(form, 3), 200);
    EXPECT_EQ(st470->AssignModule->Mode(), 4);
    EXPECT_EQ(st470->AssignModule->Caption(), "BUS");
    EXPECT_EQ(st470->MeterModuleL->SimpleMode, 3);
}
