// The floor of the running program's costs: a plain Qt Widgets program that
// opens one window of the main window's size and, with the argument
// "meters", moves 96 level bars 20 times a second, each bar a small widget
// of its own whose level follows a slow wave as the fake mixer's meters do,
// repainted on every tick (filled straight with QPainter). Without an
// argument it opens the window and does nothing more: an idle Qt program.
// It shares no code with the program.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBars = 96;

class Bar : public QWidget {
public:
    Bar(QWidget* parent, int i) : QWidget(parent), i_(i) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(20 + (i % 24) * 44, 60 + (i / 24) * 200, 6, 109);
    }
    void Step(int frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // -65 .. -5 dB over the bar's height.
        const double db = -35.0 + 30.0 * std::sin(0.05 * frame_ + 0.3 * i_);
        const int lit = static_cast<int>((db + 70.0) / 70.0 * (height() - 2));
        p.fillRect(QRect(1, height() - 1 - lit, 4, lit), db > -10 ? Qt::yellow : Qt::green);
    }

private:
    int i_;
    int frame_ = 0;
};

class Window : public QWidget {
public:
    explicit Window(bool meters) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x31, 0x34, 0x34));
        setPalette(pal);
        setAutoFillBackground(true);
        if (!meters) return;
        for (int i = 0; i < kBars; ++i) bars_.push_back(new Bar(this, i));
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            ++frame_;
            for (Bar* b : bars_) b->Step(frame_);
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(50);
    }

private:
    std::vector<Bar*> bars_;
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
