// Setters of the filter and EQ block: the EQ mode with its crossover
// filters, the input high-pass filter, the EQ switch, the parametric bands
// and the graphic EQ.
#include "Setdataengine.h"

using namespace setdata;

namespace {

// The target kinds that hold an EQ block. DecodeTarget reads a kind missing from a setter's set as
// Other, so nothing is stored but the send still runs; SetEqBandSw and SetEqTypeSlope therefore
// pass narrower sets of their own.
constexpr uint8_t kEqTargets = TGT_CURRENT | TGT_PATTERN | TGT_EQ_LIB;
constexpr int kBandCount = 14;  // 0..11 parametric, 12 crossover HPF, 13 crossover LPF
constexpr int kParametricBands = 12;
// The EqBandSw bits of bands 12 and 13, which ResetForMode clears on a mode change.
constexpr uint16_t kXoverBandSwBits = (1u << 12) | (1u << 13);

// The bands (bit n = band n) that console channel `ch` has in EQ mode
// `mode`. The crossover HPF takes bands 0 and 1 and brings band 12, the
// crossover LPF takes bands 2 and 3 and brings band 13. Without the band test
// a MATRIX channel has every band.
uint16_t EqBandsOf(int ch, int mode, bool test) {
    // An INPUT channel has bands 0..3 in every mode, with or without the band test.
    if (Hv470Ch::Input1To32.Holds(ch)) return 0x000F;
    // An empty mask makes HasBand false for each band, so CheckBandCall ends with 0 and stores
    // nothing.
    if (!IsMatrixCh(ch)) return 0;
    // The mode test also guards the tables below, which have four entries: a stored mode above 3
    // gives all 14 bands instead of reading past the end.
    if (!test || mode > 3) return 0x3FFF;
    // Indexed by mode. Mode 1 is 0x2FF3: bits 2 and 3 are off and bit 13 is on. Mode 2 is 0x1FFC:
    // bits 0 and 1 are off and bit 12 is on. Mode 3 does both.
    static constexpr uint16_t kMatrix1To8[4] = {0x0FFF, 0x2FF3, 0x1FFC, 0x3FF0};
    // These channels have four parametric bands, so mode 3 (0x3000) leaves only the two crossover
    // filters.
    static constexpr uint16_t kMatrix9To16[4] = {0x000F, 0x2003, 0x100C, 0x3000};
    return Hv470Ch::Matrix1To8.Holds(ch) ? kMatrix1To8[mode] : kMatrix9To16[mode];
}

// The mode comes from the current data even when the call writes a pattern or a library entry.
// `dsp` indexes the record array, so it must be checked before this is called.
bool HasBand(int ch, int dsp, int band, bool test) {
    return (EqBandsOf(ch, Cur470().DspInfo[dsp].Eq.EqMode, test) >> band) & 1;
}

// Q and gain exist on the parametric bands of the current EQ mode.
bool HasParametricBand(int ch, int dsp, int band) { return HasBand(ch, dsp, band, true); }

// Bands 0 and 4 take no Q of 5: it becomes 4.
int EqQStored(int q, int band) { return (q == 5 && (band == 0 || band == 4)) ? 4 : q; }

// Offset names band 0 and Stride steps to band n. With DspTest off, a channel outside 0..95 reads
// as no channel, and since CHG_NONE is not in Channels the call returns 0 rather than 2.
constexpr DspParam kEqQ{DSP470_FIELD(Eq.EqBand[0].Q),   .Stride = sizeof(GST_CMN_DSPCTL_EQ_BAND_HV470),
                        .Targets = kEqTargets,          .DspTest = false,
                        .IndexCount = kParametricBands, .Channels = CHG_INPUT | CHG_MATRIX,
                        .HasIndex = HasParametricBand,  .Store = EqQStored,
                        .Ids = kEqBandQIds.data(),      .StereoPartner = true,
                        .RepaintAny = SetPaintEqGraf};
// Gain takes two bytes on the wire, unlike Q, and is stored as given, with no Store conversion.
constexpr DspParam kEqGain{DSP470_FIELD(Eq.EqBand[0].Gain),
                           .Stride = sizeof(GST_CMN_DSPCTL_EQ_BAND_HV470),
                           .Targets = kEqTargets,
                           .IndexCount = kParametricBands,
                           .Channels = CHG_INPUT | CHG_MATRIX,
                           .HasIndex = HasParametricBand,
                           .Ids = kEqBandGainIds.data(),
                           .WireSize = 2,
                           .StereoPartner = true,
                           .RepaintAny = SetPaintEqGraf};
// Only INPUT 1-32 has this filter; any other channel group returns 0 with nothing stored or sent.
constexpr DspParam kHpf{DSP470_FIELD(Eq.Peq.HpfFreq), .Targets = kEqTargets, .Channels = CHG_INPUT,
                        .Id = PARAM_HPF_FREQ,         .StereoPartner = true, .Repaint = SetPaintCh};
constexpr DspParam kHpfSw{DSP470_FIELD(Eq.Peq.HpfSw), .Targets = kEqTargets, .Value = kSwitch,
                          .Channels = CHG_INPUT,      .Id = PARAM_HPF_SW,    .StereoPartner = true,
                          .Repaint = SetPaintCh};
// No Id is given, so the older family's switch is stored and repainted but never sent. The same
// holds for the other older-family descriptions below.
constexpr DspParam kHpfSwOld{DSPOLD_FIELD(Eq.Peq.HpfSw), .Targets = kEqTargets, .Value = kSwitch, .StereoPartner = true,
                             .Repaint = SetPaintCh};
constexpr DspParam kEqSw{
    DSP470_FIELD(Eq.EqSw), .Targets = kEqTargets, .Value = kSwitch,         .Channels = CHG_INPUT | CHG_MATRIX,
    .Id = PARAM_EQ_SW,     .StereoPartner = true, .Repaint = SetPaintEqGraf};
constexpr DspParam kEqSwOld{DSPOLD_FIELD(Eq.EqSw), .Targets = kEqTargets, .Value = kSwitch, .StereoPartner = true,
                            .Repaint = SetPaintEqGraf};
// Eight bands, with frequency codes 3..123; anything outside is refused with 2.
constexpr DspParam kEqFOld{DSPOLD_FIELD(Eq.EqBand[0].Freq),
                           .Stride = sizeof(GST_CMN_DSPCTL_EQ_BAND),
                           .Targets = kEqTargets,
                           .ModelTest = false,
                           .IndexCount = 8,
                           .Value = {3, 123},
                           .StereoPartner = true,
                           .RepaintAny = SetPaintEqGraf};
// Has no Id, so fader moves stay in the stored data.
constexpr DspParam kGeqFader{DSP470_FIELD(Eq.GeqLevel[0]), .Stride = 1,
                             .Targets = kEqTargets,        .IndexCount = 32,
                             .StereoPartner = true,        .Repaint = SetPaintEqGraf};
// Here the position is limited to 0..60, while the HV470 description sets no limit.
constexpr DspParam kGeqFaderOld{DSPOLD_FIELD(Eq.GeqLevel[0]),
                                .Stride = 1,
                                .Targets = kEqTargets,
                                .IndexCount = 32,
                                .Value = {0, 60},
                                .StereoPartner = true,
                                .Repaint = SetPaintEqGraf};

// The first steps of the band setters with a band test: the ranges (2), BUS
// and TB/OSC (1), a band the channel lacks (0). Returns -1 when the call
// goes on, with the target and the console channel.
int CheckBandCall(int dsp, int band, bool valueOk, int target, uint8_t targets, bool test, Target* t, int* ch) {
    // These tests come first because `dsp` and `band` are used below as an array index and a shift
    // count.
    if (!IsValidDspCh(dsp) || !valueOk || band < 0 || band >= kBandCount || !DecodeTarget(target, targets, t))
        return SETTER_RANGE;
    *ch = FindChOfDspCh(dsp);
    // Tested apart from the bands: EqBandsOf gives these groups an empty mask, so the next test
    // alone would return 0 instead of the refusal.
    if (ChGroupOf(*ch) & (CHG_BUS | CHG_TB_OSC)) return SETTER_NO_MODEL;
    // A missing band counts as success, but the caller stops here: no store, no send and no
    // partner call.
    if (!HasBand(*ch, dsp, band, test)) return SETTER_OK;
    // Results are never negative, so callers return any value >= 0 as it is and go on only with
    // -1.
    return -1;
}

// Stores a band frequency: bands 0..11, then the two crossover filters.
void StoreBandFreq(GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int band, int16_t freq) {
    // The crossover filters have fields of their own outside EqBand. CheckBandCall has limited
    // `band` to 0..13, so the last branch is band 13.
    if (band < kParametricBands) eq.EqBand[band].Freq = freq;
    else if (band == 12) eq.XoverHpfFreq = freq;
    else eq.XoverLpfFreq = freq;
}

// A mode change resets the crossover filters, and gives the bands that the
// new mode's crossover filters take, and the old one's did not, their
// defaults.
void ResetForMode(GST_CMN_DSPCTL_EQ_INFO_HV470& eq, int dsp, int oldMode, int mode) {
    eq.XoverHpfFreq = 96;
    eq.HpfType = 1;
    eq.HpfTypeEx = 0;
    eq.XoverLpfFreq = 96;
    eq.LpfType = 1;
    eq.LpfTypeEx = 0;
    // Switches both crossover bands off and leaves the parametric switches alone: 0x3005 becomes
    // 0x0005.
    eq.EqBandSw = static_cast<uint16_t>(eq.EqBandSw & ~kXoverBandSwBits);
    // Modes 2 and 3 have the crossover HPF, modes 1 and 3 the LPF. This must agree with the masks
    // in EqBandsOf.
    const bool hpfNow = mode == 2 || mode == 3, hpfBefore = oldMode == 2 || oldMode == 3;
    const bool lpfNow = mode == 1 || mode == 3, lpfBefore = oldMode == 1 || oldMode == 3;
    // Four entries are enough, since crossover filters take only bands 0..3. Band 2 gets 288 on
    // DSP channel 80, but 176 on channel 10.
    static constexpr int16_t kFreqHigh[4] = {128, 192, 288, 368};  // DSP channels 79..86
    static constexpr int16_t kFreqOther[4] = {80, 128, 176, 224};
    const int16_t* freq = (dsp >= 79 && dsp <= 86) ? kFreqHigh : kFreqOther;
    auto reset = [&](int b) {
        eq.EqBand[b].Freq = freq[b];
        eq.EqBand[b].Q = 21;
        eq.EqBand[b].Gain = 150;
    };
    // From mode 1 to 3 only the HPF is new, so bands 0 and 1 are reset while 2 and 3 keep their
    // values. From 3 to 0 no band is reset.
    if (hpfNow && !hpfBefore) reset(0), reset(1);
    if (lpfNow && !lpfBefore) reset(2), reset(3);
}

// The partner call at the end enters this function again while the lock is held, so it relies on a
// lock that the same thread can take twice.
int SetEqXoverModeHv470(int flags, int target, int dsp, BYTE mode, int reset) {
    TDataCriticalSection lock(true);
    const int ch = IsValidDspCh(dsp) ? FindChOfDspCh(dsp) : kNoConsoleCh;
    // Runs before the range test, so a BUS channel with a bad mode gets the group refusal, not 2.
    // An invalid DSP channel has kNoConsoleCh here and is refused below.
    if (ChGroupOf(ch) & (CHG_BUS | CHG_TB_OSC)) return SETTER_NO_MODEL;
    Target t;
    if (!IsValidDspCh(dsp) || mode > 3 || !DecodeTarget(target, kEqTargets, &t)) return SETTER_RANGE;
    // Read before the store, which overwrites it when the target is the current data; the reset
    // needs the mode that was left.
    const int oldMode = Cur470().DspInfo[dsp].Eq.EqMode;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_EQ_INFO_HV470* eq = EqInfo470(t, dsp)) {
            eq->EqMode = mode;
            if (t.IsCurrent()) {
                // Only the current data is reset, and only on a real change from a known mode.
                // Patterns and library entries just take the new mode.
                if (reset != 0 && oldMode != mode && oldMode <= 3) ResetForMode(*eq, dsp, oldMode, mode);
                SetPaintEqGraf(dsp);
            }
        }
    }
    // Other channels keep the mode in the stored data only. After a reset too, the mode byte is
    // all that this call sends.
    if ((flags & SETTER_SEND) && IsMatrixCh(ch) &&
        SendByte(PARAM_EQ_XOVER_MODE, ChKeyOfConsoleCh(ch), mode) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    // SETTER_PARTNER ends the partner's call after its own channel, so a pair does not call back
    // and forth. The partner is called with reset 1 whatever this call got, and compares with its
    // own old mode.
    return partnerDsp >= 0 ? SetEqXoverModeHv470(flags | SETTER_PARTNER, target, partnerDsp, mode, 1) : SETTER_OK;
}

