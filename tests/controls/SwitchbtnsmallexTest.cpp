// The labelled small switch: its parts, setters that change nothing when
// given what they hold, the bar and the switch shown apart, and the colours
// on pixels.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Switchbtnsmallex.h"

namespace {

// Builds one composite switch at (30, 40) on the base fixture's board for each test, then sets it
// through its own setters or clicks its inner switch. Results are read from the parts' properties
// and from pixels of the composite's image, whose coordinates start at the composite's corner.
class SwitchExTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        sw = new TSwitchBtnSmallEx(form, 3);
        Place(sw, 30, 40);
    }
    // The switch's pixels in the composite's image.
    QImage SwitchPixels() const { return sw->GetDBuf()->Image().copy(25, 2, 19, 13); }
    // Gives a copy, so a picture taken before a change can be compared with one taken after it.
    QImage BarPixels() const { return sw->GetDBuf()->Image().copy(2, 16, 42, 7); }

    TSwitchBtnSmallEx* sw = nullptr;
};

}  // namespace

TEST_F(SwitchExTest, ANewControlShowsAnOrangeSwitchOnAndAnEmptyBar) {
    EXPECT_EQ(sw->BoundsRect(), Bounds(30, 40, 46, 25));
    EXPECT_EQ(sw->BtnSwitch->BoundsRect(), Bounds(25, 2, 19, 13));
    EXPECT_EQ(sw->DataBar()->BoundsRect(), Bounds(2, 16, 42, 7));
    EXPECT_EQ(sw->CaptionLabel()->BoundsRect(), Bounds(0, 0, 23, 16));
    EXPECT_EQ(sw->SimpleMode, 3);
    EXPECT_TRUE(sw->BtnState());
    EXPECT_TRUE(sw->BtnSwitch->BtnState());
    EXPECT_EQ(sw->Position(), 0);
    EXPECT_EQ(sw->CaptionLabel()->Caption(), "");
    EXPECT_TRUE(sw->BtnSwitch->BtnEnabled());
    EXPECT_EQ(sw->BtnSwitch->BtnCode(), csSOrange);
    QColor lens(sw->GetDBuf()->Image().pixel(25 + 9, 2 + 7));
    EXPECT_GT(lens.red(), 200);
    EXPECT_LT(lens.blue(), 100);
    // Column 24 lies between the caption, which ends at 22, and the switch, which starts at 25, so
    // this is bare background.
    EXPECT_EQ(hvtest::PixelOf(sw, 24, 1), 0x343431);
    EXPECT_EQ(hvtest::PixelOf(board, 30 + 24, 40 + 1), 0x343431);
}

TEST_F(SwitchExTest, TheOwnerBindsTheInnerSwitchAndTheCompositeDoesNotFollowIt) {
    int changes = 0;
    bool last = true;
    sw->BtnSwitch->OnChange = [&](TObject* sender, bool state) {
        EXPECT_EQ(sender, sw->BtnSwitch);
        ++changes;
        last = state;
    };
    hvtest::MouseClick(sw->BtnSwitch, 9, 6);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(last);
    EXPECT_TRUE(sw->BtnState());  // the value last set by the owner
    // The composite still holds true here, so this is a real change for it, and yet no event may
    // follow.
    sw->SetBtnState(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(SwitchExTest, SettingWhatIsHeldRedrawsNothing) {
    // A marker painted straight on the canvas in the bottom left corner, clear of caption, switch
    // and bar. A redraw of the background would wipe it out.
    sw->GetDBuf()->Canvas()->SetPixel(0, 24, clFuchsia);
    sw->SetBtnState(true);
    sw->SetPosition(0);
    sw->SetLabel("");
    sw->SetBtnVisible(true);
    sw->SetDtBarVisible(true);
    sw->SetColor(static_cast<TColor>(0x343431));
    EXPECT_EQ(hvtest::PixelOf(sw, 0, 24), clFuchsia);
    // The first value that differs does redraw, which proves the marker could have caught the
    // calls above.
    sw->SetBtnState(false);
    EXPECT_NE(hvtest::PixelOf(sw, 0, 24), clFuchsia);
    EXPECT_FALSE(sw->BtnSwitch->BtnState());
}

TEST_F(SwitchExTest, TextsBarAndVisibility) {
    sw->SetLabel("DLY");
    EXPECT_EQ(sw->CaptionLabel()->Caption(), "DLY");
    sw->SetLabel("");
    EXPECT_EQ(sw->CaptionLabel()->Caption(), "");
    sw->SetBtnCaption("A");
    EXPECT_EQ(sw->BtnSwitch->GetCaption(), "A");

    // The first four numbers repeat the bar's starting bounds. TColor holds blue, green, red from
    // the high byte down, so 0x277FFF is red 255, green 127, blue 39.
    TDataBarAcc row{2, 16, 42, 7, 0, 64, 0, -1, 0, static_cast<TColor>(0x277FFF), static_cast<TColor>(0x277FFF)};
    sw->SetParam(row);
    EXPECT_EQ(sw->DataBar()->Max(), 64);
    EXPECT_EQ(sw->DataBar()->UpperColor(), 0x277FFF);
    QImage empty = BarPixels();
    sw->SetPosition(32);
    EXPECT_EQ(sw->DataBar()->Position(), 32);
    // Five columns into the 42-pixel bar, well within the half that position 32 of 64 fills.
    EXPECT_EQ(hvtest::PixelOf(sw, 2 + 5, 16 + 3), 0x277FFF);
    EXPECT_NE(BarPixels(), empty);

    sw->SetBtnVisible(false);
    EXPECT_FALSE(sw->BtnSwitch->Visible());
    EXPECT_EQ(hvtest::PixelOf(sw, 25 + 9, 2 + 7), 0x343431);
    sw->SetDtBarVisible(false);
    EXPECT_FALSE(sw->DataBar()->Visible());
    EXPECT_TRUE(sw->BtnSwitch->Visible());  // shown again, whatever BtnVisible says
    EXPECT_FALSE(sw->BtnVisible());
    EXPECT_EQ(hvtest::PixelOf(sw, 2 + 5, 16 + 3), 0x343431);
}

TEST_F(SwitchExTest, AColourChangesTheBackgroundAndTheCaptionOnly) {
    sw->SetLabel("DLY");
    sw->SetPosition(60);
    QImage lamp = SwitchPixels(), bar = BarPixels();
    sw->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(hvtest::PixelOf(sw, 24, 1), 0x717171);
    EXPECT_EQ(hvtest::PixelOf(sw, 0, 0), 0x717171);  // the caption's field
    EXPECT_EQ(sw->CaptionLabel()->Color(), 0x717171);
    EXPECT_EQ(SwitchPixels(), lamp);
    EXPECT_EQ(BarPixels(), bar);
}
