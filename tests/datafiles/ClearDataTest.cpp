// Clears and defaults: every area of the data clear, the ranges and their
// transfer requests, channel resets, popup defaults with their enable tests,
// pattern and library clears, whole default images and the utility defaults.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BlockTestSupport.h"
#include "Chtopology.h"
#include "Clrdata.h"
#include "Modechg.h"
#include "Setdata.h"

using namespace blocktest;

namespace {

// Each test starts from the offline HV470 default image that the base SetUp builds. A test that
// needs another family or an online link calls MakeImage again first, which also clears the
// recorded calls.
class ClearDataTest : public BlockTest {
protected:
    // An all-zero request marks no area, range or whole clear, so a test sets just the flags it
    // means to exercise. A range counts when its own flag is set, so the zero first and last
    // numbers do no harm by themselves.
    static CLEAR_DATA_REQUEST Request() {
        CLEAR_DATA_REQUEST q;
        std::memset(&q, 0, sizeof q);
        return q;
    }
    // The result is a snapshot. A test that clears again has to call this again to see the newer
    // transfers.
    std::vector<hvtest::ModeChgCall> Calls() const { return link.ModeChgCalls(); }
};

// One area of the current data: what the test spoils, and whether the clear
// put it back.
struct AreaCase {
    const char* Name;
    // A pointer to member lets one loop mark a different flag of the request for each row, through
    // q.*Field.
    INT CLEAR_DATA_REQUEST::*Field;
    // The exact bit set the transfer request must carry. An extra bit fails the test just as a
    // missing one does.
    DWORD Kinds;  // HV470
    // Spoil has to move at least one checked field off its default. The loop asserts this before
    // it clears, so a row cannot pass without the clear having done something.
    std::function<void()> Spoil;
    std::function<bool()> Restored;
};

TEST_F(ClearDataTest, EveryAreaIsPutBackAndItsKindsAreRequestedOnline) {
    // The lambdas below keep these two references while the loop rebuilds the image for each row,
    // so the test relies on the live and default areas staying at the same address across
    // MakeImage.
    auto& cur = Cur();
    const auto& def = DefCur();
    const AreaCase cases[] = {
        {"INPUT", &CLEAR_DATA_REQUEST::AreaInput, 0x02,
         [&] {
             // Two channels far apart and two different fields are spoiled, so a clear that stops
             // early or resets just the levels is noticed. Channel 47 finds its default through
             // GetDspCh, because a channel number and its record number need not agree.
             Rec(3).FaderLevel = 17;
             Rec(47).ChOn = !Rec(47).ChOn;
         },
         [&] {
             return Rec(3).FaderLevel == def.DspInfo[3].FaderLevel && Rec(47).ChOn == def.DspInfo[GetDspCh(47)].ChOn;
         }},
        {"BUS", &CLEAR_DATA_REQUEST::AreaBus, 0x02, [&] { Rec(50).FaderLevel = 17; },
         [&] { return Rec(50).FaderLevel == def.DspInfo[GetDspCh(50)].FaderLevel; }},
        {"MATRIX", &CLEAR_DATA_REQUEST::AreaMatrix, 0x03, [&] { Rec(72).FaderLevel = 17; },
         [&] { return Rec(72).FaderLevel == def.DspInfo[GetDspCh(72)].FaderLevel; }},
        {"OSC", &CLEAR_DATA_REQUEST::AreaOsc, 0x02, [&] { Rec(66).OscSel = 3; },
         [&] { return Rec(66).OscSel == def.DspInfo[GetDspCh(66)].OscSel; }},
        {"MONITOR", &CLEAR_DATA_REQUEST::AreaMonitor, 0x02,
         [&] {
             // The two monitor fields have opposite expectations: the mono switch must return to
             // its default, while the system monitor mute must still hold the 3 written here after
             // the clear.
             cur.MoniCtl.MoniMono = 1;
             cur.MoniCtl.SysMoniMute = 3;
         },
         [&] { return cur.MoniCtl.MoniMono == def.MoniCtl.MoniMono && cur.MoniCtl.SysMoniMute == 3; }},
        {"REVERB", &CLEAR_DATA_REQUEST::AreaReverb, 0x02, [&] { Rec(64).Reverb.RevType = 9; },
         [&] { return Rec(64).Reverb.RevType == def.DspInfo[48].Reverb.RevType; }},
        {"MUTE GROUP", &CLEAR_DATA_REQUEST::AreaMuteGroup, 0x02,
         [&] {
             // Mute groups are stored in three places, namely the assignment in each channel's
             // status row, the on state of each group and the group names. One field of each is
             // spoiled, because the clear has to cover all three.
             cur.ChStatus[3].MuteGrp[1] = 1;
             cur.MuteGrpOn[2] = 1;
             cur.MuteGrpName[0][0] = 'X';
         },
         [&] {
             return cur.ChStatus[3].MuteGrp[1] == def.ChStatus[3].MuteGrp[1] && cur.MuteGrpOn[2] == def.MuteGrpOn[2] &&
                    cur.MuteGrpName[0][0] == def.MuteGrpName[0][0];
         }},
        {"FADER GROUP", &CLEAR_DATA_REQUEST::AreaFaderGroup, 0x02,
         [&] {
             // The fader group clear likewise has to reach both the assignment in a channel's row
             // and the on state of the group.
             cur.ChStatus[70].FaderGrp = 4;
             cur.FaderGrpOn[1] = 1;
         },
         [&] {
             return cur.ChStatus[70].FaderGrp == def.ChStatus[70].FaderGrp && cur.FaderGrpOn[1] == def.FaderGrpOn[1];
         }},
        {"names and labels", &CLEAR_DATA_REQUEST::AreaNamesLabels, 0x03,
         [&] {
             cur.ChName[4][0] = 'Q';
             // Flipping all bits gives a byte that differs from the default whatever the default
             // is. The label picture lies in the system data rather than the current data, and
             // this row expects 0x03 where the mute and fader group rows expect 0x02.
             GetSysDataHv470()->LabelImage[100] ^= 0xFF;
         },
         [&] {
             return cur.ChName[4][0] == def.ChName[4][0] &&
                    GetSysDataHv470()->LabelImage[100] == GetDefaultDataArea()->SysDataHv470.LabelImage[100];
         }},
        {"Utility", &CLEAR_DATA_REQUEST::AreaUtility, 0x01,
         [&] {
             cur.Settings.LcdAutoDisp = !def.Settings.LcdAutoDisp;
             // The external commands belong to the application data, outside the mixer image, so
             // the check compares with the literal default name instead of the default area.
             GetAppData()->ExtCommand[3].Name[0] = 'Z';
         },
         [&] {
             return cur.Settings.LcdAutoDisp == def.Settings.LcdAutoDisp &&
                    std::string(GetAppData()->ExtCommand[3].Name) == "V ON";
         }},
    };
    for (const AreaCase& c : cases) {
        // The image is rebuilt for each row, so that neither spoiled fields nor recorded calls of
        // the previous row can influence this one.
        MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
        c.Spoil();
        ASSERT_FALSE(c.Restored()) << c.Name;
        CLEAR_DATA_REQUEST q = Request();
        q.Current = 1;
        q.*c.Field = 1;
        EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_OK) << c.Name;
        EXPECT_TRUE(c.Restored()) << c.Name;
        const auto calls = Calls();
        // An ASSERT, because the lines below index calls[0]. It also fixes that one area leads to
        // a single synchronisation, even when two kinds are asked for.
        ASSERT_EQ(calls.size(), 1u) << c.Name;
        EXPECT_EQ(calls[0].Kind, "remote");
        EXPECT_EQ(calls[0].Direction, SYNC_DIR_TO_MIXER);
        EXPECT_EQ(calls[0].Kinds, c.Kinds) << c.Name;
        // The pattern list stays empty for areas of the current data; the pattern and library
        // clears further down fill it with the numbers they touched.
        EXPECT_TRUE(calls[0].Patterns.empty());
        EXPECT_TRUE(calls[0].HeldSender) << "the request is made inside the clear's scope";
        // The mute flag must be back at 0 once ClearData returns, otherwise a later operation
        // would start with it still raised.
        EXPECT_EQ(GetAppData()->MuteFlag, 0);
    }
}