// Has two modes, 0 and 1, takes no reset and never sends, whatever the flags say.
int SetEqXoverModeOld(int flags, int target, int dsp, BYTE mode) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || mode > 1 || !DecodeTarget(target, kEqTargets, &t)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        // DspFieldAt finds the mode in the record or in a library entry's copy, and gives null
        // when the target holds none.
        if (BYTE* field = DspFieldAt(true, t, dsp, offsetof(GST_CMN_DSPCTL_DSP_INFO, Eq.EqMode), 1)) {
            *field = mode;
            if (t.IsCurrent()) SetPaintEqGraf(dsp);
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, FindChOfDspCh(dsp));
    return partnerDsp >= 0 ? SetEqXoverModeOld(flags | SETTER_PARTNER, target, partnerDsp, mode) : SETTER_OK;
}

// The wire code of a crossover filter's extended type and type.
BYTE TypeSlopeCode(int typeEx, int type) {
    // Extended type 0 gives codes 0..3 and type 1 gives 4..7, so typeEx 1 with type 2 is sent as
    // 6. Extended type 2 has only types 1 and 3, as 8 and 9.
    if (typeEx == 0 && type >= 0 && type <= 3) return static_cast<BYTE>(type);
    if (typeEx == 1 && type >= 0 && type <= 3) return static_cast<BYTE>(4 + type);
    if (typeEx == 2 && type == 1) return 8;
    if (typeEx == 2 && type == 3) return 9;
    // Any other pair is sent as 0, the same code as typeEx 0 with type 0.
    return 0;
}

}  // namespace

