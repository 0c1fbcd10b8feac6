/*
 * Builds the default contents of the mixer data area and resets the meters. InitMixerData works
 * out the model index and registers a recipe that zeroes the area, stores the model kind and fills
 * the records of both layouts, whichever model is asked for. In each layout one default DSP record
 * is spread over the DSP channels and the libraries, and the pattern slots are then copied from
 * the finished current data, so that order has to stay. Many fill steps write just the values that
 * differ from zero and rely on the area having been cleared. ResetMeterData works on the meter
 * area and the live current data instead.
 */
#include "Initdata.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Chnumber.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvfamily.h"
#include "Labelimage.h"
#include "Meterdata.h"
#include "Mixerdata.h"

namespace {

// Takes the family's ModelIndex: 0 for the HV680, 1 for the HV180, 2 for the HV470; it is 0 until
// first set. Being atomic, it can be read by GetModelIndex without the data critical section.
std::atomic<int> g_modelIndex{0};

// A text into a fixed field, cut to the field and zero-terminated in it.
template <size_t N>
void PutText(char (&field)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));
// The declaration stands apart because GCC accepts the format attribute on a declaration but not
// on a definition. N comes from the array itself, so a plain pointer does not compile.
template <size_t N>
void PutText(char (&field)[N], const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Writes at most N - 1 characters and the zero; bytes behind the zero stay as they were, which
    // InitNamesHv470 uses to keep its space fill.
    std::vsnprintf(field, N, format, args);
    va_end(args);
}

// ===========================================================================
// HV470 family
// ===========================================================================

// Console channel layout: channel kind and default DSP channel.
struct ChDefault {
    uint8_t kind;
    uint8_t dsp;
};

// The tests run in ascending channel order, so each needs just the upper end of its range; a
// reordered test would catch channels of another group. Console and DSP order differ: channel 64
// (REV 1) sits at DSP 48, while channel 48 (BUS 1) sits at DSP 55.
ChDefault ChDefaultHv470(int ch) {
    if (ch <= Hv470Ch::Input.Last) return {0, uint8_t(ch)};       // INPUT 1-48
    if (ch <= Hv470Ch::Bus.Last) return {1, uint8_t(ch + 7)};     // BUS 1-16: 55-70
    if (ch <= Hv470Ch::Rev.Last) return {5, uint8_t(ch - 16)};    // REV 1/2: 48, 49
    if (ch == Hv470Ch::TbOsc) return {4, 54};                     // TB/OSC
    if (ch <= Hv470Ch::Matrix.Last) return {3, uint8_t(ch + 4)};  // MATRIX 1-16: 71-86
    if (ch <= Hv470Ch::Main.Last) return {2, uint8_t(ch + 4)};    // MAIN L/R: 87, 88
    return {6, 0};                                                // channel 85
}

// Writes no zeros: a channel outside the chosen matrices keeps fader group 0 and mute states 0
// from the cleared area.
void InitStatusTableHv470(GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        GST_CMN_CSLSTS_TBL_HV470& row = cur.ChStatus[ch];
        const ChDefault d = ChDefaultHv470(ch);
        row.ChKind = d.kind;
        row.DspCh = d.dsp;
        // MATRIX n, 0 for another channel; MATRIX 1-3 are in fader group 1.
        const int matrix = IsMatrixCh(ch) ? Hv470Ch::Matrix.IndexOf(ch) + 1 : 0;
        if (matrix >= 1 && matrix <= 3) {
            row.FaderGrp = 1;
            row.FaderGrpState = 205;
        }
        // These five matrices are the ones InitDspRecordsHv470 switches on. Channel 75, for
        // example, has index 8 in the matrix range, so it is MATRIX 9, whose DSP channel is 75 + 4
        // = 79.
        if ((matrix >= 1 && matrix <= 3) || matrix == 9 || matrix == 10) row.MuteState[0] = row.MuteState[1] = 1;
        row.MuteState[2] = 255;
    }
}