// Where the pairs live, as "what=value" per channel and per pair mode: the
// link byte of each status row, the stereo byte of each channel's record.
std::vector<std::string> PairFields(const MIXER_DATA_AREA& area, BYTE modelKind) {
    // The entries come out in a fixed order, so two lists of the same model kind can be compared
    // index by index, and each text names its own field in a failure message.
    std::vector<std::string> out;
    auto add = [&](const std::string& what, int value) { out.push_back(what + "=" + std::to_string(value)); };
    // The families differ in layout: the HV470 branch lists three pair modes, the older one just
    // the input pair mode. The channel loops also run to different counts.
    if (modelKind == MODEL_KIND_HV470) {
        const GST_CMN_CURRENT_DATA_FMT_HV470& c = area.CurDataHv470;
        add("input pair mode", c.Console.InputPairMode);
        add("bus pair mode", c.Console.SysBusPairMode);
        add("matrix pair mode", c.Console.SysMatrixPairMode);
        for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
            const GST_CMN_CSLSTS_TBL_HV470& row = c.ChStatus[ch];
            add("ch" + std::to_string(ch) + " link", row.LinkFlag);
            // A status row without a valid record number adds its link byte but no stereo byte,
            // since DspInfo must not be indexed with it. The length of the list therefore depends
            // on the record numbers in the rows.
            if (IsValidDspCh(row.DspCh)) add("ch" + std::to_string(ch) + " stereo", c.DspInfo[row.DspCh].ChLink);
        }
    } else {
        const GST_CMN_CURRENT_DATA_FMT& c = area.CurData;
        add("input pair mode", c.Console.InputPairMode);
        for (int ch = 0; ch < kOldConsoleChCount; ++ch) {
            const GST_CMN_CSLSTS_TBL& row = c.ChStatus[ch];
            add("ch" + std::to_string(ch) + " link", row.LinkFlag);
            if (IsValidDspCh(row.DspCh)) add("ch" + std::to_string(ch) + " stereo", c.DspInfo[row.DspCh].ChLink);
        }
    }
    return out;
}

