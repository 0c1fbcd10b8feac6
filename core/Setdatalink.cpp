// The link change of a channel pair (mono/stereo option): the link bytes,
// the copy of the channel onto its partner when the pair is formed, and the
// re-application of every bus and matrix send the pair takes part in, so
// that the mixer gets straight stereo routing (linking) or the image keeps
// the mono form of the sends (unlinking).
#include "Chcopy.h"
#include "Chnumber.h"
#include "Setdataengine.h"

using namespace setdata;

namespace {

// Clears the bulk-operation flag when the change ends, whatever way.
struct BulkFlagReset {
    ~BulkFlagReset() { GetAppData()->MuteFlag = 0; }
};

const GST_CMN_DSPCTL_ASSIGN_INFO_HV470& AssignOf(int ch) { return Cur470().DspInfo[GetDspCh(ch)].Assign; }
bool HasDsp(int ch) { return IsValidDspCh(GetDspCh(ch)); }
bool IsStereoConsoleCh(int ch) { return HasDsp(ch) && IsStereoCh(GetDspCh(ch)); }

// The re-application of one change. Counterparts that run as a stereo pair
// are handled through one channel of theirs only: the one on C's side.
class Reapply {
public:
    Reapply(int c, int flags) : flags_(flags), cFirst_(GetPairFirstCh(c) == c) {}

    bool SameSide(int x) const {
        if (!IsStereoConsoleCh(x)) return true;
        return x == (cFirst_ ? GetPairFirstCh(x) : GetPairSecondCh(x));
    }

    // Linking: source `src` sends its switch bit and its level to bus
    // (matrix) `i` again.
    void Bus(int src, int i) {
        const int dsp = GetDspCh(src);
        const auto& a = AssignOf(src);
        Switch(SetMixCh(flags_, SETTER_TARGET_CURRENT, dsp, i, (a.MixSwMask >> i) & 1));
        SetSendAux(flags_, SETTER_TARGET_CURRENT, dsp, i, a.AuxSendLevel[i]);
    }
    void Matrix(int src, int i) {
        const int dsp = GetDspCh(src);
        const auto& a = AssignOf(src);
        Switch(SetBusMxtAssHv470(flags_, SETTER_TARGET_CURRENT, dsp, i, (a.MtxSwMask >> i) & 1));
        SetSendMtx(flags_, SETTER_TARGET_CURRENT, dsp, i, a.MtxSendLevel[i]);
    }
    // Unlinking: the send of `src` to bus (matrix) `i` is written for source
    // A to destination A and for source B to destination B, the switches
    // first, then the levels.
    void BusPair(int srcA, int busA, int srcB, int busB, int src, int i) {
        const auto& a = AssignOf(src);
        const BYTE bit = (a.MixSwMask >> i) & 1;
        const int level = a.AuxSendLevel[i];
        Switch(SetMixCh(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcA), busA, bit));
        Switch(SetMixCh(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcB), busB, bit));
        SetSendAux(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcA), busA, level);
        SetSendAux(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcB), busB, level);
    }
    void MatrixPair(int srcA, int mtxA, int srcB, int mtxB, int src, int i) {
        const auto& a = AssignOf(src);
        const BYTE bit = (a.MtxSwMask >> i) & 1;
        const int level = a.MtxSendLevel[i];
        Switch(SetBusMxtAssHv470(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcA), mtxA, bit));
        Switch(SetBusMxtAssHv470(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcB), mtxB, bit));
        SetSendMtx(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcA), mtxA, level);
        SetSendMtx(flags_, SETTER_TARGET_CURRENT, GetDspCh(srcB), mtxB, level);
    }

    bool Called() const { return called_; }
    int Result() const { return result_; }

private:
    void Switch(int rc) {
        called_ = true;
        result_ = rc;
    }

    int flags_;
    bool cFirst_;
    bool called_ = false;
    int result_ = SETTER_OK;
};

void ReapplyInput(Reapply& r, int c, int p, bool link) {
    for (int bus : Hv470Ch::Bus) {
        if (!r.SameSide(bus) || !HasDsp(bus)) continue;
        const int b = Hv470Ch::Bus.IndexOf(bus);
        if (link) r.Bus(c, b);
        else if (IsStereoConsoleCh(bus)) r.BusPair(c, b, p, b, c, b);
    }
    for (int mtx : Hv470Ch::Matrix) {
        if (!r.SameSide(mtx) || !HasDsp(mtx)) continue;
        const int m = Hv470Ch::Matrix.IndexOf(mtx);
        if (link) r.Matrix(c, m);
        else if (IsStereoConsoleCh(mtx)) r.MatrixPair(c, m, p, m, c, m);
    }
}