void SetBand(GST_CMN_DSPCTL_EQ_BAND_HV470& band, int16_t freq, uint8_t q, int16_t gain) {
    band.Freq = freq;
    band.Q = q;
    band.Gain = gain;
}

// The record every DSP channel starts from.
GST_CMN_DSPCTL_DSP_INFO_HV470 DefaultDspRecordHv470() {
    GST_CMN_DSPCTL_DSP_INFO_HV470 r;
    // The record is a local with indeterminate contents, and it is copied whole into the channels;
    // what is not set below has to be zero.
    std::memset(&r, 0, sizeof r);
    r.GaGain = 72;
    GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = r.Dynamics;
    dyn.DynGateAtt = 5;
    dyn.DynGateRls = 25;
    dyn.DynCompTh = 26;
    dyn.DynCompRatio = 21;
    dyn.DynCompAtt = 20;
    dyn.DynCompRls = 28;
    dyn.DynCompDepth = 12;
    dyn.DynCompGain = 6;
    GST_CMN_DSPCTL_EQ_INFO_HV470& eq = r.Eq;
    eq.EqSw = 1;
    eq.Peq.HpfFreq = 27;
    eq.HpfType = 1;
    const int16_t freqs[12] = {80, 192, 288, 368, 240, 320, 320, 320, 320, 320, 320, 320};
    // Band 0 starts with gain 90, the other eleven with 150; InitDspRecordsHv470 keeps the 90 for
    // DSP channels 0-7 alone.
    for (int b = 0; b < 12; ++b) SetBand(eq.EqBand[b], freqs[b], 21, b == 0 ? 90 : 150);
    eq.XoverHpfFreq = 96;
    eq.XoverLpfFreq = 96;
    eq.LpfType = 1;
    std::memset(eq.GeqLevel, 30, sizeof eq.GeqLevel);
    r.DlyPanBal = 16;
    r.DNotch.DnotchResponse = 1;
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470& as = r.Assign;
    for (int i = 0; i < 16; ++i) as.AuxSendLevel[i] = as.MtxSendLevel[i] = 205;
    std::memset(as.AuxSendPan, 16, sizeof as.AuxSendPan);
    std::memset(as.MtxSendPan, 16, sizeof as.MtxSendPan);
    // All 16 bits set, one for each matrix; the cast is there because the field is signed and
    // holds this as -1.
    as.MtxPrePost = int16_t(0xFFFF);
    as.RevSendLevel[0] = as.RevSendLevel[1] = 823;
    r.MixAssignPrePost = 1;
    r.Reverb.RevSw = 1;
    for (int k = 0; k < 4; ++k) r.SetAecMeter(k, -48);
    r.AecInLevel = 72;
    r.AecRefLevel = 72;
    r.AecRedu = 52;
    return r;
}

// By the default channel layout these are INPUT 9-18 and 33-48, REV 1/2, BUS 13-16, MATRIX 1/2 and
// 9/10, and MAIN L/R. DSP 50 and 51 also count, though no console channel maps to them by default.
// Each range has an even length, so no channel is left without a neighbour.
bool IsStereoDefaultDsp(int d) {
    return (d >= 8 && d <= 17) || (d >= 32 && d <= 51) || (d >= 67 && d <= 72) || d == 79 || d == 80 || d == 87 ||
           d == 88;
}

