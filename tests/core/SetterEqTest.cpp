// Setters of the filters, the parametric EQ and the graphic EQ.
#include "SetterTestSupport.h"

using namespace settertest;

using EqSetters = SetterTest;

namespace {
// Returns a reference into the current image, so a test can prepare state and read results through
// it. The index is a DSP channel, not a console channel.
GST_CMN_DSPCTL_EQ_INFO_HV470& Eq(int dsp) { return Dsp470(dsp).Eq; }
}  // namespace

// SETTER_OK doesn't prove that a value was stored: a band that the channel lacks in its present
// mode is skipped with the same result. Each case therefore checks the return codes, the stored
// frequency and the sent entry separately.
TEST_F(EqSetters, BandsOfAChannelFollowItsEqMode) {
    struct Case {
        const char* what;
        int dsp, mode, band, test;
        int gainResult;  // SetEqGain (always tested, bands 0..11)
        int freqResult;  // SetEqFHv470 with the band test given
        // False covers two outcomes, a call that is refused and a call that answers SETTER_OK but
        // skips the band.
        bool freqStored;
    } cases[] = {
        {"MATRIX 9 in mode 0 lacks band 5", kMtx9, 0, 5, 1, SETTER_OK, SETTER_OK, false},
        {"MATRIX 1 in mode 0 has band 5", kMtx1, 0, 5, 1, SETTER_OK, SETTER_OK, true},
        {"MATRIX 1 in mode 3 lacks band 2", kMtx1, 3, 2, 1, SETTER_OK, SETTER_OK, false},
        {"without the band test it has it", kMtx1, 3, 2, 0, SETTER_OK, SETTER_OK, true},
        {"MATRIX 1 in mode 2 has band 12", kMtx1, 2, 12, 1, SETTER_RANGE, SETTER_OK, true},
        {"MATRIX 9 in mode 1 has band 13", kMtx9, 1, 13, 1, SETTER_RANGE, SETTER_OK, true},
        {"INPUT 3 has bands 0..3 only", kIn3, 0, 4, 0, SETTER_OK, SETTER_OK, false},
        {"BUS 1 refuses frequency, skips gain", kBus1, 0, 1, 1, SETTER_OK, SETTER_NO_MODEL, false},
        {"TB/OSC likewise", kTbOsc, 0, 1, 1, SETTER_OK, SETTER_NO_MODEL, false},
        {"band 14 does not exist", kMtx1, 0, 14, 1, SETTER_RANGE, SETTER_RANGE, false},
        {"a mode above 3 takes every band", kMtx9, 5, 11, 1, SETTER_OK, SETTER_OK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new image per case keeps one case's mode and frequencies out of the next. The 0
        // expected below for an unstored frequency depends on that.
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        Eq(c.dsp).EqMode = static_cast<BYTE>(c.mode);
        // The gain setter takes no band test argument and ends at band 11. Bands 12 and 13 are
        // refused here even in the cases where the frequency setter accepts them.
        EXPECT_EQ(SetEqGain(SETTER_FLAGS_ONLINE, 0, c.dsp, c.band, 151), c.gainResult);
        EXPECT_EQ(SetEqFHv470(SETTER_FLAGS_ONLINE, 0, c.dsp, c.band, 300, c.test), c.freqResult);
        // Bands 12 and 13 have no element in EqBand; their frequencies are the two crossover
        // fields. Band 14 has no field at all, so it reads as 0 and must not index the array.
        const int stored = c.band < 12    ? Eq(c.dsp).EqBand[c.band].Freq
                           : c.band == 12 ? Eq(c.dsp).XoverHpfFreq
                           : c.band == 13 ? Eq(c.dsp).XoverLpfFreq
                                          : 0;
        // MATRIX 1 in mode 3 shows the effect of the band test: band 2 stays at 0 with test 1 and
        // becomes 300 with test 0, while both calls return SETTER_OK.
        EXPECT_EQ(stored, c.freqStored ? 300 : 0);
        if (c.freqStored) {
            // The gain call before may have sent an entry of its own, so the last entry is the one
            // that belongs to the frequency.
            const auto got = Sent();
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.back().Id, kEqBandFreqIds[c.band]);
            // 300 does not fit into one byte, so the value has to travel as two.
            EXPECT_EQ(got.back().Value.size(), 2u);
        }
    }
}

