// The routing setters: bus, matrix and main assigns, the send levels and
// pans, and the link change of a pair with the channel copy. What the image
// holds and what goes to the mixer, in order.
#include <algorithm>

#include "SetterTestSupport.h"

using namespace settertest;

namespace {

using SetterRouting = SetterTest;

// DSP channels of the default layout.
constexpr int kBus3 = 57;
constexpr int kRev1 = 48;
// Two numberings are in use: DSP indexes for the setters' channel argument, and console channels
// for links and paint slots. The number 48 is a reverb in the first and BUS 1 in the second; BUS 3
// is 57 and 50.
constexpr int kChBus1 = 48, kChBus3 = 50, kChBus5 = 52;

// Switch and level ids of bus (matrix) n.
DWORD BusOn(int n) { return kBusSendOnIds[n]; }
// n counts from 0, so BusLevel(4) is the level into BUS 5.
DWORD BusLevel(int n) { return kBusSendLevelIds[n]; }
DWORD MtxOn(int n) { return kMtxSendOnIds[n]; }
DWORD MtxLevel(int n) { return kMtxSendLevelIds[n]; }

// Keeps the entries in the order they were sent, so order checks still hold on the filtered list.
std::vector<ParamEntry> Only(const std::vector<ParamEntry>& all, std::initializer_list<DWORD> ids) {
    std::vector<ParamEntry> out;
    for (const ParamEntry& e : all)
        if (std::find(ids.begin(), ids.end(), e.Id) != ids.end()) out.push_back(e);
    return out;
}

const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& Assign(int dsp) { return Dsp470(dsp).Assign; }

// The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves only
// this helper; the calling test runs on.
void ExpectSentList(const std::vector<ParamEntry>& got, const std::vector<Wire>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ExpectSent({got[i]}, {want[i]});
}

}  // namespace

// --- Send switches ------------------------------------------------------------------------

