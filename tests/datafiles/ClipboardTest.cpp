// The channel clipboard: can-paste rules of both families, each block's
// paste through the setters, and undo then redo to the exact bytes.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"
#include "Chtopology.h"
#include "Hvclipboard.h"
#include "Setdata.h"

using namespace blocktest;

namespace {

// gtest builds a new fixture for every test, so each one starts with an empty clipboard and no
// undo record. Tests on the older family switch the clipboard with SetModelKind after they have
// made an image of that kind.
class ClipboardTest : public BlockTest {
protected:
    THvClipboard clip;
};

// One row of the rule tables. Src and Dst are channel numbers from 0 (48 is BUS 1, 67 is MATRIX 1)
// and Block is a single PASTE_ bit, so a row tests one rule in one direction.
struct CanPasteCase {
    int Src;
    int Dst;
    DWORD Block;
    bool Expected;
};

// --- Can-paste rules ---------------------------------------------------------------------

TEST_F(ClipboardTest, Hv470CanPasteRules) {
    // Refusals are tried from both ends where both matter: for dynamics, 0 to 48 fails because of
    // the target and 64 to 0 because of the source.
    const CanPasteCase cases[] = {
        // FILTER/EQ: same type, never onto a BUS or TB/OSC.
        {0, 5, PASTE_FLT_EQ, true},
        {0, 67, PASTE_FLT_EQ, false},
        {67, 70, PASTE_FLT_EQ, true},
        {32, 40, PASTE_FLT_EQ, true},
        {0, 32, PASTE_FLT_EQ, false},
        {48, 49, PASTE_FLT_EQ, false},
        {66, 66, PASTE_FLT_EQ, false},
        {83, 84, PASTE_FLT_EQ, true},
        // DYNAMICS: types 1, 3, 7, 17 on both sides.
        {0, 67, PASTE_DYN, true},
        {83, 40, PASTE_DYN, true},
        {0, 48, PASTE_DYN, false},
        {64, 0, PASTE_DYN, false},
        {66, 0, PASTE_DYN, false},
        // BUS Send: types 1, 3, 6, 14, 17.
        {0, 66, PASTE_BUS_SEND, true},
        {64, 83, PASTE_BUS_SEND, true},
        {0, 48, PASTE_BUS_SEND, false},
        {67, 0, PASTE_BUS_SEND, false},
        // MATRIX Send: types 1, 2, 3, 6, 14, 17.
        {48, 0, PASTE_MTX_SEND, true},
        {0, 65, PASTE_MTX_SEND, true},
        {67, 0, PASTE_MTX_SEND, false},
        {85, 0, PASTE_MTX_SEND, false},
        // MATRIX Mixing: MATRIX to MATRIX.
        {67, 82, PASTE_MTX_MIXING, true},
        {0, 67, PASTE_MTX_MIXING, false},
        {67, 83, PASTE_MTX_MIXING, false},
        // No OUTPUT Assign block on the HV470.
        {0, 1, PASTE_OUTPUT_ASSIGN, false},
        {67, 68, PASTE_OUTPUT_ASSIGN, false},
    };
    for (const CanPasteCase& c : cases) {
        clip.CopyChToClipboard(c.Src);
        // This is a copy, so changing its ModelKind below doesn't touch the snapshot inside the
        // clipboard.
        CH_SNAPSHOT_HV470 snap = clip.ClipSnapshotHv470();
        EXPECT_EQ(CanPasteBlockHv470(c.Block, snap, c.Dst), c.Expected)
            << "block " << c.Block << " from " << c.Src << " to " << c.Dst;
        // A snapshot of another model gives no sends and no mixing.
        snap.ModelKind = MODEL_KIND_HV680;
        // Only these three blocks depend on the kind of the snapshot. With the kind changed to
        // HV680, 0 to 66 for the BUS sends turns from true to false, while 0 to 67 for the
        // dynamics stays true.
        const bool kindBound = c.Block == PASTE_BUS_SEND || c.Block == PASTE_MTX_SEND || c.Block == PASTE_MTX_MIXING;
        EXPECT_EQ(CanPasteBlockHv470(c.Block, snap, c.Dst), c.Expected && !kindBound) << c.Src << "->" << c.Dst;
    }
}

// The clipboard's own tests take just the target, since the source is the channel copied last.
// CanPasteAll needs one pasteable block, not all of them: from 0 to 67 FILTER/EQ is refused, but
// the dynamics are allowed and that is enough.
TEST_F(ClipboardTest, Hv470CanPasteAllAndTheClipboardsTests) {
    EXPECT_FALSE(clip.CanPasteAll(0));  // empty clipboard
    clip.CopyChToClipboard(0);
    EXPECT_TRUE(clip.CanPasteAll(5));
    EXPECT_TRUE(clip.CanPasteFltEq(5));
    EXPECT_FALSE(clip.CanPasteFltEq(67));
    EXPECT_TRUE(clip.CanPasteDyn(67));
    EXPECT_TRUE(clip.CanPasteAll(67));
    EXPECT_FALSE(clip.CanPasteMtxMixing(67));
    EXPECT_FALSE(clip.CanPasteOutputAssign(5));
    EXPECT_FALSE(clip.CanPasteFltEq(48));  // a BUS takes only an input's MATRIX sends
    EXPECT_FALSE(clip.CanPasteBusSend(48));
    EXPECT_TRUE(clip.CanPasteMtxSend(48));
    EXPECT_TRUE(clip.CanPasteAll(48));
    // A target without a DSP channel, and channels outside the layout.
    Cur().ChStatus[5].DspCh = 255;
    // Channel 5 was accepted above and only its DspCh has changed, so the refusal comes from that
    // value. The HV470 layout ends at channel 85, which makes 86 the first number past it, and -1
    // tests the lower end.
    EXPECT_FALSE(clip.CanPasteAll(5));
    EXPECT_FALSE(clip.CanPasteAll(86));
    EXPECT_FALSE(clip.CanPasteAll(-1));
}

// The older models go through CanPasteBlock and ClipSnapshot instead of the Hv470 versions. Their
// channel types differ as well, so the same channel numbers can give another answer: 0 to 48 is
// refused for dynamics on the HV470, but FILTER/EQ from 0 to 48 is allowed on the HV680.
TEST_F(ClipboardTest, OlderFamilyCanPasteRules) {
    // Kind is the model of the row: 1 for the HV680 and 2 for the HV180.
    struct OldCase {
        BYTE Kind;
        CanPasteCase C;
    };
    const OldCase cases[] = {
        // HV680: inputs 0-31 type 1, BUS 32-45 type 2, MAIN 46/47 type 3, MATRIX 48-63 type 7, TB/OSC 64 type 6.
        {1, {0, 48, PASTE_FLT_EQ, true}},
        {1, {64, 32, PASTE_DYN, true}},
        {1, {0, 32, PASTE_BUS_SEND, true}},
        {1, {64, 46, PASTE_BUS_SEND, true}},
        {1, {0, 48, PASTE_BUS_SEND, false}},
        {1, {48, 50, PASTE_MTX_MIXING, true}},
        {1, {0, 48, PASTE_MTX_MIXING, false}},
        {1, {0, 1, PASTE_MTX_SEND, false}},
        {1, {0, 1, PASTE_OUTPUT_ASSIGN, false}},
        // HV180: inputs 0-7 type 1, ST IN 8-11 type 8, EXT IN 12-15 type 9, MAIN1 68/69 type 10.
        {2, {0, 1, PASTE_BUS_SEND, false}},
        {2, {0, 8, PASTE_OUTPUT_ASSIGN, true}},
        {2, {12, 0, PASTE_OUTPUT_ASSIGN, true}},
        {2, {0, 68, PASTE_OUTPUT_ASSIGN, false}},
        {2, {0, 68, PASTE_FLT_EQ, true}},
    };
    for (const OldCase& o : cases) {
        // The order matters here. The image is made first because it sets up the channel data,
        // then the extra channels get their DSP channels, then the clipboard is told the kind, and
        // only then is the source copied.
        MakeImage(o.Kind, CONNECT_MODE_OFFLINE);
        // The HV180 layout has inputs 0-15 and outputs 68-75.
        if (o.Kind == MODEL_KIND_HV180)
            for (int ch : {8, 9, 10, 11, 12, 13, 14, 15, 68, 69}) GetCurData()->ChStatus[ch].DspCh = BYTE(ch);
        clip.SetModelKind(o.Kind);
        clip.CopyChToClipboard(o.C.Src);
        EXPECT_EQ(CanPasteBlock(o.C.Block, clip.ClipSnapshot(), o.C.Dst), o.C.Expected)
            << "kind " << int(o.Kind) << " block " << o.C.Block << " from " << o.C.Src << " to " << o.C.Dst;
    }
}

// --- Snapshots ---------------------------------------------------------------------------

TEST_F(ClipboardTest, CopyOfTheSecondChannelOfAStereoPairNamesTheFirst) {
    // Channels 0 and 1 become a pair. Copying either side has to name channel 0 with Stereo set,
    // so that a paste works from the pair and not from its second half.
    hvtest::MakeStereo470(0);
    Rec(1).Eq.EqSw = 1;  // the second channel's own record is in the snapshot too
    clip.CopyChToClipboard(1);
    const CH_SNAPSHOT_HV470& s = clip.ClipSnapshotHv470();
    EXPECT_EQ(s.Valid, 1u);
    EXPECT_EQ(s.Ch, 0u);
    EXPECT_EQ(s.Stereo, 1u);
    EXPECT_EQ(s.ModelKind, 3u);
    // The snapshot holds the records of all channels, not just the copied one. Pasting MATRIX
    // Mixing relies on this, because those values lie in the records of the BUSes.
    EXPECT_EQ(BytesOf(s.DspInfo), BytesOf(Cur().DspInfo));
    // A channel without a DSP channel leaves the clipboard as it was.
    Cur().ChStatus[7].DspCh = 200;
    clip.CopyChToClipboard(7);
    EXPECT_EQ(clip.ClipSnapshotHv470().Ch, 0u);
}

// --- Pastes ------------------------------------------------------------------------------

TEST_F(ClipboardTest, FilterEqPasteTakesFilterBandsAndSwitchUnderOneScope) {
    // ONLINE makes the setters send to the link as well as write the record, which the counts
    // further down need.
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    auto& eq = Rec(0).Eq;
    eq.EqSw = 1;
    eq.Peq.HpfFreq = 40;
    eq.Peq.HpfSw = 1;
    // Each band gets its own values, such as frequencies 120 to 123 and gains 90 to 93, so a band
    // pasted into the wrong place would show.
    for (int b = 0; b < 4; ++b) {
        eq.EqBand[b].Freq = int16_t(120 + b);
        eq.EqBand[b].Gain = int16_t(90 + b);
        eq.EqBand[b].Q = uint8_t(12 + b);
    }
    clip.CopyChToClipboard(0);
    // Taken just before the paste, so that releases made while the test was being set up don't
    // count. The paste must add exactly one, however many parameters it sends.
    const int holdsBefore = link.Releases();
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_ONLINE, 5, PASTE_FLT_EQ), 0);
    const auto& got = Rec(5).Eq;
    EXPECT_EQ(got.EqSw, 1);
    EXPECT_EQ(got.Peq.HpfFreq, 40);
    EXPECT_EQ(got.Peq.HpfSw, 1);
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(int(got.EqBand[b].Freq), 120 + b);
        EXPECT_EQ(int(got.EqBand[b].Gain), 90 + b);
        EXPECT_EQ(int(got.EqBand[b].Q), 12 + b);
    }
    // Four bands with three values each make 12, and the two filter values bring it to 14. It is a
    // lower bound, so further messages, such as one for the EQ switch, are allowed.
    EXPECT_GE(link.Count(), 14u);  // sent, parameter by parameter
    EXPECT_EQ(link.Releases(), holdsBefore + 1) << "the sender is woken once, after the whole paste";
    // The whole paste makes a single undo record, although it ran through many setters. The record
    // keeps the operation and the block.
    EXPECT_EQ(clip.CanUndoChOperation(), 1u);
    EXPECT_EQ(clip.UndoHead().OpType, CH_OP_PASTE);
    EXPECT_EQ(clip.UndoHead().OpDetail, PASTE_FLT_EQ);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
}

