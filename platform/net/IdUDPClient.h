// UDP client of the socket package: sends datagrams, with broadcast when
// enabled, optionally from a bound local address and port.
#pragma once

#include <mutex>
#include <string>

#include "IdGlobal.h"

class TIdUDPClient {
public:
    TIdUDPClient() = default;
    ~TIdUDPClient();
    TIdUDPClient(const TIdUDPClient&) = delete;
    TIdUDPClient& operator=(const TIdUDPClient&) = delete;

    std::string BoundIP;  // empty: the system chooses
    WORD BoundPort = 0;
    bool BroadcastEnabled = false;
    bool ReuseSocket = true;  // SO_REUSEADDR on a named BoundPort, so a listener may share it

    // Creates the socket (unbound). Raises EIdSocketError.
    void SetActive(bool active);
    bool Active() const;
    // Binds to BoundIP:BoundPort. Raises EIdSocketError.
    void Connect();
    // Closes the bound socket; the client stays active with a fresh one.
    void Disconnect();
    bool Connected() const;  // bound

    // Sends to `ip` (default: the limited broadcast address) and `port`.
    // Raises EIdSocketError.
    void Broadcast(const BYTE* data, size_t length, WORD port, const std::string& ip = "255.255.255.255");
    void Broadcast(const TIdBytes& data, WORD port, const std::string& ip = "255.255.255.255") {
        Broadcast(data.data(), data.size(), port, ip);
    }
    void SendBuffer(const std::string& ip, WORD port, const BYTE* data, size_t length);

private:
    void Open();
    void Close();
    mutable std::mutex m_;
    int fd_ = -1;
    bool bound_ = false;
};
