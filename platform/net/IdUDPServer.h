// UDP server of the socket package: a socket bound to a port on all local
// addresses (or to the given bindings) and a listener thread that delivers
// every datagram to OnUDPRead with the sender's address.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "IdGlobal.h"

// The receiving socket and the sender of the datagram being delivered.
struct TIdSocketHandle {
    std::string IP;      // local address the socket is bound to
    WORD Port = 0;       // local port
    std::string PeerIP;  // sender of the datagram
    WORD PeerPort = 0;
    DWORD PeerAddress = 0;  // sender, host order
    // Datagrams the system dropped on this socket (its receive buffer full)
    // since the one delivered before this, from any sender.
    DWORD DroppedBefore = 0;
};

class TIdUDPServer {
public:
    TIdUDPServer() = default;
    ~TIdUDPServer();
    TIdUDPServer(const TIdUDPServer&) = delete;
    TIdUDPServer& operator=(const TIdUDPServer&) = delete;

    WORD DefaultPort = 0;  // 0 lets the system choose (see BoundPort)
    std::string BoundIP;   // empty: all local addresses
    bool BroadcastEnabled = false;
    bool ReuseSocket = true;  // SO_REUSEADDR on a named DefaultPort
    // The room asked for the datagrams that wait to be read; 0 keeps the
    // system's default. The system caps it (net.core.rmem_max) and keeps
    // twice what it grants for its own bookkeeping.
    int ReceiveBufferBytes = 0;

    // Called on the listener thread for every datagram. The bytes are valid
    // only during the call.
    std::function<void(const TIdBytes&, const TIdSocketHandle&)> OnUDPRead;
    std::function<void(TIdStatus, const std::string&)> OnStatus;
    // Called on the listener thread before each wait for a datagram: the
    // longest that wait may last, in ms (-1: no limit, as without it). A
    // wait it limited that ends with no datagram is followed by the next
    // call, so the owner acts at a moment of its own on this thread, and a
    // quiet socket costs no turns while the owner has no moment to keep.
    std::function<int()> OnWaitLimit;

    // Activating binds the socket and starts the listener; raises
    // EIdSocketError when the socket cannot be bound. Deactivating stops the
    // listener (from the listener thread itself it only asks it to stop).
    void SetActive(bool active);
    bool Active() const { return active_.load(); }
    WORD BoundPort() const { return boundPort_.load(); }
    // True on the listener thread.
    bool IsListenerThread() const;
    // Sends a datagram from the listening socket (so answers to its port come
    // back to it), to `ip` and `port`; with `sourceIp` the datagram leaves
    // from that local address (and, for a broadcast, from its interface).
    // Raises EIdSocketError; the server must be active.
    void SendBuffer(const std::string& ip, WORD port, const BYTE* data, size_t length,
                    const std::string& sourceIp = std::string());

private:
    void Listen(int fd, int wakeFd);
    void Stop();
    void CloseDescriptors();

    std::mutex m_;  // activation and the handlers
    std::atomic<bool> active_{false};
    std::atomic<WORD> boundPort_{0};
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::thread listener_;
};
