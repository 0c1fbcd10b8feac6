// The way out: preparing and queuing commands, parameter changes merged
// into a waiting packet, the requests, the sender thread with its answer
// retries and pacing, the hold of the data lock, and the keep-alive.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "Appcfg.h"
#include "Gdataram.h"
#include "Hvmixerthreads.h"
#include "IdGlobal.h"
#include "Log.h"
#include "Logcodes.h"

namespace {

PKT_HEADER* HeaderOf(const TSocketBuffer* b) { return reinterpret_cast<PKT_HEADER*>(b->Data); }

// While the analyzer deals with a packet, an answer's end of the sender's wait
// is noted here and the sender woken when the packet is done (TAnalyzing).
thread_local bool t_analyzing = false;
// Set by RetryTerminate during an analysis and emptied by ~TAnalyzing; the transaction number
// beside it counts only while this pointer is set. Both are per thread because the receiving
// thread analyses packets too, through AnalyzeAtOnce.
thread_local THvMixerComm::TCommandSender* t_answered = nullptr;
thread_local WORD t_answeredTransNo = 0;

// Rounds up to a multiple of 4: 5 gives 8, while 8 and 0 stay as they are. A length within 3 of
// the DWORD maximum wraps to 0, so a caller has to limit the length itself as well.
DWORD Padded(DWORD length) { return (length + 3u) & ~3u; }

}  // namespace

// --- preparing and queuing ---------------------------------------------------------

WORD THvMixerComm::InitCommand(TSocketBuffer* buffer, BYTE* block, DWORD length, bool retry) {
    // Without retry the count is 0, which the sender's ExecEvent takes as "write once and wait for
    // nothing".
    return InitCommandRetry(buffer, block, length, retry ? Settings.AnswerAttempts : 0,
                            retry ? Settings.AnswerWaitMs : 0);
}

// The descriptor only points at the caller's block. That block may live on the stack, since
// PushCommand copies it before SendCommand returns. It is cleared whole, so body fields a request
// does not fill go out as zero.
WORD THvMixerComm::InitCommandRetry(TSocketBuffer* buffer, BYTE* block, DWORD length, WORD count, DWORD interval) {
    std::memset(block, 0, PKT_COMMAND_BLOCK_SIZE);
    *buffer = TSocketBuffer{};
    buffer->Data = block;
    buffer->Size = PKT_COMMAND_BLOCK_SIZE;
    buffer->Length = length;
    buffer->TransNo = NextTransNo();
    buffer->RetryCount = count;
    buffer->RetryInterval = interval;
    return buffer->TransNo;
}

// Takes the length of the whole packet, header included, and needs the transaction number already
// in the buffer. The fields stay in host order, which the queue and the merging rely on;
// ToWireOrder converts them just before the write.
void THvMixerComm::SetPacketHeader(TSocketBuffer* buffer, WORD command, DWORD length) {
    PKT_HEADER* h = HeaderOf(buffer);
    std::memset(h, 0, sizeof *h);
    // The fourth byte copied is the literal's terminating zero.
    std::memcpy(h->identifier, "HV2", 4);
    h->HeaderLength = PKT_HEADER_LENGTH;
    h->transno = buffer->TransNo;
    h->cmd = command;
    GetSessionBlock(h->SessionBlock);
    h->BodyLength = length - PKT_HEADER_LENGTH;
}

// Returns 0 as soon as the command is queued, which says nothing yet about its being written or
// answered. A full queue is waited out here, so the calling thread can sleep for several
// PushRetryDelayMs.
DWORD THvMixerComm::SendCommand(TSocketBuffer* buffer, WORD answer) {
    if (const char* name = SendCommandLogName(HeaderOf(buffer)->cmd)) WriteLog(EV_COMMAND_SENT, LOG_CAT_COMM, name);
    buffer->WaitCommand = answer;
    DWORD r = 1;
    for (WORD attempt = 1;; ++attempt) {
        // Read anew on each attempt, so a sender started during the sleep is used; having none
        // counts as a failed attempt.
        TCommandSender* sender = Sender.load();
        r = sender ? static_cast<DWORD>(sender->PushCommand(buffer)) : 1;
        if (r == 0) return 0;
        // With PushAttempts at 3, attempts 1 and 2 are each followed by a sleep and the third
        // leaves the loop. Even a setting of 0 makes one attempt.
        if (attempt >= Settings.PushAttempts) break;
        CommLog("[Send]send error(%lu) retry after 100ms", static_cast<unsigned long>(r));
        Sleep(Settings.PushRetryDelayMs);
    }
    CommLog("[Send]stop send for error 30 times");
    // The command never reached the queue, so it awaits nothing. An answer
    // that the packet in flight awaits stays awaited: cleared, it would be
    // dropped on arrival and the connection lost for want of it.
    TCommandSender* sender = Sender.load();
    if (!sender || !sender->AwaitsAnswer()) SetWaitingCommand(0);
    return r;
}

// 0 means that no answer is awaited. The exchange reads the old code and stores the new one in a
// single step, so the log names the code really replaced.
void THvMixerComm::SetWaitingCommand(WORD code) {
    const WORD old = WaitingCommand.exchange(code);
    if (old != 0 && old != code) CommLog("[Send]already waiting(%02X) changeto(%02X)", old, code);
}

