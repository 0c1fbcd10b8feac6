// EQ and dynamics libraries and pattern memories: store and read round
// trips, the EQ library's suitability test, pattern store and recall offline
// and the requests made online.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"
#include "Chtopology.h"
#include "Cngdata.h"
#include "Hvclipboard.h"
#include "Modechg.h"
#include "Setdata.h"

using namespace blocktest;

namespace {

class LibraryPatternTest : public BlockTest {};

// A target is the base of its kind plus the entry number: 0 to 15 name library entries and 0 to 31
// pattern slots, and the numbers 16 and 32 are refused below.
constexpr int kEq = SETTER_TARGET_EQ_LIBRARY;
constexpr int kDyn = SETTER_TARGET_DYN_LIBRARY;
constexpr int kPtn = SETTER_TARGET_PATTERN;

// Shapes the first four bands only, which is all that passes between input channels. The seed
// moves frequencies and gains but not Q: with seed 3, band index 2 gets frequency 117, Q 12 and
// gain 65.
void ShapeEq(GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int seed) {
    eq.EqSw = 1;
    eq.Peq.HpfFreq = BYTE(20 + seed);
    eq.Peq.HpfSw = 1;
    for (int b = 0; b < 4; ++b) {
        eq.EqBand[b].Freq = int16_t(100 + 7 * b + seed);
        eq.EqBand[b].Q = uint8_t(10 + b);
        eq.EqBand[b].Gain = int16_t(60 + b + seed);
    }
}

// --- EQ library --------------------------------------------------------------------------

TEST_F(LibraryPatternTest, EqLibraryStoreAndReadRoundTrip) {
    ShapeEq(Rec(0).Eq, 3);
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 4, 0, "Vocal EQ 1"), 1);
    const EQ_LIBRARY_ENTRY_HV470& e = GetLibraryDataHv470()->Entry[4];
    EXPECT_EQ(e.SrcCh, 0);
    // strnlen stops at the field's 8 bytes, so a name stored without its closing zero fails the
    // test rather than being read beyond the field.
    EXPECT_STREQ(std::string(e.Name, strnlen(e.Name, 8)).c_str(), "Vocal E") << "cut to 7 characters";
    EXPECT_EQ(e.Name[7], 0);
    EXPECT_EQ(e.Eq.EqMode, Rec(0).Eq.EqMode);
    EXPECT_EQ(e.Eq.Peq.HpfFreq, 23);
    EXPECT_EQ(int(e.Eq.EqBand[2].Gain), 65);

    ASSERT_TRUE(CanUseEqLibrary(kEq + 4, 9));
    EXPECT_EQ(ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 4, 9), 1);
    const auto& eq = Rec(9).Eq;
    EXPECT_EQ(eq.EqSw, 1);
    EXPECT_EQ(eq.Peq.HpfFreq, 23);
    for (int b = 0; b < 4; ++b) {
        // 100 + 7 * b from ShapeEq plus the seed 3; the gains are 60 + b + 3 in the same way.
        EXPECT_EQ(int(eq.EqBand[b].Freq), 103 + 7 * b);
        EXPECT_EQ(int(eq.EqBand[b].Gain), 63 + b);
        EXPECT_EQ(int(eq.EqBand[b].Q), 10 + b);
    }
}

TEST_F(LibraryPatternTest, EqLibraryOfAMatrixRoundTrip) {
    auto& src = Rec(68);
    src.Eq.EqMode = 0;
    // A MATRIX has twelve bands where an input uses four; each gets its own gain, so a read that
    // stopped after band 4 or shifted the bands would show.
    for (int b = 0; b < 12; ++b) src.Eq.EqBand[b].Gain = int16_t(40 + b);
    src.Eq.EqSw = 1;
    ASSERT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 0, 68, "MTX"), 1);
    // The entry keeps the mode of its source, and a channel in another mode is refused, so the
    // target is set to mode 0 as well.
    Rec(73).Eq.EqMode = 0;
    ASSERT_EQ(ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 0, 73), 1);
    for (int b = 0; b < 12; ++b) EXPECT_EQ(int(Rec(73).Eq.EqBand[b].Gain), 40 + b) << b;
}

