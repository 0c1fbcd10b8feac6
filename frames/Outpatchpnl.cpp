/*
 * Shows and edits the output patch as a grid: outputs in rows 2-31, sources in columns 3-36, then
 * a switch, a delay and a gain for each output. SetCurData turns the data image into cell texts,
 * and the drawing code works from those texts. Mouse and key handlers turn a cell back into output
 * and source numbers and report the edit through the owner's events; the data image is not written
 * here. Delay and gain are edited in a floating panel and a drop-down list, which share EditRow
 * and EditCol, and a press on the grid first closes the one that is open.
 */
#include "Outpatchpnl.h"

#include <algorithm>
#include <cstring>

#include "Chnumber.h"
#include "Delayconv.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Permission.h"

namespace {

constexpr int kCols = 64, kRows = 32;
constexpr int kFirstRouting = 3, kLastRouting = 36;
constexpr int kSwitchCol = 37, kDelayCol = 38, kGainCol = 39;
constexpr int kFirstRow = 2, kLastRow = 31;
constexpr int kUsbRow = 14, kUsbRow2 = 15;
constexpr int kRowHeight = 17;
// A bar over 0..44 with a page of 41 stops at 44 - 41 + 1 = 4, so the wheel and the bar are held
// to the same last position.
constexpr int kScrollMax = 4;  // bar range 0..44, page 41
constexpr int kGainLevels = 121;
constexpr int kGainZeroDbLevel = 72;  // levels count half dBs from -36 dB

UnicodeString Num(int n) { return UnicodeString().sprintf("%d", n); }

// The two USB rows share one delay and one gain, shown as a double-height cell, but each keeps its
// own routing and switch.
bool UsbRow(int row) { return row == kUsbRow || row == kUsbRow2; }

// The lines that separate the groups, in grid coordinates: each cell draws
// the part that crosses the rectangle it painted, so that every line stays
// on top of the cells as a line drawn whole with every cell would.
struct TSegment {
    int x1, y1, x2, y2;
};
// The x values follow from the column widths plus one pixel of grid line each: 93, then 93 + 1 +
// 15 + 1 + 15 = 125, then 16 columns of 22 to 477 and 16 more to 829. The y values 17 and 35
// follow from the 17-pixel rows in the same way. A changed width or row height has to be carried
// over here.
constexpr TSegment kGroupLines[] = {
    {93, 35, 93, 720},    {125, 0, 125, 720}, {477, 0, 477, 720}, {873, 0, 873, 720},   {983, 0, 983, 720},
    {1049, 0, 1049, 720}, {829, 0, 829, 34},  {125, 17, 983, 17}, {1049, 17, 1560, 17}, {0, 35, 1571, 35},
};

}  // namespace