// The unnamed third parameter is ignored, and optParam2 comes before optParam1 in the list. An
// answer of 0 makes a request that is written once and not waited for.
DWORD THvMixerComm::SendShortRequest(WORD command, WORD identifier, WORD, WORD answer, DWORD optParam2,
                                     WORD optParam1) {
    BYTE block[PKT_COMMAND_BLOCK_SIZE];
    TSocketBuffer b;
    const DWORD length = PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE;
    // These mode changes take their own number of attempts; the wait per attempt is the same as
    // for other requests.
    if (command == GS_PKT_CMD_MODE_CHG_START_REQ && (identifier == 2 || identifier == 8 || identifier == 9)) {
        InitCommandRetry(&b, block, length, Settings.ModeChangeAttempts, Settings.AnswerWaitMs);
        CommLog("[Send]set special retry param time=%d count=%d", static_cast<int>(Settings.AnswerWaitMs),
                static_cast<int>(Settings.ModeChangeAttempts));
    } else {
        InitCommand(&b, block, length, answer != 0);
    }
    SetPacketHeader(&b, command, length);
    auto* body = reinterpret_cast<PKT_COMMON_BODY*>(block + PKT_HEADER_LENGTH);
    body->identifier = identifier;
    body->opt_param1 = optParam1;
    body->opt_param2 = optParam2;
    body->notice_code = 0;
    return SendCommand(&b, answer);
}

// --- parameter changes ---------------------------------------------------------------

DWORD THvMixerComm::SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                    const void* value) {
    CommLog("[Send]param=%08lX len=%08lX", static_cast<unsigned long>(id), static_cast<unsigned long>(length));
    if (!IsTcpOpen()) return 3;
    // A null value is accepted only with length 0, where AppendParamEntry copies nothing from it.
    if (length > 0 && !value) return 1;

    // The packet a first entry starts: header and the 12-byte body head.
    BYTE block[PKT_HEADER_LENGTH + PKT_PARAM_BODY_HEAD_SIZE] = {};
    // This packet lives on the stack and has no entry yet: the zeroed block gives a Count of 0.
    // PushParamCommand copies it into a queue buffer and adds the entry there.
    TSocketBuffer prepared;
    prepared.Data = block;
    prepared.Size = sizeof block;
    prepared.Length = sizeof block;
    prepared.TransNo = NextTransNo();
    // The body length starts as the bare body head; AppendParamEntry adds the size of each entry
    // to it.
    SetPacketHeader(&prepared, GS_PKT_CMD_PARAM_CHANGE, sizeof block);
    if (APP_CONFIG_DATA* app = GetAppData(); app && app->MuteFlag) {
        CommLog("[Error]set mute flag");
        reinterpret_cast<PKT_PARAM_BODY_HEAD*>(block + PKT_HEADER_LENGTH)->MuteFlag = 1;
    }

    PKT_PARAM_ENTRY head{};
    head.id = id;
    head.key1 = key1;
    head.key2 = key2;
    head.key3 = key3;
    head.key4 = key4;
    head.kind = PKT_PARAM_ENTRY_VALUE;
    head.length = length;
    // The push succeeds only while the sender is held, because AppendParamEntry refuses an entry
    // when HoldCount is 0. A caller therefore needs PauseSender in force around its parameter
    // changes, and ResumeSender afterwards to let them out.
    TCommandSender* sender = Sender.load();
    const int r = sender ? sender->PushParamCommand(&prepared, head, static_cast<const BYTE*>(value)) : 1;
    if (r != 0) {
        CommLog("[Send] err(%u). column=%u", static_cast<unsigned>(r), static_cast<unsigned>(key2));
        return 1;
    }
    return 0;
}

// Copies the command into a buffer of the queue's own pool, so the caller's memory is free again
// on return. Returns 0 when queued and 1 when the pool is empty, the command does not fit or the
// queue refuses it.
int THvMixerComm::TCommandSender::PushCommand(TSocketBuffer* command) {
    THvMixerComm* c = Owner;
    bool queued = false;
    {
        TLockScope lock(c->SendLock);
        TSocketBuffer* b = c->SendQueue.TakeFree();
        if (!b) {
            c->CommLog("[Error]send que full");
        } else if (b->Size < command->Length) {
            // Each path that does not queue the buffer has to give it back, or the pool would be
            // one buffer smaller for good.
            c->SendQueue.GiveBack(b);
        } else {
            std::memcpy(b->Data, command->Data, command->Length);
            b->Length = command->Length;
            b->TransNo = command->TransNo;
            b->RetryCount = command->RetryCount;
            b->RetryInterval = command->RetryInterval;
            b->WaitCommand = command->WaitCommand;
            b->Pos = 0;
            queued = c->SendQueue.Push(b);
            if (!queued) c->SendQueue.GiveBack(b);
        }
    }
    if (queued) {
        // Signalled after SendLock is released, so the woken sender does not run straight into the
        // lock.
        c->SenderEvent.SetEvent();
        return 0;
    }
    c->CommLog("[Error]create command fail");
    return 1;
}