TEST_F(LibraryPatternTest, EqLibrarySuitsOnlyChannelsOfItsKindAndMode) {
    Rec(0).Eq.EqMode = 0;
    ASSERT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 1, 0, "In"), 1);
    // MATRIX channel 67 gets the entry's mode, so its refusal comes from the kind alone; input 6
    // differs in the mode alone.
    Rec(67).Eq.EqMode = 0;
    Rec(5).Eq.EqMode = 0;
    Rec(6).Eq.EqMode = 1;
    struct Case {
        int Target;
        int Ch;
        bool Expected;
    };
    // Entry 16 lies behind the last one, kDyn is another kind, and 86 is no channel.
    const Case cases[] = {
        {kEq + 1, 5, true},   {kEq + 1, 40, true},  // input to input (33-48 are no MATRIX either)
        {kEq + 1, 67, false}, {kEq + 1, 6, false},  // into a MATRIX; another EQ mode
        {kEq + 16, 5, false}, {kDyn + 1, 5, false}, {kEq + 1, 86, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CanUseEqLibrary(c.Target, c.Ch), c.Expected) << c.Target << "/" << c.Ch;
    // Taken after the modes are set. The calls from here on are all refused, and the status row
    // changed on the way is put back before the comparison.
    const Bytes before = BytesOf(*GetAppData2());
    EXPECT_EQ(ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 1, 67), 0);
    EXPECT_EQ(ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 1, 6), 0);
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 16, 0, "x"), 0);
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kDyn + 0, 0, "x"), 0);
    Cur().ChStatus[3].DspCh = 255;
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 0, 3, "x"), 0);
    Cur().ChStatus[3].DspCh = 3;
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
}

// --- Dynamics library --------------------------------------------------------------------

TEST_F(LibraryPatternTest, DynamicsLibraryStoreAndReadRoundTrip) {
    Rec(1).Dynamics = {1, 21, 6, 13, 11, 8, 9, 16, 13, 5, 1, 0};
    ASSERT_EQ(WriteDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 15, 1, "Comp"), 1);
    const DYN_LIBRARY_ENTRY& e = GetDspLibraryHv470()->Entry[15];
    EXPECT_EQ(e.SrcCh, 1);
    EXPECT_STREQ(e.Name, "Comp");
    EXPECT_EQ(e.Dynamics.DynCompRatio, 8);
    EXPECT_EQ(e.Dynamics.DynCompTh, 11);
    EXPECT_EQ(e.Dynamics.DynGateTh, 21);
    // The store fills only its own fields: the reserved bytes must still be those of the default
    // entry.
    EXPECT_EQ(BytesOf(e.Reserved21), BytesOf(GetDefaultDataArea()->DspLibraryHv470.Entry[15].Reserved21));

    ASSERT_EQ(ReadDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 15, 2), 1);
    const GST_CMN_DSPCTL_DYNAMICS_INFO d = Rec(2).Dynamics;
    EXPECT_EQ(d.DynCompTh, 11);
    EXPECT_EQ(d.DynCompRatio, 8);
    EXPECT_EQ(d.DynCompAtt, 9);
    EXPECT_EQ(d.DynCompRls, 16);
    EXPECT_EQ(d.DynCompGain, 5);
    EXPECT_EQ(d.DynGateTh, 21);
    EXPECT_EQ(d.DynGateAtt, 6);
    EXPECT_EQ(d.DynGateRls, 13);
    EXPECT_EQ(ReadDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 16, 2), 0);
    EXPECT_EQ(ReadDynLibrary(SETTER_FLAGS_OFFLINE, kEq + 1, 2), 0);
}

