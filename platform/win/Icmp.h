// ICMP echo of the system's helper library, on an ICMP socket: an
// unprivileged ping socket where the system allows one, else a raw socket.
// Without either, IcmpCreateFile fails.
#pragma once

#include "Windows.h"

typedef ULONG IPAddr;  // IPv4 address, network byte order

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// Status values of an echo reply.
constexpr ULONG IP_SUCCESS = 0;
constexpr ULONG IP_DEST_NET_UNREACHABLE = 11002;
constexpr ULONG IP_DEST_HOST_UNREACHABLE = 11003;
constexpr ULONG IP_REQ_TIMED_OUT = 11010;
constexpr ULONG IP_TTL_EXPIRED_TRANSIT = 11013;
constexpr ULONG IP_GENERAL_FAILURE = 11050;

struct IP_OPTION_INFORMATION {
    UCHAR Ttl;
    UCHAR Tos;
    UCHAR Flags;
    UCHAR OptionsSize;
    UCHAR* OptionsData;
};

struct ICMP_ECHO_REPLY {
    IPAddr Address;
    ULONG Status;
    ULONG RoundTripTime;
    USHORT DataSize;
    USHORT Reserved;
    void* Data;
    IP_OPTION_INFORMATION Options;
};

HANDLE IcmpCreateFile();
BOOL IcmpCloseHandle(HANDLE icmp);
// Sends one echo request and waits up to `timeoutMs` for its reply. Returns
// the number of replies written to `replyBuffer` (0 or 1); an error reply
// (destination unreachable, time exceeded) counts as a reply with its status.
// The reply's data is copied behind the record as far as the buffer holds it.
DWORD IcmpSendEcho(HANDLE icmp, IPAddr destination, const void* requestData, WORD requestSize,
                   const IP_OPTION_INFORMATION* options, void* replyBuffer, DWORD replySize, DWORD timeoutMs);
