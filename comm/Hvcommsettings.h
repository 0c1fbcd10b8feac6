// The mixer link's protocol constants: every time, count, port, address and
// pool size the link and its sockets use, in one place. The defaults are the
// protocol's own values; tests shorten the times so the suite stays fast.
#pragma once

#include <string>

#include "Windows.h"

// The phase timers of the device search and the IP change: interval and
// budget in ms, and how often the address check of a change asks.
struct IPCONF_TIMING {
    DWORD SearchIntervalMs = 1000;  // a search request every interval ...
    DWORD SearchBudgetMs = 3000;    // ... until the budget is used up
    DWORD ChangeIntervalMs = 8000;
    DWORD ChangeBudgetMs = 24000;
    DWORD ApplyDelayMs = 100;  // from the change answer to the apply request
    int PingAttempts = 3;      // echo requests to a new address before it counts as free
};

struct THvCommSettings {
    // --- answers and retries ---
    DWORD AnswerWaitMs = 3000;           // wait for an answer after each attempt
    WORD AnswerAttempts = 3;             // attempts of a command that awaits an answer
    WORD ModeChangeAttempts = 5;         // mode-change start requests of identifiers 2, 8 and 9
    DWORD FirmwareAnswerWaitMs = 20000;  // firmware chunks of kinds 1 and 2: one attempt, this wait
    DWORD AnswerPollMs = 100;            // step of the wait for an answer
    // --- pacing of the sender ---
    DWORD ParamChangeRestMs = 100;  // after each parameter-change packet
    DWORD CommandRestMs = 10;       // after any other packet
    // --- hand-overs between the link's threads ---
    // The sender and the analyzer spin up to this many microseconds on their
    // wake-ups before they sleep, while the waits they see stay shorter
    // (THvSpinWait); 0 sleeps at once.
    DWORD HandOverSpinUs = 500;
    // --- failures on the way out ---
    WORD PushAttempts = 30;  // queuing a command when the send pool is exhausted
    DWORD PushRetryDelayMs = 100;
    WORD WriteAttempts = 30;  // writing a packet to the TCP socket
    DWORD WriteRetryDelayMs = 100;
    // --- keep-alive ---
    DWORD KeepAlivePeriodMs = 3000;
    // --- mode-change timer (started by the mode-change notices) ---
    DWORD ModeChangeTimeoutMs = 30000;
    DWORD RemoteSyncTimeoutMs = 700000;
    // --- sockets ---
    DWORD ConnectTimeoutMs = 3000;
    DWORD ReadTimeoutMs = 100;
    WORD UdpPort = 62002;  // the link's datagram port; 0 lets the system choose
    std::string BroadcastAddress = "255.255.255.255";
    WORD DeviceSearchLocalPort = 10669;   // source port of the device search's broadcasts, where answers arrive
    WORD DeviceSearchRemotePort = 10670;  // the devices' port
    // --- device search and IP change phases ---
    IPCONF_TIMING IpConf;
    // --- reachability test ---
    // The system tool that removes an address from the address cache before
    // the echo, run by absolute path without a shell with "-d" and the
    // address; empty skips the step (it needs administrator rights).
    std::string AddressCacheTool = "/usr/sbin/arp";
    DWORD AddressCacheSettleMs = 100;
    DWORD EchoTimeoutMs = 1000;
    BYTE EchoTtl = 16;
    // --- buffer pools ---
    DWORD SendBufferSize = 1228800;
    DWORD SendBufferCount = 240;
    DWORD TcpRecvBufferSize = 1228800;
    DWORD TcpRecvBufferCount = 60;
    DWORD UdpRecvBufferSize = 1448;
    DWORD UdpRecvBufferCount = 4;
    // A datagram that finds every UDP receive buffer taken waits up to this
    // long (ms) for the analyzer to hand one back, the datagrams behind it
    // in the system's socket buffer; only then is the oldest waiting one
    // superseded, and the next ones supersede at once until a buffer is
    // free again. 0: supersede at once.
    DWORD UdpRecvWaitMs = 250;
    // The room asked of the system for the datagrams waiting to be read
    // (it grants at most net.core.rmem_max, 208 KiB on a stock system):
    // some 500 parameter notices at the least. 0 keeps its default.
    DWORD UdpSocketBufferBytes = 1048576;
    // --- refused datagrams ---
    // A burst of datagrams refused by their framing is written to the event
    // log as the first one of each error and its count: it ends with a
    // datagram taken, the connection's end, or this long (ms) after it began.
    DWORD UdpRefusedBurstMs = 1000;
};
