// The way out: what each request puts on the wire, transaction numbers,
// parameter changes merged under the data lock, answer retries and the
// keep-alive, against the fake mixer.
#include <cstring>

#include "LinkTestSupport.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::FakePacket;

namespace {

// A whole record as the data store builds it: filled, CRC in host order.
Bytes HostRecord(size_t size, BYTE fill) {
    // The last four bytes of the record are overwritten with the CRC, so size counts the CRC and
    // must be at least 4. On a little-endian machine they read 0D 0C 0B 0A in memory, which lets
    // the test tell host order from wire order.
    Bytes r(size, fill);
    DWORD crc = 0x0A0B0C0D;
    std::memcpy(r.data() + size - 4, &crc, 4);
    return r;
}

}  // namespace

TEST_F(LinkTest, EveryRequestPutsItsFieldsOnTheWire) {
    Connect();
    NIC_INFO nic{};
    // The own address is fetched after connecting because the pattern record below must carry it
    // in opt_param2.
    link->GetNicInfo(&nic);
    struct Case {
        const char* what;
        std::function<DWORD()> call;
        WORD cmd, identifier, opt1;
        DWORD opt2;
        DWORD body;
    } cases[] = {
        {"version kind 3", [&] { return link->SendDataVersionReq(3, 31, false); }, 0x2031, 3, 31, 0, 24},
        {"version kind 1 drops the pattern", [&] { return link->SendDataVersionReq(1, 7, false); }, 0x2031, 1, 0, 0,
         24},
        {"system", [&] { return link->SendSystemReq(); }, 0x2041, 0, 0, 0, 24},
        {"pattern 31", [&] { return link->SendPatternReq(31); }, 0x2061, 32, 0, 0, 24},
        {"current", [&] { return link->SendCurrentReq(); }, 0x2071, 0, 0, 0, 24},
        {"meter start", [&] { return link->LevelMeterStart(); }, 0x2081, 0, 8, 0, 24},
        {"meter stop", [&] { return link->LevelMeterStop(); }, 0x2091, 0, 0, 0, 24},
        {"log", [&] { return link->SendLogReq(); }, 0x20A1, 0, 0, 0, 24},
        {"firmware version", [&] { return link->SendFirmVersionReq(); }, 0x20B1, 0, 0, 0, 24},
        {"upgrade control", [&] { return link->SendUpgradeCtlReq(1, 2, 0x00ABCDEF); }, 0xA010, 1, 2, 0x00ABCDEF, 24},
        {"p-notch", [&] { return link->SendPNotchCtlReq(1, 3); }, 0xB010, 1, 3, 0, 24},
        {"mode change", [&] { return link->SendShortRequest(0x2011, 9, 0, 0x2010, 0x7F000001, 1); }, 0x2011, 9, 1,
         0x7F000001, 24},
    };
    for (const auto& c : cases) {
        // Two cases share command 0x2031, so without clearing, front() would return the packet of
        // an earlier case.
        mixer->ClearReceived();
        ASSERT_EQ(c.call(), 0u) << c.what;
        ASSERT_TRUE(WaitSeen(c.cmd)) << c.what;
        FakePacket p = mixer->ReceivedOf(c.cmd).front();
        EXPECT_EQ(p.bodyLength, c.body) << c.what;
        EXPECT_EQ(p.Identifier(), c.identifier) << c.what;
        EXPECT_EQ(p.Option1(), c.opt1) << c.what;
        EXPECT_EQ(p.Option2(), c.opt2) << c.what;
        EXPECT_EQ(p.NoticeCode(), 0u) << c.what;
    }

    // Whole records: the bytes as built, the CRC big-endian, the pattern with the own address.
    struct Rec {
        // The identifier of a pattern record is the index plus one: index 4 is expected as 5, just
        // as pattern 31 goes out as 32 above.
        WORD cmd;
        size_t size;
        std::function<DWORD(const BYTE*)> call;
        WORD identifier;
        DWORD opt2;
    } records[] = {
        {0x1020, 4444, [&](const BYTE* r) { return link->SendSystemData(r); }, 0, 0},
        {0x1040, 15924, [&](const BYTE* r) { return link->SendPatternData(4, r); }, 5, nic.IpAddress},
        {0x1050, 12580, [&](const BYTE* r) { return link->SendCurrentData(r); }, 0, 0},
    };
    for (const auto& r : records) {
        // The fill is the low byte of the command (0x20, 0x40, 0x50), so a record sent under the
        // wrong command would not compare equal.
        Bytes record = HostRecord(r.size, static_cast<BYTE>(r.cmd));
        ASSERT_EQ(r.call(record.data()), 0u);
        ASSERT_TRUE(WaitSeen(r.cmd));
        FakePacket p = mixer->ReceivedOf(r.cmd).front();
        ASSERT_EQ(p.bodyLength, 24 + r.size);
        EXPECT_EQ(p.Identifier(), r.identifier);
        EXPECT_EQ(p.Option2(), r.opt2);
        // The last four bytes are left out here since the link turns them round for the wire; the
        // next check reads them as big-endian.
        EXPECT_TRUE(std::equal(record.begin(), record.end() - 4, p.Body() + 24));
        EXPECT_EQ(hvtest::GetBE32(p.Body() + 24 + r.size - 4), 0x0A0B0C0Du);
    }

    // A firmware chunk: 88 + n bytes, the kind in opt_param1, the data as given.
    Bytes chunk(24 + 16384);
    // The first 24 bytes stay zero: the caller leaves room there for the fixed part of the body,
    // and the data starts behind it.
    for (size_t i = 24; i < chunk.size(); ++i) chunk[i] = static_cast<BYTE>(i);
    // The length counts the data alone, so 1000 is passed without the 24 bytes in front, and the
    // rest of the 16384 must not be sent.
    ASSERT_EQ(link->SendUpgradeDataReq(3, chunk.data(), 1000), 0u);
    ASSERT_TRUE(WaitSeen(0xA030));
    FakePacket fw = mixer->ReceivedOf(0xA030).front();
    EXPECT_EQ(fw.raw.size(), 88u + 1000);
    EXPECT_EQ(fw.Option1(), 3);
    EXPECT_TRUE(std::equal(chunk.begin() + 24, chunk.begin() + 24 + 1000, fw.Body() + 24));

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors().front();
}