// Builds a complete one-entry packet in a free buffer first, then tries to move its entry into a
// packet already waiting, and queues the new packet only if that fails. Even a merge thus needs a
// free buffer for a moment. SendLock is held throughout, so the sender cannot take the waiting
// packet while it grows.
int THvMixerComm::TCommandSender::PushParamCommand(TSocketBuffer* prepared, const PKT_PARAM_ENTRY& head,
                                                   const BYTE* value) {
    THvMixerComm* c = Owner;
    bool ok = false;
    {
        TLockScope lock(c->SendLock);
        TSocketBuffer* b = c->SendQueue.TakeFree();
        if (!b) {
            c->CommLog("[Error]=====Send buffer empty====");
        } else if (static_cast<uint64_t>(b->Size) < uint64_t{prepared->Length} + head.length + 28) {
            // The size test adds in 64 bits: a head.length near the DWORD maximum would wrap in 32
            // bits and pass.
            c->SendQueue.GiveBack(b);
        } else {
            std::memcpy(b->Data, prepared->Data, prepared->Length);
            b->Length = prepared->Length;
            b->TransNo = prepared->TransNo;
            b->RetryCount = prepared->RetryCount;
            b->RetryInterval = prepared->RetryInterval;
            // A parameter change awaits no answer, which also makes it one of the packets
            // FinishThread still writes at an orderly end.
            b->WaitCommand = 0;
            b->Pos = 0;
            if (!AppendParamEntry(b, head, value)) {
                c->SendQueue.GiveBack(b);
            } else if (MergeParamEntry(b)) {
                c->SendQueue.GiveBack(b);  // the entry travels in the queued packet
                ok = true;
            } else if (c->SendQueue.Push(b)) {
                c->CommLog("[Sender]push command=0x%08lX(%lu) queue=%u",
                           static_cast<unsigned long>(reinterpret_cast<uintptr_t>(b)),
                           static_cast<unsigned long>(b->Length), static_cast<unsigned>(c->SendQueue.Count()));
                ok = true;
            } else {
                c->SendQueue.GiveBack(b);
            }
        }
    }
    // While the hold lasts this wake-up achieves nothing, since BeginEvent returns at once;
    // ResumeSender signals again when the last hold ends.
    c->SenderEvent.SetEvent();
    return ok ? 0 : 1;
}

// Adds one entry at the end of a packet, either a fresh one or one already queued. The caller
// holds SendLock. All tests come before the first write, so a false result leaves the target
// unchanged.
bool THvMixerComm::TCommandSender::AppendParamEntry(TSocketBuffer* target, const PKT_PARAM_ENTRY& head,
                                                    const BYTE* tail) {
    // Under a hold BeginEvent takes no packet, so entries can gather in a waiting one until
    // ResumeSender.
    if (HoldCount.load() == 0) return false;
    PKT_HEADER* h = HeaderOf(target);
    if (h->cmd != GS_PKT_CMD_PARAM_CHANGE) return false;
    auto* body = reinterpret_cast<PKT_PARAM_BODY_HEAD*>(target->Data + PKT_HEADER_LENGTH);
    if (body->Count >= PKT_PARAM_MAX_ENTRIES) return false;
    const bool valueEntry = head.kind == PKT_PARAM_ENTRY_VALUE;
    // Room for the entry and its padding: nothing is written past the buffer.
    const uint64_t size =
        valueEntry ? sizeof(PKT_PARAM_ENTRY) + uint64_t{Padded(head.length)} : PKT_PARAM_BIT_ENTRY_SIZE;
    // The length itself is limited because Padded wraps for a huge one and would give a small
    // size. The subtraction is unsigned and relies on Length never being above Size, which this
    // same test preserves for the next entry.
    if (head.length > PKT_COMMAND_BLOCK_SIZE || target->Size - target->Length < size) return false;
    BYTE* at = target->Data + target->Length;
    std::memcpy(at, &head, sizeof head);
    if (valueEntry) {
        if (head.length) std::memcpy(at + sizeof head, tail, head.length);
        // A value of 5 bytes gets 3 zero bytes behind it. Pool buffers are reused, so without this
        // the bytes of an earlier packet would be sent as padding.
        std::memset(at + sizeof head + head.length, 0, Padded(head.length) - head.length);
    } else {
        // An entry of another kind carries exactly four bytes, whatever head.length says, so tail
        // must point at that many.
        std::memcpy(at + sizeof head, tail, 4);
    }
    // Length, BodyLength and Count have to change together: the next entry is placed by Length,
    // while the header and body head describe the packet by the other two.
    target->Length += static_cast<DWORD>(size);
    h->BodyLength += static_cast<DWORD>(size);
    ++body->Count;
    return true;
}

// Moves the single entry of buffer into a waiting parameter-change packet; the caller holds
// SendLock. On success the entry travels at that packet's place, ahead of anything queued after
// it. On false the caller queues its own packet.
bool THvMixerComm::TCommandSender::MergeParamEntry(TSocketBuffer* buffer) {
    if (HeaderOf(buffer)->cmd != GS_PKT_CMD_PARAM_CHANGE) return false;
    TSocketBufferQueue& queue = Owner->SendQueue;
    for (size_t i = 0; i < queue.Count(); ++i) {
        TSocketBuffer* queued = queue.Item(i);
        if (HeaderOf(queued)->cmd != GS_PKT_CMD_PARAM_CHANGE) continue;
        // Only the first queued parameter-change packet is tried.
        const BYTE* entry = buffer->Data + PKT_HEADER_LENGTH + PKT_PARAM_BODY_HEAD_SIZE;
        PKT_PARAM_ENTRY head;
        std::memcpy(&head, entry, sizeof head);
        return AppendParamEntry(queued, head, entry + sizeof head);
    }
    return false;
}

