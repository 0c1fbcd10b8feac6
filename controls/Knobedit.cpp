/*
 * Turns an integer in a range into a coloured indicator seen through the groove of a knob bitmap,
 * and mouse drags into new values. A setter changes its field and calls Redraw when the look
 * depends on it; MakeCmpImg then rebuilds the picture from the fields. A drag runs from MouseDown,
 * which records the pointer and the start value, through MouseMove, which works out each value
 * from that start, to EndDrag. Until an image has been set there is no bitmap and MakeCmpImg draws
 * nothing.
 */
#include "Knobedit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Bitmaps.h"
#include "Forms.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The angle of a fraction of the travel: 0 at the lower left (120 degrees),
// 0.5 straight up, 1 at the lower right (420 degrees); y points down.
double SweepAngle(double v) { return 2 * kPi / 3 + v * 5 * kPi / 3; }

// A fraction of exactly 0 moves to the other end of the sweep, so that the
// two radials of a pie never coincide at Min.
double NonZero(double v) { return v == 0 ? 1.0 : v; }

}  // namespace

const char* KnobImageName(TKnobImage image) {
    switch (image) {
        case TKnobImage::kRed: return "KnobRed";
        case TKnobImage::kRedL: return "KnobRedL";
        case TKnobImage::kBlue: return "KnobBlue";
        case TKnobImage::kBlueL: return "KnobBlueL";
        case TKnobImage::kWhite: return "KnobWhite";
        case TKnobImage::kGray: return "KnobGray";
        case TKnobImage::kGrayL: return "KnobGrayL";
        case TKnobImage::kOrange: return "KnobOrange";
        case TKnobImage::kGraySmall: return "KnobGraySmall";
        case TKnobImage::kGreen: return "KnobGreen";
        case TKnobImage::kGreenL: return "KnobGreenL";
        case TKnobImage::kGreenR: return "KnobGreenR";
        default: return "";
    }
}

void PrepareKnobImage(TKnobImage image) {
    if (image == TKnobImage::None) return;
    // The bitmaps keep what a resource decoded to, so this load is the only one that makes it.
    TBitmap bitmap;
    bitmap.LoadFromResourceName(HInstance, KnobImageName(image));
}

TKnobEdit::TKnobEdit(TComponent* owner) : THvGraphicControl(owner) { Init(1); }

TKnobEdit::TKnobEdit(TComponent* owner, unsigned char simpleMode) : THvGraphicControl(owner) { Init(simpleMode); }

void TKnobEdit::Init(unsigned char simpleMode) {
    simpleMode_ = simpleMode;
    SetBounds(Left(), Top(), 66, 60);
    SetColor(clBlack);
}

// The cursor belongs to the whole screen, so a knob destroyed in mid-drag would otherwise leave
// the sizing arrow behind.
TKnobEdit::~TKnobEdit() { Screen->SetCursor(crDefault); }

void TKnobEdit::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TKnobEdit::LoadBitmap() {
    bitmap_ = std::make_unique<TBitmap>();
    if (image_ == TKnobImage::None) return;
    bitmap_->LoadFromResourceName(HInstance, KnobImageName(image_));
    if (image_ != TKnobImage::kGraySmall) {
        // Pure red connected to the corner is the surround, not the groove.
        TCanvas* c = bitmap_->Canvas();
        // The filled surround is opaque when the bitmap is drawn over the indicator, and so hides
        // the parts of the pie that reach beyond the knob; left red, it would let them show.
        c->Brush()->SetColor(Color());
        c->FloodFill(0, 0, clRed, fsSurface);
    }
}

void TKnobEdit::SetKnobImage(TKnobImage value) {
    if (value == image_) return;
    image_ = value;
    LoadBitmap();
    if (value == TKnobImage::None) return;
    SetBounds(Left(), Top(), bitmap_->Width(), bitmap_->Height());
    Redraw();
}

void TKnobEdit::ColorChanged() {
    // The earlier fill has painted over the red, so a new colour needs the untouched resource
    // again.
    if (image_ != TKnobImage::None) LoadBitmap();
    Redraw();
}

bool TKnobEdit::CanResize(int& newWidth, int& newHeight) {
    if (bitmap_ && !bitmap_->Empty()) {
        newWidth = bitmap_->Width();
        newHeight = bitmap_->Height();
    }
    return true;
}

void TKnobEdit::SetPosition(int v) {
    // Min can stand above Max, as between SetMin(200) and SetMax(300) on a knob of 0 to 100, and
    // std::clamp is undefined with its bounds reversed; hence the sorted pair.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    Redraw();
}

void TKnobEdit::SetRef(int v) {
    if (v == ref_) return;
    ref_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    Redraw();
}