TEST_F(LinkTest, ArgumentsOutOfRangeAndMissingConnectionAreRefused) {
    // This link is built but not connected, so its requests give 3. Connect() below replaces it
    // with a new one.
    link = std::make_unique<THvMixerComm>(FastSettings());
    EXPECT_EQ(link->SendSystemReq(), 3u);
    // There is no writing scope here either, which alone would give 1; getting 3 shows that the
    // missing connection is reported first.
    EXPECT_EQ(link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x01"), 3u);
    EXPECT_EQ(link->MonitorStart(), 3u);
    Connect();
    EXPECT_EQ(link->SendPatternReq(32), 2u);
    // The valid patterns run from 0 to 31. Kind 3 uses the pattern and so refuses 32, whereas kind
    // 1 sends 0 in its place.
    EXPECT_EQ(link->SendDataVersionReq(3, 32, false), 2u);
    EXPECT_EQ(link->SendDataVersionReq(6, 0, false), 2u);
    EXPECT_EQ(link->SendPatternData(32, nullptr), 2u);
    // Not during the connect mode change; the meter state stays.
    link->m_mode.mode = 1;
    EXPECT_EQ(link->LevelMeterStart(), 5u);
    EXPECT_EQ(link->MeterState.load(), 0u);
    link->m_mode.Clear();
    EXPECT_EQ(link->LevelMeterStart(), 0u);
    EXPECT_EQ(link->MeterState.load(), 1u);
    EXPECT_EQ(link->LevelMeterStop(), 0u);
    EXPECT_EQ(link->MeterState.load(), 0u);
    // Gives a wrongly queued pattern request time to arrive; without the pause the count below
    // could be zero merely because it was read too early.
    hvtest::Pump(50);
    EXPECT_EQ(mixer->ReceivedOf(0x2061).size(), 0u);
}

TEST_F(LinkTest, TransactionNumbersStartAtFF9CAndWrapPastFFFFToOne) {
    Connect();
    link->SendSystemReq();
    link->SendCurrentReq();
    // Requests leave in the order they were made, so once the later one is seen the system request
    // has arrived too.
    ASSERT_TRUE(WaitSeen(0x2071));
    EXPECT_EQ(mixer->ReceivedOf(0x2041).front().transno, 0xFF9C);
    EXPECT_EQ(mixer->ReceivedOf(0x2071).front().transno, 0xFF9D);

    // The counter holds the last number given out and is raised before use: from 0xFFFE the three
    // requests get 0xFFFF, 1 and 2. Zero is skipped.
    link->TransCounter = 0xFFFE;
    mixer->ClearReceived();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(link->SendPatternReq(static_cast<WORD>(i)), 0u);
    ASSERT_TRUE(WaitSeen(0x2061, 3));
    auto p = mixer->ReceivedOf(0x2061);
    EXPECT_EQ(p[0].transno, 0xFFFF);
    EXPECT_EQ(p[1].transno, 1);
    EXPECT_EQ(p[2].transno, 2);
}

TEST_F(LinkTest, SessionBlockGoesIntoEveryHeader) {
    Connect();
    BYTE session[32];
    // The bytes run from 0x80 to 0x9F, all different and none zero, so a shifted, shortened or
    // unset block is noticed.
    for (int i = 0; i < 32; ++i) session[i] = static_cast<BYTE>(0x80 + i);
    link->SetSessionBlock(session);
    link->SendSystemReq();
    {
        // A parameter change needs the writing scope, and the packet leaves only after the scope
        // has closed. The wait must therefore stand outside these braces.
        TDataCriticalSection scope(true);
        link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x01");
    }
    ASSERT_TRUE(WaitSeen(0x1010));
    for (const auto& p : mixer->Received()) EXPECT_EQ(std::memcmp(p.Session(), session, 32), 0) << p.cmd;
}

// Of 600 changes the first 512 fill one packet. The other 88 get a packet each, because merging
// looks at the first waiting parameter packet only and that one is full: 1 + 88 = 89 packets.
TEST_F(LinkTest, ParameterChangesGatherInTheFirstWaitingPacketUpTo512) {
    Connect();
    {
        TDataCriticalSection scope(true);
        for (DWORD i = 0; i < 600; ++i) {
            const BYTE level = static_cast<BYTE>(i);
            // The value is the low byte of the counter and key2 its remainder by 32, so entry 511
            // carries 255 and 31, and entry 599 carries 87.
            ASSERT_EQ(link->SendParamChange(0x040A0000, 1, static_cast<WORD>(i % 32), 0, 0, 1, &level), 0u);
        }
        // Nothing leaves while the writing scope is open.
        hvtest::Pump(100);
        EXPECT_EQ(mixer->ReceivedCount(), 0u);
    }
    ASSERT_TRUE(WaitSeen(0x1010, 89));
    // The wait ends as soon as 89 packets are there; this pause lets a surplus one show up before
    // the exact count.
    hvtest::Pump(50);
    auto packets = mixer->ReceivedOf(0x1010);
    ASSERT_EQ(packets.size(), 89u);
    EXPECT_EQ(packets[0].ParamCount(), 512);
    // The body is 12 bytes followed by 28 for each one-byte entry, here 12 + 14336 = 14348, well
    // within the 32768 byte send buffer of the test settings.
    EXPECT_EQ(packets[0].bodyLength, 12u + 512 * 28);
    for (size_t i = 1; i < packets.size(); ++i) EXPECT_EQ(packets[i].ParamCount(), 1) << i;
    // The entries come in the order they were made; each packet under its own number.
    auto first = *packets[0].ParamEntries();
    EXPECT_EQ(first[0].value, Bytes{0});
    EXPECT_EQ(first[511].value, Bytes{255});
    EXPECT_EQ(first[511].key2, 511 % 32);
    EXPECT_EQ((*packets[88].ParamEntries())[0].value, Bytes{static_cast<BYTE>(599)});
    EXPECT_NE(packets[0].transno, packets[1].transno);
    EXPECT_TRUE(mixer->HeaderErrors().empty());
}

TEST_F(LinkTest, EntryMergesIntoAParameterPacketQueuedBehindAnotherCommand) {
    Connect();
    {
        // The scope holds the sender back, so all five calls meet the same queue. The later two
        // changes join the packet waiting ahead of the current-data request, which leaves three
        // packets.
        TDataCriticalSection scope(true);
        ASSERT_EQ(link->SendSystemReq(), 0u);
        ASSERT_EQ(link->SendParamChange(0x04010000, 1, 2, 0, 0, 1, "\x07"), 0u);
        ASSERT_EQ(link->SendCurrentReq(), 0u);
        ASSERT_EQ(link->SendParamChange(0x0C000001, 1, 2, 0, 0, 5, "ABCDE"), 0u);
        ASSERT_EQ(link->SendParamChange(0x04020000, 1, 2, 3, 4, 4, "\x01\x02\x03\x04"), 0u);
    }
    // The current-data request is last in the queue, so seeing it means the two packets before it
    // have arrived.
    ASSERT_TRUE(WaitSeen(0x2071));
    auto all = mixer->Received();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].cmd, 0x2041);
    EXPECT_EQ(all[1].cmd, 0x1010);
    EXPECT_EQ(all[2].cmd, 0x2071);
    // Value entries of 1, 5 and 4 bytes take 28, 32 and 28 bytes.
    EXPECT_EQ(all[1].bodyLength, 12u + 28 + 32 + 28);
    auto entries = *all[1].ParamEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 0x04010000u);
    EXPECT_EQ(entries[1].value, (Bytes{'A', 'B', 'C', 'D', 'E'}));
    EXPECT_EQ(entries[2].key3, 3);
    EXPECT_EQ(entries[2].key4, 4);
    EXPECT_EQ(entries[2].value, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(all[1].ParamMuteFlag(), 0);
}

