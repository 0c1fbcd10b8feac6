// Applying imported DSP export records: the dynamics and the EQ transfer rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Chtopology.h"
#include "Fileimport.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "RecordingLink.h"
#include "Setdata.h"
#include "SetterImage.h"

using hvtest::Dsp470OfCh;
using ::testing::ElementsAre;

namespace {

// Channel numbers count from 0, so INPUT 3 is 2 and MATRIX 9 is 75, eight above MATRIX 1.
constexpr int kChIn1 = 0, kChIn3 = 2, kChIn6 = 5, kChStereoIn = 32, kChBus1 = 48;
constexpr int kChMtx1 = 67, kChMtx2 = 68, kChMtx9 = 75;

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        std::memset(&src, 0, sizeof src);
        GST_CMN_DSPCTL_DYNAMICS_INFO& d = src.Dynamics;
        // No two neighbouring fields hold the same value, so an import that swaps or shifts them
        // shows in the byte comparison.
        d = {1, 20, 5, 12, 10, 7, 8, 15, 12, 4, 1, 0};
        GST_CMN_DSPCTL_EQ_INFO_HV470& eq = src.Eq;
        eq.EqSw = 1;
        eq.Peq.HpfFreq = 33;
        eq.Peq.HpfSw = 1;
        eq.HpfType = 2;
        eq.HpfTypeEx = 1;
        eq.LpfType = 1;
        eq.LpfTypeEx = 1;
        eq.XoverHpfFreq = 140;
        eq.XoverLpfFreq = 300;
        // Each band gets its own numbers: band 4, index 3, has frequency 130, Q 13 and gain 53.
        for (int b = 0; b < 12; ++b)
            eq.EqBand[b] = {static_cast<int16_t>(100 + 10 * b),
                            static_cast<uint8_t>(10 + b),
                            0,
                            static_cast<int16_t>(50 + b),
                            {0, 0}};
    }
    void TearDown() override {
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
    static std::vector<BYTE> Image() {
        const BYTE* p = reinterpret_cast<const BYTE*>(GetAppData2());
        return std::vector<BYTE>(p, p + sizeof(MIXER_DATA_AREA));
    }
    std::vector<DWORD> SentIds() const {
        std::vector<DWORD> ids;
        for (const hvtest::ParamEntry& e : link.Entries()) ids.push_back(e.Id);
        return ids;
    }

    GST_CMN_DSPCTL_DSP_INFO_HV470 src;
    hvtest::RecordingLink link;
};

// The EQ record `before` with the elements of the source that the rule takes.
struct EqParts {
    bool hpf = false;
    unsigned bands = 0;  // bit n band n + 1
    bool xover0 = false, xover1 = false;
    bool sw = true;  // the EQ switch (INPUT 33-48 have none)
};
// The target record is taken by value and only the granted parts are overwritten, so everything
// else, the EQ mode included, keeps the target's value in the comparison.
GST_CMN_DSPCTL_EQ_INFO_HV470 Expected(GST_CMN_DSPCTL_EQ_INFO_HV470 before, const GST_CMN_DSPCTL_EQ_INFO_HV470& src,
                                      EqParts parts) {
    if (parts.sw) before.EqSw = src.EqSw;
    if (parts.hpf) before.Peq = src.Peq;
    for (int b = 0; b < 12; ++b)
        if (parts.bands & (1u << b)) {
            before.EqBand[b].Freq = src.EqBand[b].Freq;
            before.EqBand[b].Q = src.EqBand[b].Q;
            before.EqBand[b].Gain = src.EqBand[b].Gain;
        }
    if (parts.xover0) {
        before.XoverHpfFreq = src.XoverHpfFreq;
        before.HpfType = src.HpfType;
        before.HpfTypeEx = src.HpfTypeEx;
    }
    if (parts.xover1) {
        before.XoverLpfFreq = src.XoverLpfFreq;
        before.LpfType = src.LpfType;
        before.LpfTypeEx = src.LpfTypeEx;
    }
    return before;
}

}  // namespace

TEST_F(ImportTest, DynamicsFromInputToInputTakeCompressorAndGate) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    EXPECT_EQ(ApplyDspImportDyn(SETTER_FLAGS_ONLINE, kChIn3, &src, kChIn6), 0);
    const GST_CMN_DSPCTL_DYNAMICS_INFO& d = Dsp470OfCh(kChIn3).Dynamics;
    // Four gate bytes and seven compressor bytes; the record's last byte is left out of the
    // comparison.
    EXPECT_EQ(std::memcmp(&d, &src.Dynamics, 11), 0);
    // The depth brings its own compressor values first; the record's follow.
    std::vector<DWORD> ids = SentIds();
    // The erase below steps back 10 from the end and would leave the vector if fewer had been
    // sent.
    ASSERT_GE(ids.size(), 10u);
    ids.erase(ids.begin(), ids.end() - 10);
    EXPECT_THAT(ids, ElementsAre(PARAM_COMP_TH, PARAM_COMP_RATIO, PARAM_COMP_ATT, PARAM_COMP_RLS, PARAM_COMP_GAIN,
                                 PARAM_COMP_SW, PARAM_GATE_ATT, PARAM_GATE_RLS, PARAM_GATE_TH, PARAM_GATE_SW));
    EXPECT_EQ(link.Releases(), 1);  // one writing scope around all of it
}

