/*
 * Shows and edits a grid of sends: sources down the rows, sixteen destinations across, each with
 * an odd switch column and an even level or pan column. SetCurData turns the records into cell
 * texts through FillRow, and GridDrawCell paints from those texts. A click passes
 * GridInputGrpSelectCell, which sets CellPicked, then GridInputGrpClick and ClickTimer, until
 * ProcessClick toggles the switch or opens an editor. An editor commits when it loses the focus.
 * Edits change the cell text and leave through the OnInput events; off line they can also reach
 * the cells in SelCells.
 */
#include "Sendgridpnl.h"

#include <cstring>
#include <iterator>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Consolecolor.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"
#include "Permission.h"
#include "SysUtils.h"

namespace {

constexpr TColor kFrameColor = kConsoleColor;
constexpr TColor kTitleColor = kTitleGrey;
constexpr TColor kFixedColor = kSlateColor;
constexpr TColor kCream = static_cast<TColor>(RGB(255, 251, 240));
constexpr TColor kBandColor = static_cast<TColor>(RGB(226, 239, 218));
constexpr TColor kSkyBlue = static_cast<TColor>(RGB(166, 202, 240));
constexpr TColor kSelColor = static_cast<TColor>(RGB(255, 165, 0));
// Columns 3 to 34 hold sixteen pairs, destination k (from 0) at 3 + 2k and 4 + 2k; the three
// columns and rows before them are headers. A column 35, where a shape has one, lies outside the
// data.
constexpr int kFirstDataCol = 3, kLastDataCol = 34, kFirstDataRow = 3;
constexpr int kRowHeight = 17, kEditorHeight = 21;
// What a level or pan cell shows for a value outside its table.
const char* const kNoValue = "-";
const char16_t kDot[] = u"\u25CF";

// The odd column of a pair is its switch. The value -1, used for no column, leaves a remainder of
// -1 and so fails as well.
bool IsOnOffCol(int col) { return col % 2 == 1 && col >= kFirstDataCol && col <= kLastDataCol; }

// The corner picture: a grey arrow that rises from the source rows and turns
// right towards the destination columns, on a dark ground.
void DrawCornerPicture(TBitmap* bmp) {
    bmp->SetSize(112, 40);
    TCanvas* cv = bmp->Canvas();
    cv->Brush()->SetColor(kFixedColor);
    cv->FillRect(TRect(0, 0, 112, 40));
    cv->Pen()->SetColor(static_cast<TColor>(RGB(160, 160, 160)));
    cv->Pen()->SetWidth(3);
    cv->MoveTo(14, 36);
    cv->LineTo(14, 12);
    cv->LineTo(96, 12);
    cv->Brush()->SetColor(static_cast<TColor>(RGB(160, 160, 160)));
    cv->Polygon({TPoint(94, 4), TPoint(108, 12), TPoint(94, 20)});
}

// The text less a trailing "dB".
UnicodeString WithoutDb(const UnicodeString& t) {
    // SubString counts from 1: for "+5dB" the length is 4, the test takes two characters from
    // position 3, and "+5" remains.
    const int n = t.Length();
    return n >= 2 && t.SubString(n - 1, 2) == "dB" ? t.SubString(1, n - 2) : t;
}

}  // namespace

// BuildDesign has to run first, since the header texts go into the grid it creates. Offline is
// taken from the connection mode at this moment.
TSendGridPnl::TSendGridPnl(TComponent* owner, const TSendGridShape& shape)
    : TFrame(owner), SelFontColor(kSelColor), SelBrushColor(kSelColor), HeaderSelColor(kSelColor), shape_(shape) {
    BuildDesign();
    Offline = GetAppData()->ConnectMode != CONNECT_MODE_ONLINE;
    GridInputGrp->SetCells(0, 2, LoadResStr(1820));
    GridInputGrp->SetCells(0, 35, LoadResStr(2808));
    // Row 3 is source 1 and row 34 source 32. A destination's number sits in the even column of
    // its pair, so 1 is in column 4 and 16 in column 34.
    for (int r = 3; r <= 34; ++r) GridInputGrp->SetCells(1, r, IntToStr(r - 2));
    for (int k = 0; k < 16; ++k) GridInputGrp->SetCells(4 + 2 * k, 1, IntToStr(k + 1));

    // The main window's client area is the owner's owner's; each frame holds
    // its own subscription, so the frame that goes removes only its handler.
    TComponent* window = owner ? owner->Owner() : nullptr;
    // Without an owner, or with an owner that has none itself, window is null and the loop does
    // not start; the frame then goes without the repaint after a resize.
    for (int i = 0; window && i < window->ComponentCount(); ++i) {
        auto* area = dynamic_cast<TControl*>(window->Components(i));
        if (!area || area->Name != "ClientArea") continue;
        resizeSubscription_ = area->OnConstrainedResize.Subscribe(
            [this](TObject* s, int& a, int& b, int& c, int& d) { ClientAreaConstrainedResize(s, a, b, c, d); });
        break;
    }
}

TSendGridPnl::~TSendGridPnl() {
    // The handler captures this, so the subscription ends before anything else is torn down.
    resizeSubscription_.Reset();
    SelCells.clear();
}

