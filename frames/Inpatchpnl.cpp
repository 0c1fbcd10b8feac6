/*
 * Shows the HV470 input patch as a dot matrix and turns clicks and keys on it into routing events.
 * The constructor writes the labels into the cells, and drawing and hover texts read them back
 * from there. SetCurData fills the dots from the record; an edit changes the dot in the grid first
 * and then reports channel and source through OnInputGrpChange, without touching the record. Edits
 * depend on two shared flags: Permitted, set by UpdatePermit, and CellPicked, set when the grid
 * asks whether a cell may be selected.
 */
#include "Inpatchpnl.h"

#include "Hvcommon.h"
#include "Permission.h"

namespace {

constexpr int kCols = 68, kRows = 36;
constexpr int kFirstCol = 3, kLastCol = 66;  // the routing columns
constexpr int kFirstRow = 2, kLastRow = 35;  // the routing rows
constexpr int kRowHeight = 17;
// The last position a bar can reach is range - page + 1, here 49 - 38 + 1 = 12, so this must
// change together with the MakeScrollBar call.
constexpr int kScrollMax = 12;  // bar range 0..49, page 38

// Also turns away the -1 that the mouse handlers start from when no cell is hit.
bool RoutingCell(int col, int row) {
    return col >= kFirstCol && col <= kLastCol && row >= kFirstRow && row <= kLastRow;
}

// The source groups by row, with their hover prefixes.
const char* SourceGroup(int row) {
    if (row >= 2 && row <= 9) return "Analog(MONO)";
    if (row >= 10 && row <= 17) return "Analog(ST)";
    if (row >= 18 && row <= 19) return "USB(ST)";
    if (row >= 20 && row <= 35) return "Dante";
    return nullptr;
}

// The destination groups by column.
const char* DestGroup(int col) {
    if (col >= 3 && col <= 34) return "CH INPUT";
    if (col >= 35 && col <= 50) return "BUS SUBIN";
    if (col >= 51 && col <= 66) return "MATRIX SUBIN";
    return nullptr;
}

UnicodeString Num(int n) { return UnicodeString().sprintf("%d", n); }

}  // namespace

