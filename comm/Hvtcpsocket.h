// The command connection: a TCP client with its own receive thread that
// fills one armed buffer at a time with exactly the requested number of
// bytes and hands it to the receive callback.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Hvthread.h"
#include "IdTCPClient.h"
#include "Socketbufferqueue.h"

// The main window's data-switch flag: set while it takes over a loaded data
// file. While it is set, a dropped connection is reported only for a socket
// that has not been closed by its owner.
extern std::atomic<int> DataSwitchFlag;

class TTcpSocket {
public:
    using TRecvCallback = std::function<bool(TTcpSocket*, TSocketBuffer*)>;
    using TCloseCallback = std::function<void(TTcpSocket*)>;

    virtual ~TTcpSocket() = default;  // a derived socket closes itself

    // 0 connected, 1 failed or opened before.
    virtual DWORD Open() = 0;
    virtual void Close() = 0;
    // 0 written, 1 no client, 4 not connected, 3 buffer invalid, 5 buffer empty.
    virtual DWORD Send(TSocketBuffer* buffer) = 0;
    // The local address of the connection, network order; 0 when not connected.
    virtual DWORD GetLocalIp() = 0;
    virtual void SetNicIp(DWORD hostOrder) { LocalIp = hostOrder; }
    virtual void SetRemoteIp(DWORD firstOctetLow) { RemoteIp = firstOctetLow; }
    virtual void SetPort(WORD port) { Port = port; }
    // Arms the buffer: the receive thread fills Length bytes at Data + Pos,
    // disarms it and calls the receive callback.
    virtual void StartReceive(TSocketBuffer* buffer) { RecvBuffer.store(buffer); }
    virtual void SetRecvCallback(TRecvCallback callback) { RecvCallback = std::move(callback); }
    virtual void SetCloseCallback(TCloseCallback callback) { CloseCallback = std::move(callback); }

    DWORD LocalIp = 0;   // host order: first octet in the highest byte
    DWORD RemoteIp = 0;  // first octet in the lowest byte
    WORD Port = 0;
    std::atomic<TSocketBuffer*> RecvBuffer{nullptr};
    TRecvCallback RecvCallback;
    TCloseCallback CloseCallback;
};

class THvTcpSocket;

// The receive thread of one socket: cycles back to back, no wake-up event.
// Its read waits for the mixer's bytes without a time limit, so a quiet link
// costs it no turns; asking it to end (TerminateWait, the destructor) ends
// that wait.
class TTcpRecv : public THvThread<THvTcpSocket> {
public:
    explicit TTcpRecv(THvTcpSocket* owner) : THvThread<THvTcpSocket>(owner, nullptr) {}
    ~TTcpRecv() override;
    bool IsCurrentThread() const { return runningOn_.load() == std::this_thread::get_id(); }
    TWaitResult TerminateWait() override;

protected:
    void PrepareThread() override { runningOn_.store(std::this_thread::get_id()); }
    bool BeginEvent() override { return true; }
    void ExecEvent() override;

private:
    std::atomic<std::thread::id> runningOn_{};
    TIdReadWake wake_;
};

class THvTcpSocket : public TTcpSocket {
public:
    THvTcpSocket(DWORD connectTimeoutMs, DWORD readTimeoutMs)
        : connectTimeoutMs_(connectTimeoutMs), readTimeoutMs_(readTimeoutMs) {}
    ~THvTcpSocket() override;

    DWORD Open() override;
    // Stops the receive thread and disconnects; the client stays, so a closed
    // socket is not opened again. Safe from any thread, the receive thread
    // included, and more than once.
    void Close() override;
    DWORD Send(TSocketBuffer* buffer) override;
    DWORD GetLocalIp() override;
    // The local TCP port of the connection, 0 when not connected.
    WORD GetLocalPort();
    bool IsConnected();
    // Whether the connection ended without its owner closing it: the mixer
    // ended it, or a read or a write failed.
    bool EndedByPeer() const;

    // Raised by the client while it connects: (re)starts the receive thread.
    void OnTcpConnected();
    // Only the disconnected status is acted on: the close callback runs.
    void OnTcpStatus(TIdStatus status, const std::string& text);

private:
    friend class TTcpRecv;
    // One read, ended early by `wake`; false when the connection is gone and
    // the thread should end.
    bool ReceiveOnce(const TIdReadWake& wake);
    // Stops a receive thread: waits for it unless the caller is that thread,
    // which is only asked to end and kept until the socket goes.
    void StopThread(std::unique_ptr<TTcpRecv> thread);

    const DWORD connectTimeoutMs_;
    const DWORD readTimeoutMs_;
    std::unique_ptr<TIdTCPClient> client_;
    std::atomic<bool> handlersInstalled_{false};
    std::mutex threadMutex_;
    std::mutex closeMutex_;
    std::unique_ptr<TTcpRecv> recvThread_;
    std::vector<std::unique_ptr<TTcpRecv>> retired_;
};

TTcpSocket* NewTcpSocket(DWORD connectTimeoutMs, DWORD readTimeoutMs);
void DeleteTcpSocket(TTcpSocket** socket);

// Dotted texts of the two address forms.
std::string DottedHighFirst(DWORD hostOrder);
std::string DottedLowFirst(DWORD firstOctetLow);