// Creates the controls in code and wires the grid's events to the handlers. The editors start
// hidden and get their OnExit when they are opened, because the one combo box commits either a
// level or a pan.
void TSendGridPnl::BuildDesign() {
    Name = shape_.frameName;
    SetBounds(0, 0, 1560, 744);
    SetColor(kFrameColor);
    DoubleBuffered = true;
    StyleFont(*this, 11);

    LblTitle = new TStaticText(this);
    LblTitle->Name = "LblTitle";
    LblTitle->SetParent(this);
    LblTitle->SetAutoSize(false);
    LblTitle->SetBounds(5, 1, shape_.titleWidth, 20);
    LblTitle->SetBorderStyle(sbsSingle);
    LblTitle->SetBevelInner(bvSpace);
    LblTitle->SetBevelOuter(bvSpace);
    LblTitle->SetTransparent(false);
    LblTitle->SetColor(kTitleColor);
    LblTitle->Font()->SetName("Tahoma");
    LblTitle->Font()->SetHeight(-13);
    LblTitle->Font()->SetColor(clBlack);
    LblTitle->SetCaption(shape_.title);

    auto* g = new TStringGrid(this);
    GridInputGrp = g;
    g->Name = "GridInputGrp";
    g->SetParent(this);
    g->SetBounds(5, 22, shape_.gridWidth, shape_.gridHeight);
    // For the bus shape the columns take 95 + 22 + 22 + 16 * (16 + 70) = 1515 pixels, or 1550 with
    // a one-pixel line for each of the 35, and fit the width of 1570; the rows take 36 * 18 = 648
    // of 650. There are no scroll bars, so these measures have to be changed together.
    g->SetColCount(shape_.colCount);
    g->SetRowCount(shape_.rowCount);
    g->SetFixedCols(3);
    g->SetFixedRows(3);
    g->SetDefaultRowHeight(kRowHeight);
    g->SetColWidths(0, shape_.nameColWidth);
    g->SetColWidths(1, 22);
    g->SetColWidths(2, 22);
    for (int k = 0; k < 16; ++k) {
        g->SetColWidths(3 + 2 * k, shape_.onOffWidth);
        g->SetColWidths(4 + 2 * k, 70);
    }
    if (shape_.colCount > 35) g->SetColWidths(35, shape_.onOffWidth);
    g->SetColor(clWhite);
    g->SetFixedColor(kFixedColor);
    g->Font()->SetName("Tahoma");
    g->Font()->SetHeight(-12);
    g->Font()->SetColor(kCream);
    g->SetScrollBars(ssNone);
    g->SetBorderStyle(bsNone);
    // With default drawing off, the ground and text of each cell come from GridDrawCell.
    g->SetDefaultDrawing(false);
    TGridOptions options{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    if (shape_.rangeSelect) options = options + TGridOptions{goRangeSelect, goDrawFocusSelected, goThumbTracking};
    g->SetOptions(options);
    g->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        GridDrawCell(s, c, r, rect, st);
    };
    g->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridInputGrpSelectCell(s, c, r, can); };
    g->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridInputGrpMouseDown(s, b, sh, x, y);
    };
    g->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        GridInputGrpMouseUp(s, b, sh, x, y);
    };
    g->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { GridInputGrpMouseMove(s, sh, x, y); };
    g->OnClick = [this](TObject* s) { GridInputGrpClick(s); };
    g->OnDblClick = [this](TObject* s) { GridInputGrpDblClick(s); };
    g->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { GridInputGrpKeyDown(s, k, sh); };
    g->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { GridInputGrpKeyUp(s, k, sh); };
    g->OnMouseWheelDown = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridInputGrpMouseWheelDown(s, sh, p, h);
    };
    g->OnMouseWheelUp = [this](TObject* s, TShiftState sh, TPoint p, bool& h) {
        GridInputGrpMouseWheelUp(s, sh, p, h);
    };

    dBEdit = new TEdit(this);
    dBEdit->Name = "dBEdit";
    dBEdit->SetParent(this);
    dBEdit->SetBounds(176, 96, shape_.editorWidth, kEditorHeight);
    dBEdit->Font()->SetName("Tahoma");
    dBEdit->Font()->SetHeight(-11);
    dBEdit->DoubleBuffered = true;
    dBEdit->SetVisible(false);
    dBEdit->OnKeyPress = [this](TObject* s, char16_t& k) { dBEditKeyPress(s, k); };

    STComboBox = new TComboBox(this);
    STComboBox->Name = "STComboBox";
    STComboBox->SetParent(this);
    STComboBox->SetBounds(176, 152, shape_.editorWidth, kEditorHeight);
    STComboBox->SetVisible(false);
    STComboBox->OnKeyPress = [this](TObject* s, char16_t& k) { ComboBoxKeyPress(s, k); };

    Image1 = new TImage(this);
    Image1->Name = "Image1";
    Image1->SetParent(this);
    Image1->SetBounds(5, 22, 20, 20);
    Image1->SetVisible(false);
    DrawCornerPicture(Image1->Picture()->Bitmap());

    ClickTimer = new TTimer(this);
    // The click is acted on from a timer message, so the mouse event that raised it ends first and
    // a double click can set DblClicked before ProcessClick looks at it.
    ClickTimer->SetEnabled(false);
    ClickTimer->SetInterval(1);
    ClickTimer->OnTimer = [this](TObject* s) { ProcessClick(s); };
    RefreshTimer = new TTimer(this);
    RefreshTimer->SetEnabled(false);
    RefreshTimer->SetInterval(100);
    RefreshTimer->OnTimer = [this](TObject* s) { RefreshTimerTick(s); };
}

// --- rights, mode, data ------------------------------------------------------------------------

void TSendGridPnl::UpdatePermit() {
    // The select, press, click, double click and key-down handlers all look at this flag, so it
    // turns editing off while painting and hovering go on.
    Permitted = CheckPermission(kOpInputPatch) != 0;
    if (Permitted) return;
    // A right taken away while an editor is open: its text is not committed.
    if (EditShown) {
        dBEdit->OnExit = nullptr;
        CloseEditor(dBEdit, EditShown);
    } else if (ComboShown) {
        STComboBox->OnExit = nullptr;
        CloseEditor(STComboBox, ComboShown);
    }
    // A pick still waiting for ClickTimer must not change a send any more.
    CellPicked = false;
}