// --- requests ------------------------------------------------------------------------

DWORD THvMixerComm::SendDataVersionReq(WORD kind, WORD pattern, bool keepAlive) {
    CommLog("[Send]version req");
    if (kind > 5) return 2;
    // Only kind 3 names a pattern, from 0 to 31. For the other kinds the value is zeroed, since it
    // is sent in opt_param1 either way.
    if (kind == 3) {
        if (pattern > 31) return 2;
    } else {
        pattern = 0;
    }
    if (!IsTcpOpen()) return 3;
    if (keepAlive) {
        // A keep-alive gives way to other traffic: either an answer is still awaited or packets
        // wait in the queue. Skipping returns 0, so the caller sees no error.
        bool busy = WaitingCommand.load() != 0;
        if (!busy) {
            TLockScope lock(SendLock);
            busy = SendQueue.Count() > 0;
        }
        if (busy) {
            CommLog("[Send]skip version req for 通信中");
            return 0;
        }
    } else {
        WriteLog(EV_COMMAND_SENT, LOG_CAT_COMM, "データバージョン取得要求");
    }
    return SendShortRequest(GS_PKT_CMD_DATA_VERSION_REQ, kind, 0, GS_PKT_CMD_DATA_VERSION_RES, 0, pattern);
}

DWORD THvMixerComm::SendSystemReq() {
    CommLog("[Send]system req");
    if (!IsTcpOpen()) return 3;
    return SendShortRequest(GS_PKT_CMD_SYSTEM_REQ, 0, 0, GS_PKT_CMD_SYSTEM_RES, 0, 0);
}

DWORD THvMixerComm::SendPatternReq(WORD pattern) {
    CommLog("[Send]pattern req(%u)", static_cast<unsigned>(pattern));
    if (pattern > 31) return 2;
    if (!IsTcpOpen()) return 3;
    // Patterns count from 0 here and from 1 in the packet: 0 is sent as 1 and 31 as 32.
    // ApplyPatternRecord takes the 1 off again when the answer arrives.
    return SendShortRequest(GS_PKT_CMD_PATTERN_REQ, static_cast<WORD>(pattern + 1), 0, GS_PKT_CMD_PATTERN_RES, 0, 0);
}

DWORD THvMixerComm::SendCurrentReq() {
    CommLog("[Send]current req");
    if (!IsTcpOpen()) return 3;
    return SendShortRequest(GS_PKT_CMD_CURRENT_REQ, 0, 0, GS_PKT_CMD_CURRENT_RES, 0, 0);
}

DWORD THvMixerComm::LevelMeterStart() {
    CommLog("[Send]levelmeter start");
    if (!IsTcpOpen()) return 3;
    if (m_mode.mode.load() == 1) return 5;  // not while connecting
    const DWORD r = SendShortRequest(GS_PKT_CMD_LEVELMETER_START, 0, 0, 0, 0, 8);
    // OnMeterData drops meter packets until this is 1, so it is set only once the start request is
    // queued.
    if (r == 0) MeterState = 1;
    return r;
}

DWORD THvMixerComm::LevelMeterStop() {
    CommLog("[Send]levelmeter stop");
    if (!IsTcpOpen()) return 3;
    // Cleared before the request goes out: meters still on their way are dropped, even if the stop
    // cannot be queued.
    MeterState = 0;
    return SendShortRequest(GS_PKT_CMD_LEVELMETER_STOP, 0, 0, 0, 0, 0);
}

DWORD THvMixerComm::SendLogReq() {
    CommLog("[Send]log req");
    if (!IsTcpOpen()) return 3;
    const DWORD r = SendShortRequest(GS_PKT_CMD_LOG_REQ, 0, 0, GS_PKT_CMD_LOG_RES, 0, 0);
    // No answer will come for a request that was not queued, so the download is ended here with
    // result 0, as OnLogRes does for an empty log.
    if (r != 0) OnLogDownloadEnd(USHORT{0x1001}, USHORT{0});
    return r;
}

DWORD THvMixerComm::SendFirmVersionReq() {
    CommLog("[Send]firm-version req");
    if (!IsTcpOpen()) return 3;
    return SendShortRequest(GS_PKT_CMD_FIRM_VERSION_REQ, 0, 0, GS_PKT_CMD_FIRM_VERSION_RES, 0, 0);
}

DWORD THvMixerComm::SendUpgradeCtlReq(WORD kind, WORD opt1, DWORD opt2) {
    CommLog("[Send]SendUpgradeCtlReq");
    if (!IsTcpOpen()) return 3;
    // SendShortRequest takes the second option before the first, hence opt2 ahead of opt1.
    return SendShortRequest(GS_PKT_CMD_UPGRADE_CTL_REQ, kind, 0, GS_PKT_CMD_UPGRADE_CTL_RES, opt2, opt1);
}

DWORD THvMixerComm::SendPNotchCtlReq(WORD id, WORD opt1) {
    CommLog("[Send]SendPNotchCtlReq");
    if (!IsTcpOpen()) return 3;
    return SendShortRequest(GS_PKT_CMD_PNOTCH_CTL_REQ, id, 0, GS_PKT_CMD_PNOTCH_CTL_RES, 0, opt1);
}

