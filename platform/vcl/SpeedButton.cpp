// Speed buttons: a windowless button face, groups with one button down.
#include "Buttons.h"
#include "ExtCtrls.h"

// Paints a button face and turns mouse input into clicks. The mouse handlers keep the press state
// in dragging_ and pressedInside_ and invalidate, and Paint picks frame, glyph piece and text
// offset from it. A release inside first flips Down for a grouped button and then raises the
// click. A group is the set of speed buttons with one parent and the same nonzero group index,
// found by walking the parent's controls whenever it is needed.
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    // The button raises its click itself, after Down has followed the release.
    ControlStyle >> csClickEvents;
    // Capture keeps moves and the release coming after the pointer has left the button, which
    // MouseMove and MouseUp rely on.
    ControlStyle << csCaptureMouse << csDoubleClicks;
    SetBounds(0, 0, 23, 22);
    SetParentColor(false);
    SetColor(clBtnFace);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGroupIndex(int index) {
    if (index == groupIndex_) return;
    groupIndex_ = index;
    // A button without a group cannot stay down. The field is written directly because SetDown
    // would refuse to raise it while allowAllUp_ is false.
    if (groupIndex_ == 0 && down_) {
        down_ = false;
        Invalidate();
    }
    // A button that is down when it joins a group keeps its state, and the group's other down
    // buttons go up.
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
    if (groupIndex_ == 0) v = false;
    if (v == down_) return;
    // Without allowAllUp_ a down button cannot be raised from here; pressing another one of the
    // group raises it.
    if (down_ && !allowAllUp_) return;
    down_ = v;
    Invalidate();
    if (v) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v) {
    allowAllUp_ = v;
    // The whole group shares the setting.
    if (!Parent() || groupIndex_ == 0) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        // The field is set directly: calling the setter would make the buttons call each other
        // without end.
        if (b && b != this && b->groupIndex_ == groupIndex_) b->allowAllUp_ = v;
    }
}

void TSpeedButton::UpdateExclusive() {
    if (!Parent() || groupIndex_ == 0 || !down_) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (b && b != this && b->groupIndex_ == groupIndex_ && b->down_) {
            // Bypasses SetDown, whose allowAllUp_ test would keep this button down.
            b->down_ = false;
            b->Invalidate();
        }
    }
}

