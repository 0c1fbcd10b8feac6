// The floor of the running program's costs: a plain Qt Widgets program that
// opens one window of the main window's size and, with the argument
// "meters", moves 96 level bars 20 times a second, each bar's level
// following a slow wave as the fake mixer's meters do. It does the least a
// Qt window needs for that: the bars are drawn by the one window (a widget
// per bar would cost a paint event and a painter per bar), and on each tick
// only the rows of a bar whose lit height or colour changed are asked for
// (one QWidget::update a tick), so that Qt paints and the window system
// takes those rows alone, in one pass and one flush. The bars of one row
// of bars ask for the same rows (those any of them changed): the region is
// then one band of rectangles that Qt appends in constant time, where
// rectangles of other heights side by side would be cut into many bands at
// a cost growing with each. Without an argument it opens the window and
// does nothing more: an idle Qt program.
// It shares no code with the program.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBars = 96;
constexpr int kBarWidth = 6;
constexpr int kBarHeight = 109;

QRect BarRect(int i) { return QRect(20 + (i % 24) * 44, 60 + (i / 24) * 200, kBarWidth, kBarHeight); }

// What a bar shows: lit rows from its bottom, and whether they are yellow.
struct Face {
    int lit = -1;
    bool hot = false;
    bool operator==(const Face&) const = default;
};

// -65 .. -5 dB over the bar's height.
Face FaceAt(int i, int frame) {
    const double db = -35.0 + 30.0 * std::sin(0.05 * frame + 0.3 * i);
    return {static_cast<int>((db + 70.0) / 70.0 * (kBarHeight - 2)), db > -10};
}

class Window : public QWidget {
public:
    explicit Window(bool meters) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x31, 0x34, 0x34));
        setPalette(pal);
        // paintEvent fills what lies outside the bars itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (!meters) return;
        meters_ = true;
        for (int i = 0; i < kBars; ++i) faces_[i] = FaceAt(i, 0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(50);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) {
            // The bars this rectangle meets; what lies outside them is the
            // window's colour.
            const int c0 = std::max(0, (r.left() - 20) / 44), c1 = std::min(23, (r.right() - 20) / 44);
            const int b0 = std::max(0, (r.top() - 60) / 200), b1 = std::min(3, (r.bottom() - 60) / 200);
            bool inside = false;
            for (int row = b0; meters_ && row <= b1 && !inside; ++row)
                for (int col = c0; col <= c1 && !inside; ++col) inside = BarRect(row * 24 + col).contains(r);
            if (!inside) p.fillRect(r, palette().window());
            for (int row = b0; meters_ && row <= b1; ++row)
                for (int col = c0; col <= c1; ++col) {
                    const int i = row * 24 + col;
                    const QRect bar = BarRect(i);
                    const QRect part = r & bar;
                    if (part.isEmpty()) continue;
                    const Face f = faces_[i];
                    p.fillRect(part, Qt::black);
                    p.fillRect(part & QRect(bar.left() + 1, bar.bottom() - f.lit, 4, f.lit),
                               f.hot ? Qt::yellow : Qt::green);
                }
        }
    }

private:
    void Step() {
        ++frame_;
        QRegion region;
        for (int row = 0; row < kBars / 24; ++row) {
            // The rows each changed bar of this row needs: between the old
            // top of its lit part and the new one, or all of it for a new
            // colour.
            std::array<bool, 24> changed{};
            int top = INT_MAX, end = INT_MIN;
            for (int col = 0; col < 24; ++col) {
                const int i = row * 24 + col;
                const Face was = faces_[i];
                const Face now = FaceAt(i, frame_);
                if (now == was) continue;
                faces_[i] = now;
                changed[col] = true;
                const QRect bar = BarRect(i);
                const bool whole = now.hot != was.hot;
                top = std::min(top, whole ? bar.top() : bar.bottom() - std::max(now.lit, was.lit));
                end = std::max(end, whole ? bar.bottom() + 1 : bar.bottom() - std::min(now.lit, was.lit));
            }
            for (int col = 0; col < 24; ++col)
                if (changed[col]) region += QRect(BarRect(row * 24 + col).left(), top, kBarWidth, end - top);
        }
        if (!region.isEmpty()) update(region);
    }

    bool meters_ = false;
    std::array<Face, kBars> faces_;
    QTimer timer_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_NO_GLIB", "1", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_FONT_DPI", "96", 1);
    const bool meters = argc > 1 && std::strcmp(argv[1], "meters") == 0;
    QApplication app(argc, argv);
    Window w(meters);
    w.setWindowTitle("floor");
    w.resize(1600, 940);
    w.show();
    return app.exec();
}
