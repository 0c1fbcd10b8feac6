// The link's side of the device search: the operations the search and
// settings windows call, and the link's implementation of the search's
// listener, UDP channel and timer on its own socket, pool and timer.
#include <cstring>

#include "Hvmixerthreads.h"
#include "Log.h"
#include "Logcodes.h"

// --- the windows' operations ----------------------------------------------------------

bool THvMixerComm::OpenIpConf() {
    // The search object is created on first use and kept until IpConfSearchStop. A later call
    // reuses it, and also its channel when that is still open.
    if (!IpConfig) {
        auto config = std::make_unique<CHvIpConfig>(static_cast<CHvIpConfig::IListener*>(this),
                                                    static_cast<CHvIpConfig::ISystem*>(this), Settings.IpConf);
        // OnIpConfDatagram and GetFoundDevice read IpConfig under this lock, so the pointer is
        // also set under it.
        std::lock_guard<std::recursive_mutex> lock(ipConfMutex_);
        IpConfig = std::move(config);
    }
    if (IpConfig->IsChannelOpen()) return true;
    const DWORD r = IpConfig->OpenChannel(static_cast<CHvIpConfig::IUdpSocket*>(this), Settings.DeviceSearchLocalPort);
    if (r == 0) return true;
    CommLog("[IPConf]connect error(%lu)", static_cast<unsigned long>(r));
    // A failed open discards the search object as well, so the next call starts with a new one.
    IpConfSearchStop();
    return false;
}

DWORD THvMixerComm::IpConfSearchStart() {
    CommLog("[IPConf]search start");
    if (!OpenIpConf()) return 1;
    const DWORD r = IpConfig->BeginSearch();
    if (r != 0) {
        CommLog("[IPConf]search error(%lu)", static_cast<unsigned long>(r));
        return 1;
    }
    return 0;
}

DWORD THvMixerComm::IpConfChangeIp(WORD index, BYTE connectMode, DWORD address, DWORD mask, DWORD gateway,
                                   const BYTE* port, const UnicodeString& name) {
    CommLog("[IPConf]ip-change start");
    if (!OpenIpConf()) return 1;
    CHvIpConfig::DeviceInfo device;
    // The record starts with what the search found, so the fields not set below go back to the
    // device unchanged.
    if (!IpConfig->GetDevice(index, &device)) {
        CommLog("[IPConf]no device(%u)", static_cast<unsigned>(index));
        return 1;
    }
    device.IpAddress = address;
    device.SubnetMask = mask;
    device.Gateway = gateway;
    // A null port keeps the port that was found; otherwise exactly two bytes are read from the
    // caller.
    if (port) std::memcpy(device.Port, port, 2);
    device.ConnectMode = connectMode;
    const AnsiString ansi(name);
    const DWORD r = IpConfig->BeginChange(index, reinterpret_cast<const BYTE*>(&device), ansi.bytes().c_str());
    if (r == 0) return 0;
    CommLog("[IPConf]change error(%lu)", static_cast<unsigned long>(r));
    // The caller gets 7 for an address already in use, so it can tell that case from the other
    // failures, which are all 1.
    return r == CHvIpConfig::RESULT_ADDRESS_IN_USE ? 7 : 1;
}

void THvMixerComm::IpConfSearchStop() {
    CommLog("[IPConf]search stop");
    // The object is moved out under the lock but destroyed after its release. Closing waits for
    // the listener, which takes the same mutex in OnIpConfDatagram, so destroying it inside the
    // block could deadlock. A datagram that comes in between finds IpConfig null and is dropped.
    std::unique_ptr<CHvIpConfig> config;
    {
        std::lock_guard<std::recursive_mutex> lock(ipConfMutex_);
        config = std::move(IpConfig);
    }
    config.reset();  // closes the channel, which waits for its listener
}

void THvMixerComm::GetFoundDevice(WORD index, CHvIpConfig::DeviceInfo* record) {
    if (!record) return;
    *record = CHvIpConfig::DeviceInfo{};
    std::lock_guard<std::recursive_mutex> lock(ipConfMutex_);
    // The record is cleared again because a failed lookup may have written part of it; the caller
    // sees a found device or an empty record.
    if (IpConfig && !IpConfig->GetDevice(index, record)) *record = CHvIpConfig::DeviceInfo{};
}

WORD THvMixerComm::IpConfLocalPort() const {
    THvUdpSocket* s = IpConfSocket.load();
    return s ? s->BoundPort() : 0;
}

void THvMixerComm::OnIpConfTimer() {
    // StartTimer refuses while the timer is enabled, so it is stopped first; OnTimer can then
    // start the next interval.
    if (IpConfTimer) IpConfTimer->Stop();
    if (IpConfig) IpConfig->OnTimer(1);
}

// --- the listener -----------------------------------------------------------------------

void THvMixerComm::OnSearchDevice(WORD index) {
    CommLog("[IPConf]search device(%u)", static_cast<unsigned>(index));
    OnMxrSearchDevice(index);
}

