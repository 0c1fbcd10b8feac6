// The mixer link: the program's one connection to a mixer.
//
// THvMixerComm owns the TCP command connection, the UDP socket of the
// mixer's distributions, the send and receive buffer pools and three worker
// threads: the command sender (one queue, answer retries, pacing), the
// command analyzer (answer matching and dispatch of everything received)
// and the keep-alive watcher. Its events are called on the thread that
// detects them; the handlers the windows install only post a message.
//
// Threads and locks: the send lock guards the send queue and every TCP
// write; the TCP and UDP receive locks guard their queues; the data lock
// (taken by the data store) always comes first, and the send lock is never
// held together with a receive lock. Flags and counters shared between
// threads are atomics.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Gdataram.h"
#include "Hvcommsettings.h"
#include "Hvipconfig.h"
#include "Hvmixerevents.h"
#include "Hvnicinfo.h"
#include "Hvonceshottimer.h"
#include "Hvpacket.h"
#include "Hvtcpsocket.h"
#include "Hvthread.h"
#include "Hvudpsocket.h"
#include "Modechg.h"
#include "Paramsend.h"
#include "Socketbufferqueue.h"
#include "SyncObjs.h"
#include "System.h"

// Login results raised through OnConnectResult.
enum GE_MIXER_CONN_EVENT_TYPE : int {
    GE_MIXER_CONN_EVENT_FIRST_PASSWORD = 1,  // no login password yet: set the first one
    GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK = 2,
    GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG = 3,
    GE_MIXER_CONN_EVENT_PASSWORD_REQUEST = 4,  // authentication follows
    GE_MIXER_CONN_EVENT_AUTHENTICATE_NG = 5,
    GE_MIXER_CONN_EVENT_AUTHENTICATE_OK = 6,
    GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_OK = 7,
    GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_NG = 8,
    GE_MIXER_CONN_EVENT_CONNECTION_LIMIT = 10,  // the mixer's maximum number of connections is reached
    GE_MIXER_CONN_EVENT_STATUS1 = 11,
};

// Firmware update and version results raised through OnUpgradeResult.
enum GE_MIXER_VERUP_EVENT_TYPE : int {
    GE_MIXER_VERUP_EVENT_NEXT = 1,  // step accepted: send the next block
    GE_MIXER_VERUP_EVENT_START_FAILED = 2,
    GE_MIXER_VERUP_EVENT_FAILED = 3,
    GE_MIXER_VERUP_EVENT_VERSION_STORED = 4,
    GE_MIXER_VERUP_EVENT_VERSION_FAILED = 5,
    GE_MIXER_VERUP_EVENT_FINISHED = 6,
};

// Howling detection results raised through OnPnotchResult.
enum GE_MIXER_PNOTCH_EVENT_TYPE : int {
    GE_MIXER_PNOTCH_EVENT_SUCCESS = 1,
    GE_MIXER_PNOTCH_EVENT_FAILED = 2,
    GE_MIXER_PNOTCH_EVENT_OUT_OF_RANGE = 3,
    GE_MIXER_PNOTCH_EVENT_CANCELLED = 4,
};

using DisconnectCallback = std::function<void()>;
using ModeStartCallback = std::function<void(USHORT mode, USHORT option, BOOL fromOther)>;
using ModeStopCallback = std::function<void(USHORT mode, USHORT option)>;
using CommLogCallback = std::function<void(const AnsiString& line)>;
using SearchDeviceCallback = std::function<void(WORD device)>;
using SearchResultCallback = std::function<void(DWORD result)>;
using ConnectCallback = std::function<void(GE_MIXER_CONN_EVENT_TYPE)>;
using UpgradeCallback = std::function<void(GE_MIXER_VERUP_EVENT_TYPE)>;
using PnotchCallback = std::function<void(GE_MIXER_PNOTCH_EVENT_TYPE)>;

// An event property: assigned and cleared from any thread, called on the
// thread that detects the event, only while assigned.
template <class Callback>
class THvEventProperty {
public:
    THvEventProperty& operator=(Callback callback) {
        auto next = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
        std::lock_guard<std::mutex> lock(m_);
        fn_ = std::move(next);
        return *this;
    }
    THvEventProperty& operator=(std::nullptr_t) { return *this = Callback(); }
    explicit operator bool() const {
        std::lock_guard<std::mutex> lock(m_);
        return fn_ != nullptr;
    }
    // Calls the handler when one is assigned; true when it was called.
    template <class... Args>
    bool operator()(Args&&... args) const {
        std::shared_ptr<const Callback> fn;
        {
            std::lock_guard<std::mutex> lock(m_);
            fn = fn_;
        }
        if (!fn) return false;
        (*fn)(std::forward<Args>(args)...);
        return true;
    }

private:
    mutable std::mutex m_;
    std::shared_ptr<const Callback> fn_;
};