TFmOutPatchPnl::TFmOutPatchPnl(TComponent* owner) : TPatchGridFrame(owner, "FmOutPatchPnl", 1560, 744) {
    LblOutPatch = MakeCaption("LblOutPatch", 5, 875, " MATRIX, BUS, AEC REF \u2192 Analog, USB, Dante");
    LblParameter = MakeCaption("LblParameter", 879, 723, " PARAMETER");
    GridOutputGrp = MakeGrid("GridOutputGrp", 1580, 578, kCols, kRows, 3,
                             TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                          goDrawFocusSelected, goThumbTracking});
    TStringGrid* g = GridOutputGrp;
    g->Font()->SetHeight(-12);
    g->Font()->SetColor(kGridCream);
    g->SetDefaultRowHeight(kRowHeight);
    const int widths[] = {93, 15, 15};
    for (int c = 0; c < kCols; ++c) {
        int w = c < 3               ? widths[c]
                : c <= kLastRouting ? 21
                : c == kSwitchCol   ? 30
                : c == kDelayCol    ? 78
                : c == kGainCol     ? 65
                : c <= 58           ? 21
                                    : 20;
        g->SetColWidths(c, w);
    }
    ComboBoxGain = new TComboBox(this);
    ComboBoxGain->Name = "ComboBoxGain";
    ComboBoxGain->SetParent(g);
    ComboBoxGain->SetBounds(16, 136, 79, 21);
    ComboBoxGain->Font()->SetColor(clBlack);
    ComboBoxGain->SetVisible(false);
    ComboBoxGain->OnKeyPress = [this](TObject* s, char16_t& k) { ComboBoxKeyPress(s, k); };
    ScrollBarV = MakeScrollBar(1546, 59, 466, 44, 41);
    Image1 = MakeCornerImage(115, 40, TArrow::LeftThenDown);

    DelayPanel = new TDlyPanel(this, 3);
    DelayPanel->SetParent(this);
    DelayPanel->SetBounds(0, 0, 90, 100);
    DelayPanel->SetVisible(false);
    // Turning the knob and editing its value end in the same handler, which reads the knob's
    // position, so both ways send the same kind of value.
    DelayPanel->KnobEx[0]->OnKnobChange = [this](IHvBase*, int) { DelayKnobChange(); };
    DelayPanel->KnobEx[0]->OnEditChange = [this](IHvBase*, int) { DelayKnobChange(); };

    // The output labels.
    g->SetCells(0, 2, LoadResStr(5007));
    g->SetCells(0, 3, LoadResStr(5031));
    // The label cells are also the source of the names in GetOutputText and GetSourceText; moving
    // a label to another cell changes the status text too.
    g->SetCells(0, 10, g->Cells(0, 2));
    g->SetCells(0, 11, LoadResStr(5032));
    g->SetCells(0, 14, LoadResStr(5008));
    g->SetCells(0, 15, LoadResStr(5032));
    g->SetCells(0, 16, LoadResStr(5030));
    for (int r = 2; r <= 9; ++r) g->SetCells(2, r, Num(r - 1));
    for (int r = 10; r <= 15; ++r) g->SetCells(2, r, r % 2 == 0 ? "L" : "R");
    // The pair's number is in its lower row, because GridDrawCell stretches that cell upwards over
    // the row before it.
    g->SetCells(1, 11, "1");
    g->SetCells(1, 13, "2");
    for (int r = 16; r <= 31; ++r) g->SetCells(2, r, Num(r - 15));
    // The source and parameter labels.
    g->SetCells(18, 0, LoadResStr(5009));
    g->SetCells(34, 0, LoadResStr(5010));
    g->SetCells(36, 0, LoadResStr(5011));
    g->SetCells(kDelayCol, 0, LoadResStr(5018));
    g->SetCells(kGainCol, 0, LoadResStr(5019));
    for (int c = 3; c <= 18; ++c) g->SetCells(c, 1, Num(c - 2));
    for (int c = 19; c <= 34; ++c) g->SetCells(c, 1, Num(c - 18));
    g->SetCells(35, 1, "1");
    g->SetCells(36, 1, "2");
    g->SetCells(kSwitchCol, 1, LoadResStr(5020));
    g->SetCells(kDelayCol, 1, LoadResStr(5021));
    g->SetCells(kGainCol, 1, LoadResStr(5022));

    g->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        GridDrawCell(s, c, r, rect, st);
    };
    g->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridOutputGrpSelectCell(s, c, r, can); };
    g->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridOutputGrpMouseDown(s, b, sh, x, y);
    };
    g->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridOutputGrpMouseUp(s, b, sh, x, y);
    };
    g->OnClick = [this](TObject* s) { GridOutputGrpClick(s); };
    g->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { GridOutputGrpMouseMove(s, sh, x, y); };
    g->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { GridOutputGrpKeyDown(s, k, sh); };
    g->OnMouseWheelDown = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridOutputGrpMouseWheelDown(s, sh, p, h);
    };
    g->OnMouseWheelUp = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridOutputGrpMouseWheelUp(s, sh, p, h);
    };
    ScrollBarV->OnScroll = [this](TObject* s, TScrollCode code, int& pos) { ScrollBarVScroll(s, code, pos); };
    ScrollBarV->OnEnter = [this](TObject* s) { ScrollBarEnter(s); };
}

// Mouse, keys and cell selection test Permitted, so losing the right blocks new edits at once; an
// editor already open is closed without a commit.
void TFmOutPatchPnl::UpdatePermit() {
    Permitted = CheckPermission(kOpOutputPatch) != 0;
    if (!Permitted) CancelEdit();
}

