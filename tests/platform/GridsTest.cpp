// String grids: painting order and canvas, cells and sizes, the current cell
// and the selection under mouse, keys, wheel and scroll messages.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "Forms.h"
#include "Grids.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

std::string Xy(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }

// A grid that notes the clip of each paint pass.
class ClipGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    std::vector<TRect> clips;

protected:
    void Paint() override {
        clips.push_back(Canvas()->ClipRect());
        TStringGrid::Paint();
    }
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 600, 400);
        grid = new ClipGrid(form);
        grid->SetBounds(10, 10, 324, 134);  // 2 of border: 320 x 130 inside
        grid->SetScrollBars(ssNone);
        grid->SetColCount(6);
        grid->SetRowCount(20);
        grid->SetDefaultColWidth(50);   // 51 with its line
        grid->SetDefaultRowHeight(20);  // 21 with its line
        grid->SetParent(form);
        grid->OnSelectCell = [this](TObject*, int c, int r, bool& can) {
            log.push_back("select " + Xy(c, r));
            can = r != refuseRow;
        };
        grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState s, int, int) {
            TGridRect sel = grid->Selection();
            log.push_back("down at " + Xy(sel.Left, sel.Top) + (s.Contains(ssDouble) ? " double" : ""));
        };
        grid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
        grid->OnClick = [this](TObject*) { log.push_back("click " + Xy(grid->Col(), grid->Row())); };
        grid->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
        hvtest::ShowActive(form);
        hvtest::Pump(20);
        log.clear();
    }
    void TearDown() override { delete form; }
    // The middle of a cell in the grid's client area.
    TPoint Mid(int c, int r) {
        TRect rect = grid->CellRect(c, r);
        return TPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }
    void Click(int c, int r, Qt::KeyboardModifiers m = {}) {
        TPoint p = Mid(c, r);
        hvtest::MouseClick(grid, p.X, p.Y, Qt::LeftButton, m);
    }
    TColor At(int x, int y) {
        QImage img = grid->ClientWidget()->grab().toImage();
        return QColorToColor(img.pixelColor(x, y));
    }

    TForm* form = nullptr;
    ClipGrid* grid = nullptr;
    std::vector<std::string> log;
    int refuseRow = -1;
};

}  // namespace

TEST_F(GridTest, PaintDrawsEveryVisibleCellRowsThenColumnsOnOneCanvasClippedOnlyToThePaintRegion) {
    grid->SetColWidths(2, -1);   // hidden
    grid->SetRowHeights(3, -1);  // hidden
    grid->SetDefaultDrawing(false);
    std::vector<std::string> order;
    grid->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState state) {
        order.push_back(Xy(c, r));
        TCanvas* cv = grid->Canvas();
        if (c == 0 && r == 0) {
            // Drawn while painting the corner, far across the other cells.
            cv->Brush()->SetColor(clRed);
            cv->FillRect(TRect(0, 100, 320, 104));
        } else if (c == 1 && r == 1) {
            cv->Brush()->SetColor(clBlue);
            cv->FillRect(rect);
        } else if (c == 3 && r == 1) {
            // A later cell widened over an earlier one.
            EXPECT_FALSE(state.Contains(gdFixed));
            cv->Brush()->SetColor(clLime);
            cv->FillRect(TRect(rect.Left - 60, rect.Top, rect.Right, rect.Bottom));
        }
    };
    grid->Repaint();
    // Rows 0 to 7 show in 130 pixels (row 3 is hidden, row 7 in part), five
    // columns in 320 (0, 1, 3, 4, 5; column 2 is hidden).
    std::vector<std::string> want;
    for (int r : {0, 1, 2, 4, 5, 6, 7})
        for (int c : {0, 1, 3, 4, 5}) want.push_back(Xy(c, r));
    EXPECT_EQ(order, want);
    EXPECT_EQ(At(200, 101), clRed);
    EXPECT_EQ(At(grid->CellRect(1, 1).Left + 20, 30), clLime);
    // A cell text set by program repaints that cell alone.
    grid->SetDefaultDrawing(true);
    hvtest::Pump(20);
    order.clear();
    grid->clips.clear();
    grid->SetCells(4, 2, "dot");
    hvtest::Pump(20);
    EXPECT_EQ(order, (std::vector<std::string>{"4,2"}));
    ASSERT_EQ(grid->clips.size(), 1u);
    EXPECT_EQ(grid->clips[0], grid->CellRect(4, 2));
}