TEST_F(LinkTest, ParameterChangeOutsideAWritingScopeIsRefused) {
    Connect();
    EXPECT_EQ(link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x01"), 1u);
    EXPECT_TRUE(commLog.Has("[Send] err(1). column=0"));
    // The mute flag of a block operation is carried in the packet.
    GetAppData()->MuteFlag = 1;
    {
        TDataCriticalSection scope(true);
        EXPECT_EQ(link->SendParamChange(0x040A0000, 1, 9, 0, 0, 1, "\x01"), 0u);
    }
    ASSERT_TRUE(WaitSeen(0x1010));
    auto p = mixer->ReceivedOf(0x1010);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ParamMuteFlag(), 1);
    // The refused change had key2 0. One packet whose first entry has key2 9 shows that the
    // refusal left nothing behind in the queue.
    EXPECT_EQ((*p[0].ParamEntries())[0].key2, 9);
}

TEST_F(LinkTest, UnansweredRequestIsRepeatedThenGivenUp) {
    Connect();
    // Answered at the third attempt: three writes, one number, no disconnect.
    mixer->SwallowNext(0x2041, 2);
    THvRecordAppliers appliers;
    std::atomic<int> applied{0};
    appliers.ApplySysDataPacket = [&](BYTE, const BYTE*) { ++applied; };
    link->SetRecordAppliers(appliers);
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return applied.load() == 1; }));
    auto tries = mixer->ReceivedOf(0x2041);
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_EQ(tries[0].transno, tries[2].transno);
    // A repeat is the same packet byte for byte, with the number it was first given, so a late
    // answer still fits the request.
    EXPECT_EQ(tries[0].raw, tries[2].raw);
    EXPECT_EQ(disconnects.load(), 0);

    // Never answered: three attempts, then the timeout closes the connection.
    mixer->SetSilent(true);
    ASSERT_EQ(link->SendCurrentReq(), 0u);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }));
    EXPECT_EQ(mixer->ReceivedOf(0x2071).size(), 3u);
    EXPECT_TRUE(EventLogLines::Instance().WaitFor("コマンド通信で受信タイムアウト"));
    EXPECT_TRUE(WaitTornDown());
}