bool TSendGridPnl::IsStereoConsoleCh(int ch) {
    // The stereo state comes from the current data image, not from CurData. A channel without a
    // valid DSP channel counts as mono, and the test comes first so that the stereo lookup never
    // gets a bad index.
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    const int dsp = GetDspChHv470(ch, cur);
    return IsValidDspCh(dsp) && IsStereoChHv470(dsp, cur) != 0;
}

bool TSendGridPnl::IsPanCol(int col) const {
    // Columns 6, 10, 14 ... 34 belong to the second destination of a pair. If the pair is stereo,
    // its first column, such as 4, keeps the level and column 6 shows the pan; otherwise both show
    // levels.
    return col >= 6 && col <= kLastDataCol && (col - 6) % 4 == 0 && IsStereoConsoleCh(DestChOfCol(col));
}

UnicodeString TSendGridPnl::ColHoverText(int col) const {
    if (!IsOnOffCol(col)) return UnicodeString();
    return UnicodeString(shape_.destName) + u"\uFF1A" + GridInputGrp->Cells(col + 1, 1);
}

UnicodeString TSendGridPnl::ChName(int ch) const {
    // Before the first SetCurData, or after one with null, the names come from the current data
    // image.
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = CurData ? CurData : GetCurDataHv470();
    if (ch < 0 || ch >= static_cast<int>(std::size(cur->ChEditName))) return UnicodeString();
    const char* field = cur->ChEditName[ch];
    // strnlen stops at the end of the field, so a name that fills it without a closing zero is
    // read no further. The cut to six characters follows the decoding and so cannot split a
    // two-byte character.
    return Cp932ToUnicode(field, strnlen(field, sizeof cur->ChEditName[ch])).SubString(1, 6);
}

void TSendGridPnl::SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) {
    CurData = Data;
    // Null only drops the pointer; the cells keep their last texts.
    if (!Data) return;
    for (int row = kFirstDataRow; row <= shape_.lastRow; ++row) FillRow(*Data, row);
}

void TSendGridPnl::FillRow(const GST_CMN_CURRENT_DATA_FMT_HV470& data, int row) {
    TStringGrid* g = GridInputGrp;
    const int dsp = GetDspChHv470(SourceChOfRow(row), &data);
    if (!IsValidDspCh(dsp)) {
        // A source without a DSP record has no sends to show.
        for (int col = kFirstDataCol; col <= kLastDataCol; ++col)
            g->SetCells(col, row, col % 2 ? UnicodeString() : kNoValue);
        return;
    }
    const GST_CMN_DSPCTL_DSP_INFO_HV470& rec = data.DspInfo[dsp];
    for (int col = kFirstDataCol; col <= kLastDataCol; col += 2)
        g->SetCells(col, row, SwitchOn(rec, row, col) ? UnicodeString(kDot) : UnicodeString());
    for (int k = 0; k < 16; ++k) {
        // k is the destination and k / 2 its pair: column 6 has k = 1 and shows either the pan of
        // pair 0 or the level of destination 1.
        const int col = 4 + 2 * k;
        UnicodeString text;
        if (IsPanCol(col)) {
            const AnsiString t = PanLevelToText(SendPan(rec, k / 2));
            text = t == "err" ? UnicodeString(kNoValue) : UnicodeString(t);
        } else {
            const AnsiString t = SendLevel3ToText(SendLevel(rec, k));
            text = t == "inf"   ? UnicodeString("inf")
                   : t == "err" ? UnicodeString(kNoValue)
                                : UnicodeString(FloatTextWithPoint(t)) + "dB";
        }
        g->SetCells(col, row, text);
    }
}

// --- drawing -----------------------------------------------------------------------------------

void TSendGridPnl::GridDrawCell(TObject*, int c, int r, TRect R, TGridDrawState State) {
    // The lines come after the ground and the text, because some cells fill a rectangle wider than
    // their own and would paint over lines drawn before.
    TCanvas* cv = GridInputGrp->Canvas();
    // Once per paint pass: a new context starts left-aligned.
    if (HDC dc = cv->CurrentHandle(); dc && GetTextAlign(dc) != TA_CENTER) SetTextAlign(dc, TA_CENTER);
    // Blocks of four rows alternate: rows 3 to 6 are white, rows 7 to 10 take the band colour, row
    // 11 is white again.
    const TColor band = (r - 3) % 8 >= 4 ? kBandColor : clWhite;
    // The number belongs to the even column but is centred over the pair, so its box is widened to
    // the left across the switch column.
    if (r == 1 && c >= 4 && c % 2 == 0) R.Left -= shape_.numberWiden;
    if (State.Contains(gdFixed) || c < 3 || r < 3) DrawFixedCell(cv, c, r, R, band);
    else DrawDataCell(cv, c, r, R, band);
    DrawOwnLines(cv, c, r, R);
    DrawLines(cv, c, r, R);
    // Cell (1, 1) is the last of the four corner cells to be painted, so the picture is stretched
    // from here back over the other three; drawn earlier, it would be covered by them.
    if (c == 1 && r == 1) {
        TRect corner = R;
        corner.Top -= kRowHeight;
        corner.Left -= shape_.cornerWiden;
        cv->Brush()->SetColor(kFixedColor);
        cv->FillRect(corner);
        cv->StretchDraw(corner, Image1->Picture()->Bitmap());
    }
}