TEST_F(LibraryPatternTest, LibrariesOnline) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    ShapeEq(Rec(0).Eq, 1);
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_ONLINE, kEq + 2, 0, "A"), 1);
    EXPECT_EQ(WriteDynLibrary(SETTER_FLAGS_ONLINE, kDyn + 3, 0, "B"), 1);
    const auto calls = link.ModeChgCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Kinds, SYNC_KIND_EQ_LIBRARY);
    EXPECT_EQ(calls[0].Patterns, std::vector<WORD>{2});
    EXPECT_FALSE(calls[0].HeldSender) << "requested after the store's scope";
    EXPECT_EQ(calls[1].Kinds, SYNC_KIND_DYN_LIBRARY);
    EXPECT_EQ(link.Count(), 0u) << "a store sends no parameters";

    // A read online goes to the mixer through the setters.
    ASSERT_EQ(ReadEqLibrary(SETTER_FLAGS_ONLINE, kEq + 2, 7), 1);
    // 60 + band 1 + seed 1; the store on entry 2 took it from channel 0.
    EXPECT_EQ(int(Rec(7).Eq.EqBand[1].Gain), 62);
    EXPECT_GT(link.Count(), 0u);
    const size_t sent = link.Count();
    // A new ratio for the dynamics entry, so the 12 in channel 7 can only come from the store that
    // follows.
    Rec(0).Dynamics.DynCompRatio = 12;
    ASSERT_EQ(WriteDynLibrary(SETTER_FLAGS_ONLINE, kDyn + 3, 0, "B"), 1);
    ASSERT_EQ(ReadDynLibrary(SETTER_FLAGS_ONLINE, kDyn + 3, 7), 1);
    EXPECT_EQ(Rec(7).Dynamics.DynCompRatio, 12);
    EXPECT_GT(link.Count(), sent);

    // A refused request turns the result to 0 but does not take the entry back.
    link.ModeChgResult = MODECHG_BUSY;
    EXPECT_EQ(WriteEqLibrary(SETTER_FLAGS_ONLINE, kEq + 5, 0, "C"), 0);
    EXPECT_EQ(GetLibraryDataHv470()->Entry[5].Name[0], 'C') << "the local store stays";
}

TEST_F(LibraryPatternTest, UndoOfALibraryRead) {
    THvClipboard clip;
    ShapeEq(Rec(0).Eq, 5);
    Rec(0).Dynamics.DynCompRatio = 13;
    WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 0, 0, "E");
    WriteDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 0, 0, "D");
    // The second member picks the reader: 0 the EQ library, 1 the dynamics library.
    for (auto [type, read] : {std::pair{CH_OP_EQ_LIB_READ, 0}, std::pair{CH_OP_DYN_LIB_READ, 1}}) {
        // Taken anew in each round: the first round ends with its read redone, so the second
        // starts from other data.
        const Bytes original = BytesOf(Cur());
        // The snapshot must come before the read, as it holds the state that the undo puts back.
        clip.MakeChSnapshot(4, type, 0);
        ASSERT_EQ(read == 0 ? ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 0, 4)
                            : ReadDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 0, 4),
                  1);
        const Bytes read1 = BytesOf(Cur());
        // If the read changed nothing, the undo checks would pass without an undo.
        ASSERT_NE(read1, original);
        clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
        EXPECT_EQ(BytesOf(Cur()), original) << type << Diff(BytesOf(Cur()), original);
        // A second undo takes back the first and so brings the read data again.
        clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
        EXPECT_EQ(BytesOf(Cur()), read1) << type << Diff(BytesOf(Cur()), read1);
    }
}

