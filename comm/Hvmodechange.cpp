// Mode changes and data synchronisation: the requests that start and end a
// mode, the mixer's start and end notices, and the sequence that moves the
// system data, the 32 patterns and the current data one record at a time in
// either direction.
//
// A synchronisation from the mixer either brings the whole image in or
// leaves it as it was: the image is kept when the sequence starts and put
// back when the connection ends before the last record has come in.
#include <cstring>
#include <memory>

#include "Applydata.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixerthreads.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "Syncpacket.h"

namespace {

// These values travel as the identifier of the start and end requests and come back in the mixer's
// notices. A 0 in m_mode.mode means that no mode is running.
constexpr WORD kModeConnect = 1;
constexpr WORD kModePtnRead = 2;
constexpr WORD kModePtnWrite = 3;
constexpr WORD kModeSysDataChg = 8;
constexpr WORD kModeRemoteSync = 9;

// Bits of SYNC_REQUEST::Kinds. TakeSyncStep serves them as system, patterns, current, which is not
// their numeric order.
constexpr DWORD kKindSystem = 0x01;
constexpr DWORD kKindCurrent = 0x02;
constexpr DWORD kKindPatterns = 0x04;
constexpr DWORD kKindsOnMixer = kKindSystem | kKindCurrent | kKindPatterns;

const PKT_COMMON_BODY* CommonOf(const BYTE* packet) {
    return reinterpret_cast<const PKT_COMMON_BODY*>(packet + PKT_HEADER_LENGTH);
}

// The event-log codes of the kinds of a synchronisation, by direction
// (1: from the mixer to the PC).
void LogSyncKinds(WORD direction, DWORD kinds) {
    const bool fromMixer = direction == 1;
    // The bits are tested independently, so kinds 0x07 writes three entries.
    if (kinds & kKindSystem) WriteLog(fromMixer ? EV_SYNC_FROM_MIXER_SYSTEM : EV_SYNC_TO_MIXER_SYSTEM, LOG_CAT_COMM);
    if (kinds & kKindCurrent) WriteLog(fromMixer ? EV_SYNC_FROM_MIXER_CURRENT : EV_SYNC_TO_MIXER_CURRENT, LOG_CAT_COMM);
    if (kinds & kKindPatterns)
        WriteLog(fromMixer ? EV_SYNC_FROM_MIXER_PATTERNS : EV_SYNC_TO_MIXER_PATTERNS, LOG_CAT_COMM);
}

}  // namespace

// The part of the program's state that a synchronisation from the mixer
// writes: the data image, the external devices and commands of the settings
// record, and the outgoing system record. The mixer's records fill only the
// HV470 block of the image while the HV470 is open (its appliers and the
// setters they call write the open family's records), so only that block is
// kept then; with another model open, the whole image is.
class TSyncImageSnapshot {
public:
    void Take() {
        // The reading scope covers all the copies, so the image, the settings and the system
        // record belong to the same moment.
        TDataCriticalSection scope(false);
        const APP_CONFIG_DATA* app = GetAppData();
        const bool hv470 = app->ModelKind == MODEL_KIND_HV470;
        // Offset and size are kept for Restore, which must write back the same bytes even if
        // another model has been opened since.
        offset_ = hv470 ? kHv470BlockOffset : 0;
        size_ = hv470 ? kHv470BlockSize : MIXER_DATA_AREA_SIZE;
        // The buffer only grows: a reused snapshot that once held the whole image takes the
        // smaller HV470 block without a new allocation.
        if (capacity_ < size_) {
            image_.reset(new BYTE[size_]);
            capacity_ = size_;
        }
        std::memcpy(image_.get(), reinterpret_cast<const BYTE*>(GetAppData2()) + offset_, size_);
        std::memcpy(extDevice_, app->ExtDevice, sizeof extDevice_);
        std::memcpy(extCommand_, app->ExtCommand, sizeof extCommand_);
        if (const SYSDATA_PACKET_HV470* work = GetAppData8()) std::memcpy(&sysWork_, work, sizeof sysWork_);
    }
    // Needs an earlier Take, which sets the range and fills the buffer. The mute groups are
    // refreshed and the repaint is requested after all copies and still inside the writing scope,
    // so both follow the restored data.
    void Restore() const {
        TDataCriticalSection scope(true);
        std::memcpy(reinterpret_cast<BYTE*>(GetAppData2()) + offset_, image_.get(), size_);
        APP_CONFIG_DATA* app = GetAppData();
        std::memcpy(app->ExtDevice, extDevice_, sizeof extDevice_);
        std::memcpy(app->ExtCommand, extCommand_, sizeof extCommand_);
        if (SYSDATA_PACKET_HV470* work = GetAppData8()) std::memcpy(work, &sysWork_, sizeof sysWork_);
        RefreshMuteGroups();
        SetPaintAll();
    }

private:
    std::unique_ptr<BYTE[]> image_;
    // Bytes allocated in image_; size_ is the part in use and may be smaller.
    size_t capacity_ = 0;
    size_t offset_ = 0;  // where the kept bytes lie in the image
    size_t size_ = 0;
    DEVICE_REGIST_DATA extDevice_[8];
    EXT_COMMAND_DATA extCommand_[16];
    SYSDATA_PACKET_HV470 sysWork_{};
};