TEST_F(EqSetters, ModeChangeResetsTheCrossoverAndTheBandsItTakes) {
    // Fills the EQ with values that differ from the defaults, so that a reset field can be told
    // from an untouched one. It must run before each mode change, because the previous change has
    // overwritten the fields.
    auto prime = [](int mode) {
        GST_CMN_DSPCTL_EQ_INFO_HV470& eq = Eq(kMtx1);
        eq.EqMode = static_cast<BYTE>(mode);
        // The 1, 2 and 3 are the markers for Freq, Q and Gain that the checks below expect back in
        // bands without a reset.
        for (auto& b : eq.EqBand) b = {1, 2, 0, 3, {}};
        eq.XoverHpfFreq = eq.XoverLpfFreq = 5;
        eq.HpfType = eq.LpfType = eq.HpfTypeEx = eq.LpfTypeEx = 7;
        eq.EqBandSw = 0x3FFF;
    };
    // In these cases a change to mode 2 resets bands 0 and 1, to mode 1 bands 2 and 3, to mode 3
    // both pairs and to mode 0 neither. The crossover is reset in all four.
    struct Case {
        int from, to;
        bool bands01, bands23;
    } cases[] = {{0, 3, true, true}, {1, 2, true, false}, {3, 0, false, false}, {2, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        prime(c.from);
        EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_OFFLINE, 0, kMtx1, static_cast<BYTE>(c.to), 1), SETTER_OK);
        const GST_CMN_DSPCTL_EQ_INFO_HV470& eq = Eq(kMtx1);
        EXPECT_EQ(eq.EqMode, c.to);
        EXPECT_EQ(int(eq.XoverHpfFreq), 96);
        EXPECT_EQ(int(eq.XoverLpfFreq), 96);
        EXPECT_EQ(eq.HpfType, 1);
        EXPECT_EQ(eq.LpfTypeEx, 0);
        // Bits 12 and 13, the switches of the two crossover bands, are cleared. The twelve bits of
        // the ordinary bands stay: 0x3FFF becomes 0x0FFF.
        EXPECT_EQ(int(eq.EqBandSw), 0x0FFF);
        // DSP channel 71 takes the defaults of the other DSP channels.
        EXPECT_EQ(int(eq.EqBand[0].Freq), c.bands01 ? 80 : 1);
        EXPECT_EQ(int(eq.EqBand[1].Gain), c.bands01 ? 150 : 3);
        EXPECT_EQ(int(eq.EqBand[3].Freq), c.bands23 ? 224 : 1);
        EXPECT_EQ(eq.EqBand[2].Q, c.bands23 ? 21 : 2);
        // Band 4 belongs to neither pair and keeps its marker in every case.
        EXPECT_EQ(int(eq.EqBand[4].Freq), 1);
    }
    // No reset without the reset argument or without a change.
    prime(0);
    // The last argument asks for the reset. With 0 the mode changes from 0 to 3, but the crossover
    // keeps its marker 5.
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_OFFLINE, 0, kMtx1, 3, 0), SETTER_OK);
    EXPECT_EQ(int(Eq(kMtx1).XoverHpfFreq), 5);
    prime(3);
    // Here the reset is asked for, but the mode is 3 already, so the marker survives again.
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_OFFLINE, 0, kMtx1, 3, 1), SETTER_OK);
    EXPECT_EQ(int(Eq(kMtx1).XoverHpfFreq), 5);
    // MATRIX 9 (DSP 79) resets to its own frequencies.
    Eq(kMtx9).EqMode = 0;
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_OFFLINE, 0, kMtx9, 2, 1), SETTER_OK);
    // Mode 2 takes bands 0 and 1. Band 0 gets 128 here, where MATRIX 1 got 80, so the defaults
    // depend on the DSP channel.
    EXPECT_EQ(int(Eq(kMtx9).EqBand[0].Freq), 128);
    EXPECT_EQ(int(Eq(kMtx9).EqBand[1].Freq), 192);
}

