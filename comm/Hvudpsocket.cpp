#include "Hvudpsocket.h"

#include <arpa/inet.h>

#include <cstring>

#include "Icmp.h"
#include "Process.h"

TUdpSocket* NewUdpSocket(const THvCommSettings& settings) { return new THvUdpSocket(settings); }

void DeleteUdpSocket(TUdpSocket** socket) {
    if (!socket) return;
    delete *socket;
    *socket = nullptr;
}

THvUdpSocket::~THvUdpSocket() {
    Close();
    server_.reset();
}

DWORD THvUdpSocket::Open() {
    if (server_ && server_->Active()) return 1;
    server_ = std::make_unique<TIdUDPServer>();
    server_->DefaultPort = Port;
    server_->BroadcastEnabled = true;
    server_->ReceiveBufferBytes = static_cast<int>(settings_.UdpSocketBufferBytes);
    server_->OnUDPRead = [this](const TIdBytes& d, const TIdSocketHandle& b) { OnUdpRead(d, b); };
    if (WaitCallback) server_->OnWaitLimit = [this] { return WaitCallback(this); };
    try {
        server_->SetActive(true);
    } catch (const EIdException&) {
        server_.reset();
        return 1;
    }
    return 0;
}

void THvUdpSocket::Close() {
    // The error close and the teardown may close at once from two threads.
    std::lock_guard<std::mutex> lock(closeMutex_);
    // The listener is stopped first, so no datagram is delivered afterwards.
    if (server_) {
        server_->SetActive(false);
        if (!server_->IsListenerThread()) {
            server_->OnUDPRead = nullptr;
            server_->OnWaitLimit = nullptr;
        }
    }
}

WORD THvUdpSocket::BoundPort() const { return server_ ? server_->BoundPort() : 0; }

DWORD THvUdpSocket::Send(WORD port, TSocketBuffer* buffer, const std::string& localAddress) {
    if (!server_ || !server_->Active()) return 1;
    if (!buffer || !buffer->Data || buffer->Size == 0 || buffer->Pos >= buffer->Size || buffer->Length > buffer->Size ||
        buffer->Length == 0)
        return 1;
    // The datagram leaves from the listening socket itself: its source port
    // is the port the answers come back to, and no second socket bound to
    // the same port can take those answers away from the listener.
    try {
        server_->SendBuffer(settings_.BroadcastAddress, port, buffer->Data, buffer->Length, localAddress);
    } catch (const EIdException&) {
        return 1;
    }
    return 0;
}

void THvUdpSocket::OnUdpRead(const TIdBytes& data, const TIdSocketHandle& binding) {
    if (!server_ || !server_->Active() || !RecvCallback) return;
    if (binding.DroppedBefore) systemDropped_.fetch_add(binding.DroppedBefore);
    const DWORD accept = acceptFrom_.load();
    if (accept != 0 && binding.PeerAddress != accept) {
        refused_.fetch_add(1);
        if (OnRefused) OnRefused(this, binding.PeerAddress);
        return;
    }
    TSocketBuffer* b = RecvBuffer.load();
    if (!b || !b->Data || b->Pos > b->Size || data.size() > b->Size - b->Pos) return;  // stays armed
    RecvBuffer.store(nullptr);
    b->Length = static_cast<DWORD>(data.size());
    std::memcpy(b->Data + b->Pos, data.data(), data.size());
    RecvCallback(this, b);
}

DWORD THvUdpSocket::Ping(DWORD hostOrder) {
    if (!server_ || !server_->Active()) return 1;
    // Forget the cached hardware address first, so the echo really asks the
    // network. The tool runs by absolute path without a shell; without it
    // (or without the right to change the cache) the step is skipped.
    if (!settings_.AddressCacheTool.empty()) {
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", (hostOrder >> 24) & 0xFF, (hostOrder >> 16) & 0xFF,
                      (hostOrder >> 8) & 0xFF, hostOrder & 0xFF);
        RunSystemTool(settings_.AddressCacheTool, {"-d", text}, settings_.AddressCacheSettleMs);
    }
    Sleep(settings_.AddressCacheSettleMs);
    HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) return 1;
    BYTE request[32] = {};
    std::memcpy(request, "ICMP SEND DATA", 14);
    BYTE reply[60];
    IP_OPTION_INFORMATION options{};
    options.Ttl = settings_.EchoTtl;
    DWORD n = IcmpSendEcho(icmp, htonl(hostOrder), request, sizeof request, &options, reply, sizeof reply,
                           settings_.EchoTimeoutMs);
    IcmpCloseHandle(icmp);
    if (n == 0) return 2;
    const ULONG status = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply)->Status;
    if (status == IP_DEST_NET_UNREACHABLE || status == IP_DEST_HOST_UNREACHABLE || status == IP_REQ_TIMED_OUT) return 2;
    return 0;
}
