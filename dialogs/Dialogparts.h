// Small parts of the dialogs' designs: a push button and a plain label,
// named, placed on the form and captioned by text id (0: no caption); and
// the message box of one text id with its OK button.
#pragma once

#include "Dialogs.h"
#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"

TButton* MakeDialogButton(TForm* form, const char* name, int textId, const TRect& bounds);
// A label of fixed size (not sized to its text).
TLabel* MakeDialogLabel(TForm* form, const char* name, int textId, const TRect& bounds);
// The list grid of the registration windows: one header row, whole rows
// selected, 22 pixels a row, a vertical scroll bar, two rows to begin with.
TStringGrid* MakeRegistGrid(TForm* form, const TRect& bounds, int columns);
// Shows the text of `textId` in a message box of `type` with an OK button.
void ShowTextBox(int textId, TMsgDlgType type);