void TSendGridPnl::DrawRowStMark(TCanvas* cv, TRect R) {
    // 17 pixels of row and 1 of line: the mark reaches up over the first row of the pair, which is
    // painted before this one.
    R.Top -= 18;
    cv->Brush()->SetColor(kSkyBlue);
    cv->FillRect(R);
    cv->Font()->SetColor(clWhite);
    cv->Font()->SetSize(12);
    cv->TextOut((R.Left + R.Right) / 2 - 2, R.Top + 3, "ST");
}

void TSendGridPnl::DrawFixedCell(TCanvas* cv, int c, int r, TRect R, TColor band) {
    cv->Font()->SetName("Tahoma");
    if (r == 2 && c >= 2) {
        if (IsPanCol(c)) {
            // Widened back to the first column of the pair. On the bus grid that is 105 pixels: 17
            // + 71 + 17 for columns 3, 4 and 5 with their lines, seen from column 6.
            R.Left -= shape_.stWiden;
            cv->Brush()->SetColor(kSkyBlue);
            cv->FillRect(R);
            cv->Font()->SetColor(clWhite);
            cv->Font()->SetSize(12);
            cv->TextOut((R.Left + R.Right) / 2 + 1, R.Top - 4, "ST");
        } else {
            if (c > 2) R.Left -= 1;
            cv->Brush()->SetColor(clWhite);
            cv->FillRect(R);
            cv->Font()->SetColor(kCream);
            cv->Font()->SetSize(15);
            cv->TextOut((R.Left + R.Right) / 2 + 1, R.Top - 4, GridInputGrp->Cells(c, r));
        }
        return;
    }
    if (c == 2 && r >= 3) {
        cv->Brush()->SetColor(band);
        if (IsStereoRow(r)) {
            DrawRowStMark(cv, R);
            return;
        }
        R.Top -= 1;
        cv->FillRect(R);
        cv->Font()->SetColor(kCream);
        cv->Font()->SetSize(15);
        cv->TextOut((R.Left + R.Right) / 2 - 2, R.Top + 3, GridInputGrp->Cells(c, r));
        return;
    }
    // Row 0 draws a destination's name from its on/off column across the pair.
    if (r == 0 && c >= 3 && c % 2 == 0) return;
    UnicodeString text = GridInputGrp->Cells(c, r);
    TColor color = GridInputGrp->Font()->Color();
    if (r == 0 && c >= 3) {
        if (c <= kLastDataCol) {
            // The name starts in the switch column and runs over the level column. That column
            // returned above without painting, or its ground would cover the right part of the
            // name.
            R.Right += shape_.nameWiden;
            text = ChName(DestChOfCol(c));
            color = clWhite;
        } else {
            text = UnicodeString();
        }
    } else if (c == 0 && NameRow(r)) {
        text = ChName(SourceChOfRow(r));
        color = clWhite;
    }
    cv->Brush()->SetColor(Highlighted(c, r) ? HeaderSelColor : kFixedColor);
    cv->FillRect(R);
    cv->Font()->SetHeight(GridInputGrp->Font()->Height());
    cv->Font()->SetColor(color);
    cv->TextOut((R.Left + R.Right) / 2, R.Top, text);
}

void TSendGridPnl::DrawDataCell(TCanvas* cv, int c, int r, const TRect& R, TColor band) {
    const bool onOff = c % 2 == 1;
    // Selection colours appear only off line: a switch cell shows them in its ground, a level or
    // pan cell in its text. SelRow needs no test for -1, since no drawn row has that number.
    const bool lit = Offline && (Selected(c, r) || (SelCol >= 0 && (c == SelCol || c == SelCol + 1)) || r == SelRow);
    cv->Brush()->SetColor(lit && onOff ? SelBrushColor : band);
    cv->FillRect(R);
    // A column beyond the data gets its ground and no text.
    if (c > kLastDataCol) return;
    cv->Font()->SetName("Tahoma");
    cv->Font()->SetColor(lit && !onOff ? SelFontColor : clBlack);
    const UnicodeString text = GridInputGrp->Cells(c, r);
    if (text.IsEmpty()) return;
    if (onOff) {
        // The dot's text box starts 8 pixels above the cell, in the row
        // above, which is drawn first: drawn opaque it would paint over the
        // lower half of that row's dot. The cell is filled already.
        cv->Brush()->SetStyle(bsClear);
        cv->Font()->SetHeight(R.Height() + 12);
        cv->TextOut((R.Left + R.Right) / 2 + 1, R.Top - 8, text);
        cv->Brush()->SetStyle(bsSolid);
    } else {
        cv->Font()->SetSize(12);
        cv->TextOut((R.Left + R.Right) / 2 - 2, R.Top, text);
    }
}

void TSendGridPnl::DrawLines(TCanvas* cv, int c, int r, const TRect& R) {
    cv->Pen()->SetColor(clBlack);
    cv->Pen()->SetWidth(1);
    const auto bottom = [&] {
        cv->MoveTo(R.Left, R.Bottom);
        cv->LineTo(R.Right, R.Bottom);
    };
    if (c == 1 && r >= 2 && r <= shape_.lastNumberLineRow) bottom();
    // Both lines run down the grid at fixed positions, so painting any cell of column 0 renews
    // them. On the bus grid 95 is the right edge of the name column, and 118 = 95 + 1 + 22 that of
    // the number column.
    if (c == 0) {
        cv->MoveTo(shape_.nameLineX, 53);
        cv->LineTo(shape_.nameLineX, shape_.nameLineBottom);
        cv->MoveTo(shape_.numberLineX, 0);
        cv->LineTo(shape_.numberLineX, shape_.numberLineBottom);
    }
    if (r == 1 || (r == 0 && c >= 2)) bottom();
    // Closes each pair on its right side; no such line is drawn between a switch and its level.
    if (r == 1 && c >= 2 && c % 2 == 0) {
        cv->MoveTo(R.Right, R.Top);
        cv->LineTo(R.Right, R.Bottom);
    }
    if (c == 0 && SeparatorRow(r)) bottom();
}