TEST_F(ClipboardTest, DynamicsPasteGivesTheGateOnlyBetweenChannelsThatHaveOne) {
    // Distinct numbers tell the fields apart in the checks below: DynGateTh is 20, DynGateAtt 5,
    // DynCompTh 10, DynCompRatio 7 and DynCompGain 4.
    Rec(0).Dynamics = {1, 20, 5, 12, 10, 7, 8, 15, 12, 4, 1, 0};
    clip.CopyChToClipboard(0);
    // Held by value, because the paste changes the record itself. Channel 9 has no gate to
    // receive, so its gate fields must come out as they were while the compressor fields take the
    // source's values.
    const GST_CMN_DSPCTL_DYNAMICS_INFO before9 = Rec(9).Dynamics;
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 9, PASTE_DYN);
    const GST_CMN_DSPCTL_DYNAMICS_INFO d9 = Rec(9).Dynamics;
    EXPECT_EQ(d9.DynCompTh, 10);
    EXPECT_EQ(d9.DynCompRatio, 7);
    EXPECT_EQ(d9.DynCompGain, 4);
    EXPECT_EQ(d9.DynCompSw, 1);
    EXPECT_EQ(d9.DynGateTh, before9.DynGateTh);
    EXPECT_EQ(d9.DynGateSw, before9.DynGateSw);

    // The same copy is pasted a second time, as a paste doesn't use up the clipboard. Channels 0
    // and 1 both have a gate, so now the gate values travel too.
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 1, PASTE_DYN);
    const GST_CMN_DSPCTL_DYNAMICS_INFO d1 = Rec(1).Dynamics;
    EXPECT_EQ(d1.DynCompTh, 10);
    EXPECT_EQ(d1.DynGateSw, 1);
    EXPECT_EQ(d1.DynGateTh, 20);
    EXPECT_EQ(d1.DynGateAtt, 5);
    EXPECT_EQ(d1.DynGateRls, 12);

    // From INPUT 10 (no gate of its own) onto INPUT 1: the compressor only.
    Rec(10).Dynamics = {0, 33, 9, 9, 20, 3, 3, 3, 3, 3, 0, 0};
    // A new copy is needed, since until now the clipboard holds channel 0 as its source and the
    // records from before this change.
    clip.CopyChToClipboard(10);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 1, PASTE_DYN);
    // The two 20s have different origins. The compressor's 20 has just come from channel 10 and
    // replaces 10; the gate's 20 is left from the earlier paste, and would be 33 if the gate had
    // been pasted.
    EXPECT_EQ(Rec(1).Dynamics.DynCompTh, 20);
    EXPECT_EQ(Rec(1).Dynamics.DynGateTh, 20);
}

