// Small parts of the dialogs' designs: a push button and a plain label,
// named, placed on the form and captioned by text id (0: no caption).
#pragma once

#include "Forms.h"
#include "Grids.h"
#include "StdCtrls.h"

TButton* MakeDialogButton(TForm* form, const char* name, int textId, const TRect& bounds);
// A label of fixed size (not sized to its text).
TLabel* MakeDialogLabel(TForm* form, const char* name, int textId, const TRect& bounds);
// The list grid of the registration windows: one header row, whole rows
// selected, 22 pixels a row, a vertical scroll bar, two rows to begin with.
TStringGrid* MakeRegistGrid(TForm* form, const TRect& bounds, int columns);