// --- the image kept during a synchronisation -----------------------------------------------

void TSyncImageSnapshotDeleter::operator()(TSyncImageSnapshot* snapshot) const { delete snapshot; }

// Works in three stages: claim the spare under syncMutex_, copy the image without it, then store
// the result under it again. This way syncMutex_ is not held while Take waits for the data
// section.
void THvMixerComm::TakeSyncSnapshot() {
    TSyncImageSnapshotPtr snapshot;
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        // An older one holds the image from before both synchronisations.
        if (syncSnapshot_) return;
        snapshot = std::move(spareSnapshot_);
    }
    if (!snapshot) snapshot.reset(new TSyncImageSnapshot);
    snapshot->Take();
    std::lock_guard<std::mutex> lock(syncMutex_);
    // Another thread may have stored a snapshot during the copy. The one already there stays, and
    // this one becomes the spare.
    if (!syncSnapshot_) syncSnapshot_ = std::move(snapshot);
    else spareSnapshot_ = std::move(snapshot);
}

void THvMixerComm::TakeDueSyncSnapshot() {
    // Both ModeChgRemote and SyncNext come here; the exchange lets just one of them make the copy
    // for a request.
    if (snapshotDue_.exchange(false)) TakeSyncSnapshot();
}

void THvMixerComm::DropSyncSnapshot() {
    // Clearing the flag keeps a later step from taking a copy for a synchronisation that is over.
    snapshotDue_ = false;
    std::lock_guard<std::mutex> lock(syncMutex_);
    // The finished snapshot becomes the spare, so the next synchronisation can reuse its buffer.
    if (syncSnapshot_) spareSnapshot_ = std::move(syncSnapshot_);
}

void THvMixerComm::RestoreSyncSnapshot() {
    snapshotDue_ = false;  // nothing was applied without one
    TSyncImageSnapshotPtr snapshot;
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        // Moving it out under the lock means one restore per snapshot: a second caller finds null
        // and returns without touching the image.
        snapshot = std::move(syncSnapshot_);
    }
    if (!snapshot) return;
    snapshot->Restore();
    CommLog("[Sync]synchronisation not finished: data image restored");
    std::lock_guard<std::mutex> lock(syncMutex_);
    if (!spareSnapshot_) spareSnapshot_ = std::move(snapshot);
}

bool THvMixerComm::HoldsSyncSnapshot() const {
    std::lock_guard<std::mutex> lock(syncMutex_);
    return syncSnapshot_ != nullptr;
}

// SETTER_RANGE is the refusal that SyncData looks for before it asks for the next record.
void THvMixerComm::NoteApplied(int result) { lastApplyRefused_ = result == SETTER_RANGE; }

WORD THvMixerComm::LocalTcpPort() const {
    THvTcpSocket* tcp = TcpSocket.load();
    // The port tells this connection from another one at the same address when a connect notice
    // comes in; 0 means there is no socket.
    return tcp ? tcp->GetLocalPort() : 0;
}

// --- starting and ending a mode --------------------------------------------------------