void TFmOutPatchPnl::CancelEdit() {
    const bool open = ComboBoxGain->Visible() || DelayShown;
    // The exit handler goes first: hiding a list that has the focus makes it lose the focus, and
    // the handler would then commit the choice. ShowGainCombo sets it again at the next opening.
    // Delay changes have already been sent by the knob, so closing the panel does not take them
    // back.
    ComboBoxGain->OnExit = nullptr;
    ComboBoxGain->SetVisible(false);
    ComboShown = false;
    DelayShown = false;
    DelayPanel->SetVisible(false);
    if (open && GridOutputGrp->CanFocus()) GridOutputGrp->SetFocus();
}

// Columns 3-18 are MATRIX 1-16, 19-34 BUS 1-16.
int TFmOutPatchPnl::SourceToCol(int code) {
    if (IsMatrixCh(code)) return 3 + Hv470Ch::Matrix.IndexOf(code);
    if (Hv470Ch::Bus.Holds(code)) return 19 + Hv470Ch::Bus.IndexOf(code);
    if (code == 204) return 35;
    if (code == 205) return 36;
    return 0;
}

int TFmOutPatchPnl::ColToSource(int col) {
    if (col >= 3 && col <= 18) return Hv470Ch::Matrix.First + col - 3;
    if (col >= 19 && col <= 34) return Hv470Ch::Bus.First + col - 19;
    if (col == 35) return 204;
    if (col == 36) return 205;
    return 0;
}

// Outputs 13-16 have no row and give 0, a heading row. Output 12 is in row 13 and output 17
// follows in row 14, hence the two different offsets; RowToOutput must stay the exact inverse.
int TFmOutPatchPnl::OutputToRow(int output) {
    if (output >= 1 && output <= 12) return output + 1;
    if (output >= 17 && output <= 34) return output - 3;
    return 0;
}

int TFmOutPatchPnl::RowToOutput(int row) {
    if (row >= 2 && row <= 13) return row - 1;
    if (row >= 14 && row <= 31) return row + 3;
    return 0;
}

// Level 0 gives -36.0dB, level 72 gives 0.0dB and level 120 gives 24.0dB. The gain list finds its
// current entry by comparing this text, so the cells and the list have to be filled from this one
// method.
UnicodeString TFmOutPatchPnl::GainText(int level) {
    if (level < 0 || level >= kGainLevels) return UnicodeString();
    return UnicodeString().sprintf("%.1fdB", (level - kGainZeroDbLevel) * 0.5);
}

// The unit changes just the text, the stored level stays the same. A unit outside 0-2 gives an
// empty text.
UnicodeString TFmOutPatchPnl::DelayText(int level, int unit) {
    switch (unit) {
        case 0: return UnicodeString(DelayLevelToText2(level)) + "ms";
        case 1: return UnicodeString(DelayLevelToText4(level)) + "m";
        case 2: return UnicodeString(DelayLevelToText5(level)) + "f";
        default: return UnicodeString();
    }
}

// Null is stored but leaves the cells as they were. Otherwise the whole routing row is rewritten
// for each output, which clears the dot of an earlier source and shows the one picked with the
// mouse once the data holds it.
void TFmOutPatchPnl::SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) {
    CurData = Data;
    if (!Data) return;
    TStringGrid* g = GridOutputGrp;
    const GST_CMN_PATCH_UNIT_DATA_HV470& pu = Data->PatchUnit;
    const int unit = Data->Settings.LcdDelayUnit;
    for (int n = 1; n <= 34; ++n) {
        const int row = OutputToRow(n);
        if (row == 0) continue;
        const int dot = SourceToCol(pu.OutputPatch[n - 1]);
        for (int c = kFirstRouting; c <= kLastRouting; ++c) g->SetCells(c, row, c == dot ? kDotText : u"");
        // In this record Source carries the on/off switch of the output and Value its delay level.
        g->SetCells(kSwitchCol, row, pu.ParamPatch[n - 1].Source == 1 ? kDotText : u"");
        const UnicodeString delay = DelayText(pu.ParamPatch[n - 1].Value, unit);
        // Output 18's own delay is not shown: row 15 gets the text of row 14, written one pass
        // earlier when n was 17. The gain cells keep each output's own text, but the drawing shows
        // row 14's for both.
        if (row != kUsbRow2) g->SetCells(kDelayCol, row, delay);
        if (row == kUsbRow) g->SetCells(kDelayCol, kUsbRow2, delay);
        g->SetCells(kGainCol, row, GainText(pu.ParamPatchSel[n - 1]));
    }
}

