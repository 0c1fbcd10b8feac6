// Data images to show in the strip views, for the tests, the pictures and the
// benchmarks of the views of both families: the setter images of
// SetterImage.h with names, faders, CH switches and meters that differ from
// channel to channel, so that a strip showing the wrong channel shows.
#pragma once

#include <initializer_list>

#include "SetterImage.h"

namespace hvtest {

// --- HV470 -----------------------------------------------------------------------------

// MakeHv470Image, then for every console channel c: the short name "C<c>"
// and the long name "Channel <c>", the fader at FixtureFader(c), CH on for
// even c; every DSP channel's meter at FixtureMeter(dsp, 0). Custom layers,
// patches, D-NOTCH, AEC and delay assignments stay empty (255 or 0).
void MakeHv470ViewImage(BYTE connectMode = 1);

// What the fixture gives a channel's fader and a DSP channel's meter at a
// meter tick (every meter moves from one tick to the next).
int FixtureFader(int ch);
int FixtureMeter(int dsp, int tick);
// Sets every HV470 DSP channel's meter to FixtureMeter(dsp, tick), and the
// oscillator meter to FixtureMeter(96, tick).
void StepMeters470(int tick);

// Names of an HV470 channel, copied into the 8-byte short and 32-byte long
// name fields (cut at their size; a null long name leaves it).
void SetChName470(int ch, const char* shortName, const char* longName = nullptr);
// The meter value of an HV470 console channel's DSP channel.
void SetMeter470(int ch, int level);
// The 16 slot codes of HV470 custom layer `layer` (0-3): the codes given
// from slot 0 on, 255 in the slots after them.
void SetCustomLayer470(int layer, std::initializer_list<int> codes);

// --- HV680 and HV180 ------------------------------------------------------------------

// MakeOldImage, then for every console channel c: the 5-byte name "C<c>",
// the fader at FixtureFader(c), CH on for even c; the first meter word of
// every DSP channel at FixtureMeter(dsp, 0) and the second at twice that.
void MakeOldViewImage(BYTE modelKind, BYTE connectMode = 1);
// The HV180 console: MakeOldViewImage(2), then the HV180 layout of the
// channel status table: INPUT 1-8, ST 1-2 and EXT 1-4 (channels 0-15) on
// DSP channels 0-15, the outputs 68-75 and the reverb's channel 76 on DSP
// channels 68-76, every other channel without a DSP channel; the outputs'
// faders and CH switches as above.
void MakeHv180ViewImage(BYTE connectMode = 1);
// The 5-byte name of an older channel (cut at 5 bytes, zero filled).
void SetChNameOld(int ch, const char* name);
// The meter words of an older console channel's DSP channel.
void SetMeterOld(int ch, int first, int second);
// Makes the older pair of console channel `ch` stereo (ChLink of both).
void MakeStereoOld(int ch);
// The 32 slot codes of the older custom layer: the codes given from slot 0
// on, 255 in the slots after them.
void SetCustomLayerOld(std::initializer_list<int> codes);

}  // namespace hvtest