TEST_F(ClipboardTest, BusSendPasteOntoAStereoChannelTakesTheSendsSideToSide) {
    // INPUT 1/2 and BUS 1/2 are stereo pairs; BUS 3-12 are mono. The source
    // sends to BUS 1 but not to BUS 2, with its own level for each.
    hvtest::MakeStereo470(0);
    hvtest::MakeStereo470(48);
    auto& src = Rec(4);
    // The word at byte 175 has one bit for each BUS. 0xFFFD clears only bit 1, so the source sends
    // to every BUS except BUS 2.
    PutWord(&src, 175, 0xFFFD);
    // The levels are words from byte 179 on, two bytes for each BUS: BUS 1 gets 100, BUS 2 gets
    // 101, and BUS 16 gets 115.
    for (int n = 0; n < 16; ++n) PutWord(&src, 179 + 2 * n, WORD(100 + n));
    src.DlyPanBal = 7;
    clip.CopyChToClipboard(4);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 0, PASTE_BUS_SEND);
    const WORD mask = GetWord(&Rec(0), 175);
    // First with first: BUS 1 takes the source's send; BUS 2, the second
    // of its pair, is not pasted from the source (its switch and level
    // follow BUS 1 as a stereo send does).
    EXPECT_TRUE(mask & 0x0001);
    EXPECT_EQ(GetWord(&Rec(0), 179), 100);
    // In the source these two bits differ (1 and 0), so copying the mask straight across would
    // fail here.
    EXPECT_EQ((mask >> 1) & 1, mask & 1) << "BUS 2 follows its pair, not the source";
    EXPECT_NE(GetWord(&Rec(0), 181), 101);
    for (int n = 2; n < 12; ++n) {  // mono BUSes all take theirs
        EXPECT_TRUE(mask & (1u << n)) << n;
        EXPECT_EQ(GetWord(&Rec(0), 179 + 2 * n), 100 + n) << n;
    }
    // The pan value belongs to the BUS send block and travels with it, although no other block was
    // asked for.
    EXPECT_EQ(Rec(0).DlyPanBal, 7);
}