UnicodeString TFmOutPatchPnl::GetOutputText(int row) const {
    const TStringGrid* g = GridOutputGrp;
    const UnicodeString side = g->Cells(2, row);
    if (row >= 2 && row <= 9) return g->Cells(0, 2) + g->Cells(0, 3) + "-" + side;
    // The pair number is in column 1 of rows 11 and 13 only, so rows 10 and 12 have to fetch it
    // from the row below: row 12 gives "2" and "L".
    if (row >= 10 && row <= 13)
        return g->Cells(0, 10) + g->Cells(0, 11) + "-" + g->Cells(1, row <= 11 ? 11 : 13) + side;
    if (row >= 14 && row <= 15) return g->Cells(0, 14) + g->Cells(0, 15) + "-" + side;
    if (row >= 16 && row <= 31) return g->Cells(0, 16) + "-" + side;
    return UnicodeString();
}

UnicodeString TFmOutPatchPnl::GetSourceText(int row, int col) const {
    const TStringGrid* g = GridOutputGrp;
    if (row < kFirstRow || row > kLastRow) return UnicodeString();
    if (col >= 3 && col <= 18) return g->Cells(18, 0) + ":" + g->Cells(col, 1);
    if (col >= 19 && col <= 34) return g->Cells(34, 0) + " " + g->Cells(col, 1);
    if (col >= 35 && col <= 36) return g->Cells(36, 0) + ":" + g->Cells(col, 1);
    // Whichever of the three parameter columns is asked for, the text lists the switch, the delay
    // and the gain of the row together.
    if (col >= kSwitchCol && col <= kGainCol)
        return g->Cells(kDelayCol, 0) + " " + (g->Cells(kSwitchCol, row).IsEmpty() ? "OFF" : "ON") + " " +
               g->Cells(kDelayCol, row) + ", " + g->Cells(kGainCol, 1) + ":" + g->Cells(kGainCol, row);
    return UnicodeString();
}