// New data pairs inputs, buses and matrices; clearing any area of new data
// leaves every pair as new data has it (INPUT 9/10 stays "Ch9-10").
TEST_F(ClearDataTest, EveryAreaClearedOnNewDataKeepsItsPairsAndLinks) {
    const struct {
        const char* Name;
        INT CLEAR_DATA_REQUEST::*Field;
    } areas[] = {
        {"INPUT", &CLEAR_DATA_REQUEST::AreaInput},
        {"BUS", &CLEAR_DATA_REQUEST::AreaBus},
        {"MATRIX", &CLEAR_DATA_REQUEST::AreaMatrix},
        {"OUTPUT", &CLEAR_DATA_REQUEST::AreaOutput},
        {"OSC", &CLEAR_DATA_REQUEST::AreaOsc},
        {"ANNOUNCE", &CLEAR_DATA_REQUEST::AreaAnnounce},
        {"AIR", &CLEAR_DATA_REQUEST::AreaAir},
        {"MONITOR", &CLEAR_DATA_REQUEST::AreaMonitor},
        {"REVERB", &CLEAR_DATA_REQUEST::AreaReverb},
        {"MUTE GROUP", &CLEAR_DATA_REQUEST::AreaMuteGroup},
        {"FADER GROUP", &CLEAR_DATA_REQUEST::AreaFaderGroup},
        {"names and labels", &CLEAR_DATA_REQUEST::AreaNamesLabels},
        {"names", &CLEAR_DATA_REQUEST::AreaNames},
        {"Utility", &CLEAR_DATA_REQUEST::AreaUtility},
    };
    // Fourteen areas on two model kinds make 28 runs, each on a fresh image. Offline, the clear
    // answers CLEAR_OK for each of these areas on both kinds.
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680}) {
        for (const auto& a : areas) {
            MakeImage(kind, CONNECT_MODE_OFFLINE);
            // The expectation is read from the default area rather than written out, so it follows
            // the pairs the defaults define. The assertion after it confirms that the live image
            // starts out equal.
            const std::vector<std::string> fresh = PairFields(*GetDefaultDataArea(), kind);
            ASSERT_EQ(PairFields(*GetAppData2(), kind), fresh);
            CLEAR_DATA_REQUEST q = Request();
            q.Current = 1;
            q.*a.Field = 1;
            EXPECT_EQ(ClearData(SETTER_FLAGS_OFFLINE, q), CLEAR_OK) << a.Name;
            const std::vector<std::string> cleared = PairFields(*GetAppData2(), kind);
            // The lengths must agree before the loop indexes both lists. They would differ if a
            // clear had changed whether some channel has a valid record.
            ASSERT_EQ(cleared.size(), fresh.size());
            // The differences are gathered into one string, so a failure shows all the pairs an
            // area broke instead of stopping at the first.
            std::string changed;
            for (size_t i = 0; i < fresh.size(); ++i)
                if (cleared[i] != fresh[i]) changed += " " + cleared[i] + " (new data: " + fresh[i] + ")";
            EXPECT_EQ(changed, "") << a.Name << " on model kind " << int(kind);
        }
    }
    // What the operator sees: INPUT 9 and 10 still one stereo strip.
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE);
    CLEAR_DATA_REQUEST q = Request();
    q.Current = 1;
    q.AreaInput = 1;
    ClearData(SETTER_FLAGS_OFFLINE, q);
    // Channel numbers count from zero, so INPUT 9 and 10 are channels 8 and 9, and each one has to
    // report stereo by itself.
    EXPECT_TRUE(IsStereoCh(GetDspCh(8)));
    EXPECT_TRUE(IsStereoCh(GetDspCh(9)));
}

TEST_F(ClearDataTest, OlderFamilyAreasCollectTheirKinds) {
    struct OldCase {
        INT CLEAR_DATA_REQUEST::*Field;
        DWORD Kinds;
    };
    // The expected kinds are not those of the HV470: names and labels ask for 0x23 here against
    // 0x03 there, and the utility area for 0x03 against 0x01.
    const OldCase cases[] = {
        {&CLEAR_DATA_REQUEST::AreaInput, 0x02},       {&CLEAR_DATA_REQUEST::AreaMatrix, 0x03},
        {&CLEAR_DATA_REQUEST::AreaOutput, 0x02},      {&CLEAR_DATA_REQUEST::AreaAnnounce, 0x02},
        {&CLEAR_DATA_REQUEST::AreaAir, 0x02},         {&CLEAR_DATA_REQUEST::AreaNames, 0x02},
        {&CLEAR_DATA_REQUEST::AreaNamesLabels, 0x23}, {&CLEAR_DATA_REQUEST::AreaUtility, 0x03},
    };
    for (const OldCase& c : cases) {
        MakeImage(MODEL_KIND_HV680, CONNECT_MODE_ONLINE);
        GetCurData()->ChName[3][0] = 'Q';
        GetCurData()->MoniCtl.MoniMono = 1;
        // The record number is looked up before the clear and used again after it, so the same
        // record is inspected even if the clear rewrites the status rows.
        const int dsp3 = GetDspChOld(3, GetCurData());
        GetCurData()->DspInfo[dsp3].FaderLevel = 17;
        CLEAR_DATA_REQUEST q = Request();
        q.Current = 1;
        q.*c.Field = 1;
        EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_OK);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].Kinds, c.Kinds);
        // No SetPatternName on the older family.
        EXPECT_EQ(link.Count(), 0u);
        // The same three fields are spoiled for each row, but a field is compared just for the
        // areas that own it. The other rows check the result code and the transfer request.
        if (c.Field == &CLEAR_DATA_REQUEST::AreaNames) {
            EXPECT_EQ(GetCurData()->ChName[3][0], GetDefaultDataArea()->CurData.ChName[3][0]);
        }
        // Clearing the inputs also restores their names, so the name spoiled above has to be back
        // here as well as the level.
        if (c.Field == &CLEAR_DATA_REQUEST::AreaInput) {  // the channels themselves come back
            EXPECT_EQ(GetCurData()->DspInfo[dsp3].FaderLevel, GetDefaultDataArea()->CurData.DspInfo[dsp3].FaderLevel);
            EXPECT_EQ(GetCurData()->ChName[3][0], GetDefaultDataArea()->CurData.ChName[3][0]);
        }
    }
    // The older monitor clear keeps the system monitor mute.
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    GetCurData()->MoniCtl.MoniMono = 1;
    GetCurData()->MoniCtl.SysMoniMute = 2;
    // Called directly instead of through ClearData, so this part looks at the data alone, without
    // a request or a transfer.
    ClearMonitorData();
    EXPECT_EQ(GetCurData()->MoniCtl.MoniMono, GetDefaultDataArea()->CurData.MoniCtl.MoniMono);
    EXPECT_EQ(GetCurData()->MoniCtl.SysMoniMute, 2);
}

