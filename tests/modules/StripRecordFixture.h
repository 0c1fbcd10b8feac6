// Strip records with the fields a strip module shows set to distinct
// values, so that a field shown in the wrong place is seen.
#pragma once

#include <cstring>

#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Moduledata.h"
#include "Switchbtnsmall.h"

namespace hvtest {

// An older-family channel: fader 150, on, gain 40, phase on, trim 33,
// phantom on, HPF on, PFL on, meter `meter` (dB, or a data value), gate on with threshold 20,
// compressor off with threshold 12 and ratio 5, EQ on.
inline TModuleCHData OldChannel(int meter = -10) {
    TModuleCHData r;
    std::memset(&r, 0, sizeof r);
    GST_CMN_DSPCTL_DSP_INFO& d = r.DspInfo;
    d.FaderLevel = 150;
    d.ChOn = 1;
    d.GaGain = 40;
    d.Phase = 1;
    d.Pfl = 1;
    d.Dynamics.DynGateSw = 1;
    d.Dynamics.DynGateTh = 20;
    d.Dynamics.DynCompTh = 12;
    d.Dynamics.DynCompRatio = 5;
    d.Eq.EqSw = 1;
    d.Eq.Peq.HpfSw = 1;
    d.Eq.Peq.HpfFreq = 7;
    for (int b = 0; b < 8; ++b) d.Eq.EqBand[b] = {static_cast<uint8_t>(20 + 10 * b), 10, static_cast<uint8_t>(40 - b)};
    r.IoInfo.Phantom = 1;
    r.IoInfo.GaIns = 33;
    r.MeterLevel = meter;
    return r;
}

// The same channel with every switch byte 2: any value but 1 shows off.
inline TModuleCHData OldChannelSwitchesTwo(int meter = -30) {
    TModuleCHData r = OldChannel(meter);
    r.DspInfo.Phase = 2;
    r.DspInfo.Pfl = 2;
    r.DspInfo.Eq.Peq.HpfSw = 2;
    r.IoInfo.Phantom = 2;
    r.IoInfo.GaIns = 11;
    r.DspInfo.GaGain = 70;
    return r;
}

inline bool Lit(TSwitchBtnSmall* sw) { return sw->BtnState(); }

}  // namespace hvtest
