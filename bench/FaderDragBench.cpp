// An operator's fader drag, online, against the fake mixer on loopback: the
// time from one mouse move on INPUT 1's fader in the input view (delivered as the window
// system delivers it) through the fader, the main window's handler, the
// fader setter and the link's sender to the entry's bytes arriving at the
// mixer; median and 99th percentile over 5,000 steps made one after
// another. The sender's rest after each parameter-change packet is 0, so a
// step never waits for the rest of the one before; the protocol's own
// pacing is LinkBench's subject.
//
// Each step is also split in two: the UI thread's own part (the mouse move
// until the handler, the setter and the queueing have returned) and the
// hand-over (from there until the bytes arrive: the sender thread's wake-up,
// the write, loopback and the mixer thread's wake-up). A tail that lies in
// the hand-over alone, while the UI part stays flat, is the scheduler's: on
// a loaded machine a woken thread waits for a free core.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "BenchMain.h"
#include "BenchWindow.h"
#include "Fader.h"
#include "Faderex.h"
#include "FakeMixer.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470inputpanel.h"
#include "Hvmixercomm.h"
#include "Mainviewslots.h"
#include "Paintmsg.h"
#include "SetterImage.h"
#include "TestSupport.h"
#include "ViewHandle.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kFaderId = 0x040A0000;

// Arrival times of the fader entries at the mixer, in order.
class Arrivals {
public:
    void OnPacket(const hvtest::FakePacket& p) {
        if (p.cmd != 0x1010) return;
        auto entries = p.ParamEntries();
        if (!entries) return;
        std::lock_guard<std::mutex> lock(m_);
        for (const auto& e : *entries)
            if (e.id == kFaderId) at_.push_back(p.arrived);
        cv_.notify_all();
    }
    // The arrival of the n-th entry (from 0); waits at most a second.
    bool WaitFor(size_t n, Clock::time_point* at) {
        std::unique_lock<std::mutex> lock(m_);
        if (!cv_.wait_for(lock, std::chrono::seconds(1), [&] { return at_.size() > n; })) return false;
        *at = at_[n];
        return true;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Clock::time_point> at_;
};

void BM_FaderDragStepToWire(benchmark::State& state) {
    constexpr int kSteps = 5000;
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    hvtest::FakeMixer mixer;
    Arrivals arrivals;
    mixer.SetOnPacket([&](const hvtest::FakePacket& p) { arrivals.OnPacket(p); });
    THvCommSettings settings;
    settings.UdpPort = 0;
    settings.AddressCacheTool = "";
    settings.ParamChangeRestMs = 0;
    auto link = std::make_unique<THvMixerComm>(settings);
    link->LocalIPAddr = 0x7F000001;
    link->OnCommLog = [](const AnsiString&) {};
    if (link->Connect(hvtest::FakeMixer::kConnectAddress, mixer.Port()) != 0 ||
        !mixer.WaitFor([&] { return mixer.Connections() >= 1; })) {
        state.SkipWithError("connect failed");
        return;
    }

    hvtest::Dsp470(0).FaderLevel = 128;  // mid-travel, so every step moves it
    TMainFormPtr main = NewMainForm();
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 1600, 820);
    hvtest::ShowActive(form);
    // The INPUT1 page as the main window shows it.
    auto* view = new TFmHV470InputPanel(form);
    hvtest::ViewHandle handle(view);
    ViewsOf(*main)[TViewId::Hv470InputView] = &handle;
    view->SetLevelMeterData(GetMeterDataHv470());
    view->SetSystemData(GetSysDataHv470(), GetSysData2Hv470());
    view->SetCurData(GetCurDataHv470(), 0);
    view->SetDisplayPart(1);
    view->SetBounds(10, 10, view->Width(), view->Height());
    view->SetParent(form);
    view->Refresh();
    view->SetVisible(true);
    hvbench::BindHv470InputPanelEvents(*main);
    hvtest::Pump();

    // INPUT 1's fader, pressed on its knob; each step moves the pointer 3
    // pixels up or down, which always changes the level.
    TFader* fader = view->InputModules[0]->MeterModule->Fader->Fader();
    const TPoint knob = fader->KnobPlace() + TPoint(11, 10);
    std::vector<double> us, uiUs, handUs;
    size_t sent = 0;
    bool lost = false;
    for (auto _ : state) {
        us.clear();
        uiUs.clear();
        handUs.clear();
        hvtest::MousePress(fader, knob.X, knob.Y);
        for (int k = 0; k < kSteps && !lost; ++k) {
            const int y = knob.Y + ((k & 1) ? 0 : 3);
            const auto t0 = Clock::now();
            hvtest::MouseMoveHeld(fader, knob.X, y);
            const auto t1 = Clock::now();
            Clock::time_point at;
            if (!arrivals.WaitFor(sent, &at)) {
                lost = true;
                break;
            }
            ++sent;
            us.push_back(std::chrono::duration<double, std::micro>(at - t0).count());
            uiUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // The entry can arrive before the UI thread's return is stamped.
            handUs.push_back(std::max(0.0, std::chrono::duration<double, std::micro>(at - t1).count()));
        }
        hvtest::MouseRelease(fader, knob.X, knob.Y);
    }
    if (lost || us.empty()) {
        state.SkipWithError("a step never reached the mixer");
    } else {
        auto at = [](std::vector<double>& v, int percent) {
            std::sort(v.begin(), v.end());
            return v[(v.size() - 1) * percent / 100];
        };
        state.counters["steps"] = static_cast<double>(us.size());
        state.counters["median_us"] = at(us, 50);
        state.counters["p99_us"] = at(us, 99);
        state.counters["max_us"] = us.back();
        state.counters["ui_median_us"] = at(uiUs, 50);
        state.counters["ui_p99_us"] = at(uiUs, 99);
        state.counters["hand_median_us"] = at(handUs, 50);
        state.counters["hand_p99_us"] = at(handUs, 99);
    }
    ViewsOf(*main)[TViewId::Hv470InputView] = nullptr;
    delete form;
    main.reset();
    link.reset();
    SetPaintMsgThread(0);
    FreeGlobalData();
}

BENCHMARK(BM_FaderDragStepToWire)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QApplication>(argc, argv); }
