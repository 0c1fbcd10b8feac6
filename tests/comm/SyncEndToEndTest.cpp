// Whole-image synchronisation against the fake mixer with the real link,
// sockets and threads: the image fetched after login equals the mixer's
// memory, a changed image is pushed back, and a synchronisation that breaks
// off (connection dropped, record refused) leaves the image as it was.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "Chtopology.h"
#include "Getdata.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "SyncImage.h"
#include "Syncpacket.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::FakePacket;
using hvtest::WireCommonBody;

namespace {

// Changes all over the image, as an operator would make them offline; `seed`
// makes each image its own.
void EditImage(int seed) {
    constexpr int w = SETTER_WRITE;
    char text[16];
    for (int ch = 0; ch < 32; ++ch) {
        std::snprintf(text, sizeof text, "M%d%02d", seed, ch);
        ASSERT_EQ(SetChName(w, ch, text), 0);
        ASSERT_EQ(SetFader(w, SETTER_TARGET_CURRENT, GetDspCh(ch), WORD((seed * 37 + ch * 5) % 256)), 0);
    }
    for (int m = 67; m <= 82; ++m)
        ASSERT_EQ(SetEqGain(w, SETTER_TARGET_CURRENT, GetDspCh(m), 2, WORD(40 + seed + m)), 0);
    ASSERT_EQ(SetMixCh(w, SETTER_TARGET_CURRENT, GetDspCh(3), 4, 1), 0);
    ASSERT_EQ(SetSendAux(w, SETTER_TARGET_CURRENT, GetDspCh(3), 4, 100 + seed), 0);
    ASSERT_EQ(ChangeChLink(w, SETTER_TARGET_CURRENT, GetDspCh(8), 1), 0);
    for (int n = 0; n < 32; ++n) {
        std::snprintf(text, sizeof text, "S%d-%d", seed, n);  // the records carry 9 bytes of a name
        ASSERT_EQ(SetPatternName(w, SETTER_TARGET_PATTERN + n, text), 0);
        ASSERT_EQ(SetFader(w, SETTER_TARGET_PATTERN + n, GetDspCh(n), WORD((n * 3 + seed) % 256)), 0);
    }
    ASSERT_EQ(SetSysLevelPeakHold(w, BYTE(seed & 1)), 0);
    ASSERT_EQ(SetToolLock(w, 1), 0);
    ASSERT_EQ(SetUnitFaderAssign(w, SETTER_TARGET_CURRENT, 1, 3, 50 + seed), 0);
    ASSERT_EQ(SetMuteGrpMaster(w, SETTER_TARGET_CURRENT, 2, 1), 0);
}

// A copy of the whole data image, to see whether something left it alone.
class ImageCopy {
public:
    ImageCopy() : bytes_(MIXER_DATA_AREA_SIZE) {
        TDataCriticalSection scope(false);
        std::memcpy(bytes_.data(), GetAppData2(), MIXER_DATA_AREA_SIZE);
    }
    bool Same() const {
        TDataCriticalSection scope(false);
        return std::memcmp(bytes_.data(), GetAppData2(), MIXER_DATA_AREA_SIZE) == 0;
    }

private:
    std::vector<BYTE> bytes_;
};

std::string ChName(int ch) {
    TDataCriticalSection scope(false);
    return std::string(GetCurDataHv470()->ChName[ch], strnlen(GetCurDataHv470()->ChName[ch], 8));
}

class SyncTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        MakeDefaultHv470Image();
    }
    // The mixer holds image `seed`; the PC holds the defaults (plus `pcSeed` when given).
    MixerMemory MixerHolds(int seed, int pcSeed = 0) {
        EditImage(seed);
        MixerMemory m = BuildMixerMemory();
        LoadMixerMemory(*mixer, m);
        MakeDefaultHv470Image();
        if (pcSeed) EditImage(pcSeed);
        return m;
    }
    DWORD ConnectStop() { return DWORD{1} << 16 | link->TcpSocket.load()->GetLocalPort(); }
    void ExpectImageIs(const MixerMemory& m) {
        const MixerMemory pc = BuildMixerMemory();
        EXPECT_TRUE(pc.sys == m.sys) << "system record";
        EXPECT_TRUE(pc.cur == m.cur) << "current record";
        for (int n = 0; n < 32; ++n) EXPECT_TRUE(pc.patterns[n] == m.patterns[n]) << "pattern " << n;
    }
};

}  // namespace

