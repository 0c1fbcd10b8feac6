/*
 * Lays out two rows of five coloured panels and keeps exactly one of them as the selection. A
 * click and SetColor both end in Select, which moves the frame, while GetColor24 reads the colour
 * straight off the selected panel. Recolouring the cells through SetSelectableColors can therefore
 * change the result without any new choice.
 */
#include "Colorpickerwin.h"

#include <algorithm>

#include "Dialogparts.h"
#include "Dialogstyle.h"

TFmColorPickerWin* FmColorPickerWin = nullptr;

namespace {

// The colours of the cells after construction, ColorCell01 first.
constexpr TColor kCellColors[TFmColorPickerWin::kCellCount] = {
    TColor(0xFFFFFF),  // white
    TColor(0x000000),  // black
    TColor(0xFF0000),  // blue
    TColor(0x00FF00),  // lime
    TColor(0xFFFF00),  // aqua
    TColor(0x0000FF),  // red
    TColor(0xFF00FF),  // fuchsia
    TColor(0x00FFFF),  // yellow
    TColor(0x00C0FF),  // amber
    TColor(0xA03070),  // purple
};

constexpr int kCellWidth = 50, kCellHeight = 33;
constexpr int kMargin = 32, kRowPitch = 42;
constexpr int kColumnLeft[5] = {kMargin, 92, 152, 212, 272};
constexpr int kRowTop[2] = {kMargin, kMargin + kRowPitch};

}  // namespace

TFmColorPickerWin::TFmColorPickerWin(TComponent* owner) : TForm(owner) {
    Name = "FmColorPickerWin";
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    StyleDialog(*this, {.fontPixels = 11});
    SetClientWidth(350);
    SetClientHeight(201);
    // Fixed in the design, not texts of the string table.
    SetCaption(u"色の設定");

    TPanel** named[kCellCount] = {&ColorCell01, &ColorCell02, &ColorCell03, &ColorCell04, &ColorCell05,
                                  &ColorCell06, &ColorCell07, &ColorCell08, &ColorCell09, &ColorCell10};
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new TPanel(this);
        cell->Name = UnicodeString().sprintf("ColorCell%02d", i + 1);
        cell->SetParent(this);
        // The index runs along the upper row first: i = 7 gives column 2 of row 1, so left 152 and
        // top 74.
        cell->SetBounds(kColumnLeft[i % 5], kRowTop[i / 5], kCellWidth, kCellHeight);
        cell->SetBevelOuter(bvNone);
        cell->SetCaption(UnicodeString());
        cell->SetCursor(crHandPoint);
        // A TColor holds blue in its high byte and red in its low one, so 0x00C0FF is red 255,
        // green 192, blue 0.
        cell->SetColor(kCellColors[i]);
        cell->OnClick = [this](TObject* s) { ColorCellClick(s); };
        *named[i] = cell;
        FCells[i] = cell;
    }
    // ColorCell01 is selected, but no cell is framed until a choice is made.
    FSelected = ColorCell01;

    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 0, Bounds(40, 168, 75, 25));
    CtlBtnOK->SetCaption("OK");
    CtlBtnOK->SetDefault(true);
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
    CtlBtnCancel = MakeDialogButton(this, "CtlBtnCancel", 0, Bounds(120, 168, 75, 25));
    CtlBtnCancel->SetCaption(u"キャンセル");
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->OnClick = [this](TObject* s) { CtlBtnCancelClick(s); };

    // Only the first instance registers itself; the destructor clears the pointer only if it is
    // its own.
    if (!FmColorPickerWin) FmColorPickerWin = this;
}

TFmColorPickerWin::~TFmColorPickerWin() {
    if (FmColorPickerWin == this) FmColorPickerWin = nullptr;
}

TColor TFmColorPickerWin::GetColor24() const { return FSelected->Color(); }

// The old frame goes off before the new one goes on; in the reverse order, choosing the selected
// cell again would leave it unframed.
void TFmColorPickerWin::Select(TPanel* cell) {
    FSelected->SetBorderStyle(bsNone);
    cell->SetBorderStyle(bsSingle);
    FSelected = cell;
}

void TFmColorPickerWin::SetColor(TColor color) {
    // Searches the offered cells only, so a hidden cell that still holds this colour is not found.
    for (int i = 0; i < FCount; ++i) {
        if (FCells[i]->Color() == color) {
            Select(FCells[i]);
            return;
        }
    }
}

void TFmColorPickerWin::SetSelectableColors(const TColor* colors, int count) {
    // A null array counts as 0 colours and hides every cell; a count of 12 is cut to 10, which
    // keeps the loop inside FCells.
    FCount = std::clamp(colors ? count : 0, 0, kCellCount);
    for (int i = 0; i < kCellCount; ++i) {
        if (i < FCount) FCells[i]->SetColor(colors[i]);
        FCells[i]->SetVisible(i < FCount);
    }
}

void TFmColorPickerWin::ColorCellClick(TObject* Sender) {
    for (TPanel* cell : FCells) {
        if (cell == Sender) {
            Select(cell);
            return;
        }
    }
}