TFmInPatchPnl::TFmInPatchPnl(TComponent* owner) : TPatchGridFrame(owner, "FmInPatchPnl", 1560, 744) {
    LblInPatch = MakeCaption("LblInPatch", 5, 1570, "Analog, USB, Dante \u2192 CH INPUT, BUS SUBIN, MATRIX SUBIN");
    GridInputGrp = MakeGrid("GridInputGrp", 1570, 650, kCols, kRows, 3,
                            TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                         goDrawFocusSelected, goThumbTracking});
    GridInputGrp->Font()->SetHeight(-12);
    GridInputGrp->Font()->SetColor(kGridCream);
    GridInputGrp->SetDefaultRowHeight(kRowHeight);
    GridInputGrp->SetColWidths(0, 93);
    GridInputGrp->SetColWidths(1, 15);
    GridInputGrp->SetColWidths(2, 15);
    for (int c = 3; c < kCols; ++c) GridInputGrp->SetColWidths(c, 21);
    ScrollBarV = MakeScrollBar(1546, 60, 610, 49, 38);
    Image1 = MakeCornerImage(112, 40, TArrow::RisingRight);

    // The source labels.
    GridInputGrp->SetCells(0, 2, LoadResStr(5007));
    GridInputGrp->SetCells(0, 3, LoadResStr(5031));
    GridInputGrp->SetCells(0, 10, LoadResStr(5007));
    GridInputGrp->SetCells(0, 11, LoadResStr(5032));
    GridInputGrp->SetCells(0, 18, LoadResStr(5008));
    GridInputGrp->SetCells(0, 19, LoadResStr(5032));
    GridInputGrp->SetCells(0, 20, LoadResStr(5030));
    for (int r = 2; r <= 9; ++r) GridInputGrp->SetCells(2, r, Num(r - 1));
    // A stereo pair takes two rows, L on the even and R on the odd one. The pair number stands in
    // column 1 of the odd row alone: row 13 gives (13 - 10) / 2 + 1 = 2.
    for (int r = 10; r <= 17; ++r) {
        GridInputGrp->SetCells(2, r, r % 2 == 0 ? "L" : "R");
        if (r % 2 == 1) GridInputGrp->SetCells(1, r, Num((r - 10) / 2 + 1));
    }
    GridInputGrp->SetCells(2, 18, "L");
    GridInputGrp->SetCells(2, 19, "R");
    for (int r = 20; r <= 35; ++r) GridInputGrp->SetCells(2, r, Num(r - 19));
    // The destination labels.
    GridInputGrp->SetCells(34, 0, LoadResStr(5004));
    // A group title stands in the last column of its group (34, 50, 66), because GridDrawCell
    // stretches that cell to the left over the rest of the group.
    GridInputGrp->SetCells(50, 0, LoadResStr(5005));
    GridInputGrp->SetCells(66, 0, LoadResStr(5006));
    for (int c = 3; c <= 34; ++c) GridInputGrp->SetCells(c, 1, Num(c - 2));
    for (int c = 35; c <= 50; ++c) GridInputGrp->SetCells(c, 1, Num(c - 34));
    for (int c = 51; c <= 66; ++c) GridInputGrp->SetCells(c, 1, Num(c - 50));

    GridInputGrp->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        GridDrawCell(s, c, r, rect, st);
    };
    GridInputGrp->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridInputGrpSelectCell(s, c, r, can); };
    GridInputGrp->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridInputGrpMouseDown(s, b, sh, x, y);
    };
    GridInputGrp->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridInputGrpMouseUp(s, b, sh, x, y);
    };
    GridInputGrp->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        GridInputGrpMouseMove(s, sh, x, y);
    };
    GridInputGrp->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { GridInputGrpKeyDown(s, k, sh); };
    GridInputGrp->OnMouseWheelDown = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridInputGrpMouseWheelDown(s, sh, p, h);
    };
    GridInputGrp->OnMouseWheelUp = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridInputGrpMouseWheelUp(s, sh, p, h);
    };
    ScrollBarV->OnScroll = [this](TObject* s, TScrollCode code, int& pos) { ScrollBarVScroll(s, code, pos); };
    ScrollBarV->OnEnter = [this](TObject* s) { ScrollBarEnter(s); };
}

void TFmInPatchPnl::UpdatePermit() { Permitted = CheckPermission(kOpInputPatch) != 0; }

// The offsets differ because the console numbering has gaps between the groups: column 34 is
// channel 31, column 35 is 35 + 13 = 48, column 51 is 51 + 16 = 67. Channels 32-47 and 64-66 have
// no column.
int TFmInPatchPnl::ColToChNumber(int col) {
    if (col >= 3 && col <= 34) return col - 3;
    if (col >= 35 && col <= 50) return col + 13;
    if (col >= 51 && col <= 66) return col + 16;
    return 255;
}

int TFmInPatchPnl::RowToSource(int row) { return row >= kFirstRow && row <= kLastRow ? row - 1 : 255; }

// Source 0 (nothing routed) gives 255, which matches no row. Sources 35-50 give rows 36-51, below
// the last routing row, so SetCurData draws no dot for them either.
int TFmInPatchPnl::SourceToRow(int source) { return source >= 1 && source <= 50 ? source + 1 : 255; }

// A null record is remembered as such, but the dots shown before stay as they are.
void TFmInPatchPnl::SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) {
    CurData = Data;
    if (!Data) return;
    for (int c = kFirstCol; c <= kLastCol; ++c) {
        const int row = SourceToRow(Data->PatchUnit.InputPatch[ColToChNumber(c)]);
        // Writing the whole column, not just the routed row, removes the old dot. One source may
        // still have dots in several columns.
        for (int r = kFirstRow; r <= kLastRow; ++r) GridInputGrp->SetCells(c, r, r == row ? kDotText : u"");
    }
}