TEST_F(GridTest, CellsSizesAndHiddenColumnsKeepTheirData) {
    grid->SetCells(2, 5, "hidden data");
    grid->SetColWidths(2, -1);
    EXPECT_EQ(grid->CellRect(2, 1), TRect());
    EXPECT_EQ(grid->Cells(2, 5), "hidden data");
    EXPECT_EQ(grid->CellRect(3, 1), TRect(102, 21, 152, 41));  // right after column 1
    EXPECT_EQ(grid->Cells(99, 0), "");
    grid->SetCells(99, 0, "outside");  // takes nothing
    struct Case {
        int x, y, col, row;
    };
    const Case cases[] = {
        {0, 0, 0, 0},    {50, 20, 0, 0},   {51, 21, 1, 1},   {101, 21, 1, 1},
        {102, 21, 3, 1}, {254, 129, 5, 6}, {255, 5, -1, -1}, {-1, 5, -1, -1},
    };
    for (const Case& c : cases) {
        int col = 0, row = 0;
        grid->MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(Xy(col, row), Xy(c.col, c.row)) << c.x << "," << c.y;
    }
    // Growing and cutting keep what stays inside.
    grid->SetCells(5, 19, "corner");
    grid->SetRowCount(25);
    grid->SetColCount(8);
    EXPECT_EQ(grid->Cells(5, 19), "corner");
    EXPECT_EQ(grid->Cells(2, 5), "hidden data");
    EXPECT_EQ(grid->Cells(7, 24), "");
    grid->SetColCount(3);
    EXPECT_EQ(grid->Cells(2, 5), "hidden data");
    grid->SetColCount(6);
    EXPECT_EQ(grid->Cells(5, 19), "");
    EXPECT_EQ(grid->ColWidths(5), 50);
}

TEST_F(GridTest, APressMovesTheCurrentCellBeforeOnMouseDownAndTheReleaseClicks) {
    Click(3, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"select 3,4", "down at 3,4", "click 3,4", "up"}));
    // A refused cell keeps the current one; the press and release still click.
    log.clear();
    refuseRow = 2;
    Click(1, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1,2", "down at 3,4", "click 3,4", "up"}));
    // A fixed cell is asked nothing and clicks nothing.
    log.clear();
    Click(0, 5);
    Click(2, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"down at 3,4", "up", "down at 3,4", "up"}));
}

TEST_F(GridTest, ADoubleClicksSecondPressMovesNothingAndClicksNothing) {
    TPoint p = Mid(2, 3);
    hvtest::MouseDoubleClick(grid, p.X, p.Y);
    EXPECT_EQ(log, (std::vector<std::string>{"select 2,3", "down at 2,3", "click 2,3", "up", "dblclick",
                                             "down at 2,3 double", "up"}));
}

TEST_F(GridTest, ThePressTakesTheFocusSoThatAnOpenEditorCommitsFirst) {
    auto* editor = new TEdit(form);
    editor->SetBounds(400, 10, 100, 21);
    editor->SetParent(form);
    editor->OnExit = [this](TObject*) { log.push_back("editor exit"); };
    editor->SetFocus();
    hvtest::Pump();
    log.clear();
    Click(1, 1);
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(log.front(), "editor exit");
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(GridTest, KeysMoveTheCurrentCellAfterOnKeyDownAndClick) {
    grid->SetFocus();
    hvtest::Pump();
    bool swallow = false;
    grid->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        log.push_back("key " + std::to_string(key));
        if (swallow) key = 0;
    };
    grid->SetRowHeights(2, -1);  // skipped
    hvtest::KeyClick(grid, Qt::Key_Down);
    EXPECT_EQ(log, (std::vector<std::string>{"key 40", "select 1,3", "click 1,3"}));
    log.clear();
    swallow = true;
    hvtest::KeyClick(grid, Qt::Key_Right);
    EXPECT_EQ(log, (std::vector<std::string>{"key 39"}));
    swallow = false;
    log.clear();
    hvtest::KeyClick(grid, Qt::Key_Up);  // row 2 hidden, row 1 next; row 0 is fixed
    hvtest::KeyClick(grid, Qt::Key_Up);
    EXPECT_EQ(log, (std::vector<std::string>{"key 38", "select 1,1", "click 1,1", "key 38"}));
    // Page down moves by the rows that fit and scrolls the new one into view.
    hvtest::KeyClick(grid, Qt::Key_End, QString(), Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 19);
    EXPECT_EQ(grid->TopRow(), 19 - grid->VisibleRowCount() + 1);
    EXPECT_FALSE(grid->CellRect(1, 19).IsEmpty());
}