// The older consoles' libraries: a read carries the EQ switch that the store
// took, and the DYN switch of the entry as both switches of the record; the
// undo gives the channel its own back.
TEST_F(LibraryPatternTest, OlderFamilyLibraryReadCarriesTheEqAndDynSwitches) {
    THvClipboard clip;
    for (const BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        for (const BYTE on : {BYTE(0), BYTE(1)}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " on " << int(on));
            MakeImage(kind, CONNECT_MODE_OFFLINE);
            clip.SetModelKind(kind);
            // The opposite value, not always zero: with on = 0 it is 1. Channel 2 starts with it,
            // so each read has to change the switches.
            const BYTE off = on ? 0 : 1;
            RecOld(0).Eq.EqSw = on;
            ASSERT_EQ(WriteEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 3, 0, "Eq"), 1);
            EXPECT_EQ(GetLibraryData()->Entry[3].Eq.EqSw, on) << "stored with the entry";
            // The entry's two switches disagree, which shows that both of the channel's follow the
            // gate's and not the compressor's.
            GetDspLibrary()->Entry[6].Dynamics.DynGateSw = on;
            GetDspLibrary()->Entry[6].Dynamics.DynCompSw = off;
            RecOld(2).Eq.EqSw = off;
            RecOld(2).Dynamics.DynGateSw = RecOld(2).Dynamics.DynCompSw = off;

            clip.MakeChSnapshot(2, CH_OP_EQ_LIB_READ, 0);
            ASSERT_TRUE(CanUseEqLibrary(kEq + 3, 2));
            ASSERT_EQ(ReadEqLibrary(SETTER_FLAGS_OFFLINE, kEq + 3, 2), 1);
            EXPECT_EQ(RecOld(2).Eq.EqSw, on);
            clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
            EXPECT_EQ(RecOld(2).Eq.EqSw, off);

            clip.MakeChSnapshot(2, CH_OP_DYN_LIB_READ, 0);
            ASSERT_EQ(ReadDynLibrary(SETTER_FLAGS_OFFLINE, kDyn + 6, 2), 1);
            EXPECT_EQ(RecOld(2).Dynamics.DynGateSw, on);
            EXPECT_EQ(RecOld(2).Dynamics.DynCompSw, on) << "the strip's one DYN switch";
            clip.UndoChOperation(SETTER_FLAGS_OFFLINE);
            EXPECT_EQ(RecOld(2).Dynamics.DynGateSw, off);
            EXPECT_EQ(RecOld(2).Dynamics.DynCompSw, off);
        }
    }
}

// --- Pattern memories --------------------------------------------------------------------

TEST_F(LibraryPatternTest, PatternStoreCopiesTheCurrentAndSystemData) {
    Rec(3).FaderLevel = 123;
    Cur().ChName[5][0] = 'K';
    Cur().PatchUnit.OutputPatch[4] = 70;
    GetSysDataHv470()->StartPatternMem = 9;
    Cur().MoniCtl.MoniMono = 1;  // the monitor block has no copy in a slot
    // The name is cut to 15 characters, so the final space and A are lost.
    EXPECT_EQ(WritePatternToMixer(SETTER_FLAGS_OFFLINE, kPtn + 6, "Morning session A"), 1);
    const PATTERN_SLOT_HV470& slot = *GetPatternDataHv470(6);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&slot)[8], 1);
    EXPECT_STREQ(slot.PatternName, "Morning session");
    EXPECT_EQ(slot.DspInfo[3].FaderLevel, 123);
    EXPECT_EQ(slot.ChName[5][0], 'K');
    EXPECT_EQ(slot.PatchUnit.OutputPatch[4], 70);
    EXPECT_EQ(slot.SysData.StartPatternMem, 9);
    // Every byte that has a copy is the current data's; the rest the default slot's.
    const BYTE* s = reinterpret_cast<const BYTE*>(&slot);
    const BYTE* c = reinterpret_cast<const BYTE*>(&Cur());
    // Walks the current data byte by byte. PatternSlotOffsetHv470 gives the place in the slot,
    // negative for a byte without a copy; the first 16 bytes and those from 58561 on are left out
    // of the comparison.
    for (long o = 16; o < long(sizeof(GST_CMN_CURRENT_DATA_FMT_HV470)); ++o) {
        const long so = PatternSlotOffsetHv470(o);
        if (so < 0 || o >= 58561) continue;
        ASSERT_EQ(s[so], c[o]) << "current data byte " << o;
    }
    EXPECT_EQ(BytesOf(slot.Reserved72573), BytesOf(GetDefaultDataArea()->PatternDataHv470[6].Reserved72573));

    // Targets that name no pattern memory: past the last one, another kind,
    // bits above the kind.
    const Bytes before = BytesOf(*GetAppData2());
    // 0x10000 + kPtn + 6 has the low bits of a valid target, so a check that dropped the high bits
    // would write slot 6.
    for (int target : {kPtn + 32, kEq + 1, 0x10000 + kPtn + 6, -1}) {
        EXPECT_EQ(WritePatternToMixer(SETTER_FLAGS_OFFLINE, target, "x"), 0) << std::hex << target;
        EXPECT_EQ(ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, target), 0) << std::hex << target;
    }
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
}