// The number or side letter comes from the label in column 2, so a change to those labels changes
// the hover text too. Row 13 joins the group, pair 2 and the cell's "R" to "Analog(ST)-2R".
UnicodeString TFmInPatchPnl::GetSourceText(int row) const {
    const char* group = SourceGroup(row);
    if (!group) return UnicodeString();
    const UnicodeString side = GridInputGrp->Cells(2, row);
    if (row >= 10 && row <= 17) return UnicodeString(group) + "-" + Num((row - 10) / 2 + 1) + side;
    return UnicodeString(group) + "-" + side;
}

UnicodeString TFmInPatchPnl::GetDestText(int col) const {
    const char* group = DestGroup(col);
    if (!group) return UnicodeString();
    return UnicodeString(group) + ":" + GridInputGrp->Cells(col, 1);
}

// Rect is a copy, so stretching it affects this paint alone. The stretched amounts follow from the
// column widths set in the constructor and must be changed with them.
void TFmInPatchPnl::GridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TStringGrid* g = GridInputGrp;
    TCanvas* c = g->Canvas();
    const UnicodeString text = g->Cells(ACol, ARow);
    // Cells that stand for merged ones reach over their neighbours.
    if (ARow == 0 && ACol == 34) Rect.Left -= 681;
    // 15 neighbours of 21 pixels plus a grid line make 330, so 325 stays just inside the group.
    // The 681 for CH INPUT comes from 31 * 22 = 682 in the same way.
    if (ARow == 0 && (ACol == 50 || ACol == 66)) Rect.Left -= 325;
    // Single sources have nothing in column 1, so their number also takes its 15 pixels. Rows
    // 10-17 are left out because column 1 holds the pair number there.
    if (ACol == 2 && ((ARow >= 2 && ARow <= 9) || (ARow >= 18 && ARow <= 35))) Rect.Left -= 15;
    // The pair number is drawn over both rows of the pair, centred on L and R.
    if (ACol == 1 && ARow >= 11 && ARow <= 17 && ARow % 2 == 1) Rect.Top -= kRowHeight;

    if (State.Contains(gdFixed) || ACol < 3 || ARow < 2) {
        const bool left = ARow <= 1 && ACol >= 2;
        DrawFixedText(g, Rect, !left, left ? Rect.Left + 5 : (Rect.Left + Rect.Right) / 2, Rect.Top + Rect.Height() / 5,
                      text);
    } else {
        DrawDotCell(g, Rect, text);
    }

    // The lines between the header and the source and destination groups.
    const bool bottom = (ACol == 2 && ARow >= 1 && ARow <= 34) ||
                        (ACol == 1 && (ARow == 1 || (ARow >= 10 && ARow <= 17))) ||
                        (ACol == 0 && (ARow == 1 || ARow == 9 || ARow == 17 || ARow == 19));
    if (bottom) Line(c, Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom);
    // These lines cross many cells and are drawn in grid coordinates along with the top left cell.
    // 93 is the width of column 0 and 17 the height of row 0, so they fall on the grid lines
    // behind them.
    if (ACol == 0 && ARow == 0) {
        Line(c, 123, 17, 1570, 17);
        Line(c, 93, 34, 93, 822);
        Line(c, 123, 34, 123, 822);
    }
    if ((ARow == 1 && ACol >= 3) || (ARow == 0 && (ACol == 3 || ACol == 35 || ACol == 51)))
        Line(c, Rect.Left - 1, Rect.Top, Rect.Left - 1, Rect.Bottom);
    if ((ACol == 35 || ACol == 51) && ARow >= 2) Line(c, Rect.Left - 1, Rect.Top, Rect.Left - 1, Rect.Bottom + 1);
    // The corner picture covers three columns and two header rows: 108 is 93 + 15, the widths of
    // columns 0 and 1, and kRowHeight takes in row 0.
    if (ACol == 2 && ARow == 1)
        DrawCorner(g, Image1, TRect(Rect.Left - 108, Rect.Top - kRowHeight, Rect.Right, Rect.Bottom));
}

