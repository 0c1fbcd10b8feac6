// The single input view's routing (TFmMain's own handlers): its bind
// routines and the view's callbacks.
#pragma once

// Older family: whether the channel option frame of input channel `ch`
// shows its MONO/ST row. Never on the HV180; on the HV680 always, but for
// INPUT 29-30 while the first reverb byte (byte 138) of BUS13's DSP record
// is 1, and INPUT 31-32 while the second (byte 142) of BUS14's is.
bool OldInputMonoStRowShown(int ch);
