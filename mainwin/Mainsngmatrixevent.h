// The single matrix view's routing (TFmMain's own handlers): bind routines,
// the matrix channel chosen, its option frame, the graphic EQ window and the
// P-NOTCH start.
#pragma once

// The EQ mode byte of console channel `ch`'s DSP record in the open
// family's current data (1: graphic EQ); -1 for a channel without a record.
int MatrixEqMode(int ch);
