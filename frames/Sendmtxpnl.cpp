/*
 * Supplies what is particular to a grid of matrix sends: the console channel a row stands for, the
 * switch bit, level and pan a cell shows, and some marks and lines of its own. The scroll bar, the
 * wheel and ScrollToRow all move the grid by sending it scroll messages through ScrollGrid. The
 * grid's position is not read back, so each of these paths must leave ScrollPos at the rows
 * applied, as later moves are counted from it.
 */
#include "Sendmtxpnl.h"

#include <algorithm>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Consolecolor.h"
#include "Getdata.h"

namespace {

const TSendGridShape kMtxShape = {
    .frameName = "FmSendMtxPnl",
    .title = "INPUT, OSC, BUS \u2192 MATRIX",
    .titleWidth = 1560,
    .gridWidth = 1560,
    .gridHeight = 722,
    .colCount = 36,
    .rowCount = 52,
    .nameColWidth = 100,
    .onOffWidth = 15,
    .lastRow = 51,
    .editorWidth = 63,
    .rangeSelect = false,
    .firstDestCh = Hv470Ch::Matrix.First,
    .destName = "MATRIX",
    .numberWiden = 15,
    .stWiden = 103,
    .nameWiden = 74,
    .cornerWiden = 100,
    .nameLineX = 100,
    .numberLineX = 123,
    .nameLineBottom = 919,
    .numberLineBottom = 919,
    .lastNumberLineRow = 50,
};

constexpr TColor kFixedColor = kSlateColor;
constexpr TColor kSkyBlue = static_cast<TColor>(RGB(166, 202, 240));
// The lowest top of a column-2 cell that still lies below the header rows.
constexpr int kHeaderBottom = 51;

}  // namespace

TFmSendMtxPnl::TFmSendMtxPnl(TComponent* owner) : TSendGridPnl(owner, kMtxShape) {
    for (int r = 36; r <= 51; ++r) GridInputGrp->SetCells(1, r, IntToStr(r - 35));
    ScrollBarV = new TScrollBar(this);
    ScrollBarV->Name = "ScrollBarV";
    ScrollBarV->SetParent(this);
    ScrollBarV->SetKind(sbVertical);
    ScrollBarV->SetBounds(1546, 78, 14, 670);
    // With a page of 38 on a range of 0-49 the thumb stops at 49 - 38 + 1 = 12, which is
    // kMaxScroll; change them together.
    ScrollBarV->SetParams(0, 0, 49);
    ScrollBarV->SetPageSize(38);
    ScrollBarV->OnScroll = [this](TObject* s, TScrollCode code, int& pos) { ScrollBarVScroll(s, code, pos); };
    ScrollBarV->OnEnter = [this](TObject* s) { ScrollBarEnter(s); };
}

int TFmSendMtxPnl::SourceChOfRow(int row) const {
    if (row >= 3 && row <= 34) return row - 3;
    if (row == 35) return Hv470Ch::TbOsc;
    if (row >= 36 && row <= 51) return row + 12;
    return 0;
}

bool TFmSendMtxPnl::IsStereoRow(int row) const {
    // True for the second row of a pair, since the mark is drawn upwards from it: row 4 is channel
    // 1, row 37 channel 49.
    if (row >= 4 && row <= 34 && row % 2 == 0) return IsStereoConsoleCh(row - 3);
    if (row >= 37 && row <= 51 && row % 2 == 1) return IsStereoConsoleCh(row + 12);
    return false;
}

UnicodeString TFmSendMtxPnl::RowHoverText(int row) const {
    if (row >= 3 && row <= 34) return UnicodeString(u"ASSIGN\uFF1AINPUT\uFF1A") + GridInputGrp->Cells(1, row);
    if (row == 35) return UnicodeString(u"ASSIGN\uFF1AOSC");
    if (row >= 36 && row <= 51) return UnicodeString(u"ASSIGN\uFF1ABUS\uFF1A") + GridInputGrp->Cells(1, row);
    return UnicodeString();
}

bool TFmSendMtxPnl::SwitchOn(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int row, int col) const {
    const int s = SourceChOfRow(row), m = MtxChOfCol(col);
    // This is the column's own matrix unless both sides are stereo. Source 1 of pair 0/1 against
    // linked matrices 67/68 then gives i = 1 in both columns, source 0 gives 0.
    int i = m - Hv470Ch::Matrix.First;
    // A stereo source into a linked matrix pair: each row of the source pair
    // shows its own side's switch in both columns of the matrix pair.
    if (IsStereoConsoleCh(s) && IsStereoConsoleCh(m))
        i = (GetPairFirstCh(s) == s ? GetPairFirstCh(m) : GetPairSecondCh(m)) - Hv470Ch::Matrix.First;
    const WORD mask = rec.Assign.MtxSwMask;
    // The range test comes before the shift, so a channel outside the 16 matrices reads as off: 83
    // would give i = 16.
    return i >= 0 && i < 16 && ((mask >> i) & 1);
}

int TFmSendMtxPnl::SendLevel(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int dest) const {
    // The cast keeps the level in 0-65535, so a signed 16-bit field with its top bit set does not
    // come back negative.
    return static_cast<uint16_t>(rec.Assign.MtxSendLevel[dest]);
}

