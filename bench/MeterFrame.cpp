// The meter frame of a full console: 96 HV470 level meters, each inside a
// strip holder (44 x 174, as the fader strip) inside one view of four rows of
// 24 strips, all fed on one tick (positions, peak hold,
// UpdatePosition) with levels that move every tick, so that every meter
// rebuilds its image and pushes it into the strip and the view. Measured
// alone, and with the view's paint of the changed areas (offscreen); and a
// tick of steady signals, whose levels move without changing what is shown.
//
// The floor beside them: the same bars, of the same levels and in the same
// places, drawn straight with QPainter, every meter's well every tick: into
// one picture of the view, and in a widget's paint of the changed wells.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "Board.h"
#include "Forms.h"
#include "Levelmeter.h"

namespace {

using hvtest::Board;

constexpr int kMeters = 96;

// Levels in dB scattered from -60 to +10 dB, so that about half the meters
// rise and half fall.
int ScatteredLevel(int frame, int i) {
    unsigned h = static_cast<unsigned>(frame) * 2654435761u ^ static_cast<unsigned>(i) * 40503u;
    return -60 + static_cast<int>((h >> 7) % 71);
}

struct Console {
    std::unique_ptr<TForm> form;
    Board* view = nullptr;
    std::vector<TLevelmeter*> meters;
    DWORD tick = 1000;
    int frame = 0;

    Console() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 24 * 44, 4 * 174);
        view = new Board(form.get(), static_cast<TColor>(0x343431));
        view->SetBounds(0, 0, form->Width(), form->Height());
        view->SetParent(form.get());
        for (int i = 0; i < kMeters; ++i) {
            auto* strip = new Board(form.get(), static_cast<TColor>(0x343431));
            strip->SetBounds((i % 24) * 44, (i / 24) * 174, 44, 174);
            strip->SetParent(view);
            auto* meter = new TLevelmeter(form.get(), 3);
            meter->SetColor(static_cast<TColor>(0x252523));
            meter->SetBounds(0, 16, 20, 142);
            meter->SetParent(strip);
            meters.push_back(meter);
        }
        form->Show();
        QCoreApplication::processEvents();
        view->GetCmpImg(nullptr, nullptr);
    }

    // One meter cycle: the clock moves 50 ms and every strip gets a new
    // level, set as the fader strips set it.
    template <class Level>
    void Cycle(Level level) {
        tick += 50;
        ++frame;
        view->SetTickTime(tick);
        for (int i = 0; i < kMeters; ++i) {
            TLevelmeter* m = meters[static_cast<size_t>(i)];
            m->SetPosition(level(i));
            m->SetPosition2(0);
            m->PeakHold = 1;
            m->UpdatePosition();
        }
    }

    // Levels in dB scattered from -60 to +10 dB, so that about half the
    // meters rise and half fall (a fall redraws twice: in SetPosition and in
    // UpdatePosition).
    [[gnu::noinline]] void Tick() {  // out of line, so that a profiler can find the frame
        Cycle([&](int i) { return ScatteredLevel(frame, i); });
    }

    // Steady signals: every level moves, but within the segment it lights
    // (-42 and -43 dB light the same ones), as on channels carrying a steady
    // tone or noise; nothing on screen changes.
    [[gnu::noinline]] void SteadyTick() {
        Cycle([&](int i) { return (frame + i) % 2 ? -42 : -43; });
    }
    // Lets bars and peak marks fall to the steady levels (outside the
    // measurement, and out of line so that a profiler keeps it apart).
    [[gnu::noinline]] void Settle() {
        for (int k = 0; k < 120; ++k) SteadyTick();
        QCoreApplication::processEvents();
    }
};

// Made on first use and freed before the application object goes.
Console& TheConsole() {
    static std::unique_ptr<Console> console;
    if (!console) {
        console = std::make_unique<Console>();
        hvbench::BeforeAppEnds([] { console.reset(); });
    }
    return *console;
}

void BM_MeterFrame96(benchmark::State& state) {
    Console& c = TheConsole();
    for (auto _ : state) {
        c.Tick();
        benchmark::DoNotOptimize(c.view->GetDBuf());
    }
    QCoreApplication::processEvents();
    state.counters["meters"] = kMeters;
}
BENCHMARK(BM_MeterFrame96)->Unit(benchmark::kMicrosecond);