// Lights the number of the current destination in row 1 and of the current source in column 1, and
// off line also that of a selected pair or row. -1 means none; without the test for it, pair + 1
// would match column 0.
bool TSendGridPnl::Highlighted(int c, int r) const {
    const auto inPair = [](int col, int pair) { return pair >= 0 && (col == pair || col == pair + 1); };
    const auto isRow = [](int row, int sel) { return sel >= 0 && row == sel; };
    if (r == 1 && c >= 3) return inPair(c, CurCol) || (Offline && inPair(c, SelCol));
    if (c == 1 && r >= 3) return isRow(r, CurRow) || (Offline && isRow(r, SelRow));
    return false;
}

// --- selection set -----------------------------------------------------------------------------

std::string TSendGridPnl::Key(int col, int row) { return std::to_string(col) + ":" + std::to_string(row); }

// Asked for every cell a paint draws: with nothing selected no key is made.
bool TSendGridPnl::Selected(int col, int row) const { return !SelCells.empty() && SelCells.count(Key(col, row)) != 0; }

void TSendGridPnl::AddSelected(int col, int row) {
    // The key needs its colon: column 3, row 15 and column 31, row 5 would otherwise both read
    // "315". Adding a cell twice leaves one entry.
    SelCells.emplace(Key(col, row), TGridCoord{col, row});
    GridInputGrp->InvalidateCell(col, row);
}

void TSendGridPnl::RemoveSelected(int col, int row) {
    SelCells.erase(Key(col, row));
    GridInputGrp->InvalidateCell(col, row);
}

void TSendGridPnl::ClearSelection() {
    // The repaint needs the coordinates, so the set is emptied last. SelCol and SelRow are left to
    // the caller.
    for (const auto& entry : SelCells) GridInputGrp->InvalidateCell(entry.second.X, entry.second.Y);
    SelCells.clear();
}

// --- mouse and keys ----------------------------------------------------------------------------

void TSendGridPnl::GridInputGrpSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
    // Header cells and a column beyond the data are refused. The answer is kept in CellPicked,
    // which ProcessClick and GridInputGrpDblClick require before they toggle a switch or open an
    // editor.
    CanSelect = Permitted && ACol >= kFirstDataCol && ACol <= kLastDataCol && ARow >= kFirstDataRow;
    if (Permitted) CellPicked = CanSelect;
}

void TSendGridPnl::GridInputGrpMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (!Permitted) return;
    ResetWheel();
    int col = -1, row = -1;
    GridInputGrp->MouseToCell(X, Y, col, row);
    // Presses on the data rows are left to the select and click events; from here on it is about
    // the headers.
    if (col >= kFirstDataCol && row >= kFirstDataRow) return;
    CellPicked = false;
    // A press on a header while an editor is open closes the editor and does no more; selecting
    // takes another press.
    if (EditShown && !DblClicked) return CloseEditor(dBEdit, EditShown);
    if (ComboShown) return CloseEditor(STComboBox, ComboShown);
    if (Button != mbLeft || !Offline || EditShown || ComboShown) return;
    // A new header selection replaces the selected cells unless Ctrl is held.
    if (col == 1 || row == 1) {
        CurRow = CurCol = -1;
        if (!CtrlDown) ClearSelection();
    }
    if (col == 1 && row >= kFirstDataRow) {
        // A second press on the same number takes the selection back. SelRow and SelCol exclude
        // each other, so setting one resets the other to -1.
        if (SelRow == row) {
            for (int c = kFirstDataCol; c <= kLastDataCol; ++c) RemoveSelected(c, row);
            SelRow = -1;
        } else {
            SelRow = row;
            SelCol = -1;
            for (int c = kFirstDataCol; c <= kLastDataCol; ++c) AddSelected(c, row);
        }
    } else if (row == 1 && col >= kFirstDataCol && col <= kLastDataCol) {
        if (SelCol >= 0 && (col == SelCol || col == SelCol + 1)) {
            for (int r = kFirstDataRow; r <= shape_.lastRow; ++r) {
                RemoveSelected(SelCol, r);
                RemoveSelected(SelCol + 1, r);
            }
            SelCol = -1;
        } else {
            // A pair is named by its left column, so a press on column 7 or 8 gives 7. On the bus
            // grid this selects 2 * 33 = 66 cells, rows 3 to 35.
            SelCol = PairOf(col);
            SelRow = -1;
            for (int r = kFirstDataRow; r <= shape_.lastRow; ++r) {
                AddSelected(SelCol, r);
                AddSelected(SelCol + 1, r);
            }
        }
    }
}

// The press repaints the cells it selects but not the header number that lights up with them, so
// the release repaints the whole grid.
void TSendGridPnl::GridInputGrpMouseUp(TObject*, TMouseButton, TShiftState, int, int) { GridInputGrp->Invalidate(); }

void TSendGridPnl::GridInputGrpMouseMove(TObject*, TShiftState, int X, int Y) {
    int col = -1, row = -1;
    GridInputGrp->MouseToCell(X, Y, col, row);
    if (col >= 0 && row >= 0 && Hovered(col, row)) {
        PatchTypeName = RowHoverText(row);
        InputTypeName = ColHoverText(col);
    } else {
        PatchTypeName = UnicodeString();
        InputTypeName = UnicodeString();
    }
    SendHover();
}

