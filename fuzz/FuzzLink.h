// Inputs of the mixer link's way in, shared by the fuzz targets and the test
// that replays the kept inputs: a TCP byte stream as the command connection
// delivers it, or a series of datagrams on the link's port. Both go through
// the link's own framing and checks and every packet that passes them is
// dispatched by AnalyzeCommand, as the analyzer thread would, against the
// HV470 default image.
//
// Input layout: byte 0 bit 0 sets the connected flag (notices count only
// then); bytes 1-2 (big-endian) the answer code the link awaits; the rest is
// a series of parts (FuzzCommon.h): the reads of the TCP stream, or one
// datagram each.
//
// No socket is opened: the link holds socket objects that are never
// connected, whose armed buffer the input fills as their receive threads
// would. After each input every receive buffer is back in its pool, armed
// or free: the way in loses none, whatever arrives.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCommon.h"
#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "Hvmixerthreads.h"
#include "Hvtcpsocket.h"
#include "Hvudpsocket.h"
#include "Initdata.h"
#include "Mixerdata.h"

namespace hvfuzz {

// The HV470 default image, built once by whoever runs the inputs (a fuzz
// target at its start, a test in its set-up).
inline void BuildLinkDefaults() {
    if (!GetAppData6()) AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    InitMixerData(MODEL_KIND_HV470, 1);
}

// Every input starts from the default image.
inline void PrepareLinkImage() {
    if (!GetAppData6()) AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
}

inline THvCommSettings FuzzLinkSettings() {
    THvCommSettings s;
    s.UdpPort = 0;
    s.AddressCacheTool = "";
    s.AddressCacheSettleMs = 0;
    s.PushAttempts = 1;  // no sender exists: a command fails at once
    s.PushRetryDelayMs = 0;
    s.WriteAttempts = 1;
    s.WriteRetryDelayMs = 0;
    s.SendBufferSize = 20000;
    s.SendBufferCount = 2;
    s.TcpRecvBufferSize = 20000;  // room for the largest record packet
    s.TcpRecvBufferCount = 3;
    s.UdpRecvBufferSize = 1448;
    s.UdpRecvBufferCount = 2;
    return s;
}

// A link with unconnected sockets and its pools, as Connect leaves them.
class TLinkRig {
public:
    explicit TLinkRig(const uint8_t* data, size_t size) : link_(std::make_unique<THvMixerComm>(FuzzLinkSettings())) {
        PrepareLinkImage();
        const THvCommSettings& s = link_->Settings;
        tcp_ = new THvTcpSocket(s.ConnectTimeoutMs, s.ReadTimeoutMs);
        udp_ = new THvUdpSocket(s);
        link_->TcpSocket = tcp_;  // the link owns and deletes both
        link_->UdpSocket = udp_;
        Check(link_->SendQueue.Setup(s.SendBufferSize, s.SendBufferCount) == 1);
        Check(link_->TcpRecvQueue.Setup(s.TcpRecvBufferSize, s.TcpRecvBufferCount) == 1);
        Check(link_->UdpRecvQueue.Setup(s.UdpRecvBufferSize, s.UdpRecvBufferCount) == 1);
        if (size >= 1) link_->ConnectedFlag = data[0] & 1;
        if (size >= 3) link_->WaitingCommand = static_cast<WORD>(data[1] << 8 | data[2]);
        link_->TcpRecvStart(nullptr);
        link_->UdpRecvStart(nullptr);
    }

    // The TCP stream: each part is one read of the socket. The bytes wait
    // until the armed buffer's length is there; a refused packet clears what
    // has arrived, as the socket does.
    void Stream(TParts parts) {
        const uint8_t* part;
        size_t length;
        std::vector<uint8_t> input;
        while (parts.Next(part, length)) {
            input.insert(input.end(), part, part + length);
            size_t used = 0;
            for (;;) {
                TSocketBuffer* b = tcp_->RecvBuffer.load();
                if (!b) break;
                if (b->Pos > b->Size || b->Length > b->Size - b->Pos) {
                    input.clear();
                    used = 0;
                    tcp_->RecvBuffer.store(nullptr);
                    Hand(b);
                    continue;
                }
                if (input.size() - used < b->Length) break;
                std::memcpy(b->Data + b->Pos, input.data() + used, b->Length);
                used += b->Length;
                tcp_->RecvBuffer.store(nullptr);
                if (!Hand(b)) {
                    input.clear();
                    used = 0;
                }
            }
            input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(used));
        }
        CheckPool(link_->TcpRecvQueue, tcp_->RecvBuffer.load());
    }

    // Datagrams: each part is one, taken into the armed buffer when it fits.
    void Datagrams(TParts parts) {
        const uint8_t* part;
        size_t length;
        while (parts.Next(part, length)) {
            TSocketBuffer* b = udp_->RecvBuffer.load();
            if (!b || b->Pos > b->Size || length > b->Size - b->Pos) continue;  // stays armed
            udp_->RecvBuffer.store(nullptr);
            b->Length = static_cast<DWORD>(length);
            std::memcpy(b->Data + b->Pos, part, length);
            link_->OnUdpRecvData(b);
            Dispatch(link_->UdpRecvQueue, link_->UdpRecvLock);
        }
        CheckPool(link_->UdpRecvQueue, udp_->RecvBuffer.load());
    }

private:
    // The socket's callback, then the analyzer's work; false when the
    // packet was refused and the input is to be cleared.
    bool Hand(TSocketBuffer* b) {
        const bool ok = link_->OnTcpRecvData(b) == 0;
        Dispatch(link_->TcpRecvQueue, link_->TcpRecvLock);
        return ok;
    }

    void Dispatch(TSocketBufferQueue& queue, TCriticalSection& lock) {
        for (;;) {
            TSocketBuffer* packet;
            {
                TLockScope scope(lock);
                packet = queue.Pop();
            }
            if (!packet) return;
            link_->AnalyzeCommand(packet->Data);
            TLockScope scope(lock);
            queue.GiveBack(packet);
        }
    }

    static void CheckPool(const TSocketBufferQueue& queue, const TSocketBuffer* armed) {
        Check(queue.Count() == 0);
        Check(queue.FreeCount() + (armed ? 1 : 0) == queue.BufferCount());
    }

    std::unique_ptr<THvMixerComm> link_;
    THvTcpSocket* tcp_ = nullptr;
    THvUdpSocket* udp_ = nullptr;
};

inline void RunTcpStreamInput(const uint8_t* data, size_t size) {
    TLinkRig rig(data, size);
    if (size > 3) rig.Stream(TParts(data + 3, size - 3));
}

inline void RunDatagramInput(const uint8_t* data, size_t size) {
    TLinkRig rig(data, size);
    if (size > 3) rig.Datagrams(TParts(data + 3, size - 3));
}

}  // namespace hvfuzz