// Sends a whole record behind the common body. The record must hold size bytes, and together with
// header and common body it must fit the command block; neither is tested here, and the callers
// pass fixed record sizes.
DWORD THvMixerComm::SendRequestRecord(WORD command, WORD identifier, DWORD opt2, const BYTE* record, DWORD size,
                                      WORD answer) {
    BYTE block[PKT_COMMAND_BLOCK_SIZE];
    TSocketBuffer b;
    const DWORD length = PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE + size;
    InitCommand(&b, block, length, true);
    SetPacketHeader(&b, command, length);
    auto* body = reinterpret_cast<PKT_COMMON_BODY*>(block + PKT_HEADER_LENGTH);
    body->identifier = identifier;
    body->opt_param2 = opt2;
    std::memcpy(block + PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE, record, size);
    return SendCommand(&b, answer);
}

DWORD THvMixerComm::SendSystemData(const BYTE* record) {
    if (!IsTcpOpen()) return 3;
    CommLog("[Send]system data");
    // The exchange ends with the mixer's distribution of the record, which serves as the answer,
    // so the retries stop only when it arrives. Pattern and current data work the same way.
    return SendRequestRecord(GS_PKT_CMD_SYSTEM_DATA, 0, 0, record, PKT_SYSDATA_RECORD_SIZE, GS_PKT_CMD_SYSTEM_DIST);
}

DWORD THvMixerComm::SendPatternData(WORD pattern, const BYTE* record) {
    CommLog("[Send]pattern data(%u)", static_cast<unsigned>(pattern));
    if (pattern > 31) return 2;
    if (!IsTcpOpen()) return 3;
    return SendRequestRecord(GS_PKT_CMD_PATTERN_DATA, static_cast<WORD>(pattern + 1), NicInfo.IpAddress, record,
                             PKT_PATTERN_RECORD_SIZE, GS_PKT_CMD_PATTERN_DIST);
}

DWORD THvMixerComm::SendCurrentData(const BYTE* record) {
    CommLog("[Send]current data");
    if (!IsTcpOpen()) return 3;
    return SendRequestRecord(GS_PKT_CMD_CURRENT_DATA, 0, 0, record, PKT_CURDATA_RECORD_SIZE, GS_PKT_CMD_CURRENT_DIST);
}

DWORD THvMixerComm::SendUpgradeDataReq(WORD kind, const BYTE* chunk, DWORD n) {
    CommLog("[Send]SendUpgradeDataReq");
    if (!IsTcpOpen()) return 3;
    // Keeps the copy inside the block. A larger n is cut without an error, so a caller has to
    // divide the image into chunks of at most this size.
    n = std::min(n, PKT_FIRMWARE_CHUNK_SIZE);
    BYTE block[PKT_COMMAND_BLOCK_SIZE];
    TSocketBuffer b;
    const DWORD length = PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE + n;
    // The main and AEC DSP images are taken in one go: one attempt, a long wait.
    if (kind == 1 || kind == 2) InitCommandRetry(&b, block, length, 1, Settings.FirmwareAnswerWaitMs);
    else InitCommand(&b, block, length, true);
    SetPacketHeader(&b, GS_PKT_CMD_UPGRADE_DATA_REQ, length);
    reinterpret_cast<PKT_COMMON_BODY*>(block + PKT_HEADER_LENGTH)->opt_param1 = kind;
    // The chunk begins with room for a common body, which is skipped; n counts only the bytes
    // after it.
    if (n) std::memcpy(block + PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE, chunk + PKT_COMMON_BODY_SIZE, n);
    return SendCommand(&b, GS_PKT_CMD_UPGRADE_DATA_RES);
}

// --- hold, answers, keep-alive ------------------------------------------------------

void THvMixerComm::PauseSender() {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    // Holds nest by counting. A packet the sender has already taken is still written and waited
    // for; the hold only keeps BeginEvent from taking the next one.
    if (TCommandSender* s = Sender.load()) ++s->HoldCount;
}

void THvMixerComm::ResumeSender() {
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        TCommandSender* s = Sender.load();
        // Goes on only when the last hold ends: after two pauses the first resume takes the count
        // from 2 to 1 and returns, and the second takes it to 0. A resume without a pause leaves
        // the count at 0.
        if (!s || s->HoldCount.load() <= 0 || --s->HoldCount != 0) return;
    }
    // The gathered packets go out at once. A hold that gathered nothing (the
    // paint timer's scope, twenty times a second online) leaves the sender
    // asleep; a packet queued from here on wakes it itself.
    bool queued;
    {
        TLockScope lock(SendLock);
        queued = SendQueue.Count() != 0;
    }
    if (queued) SenderEvent.SetEvent();
}

void THvMixerComm::RetryTerminate(WORD number) {
    if (TCommandSender* s = Sender.load()) s->RetryTerminate(number);
}

// Current is changed and its buffer given back under SendLock, so the lock is needed to look into
// the packet.
bool THvMixerComm::TCommandSender::InFlight(WORD transno) {
    TLockScope lock(Owner->SendLock);
    return Current && Current->TransNo == transno;
}

bool THvMixerComm::TCommandSender::AwaitsAnswer() {
    TLockScope lock(Owner->SendLock);
    return Current && Current->WaitCommand != 0;
}

