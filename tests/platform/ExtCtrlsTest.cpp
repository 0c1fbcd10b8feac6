// Pictures, shapes and bevels: windowless controls painted by their parent.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "TestSupport.h"

namespace {

class GraphicCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        panel = new TPanel(form);
        panel->SetBounds(0, 0, 300, 200);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clNavy);
        panel->SetParent(form);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    TColor At(int x, int y) { return QColorToColor(hvtest::Grab(panel).pixelColor(x, y)); }
    TForm* form = nullptr;
    TPanel* panel = nullptr;
};

// A 40 x 20 bitmap: red with a green square at its top left corner.
TBitmap* Picture() {
    static TBitmap b(40, 20);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(0, 0, 40, 20));
    b.Canvas()->Brush()->SetColor(clLime);
    b.Canvas()->FillRect(TRect(0, 0, 5, 5));
    return &b;
}

}  // namespace

TEST_F(GraphicCtrlsTest, AnImagePlacesItsPictureAsCenterStretchAndProportionalSay) {
    auto* image = new TImage(form);
    image->SetBounds(10, 10, 100, 80);
    image->Picture()->Assign(Picture());
    EXPECT_EQ(image->Picture()->Width(), 40);
    struct Case {
        bool center, stretch, proportional;
        TRect want;
    };
    const Case cases[] = {
        {false, false, false, TRect(0, 0, 40, 20)},
        {true, false, false, TRect(30, 30, 70, 50)},
        {false, true, false, TRect(0, 0, 100, 80)},
        {false, true, true, TRect(0, 0, 100, 50)},
        {true, true, true, TRect(0, 15, 100, 65)},
        {false, false, true, TRect(0, 0, 40, 20)},  // smaller than the control: kept
    };
    for (const Case& c : cases) {
        image->SetCenter(c.center);
        image->SetStretch(c.stretch);
        image->SetProportional(c.proportional);
        EXPECT_EQ(image->DestRect(), c.want) << c.center << c.stretch << c.proportional;
    }
    image->SetParent(panel);
    image->SetCenter(true);
    image->SetStretch(false);
    hvtest::Pump();
    EXPECT_EQ(At(10 + 30, 10 + 30), clLime);
    EXPECT_EQ(At(10 + 69, 10 + 49), clRed);
    EXPECT_EQ(At(10 + 29, 10 + 30), clNavy);  // outside the picture: the parent
    // Transparent: the picture's transparent colour (its bottom-left pixel) lets the parent show.
    image->SetTransparent(true);
    hvtest::Pump();
    EXPECT_EQ(At(10 + 50, 10 + 40), clNavy);
    EXPECT_EQ(At(10 + 32, 10 + 32), clLime);
    // AutoSize fits the control to the picture.
    image->SetAutoSize(true);
    EXPECT_EQ(image->BoundsRect(), TRect(10, 10, 50, 30));
    // The assigned copy is the image's own.
    Picture()->Canvas()->Brush()->SetColor(clBlue);
    Picture()->Canvas()->FillRect(TRect(0, 0, 40, 20));
    EXPECT_EQ(image->Picture()->Bitmap()->Canvas()->GetPixel(20, 10), clRed);
}

TEST_F(GraphicCtrlsTest, DrawingOnAnImagesCanvasShowsAtTheNextPaint) {
    auto* image = new TImage(form);
    image->SetBounds(20, 20, 30, 30);
    image->SetParent(panel);
    hvtest::Pump();
    TCanvas* c = image->Canvas();  // an empty picture gets a bitmap of the control's size
    EXPECT_EQ(image->Picture()->Width(), 30);
    c->Brush()->SetColor(clYellow);
    c->FillRect(TRect(0, 0, 30, 30));
    hvtest::Pump();
    EXPECT_EQ(At(35, 35), clYellow);
}

TEST_F(GraphicCtrlsTest, AShapeDrawsWithItsPenAndBrushAndFollowsTheirChanges) {
    auto* shape = new TShape(form);
    shape->SetBounds(10, 10, 40, 20);
    shape->Brush()->SetColor(clLime);
    shape->SetParent(panel);
    hvtest::Pump();
    EXPECT_EQ(At(10, 10), clBlack);  // the pen
    EXPECT_EQ(At(49, 29), clBlack);
    EXPECT_EQ(At(30, 20), clLime);
    EXPECT_EQ(At(50, 20), clNavy);
    shape->Brush()->SetColor(clRed);  // the unit lamps change colour this way
    shape->Pen()->SetColor(clGreen);
    hvtest::Pump();
    EXPECT_EQ(At(30, 20), clRed);
    EXPECT_EQ(At(10, 10), clGreen);
    // A circle: centred in the shorter side, corners left to the parent.
    shape->SetShape(stCircle);
    hvtest::Pump();
    EXPECT_EQ(At(30, 20), clRed);
    EXPECT_EQ(At(21, 11), clNavy);
    EXPECT_EQ(At(15, 20), clNavy);  // left of the circle
}

TEST_F(GraphicCtrlsTest, ABevelEtchesItsBoxOrLine) {
    auto* bevel = new TBevel(form);
    bevel->SetBounds(10, 10, 50, 30);
    bevel->SetParent(panel);
    hvtest::Pump();
    TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
    EXPECT_EQ(At(10, 10), shadow);  // lowered box: dark top and left
    EXPECT_EQ(At(59, 39), light);   // light bottom and right
    EXPECT_EQ(At(30, 25), clNavy);  // nothing inside
    bevel->SetStyle(bsRaised);
    hvtest::Pump();
    EXPECT_EQ(At(10, 10), light);
    bevel->SetShape(bsTopLine);
    bevel->SetStyle(bsLowered);
    hvtest::Pump();
    EXPECT_EQ(At(30, 10), shadow);
    EXPECT_EQ(At(30, 11), light);
    EXPECT_EQ(At(59, 39), clNavy);
}
