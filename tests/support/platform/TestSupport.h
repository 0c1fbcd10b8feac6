// Helpers shared by the tests.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <functional>

namespace hvtest {

// Runs the UI thread's event loop until `done` holds or `timeoutMs` passes;
// returns the last value of `done`.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for a while, delivering what was posted.
inline void Pump(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (t.elapsed() < ms);
}

// How long a timer that `start` sets takes to fire (until `fired` holds),
// started a few milliseconds past a full second of the monotonic clock that
// Qt's timers go by; duration::max() when it does not fire within
// `timeoutMs`. That moment shows a timer that may fire early: Qt's default
// (coarse) timer moves the expiry of an interval of 1 s or more to a round
// boundary within 5 % of it, the full second first, so it would fire on that
// second, early by the few milliseconds.
std::chrono::steady_clock::duration TimeToFireJustPastASecond(const std::function<void()>& start,
                                                              const std::function<bool()>& fired, int timeoutMs);

// The temporary data root the test main points %PUBLIC% at.
QString PublicFolder();

// Where a picture to look at is saved: the build folder.
inline QString BuildFilePath(const char* name) {
    return QDir(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath(name);
}

}  // namespace hvtest
