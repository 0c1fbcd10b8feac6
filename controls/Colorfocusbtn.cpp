/*
 * Composes the whole face of the button into its buffer bitmap, back to front: background, glyph,
 * caption, then the edge lines. The layout and margin setters only store their value and
 * invalidate; the positions are worked out anew in MakeCmpImg from the current size, font and
 * glyph. Panel mode refuses the focus and takes an early way out of the drawing, so neither the
 * pressed edges nor the focus frame appear on it.
 */
#include "Colorfocusbtn.h"

#include "Consolecolor.h"

TColorFocusBtn::TColorFocusBtn(TComponent* owner) : TFocusBtnBase(owner) {}

void TColorFocusBtn::SetPaneling(bool v) {
    if (v == paneling_) return;
    paneling_ = v;
    if (v) {
        SetDownRaw(false);
        SetSwitchingRaw(false);
    }
    Invalidate();
}

void TColorFocusBtn::SetLayout(TButtonLayout l) {
    layout_ = l;
    Invalidate();
}

void TColorFocusBtn::SetMargin(int m) {
    margin_ = m;
    Invalidate();
}

bool TColorFocusBtn::CanFocus() const { return paneling_ ? false : TFocusBtnBase::CanFocus(); }

void TColorFocusBtn::MakeCmpImg() {
    TBitmap* img = GetDBuf();
    TCanvas* c = img->Canvas();
    const int W = Width(), H = Height();
    img->SetSize(W, H);
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Down() ? DownColor() : Color());
    c->FillRect(Rect(0, 0, W, H));

    UnicodeString caption = Caption();
    TSize text = c->TextExtent(caption);
    const int tw = text.cx, th = text.cy;
    const bool hasGlyph = !Glyph()->Empty();
    const int cw = CellWidth(), gh = hasGlyph ? Glyph()->Height() : 0;
    const int M = margin_;
    // Glyph and enabled caption move one pixel right and down while the button is pressed or
    // latched.
    const int p = (Pressed() || Down()) ? 1 : 0;
    // Both parts start centred on both axes; a layout below changes only the axis along which it
    // places them side by side.
    int gx = W / 2 - cw / 2, gy = H / 2 - gh / 2;
    int tx = W / 2 - tw / 2, ty = H / 2 - th / 2;
    if (!hasGlyph) {
        // Halving the difference once rounds differently: for W 20 and tw 11 this gives 4, the
        // line above gives 5.
        tx = (W - tw) / 2;
        ty = (H - th) / 2;
    } else if (caption.IsEmpty()) {
        gx = (W - cw) / 2;
        gy = (H - gh) / 2;
    } else {
        switch (layout_) {
            case blGlyphLeft:
                gx = M;
                tx = cw + 2 * M;
                break;
            case blGlyphRight:
                // Centres text, margin and glyph as one group. With W 100, tw 40, cw 16 and M 4
                // the text starts at 20 and the glyph at 64, leaving 20 free on each side.
                tx = W / 2 - (tw + cw + M) / 2;
                gx = W / 2 + (tw - cw + M) / 2;
                break;
            case blGlyphTop:
                gy = H / 2 - (th + gh + M) / 2;
                ty = H / 2 + (gh + M - th) / 2;
                break;
            case blGlyphBottom:
                ty = H / 2 - (th + gh + M) / 2;
                gy = H / 2 + (th + M - gh) / 2;
                break;
        }
    }

    if (hasGlyph) {
        int n = NumGlyphs(), cell = 0;
        // A glyph strip with too few cells for a state falls back to cell 0; the latched picture
        // needs exactly four.
        if (!Enabled() && n >= 2) cell = 1;
        else if (Pressed() && n >= 3) cell = 2;
        else if (Down() && n == 4) cell = 3;
        TBitmap part(cw, gh);
        part.Canvas()->CopyRect(Rect(0, 0, cw, gh), Glyph()->Canvas(), Bounds(cell * cw, 0, cw, gh));
        part.SetTransparent(true);
        // The bottom left pixel of the first cell sets the see-through colour for every cell.
        part.SetTransparentColor(Glyph()->Canvas()->GetPixel(0, gh - 1));
        c->Draw(gx + p, gy + p, &part);
    }

    if (!caption.IsEmpty()) {
        c->Brush()->SetStyle(bsClear);
        if (Enabled()) {
            c->Font()->SetColor(Down() ? DownFontColor() : Font()->Color());
            c->TextOut(tx + p, ty + p, caption);
        } else {
            // A white copy one pixel lower right under the grey text makes the disabled caption
            // look engraved.
            c->Font()->SetColor(clWhite);
            c->TextOut(tx + 1, ty + 1, caption);
            c->Font()->SetColor(clGrayText);
            c->TextOut(tx, ty, caption);
        }
    }

    TPen* pen = c->Pen();
    pen->SetWidth(1);
    if (paneling_) {
        // White at the bottom and right, grey at the top and left, makes the frame look sunken.
        pen->SetColor(clWhite);
        c->MoveTo(1, H - 2);
        c->LineTo(W - 2, H - 2);
        c->LineTo(W - 2, 1);
        pen->SetColor(clGray);
        c->LineTo(1, 1);
        c->LineTo(1, H - 2);
        return;
    }
    if (Pressed() || Down()) {
        pen->SetColor(static_cast<TColor>(RGB(25, 25, 24)));
        c->MoveTo(0, H - 1);
        c->LineTo(0, 0);
        c->LineTo(W, 0);
        pen->SetColor(static_cast<TColor>(RGB(42, 44, 44)));
        c->MoveTo(1, H - 1);
        c->LineTo(1, 1);
        c->LineTo(W - 1, 1);
    }
    pen->SetColor(Pressed() || Down() ? kConsoleColor : static_cast<TColor>(RGB(25, 25, 24)));
    c->MoveTo(0, H - 1);
    c->LineTo(W - 1, H - 1);
    c->LineTo(W - 1, 0);
    if (Focused()) {
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(clWhite);
        c->TextOut(0, 0, " ");
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBlack);
        c->DrawFocusRect(Rect(3 + p, 3 + p, W - 4 + p, H - 4 + p));
    }
}