TEST_F(GridTest, ADragStretchesTheSelectionFromTheCurrentCell) {
    TPoint from = Mid(1, 1), to = Mid(3, 4);
    hvtest::MousePress(grid, from.X, from.Y);
    hvtest::MouseMoveHeld(grid, Mid(2, 2).X, Mid(2, 2).Y);
    hvtest::MouseMoveHeld(grid, to.X, to.Y);
    hvtest::MouseRelease(grid, to.X, to.Y);
    EXPECT_EQ(grid->Selection(), TGridRect(1, 1, 3, 4));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1,1", "down at 1,1", "click 1,1", "up"}));
    // Shift with a click stretches it too.
    Click(2, 5, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), TGridRect(1, 1, 2, 5));
    // A drag from a refused cell stretches nothing.
    refuseRow = 2;
    TPoint refused = Mid(4, 2);
    hvtest::MousePress(grid, refused.X, refused.Y);
    hvtest::MouseMoveHeld(grid, to.X, to.Y);
    hvtest::MouseRelease(grid, to.X, to.Y);
    EXPECT_EQ(grid->Selection(), TGridRect(1, 1, 2, 5));
    refuseRow = -1;
    // Without range selection a drag moves the current cell.
    grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
    hvtest::MousePress(grid, from.X, from.Y);
    hvtest::MouseMoveHeld(grid, to.X, to.Y);
    hvtest::MouseRelease(grid, to.X, to.Y);
    EXPECT_EQ(grid->Selection(), TGridRect(3, 4, 3, 4));
}

// A drag asks OnSelectCell only when it reaches another cell, and with row
// select only when it reaches another row.
TEST_F(GridTest, ADragAsksForEachNewCellOnce) {
    struct Case {
        TGridOptions options;
        std::vector<std::string> want;
    };
    const TGridOptions lines{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    const Case cases[] = {
        {lines, {"select 1,1", "select 2,1", "select 2,2"}},
        {lines + TGridOptions{goRowSelect}, {"select 1,1", "select 2,2"}},
        {lines + TGridOptions{goRowSelect, goRangeSelect}, {"select 1,1"}},
    };
    for (const Case& c : cases) {
        grid->SetOptions(c.options);
        log.clear();
        hvtest::MousePress(grid, Mid(1, 1).X, Mid(1, 1).Y);
        for (TPoint p : {Mid(1, 1), Mid(2, 1), Mid(2, 1) + TPoint(5, 3), Mid(2, 2), Mid(2, 2) + TPoint(-5, 0)})
            hvtest::MouseMoveHeld(grid, p.X, p.Y);
        hvtest::MouseRelease(grid, Mid(2, 2).X, Mid(2, 2).Y);
        std::vector<std::string> asked;
        for (const std::string& line : log)
            if (line.rfind("select", 0) == 0) asked.push_back(line);
        EXPECT_EQ(asked, c.want);
    }
}

TEST_F(GridTest, AnUnhandledWheelMovesTheCurrentRow) {
    grid->SetFocus();
    hvtest::Pump();
    bool handled = false;
    grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& h) { h = handled; };
    hvtest::Wheel(grid, 60, 60, -120);
    EXPECT_EQ(grid->Row(), 2);
    hvtest::Wheel(grid, 60, 60, 240);  // two notches up; row 0 is fixed
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1,2", "click 1,2", "select 1,1", "click 1,1"}));
    handled = true;
    hvtest::Wheel(grid, 60, 60, -120);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, ScrollMessagesMoveTheTopRowWithoutScrollBars) {
    HWND h = grid->Handle();
    int lastTop = 20 - 5;  // five 21-pixel rows fit under the fixed one
    struct Case {
        WORD code;
        int pos, want;
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, 2},       {SB_LINEDOWN, 0, 3},     {SB_LINEUP, 0, 2},         {SB_PAGEDOWN, 0, 7},
        {SB_PAGEUP, 0, 2},         {SB_BOTTOM, 0, lastTop}, {SB_LINEDOWN, 0, lastTop}, {SB_TOP, 0, 1},
        {SB_THUMBPOSITION, 9, 10}, {SB_LINEUP, 0, 9},
    };
    for (const Case& c : cases) {
        SendMessage(h, WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(c.pos)), 0);
        EXPECT_EQ(grid->TopRow(), c.want) << c.code;
    }
    EXPECT_EQ(grid->CellRect(1, 9).Top, 21);
    EXPECT_EQ(grid->CellRect(1, 8), TRect());
    // The release the frames send after scrolling clicks nothing without a press.
    SendMessage(h, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));
}

