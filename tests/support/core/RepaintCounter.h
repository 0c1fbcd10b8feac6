// A window that registers itself as the receiver of the repaint requests
// and counts those it receives, for the tests of what posts them.
#pragma once

#include <atomic>

#include "Paintmsg.h"
#include "TestSupport.h"
#include "Windows.h"

namespace hvtest {

// A window that counts the repaint requests it receives.
class RepaintCounter {
public:
    RepaintCounter() {
        hwnd_ = AllocateHWnd([this](TMessage& m) {
            if (m.Msg != WM_PAINT_REQUEST) return;
            PaintRequestArrived();  // as the main window's handler does
            ++count_;
        });
        SetPaintMsgWindow(hwnd_);
    }
    ~RepaintCounter() {
        SetPaintMsgWindow(0);
        DeallocateHWnd(hwnd_);
    }
    // Delivers what was posted, then gives the count so far.
    int Count() {
        hvtest::Pump(20);
        return count_.load();
    }

private:
    HWND hwnd_ = 0;
    std::atomic<int> count_{0};
};

}  // namespace hvtest