TEST_F(ClearDataTest, OlderFamilyGroupClearsReachTheLastChannelAndAllEightGroups) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    const GST_CMN_CURRENT_DATA_FMT& def = GetDefaultDataArea()->CurData;
    // Adding one to the default gives a different value whatever the default is. Channel 76, group
    // 7 and character 7 are the last of their ranges, so a loop that ends one short leaves a
    // difference behind.
    cur.ChStatus[76].MuteGrp[7] = def.ChStatus[76].MuteGrp[7] + 1;
    cur.ChStatus[76].MuteState[2] = def.ChStatus[76].MuteState[2] + 1;
    cur.Console.MuteGrpMaster[7] = def.Console.MuteGrpMaster[7] + 1;
    cur.MuteGrpName[7][7] = 'X';
    cur.MuteGrpOn[7] = def.MuteGrpOn[7] + 1;
    cur.ChStatus[76].FaderGrp = def.ChStatus[76].FaderGrp + 1;
    cur.ChStatus[76].FaderGrpState = def.ChStatus[76].FaderGrpState + 1;
    cur.FaderGrpName[7][7] = 'Y';
    cur.FaderGrpOn[7] = def.FaderGrpOn[7] + 1;

    ClearMuteGroupData();
    EXPECT_EQ(cur.ChStatus[76].MuteGrp[7], def.ChStatus[76].MuteGrp[7]);
    EXPECT_EQ(cur.ChStatus[76].MuteState[2], def.ChStatus[76].MuteState[2]);
    EXPECT_EQ(cur.Console.MuteGrpMaster[7], def.Console.MuteGrpMaster[7]);
    EXPECT_EQ(cur.MuteGrpName[7][7], def.MuteGrpName[7][7]);
    EXPECT_EQ(cur.MuteGrpOn[7], def.MuteGrpOn[7]);
    // The fader fields were spoiled before the mute clear, so this surviving letter shows that the
    // first clear kept to its own group. The fader clear then has to remove it.
    EXPECT_EQ(cur.FaderGrpName[7][7], 'Y') << "the mute clear leaves the fader groups";

    ClearFaderGroupData();
    EXPECT_EQ(cur.ChStatus[76].FaderGrp, def.ChStatus[76].FaderGrp);
    EXPECT_EQ(cur.ChStatus[76].FaderGrpState, def.ChStatus[76].FaderGrpState);
    EXPECT_EQ(cur.FaderGrpName[7][7], def.FaderGrpName[7][7]);
    EXPECT_EQ(cur.FaderGrpOn[7], def.FaderGrpOn[7]);
}

TEST_F(ClearDataTest, PatternRangeOnlineSendsTheNamesThenOneSynchronisation) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    // Patterns 0 to 5 are all changed, two on each side of the range 2 to 4, so that a clear
    // reaching too far is caught as well as one that stops short.
    for (int n = 0; n < 6; ++n) {
        GetPatternDataHv470(n)->PatternName[0] = 'P';
        GetPatternDataHv470(n)->ChStatus[0].MuteGrp[0] = 1;
    }
    CLEAR_DATA_REQUEST q = Request();
    q.Patterns = 1;
    // Both ends belong to the range and count from zero: 2 to 4 means three patterns, which gives
    // three name messages and the list 2, 3, 4.
    q.PatternFirst = 2;
    q.PatternLast = 4;
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_OK);
    // The comparison runs both ways: patterns 2 to 4 must equal their defaults byte for byte,
    // while 0, 1 and 5 must still differ, which holds because they were spoiled above.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(BytesOf(*GetPatternDataHv470(n)) == BytesOf(GetDefaultDataArea()->PatternDataHv470[n]),
                  n >= 2 && n <= 4)
            << n;
    EXPECT_EQ(link.Count(), 3u) << "the three pattern names";
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Kinds, SYNC_KIND_PATTERN);
    EXPECT_EQ(calls[0].Patterns, (std::vector<WORD>{2, 3, 4}));
    // The call records how many link entries came before it. Three means that the names were
    // already on the link when the synchronisation was requested.
    EXPECT_EQ(calls[0].EntriesBefore, 3u) << "names first";
    EXPECT_EQ(calls[0].Keep, 0);
}

TEST_F(ClearDataTest, ClearingEverythingOnlineAsksForAllKindsAndPatterns) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    Rec(5).FaderLevel = 3;
    // This byte is spoiled on purpose and must not be put back. It is the exception inside an
    // otherwise complete clear.
    GetSysDataHv470()->ConnectResData[2] = 0x5A;
    CLEAR_DATA_REQUEST q = Request();
    q.All = 1;
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_OK);
    EXPECT_EQ(Rec(5).FaderLevel, DefCur().DspInfo[5].FaderLevel);
    EXPECT_EQ(GetSysDataHv470()->ConnectResData[2], 0x5A) << "the connect response survives";
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The whole clear asks for three kind bits in one transfer and lists all 32 patterns, instead
    // of making one request per part.
    EXPECT_EQ(calls[0].Kinds, 0x07u);
    EXPECT_EQ(calls[0].Patterns.size(), 32u);
    // Keep is 1 for the clear of everything, whereas the pattern range test above expects 0.
    EXPECT_EQ(calls[0].Keep, 1);
}

TEST_F(ClearDataTest, EverythingWithAPatternRangeListsEachPatternOnce) {
    struct Case {
        INT First, Last;
    };
    // A range adds nothing once everything is marked. With 3 to 5 the result must be 32 names and
    // the list 0 to 31, not 35 entries with 3, 4 and 5 repeated. The other rows try the full range
    // and the last pattern alone.
    const Case cases[] = {{0, 31}, {3, 5}, {31, 31}};
    std::vector<WORD> all;
    for (WORD n = 0; n < 32; ++n) all.push_back(n);
    for (const Case& c : cases) {
        MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
        CLEAR_DATA_REQUEST q = Request();
        q.All = 1;
        q.Patterns = 1;
        q.PatternFirst = c.First;
        q.PatternLast = c.Last;
        EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_OK) << c.First << ".." << c.Last;
        EXPECT_EQ(link.Count(), 32u) << "one name per pattern";
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Kinds, 0x07u);
        EXPECT_EQ(calls[0].Patterns, all);
    }
}

