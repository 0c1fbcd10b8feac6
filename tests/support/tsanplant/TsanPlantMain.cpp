// hv_tsan_plant: a race planted on the program's own data, read on the UI
// thread inside Qt's event delivery, for the check that the thread checker's
// suppressions (scripts/tsan.supp) still report it. Only a ThreadSanitizer
// build makes it meaningful; the test that runs it is
// tests/platform/TsanSuppressionsTest.cpp.
//
//   hv_tsan_plant timer|queued|paint|queue
//
// A worker thread writes a plain int that is then read, with nothing to
// order the two, by
//   timer   a QTimer's slot,
//   queued  a slot the worker queued to the UI thread, the worker writing
//           again after queuing it,
//   paint   a widget's paint handler, painted by a timer's tick (as the
//           program's paint timer repaints),
//   queue   a call the worker handed to the UI thread with TThread::Queue
//           (as the link queues its teardown), writing again after it.
// It ends with 0 once the read has run (ThreadSanitizer's own exit code when
// it reported), 2 when it was not given a mode it knows.
#include <QApplication>
#include <QMetaObject>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Classes.h"

namespace {

int g_planted = 0;                   // the program's data: no lock, no atomic
std::atomic<bool> g_written{false};  // tells the UI thread when to look, invisible to the race

// Reads the planted value where the race is to be reported; never inlined,
// so that the report names it.
[[gnu::noinline]] int PlantedRead() { return g_planted; }

void WaitWritten() {
    while (!g_written.load(std::memory_order_relaxed)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class PaintedWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (!ticking) return;  // a paint of the show, not of the tick
        QPainter p(this);
        p.drawText(10, 20, QString::number(PlantedRead()));
        painted = true;
    }

public:
    bool ticking = false;
    bool painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    const bool queued = std::strcmp(mode, "queued") == 0;
    const bool queue = std::strcmp(mode, "queue") == 0;
    if (!queued && !queue && std::strcmp(mode, "timer") != 0 && std::strcmp(mode, "paint") != 0) {
        std::fprintf(stderr, "usage: hv_tsan_plant timer|queued|paint|queue\n");
        return 2;
    }
    std::thread worker([queued, queue] {
        if (queue) {
            TThread::Queue([] {
                WaitWritten();
                std::printf("read %d\n", PlantedRead());
                QCoreApplication::quit();
            });
        } else if (queued) {
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    WaitWritten();
                    std::printf("read %d\n", PlantedRead());
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        g_planted = 42;
        g_written.store(true, std::memory_order_relaxed);
    });
    PaintedWidget widget;
    widget.resize(80, 40);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&widget, paint = std::strcmp(mode, "paint") == 0] {
        if (!g_written.load(std::memory_order_relaxed)) return;
        if (paint) {
            widget.ticking = true;
            widget.repaint();
            widget.ticking = false;
            if (!widget.painted) return;
        } else {
            std::printf("read %d\n", PlantedRead());
        }
        QCoreApplication::quit();
    });
    if (std::strcmp(mode, "paint") == 0) widget.show();
    if (!queued && !queue) timer.start(5);
    app.exec();
    worker.join();
    return 0;
}