DWORD THvMixerComm::ModeChgConnect() {
    CommLog("[Send]mode-chg(connect)");
    if (!IsTcpOpen()) return 3;
    WORD running = 0;
    // Claims the mode in one atomic step, so two callers cannot both start one. On failure
    // `running` receives the mode that is active, which the log line shows.
    if (!m_mode.mode.compare_exchange_strong(running, kModeConnect)) {
        CommLog("[Send] ModeChg failed(Connect). mode=%u", static_cast<unsigned>(running));
        return 1;
    }
    ClearCurDataHeader(SETTER_WRITE);
    m_mode.option = 0;
    m_mode.address = OwnAddress();
    const DWORD r = SendShortRequest(GS_PKT_CMD_MODE_CHG_START_REQ, kModeConnect, 0, GS_PKT_CMD_MODE_CHG_START_NOTICE,
                                     OwnAddress(), 0);
    if (r != 0) {
        CommLog("[Send] ModeChg failed(Connect). send=%u", static_cast<unsigned>(r));
        // The claim is given up when sending fails; otherwise each later mode change would be
        // refused with 1.
        m_mode.Clear();
    }
    return r;
}

namespace {

// Each text is a format string that is given one unsigned value: the pattern, the running mode or
// the send code. A changed text must keep its single %u.
struct PatternModeTexts {
    const char* start;
    const char* running;
    const char* failed;
};
constexpr PatternModeTexts kPtnRead{"[Send]mode-chg(ptn-read:%u)", "[Send] ModeChg failed(PtnR). mode=%u",
                                    "[Send] ModeChg failed(PtnR). send=%u"};
constexpr PatternModeTexts kPtnWrite{"[Send]mode-chg(ptn-write:%u)", "[Send] ModeChg failed(PtnW). mode=%u",
                                     "[Send] ModeChg failed(PtnW). send=%u"};

}  // namespace

// A pattern read or write on the mixer (the mixer recalls or stores pattern
// `pattern` and every PC fetches what changed).
static DWORD PatternModeChange(THvMixerComm& c, WORD mode, WORD pattern, const PatternModeTexts& texts, DWORD own) {
    c.CommLog(texts.start, static_cast<unsigned>(pattern));
    // Patterns count from 0 to 31 here, and a wrong number is refused before any mode is claimed.
    if (pattern > 31) return 2;
    if (!c.IsTcpOpen()) return 3;
    WORD running = 0;
    if (!c.m_mode.mode.compare_exchange_strong(running, mode)) {
        c.CommLog(texts.running, static_cast<unsigned>(running));
        return 1;
    }
    // The option carries the pattern counted from 1: pattern 0 travels as 1 and pattern 31 as 32.
    // OnModeChgStartNotice subtracts the 1 again for a pattern write.
    c.m_mode.option = static_cast<WORD>(pattern + 1);
    c.m_mode.address = own;
    const DWORD r = c.SendShortRequest(GS_PKT_CMD_MODE_CHG_START_REQ, mode, 0, GS_PKT_CMD_MODE_CHG_START_NOTICE, own,
                                       static_cast<WORD>(pattern + 1));
    if (r != 0) {
        c.CommLog(texts.failed, static_cast<unsigned>(r));
        c.m_mode.Clear();
    }
    return r;
}

DWORD THvMixerComm::ModeChgPtnRead(WORD pattern) {
    return PatternModeChange(*this, kModePtnRead, pattern, kPtnRead, OwnAddress());
}

DWORD THvMixerComm::ModeChgPtnWrite(WORD pattern) {
    return PatternModeChange(*this, kModePtnWrite, pattern, kPtnWrite, OwnAddress());
}

// Option 0 sends this console's system data to the mixer and option 1 fetches the mixer's. The
// transfer itself begins in OnModeChgStartNotice, not here.
DWORD THvMixerComm::ModeChgSystemData(WORD option) {
    CommLog("[Send]mode-chg(SystemData)");
    if (!IsTcpOpen()) return 3;
    WORD running = 0;
    if (!m_mode.mode.compare_exchange_strong(running, kModeSysDataChg)) {
        CommLog("[Send] ModeChg failed(SystemData). mode=%u", static_cast<unsigned>(running));
        return 1;
    }
    m_mode.option = option;
    m_mode.address = OwnAddress();
    const DWORD r = SendShortRequest(GS_PKT_CMD_MODE_CHG_START_REQ, kModeSysDataChg, 0,
                                     GS_PKT_CMD_MODE_CHG_START_NOTICE, OwnAddress(), option);
    if (r != 0) {
        CommLog("[Send] ModeChg failed(SystemData). send=%u", static_cast<unsigned>(r));
        m_mode.Clear();
    }
    return r;
}