void TKnobEdit::SetMax(int v) {
    if (v == max_) return;
    max_ = v;
    // Kept in step with both ends because DrawIndicator divides by it. Cutting 0 to 300 down to 0
    // to 100 then takes a position of 250 to 100 and leaves one of 40 alone.
    range_ = max_ - min_;
    position_ = std::min(position_, max_);
    ref_ = std::min(ref_, max_);
    Redraw();
}

void TKnobEdit::SetMin(int v) {
    if (v == min_) return;
    min_ = v;
    range_ = max_ - min_;
    position_ = std::max(position_, min_);
    ref_ = std::max(ref_, min_);
    Redraw();
}

void TKnobEdit::SetUpperColor(TColor c) {
    if (c == upperColor_) return;
    upperColor_ = c;
    Redraw();
}

void TKnobEdit::SetLowerColor(TColor c) {
    if (c == lowerColor_) return;
    lowerColor_ = c;
    Redraw();
}

void TKnobEdit::SetStartColor(TColor c) {
    if (c == startColor_) return;
    startColor_ = c;
    Redraw();
}

// MouseMove divides by this, so 0 is never stored.
void TKnobEdit::SetResponse(float v) { response_ = v == 0 ? 1.0f : v; }

void TKnobEdit::SetType(int v) {
    if (v < 0 || v > 3 || v == type_) return;
    type_ = v;
    Redraw();
}

void TKnobEdit::SetDirection(int v) {
    if (v < 0 || v > 1) return;
    direction_ = v;
}

// Layers, back to front: a plain ground, the indicator, the bitmap with pure red left out.
// kGraySmall has no indicator; its red parts fall on a red ground and stay red.
void TKnobEdit::MakeCmpImg() {
    TBitmap* image = bitmap_ ? GetDBuf() : nullptr;
    if (!image) return;
    position_ = std::clamp(position_, std::min(min_, max_), std::max(min_, max_));
    bool small = image_ == TKnobImage::kGraySmall;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(small ? clRed : clBlack);
    c->FillRect(Rect(0, 0, image->Width(), image->Height()));
    p1x_ = p1y_ = p2x_ = p2y_ = 0;
    if (bitmap_->Empty()) return;  // no knob chosen: nothing to show
    centre_ = bitmap_->Width() / 2;
    if (!small) DrawIndicator(c, centre_, image->Width(), image->Height());
    bitmap_->SetTransparent(true);
    bitmap_->SetTransparentColor(clRed);
    c->Draw(0, 0, bitmap_.get());
}

void TKnobEdit::DrawIndicator(TCanvas* c, int r, int w, int h) {
    double range = range_ != 0 ? range_ : 1;
    auto at = [r](double angle, int& ox, int& oy) {
        // Offsets from the centre, y growing downwards. With r 30, 120 degrees gives (-15, 25),
        // the lower left end of the sweep.
        ox = static_cast<int>(std::floor(r * std::cos(angle)));
        oy = static_cast<int>(std::floor(r * std::sin(angle)));
    };
    auto paint = [c](TColor colour, int width) {
        c->Pen()->SetColor(colour);
        c->Pen()->SetWidth(width);
        c->Brush()->SetColor(colour);
    };
    // The sector counter-clockwise on the screen from the radial through
    // `from` to the radial through `to`, on an ellipse larger than the knob.
    auto pie = [&](int fx, int fy, int tx, int ty) { c->Pie(-5, -5, w + 5, h + 5, r + fx, r + fy, r + tx, r + ty); };

    int mid = min_ + (max_ - min_) / 2;
    // With Ref and Position both at the middle, 50 on 0 to 100, the default style has no arc to
    // paint, so a pointer line is drawn instead.
    int style = type_ == 0 && ref_ == mid && position_ == mid ? 1 : type_;
    switch (style) {
        case 1: {  // pointer line
            int width = position_ == mid ? 4 : 12;
            // Half the inset at either end keeps the line clear of the sweep's ends: a width of 12
            // gives 30 degrees, so the line travels from 135 to 405. A width of 4 at the middle
            // points to 270, straight up.
            double inset = width * 2.5 * kPi / 180;
            double u = (position_ - min_) / range;
            at(2 * kPi / 3 + inset / 2 + u * (5 * kPi / 3 - inset), p1x_, p1y_);
            paint(position_ == ref_ ? startColor_ : upperColor_, width);
            c->MoveTo(r, r);
            c->LineTo(r + p1x_, r + p1y_);
            break;
        }
        case 2: {  // an arc centred at the top that narrows as the value grows
            // On 0 to 100 a position of 50 gives fractions 0.25 and 0.75, an arc from 195 to 345
            // degrees. At Max both are 0.5 and no arc is left, hence the line below.
            double q = max_ - position_;
            at(SweepAngle(NonZero((range / 2 - q / 2) / range)), p1x_, p1y_);
            at(SweepAngle(NonZero((range / 2 + q / 2) / range)), p2x_, p2y_);
            paint(upperColor_, 1);
            if (position_ == max_) {
                paint(startColor_, 4);
                c->MoveTo(r, r);
                c->LineTo(r + p1x_, r + p1y_);
            } else {
                pie(p2x_, p2y_, p1x_, p1y_);
            }
            break;
        }
        case 3: {  // reversed: Min at the lower right
            at(SweepAngle(NonZero((ref_ - min_) / range)), p1x_, p1y_);
            // The position runs backwards from 60 degrees at Min through -90, straight up, to -240
            // at Max, the same direction as 120.
            at(kPi / 3 + (min_ - position_) / range * 5 * kPi / 3, p2x_, p2y_);
            if (ref_ > position_) {
                paint(upperColor_, 1);
                pie(p2x_, p2y_, p1x_, p1y_);
            } else if (position_ > ref_) {
                paint(lowerColor_, 1);
                pie(p1x_, p1y_, p2x_, p2y_);
            }
            break;
        }
        default: {  // the arc between the reference and the position
            at(SweepAngle(NonZero((ref_ - min_) / range)), p1x_, p1y_);
            at(SweepAngle((position_ - min_) / range), p2x_, p2y_);
            if (position_ > ref_) {
                paint(upperColor_, 1);
                // One step can be less than a pixel, about half of one with r 30 and a range of
                // 300. Both ends may then floor to the same point, and a Windows pie with equal
                // radials is the whole ellipse, so p2 is moved aside.
                if (p1x_ == p2x_) ++p2x_;
                pie(p2x_, p2y_, p1x_, p1y_);
            } else if (position_ < ref_) {
                paint(lowerColor_, 1);
                if (p1x_ == p2x_) --p2x_;
                pie(p1x_, p1y_, p2x_, p2y_);
            }
            break;
        }
    }
}