int SetHpf(int flags, int target, int dsp, BYTE freq) { return RunDspParam(kHpf, flags, target, dsp, 0, freq); }
int SetHpfSw(int flags, int target, int dsp, BYTE value) {
    // The open family's layout picks the description, so one setter serves both record formats.
    return RunDspParam(OfOpenLayout(TByLayout<DspParam>{kHpfSw, kHpfSwOld}), flags, target, dsp, 0, value);
}
int SetEqSw(int flags, int target, int dsp, BYTE value) { return RunDspParam(kEqSw, flags, target, dsp, 0, value); }
int SetEqSwOld(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kEqSwOld, flags, target, dsp, 0, value);
}
int SetEqQ(int flags, int target, int dsp, int band, BYTE q) { return RunDspParam(kEqQ, flags, target, dsp, band, q); }
int SetEqGain(int flags, int target, int dsp, int band, WORD gain) {
    return RunDspParam(kEqGain, flags, target, dsp, band, gain);
}
int SetEqF(int flags, int target, int dsp, int band, BYTE freq) {
    return RunDspParam(kEqFOld, flags, target, dsp, band, freq);
}
int SetGeqFader(int flags, int target, int dsp, int band, BYTE position) {
    return RunDspParam(OfOpenLayout(TByLayout<DspParam>{kGeqFader, kGeqFaderOld}), flags, target, dsp, band, position);
}