TEST_F(ImportTest, DynamicsTakeOnlyTheCompressorUnlessBothAreMonoInputs) {
    // Channel 82 is accepted as a source here, while 83 is refused in the next test.
    struct Case {
        int ch, srcCh;
    } cases[] = {{kChMtx1, kChIn6}, {kChIn1, kChBus1}, {kChIn1, 82}};
    for (const Case& c : cases) {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        const GST_CMN_DSPCTL_DYNAMICS_INFO before = Dsp470OfCh(c.ch).Dynamics;
        EXPECT_EQ(ApplyDspImportDyn(SETTER_FLAGS_OFFLINE, c.ch, &src, c.srcCh), 0);
        const GST_CMN_DSPCTL_DYNAMICS_INFO& d = Dsp470OfCh(c.ch).Dynamics;
        // The compressor's seven bytes follow the four of the gate, which the check after this one
        // compares with the record from before the import.
        EXPECT_EQ(std::memcmp(&d.DynCompTh, &src.Dynamics.DynCompTh, 7), 0) << c.ch << " from " << c.srcCh;
        EXPECT_EQ(std::memcmp(&d, &before, 4), 0) << c.ch << " from " << c.srcCh;  // gate untouched
    }
}

TEST_F(ImportTest, RefusedChannelsChangeNothing) {
    // A console channel whose status row names no DSP channel.
    hvtest::Cur470().ChStatus[10].DspCh = 255;
    // Taken after the status row was changed, so only what the imports do counts.
    const std::vector<BYTE> before = Image();
    // The last four rows have a valid target and a source the dynamics import refuses. The EQ
    // import is not tried with them: an unsuitable source does not make it fail, as the case with
    // source 999 in the transfer table shows.
    struct Case {
        int ch, srcCh;
        bool eqRefused;
    } cases[] = {{-1, 0, true},       {86, 0, true},       {10, 0, true},         {kChIn1, 32, false},
                 {kChIn1, 47, false}, {kChIn1, 83, false}, {kChIn1, 65535, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyDspImportDyn(SETTER_FLAGS_OFFLINE, c.ch, &src, c.srcCh), 2) << c.ch << " " << c.srcCh;
        if (c.eqRefused) {
            EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_OFFLINE, c.ch, &src, c.srcCh), 2) << c.ch;
        }
    }
    EXPECT_TRUE(Image() == before);
}

TEST_F(ImportTest, OtherModelsImportNothing) {
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    const std::vector<BYTE> before = Image();
    // The result is 0 although nothing is applied, so 0 alone does not prove a change.
    EXPECT_EQ(ApplyDspImportDyn(SETTER_FLAGS_OFFLINE, kChIn1, &src, kChIn6), 0);
    EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_OFFLINE, kChIn1, &src, kChIn6), 0);
    EXPECT_TRUE(Image() == before);
}

TEST_F(ImportTest, AChangeTheMixerDidNotGetIsReportedAndTheRestStillApplied) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // Refused from the first entry on: the call answers 3, yet the local record must hold the
    // imported values.
    link.RefuseFrom = 0;
    EXPECT_EQ(ApplyDspImportDyn(SETTER_FLAGS_ONLINE, kChIn3, &src, kChIn6), 3);
    EXPECT_EQ(std::memcmp(&Dsp470OfCh(kChIn3).Dynamics, &src.Dynamics, 11), 0);
    EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_ONLINE, kChIn3, &src, kChIn6), 3);
    // The unary plus hands over a promoted copy, so the macro binds no reference to a field of the
    // record.
    EXPECT_EQ(+Dsp470OfCh(kChIn3).Eq.EqBand[3].Gain, +src.Eq.EqBand[3].Gain);
}

