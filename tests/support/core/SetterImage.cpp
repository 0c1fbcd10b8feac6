/*
 * Builds the images from tables of channel ranges: Reset allocates the data and sets the model and
 * link state, then each range fills its rows of the channel status table. Both makers start with
 * Reset, so an image made earlier in a test is not built upon. MakeStereo470 and MakeLinked470
 * then alter single pairs of a finished HV470 image.
 */
#include "SetterImage.h"

#include "Appcfg.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Setdata.h"

namespace hvtest {

namespace {

// Both ends are included, and DSP numbers rise with the channel: in {48, 63, 1, 55} channel 50
// gets 55 + 50 - 48 = 57.
struct Layout {
    int first, last, kind, dsp;  // console channels first..last of a kind, from DSP channel dsp on
};

constexpr Layout kHv470Layout[] = {
    {0, 47, 0, 0}, {48, 63, 1, 55}, {64, 65, 5, 48}, {66, 66, 4, 54}, {67, 82, 3, 71}, {83, 84, 2, 87}, {85, 85, 6, 0},
};

constexpr Layout kOldLayout[] = {
    {0, 31, 0, 0},   {32, 45, 1, 32}, {46, 47, 2, 46}, {48, 55, 3, 64},
    {56, 63, 3, 80}, {64, 64, 4, 54}, {65, 65, 5, 55}, {66, 67, 6, 56},
};

void Reset(BYTE modelKind, BYTE connectMode) {
    AllocGlobalData();
    GetAppData()->ModelKind = modelKind;
    GetAppData()->ConnectMode = connectMode;
    GetAppData2()->ModelKind = modelKind;
    LastFaderLeaderDsp = 0;
    LastOnLeaderDsp = 0;
}

}  // namespace

void MakeHv470Image(BYTE connectMode) {
    Reset(MODEL_KIND_HV470, connectMode);
    auto& rows = Cur470().ChStatus;
    for (const Layout& l : kHv470Layout)
        for (int ch = l.first; ch <= l.last; ++ch) {
            rows[ch].ChKind = static_cast<uint8_t>(l.kind);
            rows[ch].DspCh = static_cast<uint8_t>(l.dsp + ch - l.first);
            rows[ch].MuteState[2] = 255;
        }
    for (auto& unit : Cur470().PatchUnit.AecAssign) unit.InputCh = 255;
}

void MakeOldImage(BYTE modelKind, BYTE connectMode) {
    Reset(modelKind, connectMode);
    auto& rows = CurOld().ChStatus;
    // Rows past the table's last channel, 67, keep 255, a number no range hands out; a 0 there
    // would look like channel 0's DSP.
    for (auto& row : rows) row.DspCh = 255;
    for (const Layout& l : kOldLayout)
        for (int ch = l.first; ch <= l.last; ++ch) {
            rows[ch].ChKind = static_cast<uint8_t>(l.kind);
            rows[ch].DspCh = static_cast<uint8_t>(l.dsp + ch - l.first);
            rows[ch].MuteState[2] = 255;
        }
}

GST_CMN_CURRENT_DATA_FMT_HV470& Cur470() { return GetAppData2()->CurDataHv470; }
GST_CMN_CURRENT_DATA_FMT& CurOld() { return GetAppData2()->CurData; }
GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp470(int dsp) { return Cur470().DspInfo[dsp]; }
GST_CMN_DSPCTL_DSP_INFO_HV470& Dsp470OfCh(int ch) { return Dsp470(GetDspCh(ch)); }

// ChLink lies in the DSP record, so both channels are reached through their DSP numbers, whereas
// the LinkFlag of MakeLinked470 lies in the console channel's own status row.
void MakeStereo470(int ch) {
    Dsp470OfCh(ch).ChLink = 1;
    Dsp470OfCh(GetPairCh(ch)).ChLink = 1;
}

void MakeLinked470(int ch) {
    auto& console = Cur470().Console;
    // The pair mode applies to the whole group, while LinkFlag marks just this pair. A channel
    // outside these three ranges gets the flags alone.
    if (ch <= 31) console.InputPairMode = 1;
    else if (ch >= 48 && ch <= 63) console.SysBusPairMode = 1;
    else if (ch >= 67 && ch <= 82) console.SysMatrixPairMode = 1;
    Cur470().ChStatus[ch].LinkFlag = 1;
    Cur470().ChStatus[GetPairCh(ch)].LinkFlag = 1;
}

}  // namespace hvtest
