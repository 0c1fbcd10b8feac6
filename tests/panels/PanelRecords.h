// Records for the panel tests, filled with values that differ from band to
// band and from the panels' first looks.
#pragma once

#include <cstring>

#include "Dspctl.h"

namespace hvtest {

// An HV470 EQ record: band n (1..12) at frequency level 40n, Q 10 + n and
// gain 100 + 10n; crossover high-pass 96 / low-pass 400; EQ on; the given
// mode, THRU bits and filters.
inline GST_CMN_DSPCTL_EQ_INFO_HV470 EqRecord(int mode = 0, unsigned thru = 0) {
    GST_CMN_DSPCTL_EQ_INFO_HV470 r;
    std::memset(&r, 0, sizeof r);
    r.EqMode = static_cast<uint8_t>(mode);
    r.EqSw = 1;
    r.Peq.HpfFreq = 30;
    r.Peq.HpfSw = 1;
    r.HpfType = 1;    // slope -12
    r.HpfTypeEx = 0;  // Butterworth
    for (int n = 1; n <= 12; ++n) {
        r.EqBand[n - 1].Freq = static_cast<int16_t>(40 * n);
        r.EqBand[n - 1].Q = static_cast<uint8_t>(10 + n);
        r.EqBand[n - 1].Gain = static_cast<int16_t>(100 + 10 * n);
    }
    r.XoverHpfFreq = 96;
    r.XoverLpfFreq = 400;
    r.LpfType = 3;    // slope -24
    r.LpfTypeEx = 1;  // Bessel
    r.EqBandSw = static_cast<uint16_t>(thru);
    return r;
}

inline GST_CMN_DSPCTL_DYNAMICS_INFO DynRecord(int gateOn, int compOn) {
    GST_CMN_DSPCTL_DYNAMICS_INFO d;
    std::memset(&d, 0, sizeof d);
    d.DynGateSw = static_cast<uint8_t>(gateOn);
    d.DynGateTh = 20;
    d.DynGateAtt = 5;
    d.DynGateRls = 18;
    d.DynCompTh = 40;  // knob level 20
    d.DynCompRatio = 12;
    d.DynCompAtt = 9;
    d.DynCompRls = 22;
    d.DynCompDepth = 10;
    d.DynCompGain = 6;
    d.DynCompSw = static_cast<uint8_t>(compOn);
    return d;
}

}  // namespace hvtest