TEST_F(LibraryPatternTest, PatternRecallOfflinePutsTheStoredDataBackButKeepsPfl) {
    // Stored values first; after the store every one of them is changed, so the checks on them
    // pass only if the recall brought the values back.
    Rec(3).FaderLevel = 50;
    Rec(70).FaderLevel = 51;
    Rec(70).ChOn = 1;
    Cur().ChName[7][0] = 'S';
    Cur().ChStatus[3].MuteGrp[2] = 1;
    Cur().PatchUnit.InputPatch[4] = 12;
    ASSERT_EQ(WritePatternToMixer(SETTER_FLAGS_OFFLINE, kPtn + 2, "Stored"), 1);

    Rec(3).FaderLevel = 200;
    // Switched on only after the store and still on after the recall, so the recall passes over
    // this field while it restores the fader of the same channel.
    Rec(3).Pfl = 1;
    Rec(70).FaderLevel = 201;
    Rec(70).ChOn = 0;
    Cur().ChName[7][0] = 'T';
    Cur().ChStatus[3].MuteGrp[2] = 0;
    Cur().PatchUnit.InputPatch[4] = 3;
    EXPECT_EQ(ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, kPtn + 2), 1);
    EXPECT_EQ(Rec(3).FaderLevel, 50);
    EXPECT_EQ(Rec(3).Pfl, 1) << "a recall keeps the PFL selection";
    EXPECT_EQ(+Rec(70).FaderLevel, 51);
    EXPECT_EQ(Rec(70).ChOn, 1);
    EXPECT_EQ(Cur().ChStatus[70].MuteState[0], 1);
    EXPECT_EQ(Cur().ChName[7][0], 'S');
    EXPECT_EQ(Cur().ChStatus[3].MuteGrp[2], 1);
    EXPECT_EQ(Cur().PatchUnit.InputPatch[4], 12);
    EXPECT_EQ(Cur().Console.CurPatternNo, 2);
    EXPECT_EQ(ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, kPtn + 40), 0);
}

TEST_F(LibraryPatternTest, PatternRecallKeepsARecallFlaggedChannelButTakesItsRouting) {
    // The word at byte 175 of the record is the routing that a kept channel still takes over; it
    // is stored as 3 and cleared before the recall, so a 3 at the end comes from the slot.
    PutWord(&Rec(4), 175, 0x0003);
    Rec(4).FaderLevel = 80;
    ASSERT_EQ(WritePatternToMixer(SETTER_FLAGS_OFFLINE, kPtn + 0, "R"), 1);
    PutWord(&Rec(4), 175, 0x0000);
    Rec(4).FaderLevel = 90;
    Cur().ChOptManuSw[4] = 1;  // the manual switch: the channel keeps its settings
    // Without the flag the fader would return to 80 and the test would show nothing about kept
    // channels.
    ASSERT_TRUE(IsChRecallFlag(4));
    ASSERT_EQ(ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, kPtn + 0), 1);
    EXPECT_EQ(+Rec(4).FaderLevel, 90);
    EXPECT_EQ(GetWord(&Rec(4), 175), 0x0003);
}

