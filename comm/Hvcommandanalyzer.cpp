// The way in: framing of TCP data and UDP datagrams, the receive queues,
// the analyzer thread, answer matching and the dispatch of every packet.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "Gdataram.h"
#include "Hvmixerthreads.h"
#include "Log.h"
#include "Logcodes.h"

namespace {

constexpr BYTE kApplyFlags = 0x11;  // write, no PC-side group handling
constexpr WORD kLogDownload = 0x1001;

const char* const kBufferSizeError = "バッファサイズ異常";
const char* const kIdentifierError = "識別子エラー";
const char* const kHeaderSizeError = "ヘッダサイズエラー";
const char* const kReceiveSizeError = "受信サイズ異常";
const char* const kDataSizeError = "データサイズエラー";
const char* const kDataSizeMismatch = "データサイズ異常";
const char* const kUdpCommandRefused = "UDPでは受け付けないコマンド";

PKT_HEADER* HeaderOf(TSocketBuffer* b) { return reinterpret_cast<PKT_HEADER*>(b->Data); }
const PKT_HEADER* HeaderOf(const BYTE* packet) { return reinterpret_cast<const PKT_HEADER*>(packet); }
const PKT_COMMON_BODY* CommonOf(const BYTE* packet) {
    return reinterpret_cast<const PKT_COMMON_BODY*>(packet + PKT_HEADER_LENGTH);
}
const BYTE* RecordOf(const BYTE* packet) { return packet + PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE; }

// The codes the mixer distributes by datagram; answers and login codes
// never come that way.
bool IsDatagramCode(WORD cmd) {
    return cmd == GS_PKT_CMD_PARAM_NOTICE || cmd == GS_PKT_CMD_METER_DIST || cmd == GS_PKT_CMD_DNOTCH_STATUS ||
           cmd == GS_PKT_CMD_FADER_UNIT_STATE;
}

// What the mixer sends of itself, often, and only the data store takes:
// the parameter notices and the meters. Each may be analysed on the thread
// that received it (AnalyzeAtOnce).
bool IsAnalyzedAtOnce(WORD cmd) { return cmd == GS_PKT_CMD_PARAM_NOTICE || cmd == GS_PKT_CMD_METER_DIST; }

}  // namespace

// --- arming buffers ------------------------------------------------------------------

void THvMixerComm::TcpRecvStart(TSocketBuffer* buffer) {
    TLockScope lock(TcpRecvLock);
    ArmTcpBuffer(buffer);
}

void THvMixerComm::ArmTcpBuffer(TSocketBuffer* buffer) {
    if (!buffer) buffer = TcpRecvQueue.TakeFree();
    if (!buffer) {
        // Nothing received is given up: the reader stops until the analyzer
        // hands a buffer back (GiveBackTcpBuffer), and meanwhile TCP's flow
        // control holds the mixer back.
        OutputDebugString("THvMixerComm::TCommandAnalyzer::TcpRecvStart buffer empty.");
        tcpRecvPaused_ = true;
        return;
    }
    tcpRecvPaused_ = false;
    buffer->Length = PKT_HEADER_LENGTH;
    buffer->Pos = 0;
    if (THvTcpSocket* s = TcpSocket.load()) s->StartReceive(buffer);
}

void THvMixerComm::GiveBackTcpBuffer(TSocketBuffer* buffer) {
    TLockScope lock(TcpRecvLock);
    TcpRecvQueue.GiveBack(buffer);
    if (tcpRecvPaused_) ArmTcpBuffer(nullptr);
}

void THvMixerComm::MoveTcpBuffer(THvTcpSocket* from, THvTcpSocket* to) {
    TLockScope lock(TcpRecvLock);
    TSocketBuffer* armed = from->RecvBuffer.exchange(nullptr);
    // The analyzer may have armed the new socket already; a paused reader
    // stays paused until it does.
    if (to->RecvBuffer.load()) TcpRecvQueue.GiveBack(armed);
    else if (armed || !tcpRecvPaused_) ArmTcpBuffer(armed);
}

