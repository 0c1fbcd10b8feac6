// Setters of where a channel's signal goes: the send switches to the buses
// (MIX 1-16), the reverbs (MIX 17/18) and the matrices, the pick-off points
// of the sends, the MAIN L/R assignment and MAIN L/R into the matrices.
//
// The switch setters keep stereo-linked sources and stereo-linked
// destination pairs consistent: the image holds a stereo source's send on
// both destinations for both channels, while the mixer is told straight
// routing (first channel to the first destination, second to the second).
#include <cstring>

#include "Chnumber.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// What differs between the bus and the matrix sends. The masks are read and
// written by offset: the records are packed, so no reference to them is
// formed.
struct SendKind {
    size_t MaskOffset;       // in the DSP record
    int FirstDestCh;         // console channel of destination 0
    const DWORD* SwitchIds;  // per destination
    uint16_t (*Adjust)(int ch, uint16_t mask);
    void (*RepaintGrid)();
    bool Buses;  // the bus sends (else the matrix sends)
};

const SendKind kBusSends{offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, Assign.MixSwMask),
                         48,
                         kBusSendOnIds.data(),
                         AdjustAssignMaskForPairs,
                         SetPaintSendBus,
                         true};
const SendKind kMtxSends{offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, Assign.MtxSwMask),
                         67,
                         kMtxSendOnIds.data(),
                         AdjustMatrixAssignMask,
                         SetPaintSendMtx,
                         false};

uint16_t GetMask(const SendKind& k, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec) {
    uint16_t mask;
    std::memcpy(&mask, reinterpret_cast<const BYTE*>(rec) + k.MaskOffset, sizeof mask);
    return mask;
}

void PutMask(const SendKind& k, GST_CMN_DSPCTL_DSP_INFO_HV470* rec, uint16_t mask) {
    std::memcpy(reinterpret_cast<BYTE*>(rec) + k.MaskOffset, &mask, sizeof mask);
}

uint16_t WithBit(uint16_t mask, int bit, bool on) {
    return static_cast<uint16_t>(on ? (mask | (1u << bit)) : (mask & ~(1u << bit)));
}

// Whether a call adjusts its mask to the destination pairs: not a partner
// call, unless the partner is asked to fit the value to its own side.
bool Adjusts(int flags) { return !(flags & SETTER_PARTNER) || (flags & SETTER_PARTNER_ADJUST); }

