// Progress bars: a sunken frame filled in proportion to the position.
#include "ComCtrls.h"
#include "ExtCtrls.h"

// Keeps a range and a position and draws them as a bar that grows from the left or, when vertical,
// from the bottom. The setters keep min_ <= position_ <= max_, with SetPosition doing the clamping
// for SetMin and SetMax. Paint takes the filled part from BarRect and draws it solid or in blocks.
TProgressBar::TProgressBar(TComponent* owner) : TCustomControl(owner) {
    ControlStyle << csOpaque;
    SetBounds(0, 0, 150, 17);
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    // std::clamp needs min_ <= max_, so the other end gives way: SetMin(120) on 0..100 leaves
    // 120..120.
    if (max_ < min_) max_ = min_;
    SetPosition(position_);
    // SetPosition asks for no repaint when the position stays the same, but the filled share has
    // changed.
    Invalidate();
}

void TProgressBar::SetMax(int v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    SetPosition(position_);
    Invalidate();
}

void TProgressBar::SetPosition(int v) {
    v = std::clamp(v, min_, max_);
    if (v == position_) return;
    position_ = v;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation o) {
    orientation_ = o;
    Invalidate();
}

void TProgressBar::SetSmooth(bool v) {
    smooth_ = v;
    Invalidate();
}

TRect TProgressBar::BarRect() const {
    TRect inner(1, 1, Width() - 1, Height() - 1);
    // Widened first, as the span of two ints and the products below can overflow an int.
    const long long span = static_cast<long long>(max_) - min_;
    const long long done = static_cast<long long>(position_) - min_;
    if (span <= 0 || inner.IsEmpty()) return TRect(inner.Left, inner.Top, inner.Left, inner.Bottom);
    if (orientation_ == pbHorizontal) {
        // Position 50 of 0..200 with 148 pixels inside fills 50 * 148 / 200 = 37.
        int w = static_cast<int>(done * inner.Width() / span);
        return TRect(inner.Left, inner.Top, inner.Left + w, inner.Bottom);
    }
    int h = static_cast<int>(done * inner.Height() / span);
    return TRect(inner.Left, inner.Bottom - h, inner.Right, inner.Bottom);
}

void TProgressBar::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    TRect bar = BarRect();
    if (bar.IsEmpty()) return;
    c->Brush()->SetColor(clHighlight);
    if (smooth_) {
        c->FillRect(bar);
        return;
    }
    // Blocks two thirds as long as the bar is thick, two pixels apart.
    bool horizontal = orientation_ == pbHorizontal;
    int thick = horizontal ? bar.Height() : bar.Width();
    // A bar 15 pixels thick gets blocks of 10, one every 12 pixels; the last is cut at the bar's
    // end.
    int block = std::max(2, thick * 2 / 3), gap = 2;
    if (horizontal) {
        for (int x = bar.Left; x < bar.Right; x += block + gap)
            c->FillRect(TRect(x, bar.Top, std::min(x + block, bar.Right), bar.Bottom));
    } else {
        for (int y = bar.Bottom; y > bar.Top; y -= block + gap)
            c->FillRect(TRect(bar.Left, std::max(y - block, bar.Top), bar.Right, y));
    }
}
