// Record defaults: the default data image that holds the factory defaults of
// both model families, the meter reset and the model index.
//
// The default image has the layout of the live image (GetDefaultDataArea);
// the data operations copy from it, the channel resets replay from it.
#pragma once

#include "Windows.h"

// Makes the default image model kind `modelKind`'s, under a writing data
// scope (GetDefaultDataArea makes it when it is first read, a kept image is
// made again at once); with `resetMeters` non-zero it also clears the meter
// area and runs ResetMeterData. The live image is not touched.
void InitMixerData(BYTE modelKind, BYTE resetMeters);

// Clears the first 4,384 bytes of the HV470 meter record, sets every channel
// meter to (-70, 0, 0), the TB/OSC level to -70 and the four AEC meter words
// of every DSP record of the live HV470 current data to -48.
void ResetMeterData();

// The program-wide model index: 0 for model kind 1 (and any kind but 2 and
// 3), 1 for kind 2, 2 for kind 3.
int GetModelIndex();
void SetModelIndex(int index);

// Channel resets (HV470): the console channel's defaults replayed from the
// default image through the setters with `flags` and target 0, so that an
// online mixer follows, under one writing scope. What the operator set up
// around the channel survives: its EQ mode and D-NOTCH response and
// sensitivity, a BUS's pick-off point and matrix sends, a MATRIX's pick-off
// point, another channel's pick-off point and stereo link. Each returns the
// last non-zero result of its setters, else 0; 2 for a channel outside
// 0..85. On the older family (channels 0..76) the channel's DSP record, I/O
// entry, link flag and name are copied from the default image with the same
// things kept (its BUSes keep their pick-off point); nothing is sent, so an
// online caller synchronises the current data afterwards.
int ResetInputChToDefault(int flags, int ch);   // INPUT 1-48
int ResetBusChToDefault(int flags, int ch);     // BUS 1-16 (48..63)
int ResetMatrixChToDefault(int flags, int ch);  // MATRIX 1-16 (67..82)
int ResetOtherChToDefault(int flags, int ch);   // REV 1/2, TB/OSC, MAIN L/R, 85

// HV470: the stereo byte (ChLink) of the console channel's record and of its
// pair partner's from the default image, under a writing scope; nothing on
// another model kind or for a channel outside 0..85. SetChMonoSt with 0
// makes both records of a pair mono, so a reset that replays a default link
// byte of 0 gives the pair back the defaults' stereo state with this.
void PairStereoFromDefault(int ch);