TEST_F(ClipboardTest, MatrixSendPasteTakesSwitchesLevelsAndPairPans) {
    auto& src = Rec(2);
    // Both sides of a stereo matrix pair alike.
    PutWord(&src, 251, 0x0FF3);
    // Dividing by two gives both sides of a pair the same level: 200, 200, 201, 201, up to 207
    // twice. With the switches in 0x0FF3 also alike in each pair, the stereo handling of the
    // setters has nothing to change and the target can be compared exactly.
    for (int m = 0; m < 16; ++m) PutWord(&src, 255 + 2 * m, WORD(200 + m / 2));
    // There is one pan for each pair of matrices, so eight in all, with values from 3 to 10.
    for (int j = 0; j < 8; ++j) src.Assign.MtxSendPan[j] = BYTE(3 + j);
    clip.CopyChToClipboard(2);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 6, PASTE_MTX_SEND);
    EXPECT_EQ(GetWord(&Rec(6), 251), 0x0FF3);
    for (int m = 0; m < 16; ++m) EXPECT_EQ(GetWord(&Rec(6), 255 + 2 * m), 200 + m / 2) << m;
    for (int j = 0; j < 8; ++j) EXPECT_EQ(Rec(6).Assign.MtxSendPan[j], 3 + j) << j;
}

