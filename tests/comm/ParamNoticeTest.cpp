// Parameter notices: the key check, the echo of this console's own
// continuous moves, the entry walk, each dispatch row's channel and value
// decoding down to the image, the rows with rules of their own, and a
// notice from another console through the real link with its repaint.
#include <atomic>
#include <cstring>
#include <set>
#include <thread>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Getdata.h"
#include "Hvmixerthreads.h"
#include "Hvparamnotify.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "RecordingLink.h"
#include "Setcatalog.h"
#include "Setdata.h"
#include "SetterImage.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::WireParamEntry;

namespace {

WireParamEntry E(DWORD id, WORD k1, WORD k2, Bytes value, WORD k3 = 0, WORD k4 = 0) {
    WireParamEntry e;
    e.id = id;
    e.key1 = k1;
    e.key2 = k2;
    e.key3 = k3;
    e.key4 = k4;
    e.value = std::move(value);
    return e;
}
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

GST_CMN_CURRENT_DATA_FMT_HV470& Cur() { return *GetCurDataHv470(); }
GST_CMN_DSPCTL_DSP_INFO_HV470& DspOfCh(int ch) { return Cur().DspInfo[GetDspCh(ch)]; }

class ParamNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        MakeDefaultHv470Image();
        link = std::make_unique<THvMixerComm>(FastSettings());
        log.Attach(*link);
    }
    void TearDown() override {
        link.reset();
        hvtest::Pump(0);
        FreeGlobalData();
    }
    // The notice as the receive path hands it over: in host order.
    void Notice(const std::vector<WireParamEntry>& entries, WORD transno = 0, uint64_t headerWords = 0) {
        const Bytes wire = hvtest::WirePacket(0x3010, transno, hvtest::WireParamBody(entries, headerWords));
        std::vector<BYTE> packet(wire.begin(), wire.end());
        ASSERT_TRUE(SwapRecvPacket(packet.data(), packet.size()));
        link->OnParamNotify(packet.data(), transno);
    }
    std::unique_ptr<THvMixerComm> link;
    CommLogLines log;
};

}  // namespace

