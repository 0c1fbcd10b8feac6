// The input patch grid on its page: what the cells show from the input
// patch table, which event each click and key raises, the right that blocks
// editing, the hover texts the main window reads, and the scrolling.
#include <string>
#include <vector>

#include "Hv470inputpatchpanel.h"
#include "Inpatchpnl.h"
#include "PatchGridSupport.h"
#include "Setdata.h"

using namespace patchtest;

namespace {

// One change event as the frame raised it, with channel and source counted as in the patch table:
// channel 0 is INPUT 1, and source 0 would mean no source.
struct Raised {
    int ch, source;
    bool on;
    friend bool operator==(const Raised&, const Raised&) = default;
};

// The page makes the frame, and the frame draws the grid from the patch table; events come back
// through one handler into raised. Tests write the table or withdraw the right first and then call
// Make, since showing the page does the first fill.
class InPatchTest : public PatchGridTest {
protected:
    // An ASSERT leaves only the function it stands in, so a failure here returns from Make while
    // the calling test goes on with g still null.
    void Make() {
        page = ShowPage<TFmHV470InputPatchPanel>();
        // The hover test listens on this main window for the frame's notices.
        page->MainForm = main;
        f = page->FrameAs<TFmInPatchPnl>();
        ASSERT_NE(f, nullptr) << "the registered factory made the frame";
        g = f->GridInputGrp;
        f->OnInputGrpChange = [this](USHORT ch, USHORT source, BOOL on) { raised.push_back({ch, source, on != 0}); };
    }
    TFmHV470InputPatchPanel* page = nullptr;
    TFmInPatchPnl* f = nullptr;
    TStringGrid* g = nullptr;
    std::vector<Raised> raised;
};

TEST_F(InPatchTest, TheFillShowsOneDotPerColumnWhereTheDataRoutes) {
    auto& patch = hvtest::Cur470().PatchUnit.InputPatch;
    patch[0] = 19;   // INPUT 1 from Dante 1
    patch[4] = 1;    // INPUT 5 from Analog 1
    patch[31] = 34;  // INPUT 32 from Dante 16
    patch[48] = 12;  // BUS 1 from Analog ST 2R
    patch[82] = 17;  // MATRIX 16 from USB L
    patch[5] = 35;   // beyond the sources: no dot
    patch[6] = 255;
    patch[40] = 3;  // INPUT 41 has no column
    Make();
    // A source value v stands in row v + 1, so 19 gives row 20. Inputs 0-31 take column ch + 3,
    // buses from 48 on ch - 13 and matrices from 67 on ch - 16: 48 lands in 35 and 82 in 66. Dots
    // lists row by row, which explains the order.
    EXPECT_EQ(Dots(g, 3, 67, 2, 35), (std::vector<std::string>{"7:2", "35:13", "66:18", "3:20", "34:35"}));

    // A refill follows the data and leaves no stale dot.
    patch[0] = 0;
    // Channel 6 held 255 and had no dot; the valid source 2 now puts one at column 9, row 3.
    patch[6] = 2;
    page->Refresh();
    EXPECT_EQ(Dots(g, 3, 67, 2, 35), (std::vector<std::string>{"7:2", "9:3", "35:13", "66:18", "34:35"}));
}

TEST_F(InPatchTest, TheLabelsNameTheSourcesAndDestinations) {
    Make();
    // Group titles stand over the last column of their group: 34, 50 and 66. An ST pair has its
    // number on the lower of its two rows, so row 10 has an empty number beside L and row 11 has
    // "1" beside R.
    const struct {
        int col, row;
        const char* text;
    } cells[] = {
        {0, 2, "Analog"},
        {0, 3, "(MONO)"},
        {0, 10, "Analog"},
        {0, 11, "(ST)"},
        {0, 18, "USB"},
        {0, 19, "(ST)"},
        {0, 20, "Dante"},
        {2, 2, "1"},
        {2, 9, "8"},
        {2, 10, "L"},
        {2, 11, "R"},
        {1, 11, "1"},
        {1, 17, "4"},
        {1, 10, ""},
        {2, 19, "R"},
        {2, 35, "16"},
        {34, 0, "CH INPUT"},
        {50, 0, "BUS SUBIN"},
        {66, 0, "MATRIX SUBIN"},
        {3, 1, "1"},
        {34, 1, "32"},
        {35, 1, "1"},
        {66, 1, "16"},
        {67, 1, ""},
    };
    for (const auto& c : cells) EXPECT_EQ(g->Cells(c.col, c.row).ToUtf8(), c.text) << c.col << ":" << c.row;
}

TEST_F(InPatchTest, ClicksToggleTheCellAndRaiseTheChangeOfItsChannelAndSource) {
    hvtest::Cur470().PatchUnit.InputPatch[0] = 19;
    Make();
    // The event carries the row's source even when the dot is removed: column 3, row 20 gives
    // channel 0, source 19 and false, not source 0.
    const struct {
        int col, row;
        Qt::MouseButton button;
        std::vector<Raised> events;
    } cases[] = {
        {35, 13, Qt::LeftButton, {{48, 12, true}}},  // BUS 1 from Analog ST 2R
        {3, 20, Qt::LeftButton, {{0, 19, false}}},   // the dot removed
        {66, 2, Qt::LeftButton, {{82, 1, true}}},    // MATRIX 16 from Analog 1
        {51, 35, Qt::LeftButton, {{67, 34, true}}},  // MATRIX 1 from Dante 16, the last row
        {10, 5, Qt::RightButton, {}},                // a right click changes nothing
        {1, 5, Qt::LeftButton, {}},                  // a label cell
        {20, 1, Qt::LeftButton, {}},                 // a header cell
        {67, 5, Qt::LeftButton, {}},                 // the spare column
    };
    for (const auto& c : cases) {
        raised.clear();
        // Label and header cells hold texts of their own, so for clicks without an event the text
        // is compared with what stood there before, not with empty.
        const UnicodeString before = g->Cells(c.col, c.row);
        ClickCell(g, c.col, c.row, c.button);
        EXPECT_EQ(raised, c.events) << c.col << ":" << c.row;
        if (c.events.empty()) EXPECT_EQ(g->Cells(c.col, c.row), before) << c.col << ":" << c.row;
        else EXPECT_EQ(!g->Cells(c.col, c.row).IsEmpty(), c.events[0].on) << c.col << ":" << c.row;
    }
    // Rows 0 and 1 are headers, so 2 is the top row of an unscrolled grid.
    EXPECT_EQ(g->TopRow(), 2) << "every row fits: nothing scrolled";
}

TEST_F(InPatchTest, ASecondSourceShowsTwoDotsUntilTheOwnersRepaintLeavesTheClickedOne) {
    hvtest::Cur470().PatchUnit.InputPatch[3] = 2;
    Make();
    // The owner stores the change as the main window does, then refreshes.
    f->OnInputGrpChange = [](USHORT ch, USHORT source, BOOL on) { SetInputPatch(1, ch, on ? BYTE(source) : 0); };
    // The frame sets the clicked cell without looking for another dot in the column. Column 6 is
    // channel 3, whose source 2 stands in row 3, so rows 3 and 10 both show dots until the refill.
    ClickCell(g, 6, 10);
    EXPECT_EQ(Dots(g, 6, 6, 2, 35), (std::vector<std::string>{"6:3", "6:10"}));
    page->Refresh();
    EXPECT_EQ(Dots(g, 6, 6, 2, 35), (std::vector<std::string>{"6:10"}));
    // The plus turns the byte into an int, so that a failure prints a number and not a character.
    EXPECT_EQ(+hvtest::Cur470().PatchUnit.InputPatch[3], 9);
    // Clicking the dot empties the channel's entry.
    ClickCell(g, 6, 10);
    page->Refresh();
    EXPECT_EQ(+hvtest::Cur470().PatchUnit.InputPatch[3], 0);
    EXPECT_TRUE(Dots(g, 3, 66, 2, 35).empty());
}

TEST_F(InPatchTest, ADoubleClickIsTwoPressesThatSetAndClearTheDot) {
    Make();
    const TPoint p = CellCentre(g, 8, 5);
    // Qt delivers the second press as a double-click event of its own. The frame has to treat it
    // like a press, or the dot would stay set after one event.
    hvtest::MouseDoubleClick(g, p.X, p.Y);
    hvtest::Pump();
    EXPECT_EQ(raised, (std::vector<Raised>{{5, 4, true}, {5, 4, false}}));
    EXPECT_TRUE(g->Cells(8, 5).IsEmpty());
}

TEST_F(InPatchTest, EnterTogglesAndDeleteClearsOnlyADot) {
    hvtest::Cur470().PatchUnit.InputPatch[50] = 7;  // BUS 3 from Analog 7
    Make();
    // The cases build on each other: the second Delete finds the cell the first one emptied, the
    // second Return removes the dot the first one set, and Space finds the dot left by the Return
    // before it.
    const struct {
        int col, row;
        Qt::Key key;
        std::vector<Raised> events;
        bool dotAfter;
    } cases[] = {
        {37, 8, Qt::Key_Delete, {{50, 7, false}}, false},
        {37, 8, Qt::Key_Delete, {}, false},  // nothing left to clear
        {37, 8, Qt::Key_Return, {{50, 7, true}}, true},
        {37, 8, Qt::Key_Return, {{50, 7, false}}, false},
        {4, 21, Qt::Key_Return, {{1, 20, true}}, true},
        {4, 21, Qt::Key_Space, {}, true},  // other keys are the grid's
    };
    for (const auto& c : cases) {
        raised.clear();
        KeyOnCell(g, c.col, c.row, c.key);
        EXPECT_EQ(raised, c.events) << c.col << ":" << c.row << " key " << c.key;
        EXPECT_EQ(!g->Cells(c.col, c.row).IsEmpty(), c.dotAfter) << c.col << ":" << c.row;
    }
}

TEST_F(InPatchTest, NothingIsEditedBeforeARoutingCellWasPicked) {
    Make();
    EXPECT_FALSE(f->CellPicked);
    // Focus alone must not count as a pick; otherwise Enter would toggle whatever cell the grid
    // has selected on its own.
    g->SetFocus();
    hvtest::KeyClick(g, Qt::Key_Return);
    hvtest::Pump();
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Dots(g, 3, 66, 2, 35).empty());
}