struct IP_ADAPTER_INFO;
// Takes the first adapter of the chain that has an address and, when
// `wanted` (host order) is not 0, whose network under its own mask holds
// `wanted`. The record is cleared first and stays clear when none fits.
void SelectAdapter(const IP_ADAPTER_INFO* adapters, DWORD wanted, NIC_INFO* record);
// The same over the system's adapter list.
void FindLocalAdapter(NIC_INFO* record, DWORD wanted);

// The synchronisation request of a mode change.
struct SYNC_REQUEST {
    WORD Direction = 0;  // 0 PC to mixer, 1 mixer to PC
    DWORD Kinds = 0;     // 0x01 system data, 0x02 current data, 0x04 patterns; non-zero: pending
    DWORD Patterns[32] = {};
};

// The mode change in progress; every word is read by the analyzer while
// the main thread may write it.
struct MODE_RECORD {
    std::atomic<WORD> mode{0};  // identifier, 0 none
    std::atomic<WORD> option{0};
    std::atomic<DWORD> address{0};
    std::atomic<DWORD> keep{0};
    std::atomic<DWORD> dropNotices{0};
    void Clear() {
        mode = 0;
        option = 0;
        address = 0;
        keep = 0;
        dropNotices = 0;
    }
};

// Handlers of packets whose sequences build on the link: the login
// answers, the mode-change notices, the parameter notices and the next step
// of a synchronisation. Installed before Connect; an unassigned handler
// leaves its packets analysed, logged and dropped.
struct THvProtocolHandlers {
    std::function<void(const BYTE* packet)> OnModeChgStartNotice;
    std::function<void(const BYTE* packet)> OnModeChgEndNotice;
    std::function<void(const BYTE* packet, WORD transno)> OnParamNotify;
    std::function<void(const BYTE* packet)> OnConnectRes;
    std::function<void(const BYTE* packet)> OnInitPasswordRes;
    std::function<void(const BYTE* packet)> OnAuthenticateRes;
    std::function<void(const BYTE* packet)> OnChangePasswordRes;
    std::function<void()> SyncData;
};

// The data store's appliers of what the mixer distributes: whole wire
// records (from body offset 24), meters, D-NOTCH status, fader-unit state
// and the console version block. Each takes the data lock itself.
struct THvRecordAppliers {
    std::function<void(BYTE flags, const BYTE* record)> ApplySysDataPacket;
    std::function<void(BYTE flags, int slot, const BYTE* record)> ApplyPatternPacket;
    std::function<void(BYTE flags, const BYTE* record)> ApplyCurDataPacket;
    std::function<void(BYTE flags, const BYTE* body)> ApplyMeterPacket;
    std::function<void(BYTE flags, const BYTE* body)> ApplyDnotchStatus;
    std::function<void(BYTE flags, const BYTE* body)> SetFaderUnitState;
    std::function<void(BYTE flags, const BYTE* block)> SetConsoleVersion;
};

class TSyncImageSnapshot;
struct TSyncImageSnapshotDeleter {
    void operator()(TSyncImageSnapshot* snapshot) const;
};
using TSyncImageSnapshotPtr = std::unique_ptr<TSyncImageSnapshot, TSyncImageSnapshotDeleter>;