void TFmOutPatchPnl::GridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TStringGrid* g = GridOutputGrp;
    TCanvas* c = g->Canvas();
    const UnicodeString text = g->Cells(ACol, ARow);
    // Keeps the cell's own size, since Rect is stretched below while the font height and the
    // shared USB cell are reckoned from a single row.
    const TRect cell = Rect;
    // Fifteen columns of 21 pixels plus a grid line are 330, so 329 reaches back to one pixel
    // inside the first column of the group. The 30 for the parameter heading, over the 31 pixels
    // of the switch column, follows the same rule.
    if (ARow == 0 && (ACol == 18 || ACol == 34)) Rect.Left -= 329;
    if (ARow == 0 && ACol == kDelayCol) Rect.Left -= 30;
    if (ACol == 2 && ((ARow >= 2 && ARow <= 9) || (ARow >= 14 && ARow <= 31))) Rect.Left -= 15;
    if (ACol == 1 && (ARow == 11 || ARow == 13)) Rect.Top -= kRowHeight;

    if (State.Contains(gdFixed) || ACol < 3 || ARow < 2) {
        if (ARow == 0 && ACol == 36) {
            // "AEC" over "REF", in a smaller face.
            Rect.Left -= 21;
            c->Brush()->SetColor(g->FixedColor());
            c->FillRect(Rect);
            c->Font()->SetName("Tahoma");
            c->Font()->SetSize(g->Font()->Size() - 3);
            c->Font()->SetColor(g->Font()->Color());
            const TRect upper(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom - 8);
            const TRect lower(Rect.Left, Rect.Bottom - 8, Rect.Right, Rect.Bottom);
            // String positions count from 1: the first three characters go on the upper line and
            // the rest, from the fourth on, on the lower one. A label text with another split
            // needs other numbers here.
            c->TextRect(upper, Rect.Left + 5, Rect.Top, text.SubString(1, 3));
            c->TextRect(lower, Rect.Left + 5, Rect.Top + 8, text.SubString(4, text.Length()));
        } else {
            const bool left = ARow == 0 && ((ACol >= 2 && ACol <= 34) || ACol >= 40);
            DrawFixedText(g, Rect, !left, left ? Rect.Left + 5 : (Rect.Left + Rect.Right) / 2,
                          Rect.Top + Rect.Height() / 5, text);
        }
    } else if (ACol == kDelayCol || ACol == kGainCol) {
        {
            // The USB rows share one cell with row 14's text; either row
            // paints it whole, so that a repaint of one row alone shows it.
            int y = Rect.Top + 1;
            UnicodeString shown = text;
            if (ARow == kUsbRow2) {
                // Up by 17 + 1 brings row 15 to the top of row 14, and 2 * 17 + 1 = 35 below sets
                // the common bottom, so both rows arrive at the same rectangle.
                Rect.Top -= Rect.Height() + 1;
                shown = g->Cells(ACol, kUsbRow);
            }
            if (UsbRow(ARow)) {
                Rect.Bottom = Rect.Top + 2 * cell.Height() + 1;
                y = Rect.Top + 8;
            }
            c->Brush()->SetColor(g->Color());
            c->Brush()->SetStyle(bsSolid);
            c->Font()->SetName("Tahoma");
            c->Font()->SetHeight(cell.Height());
            c->Font()->SetColor(clBlack);
            // Centred alignment makes the x passed below the middle of the text. It is a state of
            // the device context, so it is put back at once; otherwise the texts drawn later would
            // be shifted.
            SetTextAlign(c->Handle(), TA_CENTER);
            c->TextRect(Rect, (Rect.Left + Rect.Right) / 2, y, shown);
            SetTextAlign(c->Handle(), TA_LEFT);
        }
    } else {
        DrawDotCell(g, Rect, text);
    }

    // The group lines that cross what this cell painted.
    for (const TSegment& s : kGroupLines) {
        if (s.x1 == s.x2) {
            if (s.x1 < Rect.Left || s.x1 >= Rect.Right) continue;
            const int y1 = std::max(s.y1, Rect.Top), y2 = std::min(s.y2, Rect.Bottom);
            if (y1 < y2) Line(c, s.x1, y1, s.x1, y2);
        } else {
            if (s.y1 < Rect.Top || s.y1 >= Rect.Bottom) continue;
            const int x1 = std::max(s.x1, Rect.Left), x2 = std::min(s.x2, Rect.Right);
            if (x1 < x2) Line(c, x1, s.y1, x2, s.y1);
        }
    }
    // Under rows 10 and 12 the line in column 1 starts 10 pixels in, which leaves room for the
    // pair number drawn across both rows.
    if ((ACol == 1 || ACol == 2) && ARow >= 2)
        Line(c, Rect.Left + (ACol == 1 && (ARow == 10 || ARow == 12) ? 10 : 0), Rect.Bottom, Rect.Right, Rect.Bottom);
    if (ARow == 1 && ACol >= 2) Line(c, Rect.Right, Rect.Top, Rect.Right, Rect.Bottom);
    // Column 0 gets a line just below the headings and at the ends of the output groups (rows 9,
    // 13 and 15), so that a group's label lines read as one block.
    if (ACol == 0 && (ARow == 1 || ARow == 9 || ARow == 13 || ARow == 15))
        Line(c, Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom);
    // Cell (2, 1) is the last of the corner's six cells, so the corner picture is drawn when the
    // others can no longer cover it.
    if (ACol == 2 && ARow == 1)
        DrawCorner(
            g, Image1,
            TRect(Rect.Left - g->ColWidths(0) - g->ColWidths(1), Rect.Top - g->RowHeights(0), Rect.Right, Rect.Bottom));
}

void TFmOutPatchPnl::GridOutputGrpSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    if (!Permitted) {
        CanSelect = false;
        return;
    }
    // CellPicked records that a usable cell was chosen; the mouse and key handlers do nothing
    // without it. A refusal for lack of permission leaves it unchanged, which does no harm, as
    // those handlers test Permitted first.
    CanSelect = ACol >= 3 && ARow >= 2;
    CellPicked = CanSelect;
}

