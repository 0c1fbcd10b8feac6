// The send edit handlers of the single views and of the send grids
// (declared in Maineditsend.h, defined in Maineditsend.cpp), and the rule
// of the word a send switch is expected to leave, which their trace lines
// carry.
#pragma once

#include "Windows.h"

// `word` (the channel's bus or matrix send word) with the send's bit set
// (on) or cleared. The bit is the send number, except when `pairSide` is
// true (a stereo input sending to a stereo destination pair): then it is
// the bit on the channel's own side of the pair, the even bit for an even
// channel and the odd bit for an odd one. A send outside 0..15 changes no bit.
WORD ExpectedSendWord(WORD word, int ch, int send, bool on, bool pairSide);

// Whether DSP channel `dsp` and the DSP channel of console channel `destCh`
// both work as members of a stereo pair, in the open family's current data.
bool IsStereoToStereo(int dsp, int destCh);
