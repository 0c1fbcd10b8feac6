// The link object: lifetime of a connection, the error close, the local
// adapter and the communication log.
#include "Hvmixercomm.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <set>
#include <vector>

#include "Adapters.h"
#include "Classes.h"
#include "Hvmixerthreads.h"
#include "IdGlobal.h"
#include "Log.h"
#include "Logcodes.h"

namespace {

// Link objects alive now: a teardown queued to the main thread runs only
// for a link that still exists.
std::mutex g_liveMutex;
std::set<const THvMixerComm*> g_live;

// The program's link object. Declared after the list of live links, so that
// a link still alive at exit goes before the list its destructor leaves.
std::mutex g_commMutex;
std::unique_ptr<THvMixerComm> g_comm;

// Connections are numbered across all link objects, so a teardown queued
// for one connection never matches another, even of a new link object
// that happens to live at the same address.
std::atomic<unsigned> g_connections{0};

bool IsLive(const THvMixerComm* link) {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return g_live.count(link) != 0;
}

// The mixer's address as Connect takes it (first octet lowest) in host order.
DWORD HostOrderOf(DWORD firstOctetLow) { return __builtin_bswap32(firstOctetLow); }

}  // namespace

THvMixerComm* GetMixerComm() {
    {
        std::lock_guard<std::mutex> lock(g_commMutex);
        if (g_comm) return g_comm.get();
    }
    // A new link registers its sender hold under the data lock, and callers
    // ask for the link while holding the data lock: creation takes the data
    // lock first too, so the two locks are always taken in one order.
    TDataCriticalSection reading(false);
    std::lock_guard<std::mutex> lock(g_commMutex);
    if (!g_comm) g_comm = std::make_unique<THvMixerComm>();
    return g_comm.get();
}

THvMixerComm* GetMixerCommInstance(void*) { return GetMixerComm(); }

std::unique_ptr<THvMixerComm> InstallMixerComm(std::unique_ptr<THvMixerComm> link) {
    std::lock_guard<std::mutex> lock(g_commMutex);
    std::swap(g_comm, link);
    return link;
}

void FreeMixerComm() {
    std::unique_ptr<THvMixerComm> comm;
    {
        std::lock_guard<std::mutex> lock(g_commMutex);
        comm = std::move(g_comm);
    }
}

// --- lifetime ----------------------------------------------------------------------

THvMixerComm::THvMixerComm(const THvCommSettings& settings) : Settings(settings) {
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.insert(this);
    }
    UpdateNicInfo(&NicInfo);
    LocalIPAddr = NicInfo.IpAddress;
    // A writing scope of the data lock holds this link's sender; the event
    // log's flush marker goes to this link's communication log.
    SetSenderHold(this);
    SetLogCommLog([this](const char* line) { CommLog("%s", line); }, this);
    InstallDefaultHandlers();
    // The setters send through this link, and the data store and the data
    // operations ask it for their mode changes.
    SetParamSender(&paramSender_);
    SetModeChgRequest(&modeChgRequest_);
}

THvMixerComm::~THvMixerComm() {
    Disconnect(false);
    std::unique_ptr<CHvIpConfig> config;
    {
        std::lock_guard<std::recursive_mutex> lock(ipConfMutex_);
        config = std::move(IpConfig);
    }
    config.reset();
    // Only the hooks that are still this link's: a newer link object may
    // have installed its own since.
    ClearModeChgRequest(&modeChgRequest_);
    ClearParamSender(&paramSender_);
    ClearLogCommLog(this);
    ClearSenderHold(this);
    std::lock_guard<std::mutex> lock(g_liveMutex);
    g_live.erase(this);
}

void THvMixerComm::CommLog(const char* format, ...) {
    if (bool (*taken)() = CommLogTaken.load(std::memory_order_relaxed); taken && !taken()) return;
    if (!OnCommLog) return;
    va_list args;
    va_start(args, format);
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string text;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    // The source texts are UTF-8; the line travels in the system's code page,
    // which spells plain ASCII the same.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    OnCommLog(ascii ? AnsiString(std::move(text)) : AnsiString(UnicodeString(text)));
}

