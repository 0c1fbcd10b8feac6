#include "Fader.h"

#include <algorithm>

#include "Forms.h"
#include "Hvcommon.h"

TFader::TFader(TComponent* owner) : THvGraphicControl(owner) { Init(1); }

TFader::TFader(TComponent* owner, unsigned char simpleMode) : THvGraphicControl(owner) { Init(simpleMode); }

void TFader::Init(unsigned char simpleMode) {
    simpleMode_ = simpleMode;
    SetBounds(Left(), Top(), 24, 158);
    PlaceKnob();
}

TFader::~TFader() { Screen->SetCursor(crDefault); }

void TFader::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

template <class T>
void TFader::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw();
}

void TFader::SetMin(int v) {
    if (v >= max_) return;
    Store(min_, v);
}

void TFader::SetMax(int v) {
    if (v <= min_) return;
    Store(max_, v);
}

void TFader::SetPosition(int v) {
    if (v == position_ || v < min_ || v > max_) return;
    const TRect was = MovingPart();
    position_ = v;
    PlaceKnob();
    // Of the face only the knob's two places and the data bar between the
    // two positions change: only that part goes up into the images above and
    // to the screen (the mixer's notices move many faders on every paint
    // tick). A face not current in its parent's image, or whose back is to
    // be drawn again (the scale's pixels changed), is drawn whole.
    THvController* hv = Controller();
    if (!hv->ImageCurrent() || !BackCurrent()) {
        Redraw();
        return;
    }
    UnionRect(redrawPart_, was, MovingPart());
    IntersectRect(redrawPart_, redrawPart_, Rect(0, 0, Width(), Height()));
    hv->RefreshCmpRect(redrawPart_);
    InvalidateRect(redrawPart_);
    redrawPart_ = TRect();
}

bool TFader::BackCurrent() const {
    return back_ && scaleGlyph_ && back_->Width() == Width() && back_->Height() == Height() && backColor_ == Color() &&
           backScale_ == scaleGlyph_->Image().cacheKey();
}

int TFader::BarTopAt(int position) const {
    const double range = max_ - min_;
    const double height = dataBar_.Bottom - dataBar_.Top;
    return static_cast<int>(dataBar_.Bottom - (position - min_) / range * height);
}

TRect TFader::MovingPart() const {
    // The rows about the bar's end at the position, and the knob.
    const int y = BarTopAt(position_);
    TRect part(dataBar_.Left - 1, y - 2, dataBar_.Right + 1, y + 2);
    if (knobShow_ && knobGlyph_)
        UnionRect(part, part, Bounds(knobLeft_, knobTop_, knobGlyph_->Width(), knobGlyph_->Height()));
    return part;
}

void TFader::SetKnobGlyph(TBitmap* glyph) {
    if (glyph == knobGlyph_) return;
    knobGlyph_ = glyph;
    if (glyph) SetBounds(Left(), Top(), glyph->Width(), glyph->Height());
    Redraw();
}

void TFader::SetScaleGlyph(TBitmap* glyph) {
    if (glyph == scaleGlyph_) return;
    scaleGlyph_ = glyph;
    if (glyph) SetBounds(Left(), Top(), glyph->Width(), glyph->Height());
    Redraw();
}

void TFader::SetKnobShow(bool v) { Store(knobShow_, v); }
void TFader::SetDataBarColor(TColor c) { Store(dataBarColor_, c); }
void TFader::SetRef(int v) { Store(ref_, v); }
void TFader::SetResponse(float v) { response_ = v == 0 ? 1.0f : v; }
void TFader::SetKnobX(int v) { Store(knobX_, v); }
void TFader::SetFaderLevel(int v) { Store(faderLevel_, v); }
void TFader::SetDataBarLeft(int v) { Store(dataBar_.Left, v); }
void TFader::SetDataBarTop(int v) { Store(dataBar_.Top, v); }
void TFader::SetDataBarRight(int v) { Store(dataBar_.Right, v); }
void TFader::SetDataBarBottom(int v) { Store(dataBar_.Bottom, v); }
void TFader::SetDataBarRef(int v) { Store(dataBarRef_, v); }

void TFader::PlaceKnob() {
    knobLeft_ = knobX_;
    knobTop_ = static_cast<int>(static_cast<double>(max_ - position_) / (max_ - min_) * faderLevel_ + TopMargin);
}

