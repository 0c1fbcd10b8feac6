// The assign switch panel: its five Types, the switch on exactly for 1 with a
// layout pass only when the Type or the state changes, the caption that lasts
// until the next layout, and the event of a click.
#include <gtest/gtest.h>

#include "Assignpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

using CountingAssignPanel = hvtest::Counting<TAssignPanel>;

// Gives each test its own form; Make puts a panel on it whose switch event goes to a log, which a
// test compares after driving the panel by data or by clicks.
class AssignPanelTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        // Wide and high enough for both sizes used here: at 5,5 the panel ends at 119, 91 as made
        // and at 885, 65 once stretched.
        Fit(900, 100);
    }
    // Chooses between the constructor with a SimpleMode, here 3, and the one with the owner alone.
    // The handler is attached after construction, so nothing from the constructor can reach the
    // log.
    CountingAssignPanel* Make(bool withSimpleMode) {
        auto* p = Place(withSimpleMode ? new CountingAssignPanel(form, 3) : new CountingAssignPanel(form), 5, 5);
        p->OnMainSwitchChange = Log(p, "main");
        return p;
    }
};

// One panel takes the rows in turn, so each layout must also undo the one before: Type 2 moves the
// switch to 70, 5 and Type 3 has to bring it back to 40, 35. Places and captions are checked on
// hidden controls too.
TEST_F(AssignPanelTest, EveryTypePlacesTheSwitchAndCaptions) {
    struct Row {
        int type;
        bool sw;
        int swLeft, swTop;
        const char* swCaption;
        bool label0;
        int left0, top0;
        const char* text0;
        bool label1;
    };
    const Row rows[] = {
        {0, true, 40, 35, "ON", true, 25, 55, "MAIN", false},
        {1, false, 40, 35, "ON", false, 25, 55, "MAIN", false},
        {2, true, 70, 5, "ON", true, 0, 5, "MAIN", false},
        {3, true, 40, 35, "", true, 25, 65, "P-NOTCH", true},
        {4, true, 764, 5, "", true, 749, 30, "AEC RESET", false},
    };
    CountingAssignPanel* p = Make(true);
    EXPECT_EQ(p->BoundsRect(), Bounds(5, 5, 114, 86));
    p->SetBounds(5, 5, 880, 60);  // as the AEC view stretches it
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        p->SetChData(3, r.type, 0);
        EXPECT_EQ(p->MainSwitch->Visible(), r.sw);
        EXPECT_EQ(p->MainSwitch->BoundsRect().TopLeft(), TPoint(r.swLeft, r.swTop));
        EXPECT_EQ(p->MainSwitch->GetCaption(), r.swCaption);
        EXPECT_EQ(p->MainSwitch->BtnCode(), csLOrange);
        EXPECT_EQ(p->Label(0)->Visible(), r.label0);
        EXPECT_EQ(p->Label(0)->BoundsRect(), Bounds(r.left0, r.top0, 65, 16));
        EXPECT_EQ(p->Label(0)->Caption(), r.text0);
        EXPECT_EQ(p->Label(1)->Visible(), r.label1);
        if (r.label1) {
            EXPECT_EQ(p->Label(1)->BoundsRect(), Bounds(27, 80, 65, 16));
            EXPECT_EQ(p->Label(1)->Caption(), "START");
        }
    }
    // Type 1 hides the switch and both captions, so a point just inside the switch's place must
    // show the plain background.
    p->SetChData(3, 1, 0);
    EXPECT_EQ(hvtest::PixelOf(p, 57, 45), static_cast<TColor>(0x343431));
}

TEST_F(AssignPanelTest, TheOwnerOnlyConstructorMakesOneCaption) {
    CountingAssignPanel* p = Make(false);
    EXPECT_EQ(p->SimpleMode, 1);
    EXPECT_EQ(p->Label(1), nullptr);
    // Type 3 is the one that uses a second caption, so its layout must also work where Label(1) is
    // null.
    p->SetChData(0, 3, 1);
    EXPECT_EQ(p->Label(0)->Caption(), "P-NOTCH");
    EXPECT_TRUE(p->MainSwitch->BtnState());
}

TEST_F(AssignPanelTest, OnlyOneIsOnAndOnlyANewTypeOrStateLaysOut) {
    CountingAssignPanel* p = Make(true);
    struct Step {
        int type;
        unsigned char value;
        bool on;
        int layouts;  // since the window was made (which lays out once)
    };
    // Taken as the base, so the layouts column counts only what SetChData causes.
    const int made = p->layouts;
    EXPECT_EQ(made, 1);
    // The switch starts on: value 0 is a new state.
    const Step steps[] = {{0, 0, false, 1}, {0, 0, false, 1}, {0, 2, false, 1},
                          {0, 1, true, 2},  {3, 1, true, 3},  {3, 255, false, 4}};
    // The state is compared, not the byte: 2 after 0 is still off and lays out nothing, while 255
    // after 1 turns the switch off and does.
    for (const Step& s : steps) {
        p->SetChData(9, s.type, s.value);
        EXPECT_EQ(p->MainSwitch->BtnState(), s.on) << s.type << "/" << int(s.value);
        EXPECT_EQ(p->layouts - made, s.layouts) << s.type << "/" << int(s.value);
        EXPECT_EQ(p->ChNumber(), 9);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(AssignPanelTest, ACaptionShowsUntilTheNextLayout) {
    CountingAssignPanel* p = Make(true);
    // Settles Type 0 and the off state first. The switch starts on, so without this the next call
    // with 0 would lay out and replace the caption.
    p->SetChData(1, 0, 0);
    p->SetCaption("MTX");
    EXPECT_EQ(p->Label(0)->Caption(), "MTX");
    EXPECT_EQ(p->Caption(), "MTX");
    p->SetChData(1, 0, 0);  // no layout: the caption stays
    EXPECT_EQ(p->Label(0)->Caption(), "MTX");
    p->SetChData(1, 0, 1);  // a new state lays out
    EXPECT_EQ(p->Label(0)->Caption(), "MAIN");
}

TEST_F(AssignPanelTest, AClickRaisesTheEventAndTheSwitchStaysAsClicked) {
    CountingAssignPanel* p = Make(true);
    // Starts on, so the first click reports off and the second on.
    p->SetChData(1, 4, 1);
    hvtest::MouseClick(p->MainSwitch, 10, 10);
    EXPECT_FALSE(p->MainSwitch->BtnState());
    hvtest::MouseClick(p->MainSwitch, 10, 10);
    EXPECT_EQ(Take(), (Events{"main off", "main on"}));
}

}  // namespace
