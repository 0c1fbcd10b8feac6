// The common part of the pattern memory recall and store dialogs: the form
// with its heading, the number and name boxes of the chosen memory, and the
// list of the 32 pattern memories with their names, drawn as the dark
// dialogs draw their grids. The recall (Ptnreadwin) and store (Ptnwritewin)
// dialogs add their buttons and their name box.
#pragma once

#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"

class IHvDataDialogHost;

class TFmPtnListWin : public TForm {
public:
    static constexpr int kPatterns = 32;

    TStaticText* LabelTitle;
    TLabel* LabelNo;
    TLabel* LabelName;
    TStaticText* ViewTxtNo;
    TLabel* LabelList;
    TStringGrid* CtlGridPtn;
    TButton* CtlBtnClose;

    // Fills the list and shows row 1 in the boxes (the form's OnCreate).
    void FormCreate(TObject* Sender);
    // Always allows the selection and shows the row in the boxes.
    void CtlGridPtnSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void CtlGridPtnDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);

    // The stored name of pattern slot n (0..31) of the open model family,
    // up to its first zero byte (16 bytes on the HV470, 8 on the older family).
    static UnicodeString PatternName(int n);
    // The name of HV470 pattern slot n, whatever family is open.
    static UnicodeString Hv470PatternName(int n);

protected:
    // `textBase`: the dialog's first string id (caption), the others follow
    // it as the design numbers them: +1 heading, +2 "No.", +3 "Name",
    // +4 "PATTERN LIST".
    TFmPtnListWin(TComponent* owner, int textBase, const char* name);

    // Reads the 32 names again into the list.
    void FillNames();
    // Shows the row (1..32) in the number and name boxes.
    virtual void ShowRow(int row) = 0;
    // The row the operator chose (the list's current row, 1..32).
    int CurrentRow() const;
    // After an operation the mixer performs: online, marks the pattern
    // operation in the main window and waits behind the communicating
    // notice until the mixer's mode change has ended. Offline nothing.
    void WaitForMixer();
    // Asks with the confirmation `textId` filled with the 1-based number
    // and the name; true on Yes.
    static bool Confirm(int textId, int row, const UnicodeString& name);

    IHvDataDialogHost* host_;
};

// A name box of the dark dialogs: black, bold 13-pixel text in 0x277FFF.
void StyleValueBox(TWinControl* box);