DWORD THvMixerComm::ModeChgRemote(WORD direction, DWORD kinds, const WORD* patterns, WORD count, DWORD keep,
                                  DWORD dropNotices) {
    CommLog("[Send]mode-chg(remote)");
    // Direction is 0 (to the mixer) or 1 (from it). A null pattern list is accepted only with a
    // count of 0.
    if (direction > 1 || kinds == 0 || (count > 0 && !patterns)) return 2;
    for (WORD i = 0; i < count; ++i)
        if (patterns[i] > 31) return 2;
    // The libraries (and the older family's second system data) stay on the
    // PC: the mixer keeps no record of them, nothing of them travels, and a
    // request for them alone needs no mode change at all.
    if (kinds & ~kKindsOnMixer) {
        CommLog("[Send]mode-chg(remote) kinds %02lX kept on the PC",
                static_cast<unsigned long>(kinds & ~kKindsOnMixer));
        // With kinds 0x09 the 0x08 is dropped and 0x01 goes on; with 0x08 alone the result is 0
        // even when no connection is open.
        kinds &= kKindsOnMixer;
        if (kinds == 0) return 0;
    }
    if (!IsTcpOpen()) return 3;
    WORD running = 0;
    if (!m_mode.mode.compare_exchange_strong(running, kModeRemoteSync)) {
        CommLog("[Send] ModeChg failed(Remote). mode=%u", static_cast<unsigned>(running));
        return 1;
    }
    // The request and m_mode are filled before anything is sent: the start notice is handled on
    // the analyzer's thread, may come in before SendShortRequest returns, and is compared with
    // this direction.
    RequestSync(direction, kinds, patterns, count);
    // Its first step waits for the mixer's start notice: the image is kept
    // as it is now.
    TakeDueSyncSnapshot();
    LogSyncKinds(direction, kinds);
    m_mode.option = direction;
    m_mode.address = OwnAddress();
    m_mode.keep = keep;
    m_mode.dropNotices = dropNotices;
    const DWORD r = SendShortRequest(GS_PKT_CMD_MODE_CHG_START_REQ, kModeRemoteSync, 0,
                                     GS_PKT_CMD_MODE_CHG_START_NOTICE, OwnAddress(), direction);
    if (r != 0) {
        CommLog("[Send] ModeChg failed(Remote). send=%u", static_cast<unsigned>(r));
        m_mode.Clear();
        // A refused start leaves nothing pending: a later request is not
        // mistaken for this one.
        {
            std::lock_guard<std::mutex> lock(syncMutex_);
            SyncRequest = SYNC_REQUEST{};
        }
        // No record has been asked for yet, so the image is unchanged and the copy can go without
        // a restore.
        DropSyncSnapshot();
        // StartSync set the state to 2; it goes back to 1 only if nothing else has changed it
        // since.
        if (MonitorState.load() == 2) MonitorState = 1;
    }
    return r;
}

DWORD THvMixerComm::ModeChgSyncAll(WORD direction, DWORD kinds, WORD index, DWORD keep, DWORD dropNotices) {
    // SYNC_ALL_PATTERNS becomes the list 0 to 31. Any other index is passed on as a list of one,
    // and ModeChgRemote refuses it with 2 when it is above 31.
    if (index == SYNC_ALL_PATTERNS) {
        WORD all[32];
        for (WORD n = 0; n < 32; ++n) all[n] = n;
        return ModeChgRemote(direction, kinds, all, 32, keep, dropNotices);
    }
    return ModeChgRemote(direction, kinds, &index, 1, keep, dropNotices);
}

