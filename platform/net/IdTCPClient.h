// TCP client of the socket package, on a POSIX stream socket.
//
// Connect binds the local address when one is given, connects with a time
// limit and raises OnConnected and OnStatus(hsConnected). The I/O handler
// reads exact byte counts through an input buffer with a read time-out (a
// time-out keeps the partial bytes for the next read) and writes whole byte
// runs. Disconnect may be called from any thread while another thread reads
// or writes: it shuts the connection down, which wakes a blocked reader, and
// the descriptor itself is released only by the next Connect or the
// destructor.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "IdGlobal.h"

class TIdTCPClient;

// Ends a read that waits without a time limit (TIdIOHandler::WaitReadBytes)
// from any thread. Once woken it stays woken: a read given it afterwards
// returns at once. One a waiting thread.
class TIdReadWake {
public:
    TIdReadWake();
    ~TIdReadWake();
    TIdReadWake(const TIdReadWake&) = delete;
    TIdReadWake& operator=(const TIdReadWake&) = delete;
    void Wake();

private:
    friend class TIdIOHandler;
    int fd_ = -1;  // an event descriptor, readable once woken; -1 when none could be made
};

// Bytes received and not yet taken by a read.
class TIdBuffer {
public:
    size_t Size() const;
    void Clear();

private:
    friend class TIdIOHandler;
    // Makes room for `more` bytes after the tail; compacts first.
    BYTE* Reserve(size_t more);
    mutable std::mutex m_;
    std::unique_ptr<BYTE[]> buf_;
    size_t cap_ = 0;
    size_t head_ = 0;  // first unread byte
    size_t tail_ = 0;  // end of the unread bytes
};

class TIdIOHandler {
public:
    // Reads exactly `count` bytes. Raises EIdReadTimeout when ReadTimeout ms
    // pass first (the bytes that arrived stay in InputBuffer),
    // EIdConnClosedGracefully when the peer closed, EIdNotConnected when the
    // client is not connected, EIdSocketError on other failures.
    void ReadBytes(TIdBytes& buffer, int count, bool append = true);
    void ReadBytes(BYTE* dest, size_t count);
    // The same, but a read timeout returns false instead of raising
    // EIdReadTimeout (the bytes that arrived stay in InputBuffer): for a
    // reader that waits in turns of ReadTimeout, to whom a timeout is no
    // failure. Every other failure raises as ReadBytes does.
    bool TryReadBytes(BYTE* dest, size_t count);
    // The same without ReadTimeout: waits until the bytes are there or
    // `wake` is woken, false then (the bytes that arrived stay in
    // InputBuffer): for a reader that should not turn while nothing comes
    // and must still end when asked. Without an event descriptor it reads
    // as TryReadBytes does.
    bool WaitReadBytes(BYTE* dest, size_t count, const TIdReadWake& wake);
    // Returns once every byte has been handed to the system.
    void Write(const TIdBytes& bytes);
    void Write(const BYTE* data, size_t length);
    TIdBuffer* InputBuffer() { return &input_; }
    bool Connected() const;

    int ReadTimeout = -1;  // ms; negative waits without limit
    // Nagle's algorithm; off sets TCP_NODELAY on the connection.
    bool UseNagle = true;

private:
    friend class TIdTCPClient;
    explicit TIdIOHandler(TIdTCPClient* owner) : owner_(owner) {}
    // Buffers at least `count` bytes; false when ReadTimeout passed first,
    // or, given a wake, when it was woken (no time limit then).
    bool FillUntil(size_t count, const TIdReadWake* wake = nullptr);
    // Fills, then moves the first `count` bytes to `dest`.
    bool TakeBytes(BYTE* dest, size_t count, const TIdReadWake* wake);
    TIdTCPClient* owner_;
    TIdBuffer input_;
};

class TIdTCPClient {
public:
    TIdTCPClient();
    ~TIdTCPClient();
    TIdTCPClient(const TIdTCPClient&) = delete;
    TIdTCPClient& operator=(const TIdTCPClient&) = delete;

    std::string BoundIP;  // dotted; empty or "0.0.0.0" binds no address
    std::string Host;     // dotted IPv4
    WORD Port = 0;
    int ConnectTimeout = 0;  // ms; 0 waits as long as the system does
    int ReadTimeout = -1;    // ms, copied to the I/O handler by Connect

    std::function<void()> OnConnected;
    std::function<void(TIdStatus, const std::string&)> OnStatus;

    // Raises EIdConnectTimeout or EIdSocketError on failure.
    void Connect();
    bool Connected() const { return connected_.load(); }
    // Shuts the connection down and raises OnStatus(hsDisconnected) when it
    // was connected. Safe from any thread; does nothing a second time.
    void Disconnect();
    TIdIOHandler* IOHandler() { return &io_; }

    // The local and remote ends of the connection (host order), 0 when none.
    DWORD LocalAddress() const { return localAddr_.load(); }
    // The system's descriptor of the connection, -1 when none.
    int Handle() const { return fd_.load(); }
    WORD LocalPort() const { return localPort_.load(); }

private:
    friend class TIdIOHandler;
    void MarkClosed() { connected_.store(false); }
    void Release();

    std::atomic<int> fd_{-1};
    std::atomic<bool> connected_{false};
    std::atomic<DWORD> localAddr_{0};
    std::atomic<WORD> localPort_{0};
    std::mutex writeMutex_;
    TIdIOHandler io_{this};
};