int SetSwMask(const SendKind& k, int flags, int target, int dsp, WORD value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    const ChKey key = ChKeyOfConsoleCh(ch);
    const uint16_t mask = Adjusts(flags) ? k.Adjust(ch, value) : value;

    GST_CMN_DSPCTL_DSP_INFO_HV470* rec = DspRecord470(t, dsp);
    const uint16_t stored = GetMask(k, rec ? rec : DspRecord470({TargetKind::Current, 0}, dsp));
    const uint16_t changed = mask ^ stored;
    if ((flags & SETTER_WRITE) && rec) {
        PutMask(k, rec, mask);
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            k.RepaintGrid();
            for (int i = 0; i < 16; ++i)
                if (changed & (1u << i)) SetPaintChIndex(k.FirstDestCh + i);
        }
    }
    if (flags & SETTER_SEND) {
        for (int i = 0; i < 16; ++i) {
            if (!(changed & (1u << i))) continue;
            if (SendByte(k.SwitchIds[i], key, (mask >> i) & 1) != SETTER_OK) return SETTER_SEND_FAILED;
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    if (partnerDsp < 0) return SETTER_OK;
    return SetSwMask(k, flags | SETTER_PARTNER | SETTER_PARTNER_ADJUST, target, partnerDsp, mask);
}

// The older family's bus assign mask: stored only, as every older setting.
int SetMixSwMaskOld(int flags, int target, int dsp, WORD value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    // An unchanged mask is completed to whole stereo pairs; a changed one
    // carries each changed bit to its partner, so a stereo bus pair can also
    // be switched off.
    const bool same = value == CurOld().DspInfo[dsp].Assign.MixSwMask;
    const uint16_t mask = !Adjusts(flags) ? value
                          : same          ? AdjustAssignMaskForPairs(ch, value)
                                          : AdjustBusAssignOnChange(ch, value);
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        GST_CMN_DSPCTL_DSP_INFO* rec = DspRecordOld(t, dsp);
        const uint16_t changed = mask ^ rec->Assign.MixSwMask;
        rec->Assign.MixSwMask = mask;
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            SetPaintSendBus();
            for (int i = 0; i < 14; ++i)
                if (changed & (1u << i)) SetPaintChIndex(OldCh::Bus.At(i));
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    if (partnerDsp < 0) return SETTER_OK;
    return SetMixSwMaskOld(flags | SETTER_PARTNER | SETTER_PARTNER_ADJUST, target, partnerDsp, mask);
}

// One send switch of S (DSP channel dsp) to destination D = FirstDestCh + dest.
int SetOneSwitch(const SendKind& k, int flags, int target, int dsp, int dest, BYTE value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || dest < 0 || dest > 15 || !kSwitch.Holds(value) ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    const int s = FindChOfDspCh(dsp);
    const ChKey key = ChKeyOfConsoleCh(s);
    const int partnerDsp = StereoPartnerDsp(dsp, s);  // S' when S is stereo
    const int d = k.FirstDestCh + dest;
    const int dPair = GetPairCh(d);
    const bool destStereo = dPair != d && IsStereoCh(GetDspCh(d));
    const int destBit = dest;
    const int pairBit = dPair - k.FirstDestCh;

    GST_CMN_DSPCTL_DSP_INFO_HV470* rec = DspRecord470(t, dsp);
    if ((flags & SETTER_WRITE) && rec) {
        uint16_t mask = WithBit(GetMask(k, rec), destBit, value);
        if (destStereo) mask = WithBit(mask, pairBit, value);
        PutMask(k, rec, mask);
        // Both stereo: the partner's record carries the same sends.
        if (destStereo && partnerDsp >= 0) {
            GST_CMN_DSPCTL_DSP_INFO_HV470* partner = DspRecord470(t, partnerDsp);
            // The bus sends copy the whole new mask, the matrix sends the two bits.
            const uint16_t partnerMask =
                k.Buses ? mask : WithBit(WithBit(GetMask(k, partner), destBit, value), pairBit, value);
            PutMask(k, partner, partnerMask);
        }
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            if (destStereo && partnerDsp >= 0) SetPaintCh(partnerDsp);
            k.RepaintGrid();
            SetPaintChIndex(d);
            if (destStereo) SetPaintChIndex(dPair);
        }
    }

    if (flags & SETTER_SEND) {
        auto send = [&](int bit, int v) { return SendByte(k.SwitchIds[bit], key, v); };
        if (!destStereo) {
            if (send(destBit, value) != SETTER_OK) return SETTER_SEND_FAILED;
        } else if (partnerDsp < 0) {
            if (send(destBit, value) != SETTER_OK || send(pairBit, value) != SETTER_OK) return SETTER_SEND_FAILED;
        } else {
            // Straight routing: the destination on S's own side gets the
            // value and goes first, the other one gets 0.
            const bool sFirst = GetPairFirstCh(s) == s;
            const int ownCh = sFirst ? GetPairFirstCh(d) : GetPairSecondCh(d);
            const int ownBit = ownCh - k.FirstDestCh;
            const int otherBit = ownBit == destBit ? pairBit : destBit;
            if (send(ownBit, value) != SETTER_OK || send(otherBit, 0) != SETTER_OK) return SETTER_SEND_FAILED;
        }
    }

    if ((flags & SETTER_PARTNER) || partnerDsp < 0) return SETTER_OK;
    // A stereo BUS source sending to a mono matrix leaves its partner alone.
    if (!destStereo && !k.Buses && key.KeyKind == KEY_BUS) return SETTER_OK;
    return SetOneSwitch(k, flags | SETTER_PARTNER, target, partnerDsp, dest, value);
}

// A field of the DSP record of either family, through the standard order.
constexpr DspParam kAuxPrePost470{DSP470_FIELD(Assign.AuxPrePost), .ModelTest = false, .StereoPartner = true,
                                  .Repaint = SetPaintCh};
constexpr DspParam kAuxPrePostOld{DSPOLD_FIELD(Assign.AuxPrePost), .ModelTest = false, .StereoPartner = true,
                                  .Repaint = SetPaintCh};
constexpr DspParam kMtxPrePost{DSP470_FIELD(Assign.MtxPrePost), .StereoPartner = true, .Repaint = SetPaintCh};