int TFmSendMtxPnl::SendPan(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int pair) const {
    return rec.Assign.MtxSendPan[pair];
}

bool TFmSendMtxPnl::SameLevelText(const UnicodeString& t, const UnicodeString& old) const {
    return t == old.SubString(1, old.Length() - 3);
}

bool TFmSendMtxPnl::SwallowClick() {
    if (!WheelScrolled) return false;
    WheelScrolled = false;
    return true;
}

void TFmSendMtxPnl::DrawRowStMark(TCanvas* cv, TRect R) {
    // R is the cell of the pair's second row. A top of 69 gives 51 and the mark spans both rows;
    // 68 gives 50 and takes the reduced form.
    const int top = R.Top - 18;
    cv->Font()->SetColor(clWhite);
    cv->Font()->SetSize(12);
    const int x = (R.Left + R.Right) / 2 - 2;
    if (top >= kHeaderBottom) {
        R.Top = top;
        cv->Brush()->SetColor(kSkyBlue);
        cv->FillRect(R);
        cv->TextOut(x, R.Top + 3, "ST");
        return;
    }
    // The pair's first row is scrolled under the header rows: only the lower
    // part of the mark shows, in the second row's cell.
    R.Top -= 1;
    cv->Brush()->SetColor(kSkyBlue);
    cv->TextOut(x, R.Top - 12, "ST");
}

void TFmSendMtxPnl::DrawOwnLines(TCanvas* cv, int col, int row, const TRect& R) {
    if (col != 0) return;
    cv->Pen()->SetColor(kFixedColor);
    cv->Pen()->SetWidth(1);
    if (row == 0) {
        cv->MoveTo(100, 0);
        cv->LineTo(100, 53);
    } else if (row >= 2 && row <= 50) {
        cv->MoveTo(R.Left, R.Bottom);
        cv->LineTo(R.Right, R.Bottom);
    }
}

// --- scrolling ---------------------------------------------------------------------------------

void TFmSendMtxPnl::ScrollGrid(WORD code, int count) {
    const HWND grid = GridInputGrp->Handle();
    for (int i = 0; i < count; ++i) SendMessage(grid, WM_VSCROLL, code, 0);
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
}

void TFmSendMtxPnl::ScrollBarVScroll(TObject*, TScrollCode ScrollCode, int& ScrollPosition) {
    switch (ScrollCode) {
        case scLineUp:
        case scLineDown:
        case scTrack:
            // From ScrollPos 3, a thumb dragged to 7 sends four line-downs. An unmoved thumb gives
            // a count of 0, which sends just the button-up.
            if (ScrollPosition < ScrollPos) ScrollGrid(SB_LINEUP, ScrollPos - ScrollPosition);
            else ScrollGrid(SB_LINEDOWN, ScrollPosition - ScrollPos);
            break;
        case scPageUp:
            // ScrollPosition is a reference, so writing it sends the thumb to the end. One page
            // step is enough, as the 12 hidden rows are fewer than the 37 in view.
            ScrollPosition = 0;
            ScrollGrid(SB_PAGEUP, 1);
            break;
        case scPageDown:
            ScrollPosition = kMaxScroll;
            ScrollGrid(SB_PAGEDOWN, 1);
            break;
        // Other codes, such as the end of a drag, change nothing: the tracking steps have already
        // moved the grid.
        default: return;
    }
    ScrollPos = ScrollPosition;
}

void TFmSendMtxPnl::ScrollBarEnter(TObject*) { CancelEdit(); }

void TFmSendMtxPnl::ScrollToRow(USHORT n) {
    // From wherever the grid stands, so that ScrollPos stays what the grid shows.
    const int to = std::min<int>(n, kMaxScroll);
    // Setting the position raises no OnScroll, so the grid is moved here. With n = 20 and
    // ScrollPos 5, `to` is 12 and seven line-downs follow.
    ScrollBarV->SetPosition(to);
    if (to < ScrollPos) ScrollGrid(SB_LINEUP, ScrollPos - to);
    else if (to > ScrollPos) ScrollGrid(SB_LINEDOWN, to - ScrollPos);
    ScrollPos = to;
}

void TFmSendMtxPnl::GridInputGrpMouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
    if (ScrollBarV->Position() < kMaxScroll) {
        ScrollBarV->SetPosition(ScrollBarV->Position() + 1);
        ScrollGrid(SB_LINEDOWN, 1);
        ScrollPos = ScrollBarV->Position();
    }
    WheelScrolled = true;
    if (ComboShown) CloseEditor(STComboBox, ComboShown);
    // The frame does the scrolling: the grid's own wheel step would move its
    // current cell and its top row away from ScrollPos.
    Handled = true;
}

void TFmSendMtxPnl::GridInputGrpMouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
    if (ScrollBarV->Position() > 0) {
        ScrollBarV->SetPosition(ScrollBarV->Position() - 1);
        ScrollGrid(SB_LINEUP, 1);
        // Kept in step with the bar, or the next drag would be counted from a stale row.
        ScrollPos = ScrollBarV->Position();
    }
    WheelScrolled = true;
    Handled = true;
}