void THvMixerComm::GetSessionBlock(BYTE (&block)[32]) const {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    std::memcpy(block, SessionBlock, 32);
}

void THvMixerComm::SetSessionBlock(const BYTE* block) {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    if (block) std::memcpy(SessionBlock, block, 32);
    else std::memset(SessionBlock, 0, 32);
}

THvTcpSocket* THvMixerComm::NewCommandSocket(DWORD ip, WORD port) {
    auto* tcp = new THvTcpSocket(Settings.ConnectTimeoutMs, Settings.ReadTimeoutMs);
    tcp->SetNicIp(LocalIPAddr);
    tcp->SetRemoteIp(ip);
    tcp->SetPort(port);
    tcp->SetRecvCallback([this](TTcpSocket* s, TSocketBuffer* b) { return OnTcpRecv(s, b); });
    tcp->SetCloseCallback([this](TTcpSocket* s) { OnTcpClosed(s); });
    return tcp;
}

int THvMixerComm::Connect(DWORD ip, WORD port) {
    CommLog("[Connect]start");
    if (TcpSocket.load() || UdpSocket.load()) return 5;

    ConnectedFlag = 0;
    MonitorState = 0;
    MeterState = 0;
    m_mode.Clear();
    SyncRequest = SYNC_REQUEST{};
    SetSessionBlock(nullptr);
    lastApplyRefused_ = false;
    DropSyncSnapshot();
    disconnecting_ = false;
    closing_ = false;
    generation_ = ++g_connections;

    ModeChgTimer = std::make_unique<THvOneShotTimer>([this] { OnModeChgTimeout(); });

    THvTcpSocket* tcp = NewCommandSocket(ip, port);
    TcpSocket = tcp;
    if (DWORD r = tcp->Open()) {
        CommLog("[Connect]tcp error(%lu)", static_cast<unsigned long>(r));
        WriteLog(EV_TCP_CONNECT_NG, LOG_CAT_COMM);
        Disconnect(true);
        return 1;
    }

    RefreshNicInfo();

    auto* udp = new THvUdpSocket(Settings);
    udp->SetNicIp(LocalIPAddr);
    udp->SetPort(Settings.UdpPort);
    udp->SetRecvCallback([this](TUdpSocket* s, TSocketBuffer* b) { OnUdpRecv(s, b); });
    udp->SetWaitCallback([this](TUdpSocket*) { return OnUdpWait(); });
    // Datagrams count only when they come from the mixer we are connected to.
    udp->SetAcceptAddress(HostOrderOf(ip));
    udp->OnRefused = [this](TUdpSocket*, DWORD from) {
        CommLog("[Error]udp datagram from %s refused", IdIPv4ToText(from).c_str());
    };
    UdpSocket = udp;
    if (DWORD r = udp->Open()) {
        CommLog("[Connect]udp error(%lu)", static_cast<unsigned long>(r));
        WriteLog(EV_UDP_OPEN_NG, LOG_CAT_COMM);
        Disconnect(true);
        return 1;
    }

    {
        TLockScope tcpLock(TcpRecvLock);
        tcpRecvPaused_ = false;
    }
    {
        TLockScope udpLock(UdpRecvLock);
        udpDropped_ = 0;
        udpDroppedTotal_ = 0;
        udpRunOut_ = false;
        udpWaitReleased_ = false;
        TakeRefusedBurst();  // none is open
    }
    analyzerHolds_ = false;  // a packet the last analyzer took and left at its end
    if (!SendQueue.Setup(Settings.SendBufferSize, Settings.SendBufferCount) ||
        !TcpRecvQueue.Setup(Settings.TcpRecvBufferSize, Settings.TcpRecvBufferCount) ||
        !UdpRecvQueue.Setup(Settings.UdpRecvBufferSize, Settings.UdpRecvBufferCount)) {
        CommLog("[Error]buffer pool allocation failed");
        Disconnect(true);
        return 1;
    }

    auto* sender = new TCommandSender(this, &SenderEvent);
    auto* analyzer = new TCommandAnalyzer(this, &AnalyzerEvent);
    auto* watcher = new TMixerWatcher(this);
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        Sender = sender;
        Analyzer = analyzer;
        Watcher = watcher;
    }
    sender->SetPriority(tpLower);
    analyzer->SetPriority(tpLower);
    sender->SetSpin(Settings.HandOverSpinUs);
    analyzer->SetWaitSpin(Settings.HandOverSpinUs);
    sender->Start();
    analyzer->Start();
    TcpRecvStart(nullptr);
    UdpRecvStart(nullptr);
    watcher->SetPriority(tpLower);
    watcher->Start();

    FlushLog();
    CommLog("[Connect]OK");
    return 0;
}