TEST_F(SyncTest, ImageAfterLoginEqualsTheMixersMemory) {
    const MixerMemory mixerMemory = MixerHolds(1);
    ConnectAndLogIn();
    ASSERT_NE(ChName(0), "M100");
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(modeStops.WaitFor(ConnectStop()));
    ExpectImageIs(mixerMemory);
    // What the operator sees of it.
    EXPECT_EQ(ChName(0), "M100");
    EXPECT_EQ(ChName(31), "M131");
    {
        TDataCriticalSection scope(false);
        EXPECT_EQ(GetCurDataHv470()->DspInfo[GetDspCh(7)].FaderLevel, (37 + 7 * 5) % 256);
        EXPECT_STREQ(GetPatternDataHv470(31)->PatternName, "S1-31");
        EXPECT_EQ(IsStereoCh(GetDspCh(9)), 1);
        EXPECT_EQ(GetCurDataHv470()->PatchUnit.UnitFaderCh[1][3], 51);
    }
    EXPECT_NE(TakePaintMask(PAINT_SLOT_SYS_HV470) & PAINT_ALL, 0u);
    EXPECT_EQ(link->ConnectedFlag.load(), 1u);
    EXPECT_EQ(disconnects.load(), 0);
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];

    // Later, the mixer's pattern 5 changes and is fetched alone.
    EditImage(4);
    const MixerMemory changed = BuildMixerMemory();
    MakeDefaultHv470Image();
    {
        TDataCriticalSection scope(true);
        std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
    }
    mixer->SetPatternRecord(5, changed.patterns[5]);
    const size_t from = mixer->ReceivedCount();
    ASSERT_EQ(link->ModeChgSyncAll(1, 0x04, 5, 0, 0), 0u);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16 | 1));
    const auto received = mixer->Received();
    std::vector<WORD> codes;
    for (size_t i = from; i < received.size(); ++i)
        if (received[i].cmd != 0x2031) codes.push_back(received[i].cmd);
    EXPECT_EQ(codes, (std::vector<WORD>{0x2011, 0x2061, 0x2021}));
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("本体からPCへパターンデータ同期開始"));
    // The slot's channels come with it; the names travel with the current data.
    TDataCriticalSection scope(false);
    EXPECT_EQ(GetPatternDataHv470(5)->DspInfo[GetDspCh(5)].FaderLevel, (5 * 3 + 4) % 256);
    EXPECT_EQ(+GetPatternDataHv470(4)->DspInfo[GetDspCh(4)].FaderLevel,
              +GetDefaultDataArea()->PatternDataHv470[4].DspInfo[GetDspCh(4)].FaderLevel);
}

TEST_F(SyncTest, ThreadsThatSleepAtEveryHandOverBringTheSameImage) {
    // The other tests run with the default short spin before each wait; here
    // every hand-over between the link's threads is a sleep and a wake-up.
    const MixerMemory mixerMemory = MixerHolds(2);
    THvCommSettings s = FastSettings();
    s.HandOverSpinUs = 0;
    ConnectAndLogIn(s);
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_EQ(link->ModeChgConnect(), 0u);
        ASSERT_TRUE(modeStops.WaitFor(ConnectStop(), n));
        ExpectImageIs(mixerMemory);
    }
    EXPECT_EQ(mixer->ReceivedOf(GS_PKT_CMD_PATTERN_REQ).size(), 3u * 32);
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(SyncTest, SynchronisePushAndSynchroniseAgainGiveTheSameImage) {
    // The mixer holds made-up records; the image they make is pushed back,
    // and fetching the mixer's memory again, into that image and into fresh
    // data, gives it once more.
    auto wire = [](size_t size, int kind, const hvtest::RecordByteRule& rule) {
        Bytes r = hvtest::MadeUpRecord(size, kind, rule);
        std::reverse(r.end() - 4, r.end());  // the CRC travels big-endian
        return r;
    };
    struct Case {
        const char* what;
        hvtest::RecordByteRule rule;
    } cases[] = {
        {"every value, rule 0", hvtest::EveryValueRule(0)},
        {"every value, rule 170", hvtest::EveryValueRule(170)},
        {"random", hvtest::RandomRule(99)},
    };
    ConnectAndLogIn();
    // The link is running: the image is replaced under the data lock.
    auto FreshImage = [] {
        TDataCriticalSection scope(true);
        MakeDefaultHv470Image();
    };
    const DWORD fetched = 9u << 16 | 1, pushed = 9u << 16;
    size_t fetches = 0, pushes = 0;
    auto sync = [&](DWORD direction) {
        ASSERT_EQ(link->ModeChgSyncAll(direction, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, direction == 0), 0u);
        if (direction == 1) ASSERT_TRUE(modeStops.WaitFor(fetched, ++fetches));
        else ASSERT_TRUE(modeStops.WaitFor(pushed, ++pushes));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer->SetSystemRecord(wire(sizeof(SYSDATA_PACKET_HV470), 0, c.rule));
        for (int s = 0; s < 32; ++s) mixer->SetPatternRecord(s, wire(sizeof(PATTERN_PACKET_HV470), 2 + s, c.rule));
        mixer->SetCurrentRecord(wire(sizeof(CURDATA_PACKET_HV470), 1, c.rule));
        FreshImage();
        sync(1);
        const hvtest::SyncImage first = hvtest::TakeSyncImage();
        sync(0);
        sync(1);
        EXPECT_EQ(hvtest::SyncImageDifference(first, hvtest::TakeSyncImage()), "") << "into the image it made";
        FreshImage();
        sync(1);
        EXPECT_EQ(hvtest::SyncImageDifference(first, hvtest::TakeSyncImage()), "") << "into fresh data";
        if (HasFailure()) break;
    }
    EXPECT_EQ(disconnects.load(), 0);
    EXPECT_TRUE(mixer->HeaderErrors().empty());
}