// The older family's MAIN L/R into a matrix, kept in the matrix's record.
void RepaintMainLStrip(int dsp) {
    SetPaintCh(dsp);
    SetPaintChIndex(46);
}
constexpr DspParam kMainLIntoMtxOld{DSPOLD_FIELD(Assign.MainLAssign), .Value = kSwitch, .StereoPartner = true,
                                    .Repaint = RepaintMainLStrip};
constexpr DspParam kMainRIntoMtxOld{DSPOLD_FIELD(Assign.MainRAssign), .Value = kSwitch, .StereoPartner = true,
                                    .Repaint = RepaintMainLStrip};

// MAIN L or MAIN R (the record of `dsp`) into matrix j of the HV470.
void RepaintMainAndMatrices(int dsp) {
    SetPaintCh(dsp);
    for (int m : Hv470Ch::Matrix) SetPaintChIndex(m);
}
int SetMainIntoMatrix(int flags, int target, int dsp, BYTE value, int matrix) {
    return SetMtxSwBit(flags, target, dsp, value, matrix, RepaintMainAndMatrices);
}

}  // namespace

namespace {
int SetMixSwMaskHv470(int flags, int target, int dsp, WORD mask) {
    return SetSwMask(kBusSends, flags, target, dsp, mask);
}
constexpr TByLayout<int (*)(int, int, int, WORD)> kSetMixSwMask{SetMixSwMaskHv470, SetMixSwMaskOld};
}  // namespace

int SetMixSwMask(int flags, int target, int dsp, WORD mask) {
    return OfOpenLayout(kSetMixSwMask)(flags, target, dsp, mask);
}

int SetMixCh(int flags, int target, int dsp, int bus, BYTE value) {
    return SetOneSwitch(kBusSends, flags, target, dsp, bus, value);
}

int SetBusMxtAssHv470(int flags, int target, int dsp, int matrix, BYTE value) {
    return SetOneSwitch(kMtxSends, flags, target, dsp, matrix, value);
}

int SetMixChMask(int flags, int target, int dsp, WORD mask) {
    TDataCriticalSection lock(true);
    Target t;
    if (!IsValidDspCh(dsp) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = Cur470();
    if (Adjusts(flags) && Hv470Ch::Input.Holds(ch)) {
        // REV 1/2 are never stereo channels; their pair is linked when
        // their records carry the link.
        const int rev1 = GetDspCh(Hv470Ch::Rev1);
        const bool revLinked = IsValidDspCh(rev1) && cur.DspInfo[rev1].ChLink != 0;
        if (revLinked) {
            const uint16_t stored = cur.DspInfo[dsp].Assign.RevSwMask;
            const uint16_t changed = (mask ^ stored) & 3;
            if (changed == 0) {
                if (mask & 3) mask |= 3;
            } else {
                // The first changed bit decides both.
                const uint16_t lead = (changed & 1) ? 1 : 2;
                if (mask & lead) mask |= 3;
                else mask &= static_cast<WORD>(~3u);
            }
            if (IsStereoCh(dsp)) mask &= static_cast<WORD>((ch & 1) ? ~1u : ~2u);
        }
    }
    if ((flags & SETTER_WRITE) && t.Kind != TargetKind::Other) {
        DspRecord470(t, dsp)->Assign.RevSwMask = mask;
        if (t.IsCurrent()) {
            SetPaintCh(dsp);
            if (IsMatrixCh(ch))
                for (int s = Hv470Ch::Bus.First; s <= Hv470Ch::Main.Last; ++s) SetPaintChIndex(s);
        }
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    if (partnerDsp < 0) return SETTER_OK;
    return SetMixChMask(flags | SETTER_PARTNER | SETTER_PARTNER_ADJUST, target, partnerDsp, mask);
}

int SetAuxOptExitPrePost(int flags, int target, int dsp, int value) {
    return RunDspParam(OfOpenLayout(TByLayout<DspParam>{kAuxPrePost470, kAuxPrePostOld}), flags, target, dsp, 0, value);
}

int SetMtxOptExitPrePost(int flags, int target, int dsp, int value) {
    return RunDspParam(kMtxPrePost, flags, target, dsp, 0, value);
}

int SetMixLRCh(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    const THvFamily& family = OpenHvFamily();
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value)) return SETTER_RANGE;
    const int ch = FindChOfDspCh(dsp);
    if (family.Matrix.Holds(ch)) return SETTER_RANGE;

    // A stereo channel feeds its own side only.
    const bool stereo = IsStereoCh(dsp) != 0;
    const BYTE left = (stereo && (ch & 1)) ? 0 : value;
    const BYTE right = (stereo && !(ch & 1)) ? 0 : value;
    Target t;
    DecodeTarget(target, TGT_CURRENT, &t);
    if ((flags & SETTER_WRITE) && t.IsCurrent()) {
        WithRecordsOf(family, [&](auto records) {
            auto& a = records.LiveCur().DspInfo[dsp].Assign;
            a.MainLAssign = left;
            a.MainRAssign = right;
        });
        SetPaintCh(dsp);
    }
    if (flags & SETTER_PARTNER) return SETTER_OK;
    const int partnerDsp = StereoPartnerDsp(dsp, ch);
    return partnerDsp >= 0 ? SetMixLRCh(flags | SETTER_PARTNER, target, partnerDsp, value) : SETTER_OK;
}