TEST_F(ClipboardTest, MatrixMixingPasteMovesEachBusSendIntoTheTarget) {
    // BUS 1-16 feed MATRIX 1 with their own levels; MATRIX 4 gets the same.
    for (int b = 48; b <= 63; ++b) {
        auto& rec = Rec(b);
        const bool on = (b % 3) == 0;
        PutWord(&rec, 251, on ? 0x0001 : 0x0000);
        PutWord(&rec, 255, WORD(10 + b));
    }
    clip.CopyChToClipboard(67);
    // Channel 70 is MATRIX 4, with index 3. The paste therefore writes to the 16 BUS records and
    // not to the record of channel 70: bit 3 of the switches, and the level at 255 + 6 = 261.
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 70, PASTE_MTX_MIXING);
    for (int b = 48; b <= 63; ++b) {
        EXPECT_EQ((GetWord(&Rec(b), 251) >> 3) & 1, (b % 3) == 0 ? 1 : 0) << b;
        EXPECT_EQ(GetWord(&Rec(b), 255 + 2 * 3), 10 + b) << b;
    }
}

TEST_F(ClipboardTest, OlderFamilyBlocks) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    clip.SetModelKind(MODEL_KIND_HV680);
    auto& src = RecOld(0);
    src.Eq.EqSw = 1;
    src.Eq.Peq.HpfSw = 1;
    src.Eq.Peq.HpfFreq = 30;
    src.Dynamics.DynCompRatio = 9;
    src.Dynamics.DynGateRls = 6;
    src.Assign.AuxSendLevel[3] = 77;
    src.DlyPanBal = 5;
    src.Dynamics.DynCompDepth = 14;
    src.Eq.EqMode = 1;
    // The graphic EQ bands go across when both channels have the same EqMode, so the target is put
    // into the source's mode before the paste.
    RecOld(2).Eq.EqMode = 1;
    src.Eq.GeqLevel[5] = 44;
    clip.CopyChToClipboard(0);
    // A copy by value of the target, needed to show which fields the paste leaves alone.
    const GST_CMN_DSPCTL_DSP_INFO before = RecOld(2);
    // The result is 0 even though some setters do nothing on this model: a setter that doesn't
    // apply is not an error.
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 2, PASTE_ALL), 0);
    // The setters that act on the older family write; the HV470-only ones
    // (HPF frequency, ratio, gate, pan) leave their fields.
    const auto& dst = RecOld(2);
    EXPECT_EQ(dst.Eq.Peq.HpfSw, 1);
    EXPECT_EQ(dst.Eq.GeqLevel[5], 44) << "same graphic EQ mode: the 32 bands";
    EXPECT_EQ(dst.Dynamics.DynCompDepth, 14);
    EXPECT_EQ(dst.Assign.AuxSendLevel[3], 77);
    EXPECT_EQ(dst.Eq.Peq.HpfFreq, before.Eq.Peq.HpfFreq);
    EXPECT_EQ(dst.Dynamics.DynCompRatio, before.Dynamics.DynCompRatio);
    EXPECT_EQ(dst.DlyPanBal, before.DlyPanBal);

    // MATRIX Mixing: a matrix takes the other's buses, MAIN and talkback feeds.
    auto& m1 = RecOld(48);
    m1.Assign.MtxTbSw = 1;
    m1.Assign.MainLMtxLevel = 44;
    clip.CopyChToClipboard(48);
    // Here the feeds checked lie in the matrix's own record, so the result is read from channel
    // 50. On the HV470 the same block is checked in the records of the BUSes.
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 50, PASTE_MTX_MIXING);
    EXPECT_EQ(RecOld(50).Assign.MtxTbSw, 1);
    EXPECT_EQ(RecOld(50).Assign.MainLMtxLevel, 44);
}

