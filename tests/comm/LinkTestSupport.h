// A real link object against the fake mixer, with short protocol times,
// recorders for the communication log, the event log and the link's events.
#pragma once

#include <gtest/gtest.h>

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
    s.UdpPort = 0;             // the system picks; tests ask the link
    s.AddressCacheTool = "";   // no address-cache reset in tests
    s.AddressCacheSettleMs = 0;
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

private:
    EventLogLines();
};

// Communication-log lines, UTF-8.
class CommLogLines : public LineStore {
public:
    void Attach(THvMixerComm& link);
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the link with `settings` and connects it to the fake mixer.
    void Connect(const THvCommSettings& settings = FastSettings());
    // Pumps the main thread's queue until the queued teardown has run.
    bool WaitTornDown(int timeoutMs = 3000);
    // Sends one request and waits for the fake mixer to see it.
    bool WaitSeen(WORD cmd, size_t count = 1, int timeoutMs = 3000) { return mixer->WaitForCount(cmd, count, timeoutMs); }
    // A datagram to the link's UDP port.
    bool SendDatagram(const hvtest::Bytes& wire, const std::string& from = "127.0.0.1");

    std::unique_ptr<hvtest::FakeMixer> mixer;
    std::unique_ptr<THvMixerComm> link;
    CommLogLines commLog;
    std::atomic<int> disconnects{0};
};

}  // namespace commtest
