// The strips' shared conversions: whole graph records for the dynamics and
// EQ curves of both families, and the D-NOTCH indicator rule.
#include <gtest/gtest.h>

#include <cstring>

#include "Modulegraf.h"

namespace {

// Builds a zeroed record and sets the two switches, the two thresholds and the ratio. The two
// thresholds sit next to each other in the argument list, gate first. The 9 in the two unused
// fields appears in no expected record below, so a conversion that read one of them by mistake
// would fail.
GST_CMN_DSPCTL_DYNAMICS_INFO Dyn(uint8_t gate, uint8_t gateTh, uint8_t compTh, uint8_t ratio, uint8_t comp) {
    GST_CMN_DSPCTL_DYNAMICS_INFO d{};
    d.DynGateSw = gate;
    d.DynGateTh = gateTh;
    d.DynCompTh = compTh;
    d.DynCompRatio = ratio;
    d.DynCompSw = comp;
    d.DynGateAtt = 9;  // fields the curve does not use
    d.DynCompGain = 9;
    return d;
}

// Uses EXPECT, so one run reports each field that differs, labelled with the case name.
void ExpectAcc(const TDynGrafAcc& got, const TDynGrafAcc& want, const char* name) {
    EXPECT_EQ(got.BothOn, want.BothOn) << name;
    EXPECT_EQ(got.GateOnly, want.GateOnly) << name;
    EXPECT_EQ(got.CompOnly, want.CompOnly) << name;
    EXPECT_EQ(got.GateThresholdPos, want.GateThresholdPos) << name;
    EXPECT_EQ(got.CompThresholdPos, want.CompThresholdPos) << name;
    EXPECT_EQ(got.CompRatioPos, want.CompRatioPos) << name;
}

// Field by field, then the whole record, so that a stray field shows too.
void ExpectAcc(const TEqGrafAcc& got, const TEqGrafAcc& want, const char* name) {
    EXPECT_EQ(got.EqOnFlag, want.EqOnFlag) << name;
    EXPECT_EQ(got.HpfOnFlag, want.HpfOnFlag) << name;
    EXPECT_EQ(got.HpfFreqPos, want.HpfFreqPos) << name;
    EXPECT_EQ(got.InputFilter, want.InputFilter) << name;
    EXPECT_EQ(got.FilterKind, want.FilterKind) << name;
    EXPECT_EQ(got.LowShelf1, want.LowShelf1) << name;
    EXPECT_EQ(got.HighShelf1, want.HighShelf1) << name;
    EXPECT_EQ(got.BandCount, want.BandCount) << name;
    // Entries past the filled ones are compared too, so a conversion must leave them zero, as in a
    // value-initialised record.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got.BandOff[i], want.BandOff[i]) << name << " off " << i;
    for (int b = 0; b < 31; ++b) {
        EXPECT_EQ(got.BandType[b], want.BandType[b]) << name << " band " << b;
        EXPECT_EQ(got.BandFreq[b], want.BandFreq[b]) << name << " band " << b;
        EXPECT_EQ(got.BandGain[b], want.BandGain[b]) << name << " band " << b;
    }
    // The byte comparison also covers any padding, so it passes only when both records hold the
    // same bytes there.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << name;
}

}  // namespace

TEST(ModuleGrafTest, DynamicsRecordsOfBothLayouts) {
    struct Case {
        const char* name;
        GST_CMN_DSPCTL_DYNAMICS_INFO info;
        bool hv470;
        bool on;
        TDynGrafAcc acc;
    };
    // Thresholds and ratio are expected even for a section that is off: "neither" has all three
    // flags 0 but still carries 7, 10 and 3. At most one of the three flags is set in a row.
    const Case cases[] = {
        {"both on", Dyn(1, 20, 40, 12, 1), true, true, {1, 0, 0, 20, 40, 12}},
        {"gate only", Dyn(1, 5, 0, 0, 0), true, true, {0, 1, 0, 5, 0, 0}},
        {"compressor only", Dyn(0, 5, 60, 30, 1), true, true, {0, 0, 1, 5, 60, 30}},
        {"neither", Dyn(0, 7, 10, 3, 0), true, false, {0, 0, 0, 7, 10, 3}},
        // A switch byte other than 1 draws its curve but does not light the switch.
        {"switch bytes of 2", Dyn(2, 1, 1, 1, 2), true, false, {1, 0, 0, 1, 1, 1}},
        // Past the ends of the tables: the nearest end (30 is the infinite ratio).
        {"ratio 31 and threshold 70", Dyn(0, 0, 70, 31, 1), true, true, {0, 0, 1, 0, 60, 30}},
        {"older values as stored", Dyn(1, 3, 70, 31, 1), false, true, {1, 0, 0, 3, 70, 31}},
    };
    for (const Case& c : cases) {
        // The switch rule takes no layout argument, so it must give the same answer for both
        // families; only the curve record depends on hv470.
        EXPECT_EQ(StripDynOn(c.info), c.on) << c.name;
        ExpectAcc(StripDynGrafAcc(c.info, c.hv470), c.acc, c.name);
    }
}

