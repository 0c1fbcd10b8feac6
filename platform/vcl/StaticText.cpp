// Static texts: a text in a window of its own, with border and bevels.
#include <QFontMetrics>

#include <algorithm>

#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

// Shows a caption inside an optional border and bevels, and sizes itself to fit. Setters that
// affect the layout store their value, call AdjustBounds and invalidate. Insets is the one place
// that works out the room around the text: AdjustBounds adds it to the measured text, and TextRect
// takes it off the client area for Paint. A change to a frame must therefore be made in both
// Insets and Paint, or text and frame drift apart.
TStaticText::TStaticText(TComponent* owner) : TCustomControl(owner) {
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TStaticText::Dispatch(TMessage& m) {
    // A transparent text paints no background: the parent's shows.
    if (m.Msg == WM_ERASEBKGND && transparent_) {
        // A nonzero result reports the background as dealt with, so no erasing follows.
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TStaticText::SetAlignment(TAlignment a) {
    alignment_ = a;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle s) {
    borderStyle_ = s;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetBevelKind(TBevelKind k) {
    bevelKind_ = k;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetTransparent(bool v) {
    transparent_ = v;
    if (v) ControlStyle >> csOpaque;
    else ControlStyle << csOpaque;
    Invalidate();
}

void TStaticText::SetShowAccelChar(bool v) {
    showAccelChar_ = v;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetAutoSize(bool v) {
    // The inherited setter goes first because AdjustBounds reads AutoSize.
    TCustomControl::SetAutoSize(v);
    AdjustBounds();
}

void TStaticText::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TStaticText::FontChanged() {
    TCustomControl::FontChanged();
    AdjustBounds();
}

TRect TStaticText::Insets() const {
    int frame = borderStyle_ == sbsNone ? 0 : 1;
    if (bevelKind_ != bkNone) {
        if (bevelOuter_ != bvNone) frame += BevelWidth();
        if (bevelInner_ != bvNone) frame += BevelWidth();
    }
    TRect insets(frame, frame, frame, frame);
    // The padding below applies only when a drawn line stands next to the text.
    if (!LineInside()) return insets;
    const int indent = std::max(1, QFontMetrics(Font()->Q()).horizontalAdvance(u'x') / 2);
    // Only the side the text is aligned to gets the full indent. A single border without bevels,
    // left aligned, with an indent of 3 gives Left 4, Right 2, Top 2 and Bottom 2.
    insets.Left += alignment_ == taLeftJustify ? indent : 1;
    insets.Right += alignment_ == taRightJustify ? indent : 1;
    insets.Top += 1;
    insets.Bottom += 1;
    return insets;
}

bool TStaticText::LineInside() const {
    if (bevelKind_ != bkNone) {
        // Looks from the inside out: the first cut present decides, and a bvSpace cut there means
        // no line. The border counts only when no bevel cut is present.
        for (TBevelCut cut : {bevelInner_, bevelOuter_})
            if (cut != bvNone) return cut != bvSpace;
    }
    return borderStyle_ != sbsNone;
}

TRect TStaticText::TextRect() const {
    const TRect i = Insets();
    const TRect r = ClientRect();
    // The maximum keeps the rectangle from turning inside out when the control is smaller than its
    // insets.
    return TRect(r.Left + i.Left, r.Top + i.Top, std::max(r.Left + i.Left, r.Right - i.Right),
                 std::max(r.Top + i.Top, r.Bottom - i.Bottom));
}

void TStaticText::AdjustBounds() {
    if (!AutoSize()) return;
    TDeviceContext dc;
    dc.font = Font()->Q();
    UnicodeString text = Caption();
    // An empty caption is measured as a space, which keeps the height of one line.
    if (text.IsEmpty()) text = " ";
    TRect r;
    DrawText(&dc, text.c_str(), -1, &r, DT_CALCRECT | (showAccelChar_ ? 0u : DT_NOPREFIX));
    const TRect i = Insets();
    SetBounds(Left(), Top(), r.Width() + i.Left + i.Right, r.Height() + i.Top + i.Bottom);
}

void TStaticText::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    // Frame3D shrinks r by what it draws, so each later frame lands inside the one before.
    if (borderStyle_ == sbsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    else if (borderStyle_ == sbsSunken) Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    if (bevelKind_ != bkNone) {
        // Drawn from the outside in, so the outer cut comes first here, unlike in LineInside.
        for (TBevelCut cut : {bevelOuter_, bevelInner_}) {
            if (cut == bvNone) continue;
            TColor top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
            TColor bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
            // A flat bevel has one colour on all four sides, whatever its cut.
            if (bevelKind_ == bkFlat) top = bottom = clBtnShadow;
            if (cut == bvSpace)
                r = TRect(r.Left + BevelWidth(), r.Top + BevelWidth(), r.Right - BevelWidth(), r.Bottom - BevelWidth());
            else Frame3D(c, r, top, bottom, BevelWidth());
        }
    }
    // Replaces the shrunken r, which lacks the padding that Insets adds.
    r = TextRect();
    UINT flags = DT_WORDBREAK | DT_EXPANDTABS;
    if (alignment_ == taCenter) flags |= DT_CENTER;
    else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    UnicodeString text = Caption();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    if (!Enabled()) {
        TRect shadow = r;
        shadow.Offset(1, 1);
        c->Font()->SetColor(clBtnHighlight);
        DrawText(c->Handle(), text.c_str(), -1, &shadow, flags);
        c->Font()->SetColor(clBtnShadow);
    }
    DrawText(c->Handle(), text.c_str(), -1, &r, flags);
    c->Brush()->SetStyle(bsSolid);
}