TEST_F(SetterRouting, OneSendSwitchFollowsTheStereoRules) {
    struct Case {
        const char* what;
        bool inputStereo, bus34Stereo;
        int dsp;
        std::vector<Wire> sent;
        // The masks carry one bit per bus. The call always switches index 2, so 0x4 is BUS 3 alone
        // and 0xC is BUS 3 and 4.
        uint16_t maskIn1, maskIn2;
    } cases[] = {
        {"mono source, mono destination", false, false, kIn1, {{BusOn(2), 1, 0, 1}}, 0x4, 0},
        {"mono source into a stereo pair: both destinations, both sent",
         false,
         true,
         kIn1,
         {{BusOn(2), 1, 0, 1}, {BusOn(3), 1, 0, 1}},
         0xC,
         0},
        {"stereo source, mono destination: the partner follows with its own key",
         true,
         false,
         kIn1,
         {{BusOn(2), 1, 0, 1}, {BusOn(2), 1, 1, 1}},
         0x4,
         0x4},
        {"left channel into a stereo pair: straight routing, own side first",
         true,
         true,
         kIn1,
         {{BusOn(2), 1, 0, 1}, {BusOn(3), 1, 0, 0}, {BusOn(3), 1, 1, 1}, {BusOn(2), 1, 1, 0}},
         0xC,
         0xC},
        {"right channel into a stereo pair",
         true,
         true,
         kIn2,
         {{BusOn(3), 1, 1, 1}, {BusOn(2), 1, 1, 0}, {BusOn(2), 1, 0, 1}, {BusOn(3), 1, 0, 0}},
         0xC,
         0xC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new image, as links from MakeStereo470 would otherwise carry over. The
        // sent list and the paint flags are cleared afterwards so that the set-up leaves no trace
        // in them.
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        if (c.inputStereo) hvtest::MakeStereo470(0);
        if (c.bus34Stereo) hvtest::MakeStereo470(kChBus3);
        link.Clear();
        ClearPaint();
        EXPECT_EQ(SetMixCh(SETTER_FLAGS_ONLINE, 0, c.dsp, 2, 1), SETTER_OK);
        ExpectSentList(Sent(), c.sent);
        // Image and messages differ for stereo into stereo: both channels hold both bits, 0xC,
        // while the mixer is told left to BUS 3 and right to BUS 4, with the crossed switches sent
        // as 0.
        EXPECT_EQ(int(Assign(kIn1).MixSwMask), c.maskIn1);
        EXPECT_EQ(int(Assign(kIn2).MixSwMask), c.maskIn2);
        EXPECT_TRUE(Paint(kChBus3) & PAINT_CH);
        EXPECT_EQ((Paint(kChBus3 + 1) & PAINT_CH) != 0, c.bus34Stereo);
        EXPECT_TRUE(PaintSystem() & PAINT_SEND_BUS);
    }
}

TEST_F(SetterRouting, AStereoBusIntoAMonoMatrixChangesOnlyThatBus) {
    Online();
    hvtest::MakeStereo470(kChBus1);
    // Into a mono matrix the bus partner is left out, both in the image and in the messages,
    // unlike the input pair below, whose second channel gets its own message.
    EXPECT_EQ(SetBusMxtAssHv470(SETTER_FLAGS_ONLINE, 0, kBus1, 0, 1), SETTER_OK);
    ExpectSent(Sent(), {{MtxOn(0), 2, 0, 1}});
    EXPECT_EQ(int(Assign(kBus1).MtxSwMask), 1);
    EXPECT_EQ(int(Assign(kBus1 + 1).MtxSwMask), 0);
    // The bus sends of a stereo source do follow into a mono bus.
    link.Clear();
    hvtest::MakeStereo470(0);
    EXPECT_EQ(SetMixCh(SETTER_FLAGS_ONLINE, 0, kIn1, 5, 1), SETTER_OK);
    EXPECT_EQ(link.Count(), 2u);
}

TEST_F(SetterRouting, OneSendSwitchRefusesBadArgumentsAndStopsAtAFailedSend) {
    const auto before = Snapshot();
    // Each call has one bad argument: DSP index 96, bus 16, matrix -1, switch 2, and 0x1020, which
    // is pattern slot 32.
    EXPECT_EQ(SetMixCh(1, 0, 96, 0, 1), SETTER_RANGE);
    EXPECT_EQ(SetMixCh(1, 0, kIn1, 16, 1), SETTER_RANGE);
    EXPECT_EQ(SetBusMxtAssHv470(1, 0, kIn1, -1, 1), SETTER_RANGE);
    EXPECT_EQ(SetMixCh(1, 0, kIn1, 0, 2), SETTER_RANGE);
    EXPECT_EQ(SetMixCh(1, 0x1020, kIn1, 0, 1), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));

    Online();
    hvtest::MakeStereo470(kChBus1);
    // Makes the very first message fail. The image is written before it, for both buses of the
    // pair, hence mask 3; callers must not take SETTER_SEND_FAILED as a sign that nothing changed.
    link.RefuseFrom = 0;
    EXPECT_EQ(SetMixCh(SETTER_FLAGS_ONLINE, 0, kIn1, 0, 1), SETTER_SEND_FAILED);
    EXPECT_EQ(int(Assign(kIn1).MixSwMask), 3) << "the write stays";
    EXPECT_EQ(link.Count(), 0u);
}