void THvMixerComm::UdpRecvStart(TSocketBuffer* buffer) {
    DWORD burst = 0;
    {
        TLockScope lock(UdpRecvLock);
        if (!buffer) {
            buffer = UdpRecvQueue.TakeFree();
            // Every buffer taken: the analyzer is behind by the pool, for a
            // moment as a rule (its wake-up, a burst of datagrams, the window
            // holding the data). The listener waits for it to hand one back,
            // and the datagrams behind wait in the system's socket buffer,
            // which holds hundreds, instead of superseding the few ours hold.
            if (!buffer && !udpRunOut_ && !udpWaitReleased_ && Settings.UdpRecvWaitMs > 0) {
                udpWaiting_ = true;
                udpFreed_.wait_for(lock, std::chrono::milliseconds(Settings.UdpRecvWaitMs),
                                   [this] { return UdpRecvQueue.FreeCount() > 0 || udpWaitReleased_; });
                udpWaiting_ = false;
                buffer = UdpRecvQueue.TakeFree();
            }
            if (buffer) {
                udpRunOut_ = false;
                burst = std::exchange(udpDropped_, 0);  // a free buffer again: the burst is over
            } else {
                // A datagram cannot be held back for longer: the oldest one
                // waiting is given up (the next meter supersedes it) and
                // counted, and so are the next ones until a buffer is free.
                udpRunOut_ = true;
                OutputDebugString("THvMixerComm::TCommandAnalyzer::UdpRecvStart buffer empty.");
                buffer = UdpRecvQueue.Pop();
                if (buffer) {
                    ++udpDropped_;
                    udpDroppedTotal_.fetch_add(1);
                }
            }
        }
        if (buffer) {
            buffer->Length = 0;
            buffer->Pos = 0;
            if (THvUdpSocket* s = UdpSocket.load()) s->SetRecvBuffer(buffer);
        }
    }
    ReportUdpDrops(burst);
}

void THvMixerComm::GiveBackUdpBuffer(TSocketBuffer* buffer) {
    TLockScope lock(UdpRecvLock);
    UdpRecvQueue.GiveBack(buffer);
    if (udpWaiting_) udpFreed_.notify_all();
}

void THvMixerComm::NoteSystemDrops(DWORD count) {
    if (count == 0) return;
    TLockScope lock(UdpRecvLock);
    udpDropped_ += count;
    udpDroppedTotal_.fetch_add(count);
}

void THvMixerComm::ReleaseUdpWait() {
    TLockScope lock(UdpRecvLock);
    udpWaitReleased_ = true;
    udpFreed_.notify_all();
}

void THvMixerComm::ReportUdpDrops(DWORD count) {
    if (count) WriteLog(EV_RECEIVE_DROPPED, LOG_CAT_COMM, static_cast<unsigned>(count));
}

void THvMixerComm::EndUdpDropBurst() {
    DWORD burst;
    TRefusedBurst refused;
    {
        TLockScope lock(UdpRecvLock);
        burst = std::exchange(udpDropped_, 0);
        refused = TakeRefusedBurst();
    }
    ReportUdpDrops(burst);
    ReportRefusedDatagrams(refused);
}

bool THvMixerComm::AnalyzerAccepts() const {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    TCommandAnalyzer* a = Analyzer.load();
    return a && !a->Terminated() && !a->Finished();
}

bool THvMixerComm::OnTcpRecv(TTcpSocket*, TSocketBuffer* buffer) {
    if (!AnalyzerAccepts()) return false;
    return OnTcpRecvData(buffer) == 0;
}

void THvMixerComm::OnUdpRecv(TUdpSocket*, TSocketBuffer* buffer) {
    if (!AnalyzerAccepts()) return;
    if (THvUdpSocket* s = UdpSocket.load()) NoteSystemDrops(s->TakeSystemDropped());
    OnUdpRecvData(buffer);
}

