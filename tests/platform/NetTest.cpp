// The socket package on POSIX sockets, on loopback only.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Adapters.h"
#include "Icmp.h"
#include "IdTCPClient.h"
#include "IdUDPClient.h"
#include "IdUDPServer.h"
#include "Process.h"

namespace {

// A one-connection TCP listener on 127.0.0.1 for the client tests.
class Peer {
public:
    Peer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Peer() {
        if (conn_ >= 0) ::close(conn_);
        ::close(listen_);
    }
    void Accept() { conn_ = ::accept(listen_, nullptr, nullptr); }
    void Send(const char* text) { ASSERT_EQ(::send(conn_, text, std::strlen(text), 0), (ssize_t)std::strlen(text)); }
    void Close() {
        ::close(conn_);
        conn_ = -1;
    }
    WORD port = 0;

private:
    int listen_ = -1;
    int conn_ = -1;
};

std::string Text(const TIdBytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(IdTCPClient, ReadTimeoutKeepsPartialBytesForTheNextRead) {
    Peer peer;
    TIdTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = peer.port;
    client.ReadTimeout = 50;
    client.IOHandler()->UseNagle = false;
    client.Connect();
    peer.Accept();
    ASSERT_TRUE(client.Connected());

    int nodelay = 0;
    socklen_t len = sizeof nodelay;
    ::getsockopt(client.Handle(), IPPROTO_TCP, TCP_NODELAY, &nodelay, &len);
    EXPECT_EQ(nodelay, 1);

    peer.Send("0123456789");
    TIdBytes got;
    EXPECT_THROW(client.IOHandler()->ReadBytes(got, 16, false), EIdReadTimeout);
    EXPECT_EQ(client.IOHandler()->InputBuffer()->Size(), 10u);
    peer.Send("abcdefXY");
    client.IOHandler()->ReadBytes(got, 16, false);
    EXPECT_EQ(Text(got), "0123456789abcdef");
    client.IOHandler()->ReadBytes(got, 2, false);
    EXPECT_EQ(Text(got), "XY");

    // The read that answers a timeout with false keeps the partial bytes
    // alike, and reads them with the rest once they are there.
    peer.Send("012");
    BYTE five[5] = {};
    EXPECT_FALSE(client.IOHandler()->TryReadBytes(five, 5));
    EXPECT_EQ(client.IOHandler()->InputBuffer()->Size(), 3u);
    peer.Send("34");
    ASSERT_TRUE(client.IOHandler()->TryReadBytes(five, 5));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(five), 5), "01234");
    EXPECT_EQ(client.IOHandler()->InputBuffer()->Size(), 0u);
}

// Waits for `done` on another thread's behalf; false when it does not hold
// within a few seconds.
template <class Done>
bool Until(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

TEST(IdTCPClient, AWaitingReadHasNoTimeLimitAndEndsWhenWokenKeepingWhatArrived) {
    Peer peer;
    TIdTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = peer.port;
    client.ReadTimeout = 0;  // a timed read would give up at once
    client.Connect();
    peer.Accept();
    TIdIOHandler* io = client.IOHandler();

    struct Reader {
        TIdReadWake wake;
        BYTE five[5] = {};
        std::atomic<int> result{-1};
        std::thread thread;
        Reader(TIdIOHandler* io) : thread([this, io] { result = io->WaitReadBytes(five, 5, wake) ? 1 : 0; }) {}
        ~Reader() { thread.join(); }
    };

    {
        // Five bytes in two parts, the second after the read has the first.
        Reader r(io);
        peer.Send("01");
        ASSERT_TRUE(Until([&] { return io->InputBuffer()->Size() == 2 || r.result != -1; }));
        peer.Send("234");
        ASSERT_TRUE(Until([&] { return r.result != -1; }));
        ASSERT_EQ(r.result.load(), 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(r.five), 5), "01234");
    }
    ASSERT_EQ(io->InputBuffer()->Size(), 0u);
    {
        // Woken while it waits: false, and the two bytes that came stay.
        Reader r(io);
        peer.Send("ab");
        ASSERT_TRUE(Until([&] { return io->InputBuffer()->Size() == 2 || r.result != -1; }));
        r.wake.Wake();
        const bool ended = Until([&] { return r.result != -1; });
        if (!ended) peer.Send("cde");  // lets the reader go
        ASSERT_TRUE(ended);
        EXPECT_EQ(r.result.load(), 0);
        EXPECT_EQ(io->InputBuffer()->Size(), 2u);
    }
    {
        // Woken before it reads: it ends at once, and stays woken.
        TIdReadWake wake;
        wake.Wake();
        BYTE five[5] = {};
        EXPECT_FALSE(io->WaitReadBytes(five, 5, wake));
        EXPECT_FALSE(io->WaitReadBytes(five, 5, wake));
        // The kept bytes and the rest in one later read.
        peer.Send("cde");
        TIdReadWake fresh;
        ASSERT_TRUE(io->WaitReadBytes(five, 5, fresh));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(five), 5), "abcde");
    }
}