// Starts each channel from the base record and then changes it by DSP number, not by console
// channel. The steps overlap, so their order matters: the matrix step rewrites band 0 after the
// general step has set it.
void InitDspRecordsHv470(GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_CMN_DSPCTL_DSP_INFO_HV470& base) {
    for (int d = 0; d < kDspChCount; ++d) {
        GST_CMN_DSPCTL_DSP_INFO_HV470& r = cur.DspInfo[d];
        r = base;
        GST_CMN_DSPCTL_EQ_INFO_HV470& eq = r.Eq;
        if (d < 8) {
            eq.EqBand[0].Q = 4;
            r.DNotch.DnotchSw = 1;
        } else {
            // Frequency 128 and gain 150 replace the base record's 80 and 90 for DSP 8 and up.
            eq.EqBand[0].Freq = 128;
            eq.EqBand[0].Gain = 150;
        }
        if (d < 16) {
            r.ChOn = 1;
            r.Assign.MtxSwMask = 0x0307;  // MATRIX 1, 2, 3, 9 and 10
        }
        if (d >= 71 && d <= 86) {  // MATRIX 1-16
            r.FaderLevel = 205;
            const int16_t freqs[12] = {80, 128, 176, 224, 240, 320, 320, 320, 320, 320, 320, 320};
            const int16_t upper[4] = {128, 192, 288, 368};
            // MATRIX 1-8 (DSP 71-78) take the first four bands from freqs, MATRIX 9-16 (DSP 79-86)
            // from upper. Band 1 is thus 128 on DSP 71 and 192 on DSP 79; from band 4 on both use
            // freqs.
            for (int b = 0; b < 12; ++b) SetBand(eq.EqBand[b], (d >= 79 && b < 4) ? upper[b] : freqs[b], 21, 150);
            eq.HpfType = eq.LpfType = 1;
            eq.HpfTypeEx = eq.LpfTypeEx = 0;
            eq.XoverHpfFreq = eq.XoverLpfFreq = 96;
            if (d <= 73 || d == 79 || d == 80) r.ChOn = 1;
        }
        r.ChLink = IsStereoDefaultDsp(d) ? 1 : 0;
        if (d == 48 || d == 49) {  // REV 1/2
            r.FaderLevel = 823;
            std::memset(r.Reserved311, 0, sizeof r.Reserved311);
        }
        if (d == 54) {  // TB/OSC
            r.FaderLevel = 823;
            r.OscLevel = 155;
            r.Assign.TbMtxSw = 1;
        }
    }
    cur.AecResetReq = 0;
    std::memset(cur.Reserved47681, 0, sizeof cur.Reserved47681);
}

// Console channel names: short (8 bytes, space-filled before the name is
// written) and long (32 bytes).
void ChNameHv470(int ch, char* out, size_t size) {
    if (ch <= Hv470Ch::Input.Last) std::snprintf(out, size, "IN%d", ch + 1);
    else if (ch <= Hv470Ch::Bus.Last) std::snprintf(out, size, "BUS%d", Hv470Ch::Bus.IndexOf(ch) + 1);
    else if (ch <= Hv470Ch::Rev.Last) std::snprintf(out, size, "REV%d", Hv470Ch::Rev.IndexOf(ch) + 1);
    else if (ch == Hv470Ch::TbOsc) std::snprintf(out, size, "OSC");
    else if (ch <= Hv470Ch::Matrix.Last) std::snprintf(out, size, "MTX%d", Hv470Ch::Matrix.IndexOf(ch) + 1);
    else if (ch <= Hv470Ch::Main.Last) std::snprintf(out, size, "MAIN");
    else if (size) out[0] = 0;
}

void InitNamesHv470(GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    std::memset(cur.ChOptManuSw, 0, sizeof cur.ChOptManuSw);
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        char name[16];
        ChNameHv470(ch, name, sizeof name);
        // The short name ends up as text, a zero and then spaces: "IN1", zero, four spaces. A
        // channel with an empty name keeps eight spaces and no zero, so a reader has to stop at
        // the field's size.
        std::memset(cur.ChName[ch], ' ', sizeof cur.ChName[ch]);
        if (name[0]) {
            PutText(cur.ChName[ch], "%s", name);
            PutText(cur.ChEditName[ch], "%s", name);
        }
    }
}