TEST_F(LinkTest, CommandThatCannotBeQueuedLeavesTheAnswerOfTheOneInFlight) {
    THvCommSettings s = FastSettings();
    // A packet keeps its buffer until it is answered, so the held request takes one of the two and
    // a single further command fits.
    s.SendBufferCount = 2;  // the packet in flight and one more
    s.PushAttempts = 3;
    // Room for many attempts of the held request, so that a slow machine
    // cannot run them all out before the test lets the mixer answer.
    s.AnswerWaitMs = 300;
    // 60 attempts of 300 ms make 18 seconds, longer than the 10 seconds the test later waits for
    // the answer.
    s.AnswerAttempts = 60;
    Connect(s);
    THvRecordAppliers appliers;
    std::atomic<int> applied{0};
    appliers.ApplySysDataPacket = [&](BYTE, const BYTE*) { ++applied; };
    link->SetRecordAppliers(appliers);
    // The system request goes unanswered while `hold` stands: it stays in
    // flight, awaiting its answer.
    std::atomic<bool> hold{true};
    // Returning true makes the responder take over the packet, and as it sends nothing the request
    // stays unanswered.
    mixer->SetResponder(
        [&](const hvtest::FakePacket& p, hvtest::FakeMixer&) { return p.cmd == 0x2041 && hold.load(); });
    ASSERT_EQ(link->SendSystemReq(), 0u);
    ASSERT_TRUE(WaitSeen(0x2041));
    // The awaited answer code is the request code plus one. The test waits for it here because the
    // mixer may see the request before the link has noted what it awaits.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return link->WaitingCommand.load() == 0x2042; }));
    {
        TDataCriticalSection scope(true);           // the sender takes nothing more meanwhile
        ASSERT_EQ(link->LevelMeterStop(), 0u);      // the last free buffer
        // With both buffers taken the push fails after its three attempts. That failure must not
        // clear WaitingCommand, or the answer to the system request would no longer be recognised.
        EXPECT_EQ(link->SendFirmVersionReq(), 1u);  // none left
        EXPECT_EQ(link->WaitingCommand.load(), 0x2042) << "the answer in flight is still awaited";
    }
    EXPECT_TRUE(commLog.Has("[Send]stop send for error 30 times"));
    hold = false;
    ASSERT_TRUE(hvtest::PumpUntil([&] { return applied.load() == 1; }, 10000)) << "a later attempt's answer is taken";
    const auto tries = mixer->ReceivedOf(0x2041);
    // How many repeats went out before the hold was lifted depends on the machine's speed, so only
    // a lower bound is checked.
    ASSERT_GE(tries.size(), 2u);
    EXPECT_EQ(tries.front().transno, tries.back().transno) << "attempts of the one request";
    EXPECT_EQ(disconnects.load(), 0);
    EXPECT_TRUE(mixer->ReceivedOf(0x20B1).empty());
}