// --- framing -------------------------------------------------------------------------

int THvMixerComm::TcpFramingError(TSocketBuffer* buffer, const char* text) {
    WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, text);
    TcpRecvStart(buffer);
    return 1;
}

// A complete packet whose header is in host order: is its body long enough
// for its command, and does its conversion stay inside it?
bool THvMixerComm::AcceptBody(TSocketBuffer* buffer, const char*& error) {
    const PKT_HEADER* h = HeaderOf(buffer);
    if (h->BodyLength < RecvBodyMinimum(h->cmd) || !SwapRecvBody(buffer->Data, buffer->Size)) {
        error = kDataSizeError;
        return false;
    }
    return true;
}

int THvMixerComm::OnTcpRecvData(TSocketBuffer* buffer) {
    if (buffer->Pos + buffer->Length < PKT_HEADER_LENGTH || buffer->Pos > buffer->Size ||
        buffer->Length > buffer->Size - buffer->Pos)
        return TcpFramingError(buffer, kBufferSizeError);
    PKT_HEADER* h = HeaderOf(buffer);
    if (buffer->Pos == 0) SwapPacketHeader(*h);
    if (!IsPacketIdentifier(*h)) return TcpFramingError(buffer, kIdentifierError);
    if (h->HeaderLength != PKT_HEADER_LENGTH) return TcpFramingError(buffer, kHeaderSizeError);

    if (buffer->Pos == 0) {
        // A body that the buffer cannot hold is never read into it.
        if (h->BodyLength > buffer->Size - PKT_HEADER_LENGTH) return TcpFramingError(buffer, kBufferSizeError);
        buffer->Pos = PKT_HEADER_LENGTH;
        buffer->Length = h->BodyLength;
        if (h->BodyLength > 0) {
            if (THvTcpSocket* s = TcpSocket.load()) s->StartReceive(buffer);
            return 0;
        }
        // A packet without a body is complete with its header.
    }
    if (buffer->Pos != PKT_HEADER_LENGTH || buffer->Length != h->BodyLength)
        return TcpFramingError(buffer, kReceiveSizeError);

    CommLog("[Analyzer][TCP]recv command=0x%08lX(%lu)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(buffer)),
            static_cast<unsigned long>(h->BodyLength));
    buffer->Length = PKT_HEADER_LENGTH + h->BodyLength;
    const char* error = nullptr;
    if (!AcceptBody(buffer, error)) {
        // The stream is still on a packet boundary: only this packet is refused.
        WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, error);
        TcpRecvStart(buffer);
        return 0;
    }
    if (IsAnalyzedAtOnce(h->cmd) && AnalyzeAtOnce(buffer)) {
        // Nothing waits behind it: the same buffer takes the next packet.
        TcpRecvStart(buffer);
        return 0;
    }
    {
        TLockScope lock(TcpRecvLock);
        if (!TcpRecvQueue.Push(buffer)) TcpRecvQueue.GiveBack(buffer);
    }
    AnalyzerEvent.SetEvent();
    TcpRecvStart(nullptr);
    return 0;
}

int THvMixerComm::OnUdpRecvData(TSocketBuffer* buffer) {
    const char* error = nullptr;
    PKT_HEADER* h = HeaderOf(buffer);
    if (buffer->Length < PKT_HEADER_LENGTH) {
        error = kBufferSizeError;
    } else {
        SwapPacketHeader(*h);
        if (!IsPacketIdentifier(*h)) error = kIdentifierError;
        else if (h->HeaderLength != PKT_HEADER_LENGTH) error = kHeaderSizeError;
        else if (h->BodyLength <= 23) error = kDataSizeError;
        else if (uint64_t{h->BodyLength} + PKT_HEADER_LENGTH != buffer->Length) error = kDataSizeMismatch;
        else if (!IsDatagramCode(h->cmd)) error = kUdpCommandRefused;
        else AcceptBody(buffer, error);
    }
    if (error) {
        RefuseDatagram(buffer, error);
        UdpRecvStart(buffer);
        return 1;
    }
    const bool analysed = IsAnalyzedAtOnce(h->cmd) && AnalyzeAtOnce(buffer);
    TRefusedBurst refused;  // a datagram taken ends a burst of refused ones
    {
        TLockScope lock(UdpRecvLock);
        if (analysed || !UdpRecvQueue.Push(buffer)) UdpRecvQueue.GiveBack(buffer);
        if (udpRefused_.Count != 0) refused = TakeRefusedBurst();
    }
    ReportRefusedDatagrams(refused);
    UdpRecvStart(nullptr);
    if (!analysed) AnalyzerEvent.SetEvent();
    return 0;
}