void InitLayerTableHv470(GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    const int firsts[5] = {0, 16, 32, 48, 67};  // INPUT 1-16, 17-32, 33-48, BUS 1-16, MATRIX 1-16
    // 255 marks a slot without a channel; 0 could not, as it is INPUT 1.
    std::memset(cur.LayerTable, 255, sizeof cur.LayerTable);
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 16; ++i) cur.LayerTable[row][i] = uint8_t(firsts[row] + i);
    // REV 1 and REV 2; slots 2-15 of this row stay empty.
    cur.LayerTable[5][0] = 64;
    cur.LayerTable[5][1] = 65;
    for (auto& row : cur.LayerTable) row[16] = 83;  // every row ends in MAIN L
}

void InitPatchBlockHv470(GST_CMN_PATCH_UNIT_DATA_HV470& pu) {
    // The assignment lists start empty.
    std::memset(pu.AutoMixerCh, 255, sizeof pu.AutoMixerCh);
    std::memset(pu.DnotchAssign, 255, sizeof pu.DnotchAssign);
    // Only the first 14 bytes of each unit are set to 255; anything behind them keeps its zeros.
    for (auto& unit : pu.UnitFaderCh) std::memset(unit, 255, 14);
    for (auto& row : pu.AecAssign) {
        row.InputCh = 255;
        row.RefSel = 204;
    }
    for (auto& in : pu.ConInput) in.Function = 255;
}

// Expects a zeroed record. It must be complete before InitPatternsHv470 runs, since the slots copy
// it.
void InitCurDataHv470(GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_CMN_DSPCTL_DSP_INFO_HV470& base) {
    InitLayerTableHv470(cur);
    InitStatusTableHv470(cur);
    InitDspRecordsHv470(cur, base);
    for (int g = 0; g < 4; ++g) {
        PutText(cur.MuteGrpName[g], "No.%d", g + 1);
        PutText(cur.FaderGrpName[g], "No.%d", g + 1);
    }
    GST_CMN_MTRCTL_TBL_HV470& moni = cur.MoniCtl;
    moni.MoniSel = 0x20000;  // MASTER LR
    moni.MoniFader = 623;
    moni.PflFader = 823;
    moni.Reserved10[0] = 2;
    // Custom layers: empty, named CUSTOM1..CUSTOM4 in four 9-byte fields.
    std::memset(cur.CustomLayerCh, 255, sizeof cur.CustomLayerCh);
    char* names = reinterpret_cast<char*>(&cur.Console) + offsetof(GST_CMN_CONSOLE_DATA_HV470, CustomLayerName);
    // "CUSTOM4" takes 7 characters and a zero, so it fits the 9-byte field. The four fields lie
    // back to back, layer 2 (from 0) starting at byte 18.
    for (int l = 0; l < 4; ++l) std::snprintf(names + 9 * l, 9, "CUSTOM%d", l + 1);
    cur.Console.CurPatternNo = 255;  // no pattern recalled yet
    InitNamesHv470(cur);
    InitPatchBlockHv470(cur.PatchUnit);
}

// Copies every section of the current data and the system data that a
// pattern slot keeps.
void CopyCurToSlotHv470(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_CMN_SYSTEM_DATA_FMT_HV470& sys,
                        PATTERN_SLOT_HV470& slot) {
    const auto* c = reinterpret_cast<const uint8_t*>(&cur);
    auto* s = reinterpret_cast<uint8_t*>(&slot);
    // First and last byte of each section, both included, as offsets in the current data. Bytes
    // 0-15 and 48656-49071 are left out. The last three sections adjoin here but are listed apart,
    // because each start is mapped to its own place in the slot. A change to the record's layout
    // has to be followed here.
    const long ranges[][2] = {{16, 48655}, {49072, 49222}, {49223, 52870}, {52871, 58560}};
    // The + 1 counts the last byte: the first section is 48655 - 16 + 1 = 48640 bytes.
    for (const auto& r : ranges) std::memcpy(s + PatternSlotOffsetHv470(r[0]), c + r[0], r[1] - r[0] + 1);
    // Skips the first 8 bytes of the system data; the slot's own field sets the length.
    std::memcpy(&slot.SysData, reinterpret_cast<const uint8_t*>(&sys) + 8, sizeof slot.SysData);
}

