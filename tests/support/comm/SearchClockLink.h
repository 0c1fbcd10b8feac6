// A link whose device search runs on the test's clock instead of the
// machine's: each expiry of the search's timer comes only once the fake
// devices have answered every request sent so far and the link has read
// every answer. A search still asks as often as its budget says, and lists
// every device that answers however slow or loaded the machine is. The IP
// change keeps the link's own timer.
#pragma once

#include <QTimer>

#include <atomic>

#include "FakeDevices.h"
#include "Hvmixercomm.h"

namespace commtest {

class SearchClockLink : public THvMixerComm {
public:
    // Made on the UI thread, whose event loop plays the clock.
    SearchClockLink(const THvCommSettings& settings, const hvtest::FakeDeviceNet& net);

    // While held, a search waits after its last answered request (a test
    // changes the devices between two requests).
    void HoldSearch(bool hold) { held_ = hold; }

protected:
    DWORD Open(WORD port) override;
    DWORD Send(const BYTE* buffer, DWORD length, int mode) override;
    DWORD StartTimer(DWORD intervalMs) override;
    void StopTimer(DWORD id) override;
    void OnSearchDevice(WORD index) override;

private:
    static constexpr DWORD kSearchTimer = 2;  // the link's own timer is 1
    bool Settled() const;
    void Tick();

    const hvtest::FakeDeviceNet& net_;
    QTimer clock_;
    bool held_ = false;
    std::atomic<bool> searchSent_{false};  // the timer asked for next is the search's
    std::atomic<bool> armed_{false};
    // Since the channel opened: requests sent, answers reported, and the
    // devices' tally for its port at that moment.
    std::atomic<size_t> requests_{0};
    std::atomic<size_t> answers_{0};
    hvtest::FakeDeviceNet::SearchTally base_;
};

}  // namespace commtest
