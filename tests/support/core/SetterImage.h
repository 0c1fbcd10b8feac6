// Data images laid out as the record defaults lay them out, for the tests of
// the setters and of everything built on them.
#pragma once

#include "Mixerdata.h"
#include "Windows.h"

namespace hvtest {

// Clears the data areas and builds an HV470 image: model kind 3 in the
// settings record and the image, the given link state, the default channel
// status table (INPUT 1-48 on DSP 0-47, BUS 1-16 on 55-70, REV 1/2 on 48/49,
// TB/OSC on 54, MATRIX 1-16 on 71-86, MAIN L/R on 87/88, channel 85 on 0,
// with their channel kinds), no AEC unit assigned, the last leaders at 0.
void MakeHv470Image(BYTE connectMode);
// The same for the older family (model kind 1 HV680 or 2 HV180): INPUT
// 1-32 and BUS 1-14 on their own numbers, MAIN L/R 46/47, MATRIX 1-8 on
// 64-71, 9-16 on 80-87, TB/OSC 54, ANN 55, AIR 56/57.
void MakeOldImage(BYTE modelKind, BYTE connectMode);

GST_CMN_CURRENT_DATA_FMT_HV470& Cur470();
GST_CMN_CURRENT_DATA_FMT& CurOld();
GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp470(int dsp);
// The HV470 DSP record of a console channel.
GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp470OfCh(int ch);

// Makes the HV470 pair of console channel `ch` stereo (ChLink of both), or
// linked (pair mode FADER LINK for its group and LinkFlag of both).
void MakeStereo470(int ch);
void MakeLinked470(int ch);

}  // namespace hvtest