// Ends the wait for the packet in flight if number is its transaction number. 0xFFFF matches
// whichever packet is in flight; AnalyzeCommand uses it for the mode change notices. Any other
// number is only logged, and the retries go on.
void THvMixerComm::TCommandSender::RetryTerminate(WORD number) {
    THvMixerComm* c = Owner;
    c->CommLog("[Sender]RetryTerminate IN.");
    {
        TLockScope lock(c->SendLock);
        if (Current && Current->TransNo != 0) {
            if (number == 0xFFFF) number = Current->TransNo;
            if (number == Current->TransNo) {
                c->CommLog("[Sender]retry end. transaction=%u", static_cast<unsigned>(number));
                // The analyzer lets the sender go on once it has dealt with
                // the answer: a request that the answer leads to is queued
                // by then, and the sender takes it on the same wake-up.
                Answered = true;
                // On a thread that is analysing a packet the wake-up is left to ~TAnalyzing;
                // elsewhere it happens at once.
                if (t_analyzing) {
                    t_answered = this;
                    t_answeredTransNo = number;
                } else {
                    // This takes answerMutex_ while SendLock is held, so no code may take SendLock
                    // while holding answerMutex_.
                    WakeAnswered(number);
                }
            } else {
                c->CommLog("[Sender]retry continued. transaction=%u(%u)", static_cast<unsigned>(Current->TransNo),
                           static_cast<unsigned>(number));
            }
        }
    }
    c->CommLog("[Sender]RetryTerminate OUT.");
}

DWORD THvMixerComm::MonitorStart() {
    CommLog("[Comm]monitor start");
    if (!IsTcpOpen()) return 3;
    DWORD state = MonitorState.load();
    // Only state 0 is changed, to 1. States 1 and 2 stay as they are and still switch the watcher
    // on; any other state is refused with 1.
    if (state == 0) MonitorState = 1;
    else if (state != 1 && state != 2) return 1;
    std::lock_guard<std::mutex> lock(threadsMutex_);
    if (TMixerWatcher* w = Watcher.load()) w->Monitoring = true;
    return 0;
}

void THvMixerComm::MonitorStop() {
    CommLog("[Comm]monitor stop");
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        if (TMixerWatcher* w = Watcher.load()) w->Monitoring = false;
    }
    MonitorState = 0;
}

// --- the sender thread ----------------------------------------------------------------

THvMixerComm::TCommandSender::~TCommandSender() {
    // The request to end comes before the event: woken the other way round, the thread could find
    // nothing to do and sleep again. It must be over before the members it uses are destroyed.
    Terminate();
    if (TEvent* e = WaitEvent()) e->SetEvent();
    WaitFor(INFINITE);
}

bool THvMixerComm::TCommandSender::BeginEvent() {
    THvMixerComm* c = Owner;
    if (HoldCount.load() > 0) {
        c->CommLog("[BeginEvent]paused...");
        return false;
    }
    {
        TLockScope lock(c->SendLock);
        // A thread asked to end takes no packet: what is queued stays there
        // (an orderly disconnect writes it as the thread ends).
        if (Terminated()) {
            if (c->SendQueue.Count() && !WriteQueuedAtEnd.load()) c->CommLog("[Error]cancel send for Terminated");
            return false;
        }
        Current = c->SendQueue.Pop();
        // Reset under the same lock that sets Current, so an answer to the previous packet cannot
        // end the wait for this one.
        Answered = false;
        currentWritten_ = false;
        // Called with SendLock held and the header still in host order; pushes from other threads
        // wait until it returns.
        if (Current && OnTaken) OnTaken(HeaderOf(Current)->cmd);
    }
    if (!Current) return false;
    // Kept apart because the header is about to be swapped in place, and EndEvent needs the
    // command after Current is gone.
    currentCmd_ = HeaderOf(Current)->cmd;
    if (!ToWireOrder(Current)) {
        // ToWireOrder has already given the buffer back; a pointer kept here would let
        // FinishThread give it back twice.
        Current = nullptr;
        return false;
    }
    return true;
}

// Converts the packet in place, so it must run exactly once per packet. On failure the buffer is
// back in the pool and the caller must not touch it again.
bool THvMixerComm::TCommandSender::ToWireOrder(TSocketBuffer* b) {
    const WORD cmd = HeaderOf(b)->cmd;
    if (SwapSendPacket(b->Data, b->Length)) return true;
    // Only a packet of well-formed parts goes out.
    THvMixerComm* c = Owner;
    c->CommLog("[Error]malformed packet cmd=%04X not sent", cmd);
    TLockScope lock(c->SendLock);
    c->SendQueue.GiveBack(b);
    return false;
}