TEST_F(ClearDataTest, BadRangesAreRefusedWholeAndEmptyRangesAccepted) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    Rec(3).FaderLevel = 17;
    CLEAR_DATA_REQUEST q = Request();
    q.Current = 1;
    q.AreaInput = 1;
    q.EqLibrary = 1;
    q.EqFirst = 0;
    // The EQ library has entries 0 to 15, so 16 is one too many. The input area in the same
    // request is valid by itself, which makes this a test of checking the whole request before
    // anything is written.
    q.EqLast = 16;
    const Bytes before = BytesOf(*GetAppData2());
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_BAD_REQUEST);
    // Channel 3 still has the level 17 set above. A clear that handled the inputs before it looked
    // at the library range would have changed it.
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
    EXPECT_TRUE(Calls().empty());

    // First above last: nothing of the range, the request is taken.
    q = Request();
    q.Patterns = 1;
    // From 5 to 3 is an empty range, not an invalid one. Online the answer is that nothing is to
    // be sent; offline, where no transfer is expected, the same request simply succeeds.
    q.PatternFirst = 5;
    q.PatternLast = 3;
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_NOTHING_TO_SEND);
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
    EXPECT_EQ(ClearData(SETTER_FLAGS_OFFLINE, q), CLEAR_OK);

    // Online with nothing marked: nothing to send.
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, Request()), CLEAR_NOTHING_TO_SEND);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ClearDataTest, AFailedTransferLeavesTheClearInPlace) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    // The link is told to refuse the transfer, so the test can tell the local clear and the
    // sending apart by their outcomes.
    link.ModeChgResult = MODECHG_BUSY;
    GetLibraryDataHv470()->Entry[4].Name[0] = 'E';
    CLEAR_DATA_REQUEST q = Request();
    q.EqLibrary = 1;
    q.EqFirst = 4;
    q.EqLast = 4;
    EXPECT_EQ(ClearData(SETTER_FLAGS_ONLINE, q), CLEAR_SEND_FAILED);
    // The entry is already back at its default although the transfer failed. The data are written
    // before the request and are not rolled back, so the caller learns from the result code that
    // the mixer still has to be brought in line.
    EXPECT_EQ(GetLibraryDataHv470()->Entry[4].Name[0], GetDefaultDataArea()->LibraryDataHv470.Entry[4].Name[0]);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Kinds, SYNC_KIND_EQ_LIBRARY);
}

// --- One pattern or library entry ---------------------------------------------------------

TEST_F(ClearDataTest, PatternAndLibraryEntryClears) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    // The highest pattern, the highest EQ entry and the lowest dynamics entry are used, so the
    // edges of the accepted numbers are covered.
    GetPatternDataHv470(31)->PatternName[0] = 'P';
    GetLibraryDataHv470()->Entry[15].Name[0] = 'E';
    GetDspLibraryHv470()->Entry[0].Name[0] = 'D';
    // A pattern is given by its plain number, but a library entry by its target code, the
    // library's base plus the entry number.
    EXPECT_EQ(ClearPattern(SETTER_FLAGS_ONLINE, 31, 1), CLEAR_OK);
    EXPECT_EQ(ClearEqLibrary(SETTER_FLAGS_ONLINE, SETTER_TARGET_EQ_LIBRARY + 15, 1), CLEAR_OK);
    EXPECT_EQ(ClearDynLibrary(SETTER_FLAGS_ONLINE, SETTER_TARGET_DYN_LIBRARY + 0, 1), CLEAR_OK);
    EXPECT_EQ(BytesOf(*GetPatternDataHv470(31)), BytesOf(GetDefaultDataArea()->PatternDataHv470[31]));
    EXPECT_EQ(BytesOf(GetLibraryDataHv470()->Entry[15]), BytesOf(GetDefaultDataArea()->LibraryDataHv470.Entry[15]));
    EXPECT_EQ(BytesOf(GetDspLibraryHv470()->Entry[0]), BytesOf(GetDefaultDataArea()->DspLibraryHv470.Entry[0]));
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Kinds, SYNC_KIND_PATTERN);
    EXPECT_EQ(calls[0].Patterns, std::vector<WORD>{31});
    EXPECT_EQ(calls[1].Kinds, SYNC_KIND_EQ_LIBRARY);
    // The request carries the entry number without the base, so target base plus 15 arrives as 15.
    // The field that lists patterns also serves for library entries.
    EXPECT_EQ(calls[1].Patterns, std::vector<WORD>{15});
    EXPECT_EQ(calls[2].Kinds, SYNC_KIND_DYN_LIBRARY);
    EXPECT_EQ(calls[2].Patterns, std::vector<WORD>{0});
    // The clears must also have marked both the pattern and the library display for repainting.
    EXPECT_EQ(TakePaintMask(PAINT_SLOT_SYS_HV470) & (PAINT_PATTERN | PAINT_LIBRARY), PAINT_PATTERN | PAINT_LIBRARY);

    const Bytes before = BytesOf(*GetAppData2());
    // 32 and base plus 16 are one past the last entry, and -1 lies outside the dynamics targets.
    // All three must be refused without touching a byte, which the snapshot taken after the
    // successful clears shows.
    EXPECT_EQ(ClearPattern(SETTER_FLAGS_ONLINE, 32, 1), CLEAR_BAD_REQUEST);
    EXPECT_EQ(ClearEqLibrary(SETTER_FLAGS_ONLINE, SETTER_TARGET_EQ_LIBRARY + 16, 1), CLEAR_BAD_REQUEST);
    EXPECT_EQ(ClearDynLibrary(SETTER_FLAGS_ONLINE, -1, 1), CLEAR_BAD_REQUEST);
    EXPECT_EQ(BytesOf(*GetAppData2()), before);
    link.ModeChgResult = MODECHG_NOT_CONNECTED;
    EXPECT_EQ(ClearPattern(SETTER_FLAGS_ONLINE, 0, 0), CLEAR_SEND_FAILED);
}

// --- Channel reset and popup defaults ------------------------------------------------------

