// The datagram socket: a listener on a port (all local addresses, broadcast
// enabled) that fills one armed buffer per datagram, a broadcast sender, and
// the reachability test by ICMP echo.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Hvcommsettings.h"
#include "IdUDPServer.h"
#include "Socketbufferqueue.h"

class TUdpSocket {
public:
    using TRecvCallback = std::function<void(TUdpSocket*, TSocketBuffer*)>;
    // On the listener before each wait for a datagram: the longest that wait
    // may last (ms, -1 no limit); asked again when such a wait ends with none.
    using TWaitCallback = std::function<int(TUdpSocket*)>;

    virtual ~TUdpSocket() = default;  // a derived socket closes itself

    // 0 open, 1 already open (or the port could not be bound).
    virtual DWORD Open() = 0;
    virtual void Close() = 0;
    // Broadcasts the buffer's Length bytes to `port` from the listening
    // socket (its port is the source port), from `localAddress` (dotted;
    // empty: the system's choice). 0 sent, 1 failure.
    virtual DWORD Send(WORD port, TSocketBuffer* buffer, const std::string& localAddress) = 0;
    // ICMP echo to an IPv4 address (host order): 0 reachable, 2 no answer,
    // 1 socket not open or no ICMP available.
    virtual DWORD Ping(DWORD hostOrder) = 0;
    virtual void SetNicIp(DWORD hostOrder) { LocalIp = hostOrder; }
    virtual void SetPort(WORD port) { Port = port; }
    virtual void SetRecvBuffer(TSocketBuffer* buffer) { RecvBuffer.store(buffer); }
    // Set before Open: the listener reads it.
    virtual void SetRecvCallback(TRecvCallback callback) { RecvCallback = std::move(callback); }
    virtual void SetWaitCallback(TWaitCallback callback) { WaitCallback = std::move(callback); }

    DWORD LocalIp = 0;
    WORD Port = 0;
    std::atomic<TSocketBuffer*> RecvBuffer{nullptr};
    TRecvCallback RecvCallback;
    TWaitCallback WaitCallback;
};

class THvUdpSocket : public TUdpSocket {
public:
    explicit THvUdpSocket(const THvCommSettings& settings) : settings_(settings) {}
    ~THvUdpSocket() override;

    DWORD Open() override;
    void Close() override;
    DWORD Send(WORD port, TSocketBuffer* buffer, const std::string& localAddress) override;
    DWORD Ping(DWORD hostOrder) override;

    // Datagrams are taken only from this sender (IPv4, host order); 0 takes
    // any. Others are counted and reported to OnRefused, never delivered.
    void SetAcceptAddress(DWORD hostOrder) { acceptFrom_.store(hostOrder); }
    std::function<void(TUdpSocket*, DWORD sourceHostOrder)> OnRefused;
    DWORD RefusedCount() const { return refused_.load(); }
    // Datagrams the system dropped on the socket (its buffer full, from any
    // sender) since the last call; the receive callback may ask.
    DWORD TakeSystemDropped() { return systemDropped_.exchange(0); }
    // The port the listener is bound to (the system's choice when Port is 0).
    WORD BoundPort() const;

    // Raised by the listener for each datagram.
    void OnUdpRead(const TIdBytes& data, const TIdSocketHandle& binding);

private:
    const THvCommSettings settings_;
    std::unique_ptr<TIdUDPServer> server_;
    std::mutex closeMutex_;
    std::atomic<DWORD> acceptFrom_{0};
    std::atomic<DWORD> refused_{0};
    std::atomic<DWORD> systemDropped_{0};
};

TUdpSocket* NewUdpSocket(const THvCommSettings& settings);
void DeleteUdpSocket(TUdpSocket** socket);