void THvMixerComm::TCommandSender::FinishThread() {
    THvMixerComm* c = Owner;
    // The end asked for while a packet was taken ends the cycle before the
    // packet is written (or, written, before it is given back). Unwritten, it
    // is the oldest of what an orderly end writes, already in wire order.
    // A request given back unwritten is cancelled, as those kept queued are:
    // the end writes one line for all of them.
    TSocketBuffer* taken = nullptr;
    bool cancelled = false;
    {
        TLockScope lock(c->SendLock);
        taken = std::exchange(Current, nullptr);
        // Only a packet that was not written and awaits no answer outlives this test, and only at
        // an orderly end. One whose writing had begun is not sent twice.
        if (taken && (currentWritten_ || taken->WaitCommand != 0 || !WriteQueuedAtEnd.load())) {
            cancelled = !currentWritten_ && taken->WaitCommand != 0;
            c->SendQueue.GiveBack(taken);
            taken = nullptr;
        }
    }
    if (!WriteQueuedAtEnd.load()) {
        if (cancelled) c->CommLog("[Error]cancel send for Terminated");
        return;
    }
    // An orderly end writes, once each and in order, what awaits no answer:
    // the parameter changes made just before it (else the mixer would differ
    // from the image the console keeps) and the meter stop of the disconnect.
    // A request that awaits an answer stays queued, as after an error close:
    // its exchange cannot be finished, and a mode change or a record begun
    // on the mixer would be left open there.
    std::vector<TSocketBuffer*> out;
    size_t kept = 0;
    {
        TLockScope lock(c->SendLock);
        // The count is read once because kept requests go back to the end of the queue; testing
        // the live count would never finish. With A, R, B queued and only R awaiting an answer,
        // three turns put A and B into out and leave R queued.
        for (size_t n = c->SendQueue.Count(); n > 0; --n) {
            TSocketBuffer* b = c->SendQueue.Pop();
            if (b->WaitCommand == 0) {
                out.push_back(b);
            } else {
                c->SendQueue.Push(b);  // the same place in the ring's order
                ++kept;
            }
        }
    }
    if (kept || cancelled) c->CommLog("[Error]cancel send for Terminated");
    if (taken) out.insert(out.begin(), taken);
    bool failed = false;
    for (TSocketBuffer* b : out) {
        // The buffers left over after a failed write still have to return to the pool.
        if (failed) {
            TLockScope lock(c->SendLock);
            c->SendQueue.GiveBack(b);
            continue;
        }
        const WORD cmd = HeaderOf(b)->cmd;
        // The taken packet was converted in BeginEvent, and a second conversion would undo the
        // first. A malformed packet is skipped without a give-back, as ToWireOrder has done that.
        if (b != taken && !ToWireOrder(b)) continue;
        THvTcpSocket* socket = c->TcpSocket.load();
        const long mixer = socket ? static_cast<long>(static_cast<int32_t>(socket->RemoteIp)) : 0;
        const int port = socket ? socket->Port : 0;
        c->CommLog("[Sender]send=0x%08lX cmd=%04X to:%ld:%d",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(b)), cmd, mixer, port);
        TLockScope lock(c->SendLock);
        // A write that fails ends the connection: the rest goes unwritten.
        failed = !(socket && socket->Send(b) == 0);
        c->SendQueue.GiveBack(b);
    }
}

void THvMixerComm::TCommandSender::FailConnection() {
    // Once the thread has been asked to end, a failed write is no lost connection and is not
    // reported as one.
    if (Terminated()) return;
    WriteLog(EV_TCP_LOST, LOG_CAT_COMM);
    Owner->CloseOnError();
    Terminate();
}

// Writes Current, trying up to WriteAttempts times, and returns false when it gives up, is asked
// to end or finds the connection ended by the mixer. withRetries selects only the log texts. Every
// way out of the loop leaves SendLock released.
bool THvMixerComm::TCommandSender::WritePacket(bool withRetries) {
    THvMixerComm* c = Owner;
    c->SendLock.Acquire();
    for (WORD attempt = 1;; ++attempt) {
        THvTcpSocket* socket = c->TcpSocket.load();  // a reopen replaces it
        const DWORD r = socket ? socket->Send(Current) : 1;
        if (r == 0) break;
        // The mixer ended the connection: it is lost, whether this write or
        // the receive thread finds it first. A new connection would carry on
        // without the login the mixer has just dropped, and the loss would
        // reach no window.
        if (r == 4 && socket->EndedByPeer()) {
            c->SendLock.Release();
            return false;
        }
        if (attempt >= c->Settings.WriteAttempts) {
            c->SendLock.Release();
            c->CommLog(withRetries ? "[Sender]cancel TCP send for 30 times error"
                                   : "[Error][Sender]cancel TCP send for 30 times error");
            return false;
        }
        // Read before the lock is released and anything is logged, since later system calls can
        // overwrite the last error.
        const unsigned long error = static_cast<unsigned long>(WSAGetLastError());
        c->SendLock.Release();
        if (withRetries) c->CommLog("[Sender]TCP send err(%lu) resend after 100ms", error);
        else c->CommLog("[Error][Sender]TCP send err(%lu) ret=%d resend after 100ms", error, static_cast<int>(r));
        if (Terminated()) return false;
        if (r == 4) {
            c->CommLog("[Error][Sender]TCP not connected, reopen");
            // A failed reopen is only logged; the next attempt tries the socket again, until the
            // attempts run out.
            if (int rr = c->ReopenTcp())
                c->CommLog("[Error][Connect]tcp reopen error(%lu)", static_cast<unsigned long>(rr));
        }
        // Slept without SendLock, so other threads can go on queuing commands.
        Sleep(c->Settings.WriteRetryDelayMs);
        c->SendLock.Acquire();
    }
    c->SendLock.Release();
    return true;
}

