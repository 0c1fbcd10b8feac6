// Strip records with typical values, for the tests, the gallery and the
// benchmarks of the strip modules: a channel with its fader up, a signal on
// the meter, gate and compressor, a four-band EQ with its input high-pass, a
// delay, the head amp, and sends to some of the 16 destinations.
#pragma once

#include <cstring>

#include "Moduledata.h"

namespace hvtest {

// A filled HV470 strip record; `seed` varies the values (0 gives the base).
inline TModuleCHData_HV470 SampleChData470(int seed = 0) {
    TModuleCHData_HV470 r;
    std::memset(&r, 0, sizeof r);
    GST_CMN_DSPCTL_DSP_INFO_HV470& d = r.DspInfo;
    d.GaGain = static_cast<uint8_t>(72 + seed % 40);
    d.Phase = seed & 1;
    d.Dynamics.DynGateSw = 1;
    d.Dynamics.DynGateTh = static_cast<uint8_t>(20 + seed % 10);
    d.Dynamics.DynCompSw = 1;
    d.Dynamics.DynCompTh = static_cast<uint8_t>(40 - seed % 20);
    d.Dynamics.DynCompRatio = static_cast<uint8_t>(12 + seed % 10);
    d.Eq.EqSw = 1;
    d.Eq.Peq.HpfSw = 1;
    d.Eq.Peq.HpfFreq = static_cast<uint8_t>(20 + seed % 8);
    const int freqs[4] = {60, 180, 300, 420};
    const int gains[4] = {210, 110, 190, 240};
    for (int b = 0; b < 12; ++b) {
        d.Eq.EqBand[b].Freq = static_cast<int16_t>(freqs[b % 4] + 4 * (seed % 5));
        d.Eq.EqBand[b].Q = static_cast<uint8_t>(b == 0 ? 4 : b == 3 ? 5 : 20);
        d.Eq.EqBand[b].Gain = static_cast<int16_t>(gains[b % 4] - 5 * (seed % 7));
    }
    d.Delay.DlySw = 1;
    d.Delay.DlyTime = 240000 + 1000 * seed;
    d.FaderLevel = static_cast<int16_t>(205 - 9 * (seed % 12));
    d.ChOn = seed % 5 != 4;
    d.DlyPanBal = 16;
    d.DNotch.DnotchSw = 1;
    d.OscSel = 1;
    d.OscLevel = 180;
    r.IoInfo.Phantom = seed % 3 == 0;
    r.IoInfo.GaIns = static_cast<uint8_t>(32 + seed % 30);
    r.MeterLevel = -6 - 2 * (seed % 15);
    return r;
}

// An older-family strip record with the same kind of values.
inline TModuleCHData SampleChDataOld(int seed = 0) {
    TModuleCHData r;
    std::memset(&r, 0, sizeof r);
    GST_CMN_DSPCTL_DSP_INFO& d = r.DspInfo;
    d.GaGain = 48;
    d.Dynamics.DynGateSw = 1;
    d.Dynamics.DynGateTh = 20;
    d.Dynamics.DynCompSw = 1;
    d.Dynamics.DynCompTh = 30;
    d.Dynamics.DynCompRatio = 14;
    d.Eq.EqSw = 1;
    d.Eq.Peq.HpfSw = 1;
    d.Eq.Peq.HpfFreq = 18;
    const uint8_t bands[4][3] = {{15, 4, 40}, {50, 20, 24}, {80, 20, 36}, {110, 5, 44}};
    for (int b = 0; b < 4; ++b) {
        d.Eq.EqBand[b].Freq = bands[b][0];
        d.Eq.EqBand[b].Q = bands[b][1];
        d.Eq.EqBand[b].Gain = bands[b][2];
    }
    d.FaderLevel = static_cast<uint8_t>(200 - 10 * (seed % 8));
    d.ChOn = 1;
    d.DlyPanBal = static_cast<uint8_t>(16 + seed % 6);
    d.Pfl = seed & 1;
    d.OscLevel = 150;
    r.MeterLevel = 12000 + 3000 * (seed % 5);
    return r;
}

// Sends to every third destination, with the levels rising; destinations 3
// and 4 a stereo pair whose second slot shows the pan.
inline TMatrixAssign_HV470 SampleAssign470(int seed = 0) {
    TMatrixAssign_HV470 a;
    std::memset(&a, 0, sizeof a);
    for (int i = 0; i < 16; ++i) {
        a.IsOn[i] = (i + seed) % 3 == 0;
        a.Level[i] = static_cast<uint16_t>(60 + 12 * i);
    }
    a.IsPan[3] = 1;
    a.Level[3] = 22;
    return a;
}

inline TMatrixAssign SampleAssignOld(int seed = 0) {
    TMatrixAssign a;
    std::memset(&a, 0, sizeof a);
    for (int i = 0; i < 16; ++i) {
        a.IsOn[i] = (i + seed) % 2 == 0;
        a.Level[i] = static_cast<uint8_t>(40 + 12 * i);
    }
    return a;
}

// Four D-NOTCH filters of a channel: the first two active.
inline void SampleDNotch470(GST_CMN_D_NOTCH_DATA_INFO_HV470 (&d)[4]) {
    std::memset(d, 0, sizeof d);
    d[0].DNotchState = 2;
    d[1].DNotchState = 1;
    d[2].DNotchState = 3;
}

}  // namespace hvtest
