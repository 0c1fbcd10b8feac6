// What the two start-up choice dialogs share: their size, a heading, two
// radio buttons and the OK and Cancel buttons.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

// Where the choice dialogs place their parts, in the client area.
constexpr int kChoiceButtonTop = 126;
constexpr int kChoiceRadioLeft = 32;  // in the dialog (the start-up choice's group box included)
constexpr int kChoiceRadioTop[2] = {54, 82};

// Sets up a choice dialog of 339 x 205 centred on the screen.
void DesignChoiceDialog(TForm* form, const char* name);
TLabel* MakeChoiceHeading(TForm* form, int textId);
TRadioButton* MakeChoiceRadio(TForm* form, TWinControl* parent, const char* name, int textId, int left, int top,
                              bool checked);
// The OK (default, ending with OK through its handler) and Cancel buttons.
TButton* MakeChoiceButton(TForm* form, const char* name, int textId, bool ok);
