// A panel holding one of each control of this library, rendered offscreen
// and saved as build/controls-gallery.png to be looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "BoardFixture.h"
#include "Colorfocusbtn.h"
#include "Combocontrol.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Hvcustomcontrol.h"
#include "Imagebtn.h"
#include "Spincontrol.h"
#include "Switchbtn.h"
#include "Switchbtnbig.h"
#include "Switchbtnsmall.h"
#include "Swpanel.h"
#include "TestSupport.h"

namespace {

// The console's dark panel.
class Backdrop : public THvCustomControl {
public:
    using THvCustomControl::THvCustomControl;
    // Paints the panel's own face into its image buffer. The line at y = 96 divides the upper row
    // of controls, which ends at 48, from the lower row, whose captions start at 104.
    void MakeCmpImg() override {
        TBitmap* b = GetDBuf();
        TCanvas* c = b->Canvas();
        c->Brush()->SetColor(static_cast<TColor>(RGB(49, 52, 52)));
        c->FillRect(Rect(0, 0, b->Width(), b->Height()));
        c->Pen()->SetColor(static_cast<TColor>(RGB(90, 94, 94)));
        c->MoveTo(0, 96);
        c->LineTo(b->Width(), 96);
    }
};

// A 2-cell glyph of cw x h: a speaker on a dark key, the second cell dimmed
// (white is the image button's transparent colour).
TBitmap* Speaker(int cw, int h) {
    // The strip is 2 * cw wide with the cells side by side, and the caller owns the returned
    // bitmap.
    auto* g = new TBitmap(2 * cw, h);
    TCanvas* c = g->Canvas();
    c->Brush()->SetColor(static_cast<TColor>(RGB(72, 76, 72)));
    c->FillRect(Rect(0, 0, 2 * cw, h));
    for (int cell = 0; cell < 2; ++cell) {
        TColor ink = cell == 0 ? static_cast<TColor>(RGB(255, 127, 39)) : clGray;
        c->Brush()->SetColor(ink);
        c->Pen()->SetColor(ink);
        // Centres the 10 pixel wide speaker, give or take a pixel, in its cell: with cw = 40 it
        // starts at 14 in the first cell and at 54 in the second.
        int x = cell * cw + cw / 2 - 6, y = h / 2;
        c->FillRect(Rect(x, y - 3, x + 4, y + 3));
        // The cone starts at the box's right edge and opens to 8 rows above and below the middle.
        // In a cell 22 high that is rows 3 to 19, so a much lower cell would cut it off.
        c->Polygon({TPoint(x + 4, y - 3), TPoint(x + 10, y - 8), TPoint(x + 10, y + 8), TPoint(x + 4, y + 3)});
    }
    return g;
}

}  // namespace