// A flood of datagrams that are no packet (a fault on the mixer's side, or
// someone sending from its address) would write a line each: the first of
// each error in a burst is written with its error at once, the burst's count
// with each error's when it ends (a datagram taken, the connection's end, or
// its period, on the listener's wait or with the next refused one). The
// communication log has each one, while it takes lines.
void THvMixerComm::RefuseDatagram(const TSocketBuffer* buffer, const char* error) {
    CommLog("[Analyzer][UDP]recv refused: %s (%lu bytes)", error, static_cast<unsigned long>(buffer->Length));
    TRefusedBurst ended;
    bool first;
    {
        TLockScope lock(UdpRecvLock);
        const auto now = std::chrono::steady_clock::now();
        if (udpRefused_.Count != 0 && now >= udpRefused_.Ends) ended = TakeRefusedBurst();
        if (udpRefused_.Count == 0) {
            udpRefused_.Ends = now + std::chrono::milliseconds(Settings.UdpRefusedBurstMs);
            udpRefusedOpen_.store(true);
        }
        first = udpRefused_.Add(error);
    }
    ReportRefusedDatagrams(ended);
    if (first) WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, error);
}

bool THvMixerComm::TRefusedBurst::Add(const char* error) {
    ++Count;
    for (size_t i = 0; i < Kinds; ++i) {
        if (std::strcmp(Errors[i], error) == 0) {
            ++Counts[i];
            return false;
        }
    }
    // The room holds more errors than the framing has; were it full, the
    // datagram would still be counted.
    if (Kinds == kMostKinds) return false;
    Errors[Kinds] = error;
    Counts[Kinds++] = 1;
    return true;
}

THvMixerComm::TRefusedBurst THvMixerComm::TakeRefusedBurst() {
    udpRefusedOpen_.store(false);
    return std::exchange(udpRefused_, TRefusedBurst{});
}

void THvMixerComm::ReportRefusedDatagrams(const TRefusedBurst& burst) {
    // A burst of one has said all with its first line.
    if (burst.Count < 2) return;
    // Each error with its count, as "識別子エラー 1件、データサイズエラー 49件".
    std::string kinds;
    for (size_t i = 0; i < burst.Kinds; ++i) {
        if (i != 0) kinds += "、";
        kinds += burst.Errors[i];
        kinds += ' ';
        kinds += std::to_string(burst.Counts[i]);
        kinds += "件";
    }
    WriteLog(EV_DATAGRAMS_REFUSED, LOG_CAT_COMM, static_cast<unsigned>(burst.Count), kinds.c_str());
}

int THvMixerComm::OnUdpWait() {
    if (!udpRefusedOpen_.load()) return -1;
    TRefusedBurst ended;
    int limit = -1;
    {
        TLockScope lock(UdpRecvLock);
        // Another thread may have ended it meanwhile (the connection's end).
        const auto now = std::chrono::steady_clock::now();
        if (udpRefused_.Count != 0 && now >= udpRefused_.Ends) {
            ended = TakeRefusedBurst();
        } else if (udpRefused_.Count != 0) {
            // Rounded up: a wait that ended a little early only comes back here.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(udpRefused_.Ends - now).count();
            limit = static_cast<int>(std::min<decltype(left)>(left, std::numeric_limits<int>::max()));
        }
    }
    ReportRefusedDatagrams(ended);
    return limit;
}

