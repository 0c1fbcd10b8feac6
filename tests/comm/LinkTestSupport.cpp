/*
 * Gives each test a fake mixer and, through Connect, a real link joined to it, and collects log
 * lines the test can search. Lines may come from any thread, so LineStore guards them with a
 * mutex. The event log has one collector for the whole run, which SetUp empties, while the
 * communication log is attached to each new link before it connects.
 */
#include "LinkTestSupport.h"

#include <chrono>
#include <thread>

namespace commtest {

// --- LineStore -----------------------------------------------------------------------

void LineStore::Add(std::string line) {
    std::lock_guard<std::mutex> lock(m_);
    lines_.push_back(std::move(line));
}

void LineStore::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    lines_.clear();
}

size_t LineStore::Count(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_);
    size_t n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

bool LineStore::WaitFor(const std::string& text, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The lock is free between polls, so other threads can add lines.
    while (!Has(text)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string LineStore::Text() {
    std::lock_guard<std::mutex> lock(m_);
    std::string text;
    for (const auto& l : lines_) text += l + "\n";
    return text;
}

// --- EventLogLines / CommLogLines -------------------------------------------------------

EventLogLines& EventLogLines::Instance() {
    static EventLogLines lines;
    return lines;
}

EventLogLines::EventLogLines() {
    // The handler is set before the log starts, and each call drains all waiting lines.
    SetLogNotify([this] {
        while (auto line = TakeLogNotifyLine()) Add(line->ToUtf8());
    });
    StartLog();
}

void CommLogLines::Attach(THvMixerComm& link) {
    link.OnCommLog = [this](const AnsiString& line) { Add(UnicodeString(line).ToUtf8()); };
}

// --- LinkTest --------------------------------------------------------------------------

void LinkTest::SetUp() {
    AllocGlobalData();
    EventLogLines::Instance().Clear();
    mixer = std::make_unique<hvtest::FakeMixer>();
}

void LinkTest::TearDown() {
    link.reset();
    mixer.reset();
    // Must come after the link is gone and before the global data is freed, as queued calls may
    // still use it.
    hvtest::Pump(0);  // run what the link queued to the main thread
    FreeGlobalData();
}

void LinkTest::Connect(const THvCommSettings& settings) {
    link = std::make_unique<THvMixerComm>(settings);
    link->LocalIPAddr = 0x7F000001;  // bind to loopback
    commLog.Attach(*link);
    link->OnMixerDisconnect = [this] { ++disconnects; };
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, mixer->Port()), 0);
    ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() >= 1; }));
}

bool LinkTest::WaitTornDown(int timeoutMs) {
    return hvtest::PumpUntil([&] { return !link->IsTcpOpen() && link->Sender.load() == nullptr; }, timeoutMs);
}

bool LinkTest::SendDatagram(const hvtest::Bytes& wire, const std::string& from) {
    return mixer->SendUdp(link->UdpLocalPort(), wire, from);
}

}  // namespace commtest