TEST_F(ClearDataTest, ChannelResetOfAStereoPairAndItsSynchronisation) {
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
    // Channels 10 and 11 become one stereo pair. The reset below names channel 10 alone, yet both
    // records have to return to their defaults.
    hvtest::MakeStereo470(10);
    Rec(10).FaderLevel = 1;
    Rec(11).FaderLevel = 2;
    Rec(11).Eq.EqSw = !DefCur().DspInfo[11].Eq.EqSw;
    EXPECT_EQ(ClearChToDefault(SETTER_FLAGS_ONLINE, 10), 0);
    // The unary plus hands the macro a plain value instead of a reference to the field of the
    // record.
    EXPECT_EQ(+Rec(10).FaderLevel, +DefCur().DspInfo[10].FaderLevel);
    EXPECT_EQ(Rec(11).FaderLevel, DefCur().DspInfo[11].FaderLevel);
    EXPECT_EQ(Rec(11).Eq.EqSw, DefCur().DspInfo[11].Eq.EqSw);
    EXPECT_EQ(link.Count(), 0u) << "written only; the mixer gets the current data";
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Kinds, SYNC_KIND_CURRENT);
    EXPECT_EQ(ClearChToDefault(SETTER_FLAGS_ONLINE, 86), CLEAR_BAD_REQUEST);
    link.ModeChgResult = MODECHG_BUSY;
    // With the transfer refused, the channel reset returns 1, which a caller can tell from the
    // CLEAR_BAD_REQUEST given for channel 86.
    EXPECT_EQ(ClearChToDefault(SETTER_FLAGS_ONLINE, 10), 1);
}

TEST_F(ClearDataTest, PopupDefaultOfFilterEqKeepsTheEqMode) {
    auto& mtx = Rec(70);
    // The mode is the one EQ field the default has to leave alone. The switch and a band gain are
    // spoiled beside it to show that the rest of the block is reset.
    mtx.Eq.EqMode = 2;
    mtx.Eq.EqSw = !DefCur().DspInfo[GetDspCh(70)].Eq.EqSw;
    mtx.Eq.EqBand[2].Gain = 5;
    EXPECT_EQ(SetChDefaultFltEq(SETTER_FLAGS_OFFLINE, 70), 0);
    EXPECT_EQ(Rec(70).Eq.EqMode, 2);
    EXPECT_EQ(Rec(70).Eq.EqSw, DefCur().DspInfo[GetDspCh(70)].Eq.EqSw);
    EXPECT_EQ(+Rec(70).Eq.EqBand[2].Gain, +DefCur().DspInfo[GetDspCh(70)].Eq.EqBand[2].Gain);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
}

TEST_F(ClearDataTest, PopupDefaultsOfTheOtherBlocks) {
    const auto& def = DefCur();
    Rec(0).Dynamics.DynCompRatio = 1;
    EXPECT_EQ(SetChDefaultDyn(SETTER_FLAGS_OFFLINE, 0), 0);
    EXPECT_EQ(Rec(0).Dynamics.DynCompRatio, def.DspInfo[0].Dynamics.DynCompRatio);

    // The words are reached by byte offset: 179 + 2 * 3 is 185, the fourth 16-bit word of the
    // block. PutWord copies the bytes, so the odd address is no problem.
    PutWord(&Rec(0), 179 + 2 * 3, 3);
    EXPECT_EQ(SetChDefaultMix(SETTER_FLAGS_OFFLINE, 0), 0);
    EXPECT_EQ(GetWord(&Rec(0), 179 + 6), GetWord(&def.DspInfo[0], 179 + 6));

    // The words from offset 255 are reset by a separate function. Index 4 gives offset 263, read
    // back below as 255 + 8.
    PutWord(&Rec(0), 255 + 2 * 4, 3);
    EXPECT_EQ(SetChDefaultMtrs(SETTER_FLAGS_OFFLINE, 0), 0);
    EXPECT_EQ(GetWord(&Rec(0), 255 + 8), GetWord(&def.DspInfo[0], 255 + 8));

    // MATRIX 4's mixing lives in the BUS records.
    const int bus = 52, m = 70 - 67;
    // MATRIX channels start at 67, so channel 70 has index 3 and its word in the record of BUS
    // channel 52 is at 255 + 6 = 261. Resetting the matrix mix therefore writes into records of
    // other channels than the one named.
    PutWord(&Rec(bus), 255 + 2 * m, 3);
    EXPECT_EQ(SetChDefaultMtrx(SETTER_FLAGS_OFFLINE, 70), 0);
    EXPECT_EQ(GetWord(&Rec(bus), 255 + 2 * m), GetWord(&def.DspInfo[GetDspCh(bus)], 255 + 2 * m));

    Rec(5).FaderLevel = 9;
    EXPECT_EQ(SetChDefaultAll(SETTER_FLAGS_OFFLINE, 5), 0);
    EXPECT_EQ(Rec(5).FaderLevel, def.DspInfo[5].FaderLevel);

    // A valid channel without the block returns 1, while a channel number that does not exist gets
    // CLEAR_BAD_REQUEST.
    EXPECT_EQ(SetChDefaultMix(SETTER_FLAGS_OFFLINE, 70), 1) << "a MATRIX has no BUS sends";
    EXPECT_EQ(SetChDefaultAll(SETTER_FLAGS_OFFLINE, 86), CLEAR_BAD_REQUEST);
    EXPECT_EQ(SetChDefaultOutput(SETTER_FLAGS_OFFLINE, 0), 0);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);

    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    EXPECT_EQ(SetChDefaultMtrs(SETTER_FLAGS_OFFLINE, 0), CLEAR_BAD_REQUEST) << "no MATRIX Send block on the HV680";
}

