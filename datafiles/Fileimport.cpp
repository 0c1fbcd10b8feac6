/*
 * Applies loaded export records to the data image, either by running one channel's values through
 * the parameter setters or by copying whole pattern slots. The channel imports check the target,
 * hold a writing data scope over all their setters and gather the results in a TBlockResult, so
 * one failed setter does not stop those after it. The pattern import instead stops at the first
 * failure, and asks the mixer for a synchronisation only after its last slot is in place.
 */
#include "Fileimport.h"

#include <cstring>

#include "Appcfg.h"
#include "Blockresult.h"
#include "Chmap.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvfamily.h"
#include "Modechg.h"
#include "Setdata.h"

namespace {

constexpr int kLastConsoleCh = 85;
constexpr int kDspChCount = 96;
constexpr int kTypeMonoInput = 1;  // console channels 0..31
constexpr int kTypeMatrix = 7;     // console channels 67..82

// The target's DSP channel, or -1 when the console channel has none.
int TargetDsp(int ch) {
    // The range test comes before the table lookup, and the lookup's result is tested too, because
    // callers use it as an index into DspInfo.
    if (ch < 0 || ch > kLastConsoleCh) return -1;
    const int dsp = GetDspCh(ch);
    return dsp >= 0 && dsp < kDspChCount ? dsp : -1;
}

// The elements an EQ mode uses: bits 0-3 bands 1-4, bit 4 crossover 0 (the
// high-pass crossover), bit 5 crossover 1 (the low-pass crossover).
constexpr unsigned kBands1To4 = 0x0F;
constexpr unsigned kXover0 = 0x10;
constexpr unsigned kXover1 = 0x20;
// Gives the mask of the elements in use, so that two modes can be compared with a bitwise AND.
// Mode 1 gives 0x03 | 0x20 = 0x23, bands 1 and 2 with the low-pass crossover. Any mode above 2
// counts as both crossovers and no band.
unsigned ModeElements(BYTE mode) {
    switch (mode) {
        case 0: return kBands1To4;
        case 1: return 0x03 | kXover1;
        case 2: return 0x0C | kXover0;
        default: return kXover0 | kXover1;
    }
}

void ApplyBand(TBlockResult& r, int flags, int dsp, const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int band) {
    const GST_CMN_DSPCTL_EQ_BAND_HV470& b = eq.EqBand[band];
    r << SetEqQ(flags, SETTER_TARGET_CURRENT, dsp, band, b.Q);
    r << SetEqFHv470(flags, SETTER_TARGET_CURRENT, dsp, band, static_cast<WORD>(b.Freq), 1);
    r << SetEqGain(flags, SETTER_TARGET_CURRENT, dsp, band, static_cast<WORD>(b.Gain));
}

// The elements of `mask` in their order: crossover 0, crossover 1, bands 1-4.
void ApplyElements(TBlockResult& r, int flags, int dsp, const GST_CMN_DSPCTL_EQ_INFO_HV470& eq, unsigned mask) {
    if (mask & kXover0) {
        // The frequency setter addresses the crossovers as bands 12 and 13, just after the
        // ordinary bands 0 to 11, while the type and slope setter numbers them 0 and 1.
        r << SetEqFHv470(flags, SETTER_TARGET_CURRENT, dsp, 12, static_cast<WORD>(eq.XoverHpfFreq), 1);
        r << SetEqTypeSlope(flags, SETTER_TARGET_CURRENT, dsp, 0, eq.HpfTypeEx, eq.HpfType);
    }
    if (mask & kXover1) {
        r << SetEqFHv470(flags, SETTER_TARGET_CURRENT, dsp, 13, static_cast<WORD>(eq.XoverLpfFreq), 1);
        r << SetEqTypeSlope(flags, SETTER_TARGET_CURRENT, dsp, 1, eq.LpfTypeEx, eq.LpfType);
    }
    for (int band = 0; band < 4; ++band)
        if (mask & (1u << band)) ApplyBand(r, flags, dsp, eq, band);
}

}  // namespace

