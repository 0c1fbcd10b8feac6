/*
 * Shows a library's 16 entry names in a two-column grid and lets one be picked and renamed. Attach
 * must run before the frame is used: it stores the library kind and channel, fills the labels,
 * reads the names through RefreshList and picks entry 1. From then on a selection in the grid
 * drives the number box, the name box and the state of the Read button. SetCh repeats the reading
 * after a change of channel or data. LibKind, CurCh and SimpleMode steer both the source of the
 * names and the Read button, so they have to be right before a refresh.
 */
#include "Librarypnl.h"

#include <cstring>

#include "Chnumber.h"
#include "Cngdata.h"
#include "Getdata.h"
#include "Hvcommon.h"

namespace {

constexpr int kWidth = 230, kDesignHeight = 237, kTitleHeight = 20;
constexpr int kEntries = 16;
constexpr int kEqLibrary = 1, kDynLibrary = 2;
constexpr int kEqLibraryTarget = 0x2000;

constexpr TColor kFontRead = static_cast<TColor>(RGB(89, 89, 255));
constexpr TColor kFontWrite = static_cast<TColor>(RGB(255, 70, 70));
constexpr TColor kCurrentCell = static_cast<TColor>(RGB(128, 128, 128));

// An entry's name: 8 bytes of the system code page, ending at the first zero.
UnicodeString EntryName(const char (&name)[8]) { return Cp932ToUnicode(name, strnlen(name, sizeof name)); }

// The pressed colour equals the normal one, so a press does not change the button's face. With
// downFont the text colour is set for the pressed state as well, which keeps the coloured Read and
// Write texts as they are while held down.
TColorFocusBtn* MakeButton(TSlideFrame* frame, TWinControl* parent, const char* name, int left, int top,
                           TColor fontColor, bool downFont) {
    auto* b = new TColorFocusBtn(frame);
    b->Name = name;
    b->SetParent(parent);
    b->SetBounds(left, top, 80, 25);
    b->SetColor(kFrameButtonColor);
    b->SetDownColor(kFrameButtonColor);
    b->Font()->SetName("Tahoma");
    b->Font()->SetHeight(-13);
    b->Font()->SetColor(fontColor);
    if (downFont) b->SetDownFontColor(fontColor);
    b->SetSwitching(false);
    b->SetTabStop(true);
    return b;
}

}  // namespace