void TSendGridPnl::SendHover() {
    // SendMessage returns only after the window has handled the message, so both names have to be
    // stored before this call. Without a patch host as owner, or without a main form, nothing is
    // sent.
    auto* host = dynamic_cast<THv470PatchHost*>(Owner());
    TForm* window = host ? host->GetMainForm() : nullptr;
    if (window) SendMessage(window->Handle(), WM_SEND_HOVER, 0, 0);
}

void TSendGridPnl::GridInputGrpClick(TObject*) {
    if (!Permitted) return;
    // Moving the cell with an arrow key raises OnClick too; the flag from the key-down handler
    // lets that click pass without changing a send.
    if (ArrowKeyDown) {
        ArrowKeyDown = false;
        return;
    }
    if (SwallowClick()) return;
    // With an editor open, the click closes it, and the text is committed by its OnExit.
    if (EditShown) return CloseEditor(dBEdit, EditShown);
    if (ComboShown) return CloseEditor(STComboBox, ComboShown);
    ClickTimer->SetEnabled(true);
}

// Moves the header marks to a new current cell and repaints just the numbers that change. The old
// position is a parameter because off line it may be a header selection instead of CurCol and
// CurRow.
void TSendGridPnl::MoveHeaders(int col, int row, int oldCol, int oldRow) {
    TStringGrid* g = GridInputGrp;
    const int pair = PairOf(col);
    if (pair != oldCol) {
        // The old pair's number unlit (none while -1), the new one's lit.
        if (oldCol >= 0) {
            g->InvalidateCell(oldCol, 1);
            g->InvalidateCell(oldCol + 1, 1);
        }
        g->InvalidateCell(pair, 1);
        g->InvalidateCell(pair + 1, 1);
    }
    if (row != oldRow) {
        if (oldRow >= 0) g->InvalidateCell(1, oldRow);
        g->InvalidateCell(1, row);
    }
    CurCol = pair;
    CurRow = row;
}

void TSendGridPnl::ProcessClick(TObject*) {
    // The timer is stopped first, so each click is handled once. A click that belongs to a double
    // click is dropped here, since GridInputGrpDblClick deals with it.
    ClickTimer->SetEnabled(false);
    if (DblClicked) {
        DblClicked = false;
        return;
    }
    TStringGrid* g = GridInputGrp;
    const int X = g->Col(), Y = g->Row();
    if (X < kFirstDataCol || Y < kFirstDataRow) CellPicked = false;
    const bool idle = !EditShown && !ComboShown;
    const bool onData = X >= kFirstDataCol && Y >= kFirstDataRow;
    bool kept = false;
    if (!Offline && idle && onData) MoveHeaders(X, Y, CurCol, CurRow);
    // Off line the click first settles the selection: Ctrl adds or removes the cell, a click on a
    // selected cell keeps the set so that the edit can reach all of it, and a click elsewhere
    // empties it.
    if (Offline && idle && onData) {
        if (CtrlDown) {
            const TGridRect s = g->Selection();
            Selected(s.Left, s.Top) ? RemoveSelected(s.Left, s.Top) : AddSelected(s.Left, s.Top);
        } else if (Selected(X, Y)) {
            kept = true;
        } else {
            ClearSelection();
        }
        MoveHeaders(X, Y, SelCol >= 0 ? SelCol : CurCol, SelRow >= 0 ? SelRow : CurRow);
        // Unless the set was kept, a row or column selection ends here; its header numbers are
        // repainted before the indexes are reset.
        if (!kept) {
            if (SelCol >= 0) {
                g->InvalidateCell(SelCol, 1);
                g->InvalidateCell(SelCol + 1, 1);
            }
            if (SelRow >= 0) g->InvalidateCell(1, SelRow);
            SelCol = SelRow = -1;
        }
    }
    // Off line a click with Ctrl builds the selection and changes no send.
    if (!CellPicked || (CtrlDown && Offline)) return;
    const TGridRect s = g->Selection();
    const int c = s.Left, r = s.Top;
    // ToggleCell goes before RaiseSwitch, which reads the new state from the cell. The other
    // selected switches follow if the clicked one was in the set.
    if (c % 2 == 1) {
        ToggleCell(c, r);
        RaiseSwitch(c, r);
        if (Offline && kept) ToggleSelectedSends(c, r);
    } else {
        // The list shows the stored value, not an entered text.
        if (CurData) SetCurData(CurData);
        // Column 6 of a stereo pair gets the pan list; column 4, and column 6 of a mono pair, get
        // the level list.
        if (c % 4 != 0 && IsPanCol(c)) ShowPanCombo(r, c);
        else ShowLevelCombo(r, c);
    }
    CellPicked = false;
}

void TSendGridPnl::GridInputGrpDblClick(TObject*) {
    if (!Permitted) return;
    // Set before the returns below, so that a pending ProcessClick drops its click in every case.
    DblClicked = true;
    if (!CellPicked) return;
    const int col = GridInputGrp->Col(), row = GridInputGrp->Row();
    if (col < kFirstDataCol || row < kFirstDataRow) {
        CellPicked = false;
        return;
    }
    // Levels can be typed, in columns 4, 8, 12 ... and in the second column of a mono pair. A
    // switch or a pan opens no edit field but still becomes the current cell.
    if (col % 4 == 0 || (col % 2 == 0 && !IsPanCol(col))) ShowDbEdit(row, col);
    CurRow = row;
    CurCol = PairOf(col);
}

