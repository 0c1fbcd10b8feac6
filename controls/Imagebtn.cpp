/*
 * Draws the whole face of a glyph button into an off-screen bitmap, back to front: ground or
 * glyph, caption, then focus frame. The colour setters store and invalidate only when the value
 * differs, and the painter reads the button's state afresh on each call.
 */
#include "Imagebtn.h"

TImageBtn::TImageBtn(TComponent* owner) : TFocusBtnBase(owner) {}

void TImageBtn::SetDisFontColor(TColor c) {
    if (c == disFontColor_) return;
    disFontColor_ = c;
    Invalidate();
}

void TImageBtn::SetDisFontShadowColor(TColor c) {
    if (c == disFontShadowColor_) return;
    disFontShadowColor_ = c;
    Invalidate();
}

void TImageBtn::MakeCmpImg() {
    TBitmap* img = GetDBuf();
    TCanvas* c = img->Canvas();
    const int W = Width(), H = Height();
    c->SetFont(Font());
    const bool hasGlyph = !Glyph()->Empty();
    // Shifts only the focus frame, one pixel right and down; the caption stays put.
    const int p = (Pressed() || Down()) ? 1 : 0;
    if (!hasGlyph) {
        // With a glyph nothing is filled first.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Down() ? DownColor() : Color());
        c->FillRect(Rect(0, 0, W, H));
    } else {
        const int n = NumGlyphs(), cw = CellWidth(), gh = Glyph()->Height();
        int cell = 0;
        // Disabled comes first, then pressed, then down. With two cells, pressed and down share
        // cell 1; with three or four they use cells 2 and 1. Only a four-cell glyph has a disabled
        // picture of its own, cell 3.
        if (!Enabled()) cell = n == 4 ? 3 : 0;
        else if (Pressed()) cell = n >= 3 ? 2 : n == 2 ? 1 : 0;
        else if (Down() && n >= 2) cell = 1;
        int x = (W - cw) / 2, y = (H - gh) / 2;
        // From one pixel inside the cell's left edge, stretched to end at the
        // cell width (not at x plus the cell width), white left out.
        TBitmap part(cw - 1, gh);
        part.Canvas()->CopyRect(Rect(0, 0, cw - 1, gh), Glyph()->Canvas(), Rect(cell * cw + 1, 0, (cell + 1) * cw, gh));
        part.SetTransparent(true);
        part.SetTransparentColor(clWhite);
        if (cw > x && !part.Empty()) c->StretchDraw(Rect(x, y, cw, y + gh), &part);
    }

    UnicodeString caption = Caption();
    if (!caption.IsEmpty()) {
        TSize text = c->TextExtent(caption);
        int tx = (W - text.cx) / 2 + TxtOfstL, ty = (H - text.cy) / 2 + TxtOfstT;
        c->Brush()->SetStyle(bsClear);
        if (Enabled()) {
            c->Font()->SetColor(Down() ? DownFontColor() : Font()->Color());
            c->TextOut(tx, ty, caption);
        } else {
            // The shadow is drawn first so that the text overlaps it.
            c->Font()->SetColor(disFontShadowColor_);
            c->TextOut(tx + 1, ty + 1, caption);
            c->Font()->SetColor(disFontColor_);
            c->TextOut(tx, ty, caption);
        }
    }

    // Drawn last so that neither glyph nor caption covers the frame.
    if (Focused()) {
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(clBlack);
        c->TextOut(0, 0, " ");
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clWhite);
        c->DrawFocusRect(Rect(ROfstL + p, ROfstT + p, W - ROfstR - 1 + p, H - ROfstB - 1 + p));
    }
}