TEST(ModuleGrafTest, OlderEqRecordDrawsFourBandsAsStoredWithTheInputHighPass) {
    GST_CMN_DSPCTL_EQ_INFO eq{};
    eq.EqSw = 1;
    eq.Peq.HpfSw = 1;
    eq.Peq.HpfFreq = 17;
    // Columns are Freq, Q and Gain. The last four rows hold values that must not reach the result,
    // since only the first four bands are drawn.
    const uint8_t bands[8][3] = {{10, 4, 40}, {40, 20, 30}, {80, 6, 25}, {110, 5, 50},
                                 {90, 9, 9},  {91, 9, 9},   {92, 9, 9},  {93, 9, 9}};
    for (int b = 0; b < 8; ++b) {
        eq.EqBand[b].Freq = bands[b][0];
        eq.EqBand[b].Q = bands[b][1];
        eq.EqBand[b].Gain = bands[b][2];
    }
    TEqGrafAcc want{};
    want.EqOnFlag = 1;
    want.HpfOnFlag = 1;
    want.HpfFreqPos = 17;
    want.InputFilter = 1;
    // A Q of 4 in band 0 gives LowShelf1 = 1, and a Q of 5 in band 3 gives HighShelf1 = 2.
    want.LowShelf1 = 1;
    want.HighShelf1 = 2;
    want.BandCount = 4;
    for (int b = 0; b < 4; ++b) {
        want.BandFreq[b] = bands[b][0];
        // The stored Q byte becomes the band type.
        want.BandType[b] = bands[b][1];
        want.BandGain[b] = bands[b][2];
    }
    ExpectAcc(StripEqGrafAcc(eq), want, "shelves on");

    // Other band types: no shelves; EQ byte 2 is not "on".
    eq.EqBand[0].Q = 5;
    // The same two codes, now swapped between the end bands, give no shelf: each code counts only
    // in its own band.
    eq.EqBand[3].Q = 4;
    eq.EqSw = 2;
    want.LowShelf1 = 0;
    want.HighShelf1 = 0;
    // Only the EQ flag drops; the high-pass flag stays 1, because it comes from its own switch.
    want.EqOnFlag = 0;
    want.BandType[0] = 5;
    want.BandType[3] = 4;
    ExpectAcc(StripEqGrafAcc(eq), want, "no shelves");
    EXPECT_FALSE(StripEqOn(eq.EqSw));
}

TEST(ModuleGrafTest, Hv470EqRecordByChannelWithThruBandsLeftOut) {
    GST_CMN_DSPCTL_EQ_INFO_HV470 eq{};
    eq.EqSw = 1;
    eq.Peq.HpfSw = 1;
    eq.Peq.HpfFreq = 33;
    for (int b = 0; b < 12; ++b) {
        eq.EqBand[b].Freq = static_cast<int16_t>(40 * b);
        eq.EqBand[b].Q = static_cast<uint8_t>(10 + b);
        eq.EqBand[b].Gain = static_cast<int16_t>(25 * b);
    }
    eq.EqBand[0].Q = 4;
    eq.EqBand[3].Q = 5;
    eq.EqBand[5].Freq = 600;  // beyond the table: its end
    eq.EqBand[6].Gain = -5;
    // Bit n of the mask becomes BandOff[n], so bits 2 and 12 set BandOff[2] and BandOff[12]. Index
    // 12 lies past the twelve bands.
    eq.EqBandSw = (1u << 2) | (1u << 12);  // band 3 and the crossover high-pass THRU

    // Fills the part that is the same for every channel. All twelve bands are expected even where
    // BandCount is 4 or 0.
    auto bands = [&](TEqGrafAcc& a) {
        a.EqOnFlag = 1;
        for (int b = 0; b < 12; ++b) {
            a.BandType[b] = eq.EqBand[b].Q;
            // Band 5 is stored as 600 and must be looked up as 480, while the others use their own
            // 40 * b.
            a.BandFreq[b] = GetEqGrafValue(b == 5 ? 480 : 40 * b);
            // The gain of -5 in band 6 must be looked up as 0.
            a.BandGain[b] = GetEqGrafValue2(b == 6 ? 0 : 25 * b);
        }
        a.BandOff[2] = 1;
        a.BandOff[12] = 1;
    };
    TEqGrafAcc input{};
    bands(input);
    input.BandCount = 4;
    input.LowShelf1 = 1;
    input.HighShelf1 = 2;
    input.HpfOnFlag = 1;
    input.HpfFreqPos = 33;
    input.InputFilter = 1;
    input.FilterKind = 1;
    // BandCount, the shelves and the high-pass fields stay zero here, although the source record
    // has HpfSw set and the shelf codes in place. The channel alone decides.
    TEqGrafAcc other{};
    bands(other);

    ExpectAcc(StripEqGrafAcc(eq, 0), input, "input 1");
    // Channels 0 to 31 count as inputs; 31 and 32 test both sides of that limit, and -1 must fall
    // on the other side.
    ExpectAcc(StripEqGrafAcc(eq, 31), input, "input 32");
    ExpectAcc(StripEqGrafAcc(eq, 32), other, "input 33");
    ExpectAcc(StripEqGrafAcc(eq, 40), other, "input 41");
    ExpectAcc(StripEqGrafAcc(eq, -1), other, "no channel");
    // Spot values of the tables, so that a wrong table shows as well.
    EXPECT_EQ(input.BandFreq[2], GetEqGrafValue(80));
    EXPECT_EQ(StripEqGrafAcc(eq, 0).BandGain[6], 0);
    // The expected records call the same lookup functions, so only fixed numbers such as this one
    // can reveal a change in the table itself.
    EXPECT_EQ(StripEqGrafAcc(eq, 0).BandFreq[5], 123);
}

// States 1 and 2 light the indicator, 0 and 3 do not, and with the switch off even 1 and 2 stay
// dark.
TEST(ModuleGrafTest, ADNotchIndicatorIsLitOnlyWithTheSwitchOnAndAnActiveFilter) {
    const struct {
        bool on;
        uint8_t state;
        bool lit;
    } cases[] = {{true, 0, false}, {true, 1, true},   {true, 2, true},
                 {true, 3, false}, {false, 1, false}, {false, 2, false}};
    // The cast prints the state as a number; a uint8_t would be streamed as a character.
    for (const auto& c : cases) EXPECT_EQ(DNotchLit(c.on, c.state), c.lit) << c.on << " " << int(c.state);
}