int ApplyEqTransfer(int flags, int ch, int dsp, const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int srcCh) {
    TBlockResult r;
    const GST_CMN_DSPCTL_EQ_INFO_HV470& eq = rec.Eq;
    const int srcType = ChTypeOf(srcCh, MODEL_KIND_HV470), dstType = ChTypeOf(ch, MODEL_KIND_HV470);
    const unsigned srcUses = ModeElements(eq.EqMode);
    // The source's mode comes from the record, but the target's is read from the live data image,
    // which is one reason the caller must already hold the data scope.
    const unsigned dstUses = ModeElements(GetCurDataHv470()->DspInfo[dsp].Eq.EqMode);
    if (srcType == kTypeMonoInput && dstType == kTypeMonoInput) {
        r << SetHpfSw(flags, SETTER_TARGET_CURRENT, dsp, eq.Peq.HpfSw);
        r << SetHpf(flags, SETTER_TARGET_CURRENT, dsp, eq.Peq.HpfFreq);
        ApplyElements(r, flags, dsp, eq, kBands1To4);
    } else if (srcType == kTypeMonoInput && dstType == kTypeMatrix) {
        // The AND drops the crossover bits, which have no place in a transfer from an input. A
        // target in mode 2 uses 0x1C, so 0x0C is left: bands 3 and 4.
        ApplyElements(r, flags, dsp, eq, dstUses & kBands1To4);
    } else if (srcType == kTypeMatrix && dstType == kTypeMonoInput) {
        ApplyElements(r, flags, dsp, eq, srcUses & kBands1To4);
    } else if (srcType == kTypeMatrix && dstType == kTypeMatrix) {
        // Only elements active on both sides pass. Source mode 1 (0x23) and target mode 3 (0x30)
        // share 0x20, so just the low-pass crossover is taken.
        ApplyElements(r, flags, dsp, eq, srcUses & dstUses);
        if (Hv470Ch::Matrix1To8.Holds(ch))  // MATRIX 1-8 carry bands 5-12 in every mode
            for (int band = 4; band < 12; ++band) ApplyBand(r, flags, dsp, eq, band);
    }
    return r.Result();
}

int ApplyCompTransfer(int flags, int dsp, const GST_CMN_DSPCTL_DYNAMICS_INFO& d) {
    TBlockResult r;
    r << SetDynCompDepth(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompDepth);
    // The record holds 60 - level; a byte above 60 gives a level the setter refuses.
    r << SetDynCompTh(flags, SETTER_TARGET_CURRENT, dsp, static_cast<WORD>(60 - d.DynCompTh));
    r << SetDynCompRatio(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompRatio);
    r << SetDynCompAtt(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompAtt);
    r << SetDynCompRls(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompRls);
    r << SetDynCompGain(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompGain);
    // The switch goes last, so that a compressor that was off comes on with the imported values
    // already set.
    r << SetDynCompOn(flags, SETTER_TARGET_CURRENT, dsp, d.DynCompSw);
    return r.Result();
}

int ApplyDspImportDyn(int flags, int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec, int srcCh) {
    if (!OpenHvFamily().KeptInFiles) return 0;
    TDataCriticalSection lock(true);
    const int dsp = TargetDsp(ch);
    // Both channel checks come before the first setter, so a refused import changes nothing.
    if (dsp < 0) return SETTER_RANGE;
    if (!(Hv470Ch::Input1To32.Holds(srcCh) || (srcCh >= Hv470Ch::Bus.First && srcCh <= Hv470Ch::Matrix.Last)))
        return SETTER_RANGE;
    const GST_CMN_DSPCTL_DYNAMICS_INFO& d = rec->Dynamics;
    TBlockResult r;
    r << ApplyCompTransfer(flags, dsp, d);
    // The gate exists on the mono inputs only.
    if (srcCh < 32 && ch <= 31) {
        // Neither channel can be negative here: TargetDsp has refused such a target, and the range
        // test above such a source. The gate's switch also follows its values.
        r << SetDynGateAtt(flags, SETTER_TARGET_CURRENT, dsp, d.DynGateAtt);
        r << SetDynGateRls(flags, SETTER_TARGET_CURRENT, dsp, d.DynGateRls);
        r << SetDynGateTh(flags, SETTER_TARGET_CURRENT, dsp, d.DynGateTh);
        r << SetDynOn(flags, SETTER_TARGET_CURRENT, dsp, d.DynGateSw);
    }
    return r.Result();
}