// The link also serves the device search (CHvIpConfig) as its listener, its
// UDP channel and its timer.
class THvMixerComm : public ISenderHold,
                     private CHvIpConfig::IListener,
                     private CHvIpConfig::IUdpSocket,
                     private CHvIpConfig::ISystem {
public:
    class TCommandSender;
    class TCommandAnalyzer;
    class TMixerWatcher;

    explicit THvMixerComm(const THvCommSettings& settings = THvCommSettings());
    virtual ~THvMixerComm();
    THvMixerComm(const THvMixerComm&) = delete;
    THvMixerComm& operator=(const THvMixerComm&) = delete;

    // Formats a line printf-style and hands it to OnCommLog (nothing is
    // formatted while no handler is assigned).
    virtual void CommLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // --- lifetime of a connection ---
    // `ip`: the mixer's IPv4 address, first octet in the lowest byte.
    // 0 connected, 1 a socket failed to open, 5 already connected.
    int Connect(DWORD ip, WORD port);
    int Disconnect(bool withLog = true);
    // Replaces the TCP connection by a new one to the same mixer. 0 reopened,
    // 1 no TCP socket or the new one failed to connect.
    int ReopenTcp();
    // The error close, from any thread: closes the sockets, hands the
    // teardown to the main thread and raises OnMixerDisconnect, once per
    // connection.
    void CloseOnError();
    bool IsTcpOpen() const { return TcpSocket.load() != nullptr; }
    // Whether a mode change (this PC's or, as the mixer announced it, another's) is recorded as running.
    bool ModeChangeRunning() const { return m_mode.mode.load() != 0; }

    // --- adapter ---
    void UpdateNicInfo(NIC_INFO* record);
    void RefreshNicInfo() { UpdateNicInfo(&NicInfo); }
    void GetNicInfo(NIC_INFO* record) const override;

    // --- preparing and queuing commands ---
    WORD InitCommand(TSocketBuffer* buffer, BYTE* block, DWORD length, bool retry);
    WORD InitCommandRetry(TSocketBuffer* buffer, BYTE* block, DWORD length, WORD count, DWORD interval);
    void SetPacketHeader(TSocketBuffer* buffer, WORD command, DWORD length);
    DWORD SendCommand(TSocketBuffer* buffer, WORD answer);
    void SetWaitingCommand(WORD code);
    // A request with a 24-byte common body; the spare word has no effect.
    DWORD SendShortRequest(WORD command, WORD identifier, WORD spare, WORD answer, DWORD optParam2, WORD optParam1);
    WORD NextTransNo() { return ::NextTransNo(TransCounter); }

    // --- parameter changes ---
    // The setters' way to the mixer: accepted only while the sender is held
    // (inside a writing scope of the data lock). 0 queued, 1 refused, 3 not connected.
    DWORD SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length, const void* value);

    // --- requests ---
    DWORD SendDataVersionReq(WORD kind, WORD pattern, bool keepAlive);
    DWORD SendSystemReq();
    DWORD SendPatternReq(WORD pattern);
    DWORD SendCurrentReq();
    DWORD LevelMeterStart();
    DWORD LevelMeterStop();
    DWORD SendLogReq();
    DWORD SendFirmVersionReq();
    DWORD SendUpgradeCtlReq(WORD kind, WORD opt1, DWORD opt2);
    DWORD SendPNotchCtlReq(WORD id, WORD opt1);
    // Whole wire records built by the caller.
    DWORD SendSystemData(const BYTE* record);
    DWORD SendPatternData(WORD pattern, const BYTE* record);
    DWORD SendCurrentData(const BYTE* record);
    // `chunk`: a record whose bytes from offset 24 hold the data; n bytes of it are sent.
    DWORD SendUpgradeDataReq(WORD kind, const BYTE* chunk, DWORD n);

    // --- hold, answers, keep-alive ---
    void PauseSender() override;
    void ResumeSender() override;
    void RetryTerminate(WORD number);
    DWORD MonitorStart();
    void MonitorStop();

    // --- receive path ---
    void TcpRecvStart(TSocketBuffer* buffer);
    void UdpRecvStart(TSocketBuffer* buffer);
    // Datagrams given up since Connect because no UDP receive buffer was free.
    DWORD UdpRecvDropped() const { return udpDroppedTotal_.load(); }
    bool OnTcpRecv(TTcpSocket* socket, TSocketBuffer* buffer);
    void OnUdpRecv(TUdpSocket* socket, TSocketBuffer* buffer);
    int OnTcpRecvData(TSocketBuffer* buffer);
    int OnUdpRecvData(TSocketBuffer* buffer);
    void AnalyzeCommand(BYTE* packet);

    // The expiry of the mode-change timer (main thread).
    void OnModeChgTimeout();

    // --- login ---
    // Each returns 0 queued, 2 no block given, 3 no command connection, or
    // the queue's failure code. The link sends no password of its own: the
    // caller builds every block (after asking the operator where a first
    // password is to be set) and the link frames it unchanged.
    DWORD SendConnectReq();
    DWORD SendInitPassword(const BYTE* block);     // 68 bytes
    DWORD SendAuthenticateReq(const BYTE* block);  // 88 bytes
    DWORD SendChangePassword(const BYTE* block);   // 68 bytes
    // The answers, each turned into one GE_MIXER_CONN_EVENT_TYPE value for
    // OnConnectResult (analyzer thread; `packet` in host order).
    void OnConnectRes(const BYTE* packet);
    void OnInitPasswordRes(const BYTE* packet);
    void OnAuthenticateRes(const BYTE* packet);
    void OnChangePasswordRes(const BYTE* packet);

    // --- mode changes and synchronisation ---
    // 0 queued, 1 a mode change is already running, 2 argument out of range,
    // 3 no command connection, or the queue's failure code.
    DWORD ModeChgConnect();
    DWORD ModeChgPtnRead(WORD pattern);
    DWORD ModeChgPtnWrite(WORD pattern);
    DWORD ModeChgSystemData(WORD option);
    // Direction 0 PC to mixer, 1 mixer to PC; kinds 0x01 system data, 0x02
    // current data, 0x04 patterns. Other kinds (the EQ and dynamics
    // libraries, the older family's second system data) have no record on
    // the mixer: they are left out, and alone they need no mode change (0).
    DWORD ModeChgRemote(WORD direction, DWORD kinds, const WORD* patterns, WORD count, DWORD keep, DWORD dropNotices);
    // `index` 0..31 one pattern, SYNC_ALL_PATTERNS all 32.
    DWORD ModeChgSyncAll(WORD direction, DWORD kinds, WORD index, DWORD keep, DWORD dropNotices);
    DWORD ModeChgStop();
    void RequestSync(WORD direction, DWORD kinds, const WORD* patterns, WORD count);
    void RequestSyncOne(WORD direction, DWORD kinds, WORD index);
    void StartSync(const SYNC_REQUEST& request);
    // 0 a step was sent, 4 nothing left, 1 only unknown kind bits left, else
    // the step's send failure code.
    DWORD SyncNext();
    // After a received block was applied: the next step, or the end of the
    // synchronisation, or its abort (the connection closes).
    void SyncData();
    void OnModeChgStartNotice(const BYTE* packet);
    void OnModeChgEndNotice(const BYTE* packet);
    // True while a synchronisation from the mixer keeps the image it started
    // from, to be put back if the synchronisation does not finish.
    bool HoldsSyncSnapshot() const;
    static constexpr WORD SYNC_ALL_PATTERNS = 0xFFFE;

    // --- parameter notices ---
    void OnParamNotify(const BYTE* packet, WORD transno);
    void ApplyParamNotify(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length, const BYTE* value);
    void ApplyParamBitNotify(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD bits0, DWORD bits1);

    // --- device search and IP change ---
    // 0 started; 1 the channel could not be opened or the search not begun.
    DWORD IpConfSearchStart();
    // `port`: its two bytes in wire order; `name`: the new device name.
    // 0 started, 7 the new address is in use, 1 any other failure.
    DWORD IpConfChangeIp(WORD index, BYTE connectMode, DWORD address, DWORD mask, DWORD gateway, const BYTE* port,
                         const UnicodeString& name);
    void IpConfSearchStop();
    // Found device `index`; all zero when there is none.
    void GetFoundDevice(WORD index, CHvIpConfig::DeviceInfo* record);
    // The expiry of the device search's timer (main thread).
    void OnIpConfTimer();
    // The local port of the device search's socket; 0 when it is closed.
    WORD IpConfLocalPort() const;

    // --- hooks of the Parts that build on the link ---
    void SetProtocolHandlers(THvProtocolHandlers handlers) { Protocol = std::move(handlers); }
    void SetRecordAppliers(THvRecordAppliers appliers) { Appliers = std::move(appliers); }

    // --- fields ---
    const THvCommSettings Settings;
    std::atomic<DWORD> LocalIPAddr{0};  // host order
    std::atomic<THvTcpSocket*> TcpSocket{nullptr};
    std::atomic<THvUdpSocket*> UdpSocket{nullptr};
    std::atomic<TCommandSender*> Sender{nullptr};
    std::atomic<TCommandAnalyzer*> Analyzer{nullptr};
    std::atomic<TMixerWatcher*> Watcher{nullptr};
    TSocketBufferQueue SendQueue, TcpRecvQueue, UdpRecvQueue, IpConfRecvQueue;
    TCriticalSection SendLock, TcpRecvLock, UdpRecvLock;
    TEvent SenderEvent{true, false};
    TEvent AnalyzerEvent{true, false};
    std::atomic<DWORD> ConnectedFlag{0};
    std::atomic<DWORD> MonitorState{0};
    std::atomic<DWORD> MeterState{0};
    std::atomic<WORD> TransCounter{TRANS_COUNTER_INITIAL};
    std::atomic<WORD> WaitingCommand{0};
    SYNC_REQUEST SyncRequest;
    MODE_RECORD m_mode;
    NIC_INFO NicInfo{};
    // Created by Connect, started and stopped by the mode-change notices.
    std::unique_ptr<THvOneShotTimer> ModeChgTimer;

    // Copies of the 32-byte session block, under its own lock.
    void GetSessionBlock(BYTE (&block)[32]) const;
    void SetSessionBlock(const BYTE* block);

    // Events.
    THvEventProperty<DisconnectCallback> OnMixerDisconnect;
    THvEventProperty<ModeStartCallback> OnModeStart;
    THvEventProperty<ModeStopCallback> OnModeStop;
    THvEventProperty<ModeStopCallback> OnLogDownloadEnd;
    THvEventProperty<CommLogCallback> OnCommLog;
    // Asked first by CommLog when set: false, and the line is neither
    // formatted nor handed to OnCommLog (whose handler would drop it).
    std::atomic<bool (*)()> CommLogTaken{nullptr};
    THvEventProperty<SearchDeviceCallback> OnMxrSearchDevice;
    THvEventProperty<SearchResultCallback> OnMxrSearchResult;
    THvEventProperty<SearchResultCallback> OnMxrChangeResult;
    THvEventProperty<ConnectCallback> OnConnectResult;
    THvEventProperty<UpgradeCallback> OnUpgradeResult;
    THvEventProperty<PnotchCallback> OnPnotchResult;

    // The local port of the datagram socket (the system's choice when the
    // setting is 0); 0 when not connected.
    WORD UdpLocalPort() const;

    // The device search, its socket, receive pool and timer (main thread
    // creates and frees them; the UDP listener only reads).
    std::unique_ptr<CHvIpConfig> IpConfig;
    std::atomic<THvUdpSocket*> IpConfSocket{nullptr};
    std::unique_ptr<THvOneShotTimer> IpConfTimer;

