// The colour picker: a small modal window that offers up to ten colours as
// cells and returns the one chosen. The program makes one at start-up and
// keeps it to the end; the selection and the cells' colours persist between
// uses, so a caller sets the current colour (SetColor) before each showing
// and reads GetColor24 when the result is OK.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmColorPickerWin : public TForm {
public:
    static constexpr int kCellCount = 10;

    explicit TFmColorPickerWin(TComponent* owner);
    ~TFmColorPickerWin() override;

    TPanel* ColorCell01;
    TPanel* ColorCell02;
    TPanel* ColorCell03;
    TPanel* ColorCell04;
    TPanel* ColorCell05;
    TPanel* ColorCell06;
    TPanel* ColorCell07;
    TPanel* ColorCell08;
    TPanel* ColorCell09;
    TPanel* ColorCell10;
    TButton* CtlBtnOK;
    TButton* CtlBtnCancel;

    // The colour of the selected cell.
    TColor GetColor24() const;
    // Selects the first offered cell of exactly this colour; when none has
    // it, the selection stays as it was.
    void SetColor(TColor color);
    // Offers the first `count` colours (at most ten) in the first cells and
    // hides the others; the selection is left alone, even on a hidden cell.
    void SetSelectableColors(const TColor* colors, int count);

    void ColorCellClick(TObject* Sender);
    void CtlBtnOKClick(TObject* Sender) { SetModalResult(mrOk); }
    void CtlBtnCancelClick(TObject* Sender) { SetModalResult(mrCancel); }

    // What a test or a caller may look at: the cells in order, how many are
    // offered, which is selected.
    TPanel* Cell(int index) const { return FCells[index]; }
    int Count() const { return FCount; }
    TPanel* Selected() const { return FSelected; }

private:
    void Select(TPanel* cell);

    TPanel* FCells[kCellCount];
    int FCount = kCellCount;
    TPanel* FSelected = nullptr;
};

// The program-wide picker made at start-up (null before and after).
extern TFmColorPickerWin* FmColorPickerWin;