// Gives each slot a copy of the current data and then adjusts it by slot number, so the
// adjustments have to follow the copy. Slots 0-7 are the named rooms; from slot 8 on the name is
// the slot's number from 1, so slot 8 is "No.09". Slot 5 also sends its first 16 inputs to MATRIX
// 1-10 (mask 0x03FF) instead of the five of the current data.
void InitPatternsHv470(MIXER_DATA_AREA& area) {
    for (int n = 0; n < kPatternSlotCount; ++n) {
        PATTERN_SLOT_HV470& slot = area.PatternDataHv470[n];
        std::memset(&slot, 0, sizeof slot);
        CopyCurToSlotHv470(area.CurDataHv470, area.SysDataHv470, slot);
        if (n <= 4) PutText(slot.PatternName, "M-Room");
        else if (n == 5) PutText(slot.PatternName, "L-Room");
        else if (n == 6) PutText(slot.PatternName, "WebCf");
        else if (n == 7) PutText(slot.PatternName, "TV-WebCf");
        else PutText(slot.PatternName, "No.%02d", n + 1);

        // Stereo inputs by slot group.
        for (int d = 0; d < 32; ++d) {
            // Slots 0-5 link DSP 8-17, slots 6 and 7 link DSP 0-23, later slots none. Only DSP
            // 0-31 are rewritten; the links above them stay as copied, so INPUT 33-48 remain
            // stereo in every slot.
            const bool stereo = n <= 5 ? (d >= 8 && d <= 17) : n <= 7 ? d <= 23 : false;
            slot.DspInfo[d].ChLink = stereo ? 1 : 0;
        }
        // Head-amp inserts of the ports in the meeting-room slots.
        if (n <= 7) {
            for (int p = 0; p < 8; ++p) {
                // Ports 0-3 get 24 and ports 4-7 get 54. The slot holds the value in two places,
                // and both are written so that they agree.
                const uint8_t ins = p < 4 ? 24 : 54;
                slot.IoInfo[p].GaIns = ins;
                slot.PortGaIns[p] = ins;
            }
        }
        // Matrix sends of the inputs that are on.
        if (n == 5)
            for (int d = 0; d < 16; ++d) slot.DspInfo[d].Assign.MtxSwMask = 0x03FF;
    }
}

// Library entries "No.1".."No.16" holding the EQ and dynamics blocks of the
// record every DSP channel starts from (both families).
template <class EqLibrary, class DspRecord>
void InitLibraries(EqLibrary& eqLib, DYN_LIBRARY& dynLib, const DspRecord& base) {
    // One loop fills both libraries, so they must have the same number of entries. The EQ block is
    // assigned whole, so the library and the record must come from the same layout; the dynamics
    // block is the same type in both.
    for (int e = 0; e < kLibraryEntryCount; ++e) {
        auto& eq = eqLib.Entry[e];
        eq.SrcCh = 255;
        PutText(eq.Name, "No.%d", e + 1);
        eq.Eq = base.Eq;
        DYN_LIBRARY_ENTRY& dyn = dynLib.Entry[e];
        dyn.SrcCh = 255;
        PutText(dyn.Name, "No.%d", e + 1);
        dyn.Dynamics = base.Dynamics;
    }
}

void InitHv470(MIXER_DATA_AREA& area) {
    GST_CMN_SYSTEM_DATA_FMT_HV470& sys = area.SysDataHv470;
    std::memset(sys.LabelImage, 127, sizeof sys.LabelImage);

    GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2 = area.SysData2Hv470;
    // Channels 0-31 are assigned their own number, the rest 255 for none.
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) sys2.DelayAssign[ch] = ch < 32 ? uint8_t(ch) : 255;
    std::memset(&sys2.Label, 127, sizeof sys2.Label);

    const GST_CMN_DSPCTL_DSP_INFO_HV470 base = DefaultDspRecordHv470();
    InitCurDataHv470(area.CurDataHv470, base);
    InitLibraries(area.LibraryDataHv470, area.DspLibraryHv470, base);
    // Has to come last: the slots copy from both the current data and the system data filled
    // above.
    InitPatternsHv470(area);
}

