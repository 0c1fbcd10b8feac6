// The EQ and dynamics libraries and the pattern memories of the data image.
//
// A channel's EQ or dynamics settings are stored into a library entry and
// read back into a channel; the current data is stored into a pattern memory
// and a pattern memory is recalled into the current data. Offline these work
// on the data image alone. Online a store is followed by one transfer
// request to the mixer (Modechg.h), a library read goes to the mixer through
// the setters, and a pattern recall is performed by the mixer, whose data
// then comes back through the synchronisation.
//
// Targets: 0x1000 + n pattern memory n (0..31), 0x2000 + n EQ library entry
// n, 0x3000 + n dynamics library entry n (0..15). Results: 1 done (or
// requested), 0 refused or failed.
#pragma once

#include "Windows.h"

// Stores the current data into pattern memory n under `name` (at most 15
// characters; the older family's 8-byte field holds at most 8); online the
// mixer is asked to store its own current data there. 0 for a wrong target
// and, after the local store, when the name or the request did not reach
// the mixer.
int WritePatternToMixer(int flags, int target, const char* name);
// Recalls pattern memory n: offline into the current data, online by the
// mixer (the number is marked current and the recall requested).
int ReadPatternFromMixer(int flags, int target);

// Stores console channel `ch`'s EQ (dynamics) part into the library entry
// with the channel and `name` (at most 7 characters); online the library is
// then synchronised to the mixer.
int WriteEqLibrary(int flags, int target, int ch, const char* name);
int WriteDynLibrary(int flags, int target, int ch, const char* name);
// Applies the entry to console channel `ch` through the setters with the
// given flags (online they send). The EQ entry must suit the channel
// (CanUseEqLibrary).
int ReadEqLibrary(int flags, int target, int ch);
int ReadDynLibrary(int flags, int target, int ch);

// Whether EQ library entry `target` suits console channel `ch`: the same EQ
// mode, channel types equal or neither a MATRIX, and both or neither with
// the eight-band EQ.
bool CanUseEqLibrary(int target, int ch);
