// The status bar: panels side by side, each a lowered frame with its text.
#include "ComCtrls.h"
#include "ExtCtrls.h"

namespace {
// Lays out and paints a row of panels, or one simple text in their place. Each panel points back
// to its bar: a change of its look invalidates just its own rectangle, while a change of width or
// of the list repaints the whole bar. PanelRect supplies the geometry for both painting and
// invalidating, so the two agree. The list owns the panels, and a panel finds its own index by
// searching it.
constexpr int kGap = 2;  // between panels, and above them
}

// --- Panels ------------------------------------------------------------------------------------

void TStatusPanel::SetText(const UnicodeString& text) {
    if (text == text_) return;
    text_ = text;
    bar_->InvalidatePanel(Index());
}

void TStatusPanel::SetWidth(int w) {
    if (w == width_) return;
    // A negative width is stored as 0, so the sums in PanelRect never run backwards.
    width_ = w < 0 ? 0 : w;
    // The panels to the right move too, so one rectangle would not do.
    bar_->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    bar_->InvalidatePanel(Index());
}

void TStatusPanel::SetBevel(TStatusPanelBevel b) {
    bevel_ = b;
    bar_->InvalidatePanel(Index());
}

int TStatusPanel::Index() const {
    const auto& list = bar_->panels_.panels_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // PanelRect turns -1 into an empty rectangle, and InvalidatePanel then does nothing.
    return -1;
}

TStatusPanel* TStatusPanels::Items(int index) const {
    return index >= 0 && index < Count() ? panels_[static_cast<size_t>(index)].get() : nullptr;
}

TStatusPanel* TStatusPanels::Add() {
    panels_.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(bar_)));
    bar_->Invalidate();
    // The list holds pointers, so this one stays valid as the list grows, until Delete or Clear
    // removes the panel.
    return panels_.back().get();
}

void TStatusPanels::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    panels_.erase(panels_.begin() + index);
    bar_->Invalidate();
}

void TStatusPanels::Clear() {
    panels_.clear();
    bar_->Invalidate();
}

// --- Bar -----------------------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner) {
    ControlStyle << csOpaque;
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool v) {
    if (v == simplePanel_) return;
    simplePanel_ = v;
    Invalidate();
}

void TStatusBar::SetSimpleText(const UnicodeString& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    // While the panels are showing, the text is only stored.
    if (simplePanel_) Invalidate();
}

void TStatusBar::SetSizeGrip(bool v) {
    if (v == sizeGrip_) return;
    sizeGrip_ = v;
    Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
    int count = simplePanel_ ? 1 : panels_.Count();
    if (index < 0 || index >= count) return TRect();
    // The grip takes a square off the right end: a height of 19 keeps 17 pixels free.
    int right = ClientWidth() - (sizeGrip_ ? Height() - kGap : 0);
    if (simplePanel_) return TRect(0, kGap, right, Height());
    int left = 0;
    for (int i = 0; i < index; ++i) left += panels_.Items(i)->Width();
    int edge = left + panels_.Items(index)->Width();
    if (index > 0) left += kGap;
    // The last panel stretches to the right end. With widths 50 and 80, a client width of 200, a
    // height of 19 and the grip, panel 0 spans 0 to 50 and panel 1 spans 52 to 183.
    if (index == count - 1) edge = std::max(edge, right);
    // A panel starting beyond the client area ends up with its right edge left of its left one,
    // which counts as empty, so it is neither drawn nor invalidated.
    return TRect(left, kGap, std::min(edge, ClientWidth()), Height());
}

void TStatusBar::InvalidatePanel(int index) {
    if (!HandleAllocated() || simplePanel_) return;
    TRect r = PanelRect(index);
    // No erase is asked for, since Paint fills the background itself.
    if (!r.IsEmpty()) ::InvalidateRect(Handle(), &r, FALSE);
}

void TStatusBar::DrawPanel(TCanvas* c, TRect r, const UnicodeString& text, TAlignment alignment,
                           TStatusPanelBevel bevel) {
    // Without a bevel the rectangle still shrinks by one pixel, so texts line up with those of
    // framed panels.
    if (bevel == pbLowered) Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    else if (bevel == pbRaised) Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
    else r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    TRect textRect(r.Left + 2, r.Top, r.Right - 2, r.Bottom);
    // DT_NOPREFIX shows an ampersand as it is.
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (alignment == taCenter) flags |= DT_CENTER;
    else if (alignment == taRightJustify) flags |= DT_RIGHT;
    c->Brush()->SetStyle(bsClear);
    DrawText(c->Handle(), text.c_str(), -1, &textRect, flags);
    c->Brush()->SetStyle(bsSolid);
}

void TStatusBar::Paint() {
    TCanvas* c = Canvas();
    const TRect clip = c->ClipRect();
    auto shown = [&clip](const TRect& r) {
        TRect common;
        // An empty clip rectangle is taken as no limit, so everything is drawn.
        return clip.IsEmpty() || IntersectRect(common, r, clip);
    };
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    c->SetFont(Font());
    if (simplePanel_) {
        DrawPanel(c, PanelRect(0), simpleText_, taLeftJustify, pbNone);
    } else {
        // A panel's text changes on every move of the pointer over a control
        // (its value): the pass it invalidates lays out only that panel's text.
        for (int i = 0; i < panels_.Count(); ++i) {
            TStatusPanel* p = panels_.Items(i);
            const TRect r = PanelRect(i);
            if (!r.IsEmpty() && shown(r)) DrawPanel(c, r, p->Text(), p->Alignment(), p->Bevel());
        }
    }
    const int w = ClientWidth(), h = Height();
    if (sizeGrip_ && shown(TRect(w - 14, h - 14, w, h))) {
        // Three pairs of diagonal strokes in the corner.
        for (int i = 0; i < 3; ++i) {
            // d runs 3, 7, 11. Each round draws a highlight stroke at d + 1 and shadow strokes at
            // d and d - 1 from the corner, so the outermost, at 12, stays within the 14 pixels
            // tested above.
            int d = 4 * i + 3;
            c->Pen()->SetColor(clBtnHighlight);
            c->MoveTo(w - d - 1, h);
            c->LineTo(w, h - d - 1);
            c->Pen()->SetColor(clBtnShadow);
            for (int k = 0; k < 2; ++k) {
                c->MoveTo(w - d + k, h);
                c->LineTo(w, h - d + k);
            }
        }
    }
}
