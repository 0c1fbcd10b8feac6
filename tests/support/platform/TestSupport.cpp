/*
 * Reads the tests' data root from the environment, and times a timer by sleeping to a chosen phase
 * of the steady clock before starting it and pumping events.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <thread>

namespace hvtest {

QString PublicFolder() {
    const char* p = std::getenv("PUBLIC");
    return p ? QString::fromLocal8Bit(p) : QString();
}

std::chrono::steady_clock::duration TimeToFireJustPastASecond(const std::function<void()>& start,
                                                              const std::function<bool()>& fired, int timeoutMs) {
    using namespace std::chrono;
    constexpr long kPast = 20;  // ms past the second: within 5 % of a 1 s interval
    const long within = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
    // The outer modulo keeps the wait under a second: 300 ms into a second it sleeps 720 ms, 10 ms
    // in only 10.
    std::this_thread::sleep_for(milliseconds((1000 + kPast - within) % 1000));
    const auto begin = steady_clock::now();
    start();
    if (!PumpUntil(fired, timeoutMs)) return steady_clock::duration::max();
    return steady_clock::now() - begin;
}

}  // namespace hvtest