// The older strips' EQ and DYN switches travel with a paste, either way,
// and the undo gives the target its own back.
TEST_F(ClipboardTest, OlderFamilyPasteCarriesTheEqAndDynSwitches) {
    struct Case {
        BYTE Kind;
        DWORD Blocks;
        BYTE On;  // the source's switches; the target's are the other way
    };
    const Case cases[] = {
        {MODEL_KIND_HV680, PASTE_ALL, 1},    {MODEL_KIND_HV680, PASTE_ALL, 0}, {MODEL_KIND_HV680, PASTE_FLT_EQ, 1},
        {MODEL_KIND_HV680, PASTE_DYN, 1},    {MODEL_KIND_HV180, PASTE_ALL, 1}, {MODEL_KIND_HV180, PASTE_ALL, 0},
        {MODEL_KIND_HV180, PASTE_FLT_EQ, 0}, {MODEL_KIND_HV180, PASTE_DYN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " blocks " << c.Blocks << " on " << int(c.On));
        MakeImage(c.Kind, CONNECT_MODE_OFFLINE);
        clip.SetModelKind(c.Kind);
        // The target starts with the opposite of the source, so a switch that was carried over can
        // be told from one that was left. The name off means only that: when On is 0, it holds 1.
        const BYTE off = c.On ? 0 : 1;
        RecOld(0).Eq.EqSw = c.On;
        RecOld(0).Dynamics.DynGateSw = RecOld(0).Dynamics.DynCompSw = c.On;
        RecOld(2).Eq.EqSw = off;
        RecOld(2).Dynamics.DynGateSw = RecOld(2).Dynamics.DynCompSw = off;
        clip.CopyChToClipboard(0);
        ASSERT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 2, c.Blocks), 0);
        // PASTE_ALL contains both bits, so all three switches must follow the source. With
        // PASTE_FLT_EQ alone only the EQ switch may change, and with PASTE_DYN alone only the two
        // dynamics switches.
        const bool eq = c.Blocks & PASTE_FLT_EQ, dyn = c.Blocks & PASTE_DYN;
        EXPECT_EQ(RecOld(2).Eq.EqSw, eq ? c.On : off);
        EXPECT_EQ(RecOld(2).Dynamics.DynGateSw, dyn ? c.On : off);
        EXPECT_EQ(RecOld(2).Dynamics.DynCompSw, dyn ? c.On : off);
        ASSERT_EQ(clip.UndoChOperation(SETTER_FLAGS_OFFLINE), 0);
        EXPECT_EQ(RecOld(2).Eq.EqSw, off);
        EXPECT_EQ(RecOld(2).Dynamics.DynGateSw, off);
        EXPECT_EQ(RecOld(2).Dynamics.DynCompSw, off);
    }
}

TEST_F(ClipboardTest, Hv180OutputAssignKeepsTheStereoInputsReverbBit) {
    MakeImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    for (int ch : {8, 9}) GetCurData()->ChStatus[ch].DspCh = BYTE(ch);
    clip.SetModelKind(MODEL_KIND_HV180);
    // The source has bit 7 set along with the seven below it and the target has none, so a plain
    // copy of the mask would set bit 7 in the target. The send level of 55 shows that the paste
    // did take place.
    RecOld(0).Assign.MixSwMask = 0x00FF;
    RecOld(0).Assign.AuxSendLevel[1] = 55;
    RecOld(8).Assign.MixSwMask = 0x0000;
    clip.CopyChToClipboard(0);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 8, PASTE_OUTPUT_ASSIGN);
    EXPECT_EQ(RecOld(8).Assign.MixSwMask & 0x80, 0) << "bit 7 stays the stereo input's own";
    EXPECT_EQ(RecOld(8).Assign.AuxSendLevel[1], 55);
}