// The meters come twenty times a second, and a flood of parameter notices
// thousands; both are only handed to the data store. Queuing each for the
// analyzer would cost a second thread's wake-up (and its sleep again) per
// packet, the most of what a notice costs. Such a packet is analysed on the
// thread that received it, but only where the analyzer would have taken it
// at once, in the same order and whole: nothing that arrived before it is
// still waiting (in either queue, or taken by the analyzer and not yet
// analysed: an answer it analyses ends the sender's wait and lets the
// sender go before the analysis lock is free), no analysis runs, and the
// data is free at once, held over the whole analysis (a window that paints
// meanwhile finds the packet applied or not at all). The receiving thread
// never waits here: while the analyzer or the data is busy the packet goes
// to the queue as before, and the reader goes on reading.
bool THvMixerComm::AnalyzeAtOnce(TSocketBuffer* buffer) {
    std::unique_lock<std::mutex> analysis(analysisMutex_, std::try_to_lock);
    if (!analysis.owns_lock()) return false;
    {
        TLockScope lock(TcpRecvLock);
        if (TcpRecvQueue.Count() != 0) return false;
    }
    {
        TLockScope lock(UdpRecvLock);
        if (UdpRecvQueue.Count() != 0) return false;
    }
    // Read after the queues: a packet the analyzer took out before is seen here.
    if (analyzerHolds_.load()) return false;
    TDataTryScope data;
    if (!data.Held()) return false;
    AnalyzeCommand(buffer->Data);
    return true;
}

// --- the analyzer thread ---------------------------------------------------------------

THvMixerComm::TCommandAnalyzer::~TCommandAnalyzer() {
    Terminate();
    if (TEvent* e = WaitEvent()) e->SetEvent();
    WaitFor(INFINITE);
}

bool THvMixerComm::TCommandAnalyzer::BeginEvent() {
    THvMixerComm* c = Owner;
    {
        TLockScope lock(c->TcpRecvLock);
        Current = c->TcpRecvQueue.Pop();
        if (Current) c->analyzerHolds_ = true;
    }
    if (Terminated()) return false;
    if (!Current) {
        TLockScope lock(c->UdpRecvLock);
        Current = c->UdpRecvQueue.Pop();
        if (Current) c->analyzerHolds_ = true;
    }
    return Current && !Terminated();
}

void THvMixerComm::TCommandAnalyzer::ExecEvent() {
    std::lock_guard<std::mutex> analysis(Owner->analysisMutex_);
    Owner->AnalyzeCommand(Current->Data);
    Owner->analyzerHolds_ = false;
}

void THvMixerComm::TCommandAnalyzer::EndEvent() {
    THvMixerComm* c = Owner;
    if (c->TcpRecvQueue.IsOwnBuffer(Current)) {
        c->GiveBackTcpBuffer(Current);
    } else if (c->UdpRecvQueue.IsOwnBuffer(Current)) {
        c->GiveBackUdpBuffer(Current);
    }
    Current = nullptr;
    c->AnalyzerEvent.SetEvent();
}

// --- analysis and dispatch -------------------------------------------------------------