// Each control has the form as owner, which frees it when the test ends, while SetParent
// separately decides where it is drawn.
TEST(Gallery, PanelWithOneOfEachControlIsRenderedToAPng) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 460, 200);
    auto* box = new TScrollBox(&form);
    // With no border, and everything placed at 0,0, a pixel of the grabbed form has the same
    // coordinates in the panel's image. The checks at the end rely on this.
    box->SetBorderStyle(bsNone);
    box->SetBounds(0, 0, 460, 200);
    box->SetParent(&form);
    auto* panel = new Backdrop(&form);
    panel->SetBounds(0, 0, 460, 200);
    panel->SetParent(box);

    auto* color = new TColorFocusBtn(&form);
    color->SetBounds(10, 20, 75, 25);
    color->SetColor(static_cast<TColor>(RGB(82, 76, 72)));
    color->Font()->SetColor(clWhite);
    color->SetCaption("LIB>>");
    color->SetParent(panel);
    auto* colorDown = new TColorFocusBtn(&form);
    colorDown->SetBounds(95, 20, 75, 25);
    colorDown->SetColor(static_cast<TColor>(RGB(82, 76, 72)));
    colorDown->SetDownColor(static_cast<TColor>(RGB(255, 127, 39)));
    colorDown->SetCaption("PAN");
    colorDown->SetDown(true);
    colorDown->SetParent(panel);
    auto* image = new TImageBtn(&form);
    image->SetBounds(180, 20, 40, 25);
    // The test keeps ownership of the strip; its two 40 x 25 cells match the button's size.
    std::unique_ptr<TBitmap> glyph(Speaker(40, 25));
    image->SetGlyph(glyph.get());
    image->SetNumGlyphs(2);
    image->SetParent(panel);

    auto* small = new TSwitchBtnSmall(&form);
    small->SetBounds(240, 26, 19, 13);
    small->SetBtnEnabled(true);
    small->SetParent(panel);
    auto* smallOff = new TSwitchBtnSmall(&form);
    smallOff->SetBounds(265, 26, 19, 13);
    smallOff->SetBtnEnabled(true);
    smallOff->SetBtnState(false);
    smallOff->SetParent(panel);
    auto* big = new TSwitchBtnBig(&form);
    big->SetBounds(300, 21, 38, 23);
    big->SetBtnEnabled(true);
    big->SetCaption("ON");
    big->SetParent(panel);
    auto* bigGreen = new TSwitchBtnBig(&form);
    bigGreen->SetBounds(345, 21, 38, 23);
    bigGreen->SetBtnEnabled(true);
    bigGreen->SetBtnCode(csLGreen);
    bigGreen->SetCaption("PFL");
    bigGreen->SetParent(panel);
    auto* picture = new TSwitchBtn(&form);
    picture->SetBounds(400, 18, 30, 30);
    picture->SetBtnEnabled(true);
    std::unique_ptr<TBitmap> small22(Speaker(22, 22));
    TBitmap cell(22, 22);
    // Takes only the left half of the 44 x 22 strip, the orange speaker, so the button gets a
    // single picture rather than two cells.
    cell.Canvas()->CopyRect(Rect(0, 0, 22, 22), small22->Canvas(), Rect(0, 0, 22, 22));
    picture->SetBtnImage(&cell);
    picture->SetParent(panel);

    auto* sw = new TSwPanel(&form);
    sw->SetBounds(10, 120, 45, 20);
    sw->SetTrueStr("ON");
    sw->SetFalseStr("OFF");
    sw->SetBtnState(true);
    sw->SetParent(panel);
    auto* combo = new TComboControl(&form);
    combo->SetBounds(75, 120, 120, 22);
    combo->SetParent(panel);
    for (const char* s : {"MAIN L/R", "BUS 1", "BUS 2"}) combo->Items()->Add(s);
    // Selects "BUS 1", as the index counts from 0; the items have to be there first.
    combo->SetItemIndex(1);
    auto* spin = new TSpinControl(&form);
    spin->SetBounds(215, 118, 88, 24);
    spin->SetMin(1);
    spin->SetMax(48);
    spin->SetParent(panel);
    // Set after the range, so that 12 already lies within 1 to 48.
    spin->SetPosition(12);

    hvtest::GalleryCaption(&form, panel, 10, 4, "TColorFocusBtn");
    hvtest::GalleryCaption(&form, panel, 180, 4, "TImageBtn");
    hvtest::GalleryCaption(&form, panel, 240, 4, "TSwitchBtnSmall / Big");
    hvtest::GalleryCaption(&form, panel, 400, 4, "TSwitchBtn");
    hvtest::GalleryCaption(&form, panel, 10, 104, "TSwPanel");
    hvtest::GalleryCaption(&form, panel, 75, 104, "TComboControl");
    hvtest::GalleryCaption(&form, panel, 215, 104, "TSpinControl");

    hvtest::ShowActive(&form);
    // Builds the whole composited image before the invalidation, because a tree without an image
    // ignores Invalidate. Pumping then lets the paint happen before the form is grabbed.
    panel->GetCmpImg(nullptr, nullptr);
    panel->Invalidate();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(&form);
    // A failed save ends the test here, since the picture is its main product.
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("controls-gallery.png")));

    // What the screen shows is the panel's composited image.
    EXPECT_EQ(shot.pixel(5, 60), qRgb(49, 52, 52));
    // The point is 30,12 inside the first button, which covers 10 to 85 across and 20 to 45 down.
    EXPECT_EQ(shot.pixel(40, 32), ToQColor(color->Color()).rgb());
    EXPECT_EQ(shot.pixel(120, 32), qRgb(255, 127, 39));  // the latched button
    EXPECT_EQ(shot.pixel(2, 2), panel->GetDBuf()->Image().pixel(2, 2));
}
