// A window that hands its application messages (WM_APP and above) to the test.
#pragma once

#include <functional>

#include "ExtCtrls.h"

namespace hvtest {

class MessageSink : public TPanel {
public:
    using TPanel::TPanel;
    std::function<void(UINT)> seen;
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_APP && seen) seen(m.Msg);
        TPanel::WndProc(m);
    }
};

}  // namespace hvtest
