// A real link object against the fake mixer, with short protocol times,
// recorders for the communication log, the event log and the link's events,
// and the mixer's memory built from the PC's image.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FakeMixer.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "TestSupport.h"

namespace commtest {

// Short times: an answer wait of 150 ms, a keep-alive every 100 ms.
inline THvCommSettings FastSettings() {
    THvCommSettings s;
    s.AnswerWaitMs = 150;
    s.AnswerPollMs = 5;
    s.FirmwareAnswerWaitMs = 300;
    s.KeepAlivePeriodMs = 100;
    s.ParamChangeRestMs = 5;
    s.CommandRestMs = 1;
    s.PushRetryDelayMs = 5;
    s.WriteRetryDelayMs = 2;
    s.ConnectTimeoutMs = 1000;
    s.ReadTimeoutMs = 50;
    s.UdpPort = 0;            // the system picks; tests ask the link
    s.AddressCacheTool = "";  // no address-cache reset in tests
    s.AddressCacheSettleMs = 0;
    s.UdpRecvWaitMs = 20;  // a held analyzer's pool runs out soon
    s.SendBufferSize = 32768;
    s.TcpRecvBufferSize = 65536;
    return s;
}

// Lines written from any thread, searched by the test.
class LineStore {
public:
    void Add(std::string line);
    void Clear();
    bool Has(const std::string& text) { return Count(text) > 0; }
    size_t Count(const std::string& text);
    // Lines that are exactly `line`.
    size_t CountEqual(const std::string& line);
    // True once a line containing `text` has been added (waits up to timeoutMs).
    bool WaitFor(const std::string& text, int timeoutMs = 3000);
    // All lines, one per text line, for failure messages.
    std::string Text();

private:
    std::mutex m_;
    std::vector<std::string> lines_;
};

// Lines of the event log as the main window would get them.
class EventLogLines : public LineStore {
public:
    static EventLogLines& Instance();
    // Forgets the lines so far and starts the program-wide log with a window
    // notification that collects its lines (the test main drops the log when
    // the test ends).
    void Start();

private:
    EventLogLines() = default;
};

// Communication-log lines, UTF-8.
class CommLogLines : public LineStore {
public:
    void Attach(THvMixerComm& link);
};

// Values raised from the link's threads, waited for on the test thread.
template <class T>
class EventRecorder {
public:
    void Add(T value) {
        std::lock_guard<std::mutex> lock(m_);
        values_.push_back(value);
    }
    std::vector<T> Values() {
        std::lock_guard<std::mutex> lock(m_);
        return values_;
    }
    size_t Count(const T& value) {
        std::lock_guard<std::mutex> lock(m_);
        return static_cast<size_t>(std::count(values_.begin(), values_.end(), value));
    }
    // Pumps the main thread's queue until `value` has been raised `n` times.
    bool WaitFor(const T& value, size_t n = 1, int timeoutMs = 5000) {
        return hvtest::PumpUntil([&] { return Count(value) >= n; }, timeoutMs);
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_);
        values_.clear();
    }

private:
    std::mutex m_;
    std::vector<T> values_;
};

// The login blocks as a caller builds them: the 24 zero bytes of the common
// body, then the password material (the fake mixer compares bytes 24..67).
hvtest::Bytes PasswordBlock(const std::string& password);      // 68 bytes
hvtest::Bytes AuthenticateBlock(const std::string& password);  // 88 bytes
// What the fake mixer keeps of a password block (bytes 24..67).
hvtest::Bytes StoredPassword(const std::string& password);

// Fresh data areas holding the HV470 record defaults, as a connected
// console's image starts.
void MakeDefaultHv470Image();

// A mixer's memory in wire form (CRCs big-endian), as the wire records built
// from the live image.
struct MixerMemory {
    hvtest::Bytes sys, cur, patterns[32];
};
MixerMemory BuildMixerMemory();
// The fake mixer takes `memory` as its own.
void LoadMixerMemory(hvtest::FakeMixer& mixer, const MixerMemory& memory);

// Works one entry of a console's parameter change into the live image as the
// mixer keeps it: through the notice path (`engine`'s), which reads the value
// as a notice of the same change carries it. The console sends a fader level
// (a channel's and the oscillator's) as one byte, where a notice carries 16
// bits, low byte first, so that one is widened. A bit entry is not kept.
void KeepConsoleEntry(THvMixerComm& engine, const hvtest::WireParamEntry& entry);

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the link with `settings` and connects it to the fake mixer.
    void Connect(const THvCommSettings& settings = FastSettings());
    // Pumps the main thread's queue until the queued teardown has run.
    bool WaitTornDown(int timeoutMs = 3000);
    // Sends one request and waits for the fake mixer to see it.
    bool WaitSeen(WORD cmd, size_t count = 1, int timeoutMs = 3000) {
        return mixer->WaitForCount(cmd, count, timeoutMs);
    }
    // A datagram to the link's UDP port.
    bool SendDatagram(const hvtest::Bytes& wire, const std::string& from = "127.0.0.1");

    // Installs recorders of the login, mode start and mode stop events.
    void RecordEvents();
    // Connects and logs in with `password` (which the fake mixer holds).
    void ConnectAndLogIn(const THvCommSettings& settings = FastSettings(), const std::string& password = "pw");

    std::unique_ptr<hvtest::FakeMixer> mixer;
    std::unique_ptr<THvMixerComm> link;
    EventRecorder<int> loginEvents;
    // Mode starts as identifier << 16 | option (from another PC: | 0x80000000), stops likewise.
    EventRecorder<DWORD> modeStarts;
    EventRecorder<DWORD> modeStops;
    CommLogLines commLog;
    std::atomic<int> disconnects{0};
};

}  // namespace commtest