DWORD THvMixerComm::ModeChgStop() {
    CommLog("[Send]mode-chg stop");
    if (!IsTcpOpen()) return 3;
    const WORD mode = m_mode.mode.load();
    // Having nothing to end counts as success.
    if (mode == 0) return 0;
    if (ModeChgTimer) ModeChgTimer->Stop();
    // Ending the connect mode is what marks the link as connected; SyncData comes here once the
    // last record is in.
    if (mode == kModeConnect) ConnectedFlag = 1;
    // The end request repeats the recorded option and address. For the connect mode the start
    // notice has by then replaced option 0 with the TCP port, which OnModeChgEndNotice compares.
    const WORD option = m_mode.option.load();
    const DWORD address = m_mode.address.load();
    const DWORD r =
        SendShortRequest(GS_PKT_CMD_MODE_CHG_END_REQ, mode, 0, GS_PKT_CMD_MODE_CHG_END_NOTICE, address, option);
    // Cleared even when sending failed, so a lost end request does not block the next mode.
    m_mode.Clear();
    if (r != 0) CommLog("[Send] ModeChg stop failed. send=%u", static_cast<unsigned>(r));
    return r;
}

// --- the synchronisation request ----------------------------------------------------------

void THvMixerComm::RequestSync(WORD direction, DWORD kinds, const WORD* patterns, WORD count) {
    SYNC_REQUEST request;
    request.Direction = direction;
    request.Kinds = kinds;
    // Patterns are marks, not a list: one named twice is moved once, and a number above 31 is
    // skipped. With {3, 3, 40} only pattern 3 is marked.
    for (WORD i = 0; i < count && patterns; ++i)
        if (patterns[i] < 32) request.Patterns[patterns[i]] = 1;
    StartSync(request);
}

void THvMixerComm::RequestSyncOne(WORD direction, DWORD kinds, WORD index) {
    SYNC_REQUEST request;
    request.Direction = direction;
    request.Kinds = kinds;
    if (index == SYNC_ALL_PATTERNS) {
        for (DWORD& p : request.Patterns) p = 1;
    } else if (index < 32) {
        // An index above 31 that is not SYNC_ALL_PATTERNS marks no pattern, while the other kinds
        // of the request still run.
        request.Patterns[index] = 1;
    }
    StartSync(request);
}

void THvMixerComm::StartSync(const SYNC_REQUEST& request) {
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        // One request at a time: while kinds are left from an earlier one, the new request is
        // logged and dropped, and the caller gets no result.
        if (SyncRequest.Kinds != 0) {
            CommLog("[Send]already sync(%u)", static_cast<unsigned>(SyncRequest.Kinds));
            return;
        }
        if (request.Direction > 1) return;
        MonitorState = 2;
        SyncRequest = request;
    }
    // Only records coming from the mixer overwrite the image, so only direction 1 needs a copy. It
    // is just marked as due here; TakeDueSyncSnapshot makes it later.
    if (request.Direction == 1) snapshotDue_ = true;
}

// Hands out one record per call and strikes it from the request. Kinds 0x07 with patterns 3 and 5
// marked gives system, pattern 3, pattern 5 and current on four calls; the fifth returns false
// with rest 0.
bool THvMixerComm::TakeSyncStep(WORD& direction, DWORD& kind, WORD& pattern, DWORD& rest) {
    std::lock_guard<std::mutex> lock(syncMutex_);
    DWORD& kinds = SyncRequest.Kinds;
    direction = SyncRequest.Direction;
    pattern = 0;
    for (;;) {
        // Read anew on each pass, so that after a false the caller can tell a finished request (0)
        // from one with only unknown kinds left.
        rest = kinds;
        if (kinds == 0) return false;
        if (kinds & kKindSystem) {
            kinds &= ~kKindSystem;
            kind = kKindSystem;
            return true;
        }
        if (kinds & kKindPatterns) {
            for (WORD n = 0; n < 32; ++n) {
                if (SyncRequest.Patterns[n] == 0) continue;
                SyncRequest.Patterns[n] = 0;
                kind = kKindPatterns;
                pattern = n;
                return true;
            }
            // The patterns bit goes only once no mark is left, so a request with the bit but no
            // marked pattern moves on to the current data without a step.
            kinds &= ~kKindPatterns;
            continue;
        }
        if (kinds & kKindCurrent) {
            kinds &= ~kKindCurrent;
            kind = kKindCurrent;
            return true;
        }
        return false;  // only kinds without a step are left
    }
}

