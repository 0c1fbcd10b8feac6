// Speed buttons: groups with one button down, Down by program, clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "TestSupport.h"

namespace {

class SpeedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        panel = new TPanel(form);
        panel->SetBounds(0, 0, 200, 150);
        panel->SetParent(form);
        for (int i = 0; i < 3; ++i) {
            auto* b = new TSpeedButton(form);
            b->SetBounds(10, 10 + 30 * i, 80, 25);
            b->SetCaption(UnicodeString("page ") + IntToStr(i));
            b->SetGroupIndex(1);
            b->SetFlat(true);
            b->SetParent(panel);
            b->OnClick = [this, i, b](TObject*) {
                log.push_back("click " + std::to_string(i) + (b->Down() ? " down" : " up"));
            };
            buttons.push_back(b);
        }
        // The same group index under another parent is another group.
        other = new TSpeedButton(form);
        other->SetGroupIndex(1);
        other->SetBounds(210, 10, 60, 25);
        other->SetParent(form);
        other->SetDown(true);
        buttons[0]->SetDown(true);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    std::vector<bool> Downs() const {
        std::vector<bool> d;
        for (TSpeedButton* b : buttons) d.push_back(b->Down());
        return d;
    }
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    std::vector<TSpeedButton*> buttons;
    TSpeedButton* other = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SpeedButtonTest, AClickPutsTheButtonDownBeforeItsClickAndTheOthersGoUp) {
    EXPECT_EQ(Downs(), (std::vector<bool>{true, false, false}));
    hvtest::MouseClick(buttons[2], 5, 5);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
    // The button already down stays down and still clicks.
    hvtest::MouseClick(buttons[2], 5, 5);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"click 2 down", "click 2 down"}));
    EXPECT_TRUE(other->Down());
    // A press let go outside the button is no click.
    hvtest::MousePress(buttons[1], 5, 5);
    hvtest::MouseMoveHeld(buttons[1], 150, 5);
    hvtest::MouseRelease(buttons[1], 150, 5);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SpeedButtonTest, DownSetByProgramMovesTheGroupAndRaisesNothing) {
    buttons[1]->SetDown(true);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, true, false}));
    buttons[1]->SetDown(false);  // no other goes down, so it stays
    EXPECT_EQ(Downs(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());
    // With AllowAllUp (shared by the group) the down button comes up again.
    buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[2]->AllowAllUp());
    hvtest::MouseClick(buttons[1], 5, 5);
    EXPECT_EQ(Downs(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"click 1 up"}));
    // Without a group a button never stays down.
    auto* single = new TSpeedButton(form);
    single->SetParent(panel);
    single->SetDown(true);
    EXPECT_FALSE(single->Down());
    buttons[2]->SetDown(true);
    buttons[2]->SetGroupIndex(0);
    EXPECT_FALSE(buttons[2]->Down());
}

TEST_F(SpeedButtonTest, AFlatButtonShowsAFrameOnlyUnderTheMouseOrDown) {
    auto frameAt = [&](TSpeedButton* b) {
        QImage img = hvtest::Grab(panel);
        return QColorToColor(img.pixelColor(b->Left(), b->Top() + 10));
    };
    TColor face = QColorToColor(hvtest::Grab(panel).pixelColor(buttons[1]->Left() + 40, buttons[1]->Top() + 2));
    EXPECT_EQ(frameAt(buttons[1]), face);  // up, mouse elsewhere: no frame
    EXPECT_NE(frameAt(buttons[0]), face);  // down: a sunken frame
    hvtest::MouseMove(buttons[1], 5, 5);
    hvtest::Pump();
    EXPECT_NE(frameAt(buttons[1]), face);  // under the mouse: a raised frame
    hvtest::MouseMove(panel, 150, 140);
    hvtest::Pump();
    EXPECT_EQ(frameAt(buttons[1]), face);
}
