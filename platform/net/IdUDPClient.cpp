/*
 * Sends IPv4 datagrams from one socket, which Connect binds to a local address and port rather
 * than to a peer. The public methods take m_ and then call Open and Close, which rely on it being
 * held, so the descriptor and the bound flag change together. Sending needs an open socket but not
 * a bound one.
 */
#include "IdUDPClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
[[noreturn]] void Fail(const char* what, int error) {
    WSASetLastError(error);
    throw EIdSocketError(std::string(what) + ": " + std::strerror(error), error);
}
}  // namespace

TIdUDPClient::~TIdUDPClient() {
    std::lock_guard<std::mutex> lock(m_);
    Close();
}

void TIdUDPClient::Open() {
    int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) Fail("socket", errno);
    int one = 1;
    if (BroadcastEnabled && ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) < 0) {
        int e = errno;
        ::close(s);
        Fail("broadcast", e);
    }
    // Stored only once the options are set, so a failed Open leaves no descriptor behind.
    fd_ = s;
    bound_ = false;
}

void TIdUDPClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    bound_ = false;
}

void TIdUDPClient::SetActive(bool active) {
    std::lock_guard<std::mutex> lock(m_);
    // Activating an open client changes nothing, so a bound socket keeps its binding.
    if (active == (fd_ >= 0)) return;
    if (active) Open();
    else Close();
}

bool TIdUDPClient::Active() const {
    std::lock_guard<std::mutex> lock(m_);
    return fd_ >= 0;
}

bool TIdUDPClient::Connected() const {
    std::lock_guard<std::mutex> lock(m_);
    return bound_;
}

void TIdUDPClient::Connect() {
    std::lock_guard<std::mutex> lock(m_);
    if (fd_ < 0) Open();
    if (bound_) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(BoundPort);
    DWORD ip = 0;
    // An empty BoundIP leaves 0, the wildcard for all local addresses.
    if (!BoundIP.empty() && !IdParseIPv4(BoundIP, ip)) Fail("bind", EINVAL);
    a.sin_addr.s_addr = htonl(ip);
    // Only a named port is shared: a socket bound to a port the system picks
    // (or bound by its first send) must not be given one another socket holds.
    int one = 1;
    if (ReuseSocket && BoundPort != 0) ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) {
        // Saved first, since closing and reopening may change errno.
        int e = errno;
        // A socket that failed to bind stays usable unbound: start afresh.
        Close();
        Open();
        Fail("bind", e);
    }
    bound_ = true;
}

void TIdUDPClient::Disconnect() {
    std::lock_guard<std::mutex> lock(m_);
    if (!bound_) return;
    // A bound socket cannot be unbound, so a new one takes its place.
    Close();
    Open();
}

void TIdUDPClient::SendBuffer(const std::string& ip, WORD port, const BYTE* data, size_t length) {
    std::lock_guard<std::mutex> lock(m_);
    if (fd_ < 0) Fail("send", ENOTCONN);
    DWORD to = 0;
    if (!IdParseIPv4(ip, to)) Fail("send", EINVAL);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(to);
    if (::sendto(fd_, data, length, 0, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) Fail("sendto", errno);
}

void TIdUDPClient::Broadcast(const BYTE* data, size_t length, WORD port, const std::string& ip) {
    // Takes no lock here: SendBuffer locks m_, which is not recursive.
    SendBuffer(ip, port, data, length);
}