TEST_F(LinkTest, AttemptsFollowTheCommandsRetryPolicy) {
    struct Case {
        const char* what;
        // The link is passed in as an argument because each case gets a new one, created after
        // this table is built.
        std::function<DWORD(THvMixerComm&)> call;
        WORD cmd;
        size_t attempts;
    } cases[] = {
        {"mode change 8", [](THvMixerComm& l) { return l.SendShortRequest(0x2011, 8, 0, 0x2010, 0, 0); }, 0x2011, 5},
        {"mode change 1", [](THvMixerComm& l) { return l.SendShortRequest(0x2011, 1, 0, 0x2010, 0, 0); }, 0x2011, 3},
        {"firmware chunk 1",
         [](THvMixerComm& l) {
             BYTE chunk[24 + 16] = {};
             return l.SendUpgradeDataReq(1, chunk, 16);
         },
         0xA030, 1},
        {"firmware chunk 0",
         [](THvMixerComm& l) {
             BYTE chunk[24 + 16] = {};
             return l.SendUpgradeDataReq(0, chunk, 16);
         },
         0xA030, 3},
    };
    for (const auto& c : cases) {
        // A new mixer starts with no received packets, so the attempts of the previous case are
        // not counted again.
        mixer = std::make_unique<hvtest::FakeMixer>();
        mixer->SetSilent(true);
        disconnects = 0;
        Connect();
        ASSERT_EQ(c.call(*link), 0u) << c.what;
        ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }, 5000)) << c.what;
        EXPECT_EQ(mixer->ReceivedOf(c.cmd).size(), c.attempts) << c.what;
        // The link goes first, before the next round replaces the mixer it is connected to.
        link.reset();
    }
}