TEST_F(ImportTest, TheEqTransferFollowsTheChannelTypesAndModes) {
    // Bit n of the mask is band n + 1: 0x0F is bands 1-4, 0x0C bands 3-4, 0xFF0 bands 5-12.
    // Between two MATRIX channels the sets of both sides must overlap: mode 2 gives bands 3-4 and
    // mode 1 takes 1-2, so none of the first four passes and only bands 5-12 remain, which MATRIX
    // 9 does not take.
    struct Case {
        const char* what;
        int srcCh;
        BYTE srcMode;
        int ch;
        BYTE mode;
        EqParts parts;
    } cases[] = {
        {"input to input", kChIn6, 0, kChIn1, 0, {true, 0x0F}},
        {"input to MATRIX in mode 1", kChIn6, 0, kChMtx1, 1, {false, 0x03}},
        {"input to MATRIX in mode 3", kChIn6, 0, kChMtx1, 3, {}},
        {"MATRIX in mode 2 to input", kChMtx2, 2, kChIn1, 0, {false, 0x0C}},
        {"MATRIX mode 2 to MATRIX 1 mode 1: only bands 5-12", kChMtx2, 2, kChMtx1, 1, {false, 0xFF0}},
        {"MATRIX mode 2 to MATRIX 9 mode 1: nothing", kChMtx2, 2, kChMtx9, 1, {}},
        {"MATRIX mode 0 to MATRIX 1 mode 2", kChMtx2, 0, kChMtx1, 2, {false, 0xFFC}},
        {"MATRIX mode 3 to MATRIX 9 mode 3", kChMtx2, 3, kChMtx9, 3, {false, 0, true, true}},
        {"MATRIX mode 1 to MATRIX 9 mode 3", kChMtx2, 1, kChMtx9, 3, {false, 0, false, true}},
        {"into a stereo input: the switch only, which it lacks", kChIn6, 0, kChStereoIn, 0, {.sw = false}},
        {"from BUS 1: the switch only", kChBus1, 0, kChIn1, 0, {}},
        {"from no channel: the switch only", 999, 0, kChIn1, 0, {}},
    };
    for (const Case& c : cases) {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        GST_CMN_DSPCTL_EQ_INFO_HV470& target = Dsp470OfCh(c.ch).Eq;
        target.EqMode = c.mode;
        src.Eq.EqMode = c.srcMode;
        // Built before the call and after both modes are set, since the call changes the target in
        // place and the modes decide what passes.
        const GST_CMN_DSPCTL_EQ_INFO_HV470 expected = Expected(target, src.Eq, c.parts);
        EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_OFFLINE, c.ch, &src, c.srcCh), 0) << c.what;
        EXPECT_EQ(std::memcmp(&target, &expected, sizeof target), 0) << c.what;
        EXPECT_EQ(target.EqMode, c.mode) << c.what;
    }
}

TEST_F(ImportTest, CrossoversGoBeforeBandsOnTheWire) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    Dsp470OfCh(kChMtx1).Eq.EqMode = 0;
    src.Eq.EqMode = 0;
    EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_ONLINE, kChMtx1, &src, kChMtx2), 0);
    const std::vector<hvtest::ParamEntry> sent = link.Entries();
    // The switch opens and closes the run, and 12 bands with three values each lie between: 2 + 36
    // = 38 entries.
    ASSERT_EQ(sent.size(), 2u + 12u * 3u);
    EXPECT_EQ(sent.front().Id, PARAM_EQ_SW);
    EXPECT_EQ(sent.back().Id, PARAM_EQ_SW);
    // Q, frequency, gain of each band, bands in ascending order.
    for (size_t i = 1; i + 1 < sent.size(); ++i)
        EXPECT_EQ(sent[i].Number(), [&] {
            // Entry 5, for example, gives (5 - 1) / 3 = 1, the second band, and 4 % 3 = 1, its
            // frequency of 110.
            const GST_CMN_DSPCTL_EQ_BAND_HV470& b = src.Eq.EqBand[(i - 1) / 3];
            return (i - 1) % 3 == 0 ? b.Q : (i - 1) % 3 == 1 ? b.Freq : b.Gain;
        }()) << i;

    link.Clear();
    // The rebuilt image drops the bands imported above, and the link is emptied so that the
    // indices start at 0 again.
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    Dsp470OfCh(kChMtx9).Eq.EqMode = 3;
    src.Eq.EqMode = 3;
    EXPECT_EQ(ApplyDspImportEq(SETTER_FLAGS_ONLINE, kChMtx9, &src, kChMtx2), 0);
    const std::vector<hvtest::ParamEntry> xo = link.Entries();
    // With mode 3 on both sides no band is sent; the four crossover values lie between the first
    // and the last entry, frequency before type.
    ASSERT_EQ(xo.size(), 6u);
    EXPECT_EQ(xo[1].Number(), src.Eq.XoverHpfFreq);
    EXPECT_EQ(xo[2].Id, PARAM_XOVER_HPF_TYPE);
    EXPECT_EQ(xo[3].Number(), src.Eq.XoverLpfFreq);
    EXPECT_EQ(xo[4].Id, PARAM_XOVER_LPF_TYPE);
}