protected:
    // The reachability test of a new address, on the device search's own
    // socket (a mixer connection is not needed).
    CHvIpConfig::TPingResult PingMixer(DWORD hostOrder) override;

private:
    friend class TCommandSender;
    friend class TCommandAnalyzer;
    friend class TMixerWatcher;

    // Marks the analysis of one packet on the calling thread (AnalyzeCommand):
    // an answer that ends the sender's wait meanwhile wakes the sender when
    // the analysis ends.
    class TAnalyzing {
    public:
        TAnalyzing();
        ~TAnalyzing();
        TAnalyzing(const TAnalyzing&) = delete;
        TAnalyzing& operator=(const TAnalyzing&) = delete;
    };

    // The receive path. A TCP buffer is armed on the current socket (a free
    // one when none is given); with none free the reader pauses, and the
    // buffer the analyzer hands back next is armed at once. All three under
    // the TCP receive lock.
    void ArmTcpBuffer(TSocketBuffer* buffer);
    void GiveBackTcpBuffer(TSocketBuffer* buffer);
    // After a reopen: the buffer armed on the old socket goes to the new one.
    void MoveTcpBuffer(THvTcpSocket* from, THvTcpSocket* to);
    // Hands an analysed datagram's buffer back to the UDP pool and wakes the
    // listener when it waits for one (under the UDP receive lock).
    void GiveBackUdpBuffer(TSocketBuffer* buffer);
    // Counts the datagrams the system dropped before the one just received
    // into the current burst.
    void NoteSystemDrops(DWORD count);
    // Ends the listener's wait for a free buffer, and any later one, as the
    // connection closes.
    void ReleaseUdpWait();
    // One event-log entry for a burst of `count` datagrams given up (none for 0).
    void ReportUdpDrops(DWORD count);
    // Reports the datagrams given up and the burst of refused ones since the
    // last report (at the end of a connection).
    void EndUdpDropBurst();
    // A burst of datagrams refused by their framing: how many, when its
    // period ends, and each error it held (the framing's texts, compared as
    // text) with how many of it, in the order first met.
    struct TRefusedBurst {
        static constexpr size_t kMostKinds = 8;  // the framing refuses with six
        DWORD Count = 0;
        std::chrono::steady_clock::time_point Ends;
        size_t Kinds = 0;
        const char* Errors[kMostKinds] = {};
        DWORD Counts[kMostKinds] = {};
        // Counts one more; true when its error is new to the burst.
        bool Add(const char* error);
    };
    // A datagram from the mixer's address refused by its framing, with the
    // error's text: counted into the current burst of refused datagrams; the
    // first of each error in a burst is written with it at once.
    void RefuseDatagram(const TSocketBuffer* buffer, const char* error);
    // Takes the current burst of refused datagrams, leaving none (under the
    // UDP receive lock).
    TRefusedBurst TakeRefusedBurst();
    // One event-log entry for a burst of refused datagrams, with its count
    // and each error's, when it held more than the first.
    void ReportRefusedDatagrams(const TRefusedBurst& burst);
    // On the listener before each wait for a datagram: ends a burst of
    // refused datagrams whose period has passed, and bounds the wait by what
    // is left of an open one's (ms; -1 no limit), so that a burst ends on
    // time with nothing after it.
    int OnUdpWait();
    int TcpFramingError(TSocketBuffer* buffer, const char* text);
    bool AcceptBody(TSocketBuffer* buffer, const char*& error);
    bool AnalyzerAccepts() const;
    void OnSystemDataRes(const BYTE* packet);
    void OnPatternDataRes(const BYTE* packet);
    void OnCurrentDataRes(const BYTE* packet);
    void OnSystemDataDist(const BYTE* packet);
    void OnPatternDataDist(const BYTE* packet);
    void OnCurrentDataDist(const BYTE* packet);
    void OnLogRes(const BYTE* packet);
    void OnFirmVersionRes(const BYTE* packet);
    void OnMeterData(const BYTE* packet);
    void OnUpgradeCtlRes(const BYTE* packet);
    void OnUpgradeDataRes(const BYTE* packet);
    void OnPnotchCtlRes(const BYTE* packet);
    void ApplyPatternRecord(const BYTE* packet);
    void NextSyncStep();
    bool ModeRecorded() const { return m_mode.mode.load() != 0; }
    bool SyncAfterDistribution() const;

    // An unopened command socket to the mixer with this link's callbacks.
    THvTcpSocket* NewCommandSocket(DWORD ip, WORD port);
    void OnTcpClosed(TTcpSocket* socket);
    void StopThreads();
    DWORD SendRequestRecord(WORD command, WORD identifier, DWORD opt2, const BYTE* record, DWORD size, WORD answer);

    THvProtocolHandlers Protocol;
    THvRecordAppliers Appliers;

    mutable std::mutex sessionMutex_;
    BYTE SessionBlock[32] = {};
    // Guards the TCP socket pointer against a reopen on the sender thread.
    std::mutex tcpMutex_;
    std::vector<THvTcpSocket*> retiredTcp_;
    // Guards the thread pointers for the threads that do not own them.
    mutable std::mutex threadsMutex_;
    std::atomic<bool> disconnecting_{false};
    std::atomic<bool> closing_{false};
    std::atomic<unsigned> generation_{0};

    // The handlers of the sequences built on the link, and the data store's
    // appliers, as the program runs them.
    void InstallDefaultHandlers();
    // Applies a received record through the data store; a refusal during a
    // synchronisation fails its step.
    void NoteApplied(int result);
    // The image kept while a synchronisation from the mixer runs. A
    // synchronisation asked for keeps it due until its first step has been
    // queued, so the copy runs while that request travels; nothing is applied
    // before (the analyzer, which applies the answers, takes it).
    void TakeSyncSnapshot();
    void TakeDueSyncSnapshot();
    void DropSyncSnapshot();
    void RestoreSyncSnapshot();
    DWORD OwnAddress() const { return NicInfo.IpAddress; }
    WORD LocalTcpPort() const;
    // Frames and sends one login block of `size` bytes, logging the request
    // line "[Send]<request>" first and, when it fails, the line
    // "[Send] <failure> failed(Connect). send=<result>".
    DWORD SendLoginBlock(WORD command, WORD answer, const BYTE* block, DWORD size, const char* request,
                         const char* failure);
    bool TakeSyncStep(WORD& direction, DWORD& kind, WORD& pattern, DWORD& rest);

    mutable std::mutex syncMutex_;  // SyncRequest and the snapshot
    TSyncImageSnapshotPtr syncSnapshot_;
    // The storage of the last snapshot, kept for the next synchronisation
    // (a copy into memory already in use costs no page faults).
    TSyncImageSnapshotPtr spareSnapshot_;
    std::atomic<bool> snapshotDue_{false};
    std::atomic<bool> lastApplyRefused_{false};

    // The receive pools: a TCP reader paused for want of a free buffer
    // (under the TCP receive lock), the datagrams given up in the current
    // burst (under the UDP receive lock) and since Connect.
    bool tcpRecvPaused_ = false;
    DWORD udpDropped_ = 0;
    std::atomic<DWORD> udpDroppedTotal_{0};
    // The datagram pool (under the UDP receive lock): the listener waits for
    // a free buffer (UdpRecvWaitMs) on `udpFreed_`; once a wait has ended
    // without one the pool has run out and datagrams supersede at once until
    // one is free again; a closing connection releases every wait.
    std::condition_variable_any udpFreed_;
    bool udpWaiting_ = false;
    bool udpRunOut_ = false;
    bool udpWaitReleased_ = false;
    // The current burst of refused datagrams (under the UDP receive lock),
    // and whether one is open, which the listener reads before each wait
    // without the lock (set and cleared under it; a burst begins on the
    // listener itself, so the listener never misses one).
    TRefusedBurst udpRefused_;
    std::atomic<bool> udpRefusedOpen_{false};

    // One packet is analysed at a time: the analyzer holds this over each
    // analysis, and so does a receiving thread over a packet it analyses
    // itself (AnalyzeAtOnce).
    std::mutex analysisMutex_;
    // Set while the analyzer has taken a packet out of a queue and not yet
    // analysed it (set under the queue's lock, cleared under the analysis lock).
    std::atomic<bool> analyzerHolds_{false};
    // A parameter notice or a meter distribution that finds nothing before
    // it (no packet queued or in the analyzer's hands, the analysis and the
    // data lock free at once) is analysed on the thread that received it,
    // the data lock held throughout, so that no second thread wakes for it.
    // True when it was; false leaves it to the queue.
    bool AnalyzeAtOnce(TSocketBuffer* buffer);