TEST(KeyCheck, ColumnsOfEachKind) {
    struct Case {
        WORD kind, column;
        bool ok;
    } cases[] = {
        {0, 0, true},  {0, 1, false},  {1, 31, true},   {1, 32, false}, {2, 15, true},  {2, 16, false},
        {3, 15, true}, {4, 0, true},   {4, 1, false},   {5, 7, true},   {8, 1, true},   {8, 2, false},
        {9, 15, true}, {10, 7, true},  {11, 31, true},  {12, 31, true}, {13, 29, true}, {13, 30, false},
        {14, 7, true}, {15, 13, true}, {15, 14, false}, {16, 3, true},  {16, 4, false}, {17, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckKeyKind(c.kind, c.column), c.ok) << c.kind << "/" << c.column;
}

TEST(ContinuousParams, ExactlyTheListedOnes) {
    int count = 0;
    for (DWORD upper : {0x0402u, 0x0403u, 0x0404u, 0x0405u, 0x0407u, 0x0408u, 0x040Au, 0x040Bu, 0x040Cu, 0x040Du,
                        0x040Eu, 0x0500u, 0x0701u, 0x0702u, 0x0703u, 0x0C01u})
        for (DWORD item = 0; item < 0x100; ++item) count += IsContinuousParam(upper << 16 | item);
    EXPECT_EQ(count, 105);
    for (DWORD id : {0x04020001u, 0x04070001u, 0x04070003u, 0x04070031u, 0x04070035u, 0x040A0000u, 0x040C0004u,
                     0x040E0026u, 0x07020007u})
        EXPECT_TRUE(IsContinuousParam(id)) << std::hex << id;
    for (DWORD id : {0x04020000u, 0x04070000u, 0x04070004u, 0x04070033u, 0x040A0001u, 0x040C0000u, 0x040C0002u,
                     0x040C0028u, 0x07010003u, 0x0C010001u})
        EXPECT_FALSE(IsContinuousParam(id)) << std::hex << id;
}

TEST_F(ParamNoticeTest, EachRowReachesItsField) {
    Cur().PatchUnit.AecAssign[0].InputCh = 16;  // AEC unit 1 fed by INPUT 17
    struct Case {
        const char* what;
        WireParamEntry entry;
        std::function<int()> field;
        int expected;
    } cases[] = {
        {"short name of BUS 4", E(0x04000000, 2, 3, Text("BUSN\0")), [] { return int(Cur().ChName[51][3]); }, 'N'},
        {"head-amp gain, DSP by key", E(0x04020002, 1, 5, {77}), [] { return int(DspOfCh(5).GaGain); }, 77},
        {"phase of INPUT c, any kind", E(0x04020003, 13, 6, {1}), [] { return int(DspOfCh(6).Phase); }, 1},
        {"high-pass frequency", E(0x04030001, 1, 2, {40}), [] { return int(DspOfCh(2).Eq.Peq.HpfFreq); }, 40},
        {"gate threshold, 16-bit", E(0x04040001, 1, 2, {10, 0}), [] { return int(DspOfCh(2).Dynamics.DynGateTh); }, 10},
        {"compressor threshold 20 is the setter's 40", E(0x04050001, 1, 0, {20, 0}),
         [] { return int(DspOfCh(0).Dynamics.DynCompTh); }, 20},
        {"compressor ratio of MATRIX 2", E(0x04050002, 3, 1, {3}),
         [] { return int(DspOfCh(68).Dynamics.DynCompRatio); }, 3},
        {"EQ gain of band 2", E(0x0407000B, 3, 1, {30, 0}), [] { return int(DspOfCh(68).Eq.EqBand[2].Gain); }, 30},
        {"crossover HPF code 5: slope 1, type 1", E(0x04070032, 0, 0, {5}),
         [] { return DspOfCh(67).Eq.HpfTypeEx * 10 + DspOfCh(67).Eq.HpfType; }, 11},
        {"delay 25 is 2500", E(0x04080001, 1, 0, {25, 0}), [] { return int(DspOfCh(0).Delay.DlyTime); }, 2500},
        {"pan/balance of BUS 5", E(0x040B0000, 1, 4, {7}), [] { return int(DspOfCh(52).DlyPanBal); }, 7},
        {"oscillator choice 3 is 2", E(0x040D0003, 4, 0, {3}), [] { return int(DspOfCh(66).OscSel); }, 2},
        {"matrix send level of a mono input", E(0x040E0006, 1, 0, {90}),
         [] { return int(DspOfCh(0).Assign.MtxSendLevel[2]); }, 90},
        {"mute group 3 of MATRIX 6", E(0x04100002, 3, 5, {1}), [] { return int(Cur().ChStatus[72].MuteGrp[2]); }, 1},
        {"group state of MATRIX 1", E(0x04130000, 0, 0, {1}), [] { return int(Cur().ChStatus[67].GrpMuteState); }, 1},
        {"AEC on of unit 1", E(0x07010006, 10, 0, {1}), [] { return int(DspOfCh(16).AecSw); }, 1},
        {"head-amp port 4 phantom", E(0x05000000, 5, 3, {1}), [] { return int(Cur().PortPhantom[3]); }, 1},
        {"parameter patch value of entry 10", E(0x06000001, 7, 2, {5, 0}),
         [] { return int(Cur().PatchUnit.ParamPatch[10].Value); }, 500},
        {"output patch column 12 is output 16, code 33 AEC REF1", E(0x09000002, 13, 12, {33}),
         [] { return int(Cur().PatchUnit.OutputPatch[16]); }, 204},
        {"unit 3 fader 6, wire code 40 is BUS 8", E(0x0B0A0003, 15, 5, {40}),
         [] { return int(Cur().PatchUnit.UnitFaderCh[2][5]); }, 55},
        {"BUS pair mode", E(0x0B030003, 0, 0, {1}), [] { return int(Cur().Console.SysBusPairMode); }, 1},
        {"operation lock", E(0x0A020000, 0, 0, {1}), [] { return int(Cur().ToolLock); }, 1},
        {"fader group name 3", E(0x0C020003, 0, 0, Text("FGRP")), [] { return int(Cur().FaderGrpName[2][3]); }, 'P'},
    };
    for (const auto& c : cases) {
        Notice({c.entry});
        EXPECT_EQ(c.field(), c.expected) << c.what;
    }
    // A unit fader code 0 is "none".
    Notice({E(0x0B0A0003, 15, 5, {0})});
    EXPECT_EQ(Cur().PatchUnit.UnitFaderCh[2][5], kNoChannel);
}

// The fake mixer keeps a console's edit by reading it as the mixer's notice
// of the same change: every entry that any setter sends online (at the first
// and last channel of each kind an entry can name, and at the ends and the
// middle of its indexes and values) must be one that the fake's keep takes,
// not one whose value the notice path refuses as unusable (so that the edit
// would be forgotten), as the fader levels were before they were widened.
// Nor may its key be one the notice's key check refuses, but for the two
// ranges where the setters address more than a notice can: parameter patch
// entries 34 and up (key kind 9, columns 16 and up) and outputs 34-49 (key
// kind 13, columns 30-45), which the fake therefore forgets.
TEST_F(ParamNoticeTest, TheFakeTakesEveryEntryTheSettersSend) {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    hvtest::RecordingLink sent;
    MIXER_DATA_AREA* const area = GetAppData2();
    const std::vector<BYTE> start(reinterpret_cast<const BYTE*>(area),
                                  reinterpret_cast<const BYTE*>(area) + sizeof(MIXER_DATA_AREA));
    const auto spread = [](const SETTER_ARG_RANGE& r, std::initializer_list<int> untested) {
        return r.Tested() ? std::vector<int>{r.Lo, (r.Lo + r.Hi) / 2, r.Hi} : std::vector<int>(untested);
    };
    const auto channels = [&](const SETTER_DEF& d) {
        if (d.Channel == SetterChannel::None) return spread(d.ChRange, {0});
        std::vector<int> named;
        for (int kind = 1; kind <= 4; ++kind) {
            std::vector<int> of;
            for (int c = d.ChRange.Lo; c <= d.ChRange.Hi; ++c)
                if ((d.Channel == SetterChannel::Dsp ? ChKeyOfDspCh(c) : ChKeyOfConsoleCh(c)).KeyKind == kind)
                    of.push_back(c);
            if (!of.empty()) named.insert(named.end(), {of.front(), of.back()});
        }
        return named;
    };
    const std::string unusable = "[Error]parameter notify value not usable";
    const std::string badKey = "[Error]parameter notify keykindvalue1 check failed";
    const auto beyondNotices = [](const hvtest::ParamEntry& e) {
        return (e.Key1 == 9 && e.Key2 >= 16) || (e.Key1 == 13 && e.Key2 >= 30);
    };
    std::set<std::string> taken;
    for (const SETTER_DEF* d : GetSetterCatalog()) {
        if (!d->Sends || !(d->Models & SETTER_MODEL_HV470) || !(d->Targets & SETTER_WRITES_CURRENT)) continue;
        for (int ch : channels(*d))
            for (int index : spread(d->IndexRange, {0}))
                for (int value : spread(d->ValueRange, {1})) {
                    if (!d->IdOf(index)) continue;
                    std::memcpy(area, start.data(), start.size());
                    SETTER_ARGS args;
                    args.Ch = ch, args.Index = index, args.Value = value, args.Text = "KEPT";
                    sent.Clear();
                    {
                        TDataCriticalSection scope(true);
                        if (d->Call(SETTER_FLAGS_ONLINE, 0, args) != SETTER_OK) continue;
                    }
                    std::memcpy(area, start.data(), start.size());
                    TDataCriticalSection scope(true);
                    for (const hvtest::ParamEntry& e : sent.Entries()) {
                        const size_t unusableBefore = log.Count(unusable), badKeyBefore = log.Count(badKey);
                        KeepConsoleEntry(
                            *link, E(e.Id, e.Key1, e.Key2, Bytes(e.Value.begin(), e.Value.end()), e.Key3, e.Key4));
                        const auto what = [&] {
                            return std::string(d->Name) + " ch " + std::to_string(ch) + " index " +
                                   std::to_string(index) + " value " + std::to_string(value) + " sent " + e.Describe();
                        };
                        EXPECT_EQ(log.Count(unusable), unusableBefore) << what();
                        EXPECT_EQ(log.Count(badKey) - badKeyBefore, beyondNotices(e) ? 1u : 0u) << what();
                        taken.insert(d->Name);
                    }
                }
    }
    // The walk reaches the setters of each width, fader levels among them.
    for (const char* setter : {"SetFader", "SetBusOscFader", "SetChOn", "SetEqGain", "SetDynCompTh", "SetDly",
                               "SetChName", "SetSendAux", "SetOutputPatch"})
        EXPECT_TRUE(taken.count(setter)) << setter;
}

TEST_F(ParamNoticeTest, NamesAndPatternSlots) {
    Notice({E(0x0C010003, 0, 0, Text("Show")), E(0x0C010001, 0, 0, Text("First")), E(0x0C010020, 0, 0, Text("Last")),
            E(0x04000000, 1, 0, Text("ABCDEF"))});
    EXPECT_STREQ(GetPatternDataHv470(2)->PatternName, "Show");
    EXPECT_STREQ(GetPatternDataHv470(0)->PatternName, "First");
    EXPECT_STREQ(GetPatternDataHv470(31)->PatternName, "Last");
    // A value that fills its length without a zero byte is a text of exactly that length.
    EXPECT_EQ(std::string(Cur().ChName[0], strnlen(Cur().ChName[0], 8)), "ABCDEF");
}

TEST_F(ParamNoticeTest, FaderOfInput1AndItsRepaint) {
    TakePaintMask(0);
    Notice({E(0x040A0000, 1, 0, {100, 0})}, 0, 0x0000000200000001ULL);
    EXPECT_EQ(+DspOfCh(0).FaderLevel, 100);
    EXPECT_NE(TakePaintMask(0) & PAINT_FADER, 0u);
    EXPECT_EQ(+Cur().HeaderWord[0], 1u);
    EXPECT_EQ(+Cur().HeaderWord[1], 2u);
    // TB/OSC's fader goes to its own setter.
    Notice({E(0x040A0000, 4, 0, {90, 0})});
    EXPECT_EQ(DspOfCh(66).OscLevel, 90);
}

TEST_F(ParamNoticeTest, EchoOfOwnContinuousMoveIsDroppedOthersApplied) {
    DspOfCh(0).ChOn = 1;
    DspOfCh(1).FaderLevel = 5;
    DspOfCh(2).FaderLevel = 5;
    // Transaction 0xFF9C: this console's own request.
    Notice({E(0x040A0000, 1, 0, {100, 0}), E(0x040A0001, 1, 0, {0})}, 0xFF9C);
    EXPECT_NE(+DspOfCh(0).FaderLevel, 100);
    EXPECT_EQ(DspOfCh(0).ChOn, 0);
    EXPECT_TRUE(log.Has("[Error]!!!!Skip response for self req code=040A0000"));
    // Three entries, the second skipped: the first and the third apply.
    Notice({E(0x040A0001, 1, 1, {0}), E(0x040A0000, 1, 1, {77, 0}), E(0x04000000, 1, 1, Text("third"))}, 0xFF9D);
    EXPECT_EQ(DspOfCh(1).ChOn, 0);
    EXPECT_EQ(+DspOfCh(1).FaderLevel, 5);
    EXPECT_STREQ(Cur().ChName[1], "third");
    // The same move from another console (transaction 0) applies.
    Notice({E(0x040A0000, 1, 2, {77, 0})});
    EXPECT_EQ(+DspOfCh(2).FaderLevel, 77);
}

TEST_F(ParamNoticeTest, KeyChecksAndTheEntryWalk) {
    struct Case {
        const char* what;
        WireParamEntry entry;
        bool applied;
        bool logged;
    } cases[] = {
        {"kind 1 column 32", E(0x04020002, 1, 32, {9}), false, true},
        {"kind 4 column 1", E(0x040D0003, 4, 1, {1}), false, true},
        {"kind 3 column 15", E(0x04020002, 3, 15, {9}), true, false},
        {"second pair refused: skipped silently", E(0x04020002, 3, 15, {9}, 1, 40), false, false},
        {"kind 15 column 13 (unit faders)", E(0x0B0A0001, 15, 13, {1}), true, false},
        {"kind 15 column 14", E(0x0B0A0001, 15, 14, {1}), false, true},
        {"a kind the row does not take (compressor on a BUS)", E(0x04050002, 2, 0, {9}), false, false},
        {"an id without a row", E(0x0A000000, 0, 0, {1}), false, false},
        {"a byte row without its byte", E(0x04020002, 3, 15, {}), false, false},
    };
    for (const auto& c : cases) {
        DspOfCh(82).GaGain = 0;
        Cur().PatchUnit.UnitFaderCh[0][13] = kNoChannel;
        Cur().PatchUnit.UnitFaderCh[0][14] = kNoChannel;
        Cur().PatchUnit.UnitFaderCh[0][0] = kNoChannel;
        log.Clear();
        std::vector<BYTE> area(MIXER_DATA_AREA_SIZE);
        std::memcpy(area.data(), GetAppData2(), area.size());
        Notice({c.entry});
        const bool changed = std::memcmp(area.data(), GetAppData2(), area.size()) != 0;
        EXPECT_EQ(changed, c.applied) << c.what;
        EXPECT_EQ(log.Has("keykindvalue1 check failed"), c.logged) << c.what;
    }
    EXPECT_EQ(DspOfCh(82).GaGain, 0);

    // An entry of kind 3 ends the walk; those before it stay applied.
    WireParamEntry stop = E(0x04020002, 1, 1, {1});
    stop.kind = 3;
    Notice({E(0x04020002, 1, 0, {11}), stop, E(0x04020002, 1, 2, {12})});
    EXPECT_EQ(DspOfCh(0).GaGain, 11);
    EXPECT_NE(DspOfCh(2).GaGain, 12);
    // A bit entry is logged and changes nothing.
    WireParamEntry bit = E(0x04020002, 1, 3, {});
    bit.kind = 2;
    bit.bits[0] = 1;
    bit.bits[1] = 0x55;
    const BYTE gain = DspOfCh(3).GaGain;
    Notice({bit, E(0x04020002, 1, 4, {13})});
    EXPECT_EQ(DspOfCh(3).GaGain, gain);
    EXPECT_EQ(DspOfCh(4).GaGain, 13);
    EXPECT_TRUE(log.Has("bit=00000055"));
}

TEST_F(ParamNoticeTest, StereoLinkFollowsThePairModeOfItsGroup) {
    const int bus1 = GetDspCh(48);
    Cur().Console.SysBusPairMode = 0;  // "ST": the link change
    Notice({E(0x04010000, 2, 0, {1})});
    EXPECT_EQ(Cur().DspInfo[bus1].ChLink, 1);
    EXPECT_EQ(Cur().ChStatus[48].LinkFlag, 0);
    Notice({E(0x04010000, 2, 0, {0})});
    EXPECT_EQ(Cur().DspInfo[bus1].ChLink, 0);
    Cur().Console.SysBusPairMode = 1;  // "FADER LINK": the mono link flag
    Notice({E(0x04010000, 2, 0, {1})});
    EXPECT_EQ(Cur().DspInfo[bus1].ChLink, 0);
    EXPECT_EQ(Cur().ChStatus[48].LinkFlag, 1);
}

TEST_F(ParamNoticeTest, FaderGroupMembershipLeavesOnlyItsOwnGroup) {
    // MATRIX 3 (column 2) in group 2: a 0 for group 2 takes it out.
    ASSERT_EQ(SetFaderGrp(SETTER_WRITE, 0, 69, 2), 0);
    Notice({E(0x04110001, 3, 2, {0})});
    EXPECT_EQ(Cur().ChStatus[69].FaderGrp, 0);
    // In group 3, a 0 for group 2 changes nothing; a 1 for group 2 moves it.
    ASSERT_EQ(SetFaderGrp(SETTER_WRITE, 0, 69, 3), 0);
    Notice({E(0x04110001, 3, 2, {0})});
    EXPECT_EQ(Cur().ChStatus[69].FaderGrp, 3);
    Notice({E(0x04110001, 3, 2, {1})});
    EXPECT_EQ(Cur().ChStatus[69].FaderGrp, 2);
}

TEST_F(ParamNoticeTest, SendsOfAStereoPairIntoAStereoPairComeFromItsFirstChannelOnly) {
    hvtest::MakeStereo470(0);   // INPUT 1/2
    hvtest::MakeStereo470(48);  // BUS 1/2
    const int in1 = GetDspCh(0), in2 = GetDspCh(1);
    Cur().DspInfo[in1].Assign.MixSwMask = 0;
    Cur().DspInfo[in2].Assign.MixSwMask = 0;
    Notice({E(0x040C0002, 1, 0, {1})});  // to BUS 2: the second destination
    Notice({E(0x040C0000, 1, 1, {1})});  // from the right channel
    EXPECT_EQ(Cur().DspInfo[in1].Assign.MixSwMask, 0);
    EXPECT_EQ(+Cur().DspInfo[in2].Assign.MixSwMask, 0);
    Notice({E(0x040C0000, 1, 0, {1})});  // from the left channel to BUS 1
    EXPECT_NE(Cur().DspInfo[in1].Assign.MixSwMask & 1, 0);
    EXPECT_NE(+Cur().DspInfo[in2].Assign.MixSwMask, 0) << "the setter writes both sides itself";
}

TEST_F(ParamNoticeTest, MuteGroupMastersInOrderAndContactOutputs) {
    Notice({E(0x08000000, 0, 0, {1, 0, 0, 1})});
    const BYTE* m = Cur().Console.MuteGrpMaster;
    EXPECT_EQ((std::vector<int>{m[0], m[1], m[2], m[3]}), (std::vector<int>{1, 0, 0, 1}));
    // Too few bytes for four masters: nothing is read past the value.
    Notice({E(0x08000000, 0, 0, {0, 1})});
    EXPECT_EQ((std::vector<int>{m[0], m[1], m[2], m[3]}), (std::vector<int>{1, 0, 0, 1}));
    // A contact output takes both bytes: its function, then its setting.
    Notice({E(0x0D000005, 16, 2, {3, 1})});
    EXPECT_EQ(Cur().PatchUnit.ConOutput[2].Function, 3);
    EXPECT_EQ(Cur().PatchUnit.ConOutput[2].Setting, 1);
}

// A notice from another console, through the real link and its threads: the
// image changes and the main window is asked to repaint.
TEST_F(LinkTest, NoticeOfAnotherConsoleIsAppliedAndRepainted) {
    MakeDefaultHv470Image();
    std::atomic<int> repaints{0};
    HWND window = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_PAINT_REQUEST) ++repaints;
    });
    SetPaintMsgWindow(window);
    Connect();
    link->ConnectedFlag = 1;  // the connect mode change has ended
    TakePaintMask(3);
    mixer->SendNotice({E(0x040A0000, 1, 3, {123, 0}), E(0x04000000, 1, 3, Text("Vox"))});
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TDataCriticalSection scope(false);
        return std::strcmp(Cur().ChName[3], "Vox") == 0;
    }));
    EXPECT_EQ(+DspOfCh(3).FaderLevel, 123);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return repaints.load() > 0; }));
    EXPECT_NE(TakePaintMask(3) & (PAINT_FADER | PAINT_CH), 0u);
    EXPECT_TRUE(commLog.Has("[Recv]param[1]=04000000 len=3"));
    SetPaintMsgWindow(0);
    DeallocateHWnd(window);
}