void THvMixerComm::StopThreads() {
    THvThread<THvMixerComm>* threads[] = {Watcher.load(), Sender.load(), Analyzer.load()};
    for (auto* t : threads)
        if (t) t->TerminateWait();
}

int THvMixerComm::Disconnect(bool withLog) {
    if (withLog) CommLog("[Disconnect]start");
    if (ModeChgTimer) ModeChgTimer->Stop();
    {
        std::lock_guard<std::mutex> lock(tcpMutex_);
        disconnecting_ = true;
    }
    {
        // An orderly end: what was queued before it and awaits no answer
        // (the parameter changes just made, the meter stop of the main
        // window's disconnect) still goes out. After an error close the
        // connection is gone and nothing more is written.
        std::lock_guard<std::mutex> lock(threadsMutex_);
        if (TCommandSender* s = Sender.load(); s && !closing_.load()) s->WriteQueuedAtEnd = true;
    }
    StopThreads();
    // The sockets' own threads end before any object they call into goes.
    if (THvTcpSocket* tcp = TcpSocket.load()) tcp->Close();
    ReleaseUdpWait();
    if (THvUdpSocket* udp = UdpSocket.load()) udp->Close();
    EndUdpDropBurst();  // a burst of given-up datagrams ends with the connection

    TCommandAnalyzer* analyzer;
    TMixerWatcher* watcher;
    TCommandSender* sender;
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        analyzer = Analyzer.exchange(nullptr);
        watcher = Watcher.exchange(nullptr);
        sender = Sender.exchange(nullptr);
    }
    // The analyzer and the watcher call into the sender: they go first.
    delete analyzer;
    delete watcher;
    delete sender;
    ModeChgTimer.reset();  // the analyzer that starts and stops it has ended
    // A synchronisation from the mixer that did not finish leaves the image
    // as it was before it began.
    RestoreSyncSnapshot();

    std::vector<THvTcpSocket*> tcp;
    {
        std::lock_guard<std::mutex> lock(tcpMutex_);
        tcp.swap(retiredTcp_);
        if (THvTcpSocket* current = TcpSocket.exchange(nullptr)) tcp.push_back(current);
    }
    for (THvTcpSocket* s : tcp) delete s;
    delete UdpSocket.exchange(nullptr);

    ConnectedFlag = 0;
    MonitorState = 0;
    MeterState = 0;
    m_mode.Clear();
    SyncRequest = SYNC_REQUEST{};
    if (withLog) CommLog("[Disconnect]OK");
    return 0;
}

