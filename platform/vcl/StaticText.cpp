// Static texts: a text in a window of its own, with border and bevels.
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

TStaticText::TStaticText(TComponent* owner) : TCustomControl(owner) {
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TStaticText::Dispatch(TMessage& m) {
    // A transparent text paints no background: the parent's shows.
    if (m.Msg == WM_ERASEBKGND && transparent_) {
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TStaticText::SetAlignment(TAlignment a) {
    alignment_ = a;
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

int TStaticText::Inset() const {
    int inset = borderStyle_ == sbsNone ? 0 : 1;
    if (bevelKind_ != bkNone) {
        if (bevelOuter_ != bvNone) inset += BevelWidth();
        if (bevelInner_ != bvNone) inset += BevelWidth();
    }
    return inset + (LineInside() ? 1 : 0);
}

bool TStaticText::LineInside() const {
    if (bevelKind_ != bkNone) {
        for (TBevelCut cut : {bevelInner_, bevelOuter_})
            if (cut != bvNone) return cut != bvSpace;
    }
    return borderStyle_ != sbsNone;
}

TRect TStaticText::TextRect() const {
    int i = Inset();
    TRect r = ClientRect();
    return TRect(r.Left + i, r.Top + i, std::max(r.Left + i, r.Right - i), std::max(r.Top + i, r.Bottom - i));
}

void TStaticText::AdjustBounds() {
    if (!AutoSize()) return;
    TDeviceContext dc;
    dc.font = Font()->Q();
    UnicodeString text = Caption();
    if (text.IsEmpty()) text = " ";
    TRect r;
    DrawText(&dc, text.c_str(), -1, &r, DT_CALCRECT | (showAccelChar_ ? 0u : DT_NOPREFIX));
    int i = Inset();
    SetBounds(Left(), Top(), r.Width() + 2 * i, r.Height() + 2 * i);
}

void TStaticText::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    if (borderStyle_ == sbsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    else if (borderStyle_ == sbsSunken) Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    if (bevelKind_ != bkNone) {
        for (TBevelCut cut : {bevelOuter_, bevelInner_}) {
            if (cut == bvNone) continue;
            TColor top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
            TColor bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
            if (bevelKind_ == bkFlat) top = bottom = clBtnShadow;
            if (cut == bvSpace)
                r = TRect(r.Left + BevelWidth(), r.Top + BevelWidth(), r.Right - BevelWidth(), r.Bottom - BevelWidth());
            else Frame3D(c, r, top, bottom, BevelWidth());
        }
    }
    if (LineInside()) r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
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