protected:
    // The device search's interfaces; a test link watches its channel and
    // plays its timer through them.
    void OnSearchDevice(WORD index) override;
    void OnSearchResult(DWORD result) override;
    void OnChangeResult(DWORD result) override;
    DWORD Open(WORD port) override;
    void Close(bool withLog) override;
    bool IsOpen() override;
    DWORD Send(const BYTE* buffer, DWORD length, int mode) override;
    DWORD StartTimer(DWORD intervalMs) override;
    void StopTimer(DWORD id) override;

private:
    void OnIpConfDatagram(TSocketBuffer* buffer);
    bool OpenIpConf();
    mutable std::recursive_mutex ipConfMutex_;  // the device search's socket against its listener

    // The setters' road to this link (installed while the link exists).
    class TParamSender : public IParamSender {
    public:
        explicit TParamSender(THvMixerComm* link) : link_(link) {}
        int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                            const BYTE* value) override;

    private:
        THvMixerComm* link_;
    };
    TParamSender paramSender_{this};

    // The data operations' road to the mode changes of this link.
    class TModeChgRequest : public IModeChgRequest {
    public:
        explicit TModeChgRequest(THvMixerComm* link) : link_(link) {}
        int ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count,
                          const WORD* patterns) override;
        int ModeChgPtnWrite(int pattern) override;
        int ModeChgPtnRead(int pattern) override;

    private:
        THvMixerComm* link_;
    };
    TModeChgRequest modeChgRequest_{this};
};

// The program-wide link object, created on first use.
THvMixerComm* GetMixerComm();
THvMixerComm* GetMixerCommInstance(void* unused);
void FreeMixerComm();
// Puts `link` in place of the program-wide link object (made with settings of
// its own) and hands back the one it replaces, which may be null.
std::unique_ptr<THvMixerComm> InstallMixerComm(std::unique_ptr<THvMixerComm> link);
