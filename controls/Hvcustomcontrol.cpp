#include "Hvcustomcontrol.h"

#include "Combocontrol.h"
#include "StdCtrls.h"

THvCustomControl::THvCustomControl(TComponent* owner) : THvControlBase<TCustomControl>(owner) {}

THvCustomControl::~THvCustomControl() = default;

void THvCustomControl::WndProc(TMessage& message) {
    if (message.Msg == WM_LBUTTONDOWN) {
        auto alive = AliveToken().lock();
        EndEditForPress(this);
        if (!*alive) return;
    } else if (message.Msg == WM_MOUSEMOVE) {
        // The control takes its move first and the form hears of it after:
        // the form shows the value of the control under the pointer, and a
        // drag changes that value, so a move passed on first would leave the
        // status bar one step behind the control (and behind for good once
        // the pointer rests). It also puts a dragged fader's change on its
        // way to the mixer before the status bar's work.
        const WPARAM wParam = message.WParam;
        const LPARAM lParam = message.LParam;
        auto alive = AliveToken().lock();
        THvControlBase<TCustomControl>::WndProc(message);
        if (!*alive) return;
        TWinControl* top = nullptr;
        for (TWinControl* p = Parent(); p; p = p->Parent()) top = p;
        if (top) SendMessage(top->Handle(), WM_MOUSEMOVE, wParam, lParam);
        return;
    } else if (message.Msg == WM_PARENTNOTIFY) {
        int x = LOWORD(static_cast<std::uintptr_t>(message.LParam));
        int y = HIWORD(static_cast<std::uintptr_t>(message.LParam));
        switch (LOWORD(message.WParam)) {
            case WM_LBUTTONDOWN: {
                TWinControl* hit = FindVCLWindow(ClientToScreen(TPoint(x, y)));
                if (dynamic_cast<TEdit*>(hit) || dynamic_cast<TComboControl*>(hit) || dynamic_cast<TListBox*>(hit))
                    return;  // no further handling at all
                auto alive = AliveToken().lock();
                EndEditForPress(this);
                if (!*alive) return;
                MouseDown(mbLeft, TShiftState(), x, y);
                break;
            }
            case WM_RBUTTONDOWN: MouseDown(mbRight, TShiftState(), x, y); break;
            default: break;
        }
    }
    THvControlBase<TCustomControl>::WndProc(message);
}