// ===========================================================================
// Older family (HV680, HV180)
// ===========================================================================

// Channel kind of an older console channel.
uint8_t ChKindOld(int ch) {
    // In this layout MAIN (46, 47) comes before MATRIX (48-63), the reverse of the HV470, so the
    // tests follow that order.
    if (ch <= OldCh::Input.Last) return 0;
    if (ch <= OldCh::Bus.Last) return 1;
    if (ch <= OldCh::Main.Last) return 2;
    if (ch <= OldCh::Matrix.Last) return 3;
    // Kinds 0-4 mean the same as in ChDefaultHv470, but 5 and 6 do not: there 5 is REV, here it is
    // ANN, and 6 is AIR L/R. Channels 68, 69, 72 and 73 are further main outputs and share kind 2
    // with MAIN.
    switch (ch) {
        case 64: return 4;
        case 65: return 5;
        case 66:
        case 67: return 6;
        case 68:
        case 69:
        case 72:
        case 73: return 2;
        case 70:
        case 74: return 7;
        case 71:
        case 75: return 8;
        default: return 9;
    }
}

// Default DSP channel of an older console channel by model index.
uint8_t DspChOld(int ch, int modelIndex) {
    // Reached when the image is built for an HV470, because InitOld fills the older records for
    // that model too.
    if (modelIndex == 2) return ChDefaultHv470(ch).dsp;
    if (modelIndex == 1) {  // HV180
        if (ch < 16) return uint8_t(ch);
        static const uint8_t tail[9] = {64, 65, 66, 67, 68, 69, 70, 71, 58};  // channels 68..76
        // Channels 16-67 have no DSP channel here and give 255. Channel 70 is index 2 of the
        // outputs and gives 66. The table ends at channel 76, so a higher channel must not be
        // passed.
        return ch >= OldCh::Hv180Output.First ? tail[OldCh::Hv180Output.IndexOf(ch)] : 255;
    }
    if (ch < 48) return uint8_t(ch);       // INPUT, BUS, MAIN L/R
    if (ch < 56) return uint8_t(ch + 16);  // MATRIX 1-8: 64-71
    if (ch < 64) return uint8_t(ch + 24);  // MATRIX 9-16: 80-87
    if (ch < 68) return uint8_t(ch - 10);  // TB/OSC 54, ANN 55, AIR L/R 56, 57
    return 255;
}

void InitStatusTableOld(GST_CMN_CURRENT_DATA_FMT& cur, int modelIndex) {
    const bool hv180 = modelIndex == 1;
    for (int ch = 0; ch < kOldConsoleChCount; ++ch) {
        GST_CMN_CSLSTS_TBL& row = cur.ChStatus[ch];
        row.ChKind = ChKindOld(ch);
        row.DspCh = DspChOld(ch, modelIndex);
        // On the HV180 all three mute states start at 255; the other models start the first two at
        // 0.
        row.MuteState[0] = row.MuteState[1] = hv180 ? 255 : 0;
        row.MuteState[2] = 255;
    }
}

