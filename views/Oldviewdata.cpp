/*
 * Finds the DSP record, I/O entry, name and meter words that belong to a console channel. DSP
 * lookups go through OldDspNo, which gives -1 for a channel without a usable DSP number; its
 * callers turn that into a zeroed record, false or 0. Nothing is cached, so each call reads the
 * records as they are now.
 */
#include "Oldviewdata.h"

#include "Chtopology.h"
#include "Stripview.h"

namespace {

// Static because the lookups return references to them: a reference to a local would dangle.
const GST_CMN_DSPCTL_DSP_INFO kNoDsp{};
const GST_CMN_IOCTL_IO_INFO kNoIo{};
const GST_CMN_D_NOTCH_DATA_INFO kNoNotch[4]{};

}  // namespace

std::size_t OldMeterPoint(int ch) {
    if (OldCh::Input.Holds(ch)) return kMeterPointInputs;
    if (OldCh::Bus.Holds(ch)) return kMeterPointBuses;
    if (OldCh::Main.Holds(ch)) return kMeterPointMain;
    if (OldCh::Matrix.Holds(ch)) return kMeterPointMatrices;
    if (ch == OldCh::TbOsc) return kMeterPointTalkback;
    if (ch == OldCh::Ann) return kMeterPointAnn;
    if (OldCh::Air.Holds(ch)) return kMeterPointAir;
    // CurByte reads 0 at this offset, so OldMeterAt falls back to meter word 0.
    return sizeof(GST_CMN_CURRENT_DATA_FMT);
}

int OldDspNo(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    if (ch < 0 || ch >= kOldChannels) return -1;
    int dsp = cur.ChStatus[ch].DspCh;
    // The status value indexes DspInfo and ChMeter, so a number such as 96 has to become -1 here.
    return IsValidDspCh(dsp) ? dsp : -1;
}

const GST_CMN_DSPCTL_DSP_INFO& OldDspRecord(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    int dsp = OldDspNo(cur, ch);
    return dsp >= 0 ? cur.DspInfo[dsp] : kNoDsp;
}

const GST_CMN_IOCTL_IO_INFO& OldIoInfo(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    return ch >= 0 && ch < kOldChannels ? cur.IoInfo[ch] : kNoIo;
}

bool OldStereoCh(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    int dsp = OldDspNo(cur, ch);
    return dsp >= 0 && IsStereoChOld(dsp, &cur) != 0;
}

// A channel without a DSP record reads RevSw as 0, hence false.
bool OldReverb1(const GST_CMN_CURRENT_DATA_FMT& cur) { return OldDspRecord(cur, 44).Reverb[0].RevSw == 1; }
bool OldReverb2(const GST_CMN_CURRENT_DATA_FMT& cur) { return OldDspRecord(cur, 45).Reverb[1].RevSw == 1; }

AnsiString OldChName(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    if (ch < 0 || ch >= kOldChannels) return AnsiString();
    return StripName(cur.ChName[ch], 5);
}

int OldMeterWord(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch, int w) {
    return OldDspMeterWord(meter, OldDspNo(cur, ch), w);
}

int OldMeterAt(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch,
               std::size_t meterPoint) {
    return OldMeterWord(cur, meter, ch, CurByte(cur, meterPoint) == 0 ? 0 : 1);
}

const GST_CMN_D_NOTCH_DATA_INFO (&OldDNotchData(const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch))[4] {
    // For inputs the result points into meter and is valid only as long as that record.
    return OldCh::Input.Holds(ch) ? meter.DNotchData[ch] : kNoNotch;
}

bool OldDelaySource(const GST_CMN_SYSTEM_DATA_2_FMT* sys2, int ch) {
    if (!sys2) return false;
    for (std::uint8_t source : sys2->DelaySource)
        if (source == ch) return true;
    return false;
}

int OldDspMeterWord(const GST_PKT_METER_DISTRIBUTION_FMT& meter, int dsp, int w) {
    return IsValidDspCh(dsp) && w >= 0 && w < 3 ? meter.ChMeter[dsp].Level[w] : 0;
}

void OldTbOscData(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, TModuleCHData* tb,
                  TModuleCHData* osc) {
    constexpr int kTalkback = 64;
    const int dsp = OldDspNo(cur, kTalkback);
    const GST_CMN_DSPCTL_DSP_INFO& r = OldDspRecord(cur, kTalkback);
    tb->DspInfo = r;
    tb->IoInfo = OldIoInfo(cur, kTalkback);
    // With a nonzero meter point, a talkback that is off shows 0 even if its second word holds a
    // level.
    if (CurByte(cur, kMeterPointTalkback) == 0) tb->MeterLevel = OldDspMeterWord(meter, dsp, 0);
    else tb->MeterLevel = r.ChOn == 1 ? OldDspMeterWord(meter, dsp, 1) : 0;
    *osc = *tb;
    // Replaces the talkback level that the copy brought along; the oscillator ignores the meter
    // point.
    osc->MeterLevel = r.OscSel != 0 ? OldDspMeterWord(meter, dsp, 1) : 0;
}

bool OldPflAny(const GST_CMN_CURRENT_DATA_FMT& cur) {
    // Scans the records directly, so a PFL counts even when no console channel maps to that
    // record.
    for (const GST_CMN_DSPCTL_DSP_INFO& d : cur.DspInfo)
        if (d.Pfl == 1) return true;
    return false;
}

bool OldCheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cur) {
    for (int ch = 0; ch < kOldChannels; ++ch) {
        int dsp = OldDspNo(cur, ch);
        // Returns at the first PFL found, in console channel order; later ones cannot change the
        // result.
        if (dsp >= 0 && cur.DspInfo[dsp].Pfl == 1) return cur.MoniCtl.MoniSafe == 1;
    }
    return true;
}

void OldMoniMeters(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int* first,
                   int* second) {
    // With a PFL on, MoniSafe 0 and a meter point of 1, this reads word 1 of DSP channels 52 and
    // 53.
    const int pair = OldCheckMoniPfl(cur) ? 50 : 52;
    const int w = CurByte(cur, kMeterPointMonitor) == 0 ? 0 : 1;
    *first = OldDspMeterWord(meter, pair, w);
    *second = OldDspMeterWord(meter, pair + 1, w);
}