TEST_F(SetterRouting, WholeMaskSendsTheChangedBitsInOrderAndFitsStereoPairs) {
    Online();
    hvtest::MakeStereo470(kChBus1);  // BUS 1/2
    // The new mask is compared with this one bit by bit. 0x0100 against 0x0021 turns bits 0 and 5
    // on and 8 off; the stereo pair adds bit 1, giving 0x0023, and messages go out from the lowest
    // bit up.
    Dsp470(kIn3).Assign.MixSwMask = 0x0100;
    // Bit 0 on (BUS 2 follows), bit 8 off, bit 5 on.
    EXPECT_EQ(SetMixSwMask(SETTER_FLAGS_ONLINE, 0, kIn3, 0x0021), SETTER_OK);
    EXPECT_EQ(int(Assign(kIn3).MixSwMask), 0x0023);
    ExpectSent(Sent(), {{BusOn(0), 1, 2, 1}, {BusOn(1), 1, 2, 1}, {BusOn(5), 1, 2, 1}, {BusOn(8), 1, 2, 0}});

    // An equal mask is written again, nothing is sent.
    link.Clear();
    ClearPaint();
    EXPECT_EQ(SetMixSwMask(SETTER_FLAGS_ONLINE, 0, kIn3, 0x0023), SETTER_OK);
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_TRUE(PaintOfDsp(kIn3) & PAINT_CH);

    // A stereo source: the partner gets the mask too, with its own key.
    link.Clear();
    hvtest::MakeStereo470(0);
    EXPECT_EQ(SetMtxSwMask(SETTER_FLAGS_ONLINE, 0, kIn1, 0x0004), SETTER_OK);
    EXPECT_EQ(int(Assign(kIn1).MtxSwMask), 4);
    EXPECT_EQ(int(Assign(kIn2).MtxSwMask), 4);
    ExpectSent(Sent(), {{MtxOn(2), 1, 0, 1}, {MtxOn(2), 1, 1, 1}});
}

TEST_F(SetterRouting, OlderFamilyBusMaskIsStoredOnly) {
    Older();
    EXPECT_EQ(SetMixSwMask(SETTER_FLAGS_ONLINE, 0, 3, 0x0101), SETTER_OK);
    EXPECT_EQ(int(CurOld().DspInfo[3].Assign.MixSwMask), 0x0101);
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_EQ(SetMixSwMask(1, 0x1002, 3, 0x0002), SETTER_OK);
    EXPECT_EQ(int(GetAppData2()->PatternData[2].DspInfo[3].Assign.MixSwMask), 2);
    EXPECT_EQ(SetMtxSwMask(1, 0, 3, 1), SETTER_NO_MODEL);
}

TEST_F(SetterRouting, OlderFamilyBusMaskFollowsStereoBusPairsBothWays) {
    Older();
    // BUS 1/2 of the older family (console channels 32/33) run stereo; INPUT 4 is mono.
    CurOld().DspInfo[GetDspCh(32)].ChLink = 1;
    CurOld().DspInfo[GetDspCh(33)].ChLink = 1;
    const int dsp = GetDspCh(3);
    struct Case {
        const char* what;
        // The result depends on the stored mask as well as the requested one. Stored 3 with mask 2
        // means BUS 1 went off, so BUS 2 goes too and 0 is left; stored 0 with the same mask means
        // BUS 2 went on, giving 3.
        int stored, mask, want;
    } cases[] = {
        {"switching BUS 1 on takes BUS 2 along", 0x0000, 0x0001, 0x0003},
        {"switching BUS 2 on takes BUS 1 along", 0x0000, 0x0002, 0x0003},
        {"switching BUS 1 off takes BUS 2 along", 0x0003, 0x0002, 0x0000},
        {"switching BUS 2 off takes BUS 1 along", 0x0003, 0x0001, 0x0000},
        {"an unchanged mask is completed to the pair", 0x0001, 0x0001, 0x0003},
        {"a mono bus is left alone", 0x0003, 0x0007, 0x0007},
    };
    for (const Case& c : cases) {
        CurOld().DspInfo[dsp].Assign.MixSwMask = static_cast<uint16_t>(c.stored);
        EXPECT_EQ(SetMixSwMask(SETTER_FLAGS_OFFLINE, 0, dsp, static_cast<WORD>(c.mask)), SETTER_OK) << c.what;
        EXPECT_EQ(int(CurOld().DspInfo[dsp].Assign.MixSwMask), c.want) << c.what;
    }
}

