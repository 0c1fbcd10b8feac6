#include "Hvtcpsocket.h"

#include <arpa/inet.h>

#include <cstdio>

std::atomic<int> DataSwitchFlag{0};

std::string DottedHighFirst(DWORD a) {
    char t[16];
    std::snprintf(t, sizeof t, "%d.%d.%d.%d", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
    return t;
}

std::string DottedLowFirst(DWORD a) {
    char t[16];
    std::snprintf(t, sizeof t, "%d.%d.%d.%d", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, (a >> 24) & 0xFF);
    return t;
}

TTcpSocket* NewTcpSocket(DWORD connectTimeoutMs, DWORD readTimeoutMs) {
    return new THvTcpSocket(connectTimeoutMs, readTimeoutMs);
}

void DeleteTcpSocket(TTcpSocket** socket) {
    if (!socket) return;
    delete *socket;
    *socket = nullptr;
}

// --- TTcpRecv ----------------------------------------------------------------------

TTcpRecv::~TTcpRecv() {
    Terminate();
    wake_.Wake();
    WaitFor(INFINITE);
}

TWaitResult TTcpRecv::TerminateWait() {
    Terminate();
    wake_.Wake();
    return THvThread<THvTcpSocket>::TerminateWait();
}

void TTcpRecv::ExecEvent() {
    if (!Owner->ReceiveOnce(wake_)) Terminate();
}

// --- THvTcpSocket ------------------------------------------------------------------

THvTcpSocket::~THvTcpSocket() {
    Close();
    // Threads that closed their own socket end on their next check.
    std::vector<std::unique_ptr<TTcpRecv>> retired;
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        retired.swap(retired_);
    }
    retired.clear();
}

DWORD THvTcpSocket::Open() {
    if (client_) return 1;
    client_ = std::make_unique<TIdTCPClient>();
    client_->BoundIP = DottedHighFirst(LocalIp);
    client_->Host = DottedLowFirst(RemoteIp);
    client_->Port = Port;
    client_->ConnectTimeout = static_cast<int>(connectTimeoutMs_);
    client_->ReadTimeout = static_cast<int>(readTimeoutMs_);
    // Edits are small packets: they must not wait for Nagle's algorithm.
    client_->IOHandler()->UseNagle = false;
    client_->OnConnected = [this] { OnTcpConnected(); };
    client_->OnStatus = [this](TIdStatus s, const std::string& t) { OnTcpStatus(s, t); };
    handlersInstalled_.store(true);
    try {
        client_->Connect();
    } catch (const EIdException&) {
        handlersInstalled_.store(false);
        StopThread(nullptr);
        client_.reset();
        return 1;
    }
    return 0;
}

void THvTcpSocket::StopThread(std::unique_ptr<TTcpRecv> replacement) {
    std::unique_ptr<TTcpRecv> old;
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        old = std::move(recvThread_);
        recvThread_ = std::move(replacement);
        if (recvThread_) recvThread_->Start();
    }
    if (!old) return;
    if (old->IsCurrentThread()) {
        old->Terminate();
        std::lock_guard<std::mutex> lock(threadMutex_);
        retired_.push_back(std::move(old));
        return;
    }
    old->TerminateWait();
    old.reset();  // waits for its end
}

void THvTcpSocket::OnTcpConnected() {
    auto thread = std::make_unique<TTcpRecv>(this);
    StopThread(std::move(thread));
}

void THvTcpSocket::OnTcpStatus(TIdStatus status, const std::string&) {
    if (status != hsDisconnected || !CloseCallback) return;
    // While the main window takes over a data file, only a socket still in
    // use reports its drop.
    if (DataSwitchFlag.load() && !handlersInstalled_.load()) return;
    CloseCallback(this);
}

void THvTcpSocket::Close() {
    StopThread(nullptr);
    if (!client_) return;
    std::lock_guard<std::mutex> lock(closeMutex_);
    handlersInstalled_.store(false);
    // A socket closed by its owner reports nothing.
    client_->OnConnected = nullptr;
    client_->OnStatus = nullptr;
    client_->Disconnect();
    client_->IOHandler()->InputBuffer()->Clear();
}

bool THvTcpSocket::IsConnected() { return client_ && client_->Connected(); }

bool THvTcpSocket::EndedByPeer() const { return client_ && handlersInstalled_.load() && !client_->Connected(); }

DWORD THvTcpSocket::Send(TSocketBuffer* buffer) {
    if (!client_) return 1;
    if (!client_->Connected()) return 4;
    if (!buffer || !buffer->Data || buffer->Size == 0 || buffer->Pos >= buffer->Size || buffer->Length > buffer->Size)
        return 3;
    if (buffer->Length == 0) return 5;
    try {
        client_->IOHandler()->Write(buffer->Data, buffer->Length);
    } catch (const EIdException&) {
        return client_->Connected() ? 1 : 4;
    }
    return 0;
}

DWORD THvTcpSocket::GetLocalIp() { return IsConnected() ? htonl(client_->LocalAddress()) : 0; }

WORD THvTcpSocket::GetLocalPort() { return IsConnected() ? client_->LocalPort() : 0; }

bool THvTcpSocket::ReceiveOnce(const TIdReadWake& wake) {
    if (!client_ || !client_->Connected()) return false;
    TSocketBuffer* b = RecvBuffer.load();
    if (!b) {
        Sleep(1);  // the receive path arms the next buffer in a moment
        return true;
    }
    TIdIOHandler* io = client_->IOHandler();
    if (b->Pos > b->Size || b->Length > b->Size - b->Pos) {
        // Never read past the buffer: hand it back unread and resynchronise.
        OutputDebugString("TTcpRecv: armed buffer too small, input discarded");
        io->InputBuffer()->Clear();
        RecvBuffer.store(nullptr);
        if (RecvCallback) RecvCallback(this, b);
        return true;
    }
    try {
        // No turns while the mixer is quiet: the read ends when the bytes
        // are there or the thread is asked to end; the bytes that arrived
        // by then wait in the input buffer for the next read.
        if (!io->WaitReadBytes(b->Data + b->Pos, b->Length, wake)) return true;
    } catch (const EIdException& e) {
        OutputDebugString(e.what());
        OnTcpStatus(hsDisconnected, e.what());
        return false;
    }
    if (!RecvCallback) return true;
    RecvBuffer.store(nullptr);
    if (!RecvCallback(this, b)) io->InputBuffer()->Clear();
    return true;
}