// Notices that arrive while another thread holds the data (the window
// painting) wait for the analyzer, which waits for the data, while the
// reader goes on reading; each is applied after, in order, and whole,
// whether the analyzer applies it or the reader at once: another thread
// that reads the image between two entries of a notice cannot take the data
// lock, so no window ever draws half of one.
TEST_F(LinkTest, NoticesWhileTheDataIsHeldWaitAndEachIsAppliedWhole) {
    MakeDefaultHv470Image();
    Connect();
    link->ConnectedFlag = 1;  // the connect mode change has ended
    std::atomic<int> probes{0}, torn{0};
    // Before the second entry of each notice is applied: what does another
    // thread find?
    link->OnCommLog = [&](const AnsiString& line) {
        if (UnicodeString(line).ToUtf8().rfind("[Recv]param[1]", 0) != 0) return;
        ++probes;
        std::thread([&] {
            TDataTryScope data;
            if (data.Held() && DspOfCh(3).FaderLevel != DspOfCh(4).FaderLevel) ++torn;
        }).join();
    };
    auto notice = [&](BYTE level) {
        return mixer->SendNotice({E(0x040A0000, 1, 3, {level, 0}), E(0x040A0000, 1, 4, {level, 0})});
    };
    auto levels = [&](int level) {
        return hvtest::PumpUntil([&] {
            TDataCriticalSection scope(false);
            return DspOfCh(3).FaderLevel == level && DspOfCh(4).FaderLevel == level;
        });
    };
    ASSERT_TRUE(notice(100));
    ASSERT_TRUE(levels(100));
    {
        TDataCriticalSection data(false);
        for (BYTE level = 101; level <= 103; ++level) ASSERT_TRUE(notice(level));
        // The analyzer has taken the first and waits for the data.
        ASSERT_TRUE(hvtest::PumpUntil([&] {
            TLockScope lock(link->TcpRecvLock);
            return link->TcpRecvQueue.Count() == 2;
        })) << "the reader waited for the data";
        EXPECT_EQ(+DspOfCh(3).FaderLevel, 100);
        EXPECT_EQ(+DspOfCh(4).FaderLevel, 100);
    }
    ASSERT_TRUE(levels(103)) << "the notices that waited were not all applied";
    ASSERT_TRUE(notice(104));
    ASSERT_TRUE(levels(104));
    EXPECT_EQ(probes.load(), 5);
    EXPECT_EQ(torn.load(), 0) << "a notice was seen half applied";
}