TEST_F(SetterRouting, ReverbSendMaskSplitsBySideWhileTheReverbsAreLinked) {
    hvtest::MakeStereo470(0);
    // With linked reverbs mask 3 is divided: INPUT 1 keeps bit 0 and INPUT 2 bit 1. Only the first
    // reverb's link byte is set here, and that is enough for the setter.
    Dsp470(kRev1).ChLink = 1;
    EXPECT_EQ(SetMixChMask(1, 0, kIn1, 3), SETTER_OK);
    EXPECT_EQ(int(Assign(kIn1).RevSwMask), 1);
    EXPECT_EQ(int(Assign(kIn2).RevSwMask), 2);
    // Unlinked reverbs: the mask as given, for both.
    Dsp470(kRev1).ChLink = 0;
    EXPECT_EQ(SetMixChMask(1, 0, kIn1, 3), SETTER_OK);
    EXPECT_EQ(int(Assign(kIn1).RevSwMask), 3);
    EXPECT_EQ(int(Assign(kIn2).RevSwMask), 3);
}

TEST_F(SetterRouting, MainAssignSplitsByTheSideOfAStereoChannel) {
    hvtest::MakeStereo470(0);
    // The call names the right channel, yet both sides are set: left feeds MAIN L only and right
    // MAIN R only.
    EXPECT_EQ(SetMixLRCh(1, 0, kIn2, 1), SETTER_OK);
    EXPECT_EQ(Assign(kIn2).MainLAssign, 0);
    EXPECT_EQ(Assign(kIn2).MainRAssign, 1);
    EXPECT_EQ(Assign(kIn1).MainLAssign, 1);
    EXPECT_EQ(Assign(kIn1).MainRAssign, 0);
    EXPECT_EQ(SetMixLRCh(1, 0, kIn3, 1), SETTER_OK);
    EXPECT_EQ(Assign(kIn3).MainLAssign + Assign(kIn3).MainRAssign, 2) << "a mono channel feeds both";

    const auto before = Snapshot();
    // A pattern target gives SETTER_OK without a change, so it falls under the same snapshot as
    // the two refusals.
    EXPECT_EQ(SetMixLRCh(1, 0x1003, kIn3, 0), SETTER_OK);
    EXPECT_EQ(SetMixLRCh(1, 0, kMtx1, 1), SETTER_RANGE);
    EXPECT_EQ(SetMixLRCh(1, 0, kIn3, 2), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));
}

TEST_F(SetterRouting, PickOffPointsAndMainIntoMatrix) {
    hvtest::MakeStereo470(0);
    EXPECT_EQ(SetMtxOptExitPrePost(1, 0, kIn1, -3), SETTER_OK);
    EXPECT_EQ(int(Assign(kIn1).MtxPrePost), -3);
    EXPECT_EQ(int(Assign(kIn2).MtxPrePost), -3);
    // The call names INPUT 2 and the check reads INPUT 1 of slot 1, so the partner follows in a
    // pattern slot too.
    EXPECT_EQ(SetAuxOptExitPrePost(1, 0x1001, kIn2, 7), SETTER_OK);
    EXPECT_EQ(int(GetAppData2()->PatternDataHv470[1].DspInfo[kIn1].Assign.AuxPrePost), 7);

    ClearPaint();
    // Matrix index 15 is the top bit, 0x8000, and 16 is refused below. The paint slot 82 is a
    // console channel number, not the DSP index 87 of the call.
    EXPECT_EQ(SetBusMxtMainLRAssHv470(SETTER_FLAGS_ONLINE, 0, 87, 1, 15), SETTER_OK);
    EXPECT_EQ(int(Assign(87).MtxSwMask), 0x8000);
    EXPECT_EQ(link.Count(), 0u);
    EXPECT_TRUE(Paint(82) & PAINT_CH);
    EXPECT_EQ(SetBusRMxtMainLRAssHv470(1, 0, 88, 1, 16), SETTER_RANGE);

    Older();
    EXPECT_EQ(SetAuxOptExitPrePost(1, 0, 5, 9), SETTER_OK);
    EXPECT_EQ(int(CurOld().DspInfo[5].Assign.AuxPrePost), 9);
    EXPECT_EQ(SetBusMxtMainLRAss(1, 0, 64, 1), SETTER_OK);
    EXPECT_EQ(CurOld().DspInfo[64].Assign.MainLAssign, 1);
    EXPECT_EQ(SetMtxOptExitPrePost(1, 0, 5, 9), SETTER_NO_MODEL);
}

