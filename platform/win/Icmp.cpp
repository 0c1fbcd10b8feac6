/*
 * Sends one ICMP echo request and waits for the matching answer or the timeout. IcmpCreateFile
 * opens a socket and wraps it in a heap-allocated handle, IcmpSendEcho uses it for each request,
 * and IcmpCloseHandle closes and frees it. Whether the socket is raw decides how received data is
 * parsed and how strictly it is matched. A process-wide sequence counter tells requests apart,
 * including those sent through different handles.
 */
#include "Icmp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

struct IcmpHandle {
    int fd;
    bool raw;  // a raw socket sees the IP header and every ICMP message
};

std::atomic<WORD> g_sequence{1};

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts. An odd
// last byte counts as the high half of a word. For 08 00 00 00 00 01 00 01 the sum is 0802 and the
// result F7FD.
WORD Checksum(const BYTE* data, size_t length) {
    DWORD sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<DWORD>(data[i] << 8 | data[i + 1]);
    if (length & 1) sum += static_cast<DWORD>(data[length - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<WORD>(~sum);
}

ULONG StatusOfUnreachable(BYTE code) { return code == 0 ? IP_DEST_NET_UNREACHABLE : IP_DEST_HOST_UNREACHABLE; }

}  // namespace

HANDLE IcmpCreateFile() {
    // The datagram ICMP socket comes first because it can work without the privilege a raw socket
    // needs.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    bool raw = false;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0) return INVALID_HANDLE_VALUE;
    return new IcmpHandle{fd, raw};
}

BOOL IcmpCloseHandle(HANDLE icmp) {
    if (!icmp || icmp == INVALID_HANDLE_VALUE) return FALSE;
    auto* h = static_cast<IcmpHandle*>(icmp);
    ::close(h->fd);
    delete h;
    return TRUE;
}

DWORD IcmpSendEcho(HANDLE icmp, IPAddr destination, const void* requestData, WORD requestSize,
                   const IP_OPTION_INFORMATION* options, void* replyBuffer, DWORD replySize, DWORD timeoutMs) {
    if (!icmp || icmp == INVALID_HANDLE_VALUE || !replyBuffer || replySize < sizeof(ICMP_ECHO_REPLY)) return 0;
    auto* h = static_cast<IcmpHandle*>(icmp);
    if (options) {
        int ttl = options->Ttl;
        ::setsockopt(h->fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    }

    const WORD id = static_cast<WORD>(::getpid() & 0xFFFF);
    const WORD seq = g_sequence.fetch_add(1);
    BYTE packet[8 + 65500];
    if (requestSize > sizeof packet - 8) return 0;
    // The checksum field must be zero while the sum is taken; the result is stored in bytes 2 and
    // 3 afterwards.
    std::memset(packet, 0, 8);
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<BYTE>(id >> 8);
    packet[5] = static_cast<BYTE>(id);
    packet[6] = static_cast<BYTE>(seq >> 8);
    packet[7] = static_cast<BYTE>(seq);
    if (requestSize) std::memcpy(packet + 8, requestData, requestSize);
    WORD sum = Checksum(packet, 8u + requestSize);
    packet[2] = static_cast<BYTE>(sum >> 8);
    packet[3] = static_cast<BYTE>(sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = destination;
    const auto start = std::chrono::steady_clock::now();
    if (::sendto(h->fd, packet, 8u + requestSize, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) return 0;

    auto* reply = static_cast<ICMP_ECHO_REPLY*>(replyBuffer);
    std::memset(reply, 0, sizeof *reply);
    BYTE in[2048];
    for (;;) {
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // The remaining time is recomputed on each pass, so unrelated packets or interrupted polls
        // can't prolong the wait: after 300 ms of a 1000 ms timeout, 700 are left.
        long left = static_cast<long>(timeoutMs) - static_cast<long>(waited.count());
        if (left <= 0) return 0;
        pollfd p{h->fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return 0;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(h->fd, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) continue;
        const BYTE* icmpMsg = in;
        size_t icmpLen = static_cast<size_t>(n);
        if (h->raw) {  // skip the IP header
            // The low four bits give the header length in 32-bit words: 0x45 means 5 * 4 = 20
            // bytes.
            size_t ihl = static_cast<size_t>(in[0] & 0x0F) * 4;
            if (icmpLen < ihl + 8) continue;
            icmpMsg += ihl;
            icmpLen -= ihl;
        }
        if (icmpLen < 8) continue;
        const BYTE type = icmpMsg[0];
        ULONG status;
        const BYTE* payload = icmpMsg + 8;
        size_t payloadLen = icmpLen - 8;
        if (type == ICMP_ECHOREPLY) {
            // A ping socket rewrites the identifier; the sequence still matches.
            WORD rseq = static_cast<WORD>(icmpMsg[6] << 8 | icmpMsg[7]);
            WORD rid = static_cast<WORD>(icmpMsg[4] << 8 | icmpMsg[5]);
            // A raw socket also receives replies meant for other processes, so there the
            // identifier has to match too.
            if (rseq != seq || (h->raw && rid != id)) continue;
            if (h->raw && from.sin_addr.s_addr != destination) continue;
            status = IP_SUCCESS;
        } else if (h->raw && (type == ICMP_DEST_UNREACH || type == ICMP_TIME_EXCEEDED)) {
            // The error quotes our request: its IP header, then our 8 ICMP bytes.
            if (payloadLen < 20) continue;
            size_t qihl = static_cast<size_t>(payload[0] & 0x0F) * 4;
            if (payloadLen < qihl + 8) continue;
            const BYTE* quoted = payload + qihl;
            // An error may come from a router on the way, so it is matched by the quoted type,
            // identifier and sequence, not by its sender. Address then holds the sender of the
            // error.
            if (quoted[0] != ICMP_ECHO || (quoted[4] << 8 | quoted[5]) != id || (quoted[6] << 8 | quoted[7]) != seq)
                continue;
            status = type == ICMP_TIME_EXCEEDED ? IP_TTL_EXPIRED_TRANSIT : StatusOfUnreachable(icmpMsg[1]);
            // The quoted packet is not echo data, so the caller gets a DataSize of 0.
            payloadLen = 0;
        } else {
            continue;
        }
        reply->Address = from.sin_addr.s_addr;
        reply->Status = status;
        reply->RoundTripTime = static_cast<ULONG>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        // Can't wrap below zero, since smaller buffers were refused at the start. Data that
        // doesn't fit is cut: with 32 bytes of room, a 56-byte payload yields a DataSize of 32.
        size_t room = replySize - sizeof *reply;
        size_t copy = payloadLen < room ? payloadLen : room;
        reply->Data = static_cast<BYTE*>(replyBuffer) + sizeof *reply;
        if (copy) std::memcpy(reply->Data, payload, copy);
        reply->DataSize = static_cast<USHORT>(copy);
        if (options) reply->Options.Ttl = options->Ttl;
        return 1;
    }
}
