/*
 * Runs a two-column grid in which row 0 is the heading and row n stands for pattern slot n - 1.
 * FormCreate writes the numbers and names and then calls ShowRow, which each derived dialog
 * supplies to fill its own boxes; selecting a row in the grid calls it too. The derived dialogs
 * build their operations from CurrentRow, Confirm and WaitForMixer. Names are read from the
 * pattern data of the open model, whose slot layout differs between the families.
 */
#include "Ptnlistwin.h"

#include <cstring>
#include <string>

#include "Commmsg.h"
#include "Consolecolor.h"
#include "Datadialoghost.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Getdata.h"
#include "Hvcommon.h"

namespace {

constexpr TColor kTitleColor = kTitleGrey;
constexpr TColor kGridFixedColor = kSlateColor;
constexpr TColor kCurrentCell = 0xA0A0A0;
constexpr TColor kValueText = kConsoleOrange;
constexpr int kPatternOperationKind = 1;

TLabel* MakeSilverLabel(TForm* form, const char* name, int textId, int left, int top) {
    TLabel* l = MakeDialogLabel(form, name, textId, Bounds(left, top, 200, 17));
    l->SetTransparent(true);
    l->Font()->SetColor(clSilver);
    return l;
}

// A field of `size` bytes as text up to its first zero byte.
UnicodeString FieldText(const char* field, size_t size) {
    // A name that fills its field has no zero byte, so the search is bounded by the field and the
    // whole size is then used: eight letters in an 8-byte field give all eight.
    const void* zero = std::memchr(field, 0, size);
    const size_t n = zero ? static_cast<const char*>(zero) - field : size;
    return UnicodeString(AnsiString(std::string(field, n)));
}

}  // namespace

void StyleValueBox(TWinControl* box) {
    box->SetColor(clBlack);
    box->Font()->SetName("Tahoma");
    // A negative height sets the size of the characters themselves, without the leading above
    // them.
    box->Font()->SetHeight(-13);
    box->Font()->SetStyle(TFontStyles{fsBold});
    box->Font()->SetColor(kValueText);
}

UnicodeString TFmPtnListWin::Hv470PatternName(int n) {
    // The range is checked before the slot is fetched; a number outside 0..31 gives an empty name.
    if (n < 0 || n >= kPatterns) return UnicodeString();
    const PATTERN_SLOT_HV470* slot = GetPatternDataHv470(n);
    return FieldText(slot->PatternName, sizeof slot->PatternName);
}

UnicodeString TFmPtnListWin::PatternName(int n) {
    if (n < 0 || n >= kPatterns) return UnicodeString();
    // The HV470 keeps its slots in a different structure, so its names must go through its own
    // getter. In both cases sizeof takes the length from the field itself.
    if (GetAppData()->ModelKind == MODEL_KIND_HV470) return Hv470PatternName(n);
    const PATTERN_SLOT* slot = GetPatternData(n);
    return FieldText(slot->PatternName, sizeof slot->PatternName);
}