void TKnobEdit::Raise(const THvBaseEvent& event) {
    if (event) event(static_cast<IHvBase*>(this));
}

void TKnobEdit::EndDrag() {
    dragging_ = false;
    Raise(OnKnobMouseUp);
    Screen->SetCursor(crDefault);
    dragX_ = dragY_ = 0;
}

void TKnobEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THvGraphicControl::MouseDown(button, shift, x, y);
    // Another button ends a drag and keeps the value reached; MouseUp then ignores the left
    // release that follows.
    if (button != mbLeft) {
        if (dragging_) EndDrag();
        return;
    }
    if (dragging_ || GetLocked()) return;
    int bw = bitmap_ ? bitmap_->Width() : 0, bh = bitmap_ ? bitmap_->Height() : 0;
    if (x < (Width() - bw) / 2 || x > (Width() + bw) / 2 || y < (Height() - bh) / 2 || y > (Height() + bh) / 2) return;
    dragX_ = x;
    dragY_ = y;
    dragging_ = true;
    Raise(OnKnobMouseDown);
    // The drag starts from the position after the owner's press handling,
    // which may have taken a typed value into the knob.
    dragValue_ = position_;
    Screen->SetCursor(direction_ == 1 ? crSizeWE : crSizeNS);
}

void TKnobEdit::MouseMove(TShiftState shift, int x, int y) {
    THvGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    int mx = x - dragX_, my = y - dragY_;
    // In this style dragging up or right lowers the value.
    if (type_ == 2) {
        mx = -mx;
        my = -my;
    }
    // Pixels per unit: at a response of 2, ten pixels change the value by 5; with Ctrl the same
    // change takes 2000.
    float step = response_;
    if (Adjustable && shift.Contains(ssCtrl)) step = response_ * 200;
    // Measured from the start of the drag, so that returning to the start
    // point restores the start value.
    double target = direction_ == 1 ? dragValue_ + mx / step : dragValue_ - my / step;
    // The cast drops the fraction: from 50, three pixels right at a response of 2 give 51.5,
    // stored as 51.
    int v = std::clamp(static_cast<int>(target), std::min(min_, max_), std::max(min_, max_));
    if (v == position_) return;
    // Stored before OnChange is raised, so a handler that sets the same position back stops at
    // SetPosition's equality test.
    position_ = v;
    Redraw();
    if (OnChange) OnChange(this, position_);
}

void TKnobEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    THvGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !dragging_) return;
    position_ = std::clamp(position_, std::min(min_, max_), std::max(min_, max_));
    EndDrag();
    Redraw();
}
