// The floor of an operator's fader drag: a plain Qt Widgets program with one
// window of the main window's size and one slider-like widget in it, whose
// knob stands where the console shows INPUT 1's fader knob. Pressed on its
// knob and dragged, each mouse move that changes its level repaints the
// widget (update(), so Qt paints it at the next turn of the event loop) and
// sends one small packet (the level, eight bytes) over TCP from the UI thread
// to a receiver of its own, a second process of the same program, which
// stamps each packet as it reads it. That is the least a Qt program does to
// show a drag and put it on the wire: no data image, no sender thread, no
// protocol.
//
// It shares no code with the program.
//
//   floor_drag_slider receive
//       listens on 127.0.0.1 (a port the system picks), prints
//       "listening on PORT", takes one connection and prints for each packet
//       "taken at T ns", the time it was read on CLOCK_MONOTONIC, until the
//       connection closes
//   floor_drag_slider PORT X Y
//       connects to the receiver on PORT and opens the window, the slider's
//       knob centred on (X, Y) of it
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPacket = 8;
// The slider's size, a console fader's: its travel and the knob.
constexpr int kWidth = 30, kHeight = 260, kKnobHeight = 20, kTravel = kHeight - kKnobHeight;

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int Receive() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        std::fprintf(stderr, "floor_drag_slider: cannot listen\n");
        return 1;
    }
    std::printf("listening on %u\n", unsigned{ntohs(a.sin_port)});
    std::fflush(stdout);
    const int c = ::accept(listener, nullptr, nullptr);
    if (c < 0) return 1;
    std::uint8_t chunk[4096];
    size_t pending = 0;  // bytes of a packet not yet whole
    for (;;) {
        const ssize_t r = ::recv(c, chunk, sizeof chunk, 0);
        if (r <= 0) break;
        const long long at = MonotonicNs();
        pending += static_cast<size_t>(r);
        for (; pending >= kPacket; pending -= kPacket) std::printf("taken at %lld ns\n", at);
        std::fflush(stdout);
    }
    return 0;
}

class Slider : public QWidget {
public:
    Slider(QWidget* parent, int socket) : QWidget(parent), socket_(socket) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kWidth, kHeight);
    }
    // The knob's centre in the parent's coordinates, at mid-travel.
    void PlaceKnobAt(int x, int y) {
        level_ = kTravel / 2;
        move(x - kWidth / 2, y - KnobTop() - kKnobHeight / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x31, 0x34, 0x34));
        p.fillRect(QRect(kWidth / 2 - 2, kKnobHeight / 2, 4, kTravel), Qt::black);
        const QRect knob(2, KnobTop(), kWidth - 4, kKnobHeight);
        p.fillRect(knob, QColor(0x90, 0x90, 0x90));
        p.fillRect(QRect(knob.left(), knob.center().y(), knob.width(), 1), Qt::white);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const int y = e->position().toPoint().y();
        dragging_ = y >= KnobTop() && y < KnobTop() + kKnobHeight;
        grab_ = y - KnobTop();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!dragging_) return;
        const int level = std::clamp(kTravel - (e->position().toPoint().y() - grab_), 0, kTravel);
        if (level == level_) return;
        level_ = level;
        update();
        std::uint8_t packet[kPacket] = {};
        std::memcpy(packet, &level, sizeof level);
        if (::send(socket_, packet, sizeof packet, MSG_NOSIGNAL) != kPacket) std::perror("floor_drag_slider: send");
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

private:
    int KnobTop() const { return kTravel - level_; }

    int socket_;
    int level_ = kTravel / 2;
    bool dragging_ = false;
    int grab_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "receive") == 0) return Receive();
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor_drag_slider receive | floor_drag_slider PORT X Y\n");
        return 2;
    }
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(std::atoi(argv[1])));
    const int one = 1;
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
        std::fprintf(stderr, "floor_drag_slider: cannot connect\n");
        return 1;
    }
    setenv("QT_NO_GLIB", "1", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_FONT_DPI", "96", 1);
    QApplication app(argc, argv);
    QWidget w;
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, QColor(0x31, 0x34, 0x34));
    w.setPalette(pal);
    Slider slider(&w, s);
    slider.PlaceKnobAt(std::atoi(argv[2]), std::atoi(argv[3]));
    w.setWindowTitle("floor");
    w.resize(1600, 940);
    w.show();
    return app.exec();
}