// Sends the next record or the request for it. Returns 4 when everything has been handed out, 1
// when only kinds without a step are left, and otherwise the result of the send, where 0 is
// success.
DWORD THvMixerComm::SyncNext() {
    WORD direction, pattern;
    DWORD kind = 0, rest = 0;
    if (!TakeSyncStep(direction, kind, pattern, rest)) return rest == 0 ? 4 : 1;
    if (direction == 1) {
        DWORD r;
        switch (kind) {
            case kKindSystem: r = SendSystemReq(); break;
            case kKindPatterns: r = SendPatternReq(pattern); break;
            default: r = SendCurrentReq(); break;
        }
        // The copy is made once the request is on its way, but it must be complete before the
        // first record is applied. On later steps the flag is already cleared and nothing is
        // copied.
        TakeDueSyncSnapshot();
        return r;
    }
    // The record is built from the image and queued in one reading scope, so
    // its work area is not rebuilt under it.
    TDataCriticalSection scope(false);
    switch (kind) {
        case kKindSystem: {
            SYSDATA_PACKET_HV470* record = GetAppData8();
            BuildSysDataPacket(record);
            return SendSystemData(reinterpret_cast<const BYTE*>(record));
        }
        case kKindPatterns: {
            PATTERN_PACKET_HV470* record = GetAppData7();
            BuildPatternPacket(pattern, record);
            return SendPatternData(pattern, reinterpret_cast<const BYTE*>(record));
        }
        default: {
            CURDATA_PACKET_HV470* record = GetAppData9();
            BuildCurDataPacket(record);
            return SendCurrentData(reinterpret_cast<const BYTE*>(record));
        }
    }
}

// Moves the synchronisation on by one record per call, and ends the mode when none is left.
void THvMixerComm::SyncData() {
    // A record the data store refused (its CRC did not match) ends the
    // synchronisation: the image must not be left with a gap.
    DWORD r = lastApplyRefused_.exchange(false) ? 2 : SyncNext();
    if (r == 0) return;
    if (r == 4) {
        DropSyncSnapshot();  // everything came in
        if (ModeRecorded()) ModeChgStop();
        // A state of 0 is left as it is; the end of a synchronisation does not turn monitoring on.
        if (MonitorState.load() != 0) MonitorState = 1;
        return;
    }
    CommLog("[Sync]SyncData failed. ret=%lu", static_cast<unsigned long>(r));
    // The snapshot is not dropped on this path, so it is still there to be put back when the
    // connection ends.
    CloseOnError();
}

// --- the mixer's notices ----------------------------------------------------------------