TFmLibraryPnl::TFmLibraryPnl(TComponent* owner) : TSlideFrame(owner) {
    Name = "FmLibraryPnl";
    // FullHeight keeps the design height, because Attach sets the actual height to 0 and the real
    // size could not be read back from the frame afterwards.
    SetBounds(0, 0, kWidth, kDesignHeight);
    FullHeight = kDesignHeight;
    ViewTitle = MakeTitle("ViewTitle", kTitleHeight, "", clWindowText);
    Panel1 = MakeClientPanel("Panel1");

    CtlGridLib = new TStringGrid(this);
    CtlGridLib->Name = "CtlGridLib";
    CtlGridLib->SetParent(Panel1);
    CtlGridLib->SetBounds(5, 5, 215, 90);
    CtlGridLib->SetBorderStyle(bsNone);
    CtlGridLib->SetColCount(2);
    CtlGridLib->SetFixedCols(1);
    CtlGridLib->SetFixedRows(1);
    CtlGridLib->SetDefaultRowHeight(17);
    CtlGridLib->SetDrawingStyle(gdsClassic);
    // With default drawing off, CtlGridLibDrawCell has to paint background, text and focus mark of
    // a cell itself.
    CtlGridLib->SetDefaultDrawing(false);
    CtlGridLib->SetColor(clWhite);
    CtlGridLib->SetFixedColor(kFrameButtonColor);
    CtlGridLib->Font()->SetName("Tahoma");
    CtlGridLib->Font()->SetHeight(-11);
    CtlGridLib->Font()->SetColor(clSilver);
    CtlGridLib->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                        goRowSelect, goThumbTracking});
    CtlGridLib->SetScrollBars(ssVertical);
    CtlGridLib->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState st) {
        CtlGridLibDrawCell(s, c, r, rect, st);
    };
    CtlGridLib->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { CtlGridLibSelectCell(s, c, r, can); };

    LabelNo = MakeLabel(Panel1, "LabelNo", 8, 98, 19, 16, "");
    LabelName = MakeLabel(Panel1, "LabelName", 33, 98, 33, 16, "");

    ViewTxtNo = new TStaticText(this);
    ViewTxtNo->Name = "ViewTxtNo";
    ViewTxtNo->SetParent(Panel1);
    ViewTxtNo->SetAutoSize(false);
    ViewTxtNo->SetBounds(5, 115, 22, 22);
    ViewTxtNo->SetAlignment(taCenter);
    ViewTxtNo->SetBevelKind(bkFlat);
    ViewTxtNo->SetBevelInner(bvSpace);
    ViewTxtNo->SetBevelOuter(bvSpace);
    ViewTxtNo->SetTransparent(false);
    ViewTxtNo->SetColor(clBlack);
    ViewTxtNo->Font()->SetName("Tahoma");
    ViewTxtNo->Font()->SetHeight(-13);
    ViewTxtNo->Font()->SetColor(kFrameOrange);
    ViewTxtNo->SetCaption("");

    CtlEditName = new TEdit(this);
    CtlEditName->Name = "CtlEditName";
    CtlEditName->SetParent(Panel1);
    CtlEditName->SetBounds(33, 115, 187, 22);
    CtlEditName->SetBorderStyle(bsNone);
    CtlEditName->SetColor(clBlack);
    CtlEditName->Font()->SetName("Tahoma");
    CtlEditName->Font()->SetHeight(-13);
    CtlEditName->Font()->SetColor(kFrameOrange);
    // An entry's name field holds 8 bytes, while this limit counts characters. The two agree as
    // long as each character takes one byte in the system code page; the disabled input method
    // keeps the usual way of typing double-byte characters closed.
    CtlEditName->SetMaxLength(8);
    CtlEditName->SetImeMode(imDisable);

    CfBtnClear = MakeButton(this, Panel1, "CfBtnClear", 140, 143, clWhite, false);
    LabelSeparator = MakeLabel(Panel1, "LabelSeparator", 5, 176, 215, 3, "");
    LabelSeparator->SetTransparent(false);
    LabelSeparator->SetColor(clBlack);
    CfBtnRead = MakeButton(this, Panel1, "CfBtnRead", 17, 183, kFontRead, true);
    CfBtnWrite = MakeButton(this, Panel1, "CfBtnWrite", 140, 183, kFontWrite, true);
}

void TFmLibraryPnl::Attach(TWinControl* parent, int left, int top, int kind, int ch) {
    PlaceOn(parent, left, top);
    SetHeight(0);
    SlideState = 0;
    LibKind = kind;
    CurCh = ch;
    StopTimer();

    LabelNo->SetCaption(LoadResStr(4002));
    LabelName->SetCaption(LoadResStr(4003));
    // One heading row and 16 entry rows make 17, so entry n (counted from 0) is in row n + 1
    // throughout this class.
    CtlGridLib->SetRowCount(kEntries + 1);
    CtlGridLib->SetColWidths(0, 30);
    CtlGridLib->SetColWidths(1, 166);
    CtlGridLib->SetCells(0, 0, LoadResStr(4002));
    CtlGridLib->SetCells(1, 0, LoadResStr(4003));
    for (int r = 1; r <= kEntries; ++r) CtlGridLib->SetCells(0, r, UnicodeString().sprintf("%d", r));
    // Needs LibKind and CurCh from above, and has to come before the name box is filled below,
    // which copies its text out of the grid.
    RefreshList();
    CfBtnClear->TControl::SetCaption(LoadResStr(4006));
    CfBtnRead->TControl::SetCaption(LoadResStr(4004));
    CfBtnWrite->TControl::SetCaption(LoadResStr(4005));

    CtlGridLib->SetRow(1);
    // Both boxes are filled here directly, so they are right even when the grid was on row 1
    // already and the selection did not move.
    ViewTxtNo->SetCaption(CtlGridLib->Cells(0, 1));
    CtlEditName->SetText(CtlGridLib->Cells(1, 1));
    ViewTitle->SetCaption(kind == kEqLibrary    ? LoadResStr(4000)
                          : kind == kDynLibrary ? LoadResStr(4001)
                                                : UnicodeString());
}

