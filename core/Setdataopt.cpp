// Setters of a channel's filter type options and insert switch, the names
// and on flags of the mute and fader groups, the phantom power and head-amp
// insert of a channel's input, and the monitor source selection.
//
// Phantom power and head-amp insert belong to a head-amp port: a change made
// on one channel reaches every channel patched to the same port, and a
// change of the port reaches all of them.
#include "Setdatafield.h"

using namespace setdata;

namespace {

void RepaintAll(int) { SetPaintAll(); }

#define FILTER_OPTION(field) \
    DspParam { DSP470_FIELD(Eq.field), .StereoPartner = true, .Repaint = RepaintAll }
constexpr DspParam kHpfType = FILTER_OPTION(HpfType);
constexpr DspParam kLpfType = FILTER_OPTION(LpfType);
constexpr DspParam kHpfTypeEx = FILTER_OPTION(HpfTypeEx);
constexpr DspParam kLpfTypeEx = FILTER_OPTION(LpfTypeEx);
#undef FILTER_OPTION

constexpr DspParam kIns470{DSP470_FIELD(InsSw), .ModelTest = false, .Value = kSwitch, .StereoPartner = true,
                           .Repaint = SetPaintCh};
constexpr DspParam kInsOld{DSPOLD_FIELD(InsSw), .ModelTest = false, .Value = kSwitch, .StereoPartner = true,
                           .Repaint = SetPaintCh};
constexpr TByLayout<DspParam> kIns{kIns470, kInsOld};

// The group names and on flags of either family: 4 groups of 16-byte names
// on the HV470, 8 of 8 bytes on the older family.
enum class GroupKind { Mute, Fader };

char* GroupName(GroupKind k, int g, size_t* size) {
    return WithOpenRecords([&](auto records) -> char* {
        auto& cur = records.LiveCur();
        *size = sizeof cur.MuteGrpName[0];
        return k == GroupKind::Mute ? cur.MuteGrpName[g] : cur.FaderGrpName[g];
    });
}

uint8_t& GroupOn(GroupKind k, int g) {
    return WithOpenRecords([&](auto records) -> uint8_t& {
        auto& cur = records.LiveCur();
        return k == GroupKind::Mute ? cur.MuteGrpOn[g] : cur.FaderGrpOn[g];
    });
}

bool ValidGroup(int g) { return g >= 0 && g < OpenHvFamily().Groups; }

int SetGroupName(GroupKind k, int flags, int group, const char* text) {
    TDataCriticalSection lock(true);
    if (!ValidGroup(group)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        size_t size = 0;
        char* field = GroupName(k, group, &size);
        CopyName(field, size, text);
        if (k == GroupKind::Mute) SetPaintMuteGrp();
        else SetPaintFaderGrp();
    }
    if ((flags & SETTER_SEND) && OpenHvFamily().SettersSend) {
        // The mixer keeps 9 bytes of a group name.
        char wire[9];
        CopyName(wire, sizeof wire, text);
        const DWORD id = k == GroupKind::Mute ? kMuteGrpNameIds[group] : kFaderGrpNameIds[group];
        if (SendEntry(id, {KEY_GLOBAL, 0}, wire, sizeof wire) != SETTER_OK) return SETTER_SEND_FAILED;
    }
    return SETTER_OK;
}

int SetGroupOn(GroupKind k, int flags, int group, BYTE value) {
    TDataCriticalSection lock(true);
    if (!ValidGroup(group) || !kSwitch.Holds(value)) return SETTER_RANGE;
    if (flags & SETTER_WRITE) GroupOn(k, group) = value;
    return SETTER_OK;
}

// --- Phantom power and head-amp insert ------------------------------------------------

struct InputKind {
    uint8_t GST_CMN_IOCTL_IO_INFO::*Field;
    uint8_t (GST_CMN_CURRENT_DATA_FMT_HV470::*Ports)[8];
    int MaxValue;
    DWORD ChId;
    DWORD PortId;
};

const InputKind kPhantom{&GST_CMN_IOCTL_IO_INFO::Phantom, &GST_CMN_CURRENT_DATA_FMT_HV470::PortPhantom, 1,
                         PARAM_PHANTOM, PARAM_PORT_PHANTOM};
const InputKind kGaIns{&GST_CMN_IOCTL_IO_INFO::GaIns, &GST_CMN_CURRENT_DATA_FMT_HV470::PortGaIns, 64, PARAM_GA_INS,
                       PARAM_PORT_GA_INS};

// The channels whose input can be patched to a head-amp port.
bool PatchableCh(int ch) { return Hv470Ch::Input1To32.Holds(ch) || Hv470Ch::Bus.Holds(ch) || IsMatrixCh(ch); }

// The head-amp port 1..8 that channel ch is patched to, 0 for none.
int PortOf(int ch) {
    const int patch = Cur470().PatchUnit.InputPatch[ch];
    return (patch >= 1 && patch <= 8) ? patch : 0;
}

GST_CMN_IOCTL_IO_INFO* IoInfo(const Target& t, int ch) {
    MIXER_DATA_AREA* a = GetAppData2();
    switch (t.Kind) {
        case TargetKind::Current: return &a->CurDataHv470.IoInfo[ch];
        case TargetKind::Pattern: return &a->PatternDataHv470[t.Index].IoInfo[ch];
        default: return nullptr;
    }
}

// One channel's value: written, repainted and sent with the channel key.
int SetInputOfCh(const InputKind& k, int flags, int target, int ch, int value) {
    TDataCriticalSection lock(true);
    Target t;
    if (!kHv470Family.HoldsCh(ch) || value < 0 || value > k.MaxValue ||
        !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if (flags & SETTER_WRITE) {
        if (GST_CMN_IOCTL_IO_INFO* io = IoInfo(t, ch)) {
            io->*k.Field = static_cast<uint8_t>(value);
            if (t.IsCurrent()) SetPaintChIndex(ch);
        }
    }
    if ((flags & SETTER_SEND) && SendByte(k.ChId, ChKeyOfConsoleCh(ch), value) != SETTER_OK) return SETTER_SEND_FAILED;
    return SETTER_OK;
}

// The other channels patched to port `port` (1..8) take the value.
void SpreadToPort(const InputKind& k, int flags, int target, int port, int except, int value) {
    for (int i = 0; i < kHv470ConsoleChCount; ++i)
        if (i != except && PatchableCh(i) && PortOf(i) == port) SetInputOfCh(k, flags, target, i, value);
}

// A channel's value, which is also its port's.
int SetInputAndPort(const InputKind& k, int flags, int target, int ch, int value) {
    TDataCriticalSection lock(true);
    if (!kHv470Family.HoldsCh(ch) || value < 0 || value > k.MaxValue) return SETTER_RANGE;
    const int rc = SetInputOfCh(k, flags, target, ch, value);
    if (rc != SETTER_OK) return rc;
    const int port = PortOf(ch);
    if (port == 0) return SETTER_OK;
    if ((flags & SETTER_SEND) && SendByte(k.PortId, {KEY_PORT, port - 1}, value) != SETTER_OK)
        return SETTER_SEND_FAILED;
    (Cur470().*k.Ports)[port - 1] = static_cast<uint8_t>(value);
    SpreadToPort(k, flags, target, port, ch, value);
    return SETTER_OK;
}

// A port's value (the mixer's notice of a port), handed to its channels.
int SetPort(const InputKind& k, int flags, int target, int port, int value) {
    TDataCriticalSection lock(true);
    Target t;
    if (port < 0 || port > 7 || value < 0 || value > k.MaxValue || !DecodeTarget(target, TGT_CURRENT | TGT_PATTERN, &t))
        return SETTER_RANGE;
    if ((flags & SETTER_WRITE) && t.IsCurrent()) (Cur470().*k.Ports)[port] = static_cast<uint8_t>(value);
    SpreadToPort(k, flags, target, port + 1, -1, value);
    return SETTER_OK;
}

}  // namespace

int SetChOptHpfType(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kHpfType, flags, target, dsp, 0, value);
}
int SetChOptLpfType(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kLpfType, flags, target, dsp, 0, value);
}
int SetChOptHpfTypeEx(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kHpfTypeEx, flags, target, dsp, 0, value);
}
int SetChOptLpfTypeEx(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(kLpfTypeEx, flags, target, dsp, 0, value);
}