TEST_F(GridTest, TheSelectionSetByProgramAsksNothingAndRowSelectSpansTheRow) {
    grid->SetSelection(TGridRect(2, 3, 4, 5));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    grid->SetSelection(TGridRect(-1, -1, -1, -1));
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_TRUE(log.empty());
    grid->SetOptions(grid->Options() << goRowSelect);
    Click(3, 5);
    EXPECT_EQ(grid->Selection(), TGridRect(1, 5, 5, 5));
    // Row set by program goes through OnSelectCell and clicks, as a key move does.
    log.clear();
    grid->SetRow(8);
    EXPECT_EQ(log, (std::vector<std::string>{"select 1,8", "click 1,8"}));
    EXPECT_EQ(grid->Selection(), TGridRect(1, 8, 5, 8));
    hvtest::Pump(20);
    // Default drawing: fixed cells in the fixed colour, the selection highlighted.
    grid->SetFixedColor(clTeal);
    hvtest::Pump(20);
    EXPECT_EQ(At(25, 30), clTeal);
    TRect sel = grid->CellRect(4, 8);
    EXPECT_EQ(At(sel.Left + 25, sel.Top + 3), ColorToRGB(clHighlight));
    EXPECT_EQ(At(grid->CellRect(4, 7).Left + 25, grid->CellRect(4, 7).Top + 3), ColorToRGB(clWindow));
}

// A selected row is highlighted up to the client's edge, also across a last
// column that shows only in part, on the screen after the selection moved as
// well as in a full repaint.
TEST_F(GridTest, ASelectedRowIsHighlightedAcrossItsPartlyVisibleLastColumn) {
    grid->SetScrollBars(ssVertical);  // 303 wide: column 5 (255 to 305) shows in part
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 20; ++r) grid->SetCells(c, r, "a text longer than its cell");
    auto* other = new TEdit(form);
    other->SetBounds(400, 300, 50, 21);
    other->SetParent(form);
    struct Case {
        const char* name;
        bool rowSelect, focused;
    };
    const Case cases[] = {{"row select, focused", true, true},
                          {"row select, not focused", true, false},
                          {"row set as the selection", false, false}};
    const TColor highlight = ColorToRGB(clHighlight);
    for (const Case& c : cases) {
        TGridOptions o = grid->Options() - TGridOptions{goRowSelect};
        grid->SetOptions(c.rowSelect ? o << goRowSelect : o);
        if (c.focused) grid->SetFocus();
        else other->SetFocus();
        for (int row : {3, 4}) {
            if (c.rowSelect) grid->SetRow(row);
            else grid->SetSelection(TGridRect(1, row, 5, row));
            hvtest::Pump(20);
            ASSERT_EQ(grid->ClientWidth(), 303);
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(form->Widget()->winId()).toImage();
            const QPoint origin = grid->ClientWidget()->mapTo(form->Widget(), QPoint(0, 0));
            const QImage full = grid->ClientWidget()->grab().toImage();
            int screenOff = 0, fullOff = 0;
            for (int col = 1; col < 6; ++col) {
                const TRect cell = grid->CellRect(col, row);
                for (int x = cell.Left + 1; x < std::min(cell.Right, 303); ++x) {
                    const int y = cell.Top + 1;
                    screenOff += QColorToColor(screen.pixelColor(origin.x() + x, origin.y() + y)) != highlight;
                    fullOff += QColorToColor(full.pixelColor(x, y)) != highlight;
                }
            }
            EXPECT_EQ(screenOff, 0) << c.name << ", row " << row;
            EXPECT_EQ(fullOff, 0) << c.name << ", row " << row;
        }
    }
}

TEST_F(GridTest, ColumnsSizeByDraggingTheirLineInTheFixedRow) {
    grid->SetOptions(grid->Options() << goColSizing);
    int edge = grid->CellRect(1, 0).Right;  // 101
    hvtest::MousePress(grid, edge, 10);
    hvtest::MouseMoveHeld(grid, edge + 30, 10);
    hvtest::MouseRelease(grid, edge + 30, 10);
    EXPECT_EQ(grid->ColWidths(1), 80);
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));  // sizing is no press of a cell
}