int SetBusMxtMainLRAssHv470(int flags, int target, int dsp, BYTE value, int matrix) {
    return SetMainIntoMatrix(flags, target, dsp, value, matrix);
}

int SetBusRMxtMainLRAssHv470(int flags, int target, int dsp, BYTE value, int matrix) {
    return SetMainIntoMatrix(flags, target, dsp, value, matrix);
}

int SetBusMxtMainLRAss(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMainLIntoMtxOld, flags, target, dsp, 0, value);
}

int SetBusRMxtMainLRAss(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kMainRIntoMtxOld, flags, target, dsp, 0, value);
}

namespace {

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

constexpr SETTER_DEF kDefs[] = {
    // The one-switch setters take the mixer's notices of the send switches.
    {.Name = "SetMixCh",
     .Call = SETTER_CALL(SetMixCh, a.Ch, a.Index, BYTE(a.Value)),
     .Ids = kBusSendOnIds.data(),
     .IdCount = 16,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 1}},
    {.Name = "SetBusMxtAssHv470",
     .Call = SETTER_CALL(SetBusMxtAssHv470, a.Ch, a.Index, BYTE(a.Value)),
     .Ids = kMtxSendOnIds.data(),
     .IdCount = 16,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 1}},
    {.Name = "SetMixSwMask",
     .Call = SETTER_CALL(SetMixSwMask, a.Ch, WORD(a.Value)),
     .Ids = kBusSendOnIds.data(),
     .IdCount = 16,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    {.Name = "SetMtxSwMask",
     .Call = SETTER_CALL(SetMtxSwMask, a.Ch, WORD(a.Value)),
     .Ids = kMtxSendOnIds.data(),
     .IdCount = 16,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    {.Name = "SetMixChMask",
     .Call = SETTER_CALL(SetMixChMask, a.Ch, WORD(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95}},
    DspSetterDef("SetAuxOptExitPrePost", SETTER_CALL(SetAuxOptExitPrePost, a.Ch, a.Value), kAuxPrePost470),
    DspSetterDef("SetMtxOptExitPrePost", SETTER_CALL(SetMtxOptExitPrePost, a.Ch, a.Value), kMtxPrePost),
    {.Name = "SetMixLRCh",
     .Call = SETTER_CALL(SetMixLRCh, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    {.Name = "SetBusMxtMainLRAssHv470",
     .Call = SETTER_CALL(SetBusMxtMainLRAssHv470, a.Ch, BYTE(a.Value), a.Index),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 1}},
    {.Name = "SetBusRMxtMainLRAssHv470",
     .Call = SETTER_CALL(SetBusRMxtMainLRAssHv470, a.Ch, BYTE(a.Value), a.Index),
     .Sends = false,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .IndexRange = {0, 15},
     .ValueRange = {0, 1}},
    DspSetterDef("SetBusMxtMainLRAss", SETTER_CALL(SetBusMxtMainLRAss, a.Ch, BYTE(a.Value)), kMainLIntoMtxOld),
    DspSetterDef("SetBusRMxtMainLRAss", SETTER_CALL(SetBusRMxtMainLRAss, a.Ch, BYTE(a.Value)), kMainRIntoMtxOld),
};

}  // namespace

std::span<const SETTER_DEF> AssignSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetMtxSwMask(int flags, int target, int dsp, WORD mask) {
    return Serve(RowNamed(kDefs, "SetMtxSwMask"), SetSwMask, kMtxSends, flags, target, dsp, mask);
}