TEST_F(ClearDataTest, PopupDefaultEnableTests) {
    struct EnableCase {
        BYTE Kind;
        int Ch;
        bool FltEq, Mix, Mtrs, Mtrx, Output;
    };
    // A row reads kind, channel, then the expected answers. For example, on kind 3 channel 50 may
    // default its MATRIX sends and nothing else, while channel 70 may default filter and EQ,
    // dynamics and the matrix mix.
    const EnableCase cases[] = {
        {3, 0, true, true, true, false, true},      {3, 40, true, true, false, false, true},
        {3, 50, false, false, true, false, false},  {3, 66, false, true, true, false, false},
        {3, 70, true, false, false, true, false},   {3, 64, true, false, false, false, true},
        {3, 83, true, false, false, false, false},  {3, 86, false, false, false, false, false},
        {1, 0, true, true, false, false, true},     {1, 40, true, true, false, false, false},
        {1, 50, true, false, false, true, false},   {1, 76, true, false, false, false, false},
        {2, 8, true, true, false, false, true},     {2, 75, true, false, false, false, true},
        {1, 77, false, false, false, false, false},
    };
    // The model kind is passed as an argument, so all three kinds are asked without rebuilding the
    // image.
    for (const EnableCase& c : cases) {
        EXPECT_EQ(CanDefaultFltEq(c.Ch, c.Kind), c.FltEq) << int(c.Kind) << "/" << c.Ch;
        // Dynamics has no column of its own, because it must be available for the same channels as
        // filter and EQ.
        EXPECT_EQ(CanDefaultDyn(c.Ch, c.Kind), c.FltEq) << int(c.Kind) << "/" << c.Ch;
        EXPECT_EQ(CanDefaultMix(c.Ch, c.Kind), c.Mix) << int(c.Kind) << "/" << c.Ch;
        EXPECT_EQ(CanDefaultMtrs(c.Ch, c.Kind), c.Mtrs) << int(c.Kind) << "/" << c.Ch;
        EXPECT_EQ(CanDefaultMtrx(c.Ch, c.Kind), c.Mtrx) << int(c.Kind) << "/" << c.Ch;
        EXPECT_EQ(CanDefaultOutput(c.Ch, c.Kind), c.Output) << int(c.Kind) << "/" << c.Ch;
    }
}

// --- Whole images, labels and utility defaults ---------------------------------------------

TEST_F(ClearDataTest, DefaultImageKeepsTheConnectResponseAndNumbersTheCommands) {
    auto image = std::make_unique<MIXER_DATA_AREA>();
    // Filling the buffer with a known byte shows afterwards which parts MakeDefaultData left
    // unwritten.
    std::memset(image.get(), 0x33, sizeof *image);
    GetAppData()->ExtDevice[2].Name[0] = 'P';
    MakeDefaultData(image.get());
    EXPECT_EQ(image->SysDataHv470.ConnectResData[0], 0x33);
    // The system data hold the untouched connect response, so the block is replaced by its default
    // before the byte compare, which then speaks for the other blocks of the image.
    image->SysDataHv470 = GetDefaultDataArea()->SysDataHv470;
    EXPECT_EQ(BytesOf(*image), BytesOf(*GetDefaultDataArea()));
    // Besides filling the buffer it was given, MakeDefaultData resets the external devices and
    // commands in the application data.
    EXPECT_EQ(GetAppData()->ExtDevice[2].Name[0], 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetAppData()->ExtCommand[i].No, i + 1);
    EXPECT_STREQ(GetAppData()->ExtCommand[0].Name, "PowerOn");
    EXPECT_STREQ(GetAppData()->ExtCommand[0].Command, "%1POWR 1\r");
    EXPECT_STREQ(GetAppData()->ExtCommand[15].Command, "%1INPT 52\r");

    // This has to follow the checks above, since it writes the same commands again and sets the
    // numbers 1 to 16 back to 0.
    SetUtilityDefault();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GetAppData()->ExtCommand[i].No, 0) << "the utility defaults leave them unnumbered";
    EXPECT_STREQ(GetAppData()->ExtCommand[5].Name, "V+S ON");
}

TEST_F(ClearDataTest, UtilityDefaultsPutTheSystemSettingsBack) {
    auto& cur = Cur();
    const auto& def = DefCur();
    // The utility settings are scattered, so fields of the settings, the console, the patch unit,
    // the custom layers, a reverb record and the application data are spoiled together to show
    // that one call reaches them all.
    cur.Settings.LcdHomeDisp = !def.Settings.LcdHomeDisp;
    cur.Console.SysBusPairMode = !def.Console.SysBusPairMode;
    cur.PatchUnit.AecAssign[3].InputCh = 7;
    cur.PatchUnit.UnitFaderCh[2][5] = 1;
    cur.CustomLayerCh[1][3] = 9;
    Rec(49).Reverb.RevSw = !def.DspInfo[49].Reverb.RevSw;
    GetAppData()->AutoConnect = 1;
    cur.Settings.SelectedCh = 33;  // not a utility setting
    SetUtilityDefault();
    EXPECT_EQ(cur.Settings.LcdHomeDisp, def.Settings.LcdHomeDisp);
    EXPECT_EQ(cur.Console.SysBusPairMode, def.Console.SysBusPairMode);
    EXPECT_EQ(cur.PatchUnit.AecAssign[3].InputCh, def.PatchUnit.AecAssign[3].InputCh);
    EXPECT_EQ(cur.PatchUnit.UnitFaderCh[2][5], def.PatchUnit.UnitFaderCh[2][5]);
    EXPECT_EQ(cur.CustomLayerCh[1][3], def.CustomLayerCh[1][3]);
    EXPECT_EQ(Rec(49).Reverb.RevSw, def.DspInfo[49].Reverb.RevSw);
    EXPECT_EQ(GetAppData()->AutoConnect, 0);
    // The selected channel shares a structure with the LCD setting restored above, so the reset
    // has to pick out fields and cannot copy the whole block.
    EXPECT_EQ(cur.Settings.SelectedCh, 33);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
}

TEST_F(ClearDataTest, LabelClearOfOneChannel) {
    auto& sys = *GetSysDataHv470();
    auto& sys2 = *GetSysData2Hv470();
    const auto& defSys = GetDefaultDataArea()->SysDataHv470;
    // Both label areas are filled with a marker, so a byte that still reads 0xEE was not written
    // by the clear.
    std::memset(sys.LabelImage, 0xEE, sizeof sys.LabelImage);
    std::memset(&sys2.Label, 0xEE, sizeof sys2.Label);
    ClearMtxLabel(7, 2);  // MATRIX 2: slot 1 of the system data, its first 324 bytes
    // Slots are 836 bytes apart and the clear covers the first 324. For slot 1 that is bytes 836
    // to 1159, so 1160 and 835 on either side must still hold the marker.
    EXPECT_EQ(std::memcmp(sys.LabelImage + 836, defSys.LabelImage + 836, 324), 0);
    EXPECT_EQ(sys.LabelImage[836 + 324], 0xEE);
    EXPECT_EQ(sys.LabelImage[835], 0xEE);
    const BYTE* live2 = reinterpret_cast<const BYTE*>(&sys2.Label);
    const BYTE* def2 = reinterpret_cast<const BYTE*>(&GetDefaultDataArea()->SysData2Hv470.Label);
    // Number 1 of type 17 falls on slot 32, so this type continues the inputs after the first 32
    // slots.
    ClearMtxLabel(17, 1);  // INPUT 33: slot 32 of the second system data
    EXPECT_EQ(std::memcmp(live2 + 836 * 32, def2 + 836 * 32, 324), 0);
    ClearMtxLabel(3, 1);  // MAIN: slot 64
    EXPECT_EQ(std::memcmp(live2 + 836 * 64, def2 + 836 * 64, 324), 0);
    const Bytes before = BytesOf(sys2);
    // None of these three type and number pairs may lead to a write. The second system data must
    // come out byte for byte as before.
    ClearMtxLabel(2, 17);
    ClearMtxLabel(9, 1);
    ClearMtxLabel(1, 0);
    EXPECT_EQ(BytesOf(sys2), before);
}