int ApplyDspImportEq(int flags, int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec, int srcCh) {
    if (!OpenHvFamily().KeptInFiles) return 0;
    TDataCriticalSection lock(true);
    const int dsp = TargetDsp(ch);
    if (dsp < 0) return SETTER_RANGE;
    TBlockResult r;
    // The switch is applied whatever the two channel types are; a pair without a transfer rule
    // takes the switch and nothing else. Setting it again after the transfer makes the record's
    // state the final one.
    r << SetEqSw(flags, SETTER_TARGET_CURRENT, dsp, rec->Eq.EqSw);
    r << ApplyEqTransfer(flags, ch, dsp, *rec, srcCh);
    r << SetEqSw(flags, SETTER_TARGET_CURRENT, dsp, rec->Eq.EqSw);
    return r.Result();
}

namespace {

// Copies the file's slot `from` over pattern memory `to`, then sets its name
// (at most 15 characters of the slot's name field, never past it).
int ImportSlot(int flags, const FILE_EXPORT_PATTERN_HV470& file, int from, int to) {
    {
        // The inner braces end the writing scope once the slot is copied, before SetPatternName is
        // called.
        TDataCriticalSection lock(true);
        *GetPatternDataHv470(to) = file.Slot[from];
    }
    char name[16] = {};
    // At most 15 of the 16 zeroed bytes are filled, so the name stays terminated even when the
    // field holds no terminator.
    std::memcpy(name, file.Slot[from].PatternName, strnlen(file.Slot[from].PatternName, sizeof name - 1));
    return SetPatternName(flags, SETTER_TARGET_PATTERN + to, name);
}

}  // namespace

int ApplyPatternImport(int flags, int reserved, const FILE_EXPORT_PATTERN_HV470* file, int srcIndex, int target) {
    (void)reserved;
    // PATTERN_ALL itself passes this test and is told apart from a single memory below.
    if (!OpenHvFamily().KeptInFiles || target < 0 || target > PATTERN_ALL) return SETTER_RANGE;
    bool imported = false;
    if (target == PATTERN_ALL) {
        // Only the patterns the file is about: a one-pattern file never
        // overwrites the other 31 memories.
        for (int i = 0; i < kPatternSlotCount; ++i) {
            if (!file->Present[i]) continue;
            // A failure here undoes nothing: if slot 5 fails, the flagged slots before it and the
            // copied data of slot 5 stay in the image, and no synchronisation is requested.
            if (int r = ImportSlot(flags, *file, i, i)) return r;
            imported = true;
        }
    } else {
        // A file without flags ends with 0 before srcIndex is looked at, so an index of -1 is no
        // error then. Once some slot is flagged, srcIndex need only be in range; its own flag is
        // not tested.
        bool any = false;
        for (BYTE present : file->Present) any = any || present != 0;
        if (!any) return 0;
        if (srcIndex < 0 || srcIndex >= kPatternSlotCount) return SETTER_RANGE;
        if (int r = ImportSlot(flags, *file, srcIndex, target)) return r;
        imported = true;
    }
    // One request covers the whole import. For PATTERN_ALL it names all the patterns even if only
    // a few slots were flagged, and a file that flagged none sends no request.
    if (imported && (flags & SETTER_SEND) &&
        ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_PATTERN, 0, 0,
                       target == PATTERN_ALL ? SYNC_ALL_PATTERNS : target) != MODECHG_OK)
        return 1;
    return 0;
}