// Sends the output counted from 0: row 2 gives 0 and row 14 gives 16. On a removal the source code
// is that of the removed source, with `on` false.
void TFmOutPatchPnl::RaiseRouting(int row, int col, bool on) {
    if (OnInputGrpChange)
        OnInputGrpChange(static_cast<USHORT>(RowToOutput(row) - 1), static_cast<USHORT>(ColToSource(col)), on);
}

// Parameter 0 is the switch. Unlike delay and gain it goes to the row's own output alone, for the
// USB rows too.
void TFmOutPatchPnl::RaiseSwitch(int row, bool on) {
    if (OnParamGrpChange) OnParamGrpChange(static_cast<WORD>(RowToOutput(row) - 1), 0, on ? 1 : 0, on);
}

// The parameter number is the column less the switch column: 1 for the delay, 2 for the gain. An
// edit on either USB row raises the event twice, for indexes 16 and 17, so that the two outputs
// keep equal values.
void TFmOutPatchPnl::RaiseParam(int row, int param, DWORD value, bool selected) {
    if (!OnParamGrpChange) return;
    if (UsbRow(row)) {
        OnParamGrpChange(16, static_cast<WORD>(param), value, selected);
        OnParamGrpChange(17, static_cast<WORD>(param), value, selected);
    } else {
        OnParamGrpChange(static_cast<WORD>(RowToOutput(row) - 1), static_cast<WORD>(param), value, selected);
    }
}

void TFmOutPatchPnl::GridOutputGrpMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    pressOpenedList_ = false;
    if (!Permitted || Button != mbLeft) return;
    // While an editor is open the press just closes it and edits no cell, so a second press is
    // needed to change the cell under the mouse.
    if (ComboShown) {
        HideGainCombo();
        return;
    }
    if (DelayShown) {
        CloseDelayPanel();
        return;
    }
    int col = -1, row = -1;
    GridOutputGrp->MouseToCell(X, Y, col, row);
    if (col < 3 || row < 2 || !CellPicked) return;
    // The position of the mouse serves to rule out the labels; the edit itself goes to the
    // selected cell.
    const TGridRect sel = GridOutputGrp->Selection();
    col = sel.Left;
    row = sel.Top;
    if (col >= kFirstRouting && col <= kLastRouting) {
        // A new source shows once the data holds it; a removed one goes at once.
        RaiseRouting(row, col, !ClearDot(GridOutputGrp, col, row));
    } else if (col == kSwitchCol) {
        RaiseSwitch(row, ToggleDot(GridOutputGrp, col, row));
    } else if (col == kDelayCol) {
        OpenDelayPanel(row, col);
    } else if (col == kGainCol) {
        ShowGainCombo(row, col);
        pressOpenedList_ = true;
    }
}

void TFmOutPatchPnl::GridOutputGrpMouseUp(TObject*, TMouseButton, TShiftState, int, int) { GridOutputGrp->Repaint(); }

void TFmOutPatchPnl::GridOutputGrpClick(TObject*) {
    // The release of the press that opened the list is no click on the grid.
    if (pressOpenedList_) {
        pressOpenedList_ = false;
        return;
    }
    if (!ComboBoxGain->Visible()) return;
    ComboBoxGain->SetVisible(false);
    ComboShown = false;
    // Hiding the list may already have run this handler. A second run finds the cell equal to the
    // list's text and returns, so a choice is not reported twice.
    OnComboBoxGainExit(ComboBoxGain);
}