// Without the right, CellPicked keeps its last value, so the mouse and key handlers have to test
// Permitted as well.
void TFmInPatchPnl::GridInputGrpSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    if (!Permitted) {
        CanSelect = false;
        return;
    }
    CanSelect = RoutingCell(ACol, ARow);
    CellPicked = CanSelect;
}

// Reports a change and leaves the grid alone: the caller has set or cleared the dot already. The
// cell must be a routing cell, otherwise 255 goes out as channel or source. Column 35, row 20
// reports channel 48, source 19.
void TFmInPatchPnl::Raise(int col, int row, bool on) {
    if (OnInputGrpChange)
        OnInputGrpChange(static_cast<USHORT>(ColToChNumber(col)), static_cast<USHORT>(RowToSource(row)), on);
}

// The pointer must be over the routing area, but the dot toggled is that of the selected cell.
// CellPicked makes sure that the grid accepted a selection there first.
void TFmInPatchPnl::GridInputGrpMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (!Permitted || Button != mbLeft) return;
    int col = -1, row = -1;
    GridInputGrp->MouseToCell(X, Y, col, row);
    if (col < kFirstCol || row < kFirstRow || !CellPicked) return;
    const TGridRect sel = GridInputGrp->Selection();
    if (sel.Left <= 2 || sel.Top <= 1) return;
    Raise(sel.Left, sel.Top, ToggleDot(GridInputGrp, sel.Left, sel.Top));
}

void TFmInPatchPnl::GridInputGrpMouseUp(TObject*, TMouseButton, TShiftState, int, int) { GridInputGrp->Repaint(); }

// Works without the edit right, since it changes nothing in the patch.
void TFmInPatchPnl::GridInputGrpMouseMove(TObject*, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    GridInputGrp->MouseToCell(X, Y, col, row);
    if (RoutingCell(col, row)) {
        PatchTypeName = GetSourceText(row);
        InputTypeName = GetDestText(col);
    } else {
        PatchTypeName = UnicodeString();
        InputTypeName = UnicodeString();
    }
    // Sent after both texts are set, because the main window fetches them through HoverTexts. It
    // is also sent off the routing area, so that the old texts disappear.
    SendHover(0);
}

// Enter reports the new state in both directions, while Delete raises an event just when ClearDot
// reports that it removed a dot.
void TFmInPatchPnl::GridInputGrpKeyDown(TObject*, WORD& Key, TShiftState) {
    if (!Permitted || !CellPicked) return;
    const TGridRect sel = GridInputGrp->Selection();
    if (!RoutingCell(sel.Left, sel.Top)) return;
    if (Key == VK_RETURN) {
        Raise(sel.Left, sel.Top, ToggleDot(GridInputGrp, sel.Left, sel.Top));
    } else if (Key == VK_DELETE) {
        if (ClearDot(GridInputGrp, sel.Left, sel.Top)) Raise(sel.Left, sel.Top, false);
    }
}

// The wheel and the bar share kScrollMax, so both stop at the same last position.
void TFmInPatchPnl::GridInputGrpMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
    WheelScroll(GridInputGrp, ScrollBarV, true, kScrollMax);
}

void TFmInPatchPnl::GridInputGrpMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    WheelScroll(GridInputGrp, ScrollBarV, false, kScrollMax);
}

void TFmInPatchPnl::ScrollBarVScroll(TObject*, TScrollCode ScrollCode, int& Pos) {
    BarScroll(GridInputGrp, ScrollBarV, ScrollCode, Pos, kScrollMax);
}