void TSpeedButton::SetFlat(bool v) {
    flat_ = v;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool v) {
    transparent_ = v;
    if (v) ControlStyle >> csOpaque;
    else ControlStyle << csOpaque;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* bitmap) {
    // A null bitmap empties the glyph, and Paint then lays out the caption alone.
    if (bitmap) glyph_.Assign(bitmap);
    else glyph_.SetSize(0, 0);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
    // Paint divides the glyph's width by this count, so it must not be zero, and it picks among
    // four pieces at most.
    numGlyphs_ = std::clamp(n, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    Invalidate();
}

void TSpeedButton::SetMargin(int m) {
    margin_ = m;
    Invalidate();
}

void TSpeedButton::SetSpacing(int s) {
    spacing_ = s;
    Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::EnabledChanged() {
    // Ends a press in progress, so the release that follows raises no click.
    dragging_ = false;
    TGraphicControl::EnabledChanged();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited call may run a handler that frees this button. The token is held locally so
    // that it can still be read afterwards, before any member is touched.
    auto alive = AliveToken().lock();
    TGraphicControl::MouseDown(button, shift, x, y);
    if (!*alive || button != mbLeft || !Enabled()) return;
    dragging_ = true;
    pressedInside_ = true;
    Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    TGraphicControl::MouseMove(shift, x, y);
    if (!*alive || !dragging_) return;
    bool inside = ClientRect().Contains(TPoint(x, y));
    // Repaints only when the pointer crosses the button's edge, not on each move.
    if (inside != pressedInside_) {
        pressedInside_ = inside;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!*alive || button != mbLeft || !dragging_) return;
    // Cleared before SetDown and Click, so that handlers find the press already over.
    dragging_ = false;
    bool inside = ClientRect().Contains(TPoint(x, y));
    // SetDown may refuse to raise the button, but the click is raised all the same.
    if (inside && groupIndex_ != 0) SetDown(!down_);
    Invalidate();
    // Comes last because the handler may free the button.
    if (inside) Click();
}

void TSpeedButton::MouseEnter() {
    mouseInside_ = true;
    // Only the flat face depends on the pointer. The flag is kept in all cases, so it is right if
    // the button turns flat later.
    if (flat_ && Enabled()) Invalidate();
    TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
    mouseInside_ = false;
    if (flat_ && Enabled()) Invalidate();
    TGraphicControl::MouseLeave();
}

void TSpeedButton::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    bool pushed = Pressed() || down_;
    if (!flat_) {
        c->Brush()->SetColor(Color());
        c->FillRect(r);
        if (pushed) {
            Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        } else {
            Frame3D(c, r, clBtnHighlight, cl3DDkShadow, 1);
            Frame3D(c, r, cl3DLight, clBtnShadow, 1);
        }
    } else {
        // A transparent flat button fills its face only while it is down and not being pressed.
        if (!transparent_ || (down_ && !Pressed())) {
            // A flat button that is down shows a lighter face.
            c->Brush()->SetColor(down_ && !Pressed() ? clBtnHighlight : Color());
            c->FillRect(r);
        }
        if (pushed) Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        else if (mouseInside_ && Enabled()) Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
    }

    // Glyph and caption, centred together (or from the margin) in the layout's direction.
    int piece = 0;
    // The pieces run normal, disabled, pressed, down. A state whose piece the bitmap lacks falls
    // back to piece 0.
    if (!Enabled() && numGlyphs_ >= 2) piece = 1;
    else if (Pressed() && numGlyphs_ >= 3) piece = 2;
    else if (down_ && numGlyphs_ >= 4) piece = 3;
    int gw = glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_, gh = glyph_.Empty() ? 0 : glyph_.Height();
    UnicodeString text = Caption();
    c->SetFont(Font());
    TSize ts = text.IsEmpty() ? TSize() : c->TextExtent(text);
    // Spacing counts only between a glyph and a text, so either one alone is centred exactly.
    int gap = gw > 0 && ts.cx > 0 ? spacing_ : 0;
    bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    int total = horizontal ? gw + gap + ts.cx : gh + gap + ts.cy;
    int extent = horizontal ? Width() : Height();
    // A negative margin means centred. With a width of 80, a glyph of 16, a gap of 4 and a text of
    // 30, total is 50 and start is 15, so the text begins at 35.
    int start = margin_ < 0 ? (extent - total) / 2 : margin_;
    int shift = pushed ? 1 : 0;
    TPoint glyphAt, textAt;
    switch (layout_) {
        case blGlyphLeft:
            glyphAt = TPoint(start, (Height() - gh) / 2);
            textAt = TPoint(start + gw + gap, (Height() - ts.cy) / 2);
            break;
        case blGlyphRight:
            textAt = TPoint(start, (Height() - ts.cy) / 2);
            glyphAt = TPoint(start + ts.cx + gap, (Height() - gh) / 2);
            break;
        case blGlyphTop:
            glyphAt = TPoint((Width() - gw) / 2, start);
            textAt = TPoint((Width() - ts.cx) / 2, start + gh + gap);
            break;
        case blGlyphBottom:
            textAt = TPoint((Width() - ts.cx) / 2, start);
            glyphAt = TPoint((Width() - gw) / 2, start + ts.cy + gap);
            break;
    }
    if (gw > 0) {
        // The piece gets a bitmap of its own, so transparency is set on the copy and glyph_ stays
        // as assigned.
        TBitmap part(gw, gh);
        part.Canvas()->CopyRect(TRect(0, 0, gw, gh), glyph_.Canvas(), TRect(piece * gw, 0, piece * gw + gw, gh));
        part.SetTransparent(true);
        c->Draw(glyphAt.X + shift, glyphAt.Y + shift, &part);
    }
    if (!text.IsEmpty()) {
        c->Brush()->SetStyle(bsClear);
        TRect tr(textAt.X + shift, textAt.Y + shift, textAt.X + shift + ts.cx, textAt.Y + shift + ts.cy);
        if (!Enabled()) {
            // A disabled text looks engraved: a light copy one pixel down and right, then the
            // shadow colour over it by the common DrawText below.
            TRect shadow = tr;
            shadow.Offset(1, 1);
            c->Font()->SetColor(clBtnHighlight);
            DrawText(c->Handle(), text.c_str(), -1, &shadow, DT_SINGLELINE);
            c->Font()->SetColor(clBtnShadow);
        }
        DrawText(c->Handle(), text.c_str(), -1, &tr, DT_SINGLELINE);
        c->Brush()->SetStyle(bsSolid);
    }
}