void TFmOutPatchPnl::OpenDelayPanel(int row, int col) {
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    DelayShown = true;
    DelayPanel->SetVisible(true);
    DelayPanel->SetCOMPENTTYPE(142);
    // Row 15 opens the values of row 14, output 17, as that is the delay both rows show. EditRow
    // still keeps the row that was pressed.
    const int n = RowToOutput(row == kUsbRow2 ? kUsbRow : row);
    const int unit = cur->Settings.LcdDelayUnit;
    const int type = unit == 0 ? 8 : unit == 1 ? 9 : 10;
    GST_CMN_DSPCTL_DELAY_INFO info;
    // A raw byte copy: it relies on the patch record having the layout of the delay record and at
    // least its size.
    std::memcpy(&info, &cur->PatchUnit.ParamPatch[n - 1], sizeof info);
    DelayPanel->SetChData(n, type, info, 0);
    const TRect r = GridOutputGrp->CellRect(col, UsbRow(row) ? kUsbRow : row);
    // The panel opens just under the cell, and moves up when it would pass the grid's lower edge.
    // With a panel 100 high in a grid 578 high, a cell top beyond 455 places it at 578 - 100 - 8 =
    // 470.
    int top = r.Top + 23;
    if (!UsbRow(row) && top + DelayPanel->Height() > GridOutputGrp->Height())
        top = GridOutputGrp->Height() - DelayPanel->Height() - 8;
    DelayPanel->SetBounds(r.Left + 6, top, DelayPanel->Width(), DelayPanel->Height());
    DelayPanel->BringToFront();
    DelayPanel->KnobEx[0]->RefreshCmpImg(nullptr);
    DelayPanel->KnobEx[0]->Invalidate();
    EditRow = row;
    EditCol = col;
}

// The owner has had the values from DelayKnobChange while the knob moved, so closing only brings
// the cell's text up to date and raises no event.
void TFmOutPatchPnl::CloseDelayPanel() {
    DelayShown = false;
    CommitDelayText();
    DelayPanel->SetVisible(false);
}

void TFmOutPatchPnl::DelayKnobChange() {
    if (!OnParamGrpChange) return;
    RaiseParam(EditRow, EditCol - kSwitchCol, static_cast<DWORD>(DelayPanel->KnobEx[0]->KnobPos()), true);
}

// An unchanged text returns early and leaves the focus where it is. For a USB row the other row's
// cell is written as well, because row 14's text is the one drawn.
void TFmOutPatchPnl::CommitDelayText() {
    const UnicodeString t = DelayText(DelayPanel->KnobEx[0]->KnobPos(), GetCurDataHv470()->Settings.LcdDelayUnit);
    if (GridOutputGrp->Cells(EditCol, EditRow) == t) return;
    GridOutputGrp->SetCells(EditCol, EditRow, t);
    if (EditRow == kUsbRow) GridOutputGrp->SetCells(EditCol, kUsbRow2, t);
    if (EditRow == kUsbRow2) GridOutputGrp->SetCells(EditCol, kUsbRow, t);
    GridOutputGrp->SetFocus();
}

void TFmOutPatchPnl::ShowGainCombo(int row, int col) {
    TComboBox* box = ComboBoxGain;
    box->Items()->Clear();
    // The list runs from the highest gain down, so position i stands for level 120 - i: 0.0dB,
    // level 72, is at position 48. OnComboBoxGainExit reverses this.
    for (int level = kGainLevels - 1; level >= 0; --level) box->Items()->Add(GainText(level));
    box->SetParent(GridOutputGrp);
    box->Font()->SetColor(clBlack);
    const UnicodeString text = GridOutputGrp->Cells(col, row == kUsbRow2 ? kUsbRow : row);
    box->SetItemIndex(text.IsEmpty() ? 0 : box->Items()->IndexOf(text));
    const TRect r = GridOutputGrp->CellRect(col, row);
    const int top = UsbRow(row) ? GridOutputGrp->CellRect(col, kUsbRow).Top + 8 : r.Top;
    box->SetBounds(r.Left, top, r.Width(), box->Height());
    // The cell is recorded first: the list may lose the focus while it opens.
    EditRow = row;
    EditCol = col;
    ComboShown = true;
    box->SetVisible(true);
    // Set at each opening, since Esc and CancelEdit remove it, and before the list takes the
    // focus, so that the next loss of focus commits.
    box->OnExit = [this](TObject* s) { OnComboBoxGainExit(s); };
    box->SetFocus();
    box->SetDroppedDown(true);
}