void THvMixerComm::TCommandSender::ExecEvent() {
    THvMixerComm* c = Owner;
    if (!Current) return;
    // Set before the write: a packet that failed halfway must not be written again by
    // FinishThread.
    currentWritten_ = true;
    // Must come before the write. The answer can arrive at once, and AnalyzeCommand drops one
    // whose command is not the awaited one.
    if (Current->WaitCommand != 0) c->SetWaitingCommand(Current->WaitCommand);
    THvTcpSocket* socket = c->TcpSocket.load();
    const long mixer = socket ? static_cast<long>(static_cast<int32_t>(socket->RemoteIp)) : 0;
    const int port = socket ? socket->Port : 0;
    const auto id = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(Current));

    if (Current->RetryCount == 0) {
        c->CommLog("[Sender]send=0x%08lX cmd=%04X to:%ld:%d", id, currentCmd_, mixer, port);
        if (!WritePacket(false)) FailConnection();
        return;
    }
    // With RetryCount 3 the packet is written up to three times, with a wait of RetryInterval
    // after each; the connection is closed only after the third wait. The transaction number stays
    // the same, so an answer to any of the writes ends the loop.
    while (Current->RetryCount > 0) {
        c->CommLog("[Sender]send=0x%08lX cmd=%04X retryC=%u retryI=%u transaction=%u to:%ld:%d", id, currentCmd_,
                   static_cast<unsigned>(Current->RetryCount), static_cast<unsigned>(Current->RetryInterval),
                   static_cast<unsigned>(Current->TransNo), mixer, port);
        if (!WritePacket(true)) {
            FailConnection();
            return;
        }
        // The answer may have arrived while the packet was being written, before any wait began.
        if (Terminated() || Answered.load()) return;
        if (AwaitAnswer(Current->RetryInterval)) return;
        --Current->RetryCount;
    }
    // No answer after the last attempt: the mixer is gone.
    WriteLog(EV_ANSWER_TIMEOUT, LOG_CAT_COMM);
    c->CloseOnError();
    Terminate();
}

THvMixerComm::TAnalyzing::TAnalyzing() { t_analyzing = true; }

// Runs on every return from AnalyzeCommand, early ones included, so an answered sender is always
// woken. The exchange empties the slot, or the next packet on this thread would wake it again.
THvMixerComm::TAnalyzing::~TAnalyzing() {
    t_analyzing = false;
    if (TCommandSender* s = std::exchange(t_answered, nullptr)) s->WakeAnswered(t_answeredTransNo);
}

void THvMixerComm::TCommandSender::WakeAnswered(WORD transno) {
    {
        std::lock_guard<std::mutex> lock(answerMutex_);  // not between its test and its sleep
        // A number rather than a flag: a wake-up that comes late for one packet cannot release the
        // wait for the next.
        Released = transno;
    }
    answerArrived_.notify_all();
}

// Returns true when the answer has come or the thread is to end, false when interval has passed.
// It spins first and then sleeps in steps: with AnswerPollMs 50 and an interval of 120 the steps
// are 50, 50 and 20. AnswerPollMs must be above 0, or waited would never advance.
bool THvMixerComm::TCommandSender::AwaitAnswer(DWORD interval) {
    const WORD transno = Current->TransNo;
    auto released = [this, transno] { return Released.load() == transno; };
    const auto start = THvSpinWait::Clock::now();
    bool ended = answerSpin_.Spin([&] { return released() || Terminated(); });
    for (DWORD waited = 0; !ended && waited < interval;) {
        const DWORD step = std::min(Owner->Settings.AnswerPollMs, interval - waited);
        {
            std::unique_lock<std::mutex> lock(answerMutex_);
            answerArrived_.wait_for(lock, std::chrono::milliseconds(step), released);
        }
        waited += step;
        // The sleep's own condition does not look at Terminated, so a request to end is noticed
        // here, at most one step later.
        ended = Terminated() || Answered.load();
    }
    answerSpin_.Note(THvSpinWait::Clock::now() - start);
    return ended;
}

void THvMixerComm::TCommandSender::EndEvent() {
    THvMixerComm* c = Owner;
    {
        TLockScope lock(c->SendLock);
        c->SendQueue.GiveBack(Current);
        // Cleared under the same lock as the give-back, so InFlight and RetryTerminate never look
        // into a buffer that is free again.
        Current = nullptr;
        Answered = false;
    }
    c->SenderEvent.SetEvent();  // the next queued packet is taken without waiting
    // This rest paces the mixer's traffic: one length after a parameter change, another after
    // other commands. No lock is held, so commands can be queued meanwhile.
    Sleep(currentCmd_ == GS_PKT_CMD_PARAM_CHANGE ? c->Settings.ParamChangeRestMs : c->Settings.CommandRestMs);
}

// --- the watcher thread ---------------------------------------------------------------

THvMixerComm::TMixerWatcher::~TMixerWatcher() {
    Terminate();
    stop_.SetEvent();
    WaitFor(INFINITE);
}

TWaitResult THvMixerComm::TMixerWatcher::TerminateWait() {
    Terminate();
    // Without this event the thread would sleep out its whole KeepAlivePeriodMs before it saw the
    // request to end.
    stop_.SetEvent();
    return THvThread<THvMixerComm>::TerminateWait();
}

bool THvMixerComm::TMixerWatcher::BeginEvent() {
    // The keep-alive period, one wait that a terminate request ends at once.
    if (!Terminated()) stop_.WaitFor(Owner->Settings.KeepAlivePeriodMs);
    // Monitoring is tested after the wait, so a MonitorStop during the period suppresses the
    // request at its end.
    return Monitoring.load() && !Terminated();
}

// An unanswered request is what reveals a silent mixer: the sender repeats it, then closes the
// connection when its attempts run out. The result is ignored; the next period simply tries again.
void THvMixerComm::TMixerWatcher::ExecEvent() { Owner->SendDataVersionReq(0, 0, true); }