TEST_F(ClearDataTest, OlderFamilyLabelClearOfOneChannel) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    // 23,552-byte records; each clear puts back the first 23,040 bytes of its own.
    constexpr size_t kRecord = 23552, kPicture = 23040;
    struct Case {
        int type, number;
        bool systemData;
        int record;
    };
    // Numbers count from one and types 1, 2 and 3 share one run of records: type 2 begins after
    // the 32 inputs, so its number 14 is record 32 + 13 = 45, and type 3 follows at 46. Type 7
    // starts again at record 0 of the other block.
    const Case cases[] = {{1, 2, false, 1},  {1, 32, false, 31}, {2, 14, false, 45},
                          {3, 1, false, 46}, {7, 1, true, 0},    {7, 16, true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.number);
        // Both blocks are refilled for each row, otherwise defaults written by an earlier row
        // could pass for the work of this one.
        std::memset(GetSysData()->LabelImage, 0xEE, sizeof GetSysData()->LabelImage);
        std::memset(GetSysData2()->LabelImage, 0xEE, sizeof GetSysData2()->LabelImage);
        ClearMtxLabel(c.type, c.number);
        const BYTE* block = c.systemData ? GetSysData()->LabelImage : GetSysData2()->LabelImage;
        const BYTE* def =
            c.systemData ? GetDefaultDataArea()->SysData.LabelImage : GetDefaultDataArea()->SysData2.LabelImage;
        const size_t at = kRecord * c.record;
        EXPECT_EQ(std::memcmp(block + at, def + at, kPicture), 0);
        // The picture leaves 512 bytes at the end of its record, and the first of them must keep
        // the marker.
        EXPECT_EQ(block[at + kPicture], 0xEE) << "the record's tail stays";
        // Record 0 has no record before it, so there is no byte to look at.
        if (at > 0) {
            EXPECT_EQ(block[at - 1], 0xEE) << "the record before stays";
        }
    }
}

}  // namespace

// --- Events ------------------------------------------------------------------------------

#include "Cngdata.h"
#include "Datafolder.h"
#include "FileTestSupport.h"
#include "Log.h"

namespace {

TEST_F(ClearDataTest, EventsOfClearsAndStoresOnlyForWhatWasDone) {
    // The folder is made before the log is started, because the log file is created inside it.
    EnsureFolder(GetLogFilePath());
    StartLog();  // this test's own log; the test main drops it when the test ends
    // Events already in the log are taken out first, so the lists read later hold just what this
    // test causes.
    filetest::TakeEvents();
    CLEAR_DATA_REQUEST q = Request();
    q.Current = 1;
    q.AreaInput = 1;
    q.Patterns = 1;
    q.PatternFirst = 0;
    // Pattern 40 lies beyond the last one, 31, and makes the whole request invalid, including the
    // input area that would be accepted alone.
    q.PatternLast = 40;
    EXPECT_EQ(ClearData(SETTER_FLAGS_OFFLINE, q), CLEAR_BAD_REQUEST);
    EXPECT_TRUE(filetest::TakeEvents().empty()) << "a refused request logs no clear";

    // The corrected request marks two areas, a pattern range and the dynamics library, whose range
    // stays at its zero start values. This single call accounts for the first four codes expected
    // below.
    q.PatternLast = 1;
    q.AreaMonitor = 1;
    q.DynLibrary = 1;
    ClearData(SETTER_FLAGS_OFFLINE, q);
    ClearPattern(SETTER_FLAGS_OFFLINE, 3, 1);
    WriteEqLibrary(SETTER_FLAGS_OFFLINE, SETTER_TARGET_EQ_LIBRARY + 2, 0, "E");
    WriteDynLibrary(SETTER_FLAGS_OFFLINE, SETTER_TARGET_DYN_LIBRARY + 2, 0, "D");
    // The link is offline here, yet writing a pattern and reading one are still expected to leave
    // their events.
    WritePatternToMixer(SETTER_FLAGS_OFFLINE, SETTER_TARGET_PATTERN + 1, "P");
    ReadPatternFromMixer(SETTER_FLAGS_OFFLINE, SETTER_TARGET_PATTERN + 1);
    std::vector<QString> texts;
    const std::vector<DWORD> codes = filetest::TakeEvents(&texts);
    // The comparison covers order as well as content: four codes from ClearData, one from the
    // single pattern clear, then one for each of the two library writes, the pattern write and the
    // pattern read.
    EXPECT_EQ(codes, (std::vector<DWORD>{0x11120202, 0x11120209, 0x11120301, 0x11120402, 0x11140101, 0x11130102,
                                         0x11130202, 0x11140102, 0x11140103}));
    ASSERT_EQ(texts.size(), codes.size());
    // The texts count from one for the operator: patterns 0 to 1 appear as 1-2, and the EQ entry
    // at base plus 2 appears as No.3.
    EXPECT_TRUE(texts[2].contains("1-2")) << texts[2].toStdString();
    EXPECT_TRUE(texts[5].contains("No.3")) << texts[5].toStdString();
}

}  // namespace