TEST_F(ClipboardTest, RefusedPastesChangeNothing) {
    // All the application data is compared, not just the target's record, so a stray write
    // anywhere would be found.
    const Bytes before = BytesOf(*GetAppData2());
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, PASTE_ALL), 2) << "empty clipboard";
    clip.CopyChToClipboard(0);
    // Result 2 stands for every refusal here: nothing copied, a target past the last channel, and
    // 0x40, which is no block. None of them may leave an undo record, or a later undo would take
    // back something that never happened.
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 86, PASTE_ALL), 2);
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, 0x40), 2);
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
    EXPECT_EQ(clip.CanUndoChOperation(), 0u);
}

TEST_F(ClipboardTest, ASendFailureIsReported) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    Rec(0).Eq.EqSw = 1;
    Rec(0).Eq.EqBand[0].Gain = 99;
    clip.CopyChToClipboard(0);
    // Set only after the image is made and the source copied, so that nothing but the paste meets
    // the refusing link. A failed send doesn't stop the setters: the record is still written and
    // the failure comes back as result 3.
    link.RefuseFrom = 0;
    EXPECT_EQ(clip.PasteChFromClipboard(SETTER_FLAGS_ONLINE, 5, PASTE_FLT_EQ), 3);
    EXPECT_EQ(int(Rec(5).Eq.EqBand[0].Gain), 99) << "written all the same";
}

// --- Undo and redo -----------------------------------------------------------------------

struct UndoCase {
    int Src;
    int Dst;
    DWORD Blocks;
};

TEST_F(ClipboardTest, UndoThenRedoRestoresTheExactBytes) {
    const UndoCase cases[] = {
        {0, 5, PASTE_ALL},      {0, 1, PASTE_DYN},      {67, 70, PASTE_ALL},       {48, 3, PASTE_MTX_SEND},
        {2, 6, PASTE_BUS_SEND}, {68, 75, PASTE_FLT_EQ}, {0, 67, PASTE_ALL_DIALOG},
    };
    for (const UndoCase& c : cases) {
        // A new image for each case keeps the changes of one paste out of the next. The clipboard
        // object stays the same, so each paste must also replace the undo record of the case
        // before.
        MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE);
        auto& src = Rec(c.Src);
        src.Eq.EqSw = 1;
        src.Eq.Peq.HpfFreq = 50;
        src.Eq.EqBand[1].Gain = 77;
        src.Eq.EqBand[2].Freq = 140;
        src.Dynamics.DynCompRatio = 11;
        src.Dynamics.DynGateTh = 25;
        src.DlyPanBal = 3;
        PutWord(&src, 175, 0x33CC);  // stereo pairs alike
        // Byte 185 is 179 + 2 * 3, the level for BUS 4, and byte 261 below is 255 + 2 * 3, the
        // level for MATRIX 4.
        PutWord(&src, 185, 180);
        PutWord(&src, 251, 0x0F0F);
        PutWord(&src, 261, 190);
        // Every other BUS pair sends to MATRIX 1, set up as an operator
        // would, through the setter.
        for (int b = 48; b <= 63; b += 2)
            SetBusMxtAssHv470(SETTER_FLAGS_OFFLINE, SETTER_TARGET_CURRENT, GetDspCh(b), 0, BYTE(((b - 48) / 2) & 1));
        clip.CopyChToClipboard(c.Src);

        // The bytes of the whole current data are kept, since a paste can reach beyond its target:
        // from 67 to 70 it also writes into the BUS records.
        const Bytes original = BytesOf(Cur());
        clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, c.Dst, c.Blocks);
        const Bytes pasted = BytesOf(Cur());
        // Without a difference here the undo check would pass even if undo did nothing.
        EXPECT_NE(pasted, original) << c.Src << "->" << c.Dst;

        EXPECT_EQ(clip.UndoChOperation(SETTER_FLAGS_OFFLINE), 0);
        EXPECT_EQ(BytesOf(Cur()), original) << "undo " << c.Src << "->" << c.Dst << Diff(BytesOf(Cur()), original);
        // Redo has no method of its own. An undo keeps the state it replaces, so a second call
        // brings the paste back.
        EXPECT_EQ(clip.UndoChOperation(SETTER_FLAGS_OFFLINE), 0);
        EXPECT_EQ(BytesOf(Cur()), pasted) << "redo " << c.Src << "->" << c.Dst << Diff(BytesOf(Cur()), pasted);
    }
}

