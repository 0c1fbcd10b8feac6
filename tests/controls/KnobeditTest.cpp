// The knob: the value arc seen through the groove of the knob image, the
// indicator styles, the setters' rules and the operator's drags.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ControlArt.h"
#include "Knobedit.h"

namespace {

constexpr TColor kUpper = RGB(255, 127, 39);
constexpr TColor kLower = RGB(80, 160, 255);
constexpr TColor kStart = RGB(0, 220, 0);

class KnobTest : public hvtest::BoardTest {
protected:
    TKnobEdit* Make(TKnobImage image, int min, int max, int ref, int type = 0) {
        auto* k = new TKnobEdit(form);
        k->SetKnobImage(image);
        k->SetMin(min);
        k->SetMax(max);
        k->SetRef(ref);
        k->SetType(type);
        k->SetUpperColor(kUpper);
        k->SetLowerColor(kLower);
        k->SetStartColor(kStart);
        Place(k, 20, 20);
        k->OnChange = [this, k](TObject* sender, int hpf) {
            EXPECT_EQ(sender, k);
            changes.push_back(hpf);
        };
        k->OnKnobMouseDown = [this](IHvBase*) { events.push_back("down"); };
        k->OnKnobMouseUp = [this](IHvBase*) { events.push_back("up"); };
        return k;
    }
    // The colour in the middle of the groove at an angle in degrees
    // (clockwise on the screen from the right).
    static TColor Groove(TKnobEdit* k, double degrees) {
        double a = degrees * std::numbers::pi / 180;
        double r = (kKnobGrooveInner + kKnobGrooveOuter) / 2.0;
        return hvtest::PixelOf(k, static_cast<int>(std::lround(33 + r * std::cos(a))),
                               static_cast<int>(std::lround(33 + r * std::sin(a))));
    }
    // The colours along the groove at the given angles.
    static std::vector<TColor> Along(TKnobEdit* k, std::initializer_list<double> degrees) {
        std::vector<TColor> out;
        for (double d : degrees) out.push_back(Groove(k, d));
        return out;
    }
    std::vector<int> changes;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(KnobTest, KnobTakesItsImagesSizeAndShowsTheArcOnlyInTheGroove) {
    TKnobEdit* k = Make(TKnobImage::kRed, 0, 100, 0);
    EXPECT_EQ(k->Width(), 66);
    EXPECT_EQ(k->Height(), 62);
    k->SetBounds(20, 20, 80, 80);  // the knob keeps its image's size
    EXPECT_EQ(k->Width(), 66);
    // Position 0 at reference 0: no arc.
    for (TColor c : Along(k, {125, 200, 270, 340, 55})) EXPECT_EQ(c, clBlack);
    // The corner is the image's panel colour; the knob's centre its cap.
    EXPECT_EQ(hvtest::PixelOf(k, 1, 1), k->KnobBitmap()->Canvas()->GetPixel(1, 1));
    EXPECT_NE(hvtest::PixelOf(k, 33, 33), kUpper);
}

TEST_F(KnobTest, NormalStyleArcRunsFromTheReferenceToThePosition) {
    TKnobEdit* k = Make(TKnobImage::kGray, 0, 100, 0);
    // Position 50: from the lower left (the reference, moved to the far end
    // of the covered gap) up to the top.
    k->SetPosition(50);
    EXPECT_EQ(Along(k, {125, 180, 260}), (std::vector<TColor>{kUpper, kUpper, kUpper}));
    EXPECT_EQ(Along(k, {280, 340, 30}), (std::vector<TColor>{clBlack, clBlack, clBlack}));
    // Position 75: the arc ends at 120 + 0.75 x 300 = 345 degrees.
    k->SetPosition(75);
    EXPECT_EQ(Groove(k, 335), kUpper);
    EXPECT_EQ(Groove(k, 355), clBlack);
    EXPECT_EQ(k->IndicatorPoint2(), TPoint(static_cast<int>(std::floor(33 * std::cos(345 * std::numbers::pi / 180))),
                                           static_cast<int>(std::floor(33 * std::sin(345 * std::numbers::pi / 180)))));
}

TEST_F(KnobTest, CentredKnobShowsAPointerAtTheCentreAndArcsEitherSide) {
    TKnobEdit* k = Make(TKnobImage::kBlue, -15, 15, 0);
    // Ref and Position at the middle: a 4-pixel StartColor pointer straight up.
    EXPECT_EQ(Groove(k, 270), kStart);
    EXPECT_EQ(Groove(k, 250), clBlack);
    EXPECT_EQ(Groove(k, 290), clBlack);
    k->SetPosition(10);  // clockwise of the top
    EXPECT_EQ(Along(k, {280, 330, 360}), (std::vector<TColor>{kUpper, kUpper, kUpper}));
    EXPECT_EQ(Groove(k, 250), clBlack);
    k->SetPosition(-10);  // counter-clockwise of the top
    EXPECT_EQ(Along(k, {260, 200}), (std::vector<TColor>{kLower, kLower}));
    EXPECT_EQ(Groove(k, 290), clBlack);
    EXPECT_EQ(Groove(k, 140), clBlack);
}

TEST_F(KnobTest, PointerSpreadAndReversedStyles) {
    // Style 1: a 12-pixel pointer at 420 - 15 degrees for Position = Max.
    TKnobEdit* pointer = Make(TKnobImage::kGrayL, 0, 100, 0, 1);
    pointer->SetPosition(100);
    EXPECT_EQ(Groove(pointer, 45), kUpper);
    EXPECT_EQ(Groove(pointer, 20), clBlack);
    EXPECT_EQ(Groove(pointer, 345), clBlack);

    // Style 2: at Max a StartColor line straight up; at Min the whole groove.
    TKnobEdit* spread = Make(TKnobImage::kGreenL, 0, 32, 16, 2);
    spread->SetPosition(32);
    EXPECT_EQ(Groove(spread, 270), kStart);
    EXPECT_EQ(Groove(spread, 200), clBlack);
    spread->SetPosition(0);
    EXPECT_EQ(Along(spread, {125, 200, 270, 340, 55}), (std::vector<TColor>{kUpper, kUpper, kUpper, kUpper, kUpper}));
    spread->SetPosition(24);  // from 232.5 to 307.5 degrees, symmetric about the top
    EXPECT_EQ(Along(spread, {242, 270, 298}), (std::vector<TColor>{kUpper, kUpper, kUpper}));
    EXPECT_EQ(Along(spread, {220, 320}), (std::vector<TColor>{clBlack, clBlack}));

    // Style 3: Min at the lower right; the arc grows counter-clockwise.
    TKnobEdit* reversed = Make(TKnobImage::kOrange, 0, 100, 0, 3);
    reversed->SetPosition(40);  // 60 - 0.4 x 300 = -60 degrees
    EXPECT_EQ(Along(reversed, {50, 0, 310}), (std::vector<TColor>{kLower, kLower, kLower}));
    EXPECT_EQ(Along(reversed, {290, 200}), (std::vector<TColor>{clBlack, clBlack}));
}

TEST_F(KnobTest, SettersClampAndRefuse) {
    TKnobEdit* k = Make(TKnobImage::kWhite, 0, 100, 40);
    k->SetPosition(70);
    k->SetMax(30);
    EXPECT_EQ(k->Position(), 30);
    EXPECT_EQ(k->Ref(), 30);
    k->SetMin(50);
    EXPECT_EQ(k->Position(), 50);
    EXPECT_EQ(k->Ref(), 50);
    k->SetMax(100);
    k->SetMin(0);
    k->SetPosition(150);
    EXPECT_EQ(k->Position(), 100);
    k->SetRef(-5);
    EXPECT_EQ(k->Ref(), 0);
    k->SetType(4);
    EXPECT_EQ(k->Type(), 0);
    k->SetDirection(2);
    EXPECT_EQ(k->Direction(), 0);
    k->SetResponse(0);
    EXPECT_FLOAT_EQ(k->Response(), 1.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(KnobTest, SmallKnobAndNoImage) {
    TKnobEdit* small = Make(TKnobImage::kGraySmall, 0, 100, 0);
    small->SetPosition(80);
    EXPECT_EQ(small->Width(), 38);
    EXPECT_EQ(hvtest::PixelOf(small, 0, 0), clRed);  // red all around, no arc
    EXPECT_EQ(hvtest::PixelOf(small, 2, 19), clRed);
    EXPECT_EQ(hvtest::PixelOf(small, 36, 19), clRed);

    TKnobEdit* k = Make(TKnobImage::kRed, 0, 100, 0);
    k->SetPosition(80);
    k->SetKnobImage(TKnobImage::None);
    EXPECT_TRUE(k->KnobBitmap()->Empty());
    EXPECT_EQ(k->Width(), 66);
    k->RefreshCmpImg(nullptr);
    EXPECT_EQ(Groove(k, 200), clBlack);
    EXPECT_EQ(hvtest::PixelOf(k, 33, 33), clBlack);
}

TEST_F(KnobTest, HorizontalDragIsMeasuredFromTheStart) {
    TKnobEdit* k = Make(TKnobImage::kGray, 0, 100, 0);
    k->SetDirection(1);
    k->SetResponse(2);
    k->SetPosition(10);
    hvtest::MousePress(k, 30, 30);
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
    hvtest::MouseMoveHeld(k, 39, 30);  // 10 + 9 / 2 = 14.5
    EXPECT_EQ(changes, std::vector<int>{14});
    hvtest::MouseMoveHeld(k, 30, 30);
    EXPECT_EQ(changes, (std::vector<int>{14, 10}));
    hvtest::MouseMoveHeld(k, 31, 10);  // vertical movement does nothing here
    EXPECT_EQ(changes.size(), 2u);
    hvtest::MouseRelease(k, 31, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(KnobTest, VerticalDragUpRaisesAndCtrlIsFineOnlyWhenAdjustable) {
    TKnobEdit* k = Make(TKnobImage::kGray, 0, 100, 0);
    k->SetPosition(50);
    hvtest::MousePress(k, 30, 30);
    EXPECT_EQ(Screen->Cursor(), crSizeNS);
    hvtest::MouseMoveHeld(k, 30, 27, Qt::LeftButton, Qt::ControlModifier);  // not adjustable: plain steps
    EXPECT_EQ(changes, std::vector<int>{53});
    hvtest::MouseRelease(k, 30, 27);

    k->Adjustable = true;
    changes.clear();
    hvtest::MousePress(k, 30, 40);
    hvtest::MouseMoveHeld(k, 30, 40 - 199, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(changes.empty());
    hvtest::MouseMoveHeld(k, 30, 40 - 200, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(changes, std::vector<int>{54});
    hvtest::MouseMoveHeld(k, 30, 40 - 500, Qt::LeftButton);  // without Ctrl: clamped at Max
    EXPECT_EQ(changes.back(), 100);
    hvtest::MouseRelease(k, 30, 40);
}

TEST_F(KnobTest, OtherButtonEndsTheDragAndLockedKnobDoesNotStartOne) {
    TKnobEdit* k = Make(TKnobImage::kGray, 0, 100, 0);
    hvtest::MousePress(k, 30, 30);
    hvtest::MousePress(k, 30, 30, Qt::RightButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    hvtest::MouseMoveHeld(k, 30, 10, Qt::LeftButton | Qt::RightButton);
    hvtest::MouseRelease(k, 30, 10, Qt::RightButton);
    hvtest::MouseRelease(k, 30, 10);
    EXPECT_TRUE(changes.empty());

    k->SetLocked(1);
    events.clear();
    hvtest::MousePress(k, 30, 30);
    hvtest::MouseMoveHeld(k, 30, 10);
    hvtest::MouseRelease(k, 30, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changes.empty());
}
