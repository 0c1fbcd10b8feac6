/*
 * Turns presses in windowed children into the panel's own MouseDown, first ending a focused edit,
 * then hands the message on to the base.
 */
#include "Hvpanel.h"

#include "StdCtrls.h"

THvPanel::THvPanel(TComponent* owner) : THvControlBase<TCustomPanel>(owner) {}

THvPanel::~THvPanel() = default;

void THvPanel::WndProc(TMessage& message) {
    if (message.Msg == WM_LBUTTONDOWN) {
        // EndEditForPress runs the box's OnExit, which may delete this panel; the locally held
        // flag outlives it, so it is tested before any member is used.
        auto alive = AliveToken().lock();
        EndEditForPress(this);
        if (!*alive) return;
    } else if (message.Msg == WM_PARENTNOTIFY) {
        int x = LOWORD(static_cast<std::uintptr_t>(message.LParam));
        int y = HIWORD(static_cast<std::uintptr_t>(message.LParam));
        WORD event = LOWORD(message.WParam);
        if (event == WM_LBUTTONDOWN) {
            // A press on an edit box is the box's own.
            if (!dynamic_cast<TCustomEdit*>(FindVCLWindow(ClientToScreen(TPoint(x, y))))) {
                auto alive = AliveToken().lock();
                EndEditForPress(this);
                if (!*alive) return;
            }
            // Reached for a press on an edit box too, which skips only the ending of the edit.
            MouseDown(mbLeft, TShiftState(), x, y);
        } else if (event == WM_RBUTTONDOWN) {
            MouseDown(mbRight, TShiftState(), x, y);
        }
    }
    THvControlBase<TCustomPanel>::WndProc(message);
}
