// The floor of taking a flood of parameter notices off the mixer's command
// connection: a plain program that connects to a mixer's TCP port (the fake
// mixer's, on loopback), reads the stream on one thread and hands each whole
// packet to a worker thread, which converts its numbers from the wire's byte
// order, walks its entries and stores each value in a table under a lock,
// marking the value's row changed, as a console's data image and its repaint
// requests would be kept. Each hand-over is a bounded queue under a mutex
// and a condition variable, the plain way: the receiver wakes the worker
// when it waits and the worker sleeps when the queue is empty; when the
// queue is full the receiver stops reading, so TCP holds the sender back.
//
// With the argument "window" it also shows what it took, as a console's
// screen shows the faders the notices move: a plain Qt window of the main
// window's size (the receiver then reads on a thread of its own) with, for
// each of the 32 input faders, a bar at its level and the level as a number
// under it. Twenty times a second, the console's paint rate, it takes the
// faders changed since the last tick and asks for what changed of each
// (the rows between the bar's old and new top, and its number), one
// QWidget::update a tick, and paints those parts in one pass; nothing is
// drawn while nothing changes.
//
// It shares no code with the program.
//
//   floor_notice_worker PORT [window]
//
// It prints "connected" once connected, and at its end (the connection
// closed) the packets and entries it took.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr size_t kHeader = 64;
constexpr size_t kSlots = 64;             // packets read and not yet taken, at most
constexpr size_t kLargestBody = 1 << 20;  // a larger announced body ends the stream
constexpr std::uint32_t kFaderLevel = 0x040A0000;
constexpr int kShown = 32;  // the input faders, key kind 1, columns 0..31

std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Whole packets from the receiver to the worker.
class Queue {
public:
    Queue() {
        for (auto& s : slots_) s.reserve(256);
    }
    // The slot the next packet goes into; waits while every slot is full.
    std::vector<std::uint8_t>& Free() {
        std::unique_lock<std::mutex> lock(m_);
        room_.wait(lock, [&] { return count_ < kSlots; });
        return slots_[(head_ + count_) % kSlots];
    }
    void Push() {
        {
            std::lock_guard<std::mutex> lock(m_);
            ++count_;
        }
        ready_.notify_one();
    }
    void Close() {
        {
            std::lock_guard<std::mutex> lock(m_);
            closed_ = true;
        }
        ready_.notify_one();
    }
    // The oldest packet, or null once closed and empty.
    std::vector<std::uint8_t>* Take() {
        std::unique_lock<std::mutex> lock(m_);
        ready_.wait(lock, [&] { return count_ > 0 || closed_; });
        return count_ > 0 ? &slots_[head_] : nullptr;
    }
    void Done() {
        {
            std::lock_guard<std::mutex> lock(m_);
            head_ = (head_ + 1) % kSlots;
            --count_;
        }
        room_.notify_one();
    }

private:
    std::mutex m_;
    std::condition_variable ready_, room_;
    std::array<std::vector<std::uint8_t>, kSlots> slots_;
    size_t head_ = 0, count_ = 0;
    bool closed_ = false;
};

// The values by parameter and channel, and which rows changed since a
// window last looked; the input faders' levels also by fader.
struct Table {
    std::mutex m;
    std::array<std::uint32_t, 1 << 16> values{};
    std::array<std::uint64_t, (1 << 16) / 64> changed{};
    std::array<std::uint32_t, kShown> faders{};
    std::uint32_t fadersChanged = 0;
};

// One parameter-change body: the entry count at 8, entries from 12 (24-byte
// head; a value entry's bytes after it, rounded up to 4; a bit entry's two
// words). False when the entries do not fit the body.
bool Apply(const std::uint8_t* body, size_t length, Table& table, unsigned long long& entries) {
    if (length < 12) return false;
    const unsigned count = Be16(body + 8);
    size_t at = 12;
    std::lock_guard<std::mutex> lock(table.m);
    for (unsigned i = 0; i < count; ++i) {
        if (length - at < 24) return false;
        const std::uint8_t* e = body + at;
        const std::uint32_t id = Be32(e);
        const std::uint16_t key1 = Be16(e + 4), key2 = Be16(e + 6), kind = Be16(e + 18);
        std::uint32_t value = 0;
        size_t size = 28;
        if (kind == 1) {
            const std::uint32_t n = Be32(e + 20);
            if (n > length - at - 24) return false;
            for (std::uint32_t b = 0; b < n && b < 4; ++b) value |= std::uint32_t{e[24 + b]} << (8 * b);
            size = 24 + (n + 3) / 4 * 4;
            if (size > length - at) return false;
        } else if (length - at >= 28) {
            value = Be32(e + 24);
        } else {
            return false;
        }
        const unsigned row = (id * 2654435761u ^ std::uint32_t{key1} << 8 ^ key2) & 0xFFFF;
        table.values[row] = value;
        table.changed[row / 64] |= std::uint64_t{1} << (row % 64);
        if (id == kFaderLevel && key1 == 1 && key2 < kShown) {
            table.faders[key2] = value;
            table.fadersChanged |= std::uint32_t{1} << key2;
        }
        ++entries;
        at += size;
    }
    return true;
}