TEST_F(SyncTest, ChangedImageIsPushedToTheMixer) {
    MixerHolds(1);
    ConnectAndLogIn();
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(modeStops.WaitFor(ConnectStop()));

    EditImage(2);
    const MixerMemory pc = BuildMixerMemory();
    const size_t from = mixer->ReceivedCount();
    ASSERT_EQ(link->ModeChgSyncAll(0, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, 1), 0u);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16));
    EXPECT_TRUE(mixer->SystemRecord() == pc.sys);
    EXPECT_TRUE(mixer->CurrentRecord() == pc.cur);
    for (int n = 0; n < 32; ++n) EXPECT_TRUE(mixer->PatternRecord(n) == pc.patterns[n]) << n;
    // System data, the patterns in ascending order, current data.
    std::vector<WORD> codes;
    std::vector<WORD> patterns;
    const auto received = mixer->Received();
    for (size_t i = from; i < received.size(); ++i) {
        if (received[i].cmd == 0x2031) continue;
        codes.push_back(received[i].cmd);
        if (received[i].cmd == 0x1040) patterns.push_back(received[i].Identifier());
    }
    std::vector<WORD> expected = {0x2011, 0x1020};
    expected.insert(expected.end(), 32, 0x1040);
    expected.push_back(0x1050);
    expected.push_back(0x2021);
    EXPECT_EQ(codes, expected);
    for (WORD n = 0; n < patterns.size(); ++n) EXPECT_EQ(patterns[n], n + 1);
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];
    EXPECT_EQ(disconnects.load(), 0);
}

TEST_F(SyncTest, DroppedConnectionInTheMiddleLeavesTheImageAsItWas) {
    const MixerMemory mixerMemory = MixerHolds(1, 3);
    ConnectAndLogIn();
    const ImageCopy before;
    // The mixer goes away when pattern 11 is asked for; patterns 1-10 were in by then.
    int slot0WhenDropped = -1;
    mixer->SetResponder([&](const FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd != 0x2061 || p.Identifier() != 11) return false;
        {
            TDataCriticalSection scope(false);
            slot0WhenDropped = GetPatternDataHv470(0)->DspInfo[GetDspCh(0)].FaderLevel;
        }
        m.CloseConnection();
        return true;
    });
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    ASSERT_TRUE(WaitTornDown());
    EXPECT_EQ(slot0WhenDropped, 1) << "the records came in one by one (the mixer's slot 1, not the PC's 3)";
    EXPECT_TRUE(before.Same()) << "the image is the one from before the synchronisation";
    EXPECT_EQ(ChName(0), "M300");
    EXPECT_TRUE(commLog.Has("[Sync]synchronisation not finished: data image restored"));
    EXPECT_FALSE(link->HoldsSyncSnapshot());
    EXPECT_NE(TakePaintMask(PAINT_SLOT_SYS_HV470) & PAINT_ALL, 0u);
    hvtest::Pump(50);
    EXPECT_EQ(disconnects.load(), 1) << "the operator is told once";
    EXPECT_EQ(modeStops.Values().size(), 0u);
    EXPECT_EQ(mixer->ReceivedOf(0x2061).size(), 11u);
    (void)mixerMemory;
}

