/*
 * Turns the mixer's current data and meter data into the small records a strip displays. A console
 * channel is first mapped to its DSP channel by DspOf, and that index then selects the DSP record
 * and the meter entry, while I/O data is indexed by the console channel itself. Each builder
 * clears its output first, so whatever cannot be resolved stays zero. The two model families
 * follow the same path with their own layouts.
 */
#include "Moduledata.h"

#include <cstring>

#include "Chtopology.h"

namespace {

// The DSP channel of a console channel, or -1 when the channel is outside
// the layout or its row names no DSP record.
int DspOf(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    // The range is tested before ChStatus is indexed, and the DSP number read from it is tested
    // before anyone uses it as an index.
    if (ch < 0 || ch >= Hv470Ch::Count) return -1;
    int dsp = cur.ChStatus[ch].DspCh;
    return IsValidDspCh(dsp) ? dsp : -1;
}

int DspOf(int ch, const GST_CMN_CURRENT_DATA_FMT& cur) {
    if (ch < 0 || ch >= OldCh::Count) return -1;
    int dsp = cur.ChStatus[ch].DspCh;
    return IsValidDspCh(dsp) ? dsp : -1;
}

// A channel without a DSP record counts as not stereo; the test on dsp keeps -1 from reaching the
// lookup.
bool Stereo(int dsp, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) { return dsp >= 0 && IsStereoChHv470(dsp, &cur); }
bool Stereo(int dsp, const GST_CMN_CURRENT_DATA_FMT& cur) { return dsp >= 0 && IsStereoChOld(dsp, &cur); }

// The DSP and I/O copies of a channel; zero where the channel has none.
template <class Rec, class Cur>
void CopyChannel(int ch, const Cur& cur, Rec* out) {
    std::memset(out, 0, sizeof *out);
    if (ch < 0 || ch >= static_cast<int>(sizeof cur.IoInfo / sizeof cur.IoInfo[0])) return;
    // The I/O entry is copied before the DSP lookup, so a channel with no DSP record still shows
    // its I/O data.
    out->IoInfo = cur.IoInfo[ch];
    int dsp = DspOf(ch, cur);
    if (dsp >= 0) out->DspInfo = cur.DspInfo[dsp];
}

}  // namespace

void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                TModuleCHData_HV470* out) {
    CopyChannel(ch, cur, out);
    int dsp = DspOf(ch, cur);
    if (dsp >= 0) out->MeterLevel = meter.ChMeter[dsp].Level;
}

std::int32_t ChMeterLevel(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                          const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter) {
    const int dsp = DspOf(ch, cur);
    return dsp >= 0 ? meter.ChMeter[dsp].Level : 0;
}

void MakeTbOscData(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                   TModuleCHData_HV470* first, TModuleCHData_HV470* second) {
    CopyChannel(kOscCh, cur, first);
    *second = *first;
    // The meter value is written after the copy, so the first record keeps 0.
    second->MeterLevel = meter.TbOscLevel;
}

void MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, TMatrixAssign_HV470* out, TSendDest dest) {
    std::memset(out, 0, sizeof *out);
    int src = DspOf(ch, cur);
    if (src < 0) return;
    const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& r = cur.DspInfo[src].Assign;
    const bool toBus = dest == TSendDest::Bus;
    // Destination i is console channel firstDest + i: 48 to 63 for buses, 67 to 82 for matrices.
    const int firstDest = toBus ? 48 : 67;
    const unsigned mask = toBus ? r.MixSwMask : r.MtxSwMask;
    const bool srcStereo = Stereo(src, cur);
    for (int i = 0; i < 16; ++i) {
        // Only odd slots can be the second of a pair. Matrix slot 5 looks up channel 72 and, if
        // that is stereo, takes its pan from MtxSendPan[2].
        const bool pairSecond = (i & 1) && Stereo(DspOf(firstDest + i, cur), cur);
        if (pairSecond) {
            out->IsPan[i] = 1;
            out->Level[i] = toBus ? r.AuxSendPan[i / 2] : r.MtxSendPan[i / 2];
        } else {
            out->Level[i] = static_cast<std::uint16_t>(toBus ? r.AuxSendLevel[i] : r.MtxSendLevel[i]);
        }
        // A stereo source into a stereo pair has one on switch for the pair.
        out->IsOn[i] = srcStereo && pairSecond ? out->IsOn[i - 1] : (mask >> i) & 1;
    }
}

void MakeAssignForOsc(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, TMatrixAssign_HV470* out) {
    MakeAssign(ch, cur, out, TSendDest::Bus);
}

void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                TModuleCHData* out, std::size_t meterPoint) {
    CopyChannel(ch, cur, out);
    int dsp = DspOf(ch, cur);
    // An offset beyond the data leaves the meter at 0 but keeps the copies already made.
    if (dsp < 0 || meterPoint >= sizeof cur) return;
    const bool second = reinterpret_cast<const std::uint8_t*>(&cur)[meterPoint] != 0;
    out->MeterLevel = meter.ChMeter[dsp].Level[second ? 1 : 0];
}

void MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT& cur, TMatrixAssign* out) {
    std::memset(out, 0, sizeof *out);
    int src = DspOf(ch, cur);
    if (src < 0) return;
    const GST_CMN_DSPCTL_DSP_INFO& rec = cur.DspInfo[src];
    const GST_CMN_DSPCTL_ASSIGN_INFO& r = rec.Assign;
    // While a reverb returns on inputs 29-32 its send uses bus 13 or 14, so
    // that pair is never shown as a stereo pair.
    int rev1 = DspOf(OldCh::Rev1Bus, cur);
    int rev2 = DspOf(OldCh::Rev2Bus, cur);
    // Either reverb is enough, and each bus is asked only for its own entry: 0 for the first, 1
    // for the second.
    const bool reverbMode =
        (rev1 >= 0 && cur.DspInfo[rev1].Reverb[0].RevSw == 1) || (rev2 >= 0 && cur.DspInfo[rev2].Reverb[1].RevSw == 1);
    const bool srcStereo = Stereo(src, cur);
    for (int i = 0; i < 14; ++i) {
        // In reverb mode slot 13 shows its own send level and switch bit instead of a pan.
        const bool pairSecond = (i & 1) && !(reverbMode && i >= 12) && Stereo(DspOf(OldCh::Bus.At(i), cur), cur);
        if (pairSecond) {
            out->IsPan[i] = 1;
            out->Level[i] = r.AuxSendPan[i / 2];
        } else {
            out->Level[i] = r.AuxSendLevel[i];
        }
        out->IsOn[i] = srcStereo && pairSecond ? out->IsOn[i - 1] : (r.MixSwMask >> i) & 1;
    }
    // The main send has its own fields outside the bus mask; slot 15 stays zero.
    out->IsOn[14] = r.MainLAssign;
    out->Level[14] = r.MainLMtxLevel;
}