// Older DSP record defaults: the HV470 values of the fields the older record
// shares, inside the older ranges.
GST_CMN_DSPCTL_DSP_INFO DefaultDspRecordOld() {
    GST_CMN_DSPCTL_DSP_INFO r;
    std::memset(&r, 0, sizeof r);
    r.GaGain = 72;
    // Both layouts use the same dynamics type, so changing the HV470 defaults changes these as
    // well.
    r.Dynamics = DefaultDspRecordHv470().Dynamics;
    r.Eq.EqSw = 1;
    r.Eq.Peq.HpfFreq = 27;
    // 100 Hz, 250 Hz, 500 Hz, 1 kHz, 2 kHz, 4 kHz, 8 kHz, 12 kHz (levels of 1/12 octave from 20 Hz = 3).
    const uint8_t freqs[8] = {31, 47, 59, 71, 83, 95, 107, 114};
    // Only the frequency is set; a band's other fields stay zero. For 1 kHz the level is 12 *
    // log2(1000 / 20) + 3 = 70.7, rounded to 71.
    for (int b = 0; b < 8; ++b) r.Eq.EqBand[b].Freq = freqs[b];
    std::memset(r.Eq.GeqLevel, 30, sizeof r.Eq.GeqLevel);
    r.DlyPanBal = 16;
    r.DNotch.DnotchResponse = 1;
    std::memset(r.Assign.AuxSendPan, 16, sizeof r.Assign.AuxSendPan);
    for (auto& rev : r.Reverb) rev.RevType = 5;  // none
    return r;
}

void InitCurDataOld(GST_CMN_CURRENT_DATA_FMT& cur, const GST_CMN_DSPCTL_DSP_INFO& base, int modelIndex) {
    InitStatusTableOld(cur, modelIndex);
    for (auto& r : cur.DspInfo) r = base;
    for (int g = 0; g < 8; ++g) {
        PutText(cur.MuteGrpName[g], "No.%d", g + 1);
        PutText(cur.FaderGrpName[g], "No.%d", g + 1);
    }
    cur.MoniCtl.MoniSel = 0x20000;  // MASTER LR
    std::memset(cur.CustomLayerCh, 255, sizeof cur.CustomLayerCh);
    // The literal is 8 bytes long: six letters, the written zero and the one the compiler adds.
    std::memcpy(cur.Console.CustomLayerName, "CUSTOM\0", 8);  // the custom layer's name
    cur.Console.CurPatternNo = 255;
}

// Unlike the HV470 slots, these differ from one another in their name alone.
void InitPatternsOld(MIXER_DATA_AREA& area) {
    const auto* c = reinterpret_cast<const uint8_t*>(&area.CurData);
    for (int n = 0; n < kPatternSlotCount; ++n) {
        PATTERN_SLOT& slot = area.PatternData[n];
        std::memset(&slot, 0, sizeof slot);
        PutText(slot.PatternName, "No.%d", n + 1);
        auto* s = reinterpret_cast<uint8_t*>(&slot);
        // Two sections of the current data, ends included: 18208 bytes here and 128 below. Bytes
        // 18224-18615 are not copied. The name is already written, so neither section may map onto
        // it.
        std::memcpy(s + PatternSlotOffsetOld(16), c + 16, 18223 - 16 + 1);
        std::memcpy(s + PatternSlotOffsetOld(18616), c + 18616, 18743 - 18616 + 1);
    }
}

// Five-character names, no terminator when the name fills the field.
void PutNameOld(char (&field)[5], const char* format, int n = 0) {
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    std::memset(field, 0, sizeof field);
    // Copies at most five bytes: "IN1" leaves two zeros behind it, while "MTX10" fills the field
    // and has no zero.
    std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
}

// Channels not named here keep an empty name. Any kind but the HV180 takes the second set, the
// HV470 included.
void InitNamesOld(GST_CMN_CURRENT_DATA_FMT& cur, BYTE modelKind) {
    auto& names = cur.ChName;
    if (modelKind == MODEL_KIND_HV180) {
        for (int ch = 0; ch < 8; ++ch) PutNameOld(names[ch], "IN%d", ch + 1);
        for (int i = 0; i < 4; ++i) PutNameOld(names[12 + i], "EXT%d", i + 1);
        PutNameOld(names[68], "MAIN1");
        PutNameOld(names[69], "MAIN1");
        PutNameOld(names[70], "MONO1");
        PutNameOld(names[72], "MAIN2");
        PutNameOld(names[73], "MAIN2");
        PutNameOld(names[74], "MONO2");
        return;
    }
    for (int ch = 0; ch < 32; ++ch) PutNameOld(names[ch], "IN%d", ch + 1);
    for (int b = 0; b < 14; ++b) PutNameOld(names[OldCh::Bus.At(b)], "BUS%d", b + 1);
    PutNameOld(names[46], "MAIN");
    PutNameOld(names[47], "MAIN");
    for (int m = 0; m < 16; ++m) PutNameOld(names[OldCh::Matrix.At(m)], "MTX%d", m + 1);
}