// The screen: a bar and a number per input fader.
class Window : public QWidget {
public:
    explicit Window(Table& table) : table_(table) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x31, 0x34, 0x34));
        setPalette(pal);
        // paintEvent fills what lies outside the bars itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(50);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            p.fillRect(r, palette().window());
            for (int i = 0; i < kShown; ++i) {
                const QRect bar = BarRect(i), text = TextRect(i);
                if (r.intersects(bar)) {
                    const int top = LitTop(levels_[i]);
                    p.fillRect(QRect(bar.left(), bar.top(), kBarWidth, top - bar.top()), Qt::black);
                    p.fillRect(QRect(bar.left(), top, kBarWidth, bar.bottom() + 1 - top), QColor(0xE7, 0x8F, 0x15));
                }
                if (r.intersects(text)) {
                    p.fillRect(text, Qt::black);
                    p.setPen(QColor(0xFF, 0x7F, 0x27));
                    p.drawText(text, Qt::AlignCenter, QString::number(levels_[i]));
                }
            }
        }
    }

private:
    static constexpr int kBarWidth = 6;
    static constexpr int kBarHeight = 130;
    static QRect BarRect(int i) { return QRect(28 + i * 49, 480, kBarWidth, kBarHeight); }
    static QRect TextRect(int i) { return QRect(9 + i * 49, 620, 44, 16); }
    static int LitTop(std::uint32_t level) {
        const int lit = static_cast<int>(std::min<std::uint32_t>(level, 255) * kBarHeight / 255);
        return BarRect(0).bottom() + 1 - lit;
    }

    void Tick() {
        std::array<std::uint32_t, kShown> now;
        std::uint32_t changed;
        {
            std::lock_guard<std::mutex> lock(table_.m);
            changed = std::exchange(table_.fadersChanged, 0);
            now = table_.faders;
        }
        QRegion region;
        for (int i = 0; i < kShown; ++i) {
            if (!(changed >> i & 1) || now[i] == levels_[i]) continue;
            const int was = LitTop(levels_[i]), is = LitTop(now[i]);
            levels_[i] = now[i];
            if (was != is) region += QRect(BarRect(i).left(), std::min(was, is), kBarWidth, std::abs(was - is));
            region += TextRect(i);
        }
        if (!region.isEmpty()) update(region);
    }

    Table& table_;
    std::array<std::uint32_t, kShown> levels_{};
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
    const int port = argc >= 2 ? std::atoi(argv[1]) : 0;
    const bool window = argc == 3 && std::strcmp(argv[2], "window") == 0;
    if (port <= 0 || port > 65535 || argc > 3 || (argc == 3 && !window)) {
        std::fprintf(stderr, "usage: floor_notice_worker PORT [window]\n");
        return 2;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        std::perror("connect");
        return 1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::printf("connected\n");
    std::fflush(stdout);

    Queue queue;
    Table table;
    unsigned long long packets = 0, entries = 0;
    std::thread worker([&] {
        while (std::vector<std::uint8_t>* p = queue.Take()) {
            const std::uint8_t* h = p->data();
            if (Be16(h + 8) == 0x3010) Apply(h + kHeader, p->size() - kHeader, table, entries);
            ++packets;
            queue.Done();
        }
    });

    // The receiver: what one read brings, cut into whole packets.
    auto receive = [&] {
        std::vector<std::uint8_t> in(1 << 16);
        size_t have = 0;
        for (;;) {
            if (have == in.size()) in.resize(in.size() * 2);
            const ssize_t n = ::recv(fd, in.data() + have, in.size() - have, 0);
            if (n <= 0) break;
            have += static_cast<size_t>(n);
            size_t at = 0;
            bool broken = false;
            while (have - at >= kHeader) {
                const std::uint8_t* h = in.data() + at;
                const std::uint32_t body = Be32(h + 60);
                if (std::memcmp(h, "HV2", 4) != 0 || Be16(h + 4) != kHeader || body > kLargestBody) {
                    broken = true;
                    break;
                }
                if (have - at < kHeader + body) break;
                std::vector<std::uint8_t>& slot = queue.Free();
                slot.assign(h, h + kHeader + body);
                queue.Push();
                at += kHeader + body;
            }
            if (broken) break;
            std::memmove(in.data(), in.data() + at, have - at);
            have -= at;
        }
        queue.Close();
    };
    if (window) {
        setenv("QT_NO_GLIB", "1", 1);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        setenv("QT_FONT_DPI", "96", 1);
        QApplication app(argc, argv);
        Window w(table);
        w.setWindowTitle("floor");
        w.resize(1600, 940);
        w.show();
        std::thread receiver([&] {
            receive();
            QMetaObject::invokeMethod(
                &app, [] { QApplication::quit(); }, Qt::QueuedConnection);
        });
        app.exec();
        receiver.join();
    } else {
        receive();
    }
    worker.join();
    ::close(fd);
    std::printf("took %llu packets, %llu entries\n", packets, entries);
    return 0;
}
