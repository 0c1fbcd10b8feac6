// The single bus view's routing (TFmMain's own handlers): bind routines,
// the channel chosen in the view and its option frame.
#pragma once

// Older family: whether the channel option frame of bus view channel `ch`
// shows its MONO/ST row: only for a BUS (32-45), and for BUS13 and BUS14
// (44, 45) not while the first reverb byte (138) of BUS13's DSP record or
// the second (142) of BUS14's is 1.
bool OldBusMonoStRowShown(int ch);