TEST_F(InPatchTest, WithoutTheRightNoCellIsPickedAndNothingChangesButTheHoverStillWorks) {
    hvtest::Cur470().PatchUnit.InputPatch[0] = 19;
    DenyPatchRights();
    // Confirms that the denial took hold; with the right still given, the checks below would test
    // something else.
    ASSERT_EQ(CheckPermission(66), 0);
    Make();
    EXPECT_FALSE(f->Permitted);
    // Covers a cell with a dot and an empty one, first by mouse and then by key, so neither
    // clearing nor setting gets through.
    ClickCell(g, 3, 20);
    ClickCell(g, 8, 8);
    KeyOnCell(g, 3, 20, Qt::Key_Delete);
    KeyOnCell(g, 9, 9, Qt::Key_Return);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(f->CellPicked);
    EXPECT_EQ(Dots(g, 3, 66, 2, 35), (std::vector<std::string>{"3:20"}));
    HoverCell(g, 3, 20);
    EXPECT_EQ(f->PatchTypeName.ToUtf8(), "Dante-1");
}

TEST_F(InPatchTest, TheHoverTextsAreSetBeforeTheMainWindowIsTold) {
    Make();
    std::vector<std::string> seen;
    // The texts are read inside the notice itself. If the frame sent it before setting them, the
    // texts of the previous cell would be recorded here.
    main->seen = [&](LPARAM lp) {
        seen.push_back(std::to_string(lp) + " " + f->PatchTypeName.ToUtf8() + " | " + f->InputTypeName.ToUtf8());
    };
    // Cells outside the routing area must clear both texts; otherwise the main window would go on
    // showing the last source and destination.
    const struct {
        int col, row;
        const char* told;
    } cases[] = {
        {35, 13, "0 Analog(ST)-2R | BUS SUBIN:1"},
        {3, 2, "0 Analog(MONO)-1 | CH INPUT:1"},
        {66, 19, "0 USB(ST)-R | MATRIX SUBIN:16"},
        {20, 35, "0 Dante-16 | CH INPUT:18"},
        {34, 10, "0 Analog(ST)-1L | CH INPUT:32"},
        {1, 5, "0  | "},
        {40, 0, "0  | "},
        {67, 8, "0  | "},
    };
    for (const auto& c : cases) {
        seen.clear();
        HoverCell(g, c.col, c.row);
        ASSERT_FALSE(seen.empty()) << c.col << ":" << c.row;
        // A hover may send more than one notice, so the last one counts.
        EXPECT_EQ(seen.back(), c.told) << c.col << ":" << c.row;
    }
}