void THvMixerComm::AnalyzeCommand(BYTE* packet) {
    TAnalyzing analyzing;
    const PKT_HEADER* h = HeaderOf(packet);
    const WORD cmd = h->cmd;
    const WORD transno = h->transno;
    if (cmd != GS_PKT_CMD_METER_DIST && cmd != GS_PKT_CMD_DNOTCH_STATUS && cmd != GS_PKT_CMD_FADER_UNIT_STATE)
        CommLog("AnalyzeCommand m_mode.mode=%u, cmd=%04X transno=%d\r\n", static_cast<unsigned>(m_mode.mode.load()),
                cmd, static_cast<int>(transno));

    // Answer matching: an answer ends the sender's wait only for the packet
    // in flight, and only that packet's answer is taken. Notices and
    // distributions come whoever caused them; a record send awaits its
    // distribution, a mode change its notice.
    if (transno != 0) {
        const bool notice = cmd == GS_PKT_CMD_MODE_CHG_START_NOTICE || cmd == GS_PKT_CMD_MODE_CHG_END_NOTICE ||
                            cmd == GS_PKT_CMD_PARAM_NOTICE || cmd == GS_PKT_CMD_SYSTEM_DIST ||
                            cmd == GS_PKT_CMD_PATTERN_DIST || cmd == GS_PKT_CMD_CURRENT_DIST;
        const bool awaited = cmd == WaitingCommand.load();
        if (awaited && (cmd == GS_PKT_CMD_MODE_CHG_START_NOTICE || cmd == GS_PKT_CMD_MODE_CHG_END_NOTICE)) {
            RetryTerminate(0xFFFF);
            WaitingCommand = 0;
        } else if (TCommandSender* s = Sender.load(); awaited && s && s->InFlight(transno)) {
            RetryTerminate(transno);
            WaitingCommand = 0;
        } else if (!notice) {
            // A late duplicate of an answer already taken, or an answer to
            // nothing this link still asks (taken, it would repeat the step
            // it stands for, and the right answer would be taken again).
            CommLog("[Analyzer]answer cmd=%04X transno=%d dropped: no request awaits it", cmd,
                    static_cast<int>(transno));
            return;
        }
    }

    if (cmd == GS_PKT_CMD_PARAM_NOTICE) {
        if (ConnectedFlag.load() == 0) return;
        if (m_mode.mode.load() == 9 && m_mode.option.load() == 0 && m_mode.dropNotices.load() != 0) return;
    }

    const std::string name = RecvCommandLogName(packet);
    if (!name.empty()) WriteLog(EV_COMMAND_RECEIVED, LOG_CAT_COMM, name.c_str());

    switch (cmd) {
        case GS_PKT_CMD_MODE_CHG_START_NOTICE:
            if (Protocol.OnModeChgStartNotice) Protocol.OnModeChgStartNotice(packet);
            break;
        case GS_PKT_CMD_MODE_CHG_END_NOTICE:
            if (Protocol.OnModeChgEndNotice) Protocol.OnModeChgEndNotice(packet);
            break;
        case GS_PKT_CMD_SYSTEM_RES: OnSystemDataRes(packet); break;
        case GS_PKT_CMD_PATTERN_RES: OnPatternDataRes(packet); break;
        case GS_PKT_CMD_CURRENT_RES: OnCurrentDataRes(packet); break;
        case GS_PKT_CMD_LOG_RES: OnLogRes(packet); break;
        case GS_PKT_CMD_FIRM_VERSION_RES: OnFirmVersionRes(packet); break;
        case GS_PKT_CMD_PARAM_NOTICE:
            if (Protocol.OnParamNotify) Protocol.OnParamNotify(packet, transno);
            break;
        case GS_PKT_CMD_SYSTEM_DIST: OnSystemDataDist(packet); break;
        case GS_PKT_CMD_PATTERN_DIST: OnPatternDataDist(packet); break;
        case GS_PKT_CMD_CURRENT_DIST: OnCurrentDataDist(packet); break;
        case GS_PKT_CMD_METER_DIST: OnMeterData(packet); break;
        case GS_PKT_CMD_DNOTCH_STATUS:
            if (MeterState.load() == 1 && Appliers.ApplyDnotchStatus)
                Appliers.ApplyDnotchStatus(kApplyFlags, packet + PKT_HEADER_LENGTH);
            break;
        case GS_PKT_CMD_FADER_UNIT_STATE:
            if (Appliers.SetFaderUnitState) Appliers.SetFaderUnitState(kApplyFlags, packet + PKT_HEADER_LENGTH);
            break;
        case GS_PKT_CMD_CONNECT_RES:
            if (Protocol.OnConnectRes) Protocol.OnConnectRes(packet);
            break;
        case GS_PKT_CMD_INIT_PASSWORD_RES:
            if (Protocol.OnInitPasswordRes) Protocol.OnInitPasswordRes(packet);
            break;
        case GS_PKT_CMD_AUTHENTICATE_RES:
            if (Protocol.OnAuthenticateRes) Protocol.OnAuthenticateRes(packet);
            break;
        case GS_PKT_CMD_CHANGE_PASSWORD_RES:
            if (Protocol.OnChangePasswordRes) Protocol.OnChangePasswordRes(packet);
            break;
        case GS_PKT_CMD_UPGRADE_CTL_RES: OnUpgradeCtlRes(packet); break;
        case GS_PKT_CMD_UPGRADE_DATA_RES: OnUpgradeDataRes(packet); break;
        case GS_PKT_CMD_PNOTCH_CTL_RES: OnPnotchCtlRes(packet); break;
        default: break;  // 0x2032 and 0x20C0 are taken and dropped; others were logged as unknown
    }
}