void THvMixerComm::OnSearchResult(DWORD result) {
    CommLog("[IPConf]search result(%u)", static_cast<unsigned>(result));
    // The owner learns only success (0) or failure (1): a result of 5 is logged as 5 and passed on
    // as 1.
    OnMxrSearchResult(DWORD{result == 0 ? 0u : 1u});
}

void THvMixerComm::OnChangeResult(DWORD result) {
    CommLog("[IPConf]ip-change result(%u)", static_cast<unsigned>(result));
    OnMxrChangeResult(DWORD{result == 0 ? 0u : 1u});
}

// --- the UDP channel --------------------------------------------------------------------

DWORD THvMixerComm::Open(WORD port) {
    CommLog("[IPConf]connect");
    if (IpConfSocket.load()) Close(true);
    // The pool is set up only after the old socket is gone, because that socket held the pool's
    // single buffer.
    if (!IpConfRecvQueue.Setup(Settings.UdpRecvBufferSize, 1)) return 1;
    auto* socket = new THvUdpSocket(Settings);
    socket->SetNicIp(LocalIPAddr);
    socket->SetPort(port);
    socket->SetRecvBuffer(IpConfRecvQueue.TakeFree());
    socket->SetRecvCallback([this](TUdpSocket* s, TSocketBuffer* b) {
        OnIpConfDatagram(b);
        // The one buffer goes back to the socket, cleared, whatever came.
        std::memset(b->Data, 0, b->Size);
        b->Length = 0;
        b->Pos = 0;
        s->SetRecvBuffer(b);
    });
    // The pointer is set before Open because OnIpConfDatagram drops whatever arrives while it is
    // null.
    IpConfSocket = socket;
    if (const DWORD r = socket->Open()) {
        CommLog("[Connect]udp error(%lu)", static_cast<unsigned long>(r));
        IpConfSocket = nullptr;
        delete socket;
        return r;
    }
    IpConfTimer = std::make_unique<THvOneShotTimer>([this] { OnIpConfTimer(); });
    return 0;
}

// May be called with no channel open: the exchange then yields null and the delete does nothing.
void THvMixerComm::Close(bool withLog) {
    if (withLog) CommLog("[IPConf]disconnect");
    // The socket first: its listener may still start the timer.
    delete IpConfSocket.exchange(nullptr);
    IpConfTimer.reset();
}

bool THvMixerComm::IsOpen() { return IpConfSocket.load() != nullptr; }

DWORD THvMixerComm::Send(const BYTE* buffer, DWORD length, int mode) {
    THvUdpSocket* socket = IpConfSocket.load();
    if (!socket) return 4;
    TSocketBuffer b;
    // The caller's bytes are wrapped, not copied here, so they must stay valid until Send returns;
    // the cast only satisfies the buffer's non-const pointer.
    b.Data = const_cast<BYTE*>(buffer);
    b.Size = length;
    b.Length = length;
    const std::string from =
        mode == CHvIpConfig::IUdpSocket::SEND_FROM_ADAPTER ? DottedHighFirst(LocalIPAddr.load()) : "";
    return socket->Send(Settings.DeviceSearchRemotePort, &b, from) == 0 ? 0 : 1;
}

CHvIpConfig::TPingResult THvMixerComm::PingMixer(DWORD hostOrder) {
    THvUdpSocket* socket = IpConfSocket.load();
    if (!socket) {
        WriteLog(EV_UDP_LOST, LOG_CAT_UI);
        return CHvIpConfig::TPingResult::Unknown;
    }
    switch (socket->Ping(hostOrder)) {
        case 0: return CHvIpConfig::TPingResult::Answers;
        case 2: return CHvIpConfig::TPingResult::Silent;
        default:
            // No echo can be sent from here: whether the address is free is not known.
            CommLog("[IPConf]address check not possible(%s)", DottedHighFirst(hostOrder).c_str());
            return CHvIpConfig::TPingResult::Unknown;
    }
}

// --- the timer --------------------------------------------------------------------------

DWORD THvMixerComm::StartTimer(DWORD intervalMs) {
    THvOneShotTimer* timer = IpConfTimer.get();
    // A running timer keeps its interval: a second start is refused with 0, and 1 means that this
    // call started it.
    if (!timer || timer->Enabled()) return 0;
    timer->Start(intervalMs);
    return 1;
}

void THvMixerComm::StopTimer(DWORD) {
    if (THvOneShotTimer* timer = IpConfTimer.get()) timer->Stop();
}

void THvMixerComm::OnIpConfDatagram(TSocketBuffer* buffer) {
    // Held throughout OnReceive, so IpConfSearchStop cannot take the object away in the middle of
    // a datagram. As the mutex is recursive, the same thread may call GetFoundDevice from within.
    std::lock_guard<std::recursive_mutex> lock(ipConfMutex_);
    if (IpConfig && IpConfSocket.load()) IpConfig->OnReceive(buffer->Data + buffer->Pos, buffer->Length);
}
