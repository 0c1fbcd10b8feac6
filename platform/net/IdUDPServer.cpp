#include "IdUDPServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {
// The largest UDP payload over IPv4.
constexpr size_t kMaxDatagram = 65507;
}  // namespace

TIdUDPServer::~TIdUDPServer() {
    SetActive(false);
    if (listener_.joinable()) {
        if (IsListenerThread()) {
            listener_.detach();
            return;  // the thread still runs; it ends at its next check
        }
        listener_.join();
    }
    CloseDescriptors();
}

void TIdUDPServer::CloseDescriptors() {
    for (int* fd : {&fd_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool TIdUDPServer::IsListenerThread() const { return listener_.get_id() == std::this_thread::get_id(); }

void TIdUDPServer::SetActive(bool active) {
    std::lock_guard<std::mutex> lock(m_);
    if (active == active_.load()) return;
    if (!active) {
        Stop();
        return;
    }
    if (listener_.joinable()) {  // a listener that stopped itself earlier
        listener_.join();
        CloseDescriptors();
    }

    int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        WSASetLastError(errno);
        throw EIdSocketError("socket", errno);
    }
    auto fail = [s](const char* what) {
        int e = errno;
        ::close(s);
        WSASetLastError(e);
        throw EIdSocketError(std::string(what) + ": " + std::strerror(e), e);
    };
    int one = 1;
    // Only a named port is shared: with SO_REUSEADDR the system may hand out
    // a port another such socket holds, and the datagrams meant for one
    // would go to the other.
    if (ReuseSocket && DefaultPort != 0) ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (BroadcastEnabled && ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) < 0) fail("broadcast");
    // Each datagram comes with the count of those the system dropped before
    // it, so that none is lost unseen.
    ::setsockopt(s, SOL_SOCKET, SO_RXQ_OVFL, &one, sizeof one);
    if (ReceiveBufferBytes > 0) ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes, sizeof ReceiveBufferBytes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(DefaultPort);
    DWORD bound = 0;
    if (!BoundIP.empty()) IdParseIPv4(BoundIP, bound);
    a.sin_addr.s_addr = htonl(bound);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) fail("bind");
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    boundPort_.store(ntohs(a.sin_port));

    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) fail("pipe");
    fd_ = s;
    active_.store(true);
    listener_ = std::thread([this, s, w = wake_[0]] { Listen(s, w); });
    if (OnStatus) OnStatus(hsConnected, "Listening.");
}

void TIdUDPServer::SendBuffer(const std::string& ip, WORD port, const BYTE* data, size_t length,
                              const std::string& sourceIp) {
    std::lock_guard<std::mutex> lock(m_);
    auto fail = [](const char* what, int e) {
        WSASetLastError(e);
        throw EIdSocketError(std::string(what) + ": " + std::strerror(e), e);
    };
    if (!active_.load() || fd_ < 0) fail("send", ENOTCONN);
    DWORD to = 0, from = 0;
    if (!IdParseIPv4(ip, to)) fail("send", EINVAL);
    if (!sourceIp.empty() && !IdParseIPv4(sourceIp, from)) fail("send", EINVAL);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(to);
    iovec io{const_cast<BYTE*>(data), length};
    msghdr msg{};
    msg.msg_name = &a;
    msg.msg_namelen = sizeof a;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (from != 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(from);
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    if (::sendmsg(fd_, &msg, 0) < 0) fail("sendmsg", errno);
}

void TIdUDPServer::Stop() {
    active_.store(false);
    if (wake_[1] >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    if (listener_.joinable() && !IsListenerThread()) listener_.join();
    // From the listener itself the thread ends after this delivery; its
    // descriptors are closed here only once it has been joined.
    if (IsListenerThread()) return;
    CloseDescriptors();
    boundPort_.store(0);
    if (OnStatus) OnStatus(hsDisconnected, "Stopped.");
}

void TIdUDPServer::Listen(int fd, int wakeFd) {
    // A datagram is read into room for the largest one and handed on as its
    // own bytes: growing the array back to that room for every datagram would
    // clear it all each time, some 64 KB for a meter packet of 1 KB.
    std::unique_ptr<BYTE[]> room(new BYTE[kMaxDatagram]);
    TIdBytes data;
    TIdSocketHandle binding;
    binding.Port = boundPort_.load();
    binding.IP = BoundIP.empty() ? "0.0.0.0" : BoundIP;
    bool peerKnown = false;
    std::uint32_t droppedSoFar = 0;
    pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    while (active_.load()) {
        const int limit = OnWaitLimit ? OnWaitLimit() : -1;
        int r = ::poll(p, 2, limit < 0 ? -1 : limit);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (r == 0) continue;  // the limit: the owner is asked again
        if (p[1].revents) break;
        if (!(p[0].revents & POLLIN)) continue;
        sockaddr_in from{};
        iovec io{room.get(), kMaxDatagram};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        ssize_t n = ::recvmsg(fd, &msg, 0);
        if (n < 0) continue;
        // The system's count is of the socket's whole life; a datagram
        // queued before any was dropped carries none.
        binding.DroppedBefore = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SO_RXQ_OVFL) continue;
            std::uint32_t dropped;
            std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
            binding.DroppedBefore = dropped - droppedSoFar;
            droppedSoFar = dropped;
        }
        data.assign(room.get(), room.get() + n);
        // Datagrams mostly come from one sender: its text is made once.
        const DWORD peer = ntohl(from.sin_addr.s_addr);
        if (!peerKnown || peer != binding.PeerAddress) {
            binding.PeerAddress = peer;
            binding.PeerIP = IdIPv4ToText(peer);
            peerKnown = true;
        }
        binding.PeerPort = ntohs(from.sin_port);
        if (active_.load() && OnUDPRead) OnUDPRead(data, binding);
    }
}