void TSendGridPnl::GridInputGrpKeyDown(TObject*, WORD& Key, TShiftState) {
    // CurCol is -1 while there is no current cell, and the keys then do nothing.
    if (!Permitted || !IsOnOffCol(CurCol) || CurRow < kFirstDataRow) return;
    switch (Key) {
        case VK_RETURN: ToggleCell(CurCol, CurRow); break;
        case VK_DELETE:
            // Delete can only switch off: on a cell without a dot it returns and raises no event.
            if (GridInputGrp->Cells(CurCol, CurRow) != UnicodeString(kDot)) return;
            GridInputGrp->SetCells(CurCol, CurRow, UnicodeString());
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: ArrowKeyDown = true; return;
        case VK_CONTROL:
            if (Offline) CtrlDown = true;
            return;
        default: return;
    }
    RaiseSwitch(CurCol, CurRow);
    if (Offline) ToggleSelectedSends(CurCol, CurRow);
}

void TSendGridPnl::GridInputGrpKeyUp(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_CONTROL) CtrlDown = false;
}

// Marked as handled, the wheel does not move the grid's cell or scroll it, so an open editor stays
// over its cell.
void TSendGridPnl::GridInputGrpMouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; }
void TSendGridPnl::GridInputGrpMouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; }

// --- switches ----------------------------------------------------------------------------------

void TSendGridPnl::ToggleCell(int col, int row) {
    // The dot in the cell is the switch state itself; no flag is kept beside it.
    const bool on = GridInputGrp->Cells(col, row) == UnicodeString(kDot);
    GridInputGrp->SetCells(col, row, on ? UnicodeString() : UnicodeString(kDot));
}

void TSendGridPnl::RaiseSwitch(int col, int row) {
    // The state is read back from the cell, so the cell must be changed before this call. The
    // event names the source by console channel and the destination by its index.
    const bool on = GridInputGrp->Cells(col, row) == UnicodeString(kDot);
    if (OnInputGrpChange)
        OnInputGrpChange(static_cast<USHORT>(SourceChOfRow(row)), static_cast<USHORT>(DestIndexOfCol(col)), on ? 1 : 0);
}

void TSendGridPnl::ToggleSelectedSends(int c0, int r0) {
    // Each selected switch is inverted on its own, whatever the first became.
    const auto cells = SelCells;
    // The loop runs over a copy, because a handler of the event could change SelCells. Even
    // columns are passed over, and so is (c0, r0), which the caller has already changed.
    for (const auto& entry : cells) {
        const TGridCoord p = entry.second;
        if (p.X % 2 == 0 || (p.X == c0 && p.Y == r0)) continue;
        ToggleCell(p.X, p.Y);
        RaiseSwitch(p.X, p.Y);
    }
}

// --- editors -----------------------------------------------------------------------------------

void TSendGridPnl::PlaceEditor(TWinControl* editor, int col, int row) {
    // The commit works on EditCol and EditRow, so they are stored before the editor appears. The
    // grid becomes the parent so that the coordinates of CellRect hold; at 21 pixels the editor
    // reaches into the next row of 17.
    EditCol = col;
    EditRow = row;
    const TRect cell = GridInputGrp->CellRect(col, row);
    editor->SetParent(GridInputGrp);
    editor->SetBounds(cell.Left, cell.Top, cell.Width(), kEditorHeight);
    editor->Font()->SetColor(clBlack);
    editor->SetVisible(true);
    editor->BringToFront();
    if (editor->CanFocus()) editor->SetFocus();
}

void TSendGridPnl::ShowLevelCombo(int row, int col) {
    ComboShown = true;
    TItemStrings* items = STComboBox->Items();
    items->Clear();
    // The list runs downwards, so item i stands for level 255 - i.
    for (int level = 255; level >= 0; --level) {
        const AnsiString t = SendLevel3ToText(level);
        items->Add(t == "inf" ? UnicodeString("inf") : UnicodeString(t) + "dB");
    }
    UnicodeString text = GridInputGrp->Cells(col, row);
    const int n = text.Length();
    // The cells write whole levels with a decimal and the list does not: "-12.0dB" has 7
    // characters, the last four are cut, and "-12dB" is looked up. A text that is not in the list
    // leaves no item chosen.
    if (n >= 4 && text.SubString(n - 3, 4) == ".0dB") text = text.SubString(1, n - 4) + "dB";
    STComboBox->SetItemIndex(text.IsEmpty() ? 0 : items->IndexOf(text));
    STComboBox->OnExit = [this](TObject* s) { OnTextBoxExit(s); };
    PlaceEditor(STComboBox, col, row);
}

void TSendGridPnl::ShowPanCombo(int row, int col) {
    ComboShown = true;
    TItemStrings* items = STComboBox->Items();
    items->Clear();
    // Here the item index equals the level, 0 to 32.
    for (int level = 0; level <= 32; ++level) items->Add(UnicodeString(PanLevelToText(level)));
    const UnicodeString text = GridInputGrp->Cells(col, row);
    STComboBox->SetItemIndex(text.IsEmpty() ? 0 : items->IndexOf(text));
    // Set at each opening, because the level list puts another handler here and Escape leaves
    // none.
    STComboBox->OnExit = [this](TObject* s) { OnComboBoxExit(s); };
    PlaceEditor(STComboBox, col, row);
}

void TSendGridPnl::ShowDbEdit(int row, int col) {
    EditShown = true;
    dBEdit->Clear();
    dBEdit->SetText(WithoutDb(GridInputGrp->Cells(col, row)));
    dBEdit->OnExit = [this](TObject* s) { OnTextBoxExit(s); };
    PlaceEditor(dBEdit, col, row);
}

// The focus leaving the editor is what raises OnExit and with it the commit, so a caller that
// wants the text dropped clears OnExit first. The flag passed in must be that of the same editor.
void TSendGridPnl::CloseEditor(TWinControl* editor, bool& shown) {
    editor->SetVisible(false);
    shown = false;
    if (GridInputGrp->CanFocus()) GridInputGrp->SetFocus();
}

