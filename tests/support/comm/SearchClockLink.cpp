/*
 * Replaces the search's timer with a comparison of counts. Send and OnSearchDevice count this
 * link's search requests and reported answers, and a 1 ms poll calls OnTimer by hand once both
 * have caught up with the fake net's tally. Send has to run before StartTimer, because the flag it
 * raises is what brings that timer here.
 */
#include "SearchClockLink.h"

#include "Hvipconfig.h"

namespace commtest {

SearchClockLink::SearchClockLink(const THvCommSettings& settings, const hvtest::FakeDeviceNet& net)
    : THvMixerComm(settings), net_(net) {
    QObject::connect(&clock_, &QTimer::timeout, [this] { Tick(); });
    clock_.start(1);
}

DWORD SearchClockLink::Open(WORD port) {
    const DWORD r = THvMixerComm::Open(port);
    requests_ = 0;
    answers_ = 0;
    // The net's tally for a port may already hold earlier counts, so Settled works with
    // differences from this base.
    base_ = r == 0 ? net_.SearchesFrom(IpConfLocalPort()) : hvtest::FakeDeviceNet::SearchTally{};
    return r;
}

DWORD SearchClockLink::Send(const BYTE* buffer, DWORD length, int mode) {
    const DWORD r = THvMixerComm::Send(buffer, length, mode);
    if (r == 0 && length >= 6 && (buffer[4] << 8 | buffer[5]) == IPCONF_CMD_SEARCH) {
        ++requests_;
        searchSent_ = true;
    }
    return r;
}

DWORD SearchClockLink::StartTimer(DWORD intervalMs) {
    // The search asks for its timer right after each request it sends.
    if (!searchSent_.exchange(false)) return THvMixerComm::StartTimer(intervalMs);
    armed_ = true;
    return kSearchTimer;
}

void SearchClockLink::StopTimer(DWORD id) {
    if (id == kSearchTimer) armed_ = false;
    else THvMixerComm::StopTimer(id);
}

void SearchClockLink::OnSearchDevice(WORD index) {
    THvMixerComm::OnSearchDevice(index);
    ++answers_;
}

bool SearchClockLink::Settled() const {
    const WORD port = IpConfLocalPort();
    if (port == 0 || !IpConfig) return false;
    const hvtest::FakeDeviceNet::SearchTally tally = net_.SearchesFrom(port);
    // With a base of 3 and two requests sent, a tally of 4 means one is still on its way.
    if (tally.requests - base_.requests < requests_) return false;
    // A full list drops every later answer unreported.
    return answers_ >= tally.answers - base_.answers || IpConfig->DeviceCount() >= CHvIpConfig::MAX_DEVICES;
}

void SearchClockLink::Tick() {
    if (!armed_ || held_ || !Settled()) return;
    // Disarmed first, so that a StartTimer made from within OnTimer stays armed.
    armed_ = false;
    IpConfig->OnTimer(kSearchTimer);
}

}  // namespace commtest