// --- Send levels and pans ---------------------------------------------------------------

TEST_F(SetterRouting, SendLevelsFollowTheStereoRulesFirstDestinationFirst) {
    struct Case {
        const char* what;
        bool inputStereo, pairStereo;
        int dsp, level;
        std::vector<Wire> sent;
    } cases[] = {
        {"every call sends, also unchanged", false, false, kIn1, 0, {{MtxLevel(0), 1, 0, 0}}},
        {"mono source into a stereo pair sends both alike",
         false,
         true,
         kIn1,
         90,
         {{MtxLevel(0), 1, 0, 90}, {MtxLevel(1), 1, 0, 90}}},
        {"right channel: first destination 0, then the level; then the left partner",
         true,
         true,
         kIn2,
         90,
         {{MtxLevel(0), 1, 1, 0}, {MtxLevel(1), 1, 1, 90}, {MtxLevel(0), 1, 0, 90}, {MtxLevel(1), 1, 0, 0}}},
        {"a level goes as its low byte", false, false, kIn1, 0x1FF, {{MtxLevel(0), 1, 0, 0xFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        if (c.inputStereo) hvtest::MakeStereo470(0);
        if (c.pairStereo) hvtest::MakeStereo470(kChMtx1);
        link.Clear();
        EXPECT_EQ(SetSendMtx(SETTER_FLAGS_ONLINE, 0, c.dsp, 0, c.level), SETTER_OK);
        ExpectSentList(Sent(), c.sent);
        // The image keeps the level as a signed 16-bit number: 0x1FF stays 511, while only its low
        // byte 0xFF went out.
        EXPECT_EQ(int(Assign(c.dsp).MtxSendLevel[0]), static_cast<int16_t>(c.level));
        EXPECT_EQ(int(Assign(c.dsp).MtxSendLevel[1]), c.pairStereo ? static_cast<int16_t>(c.level) : 0);
        if (c.inputStereo) {
            // Crossed sends hold the level in the image although 0 was sent for them, as with the
            // switches: left into the second matrix reads 90 here.
            EXPECT_EQ(int(Assign(kIn1).MtxSendLevel[1]), c.level) << "four levels in the image";
        }
    }
}

TEST_F(SetterRouting, BusSendLevelsAndTheirLimits) {
    Online();
    hvtest::MakeStereo470(kChBus5);
    EXPECT_EQ(SetSendAux(SETTER_FLAGS_ONLINE, 0, kIn3, 4, 60), SETTER_OK);
    ExpectSent(Sent(), {{BusLevel(4), 1, 2, 60}, {BusLevel(5), 1, 2, 60}});
    EXPECT_EQ(int(Assign(kIn3).AuxSendLevel[4]), 60);
    EXPECT_EQ(int(Assign(kIn3).AuxSendLevel[5]), 60);

    const auto before = Snapshot();
    EXPECT_EQ(SetSendAux(1, 0, kIn3, 16, 1), SETTER_RANGE);
    EXPECT_EQ(SetSngMtxLevel(1, 0, 87, 16, 1), SETTER_RANGE);
    EXPECT_EQ(SetAuxSendLevelHv470(1, 0, kIn3, 2, 1), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));

    Older();
    const auto old = Snapshot();
    // Two setters answer differently for the older family: the matrix send is accepted and
    // ignored, the bus send gives SETTER_NO_MODEL. The snapshot shows that neither writes.
    EXPECT_EQ(SetSendMtx(SETTER_FLAGS_ONLINE, 0, 3, 0, 5), SETTER_OK) << "the older family has no matrix sends";
    EXPECT_EQ(SetSendAux(1, 0, 3, 0, 5), SETTER_NO_MODEL);
    EXPECT_TRUE(Unchanged(old));
    // 127 is the highest level taken here; 128 is refused, whereas the HV470 accepts 0x1FF in its
    // matrix sends.
    EXPECT_EQ(SetSendAuxOld(1, 0, 3, 13, 128), SETTER_RANGE);
    EXPECT_EQ(SetSendAuxOld(1, 0, 3, 13, 127), SETTER_OK);
    EXPECT_EQ(int(CurOld().DspInfo[3].Assign.AuxSendLevel[13]), 127);
}

TEST_F(SetterRouting, SendPansChooseTheirKeysAndSendOnChangeOrWhenForced) {
    Online();
    const auto before = Snapshot();
    // A BUS as source is accepted without effect, even though the last argument forces a send.
    // Only a source that has these pans gets as far as the refusal of value 33 below.
    EXPECT_EQ(SetSendAuxPan(SETTER_FLAGS_ONLINE, 0, kBus1, 0, 10, 1), SETTER_OK);
    EXPECT_TRUE(Unchanged(before)) << "a BUS has no bus-send pans";
    EXPECT_EQ(SetSendAuxPan(SETTER_FLAGS_ONLINE, 0, kIn1, 0, 33, 1), SETTER_RANGE);
    EXPECT_EQ(link.Count(), 0u);

    // Pans are kept per pair of matrices: index 5 halves to pan 2, and 4 below reaches the same
    // pan, so 20 is no change there and it takes a last argument of 1 to force the message.
    EXPECT_EQ(SetSendMtxPan(SETTER_FLAGS_ONLINE, 0, kBus3, 5, 20, 0), SETTER_OK);
    EXPECT_EQ(Assign(kBus3).MtxSendPan[2], 20);
    ExpectSent(Sent(), {{kMtxSendPanIds[2], 2, 2, 20}});

    link.Clear();
    EXPECT_EQ(SetSendMtxPan(SETTER_FLAGS_ONLINE, 0, kBus3, 4, 20, 0), SETTER_OK);
    EXPECT_EQ(link.Count(), 0u) << "unchanged, not forced";
    EXPECT_EQ(SetSendMtxPan(SETTER_FLAGS_ONLINE, 0, kBus3, 4, 20, 1), SETTER_OK);
    ExpectSent(Sent(), {{kMtxSendPanIds[2], 2, 2, 20}});

    // A stereo source: the partner follows, unforced.
    link.Clear();
    hvtest::MakeStereo470(0);  // INPUT 1/2
    // Index 3 halves to pan 1. The partner's call is not forced, but its pan changes to 7, so its
    // message goes out as well.
    EXPECT_EQ(SetSendAuxPan(SETTER_FLAGS_ONLINE, 0, kIn1, 3, 7, 1), SETTER_OK);
    ExpectSent(Sent(), {{kBusSendPanIds[1], 1, 0, 7}, {kBusSendPanIds[1], 1, 1, 7}});
    EXPECT_EQ(SetSendAuxPan(SETTER_FLAGS_ONLINE, 0, kTbOsc, 3, 8, 0), SETTER_OK);
    EXPECT_EQ(Sent().back().Key1, KEY_TB_OSC);
}

// --- Link change ------------------------------------------------------------------------

TEST_F(SetterRouting, LinkingAnInputPairSendsTheLinkThenStraightRouting) {
    Online();
    hvtest::MakeStereo470(kChBus1);
    // Only one bit of the stereo bus pair is set at the start. Linking applies the sends again and
    // completes it, so both inputs end with mask 3.
    Dsp470(kIn1).Assign.MixSwMask = 0x0001;  // INPUT 1 to BUS 1
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    const auto all = Sent();
    ASSERT_GE(all.size(), 2u);
    ExpectSent({all[0], all[1]}, {{PARAM_CH_MONO_ST, 1, 0, 1}, {PARAM_CH_MONO_ST, 1, 1, 1}});
    // The link copy sends many other messages, so the two switches are filtered out before their
    // order is compared. The crossed ones go out as 0.
    ExpectSent(Only(all, {BusOn(0), BusOn(1)}),
               {{BusOn(0), 1, 0, 1}, {BusOn(1), 1, 0, 0}, {BusOn(1), 1, 1, 1}, {BusOn(0), 1, 1, 0}});
    EXPECT_EQ(int(Assign(kIn1).MixSwMask), 3);
    EXPECT_EQ(int(Assign(kIn2).MixSwMask), 3);
    EXPECT_EQ(Dsp470(kIn1).ChLink, 1);
    EXPECT_EQ(Dsp470(kIn2).ChLink, 1);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
}

TEST_F(SetterRouting, TheLinkCopyGoesOutInItsOrder) {
    Online();
    Dsp470(kIn1).FaderLevel = 100;
    Dsp470(kIn1).Assign.AuxSendPan[0] = 12;
    Dsp470(kIn1).Assign.MixSwMask = 0x0004;
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_OK);
    // (id, column) in the order they must first appear.
    const std::pair<DWORD, int> order[] = {
        {PARAM_CH_MONO_ST, 0},  {PARAM_CH_MONO_ST, 1},  // the link itself
        {PARAM_FADER_LEVEL, 1}, {PARAM_CH_ON, 1},       // fader and on switch
        {PARAM_DLY_SW, 1},      {PARAM_GA_GAIN, 1},     // processing of a stereo pair
        {PARAM_GATE_TH, 1},     {PARAM_COMP_TH, 1},     {PARAM_EQ_SW, 1},
        {kBusSendPanIds[0], 1}, {kBusSendPanIds[0], 0},                          // bus pans: partner, then the channel
        {kMtxSendPanIds[0], 1}, {kMtxSendPanIds[0], 0}, {PARAM_OPT_MANU_SW, 1},  // manual switch after the processing
        {BusOn(2), 0},                                                           // then the sends are applied again
    };
    const auto all = Sent();
    size_t last = 0;
    // Looks up the first message for each id and column and demands that the positions never go
    // back. Messages that are not in the table may lie between, so the table fixes the order of
    // the stages, not the whole list.
    for (const auto& [id, column] : order) {
        auto it =
            std::find_if(all.begin(), all.end(), [&](const ParamEntry& e) { return e.Id == id && e.Key2 == column; });
        ASSERT_NE(it, all.end()) << std::hex << id << " column " << column;
        const size_t at = static_cast<size_t>(it - all.begin());
        EXPECT_GE(at, last) << std::hex << id << " column " << column;
        last = at;
    }
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 100);
    EXPECT_EQ(Assign(kIn2).AuxSendPan[0], 12);
    EXPECT_EQ(int(Assign(kIn2).MixSwMask), 4);
}