TEST_F(LinkTest, KeepAliveRunsWhileAnsweredAndDetectsASilentMixer) {
    Connect();
    ASSERT_EQ(link->MonitorStart(), 0u);
    EXPECT_EQ(link->MonitorState.load(), 1u);
    // A third version request within the wait shows that the timer repeats; an unanswered one
    // would have led to a disconnect.
    ASSERT_TRUE(WaitSeen(0x2031, 3));
    EXPECT_EQ(disconnects.load(), 0);
    for (const auto& p : mixer->ReceivedOf(0x2031)) {
        EXPECT_EQ(p.Identifier(), 0);
        EXPECT_EQ(p.Option1(), 0);
    }
    // The keep-alive writes no event-log line of its own; an operator's version request does.
    mixer->SetSilent(true);
    const size_t before = mixer->ReceivedOf(0x2031).size();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return disconnects.load() == 1; }, 5000));
    // The count is a lower bound, since a keep-alive under way when the mixer fell silent can
    // shift it. Three more are the attempts of the unanswered one.
    EXPECT_GE(mixer->ReceivedOf(0x2031).size(), before + 3);
    EXPECT_TRUE(WaitTornDown());
}

TEST_F(LinkTest, KeepAliveIsSkippedWhileAnAnswerIsAwaitedOrAPacketWaits) {
    Connect();
    // Set by hand to look like a request in flight, and cleared again before anything real is
    // sent. The third argument marks the version request as a keep-alive, and a skipped one still
    // returns 0.
    link->WaitingCommand = 0x2042;
    EXPECT_EQ(link->SendDataVersionReq(0, 0, true), 0u);
    link->WaitingCommand = 0;
    {
        TDataCriticalSection scope(true);  // the sender is held: the packet waits in the queue
        ASSERT_EQ(link->SendParamChange(0x040A0000, 1, 0, 0, 0, 1, "\x01"), 0u);
        EXPECT_EQ(link->SendDataVersionReq(0, 0, true), 0u);
    }
    // One line comes from each reason for skipping: the awaited answer and the waiting packet.
    EXPECT_EQ(commLog.Count("[Send]skip version req for 通信中"), 2u);
    ASSERT_TRUE(WaitSeen(0x1010));
    hvtest::Pump(50);
    EXPECT_EQ(mixer->ReceivedOf(0x2031).size(), 0u);
    link->MonitorStop();
    EXPECT_EQ(link->MonitorState.load(), 0u);
}