TEST_F(ClipboardTest, OlderFamilyUndoThenRedo) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    clip.SetModelKind(MODEL_KIND_HV680);
    RecOld(0).Dynamics.DynCompRatio = 9;
    RecOld(0).Eq.Peq.HpfFreq = 12;
    // This level is what makes the paste visible. The ratio and the HPF frequency set above have
    // setters that leave the older family's fields alone.
    RecOld(0).Assign.AuxSendLevel[2] = 66;
    clip.CopyChToClipboard(0);
    const Bytes original = BytesOf(*GetCurData());
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 3, PASTE_ALL);
    const Bytes pasted = BytesOf(*GetCurData());
    ASSERT_NE(pasted, original);
    clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
    EXPECT_EQ(BytesOf(*GetCurData()), original);
    clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
    EXPECT_EQ(BytesOf(*GetCurData()), pasted);
}

TEST_F(ClipboardTest, UndoIsGoneAfterTheRecordsAreCleared) {
    Rec(0).Eq.EqSw = 1;
    clip.CopyChToClipboard(0);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, PASTE_ALL);
    ASSERT_EQ(clip.CanUndoChOperation(), 1u);
    clip.ClearUndoRecords();  // as after a file load
    EXPECT_EQ(clip.CanUndoChOperation(), 0u);
    const Bytes before = BytesOf(Cur());
    // With no record left, undo is refused with result 2, as a paste is, and changes nothing.
    EXPECT_EQ(clip.UndoChOperation(SETTER_FLAGS_OFFLINE), 2);
    EXPECT_EQ(BytesOf(Cur()), before);
}

TEST_F(ClipboardTest, SnapshotsOnlyForKnownOperations) {
    // The arguments are the channel, the operation and its detail. This valid call comes first so
    // that the head of the undo records has a known content, which the refused calls below must
    // not disturb.
    clip.MakeChSnapshot(5, CH_OP_CLEAR, CH_CLEAR_MTX_SEND);
    EXPECT_EQ(clip.UndoHead().OpDetail, CH_CLEAR_MTX_SEND);
    clip.MakeChSnapshot(5, CH_OP_CLEAR, 8);     // no such detail
    clip.MakeChSnapshot(5, CH_OP_PASTE, 0x40);  // no block
    clip.MakeChSnapshot(86, CH_OP_EQ_LIB_READ, 0);
    // Channel 5 is valid, but 5 is no operation.
    clip.MakeChSnapshot(5, 5, 0);
    EXPECT_EQ(clip.UndoHead().OpType, CH_OP_CLEAR);
    EXPECT_EQ(clip.UndoHead().OpDetail, CH_CLEAR_MTX_SEND);
    // After the switch to another model nothing can be undone, and the call that follows must not
    // add a record.
    clip.SetModelKind(MODEL_KIND_HV680);
    clip.MakeChSnapshot(5, CH_OP_CLEAR, CH_CLEAR_MTX_SEND);  // HV470 only
    EXPECT_EQ(clip.CanUndoChOperation(), 0u);
}

}  // namespace

// --- Events ------------------------------------------------------------------------------

#include "Datafolder.h"
#include "FileTestSupport.h"
#include "Log.h"

namespace {

TEST_F(ClipboardTest, EventsOfCopyPasteAndUndo) {
    // The folder has to exist before the log is started in it.
    EnsureFolder(GetLogFilePath());
    StartLog();  // this test's own log; the test main drops it when the test ends
    // Drops the events recorded so far, so that the list below starts with the copy.
    filetest::TakeEvents();
    Rec(0).Eq.EqSw = 1;
    clip.CopyChToClipboard(0);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, PASTE_ALL);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, PASTE_ALL_DIALOG);
    clip.PasteChFromClipboard(SETTER_FLAGS_OFFLINE, 5, PASTE_MTX_MIXING | PASTE_FLT_EQ | PASTE_MTX_SEND);
    clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
    std::vector<QString> texts;
    const std::vector<DWORD> codes = filetest::TakeEvents(&texts);
    // Seven events in the order of the calls: one for the copy, one each for the two whole pastes,
    // three for the paste of three blocks, and one for the undo. Naming MATRIX Mixing records its
    // event even though an input can't give that block to an input.
    EXPECT_EQ(codes,
              (std::vector<DWORD>{0x11110101, 0x11110201, 0x11110207, 0x11110202, 0x11110208, 0x11110205, 0x11110301}));
    ASSERT_EQ(texts.size(), codes.size());
    // The last text is that of the undo, which names the operation it took back.
    EXPECT_TRUE(texts.back().contains(QString::fromUtf8("ペースト"))) << texts.back().toStdString();
}

}  // namespace