int SetEqXoverMode(int flags, int target, int dsp, BYTE mode, int reset) {
    // The lambda drops `reset`, which the older setter lacks, so that both entries have the same
    // signature.
    constexpr TByLayout<int (*)(int, int, int, BYTE, int)> kByLayout{
        SetEqXoverModeHv470, [](int f, int t, int d, BYTE m, int) { return SetEqXoverModeOld(f, t, d, m); }};
    return OfOpenLayout(kByLayout)(flags, target, dsp, mode, reset);
}

namespace {

int SetEqBandSwBody(int flags, int target, int dsp, BYTE value, int band, int bandTest) {
    TDataCriticalSection lock(true);
    Target t;
    int ch = kNoConsoleCh;
    // Patterns are not in the target set: a pattern target stores nothing, yet the switch can
    // still be sent.
    const int checked =
        CheckBandCall(dsp, band, kSwitch.Holds(value), target, TGT_CURRENT | TGT_EQ_LIB, bandTest != 0, &t, &ch);
    if (checked >= 0) return checked;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_EQ_INFO_HV470* eq = EqInfo470(t, dsp)) {
            const uint16_t bit = static_cast<uint16_t>(1u << band);
            // Changes one bit and keeps the others: switching band 12 on turns 0x000F into 0x100F.
            eq->EqBandSw = static_cast<uint16_t>(value ? (eq->EqBandSw | bit) : (eq->EqBandSw & ~bit));
            if (t.IsCurrent()) SetPaintEqGraf(dsp);
        }
    }
    if ((flags & SETTER_SEND) && SendByte(ParamIdAt(kEqBandSwIds, band), ChKeyOfConsoleCh(ch), value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    // The partner goes through the public setter, and with the band test on, so its own channel
    // and mode decide whether it has the band.
    return partnerDsp >= 0 ? SetEqBandSw(flags | SETTER_PARTNER, target, partnerDsp, value, band, 1) : SETTER_OK;
}

}  // namespace

