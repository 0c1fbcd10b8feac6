/*
 * Keeps a switch's state and enabled flag, and redraws and counts when the state changes. Data
 * enters through SetBtnState in silence, while a click raises OnChange, so a handler may set the
 * state back without calling itself again.
 */
#include "Switchbase.h"

namespace {
unsigned long long stateChanges = 0;
}  // namespace

unsigned long long TSwitchBase::StateChanges() { return stateChanges; }

TSwitchBase::TSwitchBase(TComponent* owner) : THvGraphicControl(owner) { Font()->SetName("Tahoma"); }

void TSwitchBase::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSwitchBase::SetBtnState(bool v) {
    if (v == btnState_) return;
    btnState_ = v;
    ++stateChanges;
    Redraw();
}

void TSwitchBase::SetBtnEnabled(bool v) {
    bool effective = GetLocked() ? false : v;
    if (effective == btnEnabled_) return;
    btnEnabled_ = effective;
    Font()->SetColor(effective ? clBlack : clGray);
    Redraw();
}

void TSwitchBase::SetLocked(int locked) {
    // The base goes first because SetBtnEnabled reads the lock: in the other order, unlocking
    // would leave the switch disabled.
    THvGraphicControl::SetLocked(locked);
    SetBtnEnabled(!locked);
}

void TSwitchBase::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    THvGraphicControl::MouseDown(button, shift, x, y);
    if (!*alive || button != mbLeft || !btnEnabled_) return;
    // The edges do not count: a switch 30 wide takes x from 1 to 29.
    if (x <= 0 || x >= Width() || y <= 0 || y >= Height()) return;
    btnState_ = !btnState_;
    ++stateChanges;
    Redraw();
    if (OnChange) OnChange(this, btnState_);
}

void TSwitchBase::DrawCaption(TCanvas* canvas, int boxWidth, int boxHeight) {
    UnicodeString text = Caption();
    TSize size = canvas->TextExtent(text);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut((boxWidth - size.cx) / 2, (boxHeight - size.cy) / 2, text);
}