TEST_F(EqSetters, ModeIsSentForMatrixChannelsOnly) {
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, kMtx1, 3, 1), SETTER_OK);
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, kIn1, 2, 1), SETTER_OK);
    EXPECT_EQ(Eq(kIn1).EqMode, 2);
    // One entry for two online calls: INPUT 1 stored its mode 2, but only MATRIX 1 was sent. The
    // fields are id, channel key, column and value.
    ExpectSent(Sent(), {{PARAM_EQ_XOVER_MODE, 3, 0, 3}});
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, kBus1, 9, 1), SETTER_NO_MODEL);  // before the range test
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, kIn1, 4, 1), SETTER_RANGE);
    // The EQ library keeps the mode of an entry; no reset there.
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_OFFLINE, 0x2003, kMtx1, 1, 1), SETTER_OK);
    // The low digits of target 0x2003 select library entry 3. The channel's own mode must still be
    // the 3 set by the opening call.
    EXPECT_EQ(GetAppData2()->LibraryDataHv470.Entry[3].Eq.EqMode, 1);
    EXPECT_EQ(Eq(kMtx1).EqMode, 3);
    // The older family stores 0/1 and sends nothing.
    Older();
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, 3, 1, 1), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[3].Eq.EqMode, 1);
    EXPECT_EQ(SetEqXoverMode(SETTER_FLAGS_ONLINE, 0, 3, 2, 1), SETTER_RANGE);
    // The count still stands at the one entry of MATRIX 1, so the refused, the library and the
    // older family calls added nothing.
    EXPECT_EQ(link.Count(), 1u);
}