void TSendGridPnl::CancelEdit() {
    if (EditShown) CloseEditor(dBEdit, EditShown);
    else if (ComboShown) CloseEditor(STComboBox, ComboShown);
}

void TSendGridPnl::dBEditKeyPress(TObject*, char16_t& Key) {
    // Return has no commit of its own: closing moves the focus to the grid, and OnExit does the
    // rest. Zeroing the key keeps the field from handling it as well.
    if (Key == VK_RETURN) {
        Key = 0;
        CloseEditor(dBEdit, EditShown);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Without its OnExit the field closes and the typed text is dropped; ShowDbEdit sets the
        // handler again.
        dBEdit->OnExit = nullptr;
        CloseEditor(dBEdit, EditShown);
        GridInputGrp->Invalidate();
    }
}

void TSendGridPnl::ComboBoxKeyPress(TObject*, char16_t& Key) {
    if (Key == VK_RETURN) {
        Key = 0;
        CloseEditor(STComboBox, ComboShown);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        STComboBox->OnExit = nullptr;
        CloseEditor(STComboBox, ComboShown);
    }
}

// --- commits -----------------------------------------------------------------------------------

void TSendGridPnl::OnTextBoxExit(TObject* Sender) {
    // Taken as a plain control, since the edit field and the level list both end here.
    auto* editor = dynamic_cast<TControl*>(Sender);
    CommitLevel(editor ? editor->Text() : UnicodeString());
}

void TSendGridPnl::OnComboBoxExit(TObject* Sender) {
    auto* editor = dynamic_cast<TControl*>(Sender);
    CommitPan(editor ? editor->Text() : UnicodeString());
}

void TSendGridPnl::CommitLevel(const UnicodeString& text) {
    if (EditCol < kFirstDataCol || EditRow < kFirstDataRow) return;
    // An unchanged level ends here, so leaving an editor untouched raises no event.
    if (SameLevelText(text, GridInputGrp->Cells(EditCol, EditRow))) return;
    UnicodeString t = WithoutDb(text);
    // The sign is made explicit: "5" becomes "+5", while "0", "inf" and signed texts stay as they
    // are.
    if (t != "0" && t != "inf" && t[1] != u'-' && t[1] != u'+') t = "+" + t;
    if (t != "inf") {
        // The class library's conversion: a text that is no number ("+abc",
        // "+" alone) ends the commit with the application's error box; no
        // cell changes and no event is raised.
        double value = 0;
        try {
            value = StrToFloat(t);
        } catch (EConvertError&) {
            if (Application) Application->HandleException(this);
            return;
        }
        // Levels are held between -117 and +10: "12.5" ends as "+10", and "-120" as "inf".
        if (value > 10) t = "+10";
        else if (value < -117) t = "inf";
    }
    const int level = SendTextToLevel2(AnsiString(t));
    // A negative result means the text has no level; the cell keeps its old value.
    if (level < 0) return;
    // The cell holds this text without "dB" until FillRow writes the stored value again.
    GridInputGrp->SetCells(EditCol, EditRow, t);
    if (OnInputValueChange)
        OnInputValueChange(static_cast<USHORT>(SourceChOfRow(EditRow)), static_cast<USHORT>(DestIndexOfCol(EditCol)),
                           level);
    // One selected cell is no group, so spreading starts at two. The set is still filled here if
    // the click fell on a selected cell, since ProcessClick empties it otherwise.
    if (!Offline || SelCells.size() <= 1) return;
    for (const auto& entry : SelCells) {
        const TGridCoord p = entry.second;
        // Odd columns are switches and take no level.
        if (p.X % 2) continue;
        GridInputGrp->SetCells(p.X, p.Y, t);
        if (OnInputValueChange)
            OnInputValueChange(static_cast<USHORT>(SourceChOfRow(p.Y)), static_cast<USHORT>(DestIndexOfCol(p.X)),
                               level);
    }
}

void TSendGridPnl::CommitPan(const UnicodeString& t) {
    if (EditCol < kFirstDataCol || EditRow < kFirstDataRow) return;
    // Comparing the texts exactly is enough, because FillRow and the pan list both take theirs
    // from PanLevelToText.
    if (t == GridInputGrp->Cells(EditCol, EditRow)) return;
    const int idx = PanTextToLevel(AnsiString(t));
    if (idx < 0) return;
    GridInputGrp->SetCells(EditCol, EditRow, t);
    if (OnInputPanChange)
        OnInputPanChange(static_cast<USHORT>(SourceChOfRow(EditRow)), static_cast<USHORT>(DestIndexOfCol(EditCol)),
                         idx);
    // Spreads the pan as CommitLevel spreads a level: off line, from two selected cells on, even
    // columns only.
    if (!Offline || SelCells.size() <= 1) return;
    for (const auto& entry : SelCells) {
        const TGridCoord p = entry.second;
        if (p.X % 2) continue;
        GridInputGrp->SetCells(p.X, p.Y, t);
        if (OnInputPanChange)
            OnInputPanChange(static_cast<USHORT>(SourceChOfRow(p.Y)), static_cast<USHORT>(DestIndexOfCol(p.X)), idx);
    }
}

// --- resize refresh ----------------------------------------------------------------------------

void TSendGridPnl::ClientAreaConstrainedResize(TObject*, int&, int&, int&, int&) { RefreshTimer->SetEnabled(true); }

void TSendGridPnl::RefreshTimerTick(TObject*) {
    // Stops itself, so the resize events that arrive before the tick end in one repaint instead of
    // one each.
    RefreshTimer->SetEnabled(false);
    GridInputGrp->Invalidate();
}