void ReapplyBus(Reapply& r, int c, int p, bool link) {
    const int b = Hv470Ch::Bus.IndexOf(c), pb = Hv470Ch::Bus.IndexOf(p);
    auto source = [&](int src) {
        if (!r.SameSide(src) || !HasDsp(src)) return;
        if (link) r.Bus(src, b);
        else if (IsStereoConsoleCh(src)) r.BusPair(src, b, src, pb, src, b);
    };
    for (int in = 0; in <= 31; ++in) source(in);
    if (link) source(Hv470Ch::TbOsc);
    for (int mtx : Hv470Ch::Matrix) {
        if (!r.SameSide(mtx) || !HasDsp(mtx)) continue;
        const int m = Hv470Ch::Matrix.IndexOf(mtx);
        if (link) r.Matrix(c, m);
        else if (IsStereoConsoleCh(mtx)) r.MatrixPair(c, m, p, m, c, m);
    }
}

void ReapplyMatrix(Reapply& r, int c, int p, bool link) {
    const int m = Hv470Ch::Matrix.IndexOf(c), pm = Hv470Ch::Matrix.IndexOf(p);
    auto source = [&](int src) {
        if (!r.SameSide(src) || !HasDsp(src)) return;
        if (link) r.Matrix(src, m);
        else if (IsStereoConsoleCh(src)) r.MatrixPair(src, m, src, pm, src, m);
    };
    for (int in = 0; in <= 31; ++in) source(in);
    for (int bus : Hv470Ch::Bus) source(bus);
    if (link) source(Hv470Ch::TbOsc);
}

int ChangeChLinkBody(int flags, int target, int dsp, BYTE value) {
    TDataCriticalSection lock(true);
    BulkFlagReset bulkFlagReset;
    Target t;
    if (!IsValidDspCh(dsp) || !kSwitch.Holds(value) || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;

    const int c = FindChOfDspCh(dsp);
    const int p = c >= 0 ? GetPairCh(c) : c;
    const int pDsp = (p != c && HasDsp(p)) ? GetDspCh(p) : -1;

    // The link goes to the mixer first; a refusal leaves the image as it was.
    if ((flags & SETTER_SEND) && (SendByte(PARAM_CH_MONO_ST, ChKeyOfConsoleCh(c), value) != SETTER_OK ||
                                  SendByte(PARAM_CH_MONO_ST, ChKeyOfConsoleCh(p), value) != SETTER_OK))
        return SETTER_SEND_FAILED;
    if (!(flags & SETTER_WRITE) || t.Kind == TargetKind::Other) return SETTER_OK;

    auto writeLink = [&](int ch, int recDsp) {
        DspRecord470(t, recDsp)->ChLink = value;
        if (value == 0 && ch >= 0) StatusRow470(t, ch)->LinkFlag = 0;
    };
    writeLink(c, dsp);
    if (pDsp >= 0) writeLink(p, pDsp);
    if (!t.IsCurrent()) return SETTER_OK;

    int result = SETTER_OK;
    if (value == 1 && !(flags & SETTER_PARTNER) && c >= 0) result = CopyChToPartner(flags, c);

    // Linking re-sends with the caller's flags; unlinking only rewrites the
    // image in the mono form.
    Reapply r(c, value == 1 ? flags : SETTER_WRITE);
    const bool link = value == 1;
    const bool partnerCall = (flags & SETTER_PARTNER) != 0;
    if (pDsp >= 0) {
        if (c <= Hv470Ch::Input.Last && (!partnerCall || (flags & SETTER_PARTNER_ADJUST))) ReapplyInput(r, c, p, link);
        else if (Hv470Ch::Bus.Holds(c) && !partnerCall) ReapplyBus(r, c, p, link);
        else if (IsMatrixCh(c) && !partnerCall) ReapplyMatrix(r, c, p, link);
    }
    SetPaintAll();
    return r.Called() ? r.Result() : result;
}

constexpr SETTER_DEF kDefs[] = {
    // The link notice goes here in the pair mode "ST" (SetChMonoSt in
    // "FADER LINK"); the dispatch picks by the pair mode.
    {.Name = "ChangeChLink",
     .Call = SETTER_CALL(ChangeChLink, a.Ch, BYTE(a.Value)),
     .Id = PARAM_CH_MONO_ST,
     .Targets = TGT_CURRENT | TGT_PATTERN,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
};

}  // namespace

std::span<const SETTER_DEF> LinkSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int ChangeChLink(int flags, int target, int dsp, BYTE value) {
    return Serve(RowNamed(kDefs, "ChangeChLink"), ChangeChLinkBody, flags, target, dsp, value);
}