int THvMixerComm::ReopenTcp() {
    THvTcpSocket* old = TcpSocket.load();
    if (!old) return 1;
    const DWORD remote = old->RemoteIp;
    const WORD port = old->Port;
    old->Close();

    THvTcpSocket* fresh = NewCommandSocket(remote, port);
    const DWORD r = fresh->Open();

    bool installed;
    {
        // The old socket is kept until Disconnect: another thread may still
        // be closing it. When the connection is ending, the old socket stays
        // the current one and Disconnect deletes it as such; retiring it too
        // would delete it twice.
        std::lock_guard<std::mutex> lock(tcpMutex_);
        installed = !disconnecting_ && !closing_ && TcpSocket.load() == old;
        if (installed) {
            retiredTcp_.push_back(old);
            TcpSocket = fresh;
        } else {
            retiredTcp_.push_back(fresh);
        }
    }
    if (!installed) {
        fresh->Close();
        return 1;
    }
    // Reception resumes on the new connection, in the buffer the old one had armed.
    if (r == 0) MoveTcpBuffer(old, fresh);
    return r == 0 ? 0 : 1;
}

void THvMixerComm::OnTcpClosed(TTcpSocket* socket) {
    // A replaced connection reports nothing about the current one.
    if (socket == TcpSocket.load()) CloseOnError();
}

void THvMixerComm::CloseOnError() {
    if (disconnecting_.load()) return;    // a teardown is already running
    if (closing_.exchange(true)) return;  // one error close per connection
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        if (TCommandSender* s = Sender.load()) s->Terminate();
        if (TCommandAnalyzer* a = Analyzer.load()) a->Terminate();
    }
    THvTcpSocket* tcp;
    {
        std::lock_guard<std::mutex> lock(tcpMutex_);
        tcp = TcpSocket.load();
    }
    if (tcp) tcp->Close();
    ReleaseUdpWait();
    if (THvUdpSocket* udp = UdpSocket.load()) {
        WriteLog(EV_UDP_LOST, LOG_CAT_UI);
        udp->Close();
    }
    // The full teardown runs later on the main thread, unless that
    // connection has been ended and another begun meanwhile.
    const unsigned generation = generation_.load();
    TThread::Queue([this, generation] {
        if (!IsLive(this) || generation_.load() != generation) return;
        Disconnect(true);
    });
    OnMixerDisconnect();
}

void THvMixerComm::OnModeChgTimeout() {
    if (ModeChgTimer) ModeChgTimer->Stop();
    WriteLog(EV_CONNECT_TIMEOUT, LOG_CAT_UI);
    CloseOnError();
}

WORD THvMixerComm::UdpLocalPort() const {
    THvUdpSocket* udp = UdpSocket.load();
    return udp ? udp->BoundPort() : 0;
}

// --- adapter -----------------------------------------------------------------------

void SelectAdapter(const IP_ADAPTER_INFO* adapters, DWORD wanted, NIC_INFO* record) {
    std::memset(record, 0, sizeof *record);
    for (const IP_ADAPTER_INFO* a = adapters; a; a = a->Next) {
        DWORD address = 0, mask = 0;
        IdParseIPv4(a->IpAddressList.IpAddress.String, address);
        IdParseIPv4(a->IpAddressList.IpMask.String, mask);
        if (address == 0) continue;
        if (wanted != 0 && (address & mask) != (wanted & mask)) continue;
        const BYTE zero[6] = {};
        if (std::memcmp(a->Address, zero, 6) == 0) return;  // no hardware address: nothing taken
        std::memcpy(record->Mac, a->Address, 6);
        record->IpAddress = address;
        record->SubnetMask = mask;
        IdParseIPv4(a->GatewayList.IpAddress.String, record->Gateway);
        return;
    }
}

void FindLocalAdapter(NIC_INFO* record, DWORD wanted) {
    std::memset(record, 0, sizeof *record);
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return;
    std::vector<BYTE> block(size, 0);
    auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(block.data());
    if (GetAdaptersInfo(info, &size) != ERROR_SUCCESS) return;
    SelectAdapter(info, wanted, record);
}

void THvMixerComm::UpdateNicInfo(NIC_INFO* record) { FindLocalAdapter(record, LocalIPAddr.load()); }

void THvMixerComm::GetNicInfo(NIC_INFO* record) const { std::memcpy(record, &NicInfo, sizeof NicInfo); }