TEST_F(GridTest, AVerticalScrollBarShowsWhenTheRowsDoNotFitAndMovesTheTopRow) {
    grid->SetScrollBars(ssVertical);
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : grid->Widget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(grid->Widget()));
    EXPECT_EQ(grid->ClientWidth(), 320 - 17);
    EXPECT_EQ(bar->maximum(), 15 - 1);  // top rows 1 to 15
    bar->setValue(4);                   // the operator drags it
    EXPECT_EQ(grid->TopRow(), 5);
    grid->SetTopRow(9);
    EXPECT_EQ(bar->value(), 8);
    grid->SetRowCount(4);  // now everything fits
    EXPECT_FALSE(bar->isVisibleTo(grid->Widget()));
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->ClientWidth(), 320);
}

// A range of the program's own replaces the rows' one: the bar shows only
// while that range is not empty, its positions spread over the top rows
// (the first and the last position reach the first and the last top row),
// and thumb positions of scroll messages are positions of that range.
TEST_F(GridTest, AVerticalScrollRangeOfTheProgramsOwnSpreadsOverTheTopRows) {
    grid->SetScrollBars(ssVertical);
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : grid->Widget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    const int lastTop = 15;  // rows 15 to 19 fill the 130 pixels under the fixed row

    grid->SetVertScrollRange(0, 0);
    EXPECT_FALSE(bar->isVisibleTo(grid->Widget())) << "an empty range hides the bar although the rows do not fit";
    EXPECT_EQ(grid->ClientWidth(), 320);
    SendMessage(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(grid->TopRow(), 2) << "the rows still scroll";
    grid->SetTopRow(1);

    grid->SetVertScrollRange(0, 20 * 32 - 320);
    ASSERT_TRUE(bar->isVisibleTo(grid->Widget()));
    EXPECT_EQ(grid->ClientWidth(), 320 - 17);
    int min = -1, max = -1;
    grid->GetVertScrollRange(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 320);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 320);
    const struct { int pos, top; } drags[] = {{0, 1}, {320, lastTop}, {160, 8}, {150, 8}, {10, 1}, {12, 2}};
    for (const auto& d : drags) {
        bar->setValue(d.pos);  // the operator drags it
        EXPECT_EQ(grid->TopRow(), d.top) << d.pos;
    }
    grid->SetTopRow(lastTop);
    EXPECT_EQ(bar->value(), 320);
    EXPECT_EQ(grid->VertScrollPos(), 320);
    grid->SetTopRow(8);
    EXPECT_EQ(bar->value(), 160);
    SendMessage(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 320), 0);
    EXPECT_EQ(grid->TopRow(), lastTop);
    SendMessage(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 23), 0);
    EXPECT_EQ(grid->TopRow(), 2);

    // More rows keep the range the program gave; clearing it returns to the rows'.
    grid->SetRowCount(30);
    grid->GetVertScrollRange(min, max);
    EXPECT_EQ(max, 320);
    grid->ClearVertScrollRange();
    grid->GetVertScrollRange(min, max);
    EXPECT_EQ(max, 25 - 1);
    EXPECT_EQ(bar->maximum(), 24);
}

// The frames' wheel sends a scroll and then a button-up while the button may
// still be held: the button-up ends the drag, so later moves stretch nothing.
TEST_F(GridTest, AButtonUpAfterAScrollMessageEndsADragSelection) {
    TPoint from = Mid(1, 2), to = Mid(3, 4);
    hvtest::MousePress(grid, from.X, from.Y);
    hvtest::MouseMoveHeld(grid, Mid(2, 3).X, Mid(2, 3).Y);
    SendMessage(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, 0);
    const TGridRect ended = grid->Selection();
    hvtest::MouseMoveHeld(grid, to.X, to.Y);
    EXPECT_EQ(grid->Selection(), ended);
    hvtest::MouseRelease(grid, to.X, to.Y);
    EXPECT_EQ(grid->Selection(), ended);
}

// A single border is a sunken edge of two pixels, or without Ctl3D a flat
// line of one: 36 rows of 17 (18 with their lines) fit 650 pixels only so.
TEST_F(GridTest, AFlatBorderTakesOnePixelOfEachSide) {
    grid->SetBounds(10, 10, 200, 650);
    grid->SetRowCount(36);
    grid->SetFixedRows(2);
    grid->SetDefaultRowHeight(17);
    EXPECT_EQ(grid->VisibleRowCount(), 33);
    grid->SetCtl3D(false);
    EXPECT_EQ(grid->VisibleRowCount(), 34);
    EXPECT_EQ(grid->ClientWidget()->geometry(), QRect(1, 1, 198, 648));
    grid->SetBorderStyle(bsNone);
    EXPECT_EQ(grid->ClientWidget()->geometry(), QRect(0, 0, 200, 650));
}