TEST_F(SyncTest, TheMixersRecordsChangeNothingOfTheImageBeforeTheHv470Block) {
    // What a synchronisation keeps to put back, while the HV470 is open, is
    // the HV470 block: records with every value change nothing before it.
    auto wire = [](size_t size, int kind, const hvtest::RecordByteRule& rule) {
        Bytes r = hvtest::MadeUpRecord(size, kind, rule);
        std::reverse(r.end() - 4, r.end());  // the CRC travels big-endian
        return r;
    };
    const hvtest::RecordByteRule rules[] = {hvtest::EveryValueRule(0), hvtest::EveryValueRule(170),
                                            hvtest::RandomRule(99)};
    ConnectAndLogIn();
    auto head = [] {
        TDataCriticalSection scope(false);
        const BYTE* image = reinterpret_cast<const BYTE*>(GetAppData2());
        return std::vector<BYTE>(image, image + kHv470BlockOffset);
    };
    const std::vector<BYTE> before = head();
    size_t n = 0;
    for (const hvtest::RecordByteRule& rule : rules) {
        mixer->SetSystemRecord(wire(sizeof(SYSDATA_PACKET_HV470), 0, rule));
        for (int s = 0; s < 32; ++s) mixer->SetPatternRecord(s, wire(sizeof(PATTERN_PACKET_HV470), 2 + s, rule));
        mixer->SetCurrentRecord(wire(sizeof(CURDATA_PACKET_HV470), 1, rule));
        const ImageCopy whole;
        ASSERT_EQ(link->ModeChgConnect(), 0u);
        ASSERT_TRUE(modeStops.WaitFor(ConnectStop(), ++n));
        EXPECT_FALSE(whole.Same()) << "the records came in";
        EXPECT_TRUE(head() == before);
    }
}

TEST_F(SyncTest, WithAnOlderModelOpenTheWholeImageIsPutBack) {
    // Another family's records lie before the HV470 block: with such a model
    // open, all of the image is kept and put back.
    MixerHolds(1, 3);
    {
        TDataCriticalSection scope(true);
        GetAppData()->ModelKind = MODEL_KIND_HV680;
    }
    ConnectAndLogIn();
    const ImageCopy before;
    mixer->SetResponder([&](const FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd != 0x2061 || p.Identifier() != 11) return false;
        {
            // The open model's current data changes meanwhile (as its setters write it).
            TDataCriticalSection scope(true);
            reinterpret_cast<BYTE*>(&GetAppData2()->CurData)[100] ^= 0xFF;
        }
        m.CloseConnection();
        return true;
    });
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    ASSERT_TRUE(WaitTornDown());
    EXPECT_TRUE(commLog.Has("[Sync]synchronisation not finished: data image restored"));
    EXPECT_TRUE(before.Same());
}

TEST_F(SyncTest, RefusedRecordEndsTheSynchronisationAndRestoresTheImage) {
    const MixerMemory mixerMemory = MixerHolds(1, 3);
    Bytes bad = mixerMemory.patterns[5];
    bad[100] ^= 0x01;  // the CRC no longer matches
    mixer->SetPatternRecord(5, bad);
    ConnectAndLogIn();
    const ImageCopy before;
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    ASSERT_TRUE(WaitTornDown());
    EXPECT_TRUE(commLog.Has("[Sync]SyncData failed. ret=2"));
    EXPECT_TRUE(before.Same());
    EXPECT_EQ(mixer->ReceivedOf(0x2061).size(), 6u) << "pattern 7 is never asked for";
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("CRC"));
}