void THvMixerComm::NextSyncStep() {
    if (Protocol.SyncData) Protocol.SyncData();
}

bool THvMixerComm::SyncAfterDistribution() const {
    return ModeRecorded() && !(m_mode.mode.load() == 9 && m_mode.option.load() == 1);
}

void THvMixerComm::OnSystemDataRes(const BYTE* packet) {
    if (Appliers.ApplySysDataPacket) Appliers.ApplySysDataPacket(kApplyFlags, RecordOf(packet));
    {
        // The mixer's byte 14 travels on in the system record the PC sends.
        TDataCriticalSection scope(false);
        if (auto* work = reinterpret_cast<BYTE*>(GetAppData8())) work[14] = RecordOf(packet)[14];
    }
    NextSyncStep();
}

void THvMixerComm::ApplyPatternRecord(const BYTE* packet) {
    const WORD identifier = CommonOf(packet)->identifier;
    if (identifier < 1 || identifier > 32) {
        // A slot outside the 32 patterns is never written; like a record the
        // data store refuses, it fails the synchronisation step it answers,
        // which otherwise would wait for ever in the modes without a timer.
        WriteLog(EV_RECEIVED_COMMAND_NG, LOG_CAT_COMM, "パターン番号異常");
        lastApplyRefused_ = true;
        return;
    }
    if (Appliers.ApplyPatternPacket) Appliers.ApplyPatternPacket(kApplyFlags, identifier - 1, RecordOf(packet));
}

void THvMixerComm::OnPatternDataRes(const BYTE* packet) {
    ApplyPatternRecord(packet);
    NextSyncStep();
}

void THvMixerComm::OnCurrentDataRes(const BYTE* packet) {
    if (Appliers.ApplyCurDataPacket) Appliers.ApplyCurDataPacket(kApplyFlags, RecordOf(packet));
    NextSyncStep();
}

void THvMixerComm::OnSystemDataDist(const BYTE* packet) {
    if (Appliers.ApplySysDataPacket) Appliers.ApplySysDataPacket(kApplyFlags, RecordOf(packet));
    if (SyncAfterDistribution()) NextSyncStep();
}

void THvMixerComm::OnPatternDataDist(const BYTE* packet) {
    if (!ModeRecorded()) return;
    ApplyPatternRecord(packet);
    if (SyncAfterDistribution()) NextSyncStep();
}

void THvMixerComm::OnCurrentDataDist(const BYTE* packet) {
    if (!ModeRecorded()) return;
    if (Appliers.ApplyCurDataPacket) Appliers.ApplyCurDataPacket(kApplyFlags, RecordOf(packet));
    if (SyncAfterDistribution()) NextSyncStep();
}