// Does not commit by itself: as long as OnExit is set, the list losing its focus does. A caller
// that wants to drop the choice has to clear OnExit first, as the Esc key does.
void TFmOutPatchPnl::HideGainCombo() {
    ComboBoxGain->SetVisible(false);
    ComboShown = false;
    GridOutputGrp->SetFocus();
}

void TFmOutPatchPnl::OnComboBoxGainExit(TObject*) {
    TComboBox* box = ComboBoxGain;
    // Leaving the list without a change raises no event and moves no focus.
    if (box->GetText() == GridOutputGrp->Cells(EditCol, EditRow)) return;
    box->SetVisible(false);
    const int index = box->ItemIndex();
    if (index >= 0) {
        GridOutputGrp->SetCells(EditCol, EditRow, box->GetText());
        if (EditRow == kUsbRow) GridOutputGrp->SetCells(EditCol, kUsbRow2, box->GetText());
        if (EditRow == kUsbRow2) GridOutputGrp->SetCells(EditCol, kUsbRow, box->GetText());
    }
    GridOutputGrp->SetFocus();
    // A text that names no gain is no value: storing it would set the
    // output to the lowest gain.
    if (index < 0) return;
    // Turns the list position back into a level: 121 - 1 - 48 = 72 for 0.0dB. The event comes
    // last, after the cells show the new gain.
    RaiseParam(EditRow, EditCol - kSwitchCol, static_cast<DWORD>(box->Items()->Count() - 1 - index), true);
}

void TFmOutPatchPnl::ComboBoxKeyPress(TObject*, char16_t& Key) {
    if (Key == u'\r') {
        HideGainCombo();
    } else if (Key == 27) {
        ComboBoxGain->OnExit = nullptr;
        HideGainCombo();
    }
}

void TFmOutPatchPnl::GridOutputGrpMouseMove(TObject*, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    GridOutputGrp->MouseToCell(X, Y, col, row);
    if (row >= kFirstRow && col >= kFirstRouting && col <= kLastRouting)
        StatusStr = "PATCH : " + GetSourceText(row, col) + " -> " + GetOutputText(row);
    else if (row >= kFirstRow && col >= kSwitchCol && col <= kGainCol)
        StatusStr = GetOutputText(row) + " : " + GetSourceText(row, col);
    else StatusStr = UnicodeString();
    // Sent for the label area too, with an empty text, so that the text of the last cell does not
    // stay on.
    SendHover(2);
}

void TFmOutPatchPnl::GridOutputGrpKeyDown(TObject*, WORD& Key, TShiftState) {
    if (!Permitted || !CellPicked || (Key != VK_RETURN && Key != VK_DELETE)) return;
    const TGridRect sel = GridOutputGrp->Selection();
    const int col = sel.Left, row = sel.Top;
    if (row < kFirstRow || row > kLastRow) return;
    const bool routing = col >= kFirstRouting && col <= kLastRouting;
    // Delay and gain cells take no keys here; their editors open by mouse.
    if (!routing && col != kSwitchCol) return;
    bool on = false;
    // Return toggles the dot, so a source picked this way shows at once, unlike one picked with
    // the mouse. Delete on a cell without a dot ends here and raises no event.
    if (Key == VK_RETURN) on = ToggleDot(GridOutputGrp, col, row);
    else if (!ClearDot(GridOutputGrp, col, row)) return;
    if (routing) RaiseRouting(row, col, on);
    else RaiseSwitch(row, on);
}

void TFmOutPatchPnl::GridOutputGrpMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
    WheelScroll(GridOutputGrp, ScrollBarV, true, kScrollMax);
}

void TFmOutPatchPnl::GridOutputGrpMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    WheelScroll(GridOutputGrp, ScrollBarV, false, kScrollMax);
}

void TFmOutPatchPnl::ScrollBarVScroll(TObject*, TScrollCode ScrollCode, int& Pos) {
    BarScroll(GridOutputGrp, ScrollBarV, ScrollCode, Pos, kScrollMax);
}

// An open editor stays at its place while the rows move under it, so it is closed as soon as the
// bar takes the focus. Both ways of closing keep the value, none cancels it.
void TFmOutPatchPnl::ScrollBarEnter(TObject*) {
    if (ComboShown) HideGainCombo();
    else if (DelayShown) CloseDelayPanel();
}
