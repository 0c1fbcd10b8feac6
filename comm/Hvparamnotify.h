// Parameter notices: what the mixer reports of every change of its current
// memory, applied to the data image through the setters (write and repaint,
// no send, no PC-side group or partner follow-up). The notice of a change
// this console made itself is applied too, except for the continuously
// adjusted parameters, whose echo would pull a control back while it moves.
#pragma once

#include "Windows.h"

// True when the column lies in the range of the key kind. Kind 15 addresses
// the 14 faders of a remote operation unit.
bool CheckKeyKind(WORD keyKind, WORD column);

// True for the 105 continuously adjusted parameters (levels, gains, EQ
// frequencies, Q and gains, dynamics times and thresholds, delay time, fader
// level, send levels and pans).
bool IsContinuousParam(DWORD id);

// Program-wide words the registration windows and the fader's mouse-down
// handler record; nothing reads them.
void SetContinuousFlag(BYTE value);
void SetContinuousParam(DWORD index, DWORD value);