TEST_F(LibraryPatternTest, PatternStoreAndRecallOnlineAskTheMixer) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    EXPECT_EQ(WritePatternToMixer(SETTER_FLAGS_ONLINE, kPtn + 9, "Show"), 1);
    EXPECT_STREQ(GetPatternDataHv470(9)->PatternName, "Show");
    EXPECT_EQ(link.Count(), 1u) << "the pattern's name";
    auto calls = link.ModeChgCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Kind, "ptn-write");
    EXPECT_EQ(calls[0].Patterns, std::vector<WORD>{9});
    // The name was on the link before the request for the store was made.
    EXPECT_EQ(calls[0].EntriesBefore, 1u);

    // Changed after the store; online the slot is not copied into the current data here, only the
    // number of the pattern is set.
    Rec(3).FaderLevel = 11;
    EXPECT_EQ(ReadPatternFromMixer(SETTER_FLAGS_ONLINE, kPtn + 9), 1);
    EXPECT_EQ(Rec(3).FaderLevel, 11) << "the mixer recalls; its data comes back";
    EXPECT_EQ(Cur().Console.CurPatternNo, 9);
    calls = link.ModeChgCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Kind, "ptn-read");
    EXPECT_EQ(calls[1].Patterns, std::vector<WORD>{9});

    link.ModeChgResult = MODECHG_BUSY;
    // The slot is written even if the request is turned down, so a busy mixer gives the result 0
    // with the new name already in place.
    EXPECT_EQ(WritePatternToMixer(SETTER_FLAGS_ONLINE, kPtn + 10, "Busy"), 0);
    EXPECT_STREQ(GetPatternDataHv470(10)->PatternName, "Busy") << "the local store stays";
    EXPECT_EQ(ReadPatternFromMixer(SETTER_FLAGS_ONLINE, kPtn + 10), 0);
    // Busy is cleared first, so the next 0 can only stem from the name that was refused.
    link.ModeChgResult = 0;
    link.RefuseFrom = 0;  // the name does not reach the mixer
    EXPECT_EQ(WritePatternToMixer(SETTER_FLAGS_ONLINE, kPtn + 11, "Lost"), 0);
}

TEST_F(LibraryPatternTest, OlderFamilyPatternStoreAndRecall) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    RecOld(3).FaderLevel = 77;
    RecOld(3).Pfl = 0;
    GetCurData()->MuteGrpName[1][0] = 'G';
    ASSERT_EQ(WritePatternToMixer(SETTER_FLAGS_OFFLINE, kPtn + 4, "Old pattern"), 1);
    const PATTERN_SLOT& slot = *GetPatternData(4);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&slot)[8], 1);
    // The older slot's name may fill all 8 characters without a closing zero, so the length is
    // given.
    EXPECT_EQ(std::string(slot.PatternName, 8), "Old patt");
    EXPECT_EQ(slot.Console.CurPatternNo, 4) << "the slot remembers its own number";
    EXPECT_EQ(slot.DspInfo[3].FaderLevel, 77);

    RecOld(3).FaderLevel = 5;
    RecOld(3).Pfl = 1;
    GetCurData()->MuteGrpName[1][0] = 'H';
    ASSERT_EQ(ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, kPtn + 4), 1);
    EXPECT_EQ(RecOld(3).FaderLevel, 77);
    EXPECT_EQ(RecOld(3).Pfl, 1);
    EXPECT_EQ(GetCurData()->MuteGrpName[1][0], 'G');

    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_ONLINE);
    ASSERT_EQ(WritePatternToMixer(SETTER_FLAGS_ONLINE, kPtn + 4, "Old"), 1);
    const auto calls = link.ModeChgCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The older family asks with a general request that names the kind, where an HV470 store is a
    // ptn-write request.
    EXPECT_EQ(calls[0].Kind, "remote");
    EXPECT_EQ(calls[0].Kinds, SYNC_KIND_PATTERN);
    EXPECT_EQ(calls[0].Keep, 1);
    EXPECT_EQ(calls[0].Patterns, std::vector<WORD>{4});
}

}  // namespace