TEST_F(InPatchTest, TheWheelScrollsOnlyWhileTheBarShows) {
    Make();
    const int top = g->TopRow();
    hvtest::Wheel(g, 100, 100, -120);
    hvtest::Pump();
    EXPECT_EQ(f->ScrollPos, 0);
    EXPECT_EQ(f->ScrollBarV->Position(), 0);
    EXPECT_EQ(g->TopRow(), top);

    // Shown, the bar and ScrollPos follow each notch within 0..12, and its
    // own codes jump or step.
    f->ScrollBarV->SetVisible(true);
    hvtest::Wheel(g, 100, 100, -120);
    hvtest::Pump();
    EXPECT_EQ(f->ScrollPos, 1);
    // Two notches back from position 1: the first reaches 0, the second must stop there.
    hvtest::Wheel(g, 100, 100, 120);
    hvtest::Wheel(g, 100, 100, 120);
    hvtest::Pump();
    EXPECT_EQ(f->ScrollPos, 0);
    const struct {
        TScrollCode code;
        // The codes run in sequence from 0. Page down and page up jump to the ends, 12 and 0,
        // whatever position comes with them; tracking takes the given 5; the end of scrolling
        // ignores its 9 and leaves 5, from which line down reaches 6.
        int pos, after;
    } codes[] = {{scPageDown, 3, 12}, {scTrack, 5, 5}, {scEndScroll, 9, 5}, {scLineDown, 6, 6}, {scPageUp, 4, 0}};
    for (const auto& c : codes) {
        int pos = c.pos;
        f->ScrollBarVScroll(f->ScrollBarV, c.code, pos);
        EXPECT_EQ(f->ScrollPos, c.after) << int(c.code);
    }
}

}  // namespace