TEST_F(SyncTest, AFailedSecondSynchronisationRestoresWhatTheFirstBroughtIn) {
    // The first synchronisation finishes; the second, with a damaged record,
    // puts back the image the first one left, not an older one.
    const MixerMemory first = MixerHolds(1, 3);
    ConnectAndLogIn();
    const DWORD fetched = 9u << 16 | 1;
    ASSERT_EQ(link->ModeChgSyncAll(1, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, 0), 0u);
    ASSERT_TRUE(modeStops.WaitFor(fetched, 1));
    ExpectImageIs(first);
    const ImageCopy afterFirst;
    Bytes bad = first.patterns[5];
    bad[100] ^= 0x01;  // the CRC no longer matches
    mixer->SetPatternRecord(5, bad);
    ASSERT_EQ(link->ModeChgSyncAll(1, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, 0), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    ASSERT_TRUE(WaitTornDown());
    EXPECT_TRUE(afterFirst.Same());
}

TEST_F(SyncTest, PatternRecordForASlotOutside1To32FailsItsStep) {
    MixerHolds(1, 3);
    // The mixer answers the step for pattern 5 with a record for another
    // slot number. The pattern write has no mode timer: without an end of
    // its own the synchronisation would wait for ever.
    struct Case {
        const char* what;
        std::function<DWORD()> start;
        WORD request, answer, slot;
        bool restored;  // a fetch from the mixer gives the image back
    } cases[] = {
        {"pattern write, answer for slot 0", [&] { return link->ModeChgPtnWrite(4); }, 0x2061, 0x2062, 0, true},
        {"remote fetch, answer for slot 33", [&] { return link->ModeChgSyncAll(1, 0x04, 4, 0, 0); }, 0x2061, 0x2062, 33,
         true},
        {"remote push, distribution for slot 40", [&] { return link->ModeChgSyncAll(0, 0x04, 4, 0, 0); }, 0x1040,
         0x3040, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.reset();
        mixer->ClearReceived();
        commLog.Clear();
        loginEvents.Clear();
        ConnectAndLogIn();
        const int dropped = disconnects.load();
        mixer->SetResponder([&](const FakePacket& p, hvtest::FakeMixer& m) {
            if (p.cmd != c.request) return false;
            Bytes body = WireCommonBody(c.slot, 0, 0, 0);
            const Bytes record = p.cmd == 0x1040 ? Bytes(p.Body() + 24, p.Body() + p.bodyLength) : m.PatternRecord(4);
            body.insert(body.end(), record.begin(), record.end());
            m.SendPacket(c.answer, p.transno, body);
            return true;
        });
        const ImageCopy before;
        ASSERT_EQ(c.start(), 0u);
        ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == dropped + 1; }));
        ASSERT_TRUE(WaitTornDown());
        EXPECT_TRUE(commLog.Has("[Sync]SyncData failed. ret=2")) << commLog.Text();
        EXPECT_EQ(mixer->ReceivedOf(c.request).size(), 1u) << "the answer was taken, not waited for";
        EXPECT_EQ(mixer->ReceivedOf(0x2021).size(), 0u);
        EXPECT_TRUE(before.Same());
        EXPECT_EQ(commLog.Has("[Sync]synchronisation not finished: data image restored"), c.restored);
        EXPECT_EQ(modeStops.Values().size(), 0u);
        mixer->SetResponder(nullptr);
    }
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("パターン番号異常"));
}

TEST_F(SyncTest, NoticesDuringThePushAreDroppedAndThoseAfterItApplied) {
    MixerHolds(1);
    ConnectAndLogIn();
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(modeStops.WaitFor(ConnectStop()));
    const int dsp = GetDspCh(0);
    // Another console moves INPUT 1 while this PC pushes its image.
    hvtest::WireParamEntry fader;
    fader.id = 0x040A0000;
    fader.key1 = 1;
    fader.value = {200, 0};
    mixer->SetResponder([&](const FakePacket& p, hvtest::FakeMixer& m) {
        if (p.cmd == 0x1040 && p.Identifier() == 3) m.SendNotice({fader});
        return false;
    });
    ASSERT_EQ(link->ModeChgSyncAll(0, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, 1), 0u);
    ASSERT_TRUE(modeStops.WaitFor(9u << 16));
    {
        TDataCriticalSection scope(false);
        EXPECT_NE(+GetCurDataHv470()->DspInfo[dsp].FaderLevel, 200);
    }
    mixer->SetResponder(nullptr);
    mixer->SendNotice({fader});
    ASSERT_TRUE(hvtest::PumpUntil([&] {
        TDataCriticalSection scope(false);
        return GetCurDataHv470()->DspInfo[dsp].FaderLevel == 200;
    }));
}
