#include "Hvpanel.h"

THvPanel::THvPanel(TComponent* owner) : THvControlBase<TCustomPanel>(owner) {}

THvPanel::~THvPanel() = default;

void THvPanel::WndProc(TMessage& message) {
    if (message.Msg == WM_PARENTNOTIFY) {
        int x = LOWORD(static_cast<std::uintptr_t>(message.LParam));
        int y = HIWORD(static_cast<std::uintptr_t>(message.LParam));
        WORD event = LOWORD(message.WParam);
        if (event == WM_LBUTTONDOWN) MouseDown(mbLeft, TShiftState(), x, y);
        else if (event == WM_RBUTTONDOWN) MouseDown(mbRight, TShiftState(), x, y);
    }
    THvControlBase<TCustomPanel>::WndProc(message);
}