void InitOld(MIXER_DATA_AREA& area, BYTE modelKind, int modelIndex) {
    std::memset(area.SysData.LabelImage, 127, sizeof area.SysData.LabelImage);
    GST_CMN_SYSTEM_DATA_2_FMT& sys2 = area.SysData2;
    // Stores the codes 48 to 63. Only the first ten are digits; from i = 10 on they run from ':'
    // to '?', so the field is not a digit text.
    for (int i = 0; i < 16; ++i) sys2.DelaySource[i] = uint8_t('0' + i);
    std::memset(sys2.LabelImage, 127, sizeof sys2.LabelImage);

    const GST_CMN_DSPCTL_DSP_INFO base = DefaultDspRecordOld();
    InitCurDataOld(area.CurData, base, modelIndex);
    InitLibraries(area.LibraryData, area.DspLibrary, base);
    InitPatternsOld(area);

    // For an HV470 the label images of the older records stay at the 127 fill.
    if (modelKind != MODEL_KIND_HV470) {
        constexpr size_t kStride = 23552;
        // Images start 23552 bytes apart, so an image must not be longer than that or the next
        // would overwrite its end. Channels 0-47 go to the second system record, the 16 matrices
        // to the first, numbered from 0 again.
        for (int i = 0; i < 48; ++i) std::memcpy(sys2.LabelImage + i * kStride, DefaultLabelImage(i), kLabelImageSize);
        for (int m = 0; m < 16; ++m)
            std::memcpy(area.SysData.LabelImage + m * kStride, DefaultLabelImage(OldCh::Matrix.At(m)), kLabelImageSize);
    }
    // Runs after the slots were copied, so these names reach the current data but not the
    // patterns.
    InitNamesOld(area.CurData, modelKind);
}

}  // namespace

int GetModelIndex() { return g_modelIndex.load(); }
void SetModelIndex(int index) { g_modelIndex.store(index); }

void InitMixerData(BYTE modelKind, BYTE resetMeters) {
    TDataCriticalSection scope(true);
    // An unknown kind gets the HV680's index 0, yet the recipe stores the kind in the image as
    // given. The recipe captures both by value because it may run after this call has returned.
    const int modelIndex = HvFamilyOf(modelKind).ModelIndex;
    SetModelIndex(modelIndex);
    // The image itself is made when first read.
    SetDefaultDataRecipe([modelKind, modelIndex](MIXER_DATA_AREA& area) {
        std::memset(&area, 0, sizeof area);
        area.ModelKind = modelKind;
        InitOld(area, modelKind, modelIndex);
        InitHv470(area);
    });
    if (resetMeters) {
        // Clears the entire area, including the part from FaderUnitState on that ResetMeterData
        // leaves alone. That call then enters the data critical section again while this one is
        // held, so the section has to allow nesting.
        std::memset(GetMeterDataArea(), 0, METER_DATA_AREA_SIZE);
        ResetMeterData();
    }
}

void ResetMeterData() {
    TDataCriticalSection scope(true);
    GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter = *GetMeterDataHv470();
    // Stops short of FaderUnitState, so a reset on its own keeps the fader unit states and what
    // follows them.
    std::memset(&meter, 0, offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, FaderUnitState));
    for (auto& m : meter.ChMeter) m.Level = -70;
    meter.TbOscLevel = -70;
    // The AEC meters are kept in the DSP records of the current data, not in the meter packet, so
    // the memset above misses them. -48 is also their value in DefaultDspRecordHv470.
    for (auto& d : GetCurDataHv470()->DspInfo)
        for (int k = 0; k < 4; ++k) d.SetAecMeter(k, -48);
}