TFmPtnListWin::TFmPtnListWin(TComponent* owner, int textBase, const char* name)
    : TForm(owner), host_(DataDialogHost(owner)) {
    Name = name;
    SetBorderStyle(bsDialog);
    SetClientWidth(270);
    SetClientHeight(340);
    StyleDialog(*this, {.fontPixels = 13, .face = kConsoleColor, .text = clSilver, .fromOwner = TPoint(250, 80)});
    SetCaption(LoadResStr(textBase));

    LabelTitle = new TStaticText(this);
    LabelTitle->Name = "LabelTitle";
    LabelTitle->SetParent(this);
    LabelTitle->SetAutoSize(false);
    LabelTitle->SetBounds(5, 5, 260, 20);
    LabelTitle->SetTransparent(false);
    LabelTitle->SetColor(kTitleColor);
    LabelTitle->Font()->SetColor(clBlack);
    LabelTitle->SetCaption(LoadResStr(textBase + 1));
    LabelNo = MakeSilverLabel(this, "LabelNo", textBase + 2, 8, 31);
    LabelName = MakeSilverLabel(this, "LabelName", textBase + 3, 39, 31);

    ViewTxtNo = new TStaticText(this);
    ViewTxtNo->Name = "ViewTxtNo";
    ViewTxtNo->SetParent(this);
    ViewTxtNo->SetAutoSize(false);
    ViewTxtNo->SetBounds(8, 53, 22, 22);
    ViewTxtNo->SetAlignment(taCenter);
    ViewTxtNo->SetTransparent(false);
    StyleValueBox(ViewTxtNo);

    LabelList = MakeSilverLabel(this, "LabelList", textBase + 4, 8, 84);

    CtlGridPtn = new TStringGrid(this);
    CtlGridPtn->Name = "CtlGridPtn";
    CtlGridPtn->SetParent(this);
    CtlGridPtn->SetBounds(8, 105, 254, 191);
    CtlGridPtn->SetColCount(2);
    // One row more than the memories, for the heading.
    CtlGridPtn->SetRowCount(kPatterns + 1);
    CtlGridPtn->SetFixedCols(0);
    CtlGridPtn->SetFixedRows(1);
    CtlGridPtn->SetDefaultRowHeight(18);
    CtlGridPtn->SetColWidths(0, 30);
    CtlGridPtn->SetColWidths(1, 203);
    // The grid paints no cells itself: background, text and focus frame all come from
    // CtlGridPtnDrawCell.
    CtlGridPtn->SetDefaultDrawing(false);
    CtlGridPtn->SetColor(clWhite);
    CtlGridPtn->SetFixedColor(kGridFixedColor);
    CtlGridPtn->Font()->SetName("Tahoma");
    CtlGridPtn->Font()->SetHeight(-13);
    CtlGridPtn->SetOptions(
        TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goThumbTracking});
    CtlGridPtn->SetScrollBars(ssVertical);
    CtlGridPtn->SetTabStop(true);
    CtlGridPtn->SetCells(0, 0, LoadResStr(textBase + 2));
    CtlGridPtn->SetCells(1, 0, LoadResStr(textBase + 3));
    CtlGridPtn->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        CtlGridPtnDrawCell(s, c, r, rect, st);
    };
    CtlGridPtn->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { CtlGridPtnSelectCell(s, c, r, can); };

    CtlBtnClose = MakeDialogButton(this, "CtlBtnClose", 5002, Bounds(182, 307, 80, 25));
    CtlBtnClose->SetCancel(true);
    CtlBtnClose->SetModalResult(mrClose);
    // ShowRow is pure virtual here and uses controls that the derived constructor makes, so the
    // fill cannot run in this constructor. It waits for OnCreate, once the whole object is built.
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TFmPtnListWin::FormCreate(TObject*) {
    for (int row = 1; row <= kPatterns; ++row) CtlGridPtn->SetCells(0, row, UnicodeString().sprintf("%d", row));
    // The names go in before ShowRow, which copies its texts from the grid cells.
    FillNames();
    CtlGridPtn->SetRow(1);
    // Called directly, since setting the row to the one already current need not raise a selection
    // event.
    ShowRow(1);
}

void TFmPtnListWin::FillNames() {
    for (int row = 1; row <= kPatterns; ++row) CtlGridPtn->SetCells(1, row, PatternName(row - 1));
}

int TFmPtnListWin::CurrentRow() const {
    const int row = CtlGridPtn->Row();
    // Falls back to row 1 when the grid's row is the heading or out of range, so callers can
    // subtract 1 and get a valid slot.
    return row >= 1 && row <= kPatterns ? row : 1;
}

void TFmPtnListWin::CtlGridPtnSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    // Uses ARow, not the grid's Row(), because this event comes before the selection moves. The
    // heading row is ignored.
    if (ARow >= 1 && ARow <= kPatterns) ShowRow(ARow);
}

void TFmPtnListWin::CtlGridPtnDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* c = CtlGridPtn->Canvas();
    const UnicodeString t = CtlGridPtn->Cells(ACol, ARow);
    if (State.Contains(gdFixed)) {
        c->Brush()->SetColor(CtlGridPtn->FixedColor());
        c->FillRect(Rect);
        c->Font()->SetColor(clSilver);
        // Centres the heading: in a cell from 0 to 30 a text 20 wide starts at 15 - 10 = 5.
        c->TextOut((Rect.Left + Rect.Right) / 2 - c->TextWidth(t) / 2, Rect.Top + 2, t);
        return;
    }
    // The list selects whole rows: the chosen memory's row is the current one.
    const bool current = ARow == CtlGridPtn->Row();
    c->Brush()->SetColor(current ? kCurrentCell : clWhite);
    c->FillRect(Rect);
    c->Font()->SetColor(clBlack);
    c->TextOut(Rect.Left + 2, Rect.Top + 2, t);
    // Drawn last, because the fill would cover it.
    if (current) c->DrawFocusRect(Rect);
}

void TFmPtnListWin::WaitForMixer() {
    if (GetAppData()->ConnectMode != CONNECT_MODE_ONLINE) return;
    // The operation is marked before the wait begins, so the mark is in place while the mixer
    // works. Without a host the mark is skipped but the wait still takes place.
    if (host_) host_->SetPcOperationKind(kPatternOperationKind);
    WaitCommIdle();
}

bool TFmPtnListWin::Confirm(int textId, int row, const UnicodeString& name) {
    // The UTF-8 temporary lives until the end of this statement, so the pointer stays valid for
    // the call; it must not be stored in a variable first.
    const UnicodeString text = FormatResStr(textId, row, name.ToUtf8().c_str());
    // Any answer but Yes, closing the box included, counts as No.
    return MessageDlg(text, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes;
}
