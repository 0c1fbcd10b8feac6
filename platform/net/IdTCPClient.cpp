/*
 * Runs a TCP connection on a non-blocking socket and waits in poll wherever a call would block.
 * Connect publishes the descriptor and then the connected flag; reads go through FillUntil, which
 * appends received bytes to the input buffer, and TakeBytes, which copies them out once the full
 * count is there. Failed transfers only clear the flag and Disconnect only shuts the socket down,
 * so the descriptor number cannot pass to another socket until Release closes it.
 */
#include "IdTCPClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Least room offered to a recv, so a read of a few bytes also collects what is already queued
// behind them.
constexpr size_t kRecvChunk = 64 * 1024;

// Takes the error as a value because building the message could change errno. The caller gets it
// both in the exception and from WSAGetLastError.
[[noreturn]] void ThrowSocketError(const char* what, int error) {
    WSASetLastError(error);
    throw EIdSocketError(std::string(what) + ": " + std::strerror(error), error);
}

// Milliseconds left until `deadline` for poll; -1 when there is no deadline.
int RemainingMs(bool limited, Clock::time_point deadline) {
    if (!limited) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0, so poll still looks once without waiting; a negative value would
    // make it wait without limit.
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// --- TIdBuffer -------------------------------------------------------------------

size_t TIdBuffer::Size() const {
    std::lock_guard<std::mutex> lock(m_);
    return tail_ - head_;
}

void TIdBuffer::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    head_ = tail_ = 0;
}

// The caller holds m_ and advances tail_ itself. Capacity doubles until the request fits: with 10
// unread bytes in 65536 and 65536 more wanted, 65526 are free, so it grows to 131072. The returned
// pointer is good only until the next call.
BYTE* TIdBuffer::Reserve(size_t more) {
    if (head_ > 0) {
        std::memmove(buf_.get(), buf_.get() + head_, tail_ - head_);
        tail_ -= head_;
        head_ = 0;
    }
    if (cap_ - tail_ < more) {
        size_t cap = cap_ ? cap_ : kRecvChunk;
        while (cap - tail_ < more) cap *= 2;
        std::unique_ptr<BYTE[]> grown(new BYTE[cap]);
        if (tail_) std::memcpy(grown.get(), buf_.get(), tail_);
        buf_ = std::move(grown);
        cap_ = cap;
    }
    return buf_.get() + tail_;
}

// --- TIdReadWake -----------------------------------------------------------------

TIdReadWake::TIdReadWake() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

TIdReadWake::~TIdReadWake() {
    if (fd_ >= 0) ::close(fd_);
}

void TIdReadWake::Wake() {
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // Never read back: the descriptor stays readable.
    [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
}

// --- TIdIOHandler ----------------------------------------------------------------

bool TIdIOHandler::Connected() const { return owner_->Connected(); }

bool TIdIOHandler::FillUntil(size_t count, const TIdReadWake* wake) {
    const int wakeFd = wake ? wake->fd_ : -1;
    // A usable wake descriptor replaces the time limit. The deadline is set once for the whole
    // read, so bytes trickling in do not extend it.
    const bool limited = wakeFd < 0 && ReadTimeout >= 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? ReadTimeout : 0);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(input_.m_);
            // Tested before the connection state, so bytes already buffered can still be read
            // after the peer has closed.
            if (input_.tail_ - input_.head_ >= count) return true;
        }
        const int fd = owner_->fd_.load();
        if (fd < 0 || !owner_->Connected()) throw EIdNotConnected();

        pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        int r = ::poll(p, wakeFd >= 0 ? 2 : 1, RemainingMs(limited, deadline));
        if (r < 0) {
            if (errno == EINTR) continue;
            ThrowSocketError("poll", errno);
        }
        // Without a wake descriptor only the first entry is polled and the second keeps its zero
        // revents. A wake wins over data that arrived at the same moment.
        if (r == 0 || p[1].revents != 0) return false;

        ssize_t n;
        {
            std::lock_guard<std::mutex> lock(input_.m_);
            size_t want = count > input_.tail_ - input_.head_ ? count - (input_.tail_ - input_.head_) : 0;
            // For a count of 100000 with 30000 buffered, 70000 are wanted and asked for; smaller
            // needs are raised to 65536. The room is thus never 0, and a recv result of 0 can only
            // mean that the peer closed.
            size_t room = want > kRecvChunk ? want : kRecvChunk;
            BYTE* at = input_.Reserve(room);
            // Must not block, because the buffer's lock is held and Size or Clear on another
            // thread would wait with it.
            n = ::recv(fd, at, room, MSG_DONTWAIT);
            if (n > 0) input_.tail_ += static_cast<size_t>(n);
        }
        if (n == 0) {
            owner_->MarkClosed();
            throw EIdConnClosedGracefully();
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            int e = errno;
            owner_->MarkClosed();
            ThrowSocketError("recv", e);
        }
    }
}

bool TIdIOHandler::TryReadBytes(BYTE* dest, size_t count) { return TakeBytes(dest, count, nullptr); }

bool TIdIOHandler::WaitReadBytes(BYTE* dest, size_t count, const TIdReadWake& wake) {
    return TakeBytes(dest, count, &wake);
}