int SetMuteGrpName(int flags, int group, const char* name) { return SetGroupName(GroupKind::Mute, flags, group, name); }
int SetFaderGrpName(int flags, int group, const char* name) {
    return SetGroupName(GroupKind::Fader, flags, group, name);
}
int SetMuteGrpOn(int flags, int group, BYTE value) { return SetGroupOn(GroupKind::Mute, flags, group, value); }
int SetFaderGrpOn(int flags, int group, BYTE value) { return SetGroupOn(GroupKind::Fader, flags, group, value); }

int SetIns(int flags, int target, int dsp, BYTE value) {
    return RunDspParam(OfOpenLayout(kIns), flags, target, dsp, 0, value);
}

int SetBusMoniAss(int flags, DWORD selection) {
    TDataCriticalSection lock(true);
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    auto store = [](uint32_t sel) {
        WithOpenRecords([sel](auto records) { records.LiveCur().MoniCtl.MoniSel = sel; });
    };
    store(selection);
    // The lowest selected bus, with its partner when the bus runs stereo.
    if (!(flags & SETTER_PARTNER)) store(GetBusMoniAssignMask());
    SetPaintPflMoni();
    return SETTER_OK;
}

namespace {

constexpr BYTE kCurPat = TGT_CURRENT | TGT_PATTERN;

// What the catalogue knows of the phantom and insert setters.
constexpr SETTER_DEF InputDef(const char* name, SetterCall call, DWORD id, bool sends, int maxValue, int chHi) {
    SETTER_DEF d{name, call};
    d.Id = id;
    d.Sends = sends;
    d.ForeignResult = SETTER_OK;
    d.Targets = kCurPat;
    d.Channel = SetterChannel::Console;
    d.ChRange = {0, chHi};
    d.ValueRange = {0, maxValue};
    return d;
}

constexpr SETTER_DEF kDefs[] = {
    DspSetterDef("SetChOptHpfType", SETTER_CALL(SetChOptHpfType, a.Ch, BYTE(a.Value)), kHpfType),
    DspSetterDef("SetChOptLpfType", SETTER_CALL(SetChOptLpfType, a.Ch, BYTE(a.Value)), kLpfType),
    DspSetterDef("SetChOptHpfTypeEx", SETTER_CALL(SetChOptHpfTypeEx, a.Ch, BYTE(a.Value)), kHpfTypeEx),
    DspSetterDef("SetChOptLpfTypeEx", SETTER_CALL(SetChOptLpfTypeEx, a.Ch, BYTE(a.Value)), kLpfTypeEx),
    {.Name = "SetMuteGrpName",
     .Call = SETTER_CALL_NO_TARGET(SetMuteGrpName, a.Index, a.Text),
     .Ids = kMuteGrpNameIds.data(),
     .IdCount = 4,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3}},
    {.Name = "SetFaderGrpName",
     .Call = SETTER_CALL_NO_TARGET(SetFaderGrpName, a.Index, a.Text),
     .Ids = kFaderGrpNameIds.data(),
     .IdCount = 4,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3}},
    {.Name = "SetMuteGrpOn",
     .Call = SETTER_CALL_NO_TARGET(SetMuteGrpOn, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3},
     .ValueRange = {0, 1}},
    {.Name = "SetFaderGrpOn",
     .Call = SETTER_CALL_NO_TARGET(SetFaderGrpOn, a.Index, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None,
     .IndexRange = {0, 3},
     .ValueRange = {0, 1}},
    {.Name = "SetIns",
     .Call = SETTER_CALL(SetIns, a.Ch, BYTE(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Targets = kCurPat,
     .ChRange = {0, 95},
     .ValueRange = {0, 1}},
    // A channel's notice goes to the setter that also sets its port.
    InputDef("SetPhantom", SETTER_CALL(SetPhantom, a.Ch, BYTE(a.Value)), PARAM_PHANTOM, true, 1, 85),
    InputDef("SetPhantomCh", SETTER_CALL(SetPhantomCh, a.Ch, BYTE(a.Value)), PARAM_PHANTOM, true, 1, 85),
    InputDef("SetPortPhantom", SETTER_CALL(SetPortPhantom, a.Ch, BYTE(a.Value)), PARAM_PORT_PHANTOM, false, 1, 7),
    InputDef("SetGaIns", SETTER_CALL(SetGaIns, a.Ch, BYTE(a.Value)), PARAM_GA_INS, true, 64, 85),
    InputDef("SetGaInsCh", SETTER_CALL(SetGaInsCh, a.Ch, BYTE(a.Value)), PARAM_GA_INS, true, 64, 85),
    InputDef("SetPortGaIns", SETTER_CALL(SetPortGaIns, a.Ch, BYTE(a.Value)), PARAM_PORT_GA_INS, false, 64, 7),
    {.Name = "SetBusMoniAss",
     .Call = SETTER_CALL_NO_TARGET(SetBusMoniAss, DWORD(a.Value)),
     .Sends = false,
     .Models = SETTER_MODEL_BOTH,
     .Channel = SetterChannel::None},
};

}  // namespace

std::span<const SETTER_DEF> OptionSetterDefs() { return kDefs; }

// The setters written for one family's records: each is its row's dispatch,
// which tests the family as the row says (Serve).
int SetPhantom(int flags, int target, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetPhantom"), SetInputAndPort, kPhantom, flags, target, ch, value);
}
int SetPhantomCh(int flags, int target, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetPhantomCh"), SetInputOfCh, kPhantom, flags, target, ch, value);
}
int SetPortPhantom(int flags, int target, int port, BYTE value) {
    return Serve(RowNamed(kDefs, "SetPortPhantom"), SetPort, kPhantom, flags, target, port, value);
}
int SetGaIns(int flags, int target, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetGaIns"), SetInputAndPort, kGaIns, flags, target, ch, value);
}
int SetGaInsCh(int flags, int target, int ch, BYTE value) {
    return Serve(RowNamed(kDefs, "SetGaInsCh"), SetInputOfCh, kGaIns, flags, target, ch, value);
}
int SetPortGaIns(int flags, int target, int port, BYTE value) {
    return Serve(RowNamed(kDefs, "SetPortGaIns"), SetPort, kGaIns, flags, target, port, value);
}
