// The two value rules of the single views' EQ and output handlers (the
// handlers are declared with the main window and in Maineditsngpanel.h).
#pragma once

#include "Windows.h"

// The bits of the 16-bit output-assign word that output switch `number`
// (0 MAIN1, 1 MONO1, 2 MAIN2, 3 MONO2, 4 REV, 5 SUB) sets or clears; 0 for
// another number.
WORD OutputAssignMask(int number);

// The Q level an EQ band knob sends: a level below 2 is 0 for band 0 and 1
// for the other bands.
int AdjustEqQLevel(int band, int level);
