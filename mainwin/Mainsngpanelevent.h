// The handlers of the single views' EQ, delay, oscillator, D-NOTCH, output
// and main-assign blocks and the knob drag (members of TFmMain, declared
// with the main window), and the two value rules they apply.
#pragma once

#include "Windows.h"

// The bits of the 16-bit output-assign word that output switch `number`
// (0 MAIN1, 1 MONO1, 2 MAIN2, 3 MONO2, 4 REV, 5 SUB) sets or clears; 0 for
// another number.
WORD OutputAssignMask(int number);

// The Q level an EQ band knob sends: a level below 2 is 0 for band 0 and 1
// for the other bands.
int AdjustEqQLevel(int band, int level);