void THvMixerComm::OnModeChgStartNotice(const BYTE* packet) {
    const PKT_COMMON_BODY* b = CommonOf(packet);
    const WORD id = b->identifier;
    WORD option = b->opt_param1;
    const DWORD address = b->opt_param2;
    const DWORD own = OwnAddress();

    bool fromOther = false;
    // A notice counts as another console's when it names a different mode from the one recorded
    // here, or an address that is not ours. With no mode recorded, the address alone decides.
    const WORD recorded = m_mode.mode.load();
    if (recorded != 0 && recorded != id) {
        CommLog("[Analyzer]recv モード切替開始通知1 from other.");
        fromOther = true;
    }
    if (address != own) {
        CommLog("[Analyzer]recv モード切替開始通知2 from other.");
        fromOther = true;
    }
    // A nonzero code means the mixer refused the mode. The connection is closed before any mode is
    // recorded or any record requested.
    if (b->notice_code != 0) {
        CommLog("[Analyzer]ModeChg failed. notice_code=%08lX", static_cast<unsigned long>(b->notice_code));
        CloseOnError();
        return;
    }
    // The wait for the earlier request ends before the switch, because SyncNext below already
    // sends the next one.
    RetryTerminate(0xFFFF);
    WaitingCommand = 0;

    // Each case that returns through this leaves without recording the mode and without calling
    // OnModeStart.
    auto fail = [this](const char* text) {
        CommLog("%s", text);
        CloseOnError();
    };
    switch (id) {
        case kModeConnect:
            if (ModeChgTimer) ModeChgTimer->Start(Settings.ModeChangeTimeoutMs);
            // Two consoles on one PC share the address, so the TCP port must match as well.
            // Another console's connect is still recorded, which makes our own mode requests fail
            // with 1 until the mode is cleared, but it starts no transfer here.
            if (address != own || option != LocalTcpPort()) {
                CommLog("[Analyzer]skip リモコン接続開始通知 from other.");
                m_mode.mode = id;
                m_mode.option = option;
                m_mode.address = address;
                OnModeStart(USHORT{id}, USHORT{option}, BOOL{true});
                return;
            }
            // A new connection fetches everything: the system data, all 32 patterns and the
            // current data.
            RequestSyncOne(1, kKindsOnMixer, SYNC_ALL_PATTERNS);
            if (SyncNext() != 0) return fail("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_CONNECT failed.");
            break;
        case kModePtnRead:
            // Recalling a pattern leaves the stored patterns alone, so only the system and current
            // data are fetched again.
            RequestSync(1, kKindSystem | kKindCurrent, nullptr, 0);
            if (SyncNext() != 0) return fail("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_PTN_READ failed.");
            break;
        case kModePtnWrite: {
            // Back to counting from 0: option 5 fetches pattern 4. An option of 0 wraps to 65535,
            // which RequestSync skips; SyncNext then finds no step, returns 4, and the connection
            // is closed.
            const WORD pattern = static_cast<WORD>(option - 1);
            RequestSync(1, kKindPatterns, &pattern, 1);
            if (SyncNext() != 0) return fail("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_PTN_WRITE failed.");
            break;
        }
        case kModeSysDataChg:
            if (option == 0) {
                // With option 0 only the console that asked has data to send, so the others leave
                // here without recording the mode. With option 1 each console that gets the notice
                // fetches the new system data.
                if (fromOther) {
                    CommLog("[Analyzer]skip システムデータ変更開始通知 from other.");
                    return;
                }
                RequestSync(0, kKindSystem, nullptr, 0);
            } else if (option == 1) {
                RequestSync(1, kKindSystem, nullptr, 0);
            } else {
                CommLog("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_SYSDATA_CHG failed(opt_param1:%04X).",
                        static_cast<unsigned>(option));
                CloseOnError();
                return;
            }
            if (SyncNext() != 0) return fail("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_SYSDATA_CHG failed.");
            break;
        case kModeRemoteSync: {
            const bool mine = ModeRecorded();
            // A synchronisation that is not ours is recorded with option 1 and starts no transfer
            // here.
            if (!mine) option = 1;
            WORD direction;
            {
                std::lock_guard<std::mutex> lock(syncMutex_);
                direction = SyncRequest.Direction;
            }
            // The first step goes out only if the notice confirms the direction of the pending
            // request; otherwise the mode is just recorded.
            if (mine && option == direction) {
                if (ModeChgTimer) ModeChgTimer->Start(Settings.RemoteSyncTimeoutMs);
                if (SyncNext() != 0) return fail("[Analyzer]GS_PKT_BODY_IDENTIFIER_MODE_CHG_REMOTE_SYNC failed.");
            }
            break;
        }
        default: return fail("[Analyzer]unknown command.");
    }
    // Recorded only after the first step was sent. The values come from the notice, so for a
    // connect the option now holds the TCP port that ModeChgStop sends back.
    m_mode.mode = id;
    m_mode.option = option;
    m_mode.address = address;
    OnModeStart(USHORT{id}, USHORT{option}, BOOL{fromOther});
}

void THvMixerComm::OnModeChgEndNotice(const BYTE* packet) {
    const PKT_COMMON_BODY* b = CommonOf(packet);
    bool fromOther = false;
    if (b->opt_param2 != OwnAddress()) {
        CommLog("[Analyzer]recv モード切替終了通知2 from other.");
        fromOther = true;
    }
    // With equal addresses the port still separates two consoles on one PC, as in the start
    // notice.
    if (b->identifier == kModeConnect && b->opt_param1 != LocalTcpPort()) fromOther = true;
    if (ModeChgTimer) ModeChgTimer->Stop();
    RetryTerminate(0xFFFF);
    WaitingCommand = 0;
    // Cleared whichever console the notice is about, which frees the mode for the next request.
    m_mode.Clear();
    // The end of another console's connect is not reported to the owner; the end of any other mode
    // is, even when another console started it.
    if (b->identifier == kModeConnect && fromOther) return;
    OnModeStop(USHORT{b->identifier}, USHORT{b->opt_param1});
}