TEST(IdTCPClient, PeerCloseAndDisconnectFromAnotherThreadEndTheRead) {
    Peer peer;
    TIdTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = peer.port;
    std::atomic<int> statusDisconnected{0};
    client.OnStatus = [&](TIdStatus s, const std::string&) {
        if (s == hsDisconnected) ++statusDisconnected;
    };
    client.Connect();
    peer.Accept();

    // A reader blocked without time limit is woken by Disconnect.
    std::thread reader([&] {
        TIdBytes b;
        EXPECT_ANY_THROW(client.IOHandler()->ReadBytes(b, 4));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client.Disconnect();
    reader.join();
    client.Disconnect();
    EXPECT_EQ(statusDisconnected.load(), 1);
    EXPECT_FALSE(client.Connected());
    BYTE one = 1;
    EXPECT_THROW(client.IOHandler()->Write(&one, 1), EIdNotConnected);

    // The peer closing shows as a graceful close and clears Connected.
    TIdTCPClient second;
    second.Host = "127.0.0.1";
    second.Port = peer.port;
    second.ReadTimeout = 1000;
    second.Connect();
    peer.Accept();
    peer.Close();
    TIdBytes b;
    EXPECT_THROW(second.IOHandler()->ReadBytes(b, 1), EIdConnClosedGracefully);
    EXPECT_FALSE(second.Connected());
}

TEST(IdTCPClient, RefusedConnectRaisesAndLeavesItUnconnected) {
    int port;
    {
        Peer closed;  // take a free port, then close it
        port = closed.port;
    }
    TIdTCPClient client;
    client.Host = "127.0.0.1";
    client.Port = static_cast<WORD>(port);
    client.ConnectTimeout = 1000;
    EXPECT_THROW(client.Connect(), EIdSocketError);
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(WSAGetLastError(), ECONNREFUSED);
}

// A listener that keeps each datagram's text with its sender, in order.
struct RecordingListener {
    std::mutex m;
    std::vector<std::pair<std::string, std::string>> got;  // data, peer
    std::vector<WORD> ports;                               // the peer's port of each
    TIdUDPServer server;                                   // last, so that it stops before what it fills goes

    RecordingListener() {
        server.BroadcastEnabled = true;
        server.OnUDPRead = [this](const TIdBytes& data, const TIdSocketHandle& b) {
            std::lock_guard<std::mutex> lock(m);
            got.emplace_back(Text(data), b.PeerIP);
            ports.push_back(b.PeerPort);
        };
        server.SetActive(true);
    }
    // Waits up to a second until more than `n` datagrams came.
    void WaitForMoreThan(size_t n) {
        for (int i = 0; i < 200; ++i) {
            {
                std::lock_guard<std::mutex> lock(m);
                if (got.size() > n) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST(IdUDPServer, DeliversDatagramsWithTheSenderUntilDeactivated) {
    RecordingListener listener;
    TIdUDPServer& server = listener.server;
    ASSERT_NE(server.BoundPort(), 0);

    TIdUDPClient client;
    client.BroadcastEnabled = true;
    client.BoundIP = "127.0.0.2";
    client.SetActive(true);
    client.Connect();
    const std::string hello = "hello";
    // The broadcast target is a parameter: here loopback.
    client.Broadcast(reinterpret_cast<const BYTE*>(hello.data()), hello.size(), server.BoundPort(), "127.0.0.1");
    listener.WaitForMoreThan(0);
    {
        std::lock_guard<std::mutex> lock(listener.m);
        ASSERT_EQ(listener.got.size(), 1u);
        EXPECT_EQ(listener.got[0].first, "hello");
        EXPECT_EQ(listener.got[0].second, "127.0.0.2");
    }
    server.SetActive(false);
    EXPECT_FALSE(server.Active());
    EXPECT_EQ(server.BoundPort(), 0);
}

// The listener reads every datagram into the same room and keeps the text of
// the last sender: a shorter datagram after a longer one carries its own
// bytes only, and each comes with its own sender, also when senders alternate.
TEST(IdUDPServer, EachDatagramCarriesItsOwnBytesAndSender) {
    RecordingListener listener;
    TIdUDPServer& server = listener.server;
    ASSERT_NE(server.BoundPort(), 0);

    const std::pair<const char*, std::string> sent[] = {
        {"127.0.0.2", std::string(3000, 'a')},
        {"127.0.0.2", "bb"},
        {"127.0.0.3", std::string(1000, 'c')},
        {"127.0.0.3", "d"},
        {"127.0.0.2", "eee"},
    };
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [from, text] : sent) {
        TIdUDPClient client;
        client.BroadcastEnabled = true;
        client.BoundIP = from;
        client.SetActive(true);
        client.Connect();
        const size_t before = expected.size();
        client.Broadcast(reinterpret_cast<const BYTE*>(text.data()), text.size(), server.BoundPort(), "127.0.0.1");
        expected.emplace_back(text, from);
        // One at a time, so that the order of arrival is the order sent.
        listener.WaitForMoreThan(before);
    }
    server.SetActive(false);
    std::lock_guard<std::mutex> lock(listener.m);
    EXPECT_EQ(listener.got, expected);
}

// The owner bounds each wait for a datagram: a bounded wait that ends with
// none asks the owner again, an unbounded one lasts until a datagram comes,
// and after each datagram the owner is asked before the next wait.
TEST(IdUDPServer, TheOwnerLimitsEachWaitAndIsAskedAgainWhenItEnds) {
    std::mutex m;
    std::condition_variable cv;
    std::string seen;     // W: the owner asked for a wait's limit, D: a datagram delivered
    int bounded = 3;      // the first waits last 1 ms, the next ones without limit
    TIdUDPServer server;  // last, so that it stops before what its handlers use goes
    auto note = [&](char what) {
        std::lock_guard<std::mutex> lock(m);
        seen += what;
        cv.notify_all();
    };
    server.OnWaitLimit = [&] {
        note('W');
        std::lock_guard<std::mutex> lock(m);
        return bounded-- > 0 ? 1 : -1;
    };
    server.OnUDPRead = [&](const TIdBytes&, const TIdSocketHandle&) { note('D'); };
    server.SetActive(true);
    auto waitFor = [&](size_t n) {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() >= n; });
    };
    ASSERT_TRUE(waitFor(4)) << seen;
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server.BoundPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::sendto(s, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 1);
    ::close(s);
    ASSERT_TRUE(waitFor(6)) << seen;
    server.SetActive(false);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(seen, "WWWWDW");
}

// While the listener is busy, datagrams wait in the socket's buffer; those
// that find it full are dropped by the system, and the next datagram
// delivered tells how many (from its own small buffer here, asked for).
TEST(IdUDPServer, ADatagramTellsHowManyTheSystemDroppedBeforeIt) {
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::atomic<int> delivered{0};
    std::atomic<bool> last{false};
    std::atomic<DWORD> dropped{0};
    TIdUDPServer server;            // last, so that it stops before what its handler uses goes
    server.ReceiveBufferBytes = 1;  // the system's least
    server.OnUDPRead = [&](const TIdBytes& data, const TIdSocketHandle& b) {
        dropped += b.DroppedBefore;
        if (!data.empty() && data[0] == 'L') last = true;
        if (delivered++ == 0) {
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return go; });
        }
    };
    server.SetActive(true);
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server.BoundPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int sent = 0;
    auto send = [&](char mark) {
        char text[100] = {};
        text[0] = mark;
        ++sent;
        return ::sendto(s, text, sizeof text, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               static_cast<ssize_t>(sizeof text);
    };
    auto waitFor = [](const std::function<bool()>& done, int ms) {
        for (int i = 0; i < ms / 5 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    };
    ASSERT_TRUE(send('F'));
    ASSERT_TRUE(waitFor([&] { return delivered.load() == 1; }, 2000)) << "the first datagram never came";
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(send('-'));
    {
        std::lock_guard<std::mutex> lock(m);
        go = true;
    }
    cv.notify_all();
    // A last one, sent again until it finds room once the listener has read
    // what the buffer held; its arrival tells the drops before it.
    for (int i = 0; i < 20 && !last.load(); ++i) {
        ASSERT_TRUE(send('L'));
        waitFor([&] { return last.load(); }, 500);
    }
    ::close(s);
    ASSERT_TRUE(last.load()) << "the last datagram never came";
    EXPECT_GT(dropped.load(), 0u) << "the socket held every datagram: nothing was dropped";
    // Every datagram sent is delivered or told as dropped.
    EXPECT_TRUE(waitFor(
        [&] { return dropped.load() + static_cast<DWORD>(delivered.load()) == static_cast<DWORD>(sent); }, 2000))
        << delivered.load() << " delivered and " << dropped.load() << " dropped of " << sent;
    server.SetActive(false);
}

// Sockets bound to a port the system picks never share one, though they may
// share a named port: a datagram meant for one would otherwise reach the
// other (two programs on one machine, each searching for mixers). So many
// binds would meet a port already held nearly at once if one could be handed
// out twice.
TEST(IdUDPServer, PortsTheSystemPicksAreNeverSharedANamedOneIs) {
    std::set<WORD> ports;
    std::vector<std::unique_ptr<TIdUDPServer>> servers;
    for (int i = 0; i < 600; ++i) {
        auto s = std::make_unique<TIdUDPServer>();
        s->SetActive(true);
        ASSERT_TRUE(ports.insert(s->BoundPort()).second) << "port " << s->BoundPort() << " handed out twice";
        servers.push_back(std::move(s));
    }
    servers.clear();

    TIdUDPServer first, second;
    first.SetActive(true);
    const WORD port = first.BoundPort();
    first.SetActive(false);
    first.DefaultPort = second.DefaultPort = port;
    first.SetActive(true);
    EXPECT_NO_THROW(second.SetActive(true));
    EXPECT_EQ(second.BoundPort(), port);
}

TEST(IdUDPClient, PortsTheSystemPicksAreNeverShared) {
    RecordingListener listener;
    std::vector<std::unique_ptr<TIdUDPClient>> clients;
    for (int i = 0; i < 1000; ++i) {
        auto c = std::make_unique<TIdUDPClient>();
        c->BoundIP = "127.0.0.1";
        c->SetActive(true);
        c->Connect();
        clients.push_back(std::move(c));
    }
    // In rounds the listener's socket holds whole, each sender once.
    for (size_t i = 0; i < clients.size(); ++i) {
        clients[i]->Broadcast(reinterpret_cast<const BYTE*>("x"), 1, listener.server.BoundPort(), "127.0.0.1");
        if (i % 100 == 99) listener.WaitForMoreThan(i);
    }
    listener.server.SetActive(false);
    std::lock_guard<std::mutex> lock(listener.m);
    ASSERT_EQ(listener.ports.size(), clients.size());
    EXPECT_EQ(std::set<WORD>(listener.ports.begin(), listener.ports.end()).size(), clients.size());
}

TEST(Icmp, EchoToLoopbackIsAnswered) {
    HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no ICMP socket allowed here";
    BYTE request[32] = "ICMP SEND DATA";
    BYTE reply[60];
    IP_OPTION_INFORMATION options{};
    options.Ttl = 16;
    DWORD n = IcmpSendEcho(icmp, htonl(INADDR_LOOPBACK), request, sizeof request, &options, reply, sizeof reply, 1000);
    IcmpCloseHandle(icmp);
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(reinterpret_cast<ICMP_ECHO_REPLY*>(reply)->Status, IP_SUCCESS);
}

TEST(RunSystemTool, RunsOnlyAbsolutePathsWithoutAShell) {
    EXPECT_EQ(RunSystemTool("true", {}, 1000), -1);  // not absolute: never looked up
    EXPECT_EQ(RunSystemTool("/nonexistent/tool", {}, 1000), -1);
    EXPECT_EQ(RunSystemTool("/bin/true", {}, 5000), 0);
    EXPECT_EQ(RunSystemTool("/bin/sh", {"-c", "exit 3"}, 5000), 3);
    // Arguments are passed as they are: no shell expands them.
    EXPECT_EQ(RunSystemTool("/bin/test", {"$HOME", "=", "$HOME"}, 5000), 0);
    EXPECT_EQ(RunSystemTool("/bin/sleep", {"10"}, 50), -2);
}

TEST(GetAdaptersInfo, AsksForTheSizeFirstAndListsNoLoopback) {
    ULONG size = 0;
    ULONG r = GetAdaptersInfo(nullptr, &size);
    if (r == ERROR_NO_DATA) GTEST_SKIP() << "no adapter besides loopback";
    ASSERT_EQ(r, ERROR_BUFFER_OVERFLOW);
    std::vector<BYTE> block(size, 0);
    auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(block.data());
    ASSERT_EQ(GetAdaptersInfo(info, &size), ERROR_SUCCESS);
    for (IP_ADAPTER_INFO* a = info; a; a = a->Next) {
        EXPECT_EQ(a->AddressLength, 6u);
        EXPECT_STRNE(a->IpAddressList.IpAddress.String, "127.0.0.1");
    }
}
