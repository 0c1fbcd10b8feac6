// The program's bitmap resources: our own artwork, drawn on first use at the
// sizes and colour keys the controls expect, and found by name through the
// program's module handle (TBitmap::LoadFromResourceName(HInstance, name)).
#pragma once

#include "Windows.h"

// The module handle of the program, whose resources these are.
extern HINSTANCE HInstance;
