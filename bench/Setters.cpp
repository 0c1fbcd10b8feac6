// A fader drag calls SetFader for every mouse move: offline it writes the
// image and requests the fader's repaint (a WM_APP+1 to the main window when
// none is on its way); online it also queues one parameter-change entry on
// the link.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <iterator>

#include "BenchMain.h"
#include "Paintmsg.h"
#include "RecordingLink.h"
#include "Setdata.h"
#include "SetterImage.h"

namespace {

constexpr int kDrainEvery = 4096;

// The main window's stand-in: receives the repaint requests.
struct PaintWindow {
    PaintWindow() {
        hwnd = AllocateHWnd([this](TMessage& m) {
            if (m.Msg != WM_PAINT_REQUEST) return;
            PaintRequestArrived();
            ++requests;
        });
        SetPaintMsgWindow(hwnd);
    }
    ~PaintWindow() {
        SetPaintMsgWindow(0);
        DeallocateHWnd(hwnd);
    }
    HWND hwnd = 0;
    long requests = 0;
};

// Delivers the queued repaint messages now and then, outside the timing, so
// the event queue does not grow without end.
void Drain(benchmark::State& state, long i, hvtest::RecordingLink* link) {
    if (i % kDrainEvery != kDrainEvery - 1) return;
    state.PauseTiming();
    QCoreApplication::processEvents();
    if (link) link->Clear();
    state.ResumeTiming();
}

// Moves the fader of `dsp` once per iteration, to a new level each time.
void MoveFader(benchmark::State& state, int flags, int dsp, hvtest::RecordingLink* link) {
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetFader(flags, 0, dsp, static_cast<WORD>(i & 255)));
        Drain(state, i++, link);
    }
    QCoreApplication::processEvents();
}

void SetFaderOffline(benchmark::State& state) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    PaintWindow window;
    MoveFader(state, SETTER_FLAGS_OFFLINE, 3, nullptr);
    state.counters["repaints"] =
        benchmark::Counter(static_cast<double>(window.requests), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SetFaderOffline);

// A drag offline, its every repaint request taken: the mouse moves about
// six times in the 50 ms of the main window's paint throttle. The stand-in
// window handles its requests as the main window does: a request that
// arrives while no throttle runs is taken and starts the throttle; the
// throttle's tick takes what came meanwhile (without a message) and runs
// again. The event loop delivers what was posted after each move. "posts"
// is the share of moves whose request went out as a message.
class ThrottledWindow {
public:
    ThrottledWindow() {
        hwnd_ = AllocateHWnd([this](TMessage& m) {
            if (m.Msg != WM_PAINT_REQUEST) return;
            PaintRequestArrived();
            ++posts;
            if (!throttled_) Take();
        });
        SetPaintMsgWindow(hwnd_);
    }
    ~ThrottledWindow() {
        SetPaintMsgHeld(false, false);
        SetPaintMsgWindow(0);
        DeallocateHWnd(hwnd_);
    }
    void Tick() {
        throttled_ = false;
        SetPaintMsgHeld(false, false);
        PaintRequestArrived();
        Take();
    }
    long posts = 0;

private:
    void Take() {
        DWORD masks[PAINT_SLOTS_HV470];
        TakePaintMasks(masks, PAINT_SLOTS_HV470);
        if (std::none_of(std::begin(masks), std::end(masks), [](DWORD m) { return m != 0; })) return;
        throttled_ = true;
        SetPaintMsgHeld(true);
    }
    HWND hwnd_ = 0;
    bool throttled_ = false;
};

void SetFaderOfflineInADrag(benchmark::State& state) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    ThrottledWindow window;
    long i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetFader(SETTER_FLAGS_OFFLINE, 0, 3, static_cast<WORD>(i & 255)));
        QCoreApplication::sendPostedEvents();
        if (++i % 6 == 0) window.Tick();
    }
    QCoreApplication::processEvents();
    state.counters["posts"] = benchmark::Counter(static_cast<double>(window.posts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SetFaderOfflineInADrag);

// The floor of a repaint request posted and taken on every move: one event
// posted to an object of this thread and delivered, with Qt alone (none of
// the project's code).
class TakingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++taken;
        return true;
    }
    long taken = 0;
};

void QtPostAndDeliverFloor(benchmark::State& state) {
    TakingObject target;
    for (auto _ : state) {
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents();
    }
    state.counters["taken"] = benchmark::Counter(static_cast<double>(target.taken), benchmark::Counter::kAvgIterations);
}
BENCHMARK(QtPostAndDeliverFloor);

// The setter alone: the request bits are set, but no window takes messages.
void SetFaderOfflineNoWindow(benchmark::State& state) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    MoveFader(state, SETTER_FLAGS_OFFLINE, 3, nullptr);
}
BENCHMARK(SetFaderOfflineNoWindow);

void SetFaderOnline(benchmark::State& state) {
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    hvtest::RecordingLink link;
    PaintWindow window;
    MoveFader(state, SETTER_FLAGS_ONLINE, 3, &link);
}
BENCHMARK(SetFaderOnline);

// A stereo MATRIX pair in a fader group of three: one move with its partner
// and group follow-ups (five entries).
void SetFaderGroupedStereoMatrix(benchmark::State& state) {
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    hvtest::MakeStereo470(67);
    auto& rows = hvtest::Cur470().ChStatus;
    rows[67].FaderGrp = rows[68].FaderGrp = rows[71].FaderGrp = 1;
    hvtest::RecordingLink link;
    PaintWindow window;
    MoveFader(state, SETTER_FLAGS_ONLINE, 71, &link);
}
BENCHMARK(SetFaderGroupedStereoMatrix);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