TEST_F(EqSetters, BandQOfFiveBecomesFourOnBands0And4) {
    struct Case {
        int band, q, stored;
    } cases[] = {{0, 5, 4}, {4, 5, 4}, {5, 5, 5}, {4, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        // ExpectSent compares the whole list, so entries of the previous case have to go first.
        link.Clear();
        EXPECT_EQ(SetEqQ(SETTER_FLAGS_ONLINE, 0, kMtx1, c.band, static_cast<BYTE>(c.q)), SETTER_OK);
        EXPECT_EQ(Eq(kMtx1).EqBand[c.band].Q, c.stored);
        // The mixer gets the adjusted value and not the argument: for band 0 a Q of 5 is stored as
        // 4 and sent as 4.
        ExpectSent(Sent(), {{kEqBandQIds[c.band], 3, 0, c.stored}});
    }
    // Q exists for the ordinary bands; band 12 is a crossover band and is refused, as it is for
    // the gain.
    EXPECT_EQ(SetEqQ(SETTER_FLAGS_ONLINE, 0, kMtx1, 12, 5), SETTER_RANGE);
    // A DSP channel that no console channel holds has no bands.
    EXPECT_EQ(SetEqQ(SETTER_FLAGS_ONLINE, 0, 200, 1, 5), SETTER_OK);
}

TEST_F(EqSetters, BandSwitchesAreBitsOfOneWord) {
    hvtest::MakeStereo470(0);
    // The value comes before the band in the argument list: switch 1 for band 2 sets bit 2, which
    // is 0x0004. The stereo partner gets the same bit.
    EXPECT_EQ(SetEqBandSw(SETTER_FLAGS_ONLINE, 0, kIn1, 1, 2, 1), SETTER_OK);
    EXPECT_EQ(int(Eq(kIn1).EqBandSw), 0x0004);
    EXPECT_EQ(int(Eq(kIn2).EqBandSw), 0x0004);
    // Each half of the pair sends its own entry, and the value is the single switch, not the whole
    // word.
    ExpectSent(Sent(), {{0x0407000C, 1, 0, 1}, {0x0407000C, 1, 1, 1}});
    // A library entry: only that entry's bit.
    GetAppData2()->LibraryDataHv470.Entry[5].Eq.EqBandSw = 0x0100;
    EXPECT_EQ(SetEqBandSw(SETTER_FLAGS_OFFLINE, 0x2005, kMtx1, 1, 13, 0), SETTER_OK);
    // Bit 13 is 0x2000. Added to the 0x0100 already there it gives 0x2100, so the other switches
    // of the entry must be kept.
    EXPECT_EQ(int(GetAppData2()->LibraryDataHv470.Entry[5].Eq.EqBandSw), 0x2100);
    EXPECT_EQ(int(Eq(kMtx1).EqBandSw), 0);
    // A pattern slot keeps no band switches.
    const auto before = Snapshot();
    // The call still answers SETTER_OK, so only the comparison with the snapshot shows that
    // nothing was written.
    EXPECT_EQ(SetEqBandSw(SETTER_FLAGS_OFFLINE, 0x1005, kMtx1, 1, 13, 0), SETTER_OK);
    EXPECT_TRUE(Unchanged(before));
    EXPECT_EQ(SetEqBandSw(SETTER_FLAGS_OFFLINE, 0, kBus1, 1, 1, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetEqBandSw(SETTER_FLAGS_OFFLINE, 0, kMtx1, 2, 1, 1), SETTER_RANGE);
}

TEST_F(EqSetters, CrossoverTypeAndSlopeCodes) {
    // With typeEx 0 or 1 the code is typeEx * 4 + type, so 1 and 3 give 7. With typeEx 2 only
    // types 1 and 3 have codes here, 8 and 9; type 2 and typeEx 3 give 0. Filter 0 is the HPF, and
    // both 1 and 5 select the LPF.
    struct Case {
        int filter, typeEx, type, code;
        DWORD id;
    } cases[] = {
        {0, 0, 3, 3, PARAM_XOVER_HPF_TYPE}, {1, 1, 0, 4, PARAM_XOVER_LPF_TYPE}, {1, 1, 3, 7, PARAM_XOVER_LPF_TYPE},
        {0, 2, 1, 8, PARAM_XOVER_HPF_TYPE}, {0, 2, 3, 9, PARAM_XOVER_HPF_TYPE}, {0, 2, 2, 0, PARAM_XOVER_HPF_TYPE},
        {5, 3, 0, 0, PARAM_XOVER_LPF_TYPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        link.Clear();
        EXPECT_EQ(SetEqTypeSlope(SETTER_FLAGS_ONLINE, 0, kMtx2, c.filter, c.typeEx, c.type), SETTER_OK);
        // Both parts are stored as given, even when the code sent is 0. For typeEx 2 and type 2
        // the image holds 2 and 2.
        EXPECT_EQ(c.filter == 0 ? Eq(kMtx2).HpfTypeEx : Eq(kMtx2).LpfTypeEx, c.typeEx);
        EXPECT_EQ(c.filter == 0 ? Eq(kMtx2).HpfType : Eq(kMtx2).LpfType, c.type);
        ExpectSent(Sent(), {{c.id, 3, 1, c.code}});
    }
    // An INPUT keeps its types on the PC: it has no column on the mixer.
    link.Clear();
    EXPECT_EQ(SetEqTypeSlope(SETTER_FLAGS_ONLINE, 0, kIn1, 0, 1, 1), SETTER_OK);
    EXPECT_EQ(Eq(kIn1).HpfType, 1);
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(EqSetters, FilterAndEqSwitchesAndTheirTargets) {
    struct Case {
        const char* what;
        int (*set)(int, int, int, BYTE);
        int dsp;
        // An empty list means that the call returns SETTER_OK but sends nothing. The value in each
        // entry is not compared below.
        std::vector<Wire> sent;
    } cases[] = {
        {"HPF frequency of INPUT 3", SetHpf, kIn3, {{PARAM_HPF_FREQ, 1, 2, 1}}},
        {"HPF of MATRIX 1 does not exist", SetHpf, kMtx1, {}},
        {"HPF switch of INPUT 3", SetHpfSw, kIn3, {{PARAM_HPF_SW, 1, 2, 1}}},
        {"EQ switch of MATRIX 1", SetEqSw, kMtx1, {{PARAM_EQ_SW, 3, 0, 1}}},
        {"EQ switch of BUS 1 does not exist", SetEqSw, kBus1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Clear();
        EXPECT_EQ(c.set(SETTER_FLAGS_ONLINE, 0, c.dsp, 1), SETTER_OK);
        const auto got = Sent();
        // This must stop the test on a difference in length, because the loop indexes both lists
        // with the same counter.
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Id, c.sent[i].id);
            EXPECT_EQ(got[i].Key1, c.sent[i].key);
            EXPECT_EQ(got[i].Key2, c.sent[i].column);
        }
    }
    EXPECT_EQ(SetEqSw(SETTER_FLAGS_OFFLINE, 0x2000, kMtx1, 0), SETTER_OK);
    EXPECT_EQ(GetAppData2()->LibraryDataHv470.Entry[0].Eq.EqSw, 0);
    EXPECT_EQ(SetHpf(SETTER_FLAGS_OFFLINE, 0x200F, kIn3, 44), SETTER_OK);
    EXPECT_EQ(GetAppData2()->LibraryDataHv470.Entry[15].Eq.Peq.HpfFreq, 44);
    // 0x200F is entry 15, the last one. 0x2010 would be entry 16 and is refused.
    EXPECT_EQ(SetHpf(SETTER_FLAGS_OFFLINE, 0x2010, kIn3, 44), SETTER_RANGE);
    // The older family's HPF switch: every channel, never sent.
    Older();
    EXPECT_EQ(SetHpfSw(SETTER_FLAGS_ONLINE, 0, 40, 1), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[40].Eq.Peq.HpfSw, 1);
    // The older family accepts the HPF switch but has no HPF frequency setter, hence
    // SETTER_NO_MODEL and not a range result.
    EXPECT_EQ(SetHpf(SETTER_FLAGS_ONLINE, 0, 3, 1), SETTER_NO_MODEL);
}

TEST_F(EqSetters, GraphicEqAndTheOlderBandFrequency) {
    hvtest::MakeStereo470(0);
    // The faders are numbered 0 to 31, so 31 is the last that is accepted, and the stereo partner
    // follows.
    EXPECT_EQ(SetGeqFader(SETTER_FLAGS_ONLINE, 0, kIn1, 31, 12), SETTER_OK);
    EXPECT_EQ(Eq(kIn2).GeqLevel[31], 12);
    EXPECT_EQ(SetGeqFader(SETTER_FLAGS_ONLINE, 0, kIn1, 32, 12), SETTER_RANGE);
    EXPECT_EQ(GeqClearFader(SETTER_FLAGS_ONLINE, 0, kIn1), SETTER_OK);
    for (int b = 0; b < 32; ++b) {
        // Clearing writes 30 on the HV470. The older family, further below, clears to 0, so the
        // neutral value must not be shared between them.
        EXPECT_EQ(Eq(kIn1).GeqLevel[b], 30);
        EXPECT_EQ(Eq(kIn2).GeqLevel[b], 30);
    }
    // The calls above used the online flags, yet none was sent: these graphic EQ levels stay on
    // the PC.
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_EQ(GeqClearFader(SETTER_FLAGS_ONLINE, 0x1007, kIn3), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[7].DspInfo[kIn3].Eq.GeqLevel[9], 30);

    Older();
    EXPECT_EQ(GeqClearFader(SETTER_FLAGS_ONLINE, 0, 3), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[3].Eq.GeqLevel[0], 0);
    EXPECT_EQ(SetGeqFader(SETTER_FLAGS_OFFLINE, 0, 3, 4, 61), SETTER_RANGE);
    // 60 is the highest level on the older family. Its library is LibraryData, separate from the
    // one of the HV470.
    EXPECT_EQ(SetGeqFader(SETTER_FLAGS_OFFLINE, 0x2001, 3, 4, 60), SETTER_OK);
    EXPECT_EQ(GetAppData2()->LibraryData.Entry[1].Eq.GeqLevel[4], 60);
    struct Case {
        // Bands end at 7 and frequencies at 123; 2 is already too low. Band 8 is refused although
        // its frequency of 50 is valid.
        int band, freq, result;
    } cases[] = {{7, 123, SETTER_OK}, {8, 50, SETTER_RANGE}, {0, 2, SETTER_RANGE}, {0, 124, SETTER_RANGE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(SetEqF(SETTER_FLAGS_OFFLINE, 0, 3, c.band, static_cast<BYTE>(c.freq)), c.result);
    }
    // The refused calls after the first case must not have touched the 123 stored in band 7.
    EXPECT_EQ(int(CurOld().DspInfo[3].Eq.EqBand[7].Freq), 123);
}