bool TIdIOHandler::TakeBytes(BYTE* dest, size_t count, const TIdReadWake* wake) {
    if (count == 0) return true;
    if (!FillUntil(count, wake)) return false;
    // Needs a single reader at a time: FillUntil counted the bytes under an earlier lock, and they
    // must still be there.
    std::lock_guard<std::mutex> lock(input_.m_);
    std::memcpy(dest, input_.buf_.get() + input_.head_, count);
    input_.head_ += count;
    // An emptied buffer starts again at the front, which spares Reserve a move.
    if (input_.head_ == input_.tail_) input_.head_ = input_.tail_ = 0;
    return true;
}

void TIdIOHandler::ReadBytes(BYTE* dest, size_t count) {
    if (!TryReadBytes(dest, count)) throw EIdReadTimeout();
}

void TIdIOHandler::ReadBytes(TIdBytes& buffer, int count, bool append) {
    if (count <= 0) return;
    if (!append) buffer.clear();
    size_t at = buffer.size();
    // Filling before the resize keeps a timeout from leaving unfilled bytes at the end of the
    // caller's array. The read below then finds everything buffered and only copies.
    if (!FillUntil(static_cast<size_t>(count))) throw EIdReadTimeout();
    buffer.resize(at + static_cast<size_t>(count));
    ReadBytes(buffer.data() + at, static_cast<size_t>(count));
}

void TIdIOHandler::Write(const TIdBytes& bytes) { Write(bytes.data(), bytes.size()); }

void TIdIOHandler::Write(const BYTE* data, size_t length) {
    // Held for the whole run, so the bytes of two writing threads do not mix.
    std::lock_guard<std::mutex> lock(owner_->writeMutex_);
    size_t done = 0;
    while (done < length) {
        const int fd = owner_->fd_.load();
        if (fd < 0 || !owner_->Connected()) throw EIdNotConnected();
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a SIGPIPE, which
        // would end the process by default.
        ssize_t n = ::send(fd, data + done, length - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR)) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            // The send buffer is full, and ReadTimeout does not apply here. A Disconnect ends this
            // wait through its shutdown, and the check at the top of the loop then raises
            // EIdNotConnected.
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) ThrowSocketError("poll", errno);
            continue;
        }
        int e = n < 0 ? errno : EPIPE;
        owner_->MarkClosed();
        ThrowSocketError("send", e);
    }
}

// --- TIdTCPClient ----------------------------------------------------------------

TIdTCPClient::TIdTCPClient() = default;

TIdTCPClient::~TIdTCPClient() {
    connected_.store(false);
    Release();
}

void TIdTCPClient::Release() {
    // The exchange hands the descriptor to one caller only, so it is closed once.
    int fd = fd_.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

void TIdTCPClient::Connect() {
    if (connected_.load()) throw EIdException("Already connected.");
    Release();
    // Unread bytes of the previous connection must not appear at the start of the new stream.
    io_.InputBuffer()->Clear();

    DWORD remote = 0;
    if (!IdParseIPv4(Host, remote)) ThrowSocketError("host", EINVAL);

    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) ThrowSocketError("socket", errno);
    // Until fd_ is set the socket belongs to this call alone, so each failure has to close it
    // here.
    auto fail = [s](const char* what, int error) {
        ::close(s);
        ThrowSocketError(what, error);
    };

    DWORD local = 0;
    if (!BoundIP.empty() && IdParseIPv4(BoundIP, local) && local != 0) {
        sockaddr_in b{};
        b.sin_family = AF_INET;
        // The port stays 0, so the system picks one.
        b.sin_addr.s_addr = htonl(local);
        if (::bind(s, reinterpret_cast<sockaddr*>(&b), sizeof b) < 0) fail("bind", errno);
    }

    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(Port);
    a.sin_addr.s_addr = htonl(remote);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) {
        if (errno != EINPROGRESS) fail("connect", errno);
        pollfd p{s, POLLOUT, 0};
        int r;
        do {
            r = ::poll(&p, 1, ConnectTimeout > 0 ? ConnectTimeout : -1);
        } while (r < 0 && errno == EINTR);
        if (r < 0) fail("poll", errno);
        if (r == 0) {
            ::close(s);
            WSASetLastError(ETIMEDOUT);
            throw EIdConnectTimeout();
        }
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len);
        // Becoming writable only says that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        if (err != 0) fail("connect", err);
    }

    int one = 1;
    if (!io_.UseNagle) ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    sockaddr_in me{};
    socklen_t len = sizeof me;
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&me), &len) == 0) {
        localAddr_.store(ntohl(me.sin_addr.s_addr));
        localPort_.store(ntohs(me.sin_port));
    }

    io_.ReadTimeout = ReadTimeout;
    // Stored before the flag, so a thread that sees Connected finds the descriptor. The callbacks
    // come last and can already read and write.
    fd_.store(s);
    connected_.store(true);
    if (OnConnected) OnConnected();
    if (OnStatus) OnStatus(hsConnected, "Connected.");
}

void TIdTCPClient::Disconnect() {
    // Only the call that finds the flag set raises the status. After a failed transfer has cleared
    // it, the socket is still shut down but no status follows.
    bool was = connected_.exchange(false);
    int fd = fd_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    if (was && OnStatus) OnStatus(hsDisconnected, "Disconnected.");
}