void BM_MeterFrame96WithPaint(benchmark::State& state) {
    Console& c = TheConsole();
    for (auto _ : state) {
        c.Tick();
        QCoreApplication::processEvents();  // the view copies the changed areas to the screen
    }
    state.counters["meters"] = kMeters;
}
BENCHMARK(BM_MeterFrame96WithPaint)->Unit(benchmark::kMicrosecond);

void BM_MeterFrame96Steady(benchmark::State& state) {
    Console& c = TheConsole();
    c.Settle();
    for (auto _ : state) {
        c.SteadyTick();
        QCoreApplication::processEvents();
    }
    state.counters["meters"] = kMeters;
}
BENCHMARK(BM_MeterFrame96Steady)->Unit(benchmark::kMicrosecond);

// One meter's redraw alone: its image rebuilt, pushed into the strip and the
// view, and the request climbing to the view.
void BM_OneMeterRedraw(benchmark::State& state) {
    TLevelmeter* m = TheConsole().meters[5];
    for (auto _ : state) {
        m->RefreshCmpImg(nullptr);
        m->Invalidate();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_OneMeterRedraw)->Unit(benchmark::kMicrosecond);

// --- the floor: the same bars drawn straight ----------------------------------

// Where meter i's well lies in the view, and the bar of a level in it, as
// the meter draws them (mono bar in columns 12-15, rows up from 125, the
// zones by segment, the peak mark one row above the bar).
QRect WellOf(int i) { return QRect((i % 24) * 44 + 11, (i / 24) * 174 + 16 + 18, 6, 109); }

void DrawBars(QPainter& p, int i, int level) {
    const QRect well = WellOf(i);
    p.fillRect(well, Qt::black);
    const int s = MeterValueToSegment2(level < -60 ? 0 : MeterDbToValue(level));
    const int g = MeterGreenSegments2(), y = MeterYellowSegments2();
    const int left = well.left() + 1, base = well.top() + 107;  // row 125 of the meter
    auto fill = [&](int top, int bottom, const QColor& c) {
        if (bottom > top) p.fillRect(QRect(left, top, 4, bottom - top), c);
    };
    static const QColor green = ToQColor(MeterGreenColor()), yellow = ToQColor(MeterYellowColor()),
                        red = ToQColor(MeterRedColor());
    fill(base - std::min(s, g), base + 1, green);
    if (s > g) fill(base - std::min(s, y), base + 1 - g, yellow);
    if (s > y) fill(base - s, base + 1 - y, red);
    if (s > 0) fill(base - s, base - s + 2, Qt::white);
}

struct DirectPicture {
    QImage view{24 * 44, 4 * 174, QImage::Format_RGB32};
    int frame = 0;
    DirectPicture() { view.fill(QColor(0x31, 0x34, 0x34)); }
    [[gnu::noinline]] void Tick() {
        ++frame;
        QPainter p(&view);
        for (int i = 0; i < kMeters; ++i) DrawBars(p, i, ScatteredLevel(frame, i));
    }
};

void BM_DirectBars96(benchmark::State& state) {
    DirectPicture d;
    for (auto _ : state) {
        d.Tick();
        benchmark::DoNotOptimize(d.view.constBits());
    }
    state.counters["meters"] = kMeters;
}
BENCHMARK(BM_DirectBars96)->Unit(benchmark::kMicrosecond);

// A view that paints the wells of its meters straight onto the screen.
class DirectView : public QWidget {
public:
    DirectView() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(24 * 44, 4 * 174);
        show();
    }
    [[gnu::noinline]] void Tick() {
        ++frame_;
        for (int i = 0; i < kMeters; ++i) update(WellOf(i));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (int i = 0; i < kMeters; ++i)
            if (e->region().intersects(WellOf(i))) DrawBars(p, i, ScatteredLevel(frame_, i));
    }

private:
    int frame_ = 0;
};

void BM_DirectBars96WithPaint(benchmark::State& state) {
    DirectView view;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.Tick();
        QCoreApplication::processEvents();
    }
    state.counters["meters"] = kMeters;
}
BENCHMARK(BM_DirectBars96WithPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