int SetEqFHv470(int flags, int target, int dsp, int band, WORD freq, int bandTest) {
    TDataCriticalSection lock(true);
    Target t;
    int ch = kNoConsoleCh;
    // `true` stands for the value test: a frequency has no range here.
    const int checked = CheckBandCall(dsp, band, true, target, kEqTargets, bandTest != 0, &t, &ch);
    if (checked >= 0) return checked;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_EQ_INFO_HV470* eq = EqInfo470(t, dsp)) {
            StoreBandFreq(*eq, band, static_cast<int16_t>(freq));
            // Repaints after a write to any target, where the band switch repaints for current
            // data only.
            SetPaintEqGraf(dsp);
        }
    }
    if ((flags & SETTER_SEND) && SendWord(ParamIdAt(kEqBandFreqIds, band), ChKeyOfConsoleCh(ch), freq) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    return partnerDsp >= 0 ? SetEqFHv470(flags | SETTER_PARTNER, target, partnerDsp, band, freq, 1) : SETTER_OK;
}

namespace {

int SetEqTypeSlopeBody(int flags, int target, int dsp, int filter, int typeEx, int type) {
    TDataCriticalSection lock(true);
    Target t;
    // Only the channel and target are checked. Filter 0 is the HPF and any other number the LPF;
    // the types are cut to a byte when stored.
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    if (flags & SETTER_WRITE) {
        if (GST_CMN_DSPCTL_DSP_INFO_HV470* rec = DspRecord470(t, dsp)) {
            (filter == 0 ? rec->Eq.HpfTypeEx : rec->Eq.LpfTypeEx) = static_cast<BYTE>(typeEx);
            (filter == 0 ? rec->Eq.HpfType : rec->Eq.LpfType) = static_cast<BYTE>(type);
            if (t.IsCurrent()) SetPaintCh(dsp);
        }
    }
    // The crossover filters exist on MATRIX channels only; another channel's
    // types stay on the PC.
    if ((flags & SETTER_SEND) && IsMatrixCh(ch) &&
        SendByte(filter == 0 ? PARAM_XOVER_HPF_TYPE : PARAM_XOVER_LPF_TYPE, ChKeyOfConsoleCh(ch),
                 TypeSlopeCode(typeEx, type)) != SETTER_OK)
        return SETTER_SEND_FAILED;
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    return partnerDsp >= 0 ? SetEqTypeSlope(flags | SETTER_PARTNER, target, partnerDsp, filter, typeEx, type)
                           : SETTER_OK;
}

// Sets all 32 faders to 30, the middle of the older family's 0..60. SETTER_PARTNER is not passed
// on, so each SetGeqFader call also sets the stereo partner's fader.
int GeqClearFaderBody(int flags, int target, int dsp) {
    TDataCriticalSection lock(true);
    Target t;
    // Tested once here because the results of the fader calls are not looked at.
    if (!DecodeTarget(target, kEqTargets, &t)) return SETTER_RANGE;
    // Write only, whatever the caller's flags: the graphic EQ is never sent.
    if (flags & SETTER_WRITE)
        for (int b = 0; b < 32; ++b) SetGeqFader(SETTER_WRITE, target, dsp, b, 30);
    return SETTER_OK;
}

// Indexed by the filter number, so HPF must stay first.
constexpr DWORD kXoverTypeIds[2] = {PARAM_XOVER_HPF_TYPE, PARAM_XOVER_LPF_TYPE};

// Serve finds its rows here by name while compiling, so renaming one of those rows without its
// setter stops the build. Extra carries a different argument per row: the reset flag, the band
// test, or the filter type in SetEqTypeSlope.
constexpr SETTER_DEF kDefs[] = {
    {.Name = "SetEqXoverMode",
     .Call = SETTER_CALL(SetEqXoverMode, a.Ch, BYTE(a.Value), a.Extra),
     .Id = PARAM_EQ_XOVER_MODE,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kEqTargets,
     .ChRange = {0, 95},
     .ValueRange = {0, 3}},
    DspSetterDef("SetHpf", SETTER_CALL(SetHpf, a.Ch, BYTE(a.Value)), kHpf),
    DspSetterDef("SetHpfSw", SETTER_CALL(SetHpfSw, a.Ch, BYTE(a.Value)), kHpfSw, SETTER_MODEL_BOTH),
    DspSetterDef("SetEqSw", SETTER_CALL(SetEqSw, a.Ch, BYTE(a.Value)), kEqSw),
    DspSetterDef("SetEqSwOld", SETTER_CALL(SetEqSwOld, a.Ch, BYTE(a.Value)), kEqSwOld),
    {.Name = "SetEqBandSw",
     .Call = SETTER_CALL(SetEqBandSw, a.Ch, BYTE(a.Value), a.Index, a.Extra),
     .Ids = kEqBandSwIds.data(),
     .IdCount = kBandCount,
     .Targets = TGT_CURRENT | TGT_EQ_LIB,
     .ChRange = {0, 95},
     .IndexRange = {0, kBandCount - 1},
     .ValueRange = {0, 1}},
    {.Name = "SetEqFHv470",
     .Call = SETTER_CALL(SetEqFHv470, a.Ch, a.Index, WORD(a.Value), a.Extra),
     .Ids = kEqBandFreqIds.data(),
     .IdCount = kBandCount,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kEqTargets,
     .ChRange = {0, 95},
     .IndexRange = {0, kBandCount - 1}},
    DspSetterDef("SetEqQ", SETTER_CALL(SetEqQ, a.Ch, a.Index, BYTE(a.Value)), kEqQ),
    DspSetterDef("SetEqGain", SETTER_CALL(SetEqGain, a.Ch, a.Index, WORD(a.Value)), kEqGain),
    // The filter (0 HPF, 1 LPF) picks the id.
    {.Name = "SetEqTypeSlope",
     .Call = SETTER_CALL(SetEqTypeSlope, a.Ch, a.Index, a.Value, a.Extra),
     .Ids = kXoverTypeIds,
     .IdCount = 2,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95}},
    DspSetterDef("SetEqF", SETTER_CALL(SetEqF, a.Ch, a.Index, BYTE(a.Value)), kEqFOld),
    DspSetterDef("SetGeqFader", SETTER_CALL(SetGeqFader, a.Ch, a.Index, BYTE(a.Value)), kGeqFader, SETTER_MODEL_BOTH),
    {.Name = "GeqClearFader",
     .Call = SETTER_CALL(GeqClearFader, a.Ch),
     .Sends = false,
     .ForeignResult = SETTER_OK,
     .Targets = kEqTargets},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const SETTER_DEF> EqSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetEqBandSw(int flags, int target, int dsp, BYTE value, int band, int bandTest) {
    // The body's partner call comes back through here, so the family is tested again for the
    // partner.
    return Serve(RowNamed(kDefs, "SetEqBandSw"), SetEqBandSwBody, flags, target, dsp, value, band, bandTest);
}
int SetEqTypeSlope(int flags, int target, int dsp, int filter, int typeEx, int type) {
    return Serve(RowNamed(kDefs, "SetEqTypeSlope"), SetEqTypeSlopeBody, flags, target, dsp, filter, typeEx, type);
}
int GeqClearFader(int flags, int target, int dsp) {
    // The row's ForeignResult is SETTER_OK, so with a family it does not serve the call succeeds
    // and changes nothing.
    return Serve(RowNamed(kDefs, "GeqClearFader"), GeqClearFaderBody, flags, target, dsp);
}