TEST_F(SetterRouting, LinkChangeTargetsNoticesAndUnlinking) {
    Dsp470(kIn1).FaderLevel = 50;
    // A pattern slot: only the slot's link bytes.
    auto before = Snapshot();
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0x1004, kIn1, 1), SETTER_OK);
    const auto& slot = GetAppData2()->PatternDataHv470[4];
    EXPECT_EQ(slot.DspInfo[kIn1].ChLink, 1);
    EXPECT_EQ(slot.DspInfo[kIn2].ChLink, 1);
    Online();
    link.Clear();

    // A notice: the link bytes, nothing sent, nothing copied.
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_NOTICE, 0, kIn1, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kIn2).ChLink, 1);
    EXPECT_EQ(int(Dsp470(kIn2).FaderLevel), 0);
    EXPECT_EQ(link.Count(), 0u);

    // Unlinking sends the link only, and rewrites the sends in mono form.
    hvtest::MakeStereo470(kChBus1);
    // The link is held twice, in ChLink of the DSP data and in LinkFlag of the channel status, and
    // unlinking has to clear both.
    Cur470().ChStatus[0].LinkFlag = Cur470().ChStatus[1].LinkFlag = 1;
    Dsp470(kIn1).Assign.MixSwMask = 0x0003;
    Dsp470(kIn2).Assign.MixSwMask = 0x0003;
    // The channel named in the call goes first: with INPUT 2 the message for column 1 comes before
    // the one for column 0.
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0, kIn2, 0), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_CH_MONO_ST, 1, 1, 0}, {PARAM_CH_MONO_ST, 1, 0, 0}});
    EXPECT_EQ(Dsp470(kIn1).ChLink, 0);
    EXPECT_EQ(Cur470().ChStatus[0].LinkFlag, 0);
    EXPECT_EQ(int(Assign(kIn1).MixSwMask), 3);
    EXPECT_EQ(int(Assign(kIn2).MixSwMask), 3);

    // A refused link send writes nothing; refusals clear the bulk flag.
    link.Clear();
    link.RefuseFrom = 1;
    before = Snapshot();
    // Raised by hand so that its clearing can be seen: ChangeChLink has to leave the flag at 0
    // when it fails or refuses, not only when it succeeds.
    GetAppData()->MuteFlag = 1;
    // The link is sent before it is written, so a failure leaves the image as it was. SetMixCh
    // works the other way round and keeps its write.
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0, kIn1, 1), SETTER_SEND_FAILED);
    EXPECT_TRUE(Unchanged(before));
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
    GetAppData()->MuteFlag = 1;
    EXPECT_EQ(ChangeChLink(1, 0, 96, 1), SETTER_RANGE);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
    Older();
    EXPECT_EQ(ChangeChLink(1, 0, kIn1, 1), SETTER_NO_MODEL);
}