void THvMixerComm::OnMeterData(const BYTE* packet) {
    if (MeterState.load() != 1 || !Appliers.ApplyMeterPacket) return;
    BYTE copy[PKT_METER_BODY_SIZE];
    std::memcpy(copy, packet + PKT_HEADER_LENGTH, sizeof copy);
    Appliers.ApplyMeterPacket(kApplyFlags, copy);
}

void THvMixerComm::OnLogRes(const BYTE* packet) {
    DWORD n = CommonOf(packet)->opt_param1;
    if (n == 0 || n > PKT_LOG_ENTRY_COUNT) n = PKT_LOG_ENTRY_COUNT;
    const BYTE* entries = RecordOf(packet);
    static const BYTE zero[PKT_LOG_ENTRY_SIZE] = {};
    DWORD k = 0;
    while (k < n && std::memcmp(entries + k * PKT_LOG_ENTRY_SIZE, zero, PKT_LOG_ENTRY_SIZE) != 0) ++k;
    if (k == 0) {
        OnLogDownloadEnd(kLogDownload, USHORT{0});
        return;
    }
    {
        TDataCriticalSection scope(false);
        if (BYTE* area = GetAppData6()) {
            std::memset(area, 0, PKT_LOG_ENTRY_COUNT * PKT_LOG_ENTRY_SIZE);
            std::memcpy(area, entries, n * PKT_LOG_ENTRY_SIZE);
        }
    }
    OnLogDownloadEnd(kLogDownload, USHORT{1});
}

void THvMixerComm::OnFirmVersionRes(const BYTE* packet) {
    if (CommonOf(packet)->notice_code != 0) {
        OnUpgradeResult(GE_MIXER_VERUP_EVENT_VERSION_FAILED);
        return;
    }
    if (Appliers.SetConsoleVersion) Appliers.SetConsoleVersion(kApplyFlags, RecordOf(packet));
    OnUpgradeResult(GE_MIXER_VERUP_EVENT_VERSION_STORED);
}

void THvMixerComm::OnUpgradeCtlRes(const BYTE* packet) {
    const PKT_COMMON_BODY* b = CommonOf(packet);
    if (b->notice_code == 0) {
        if (b->identifier == 0) OnUpgradeResult(GE_MIXER_VERUP_EVENT_NEXT);
        else if (b->identifier == 1) OnUpgradeResult(GE_MIXER_VERUP_EVENT_FINISHED);
    } else {
        OnUpgradeResult(b->identifier == 0 ? GE_MIXER_VERUP_EVENT_START_FAILED : GE_MIXER_VERUP_EVENT_FAILED);
    }
}

void THvMixerComm::OnUpgradeDataRes(const BYTE* packet) {
    const DWORD code = CommonOf(packet)->notice_code;
    CommLog("[Recv]UpgradeDataRes code=%ld", static_cast<long>(static_cast<int32_t>(code)));
    OnUpgradeResult(code == 0 ? GE_MIXER_VERUP_EVENT_NEXT : GE_MIXER_VERUP_EVENT_FAILED);
}

void THvMixerComm::OnPnotchCtlRes(const BYTE* packet) {
    const PKT_COMMON_BODY* b = CommonOf(packet);
    const int matrix = b->opt_param1;
    switch (b->opt_param2) {
        case 1: OnPnotchResult(GE_MIXER_PNOTCH_EVENT_CANCELLED); break;
        case 2:
            WriteLog(EV_PNOTCH_SUCCESS, LOG_CAT_UI, matrix);
            OnPnotchResult(GE_MIXER_PNOTCH_EVENT_SUCCESS);
            break;
        case 3:
            WriteLog(EV_PNOTCH_FAILED, LOG_CAT_UI, matrix);
            OnPnotchResult(GE_MIXER_PNOTCH_EVENT_FAILED);
            break;
        case 4:
            WriteLog(EV_PNOTCH_FAILED, LOG_CAT_UI, matrix);
            OnPnotchResult(GE_MIXER_PNOTCH_EVENT_OUT_OF_RANGE);
            break;
        default: break;
    }
}
