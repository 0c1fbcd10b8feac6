// The conversions the strip modules share: a channel's dynamics and EQ
// records to the records of the small graphs, and the D-NOTCH indicators.
// Pure functions, so that each record can be checked field by field.
//
// Values outside the tables' ranges (compressor threshold 0..60, ratio 0..30,
// HV470 frequency 0..480, gain 0..300) never come from the mixer; a damaged
// file may hold them, and they are clamped to the nearest end of the table.
#pragma once

#include <cstdint>

#include "Consolecolor.h"
#include "Dspctl.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Meterdata.h"

class TDynGrafEx;
class TEqGrafEx;
class TLabel;
class THvCustomControl;

// The dynamics graph's on switch: the gate or the compressor is on.
bool StripDynOn(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
// The curve of a strip: both, gate only or compressor only; under the HV470
// layout the compressor threshold and ratio go through the graph's tables.
TDynGrafAcc StripDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470);

// The EQ graph's on switch.
bool StripEqOn(std::uint8_t eqSw);
// Older family: bands 1 to 4 as stored, with the input high-pass.
TEqGrafAcc StripEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq);
// The same words from either family's record, positions as stored (the
// HV470 talkback strip shows its record this way).
template <class Eq>
TEqGrafAcc FourBandEqGrafAcc(const Eq& eq) {
    TEqGrafAcc acc{};
    acc.EqOnFlag = StripEqOn(eq.EqSw) ? 1 : 0;
    acc.HpfOnFlag = eq.Peq.HpfSw;
    acc.HpfFreqPos = eq.Peq.HpfFreq;
    acc.InputFilter = 1;
    acc.LowShelf1 = eq.EqBand[0].Q == 4 ? 1 : 0;
    acc.HighShelf1 = eq.EqBand[3].Q == 5 ? 2 : 0;
    acc.BandCount = 4;
    for (int b = 0; b < 4; ++b) {
        acc.BandType[b] = eq.EqBand[b].Q;
        acc.BandFreq[b] = eq.EqBand[b].Freq;
        acc.BandGain[b] = eq.EqBand[b].Gain;
    }
    return acc;
}
// HV470: 12 bands through the graph's tables, THRU bands left out; only an
// input channel (ch 0..31) sums bands 1 to 4 with its shelves and input
// high-pass, any other channel draws no band.
TEqGrafAcc StripEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch);

// The older master strip's own curves: the gate flag alone decides the
// dynamics curve (the compressor switch is not read) and the thresholds are
// not converted; the EQ draws the input high-pass in band 1's place. The
// HV470 form of its EQ converts the band types and frequencies, not the gains.
TDynGrafAcc MasterDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470);
TEqGrafAcc MasterEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO& eq);
TEqGrafAcc MasterEqGrafAcc(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq);

// A D-NOTCH filter indicator is lit while the strip's D-NOTCH switch is on
// and the filter is active (state 1 or 2).
bool DNotchLit(bool switchOn, std::uint8_t state);
inline constexpr TColor kDNotchLitColor = kConsoleOrange;
inline constexpr TColor kDNotchOffColor = clGray;

// What a module does with them: the graph composites' switch and record
// (each redraws only on change), and the four indicators of one side, each
// repainted alone and only when its colour changes.
void ShowDynGraf(TDynGrafEx* graf, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, bool hv470);
void ShowEqGraf(TEqGrafEx* graf, const GST_CMN_DSPCTL_EQ_INFO& eq);
void ShowEqGraf(TEqGrafEx* graf, const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int ch);
void ShowDNotch(THvCustomControl* module, TLabel* const* labels, bool switchOn, const std::uint8_t (&states)[4]);

// The four D-NOTCH records of a channel, in either family's form.
template <class Rec>
void ShowDNotch(THvCustomControl* module, TLabel* const* labels, bool switchOn, const Rec (&data)[4]) {
    const std::uint8_t states[4] = {data[0].DNotchState, data[1].DNotchState, data[2].DNotchState, data[3].DNotchState};
    ShowDNotch(module, labels, switchOn, states);
}

// The older strips that show the gate alone (AIR, announcement, the HV180
// strips, talkback): the switch follows the gate; BothOn carries the gate
// byte as stored, and the positions go to the graph as they are, whatever
// the compressor's switch.
TDynGrafAcc GateDynGrafAcc(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
void ShowGateDynGraf(TDynGrafEx* graf, const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
// An EQ record of the graph's own, with its on switch.
void ShowEqGraf(TEqGrafEx* graf, bool on, const TEqGrafAcc& acc);