TEST_F(SetterRouting, LinkingAReverbChangesOnlyItsLinkByte) {
    const auto before = Snapshot();
    ClearPaint();
    EXPECT_EQ(ChangeChLink(1, 0, kRev1, 1), SETTER_OK);
    EXPECT_EQ(Dsp470(kRev1).ChLink, 1);
    // Set back by hand: if the image then equals the snapshot, the link byte was the only thing
    // changed.
    Dsp470(kRev1).ChLink = 0;
    EXPECT_TRUE(Unchanged(before));
    EXPECT_TRUE(PaintSystem() & PAINT_ALL);
}

TEST_F(SetterRouting, LinkingABusPairCopiesThePansIntoItAndFreesTheSecondUnitFaders) {
    Online();
    auto& faders = Cur470().PatchUnit.UnitFaderCh;
    // BUS 1 and BUS 2 are both on unit faders, which is the condition for freeing: the two faders
    // of BUS 2 go to 255, the one of BUS 1 stays.
    faders[0][0] = kChBus1;
    faders[1][3] = kChBus1 + 1;
    faders[2][4] = kChBus1 + 1;
    Dsp470(kIn3).Assign.AuxSendPan[0] = 9;  // INPUT 3 into the pair BUS 1/2
    EXPECT_EQ(ChangeChLink(SETTER_FLAGS_ONLINE, 0, kBus1, 1), SETTER_OK);
    EXPECT_EQ(faders[0][0], kChBus1);
    EXPECT_EQ(faders[1][3], 255);
    EXPECT_EQ(faders[2][4], 255);
    const auto all = Sent();
    EXPECT_EQ(Only(all, {0x0B0A0002, 0x0B0A0003}).size(), 2u);
    // Every INPUT's pan into the pair is sent again, with its own key.
    const auto pans = Only(all, {kBusSendPanIds[0]});
    ASSERT_EQ(pans.size(), 33u);  // INPUT 1-32 and TB/OSC
    // The entries come in input order, so position 2 is INPUT 3 and carries its 9, and the TB/OSC
    // source is last.
    EXPECT_EQ(pans[2].Key2, 2);
    EXPECT_EQ(pans[2].Number(), 9);
    EXPECT_EQ(pans.back().Key1, KEY_TB_OSC);

    // One channel of the pair on a unit fader: nothing is freed.
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    // Only BUS 2 is on a unit fader here, so it is kept: freeing it would leave the pair without a
    // fader.
    Cur470().PatchUnit.UnitFaderCh[0][1] = kChBus1 + 1;
    EXPECT_EQ(ChangeChLink(1, 0, kBus1, 1), SETTER_OK);
    EXPECT_EQ(Cur470().PatchUnit.UnitFaderCh[0][1], kChBus1 + 1);
}
