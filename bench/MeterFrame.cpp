// The meter frame of a full console: 96 HV470 level meters, each inside a
// strip holder (44 x 174, as the fader strip) inside one view of four rows of
// 24 strips, all fed on one tick (positions, peak hold,
// UpdatePosition) with levels that move every tick, so that every meter
// rebuilds its image and pushes it into the strip and the view. A frame is
// the tick and the view's paint of the changed areas (offscreen) that it
// asks for: a tick whose repaints never run measures no frame, since each
// tick then adds its areas to a waiting region that only grows. Also a tick
// of steady signals, whose levels move without changing what is shown.
//
// The floor beside them runs none of the project's code: the same number of
// bars, of the same levels and in the same places, drawn the plain way with
// QPainter, only the rows that changed, in a widget's paint of those rows.
#include <benchmark/benchmark.h>

#include <QApplication>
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

// --- the floor: the same bars, drawn the plain way -------------------------

// Written apart from the project's meter (none of its tables, colours or
// arithmetic): a bar of up to 107 one-pixel rows in the well of meter i,
// lit from the bottom in proportion to the level from -60 to +10 dB, green,
// then yellow from the 72nd row, red from the 102nd. A tick draws, for each
// meter whose lit rows changed, only the rows between the old top and the
// new one, as a meter that keeps its picture does.
QRect WellOf(int i) { return QRect((i % 24) * 44 + 11, (i / 24) * 174 + 16 + 18, 6, 109); }

int LitRows(int db) { return std::clamp((db + 60) * 107 / 70, 0, 107); }

// The well's rows from `from` (0 the bottom) below `to`, as lit rows or dark.
QRect Rows(int i, int from, int to) {
    const QRect well = WellOf(i);
    return QRect(well.left() + 1, well.bottom() - to + 1, 4, to - from);
}

// Rows [from, to) of meter i with `lit` rows lit: a fill per zone they meet.
void FillRows(QPainter& p, int i, int from, int to, int lit) {
    static const QColor green(34, 177, 76), yellow(255, 242, 0), red(237, 28, 36);
    const struct {
        int from, to;
        const QColor& colour;
    } zones[] = {{0, 71, green}, {71, 101, yellow}, {101, 107, red}};
    for (const auto& z : zones) {
        const int a = std::max(from, z.from), b = std::min({to, z.to, lit});
        if (a < b) p.fillRect(Rows(i, a, b), z.colour);
    }
    if (std::max(from, lit) < to) p.fillRect(Rows(i, std::max(from, lit), to), Qt::black);
}

struct DirectBars {
    std::vector<int> lit = std::vector<int>(kMeters, 0);
    int frame = 0;
    // The changed rows of meter i at the next frame: [from, to) and the new count.
    template <class Draw>
    void Step(Draw draw) {
        ++frame;
        for (int i = 0; i < kMeters; ++i) {
            const int now = LitRows(ScatteredLevel(frame, i));
            const int was = lit[static_cast<size_t>(i)];
            if (now == was) continue;
            lit[static_cast<size_t>(i)] = now;
            draw(i, std::min(now, was), std::max(now, was), now);
        }
    }
};

// A view whose meters paint the rows that changed straight onto the screen:
// each meter asks for its changed rows, and the view's paint fills them.
class DirectView : public QWidget {
public:
    DirectView() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(24 * 44, 4 * 174);
        show();
    }
    [[gnu::noinline]] void Tick() {
        bars_.Step([&](int i, int from, int to, int) { update(Rows(i, from, to)); });
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) {
            const int i = (r.left() / 44) + 24 * (r.top() / 174);
            if (i < 0 || i >= kMeters) continue;
            const QRect well = WellOf(i);
            const int from = well.bottom() - r.bottom(), to = well.bottom() - r.top() + 1;
            FillRows(p, i, from, to, bars_.lit[static_cast<size_t>(i)]);
        }
    }

private:
    DirectBars bars_;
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
