// What the link does by default with what it receives: the sequences built
// on it (login, mode changes and synchronisation, parameter notices) and the
// data store's appliers of whole records, meters and status blocks; and the
// setters' road to the mixer through this link.
#include "Applydata.h"
#include "Hvmixerthreads.h"
#include "Setdata.h"

// Builds each table in a local and then moves it over the member as a whole, so a handler replaced
// individually before this call is lost; install overrides afterwards. The handlers that capture
// this are bound to this link object and must not be run once it is gone.
void THvMixerComm::InstallDefaultHandlers() {
    THvProtocolHandlers p;
    p.OnModeChgStartNotice = [this](const BYTE* packet) { OnModeChgStartNotice(packet); };
    p.OnModeChgEndNotice = [this](const BYTE* packet) { OnModeChgEndNotice(packet); };
    p.OnParamNotify = [this](const BYTE* packet, WORD transno) { OnParamNotify(packet, transno); };
    p.OnConnectRes = [this](const BYTE* packet) { OnConnectRes(packet); };
    p.OnInitPasswordRes = [this](const BYTE* packet) { OnInitPasswordRes(packet); };
    p.OnAuthenticateRes = [this](const BYTE* packet) { OnAuthenticateRes(packet); };
    p.OnChangePasswordRes = [this](const BYTE* packet) { OnChangePasswordRes(packet); };
    p.SyncData = [this] { SyncData(); };
    Protocol = std::move(p);

    // The analyzer has checked that each body holds its whole record.
    THvRecordAppliers a;
    // For whole records the applier's result goes on to NoteApplied, so the link learns the
    // outcome of each one.
    a.ApplySysDataPacket = [this](BYTE flags, const BYTE* record) {
        NoteApplied(::ApplySysDataPacket(flags, record, PKT_SYSDATA_RECORD_SIZE));
    };
    a.ApplyPatternPacket = [this](BYTE flags, int slot, const BYTE* record) {
        NoteApplied(::ApplyPatternPacket(flags, slot, record, PKT_PATTERN_RECORD_SIZE));
    };
    a.ApplyCurDataPacket = [this](BYTE flags, const BYTE* record) {
        NoteApplied(::ApplyCurDataPacket(flags, record, PKT_CURDATA_RECORD_SIZE));
    };
    // From here on the appliers capture nothing and bypass NoteApplied: their outcome does not
    // reach the link.
    a.ApplyMeterPacket = [](BYTE flags, const BYTE* body) { ::ApplyMeterPacket(flags, body, PKT_METER_BODY_SIZE); };
    a.ApplyDnotchStatus = [](BYTE flags, const BYTE* body) { ::ApplyDnotchStatus(flags, body, PKT_DNOTCH_BODY_SIZE); };
    // No size is passed here or for the console version, so the callee has only the analyzer's
    // length check to rely on.
    a.SetFaderUnitState = [](BYTE flags, const BYTE* body) { ::SetFaderUnitState(flags, body); };
    a.SetConsoleVersion = [](BYTE flags, const BYTE* block) { ::SetConsoleVersion(flags, block); };
    Appliers = std::move(a);
}

int THvMixerComm::TParamSender::SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                                const BYTE* value) {
    return static_cast<int>(
        link_->SendParamChange(id, key1, key2, key3, key4, length, static_cast<const void*>(value)));
}

// The link takes patterns and count before keep and dropNotices, unlike this interface. The
// integers convert silently, so the compiler would not report two of them swapped. Direction and
// count are cut to 16 bits: a count of 65,536 would arrive as 0.
int THvMixerComm::TModeChgRequest::ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count,
                                                 const WORD* patterns) {
    return static_cast<int>(link_->ModeChgRemote(static_cast<WORD>(direction), kinds, patterns,
                                                 static_cast<WORD>(count), static_cast<DWORD>(keep),
                                                 static_cast<DWORD>(dropNotices)));
}

// The pattern number is not range-checked here; the cast turns -1 into 65,535.
int THvMixerComm::TModeChgRequest::ModeChgPtnWrite(int pattern) {
    return static_cast<int>(link_->ModeChgPtnWrite(static_cast<WORD>(pattern)));
}

int THvMixerComm::TModeChgRequest::ModeChgPtnRead(int pattern) {
    return static_cast<int>(link_->ModeChgPtnRead(static_cast<WORD>(pattern)));
}
