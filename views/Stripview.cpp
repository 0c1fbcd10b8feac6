/*
 * Shared behaviour of a view that shows several strip modules side by side. A press is resolved to
 * the child under it, that child's channel becomes the active one, and the events go out after the
 * state is stored. The stored lock and fader lock are handed on to modules that AdoptModule brings
 * in later, so both must be kept current by the two lock setters. Drawing goes into the view's
 * image, and the fill helpers do nothing without one.
 */
#include "Stripview.h"

#include <cstring>

#include "Hvcommon.h"

// The field needs no terminator within the first `shown` bytes: with shown = 5, "KICK" and its
// zero byte give 4 characters, while "GUITAR" is cut to "GUITA".
AnsiString StripName(const char* field, std::size_t shown) {
    const void* end = std::memchr(field, 0, shown);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : shown;
    return AnsiString(field, static_cast<int>(n));
}

AnsiString StripNumber(int n) {
    AnsiString s;
    s.sprintf("%i", n);
    return s;
}

TStripView::TStripView(TComponent* owner, int width, int height, const char* traceName)
    : THvCustomControl(owner), traceName_(traceName) {
    SetBounds(Left(), Top(), width, height);
    TControl::SetColor(kViewColor);
}

TStripView::~TStripView() = default;

// The result tells a caller whether the flag really changed.
bool TStripView::StoreEnabledActCh(bool v) {
    if (v == enabledActCh_) return false;
    enabledActCh_ = v;
    return true;
}

void TStripView::SetEnabledActCh(bool v) { StoreEnabledActCh(v); }

void TStripView::SetLocked(int locked) {
    faderLocked_ = -1;
    THvCustomControl::SetLocked(locked);
    // Virtual, so a derived view's own setter runs here too; unlocking turns the channel choice
    // back on even if it had been switched off separately.
    SetEnabledActCh(locked == 0);
}

void TStripView::SetFaderLocked(int locked) {
    faderLocked_ = locked;
    THvCustomControl::SetFaderLocked(locked);
}

void TStripView::CreateWnd() {
    THvCustomControl::CreateWnd();
    bevelOuter_ = bvRaised;
}

void TStripView::Paint() {
    FuncTracer trace(traceName_);
    THvCustomControl::Paint();
}

TCanvas* TStripView::FillBack() {
    TBitmap* image = GetDBuf();
    if (!image) return nullptr;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kViewColor);
    c->FillRect(Rect(0, 0, Width(), Height()));
    return c;
}

void TStripView::FillBackRect(const TRect& r, TColor colour) {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(colour);
    c->FillRect(r);
}

void TStripView::RefreshBack() { FillBack(); }

TControl* TStripView::StripAt(int x, int y) const { return ControlAtPos(TPoint(x, y), false, true); }

void TStripView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The handler of OnActChChange may destroy this view, so the token is taken first and checked
    // before any member is touched again.
    auto alive = AliveToken();
    if (IHvBase* strip = HvBaseOf(StripAt(x, y)); strip && EnabledActCh()) {
        int ch = strip->GetCH();
        if (ch != GetActChNum() && SelectableCh(ch)) {
            // Stored before the event, so that the handler already reads the new channel.
            SetActChNum(ch);
            if (OnActChChange) OnActChChange(strip);
        }
    }
    if (alive.expired()) return;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

bool TStripView::AdoptModule(TControl* module) {
    // Must be read before SetParent, which would hide the difference.
    const bool changed = module->Parent() != this || !module->Visible();
    module->SetParent(this);
    if (IHvBase* hv = HvBaseOf(module); hv && changed) {
        // The lock goes first because it reaches the faders too and would overwrite the fader
        // lock.
        hv->SetLocked(GetLocked());
        if (faderLocked_ >= 0) hv->SetFaderLocked(faderLocked_);
    }
    module->SetVisible(true);
    return changed;
}

void TStripView::ReleaseModule(TControl* module) {
    // Hidden first, so that the module is never a window of its own on screen.
    module->SetVisible(false);
    module->SetParent(nullptr);
}

void TStripView::MoveModule(TControl* module, TWinControl* parent, int left) {
    module->SetLeft(left);
    // No lock is handed over here, unlike in AdoptModule.
    module->SetParent(parent);
    module->SetVisible(true);
}

void TStripView::PaintGapColumn(TControl* module, int x, int top, int height) {
    IHvBase* parent = HvBaseOf(module->Parent());
    // A view whose picture is not made yet draws its whole back, the gap's
    // colour, when it is: making a picture of a view never shown (a lender
    // of the custom layer) for one column would be work for nothing.
    THvController* controller = parent ? parent->HvController() : nullptr;
    if (!controller || !controller->ImageMade()) return;
    TBitmap* image = parent->GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kViewColor);
    // The right edge is excluded, so x to x + 1 fills exactly one column.
    c->FillRect(TRect(x, top, x + 1, top + height));
}
