// The HV470 input view in a window of its real size (1568 x 748), fed from a
// fixture image as the main window feeds it: a full repaint from a changed
// image (every fader, CH switch and curve of the 32 strips changed; the
// view's Refresh, then the main window's rebuild of the whole image), the
// view's Refresh alone, one fader's change, and one meter tick with every
// meter moving. Argument 1 also lets the window paint what changed
// (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Forms.h"
#include "Getdata.h"
#include "Hv470inputpanel.h"
#include "Meterdata.h"
#include "ViewImage.h"

namespace {

struct Page {
    std::unique_ptr<TForm> form;
    TFmHV470InputPanel* view = nullptr;
    DWORD tick = 1000;

    Page() {
        hvtest::MakeHv470ViewImage(19);
        hvtest::MakeStereo470(2);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1600, 780);
        view = new TFmHV470InputPanel(form.get());
        view->SetVisible(false);
        view->SetBounds(10, 10, view->Width(), view->Height());
        view->SetParent(form.get());
        view->SetTickTime(tick);
        Feed();
        view->SetVisible(true);
        view->RefreshCmpImg(nullptr);
        form->Show();
        QCoreApplication::processEvents();
    }
    // The main window's full repaint.
    void Feed() {
        view->SetLevelMeterData(GetMeterDataHv470());
        view->SetSystemData(GetSysDataHv470(), GetSysData2Hv470());
        view->SetCurData(GetCurDataHv470(), 5);
        view->Refresh();
        view->RefreshCmpImg(nullptr);
    }
    // Two images that differ in every strip's fader, CH switch and curves.
    void Change(bool flip) {
        GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
        for (int ch = 0; ch < 32; ++ch) {
            GST_CMN_DSPCTL_DSP_INFO_HV470& d = cur.DspInfo[cur.ChStatus[ch].DspCh];
            d.FaderLevel = static_cast<int16_t>(flip ? hvtest::FixtureFader(ch) : 255 - hvtest::FixtureFader(ch));
            d.ChOn = static_cast<uint8_t>(flip ? ch % 2 : 1 - ch % 2);
            d.Eq.EqSw = flip ? 1 : 0;
            d.Dynamics.DynCompSw = flip ? 0 : 1;
        }
    }
};

Page& ThePage() {
    static Page* page = [] {
        auto* p = new Page;
        hvbench::BeforeAppEnds([p] { delete p; });
        return p;
    }();
    return *page;
}

// Argument 1: the window also paints what changed.
void Shown(benchmark::State& state, Page& p) {
    if (state.range(0)) QCoreApplication::processEvents();
    else benchmark::DoNotOptimize(p.view->GetDBuf());
}

void BM_InputViewFullRepaint(benchmark::State& state) {
    Page& p = ThePage();
    bool flip = false;
    for (auto _ : state) {
        p.Change(flip = !flip);
        p.Feed();
        Shown(state, p);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_InputViewFullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The view's own part of the full repaint: Refresh, which draws what changed
// into the view's image, without the main window's rebuild after it.
void BM_InputViewRefreshOnly(benchmark::State& state) {
    Page& p = ThePage();
    bool flip = false;
    for (auto _ : state) {
        p.Change(flip = !flip);
        p.view->SetCurData(GetCurDataHv470(), 5);
        p.view->Refresh();
        benchmark::DoNotOptimize(p.view->GetDBuf());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_InputViewRefreshOnly)->Unit(benchmark::kMillisecond);

// One fader's change shown: the repaint request of one channel's fader.
void BM_InputViewOneFader(benchmark::State& state) {
    Page& p = ThePage();
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    GST_CMN_DSPCTL_DSP_INFO_HV470& d = cur.DspInfo[cur.ChStatus[7].DspCh];
    bool flip = false;
    for (auto _ : state) {
        d.FaderLevel = static_cast<int16_t>((flip = !flip) ? 60 : 200);
        p.view->DrawFader(7);
        Shown(state, p);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_InputViewOneFader)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One meter tick of the 32 input meters (and D-NOTCH indicators), every meter moving.
void BM_InputViewMeterTick(benchmark::State& state) {
    Page& p = ThePage();
    int step = 0;
    for (auto _ : state) {
        hvtest::StepMeters470(++step);
        p.tick += 40;
        p.view->SetTickTime(p.tick);
        p.view->DrawLevelMeter(1);
        Shown(state, p);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_InputViewMeterTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