void TFmLibraryPnl::SetCh(int ch) {
    // The family by the frame's mode: the HV470's 86 channels or the older 77.
    if (IsValidConsoleCh(ch, SimpleMode)) CurCh = ch;
    // CurCh is settled first, because the refresh ends by testing the Read button against it. The
    // name box is not touched, so a name being typed survives a refresh.
    RefreshList();
}

int TFmLibraryPnl::GetSelectedNo() const {
    // Row 1 gives 0 and row 16 gives 15; the heading row gives -1, which the range test passes on
    // as "none".
    const int entry = CtlGridLib->Row() - 1;
    return entry >= 0 && entry < kEntries ? entry : -1;
}

UnicodeString TFmLibraryPnl::GetEditName() const { return CtlEditName->GetText(); }

// The area is chosen by SimpleMode on each call, and setting the mode does not refresh by itself:
// a new mode shows at the next SetCh or Attach. A kind other than the two libraries skips the
// names and just updates the Read button.
void TFmLibraryPnl::RefreshList() {
    if (LibKind == kEqLibrary || LibKind == kDynLibrary) {
        for (int r = 0; r < kEntries; ++r) {
            UnicodeString name;
            if (LibKind == kDynLibrary)
                name = EntryName((SimpleMode == 3 ? GetDspLibraryHv470() : GetDspLibrary())->Entry[r].Name);
            else if (SimpleMode == 3) name = EntryName(GetLibraryDataHv470()->Entry[r].Name);
            else name = EntryName(GetLibraryData()->Entry[r].Name);
            CtlGridLib->SetCells(1, r + 1, name);
        }
    }
    UpdateReadButton(CtlGridLib->Row() - 1);
}

void TFmLibraryPnl::UpdateReadButton(int entry) {
    if (LibKind != kEqLibrary) {
        CfBtnRead->SetEnabled(true);
        return;
    }
    // An EQ entry reads only into a channel that suits it.
    CfBtnRead->SetEnabled(CanUseEqLibrary(kEqLibraryTarget + entry % 256, CurCh));
}

// Works from ARow and not from the grid's Row, which still names the old cell while the selection
// is being decided. The heading row is accepted but changes neither the boxes nor the button.
void TFmLibraryPnl::CtlGridLibSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    if (ARow < 1 || ARow > kEntries) return;
    ViewTxtNo->SetCaption(CtlGridLib->Cells(0, ARow));
    CtlEditName->SetText(CtlGridLib->Cells(1, ARow));
    UpdateReadButton(ARow - 1);
}

void TFmLibraryPnl::CtlGridLibDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* c = CtlGridLib->Canvas();
    const UnicodeString t = CtlGridLib->Cells(ACol, ARow);
    if (ACol == 0 || ARow == 0) {
        c->Brush()->SetColor(CtlGridLib->FixedColor());
        c->FillRect(Rect);
        c->Font()->SetColor(clSilver);
        c->TextOut((Rect.Left + Rect.Right) / 2 - c->TextWidth(t) / 2, Rect.Top + 2, t);
        return;
    }
    // A selected cell that is not the grid's current one is painted like an unselected cell, so
    // just one cell carries the grey background and the focus rectangle.
    const bool selected = State.Contains(gdSelected);
    const bool current = selected && ACol == CtlGridLib->Col() && ARow == CtlGridLib->Row();
    c->Brush()->SetColor(current ? kCurrentCell : CtlGridLib->Color());
    c->FillRect(Rect);
    c->Font()->SetColor(clBlack);
    c->TextOut(Rect.Left + 2, Rect.Top + 2, t);
    if (current) c->DrawFocusRect(Rect);
}

void TFmLibraryPnl::SlideOpened() {
    CtlGridLib->SetVisible(false);
    CtlGridLib->SetVisible(true);
}