void TFader::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image || !scaleGlyph_) return;
    TCanvas* c = image->Canvas();
    if (!BackCurrent()) {
        if (!back_) back_ = std::make_unique<TBitmap>(Width(), Height());
        else back_->SetSize(Width(), Height());
        TCanvas* b = back_->Canvas();
        b->Brush()->SetColor(Color());
        b->FillRect(Rect(0, 0, Width(), Height()));
        // The scale's corner colour lets the fader's own colour show through.
        scaleGlyph_->SetTransparent(true);
        scaleGlyph_->SetTransparentColor(scaleGlyph_->Canvas()->GetPixel(0, 0));
        b->Draw(0, 0, scaleGlyph_);
        backColor_ = Color();
        backScale_ = scaleGlyph_->Image().cacheKey();
    }
    const TCopyMode mode = c->CopyMode();
    c->SetCopyMode(cmSrcCopy);
    // A move redraws the face under its part only: outside it the bar and
    // the back are drawn as they were.
    if (redrawPart_.IsEmpty()) c->Draw(0, 0, back_.get());
    else c->CopyRect(redrawPart_, back_->Canvas(), redrawPart_);
    c->SetCopyMode(mode);

    // Data bar: black above the position, coloured between the position and
    // the reference inside a black outline, the scale's own slot below both;
    // of a move only the rows in its part are filled again.
    const int yP = BarTopAt(position_);
    const int yR = BarTopAt(dataBarRef_);
    const TRect drawn = redrawPart_.IsEmpty() ? Rect(0, 0, Width(), Height()) : redrawPart_;
    c->Brush()->SetStyle(bsSolid);
    auto fill = [&](TColor colour, int top, int bottom, int inset) {
        TRect part;
        if (!IntersectRect(part,
                           Rect(dataBar_.Left + inset, std::min(top, bottom) + inset, dataBar_.Right - inset,
                                std::max(top, bottom) - inset),
                           drawn))
            return;
        c->Brush()->SetColor(colour);
        c->FillRect(part);
    };
    fill(clBlack, dataBar_.Top, yP, 0);
    fill(clBlack, yP, yR, 0);
    fill(dataBarColor_, yP, yR, 1);

    if (knobShow_ && knobGlyph_) {
        PlaceKnob();
        c->Draw(knobLeft_, knobTop_, knobGlyph_);
    }
}

void TFader::Paint() {
    FuncTracer trace("TFader::Paint");
    THvGraphicControl::Paint();
}

bool TFader::HitKnob(int x, int y) {
    if (!knobGlyph_ || GetLocked()) return false;
    return x >= knobLeft_ && x <= knobLeft_ + knobGlyph_->Width() && y >= knobTop_ &&
           y <= knobTop_ + knobGlyph_->Height();
}

void TFader::Raise(const THvBaseEvent& event) {
    if (event) event(static_cast<IHvBase*>(this));
}

// Home and End jump like Ctrl+Shift and Ctrl+Alt and, like them, tell the
// owner, so that the data follows what the fader shows.
void TFader::Jump(int target) {
    SetPosition(target);
    Redraw();
    if (OnChange) OnChange(this, position_);
}

void TFader::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    Raise(OnKnobMouseUp);
}

void TFader::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THvGraphicControl::MouseDown(button, shift, x, y);
    faderMoving_ = false;
    if (button != mbLeft || GetLocked()) {
        EndDrag();
        Screen->SetCursor(crDefault);
        Raise(OnFaderMouseDown);
        return;
    }
    if (HitKnob(x, y)) {
        bool ctrl = shift.Contains(ssCtrl), withShift = shift.Contains(ssShift), alt = shift.Contains(ssAlt);
        if (GetKeyState(VK_HOME) < 0) {
            Jump(ref_);
        } else if (GetKeyState(VK_END) < 0) {
            Jump(min_);
        } else if (ctrl && withShift && !alt) {
            Jump(ref_);
        } else if (ctrl && alt && !withShift) {
            Jump(min_);
        } else {
            dragging_ = true;
            Raise(OnKnobMouseDown);
            Screen->SetCursor(crSizeNS);
            dragX_ = x;
            dragY_ = y;
            dragAccumulator_ = position_;
        }
    }
    Raise(OnFaderMouseDown);
}

void TFader::MouseMove(TShiftState shift, int x, int y) {
    THvGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) {
        if (HitKnob(x, y)) Raise(OnKnobMouseMove);
        return;
    }
    faderMoving_ = true;
    // Ctrl alone is the fine mode: ten times as many pixels per step.
    float step = response_;
    if (shift.Contains(ssCtrl) && !shift.Contains(ssShift) && !shift.Contains(ssAlt)) step = response_ * 10;
    int steps = static_cast<int>((y - dragY_) / step);
    if (steps == 0) return;
    // The remainder is dropped; the accumulator is not clamped, so a drag
    // beyond an end must come back as far before the knob moves again.
    dragX_ = x;
    dragY_ = y;
    dragAccumulator_ -= steps;
    position_ = std::clamp(dragAccumulator_, min_, max_);
    PlaceKnob();
    MarkFaceChanged();  // the owner may rebuild before this redraws
    if (OnChange) OnChange(this, position_);
    Redraw();
}

void TFader::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    THvGraphicControl::MouseUp(button, shift, x, y);
    faderMoving_ = false;
    if (button != mbLeft) return;
    EndDrag();
    Screen->SetCursor(crDefault);
}
