// An HV470 input strip module on a view, refreshed from a changed record as
// a repaint request does: the data refresh pushes each changed control's
// image into the strip's and the view's image. Measured for a fader move with
// its meter (the common case), for a record that changes everything (the
// curves included), and for the fader move with the view's paint of the
// changed area (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Board.h"
#include "Forms.h"
#include "Inputmodule.h"
#include "ModuleSamples.h"

namespace {

struct Page {
    std::unique_ptr<TForm> form;
    hvtest::Board* view = nullptr;
    TInputModule* strip = nullptr;
    GST_CMN_D_NOTCH_DATA_INFO_HV470 dnotch[4];
    TMatrixAssign_HV470 assign = hvtest::SampleAssign470(0);

    Page() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 760);
        view = new hvtest::Board(form.get(), clBlack);
        view->SetBounds(0, 0, 200, 760);
        view->SetParent(form.get());
        strip = new TInputModule(form.get(), 3);
        strip->SetCH(3);
        strip->SetBounds(10, 6, strip->Width(), strip->Height());
        strip->SetParent(view);
        strip->SetPhantomEnable(true);
        strip->SetInputTrimEnable(true);
        hvtest::SampleDNotch470(dnotch);
        form->Show();
        QCoreApplication::processEvents();
        view->SetTickTime(1000);
        view->GetCmpImg(nullptr, nullptr);
        Refresh(hvtest::SampleChData470(0));
        QCoreApplication::processEvents();
    }
    void Refresh(const TModuleCHData_HV470& rec) { strip->SetChData(3, rec, dnotch, assign, 0, false, true); }
};

// Made on first use and freed before the application object goes.
Page& ThePage() {
    static std::unique_ptr<Page> page;
    if (!page) {
        page = std::make_unique<Page>();
        hvbench::BeforeAppEnds([] { page.reset(); });
    }
    return *page;
}

// Two records that differ in the fader level and the meter only.
void BM_FaderAndMeterChange(benchmark::State& state) {
    Page& p = ThePage();
    TModuleCHData_HV470 a = hvtest::SampleChData470(0), b = a;
    b.DspInfo.FaderLevel = static_cast<int16_t>(a.DspInfo.FaderLevel - 40);
    b.MeterLevel = a.MeterLevel - 12;
    bool flip = false;
    for (auto _ : state) {
        p.Refresh((flip = !flip) ? b : a);
        benchmark::DoNotOptimize(p.view->GetDBuf());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_FaderAndMeterChange)->Unit(benchmark::kMicrosecond);

// Two records that differ everywhere: fader, meter, CH switch, bars,
// switches, delay, both curves and the sends.
void BM_WholeRecordChange(benchmark::State& state) {
    Page& p = ThePage();
    const TModuleCHData_HV470 a = hvtest::SampleChData470(1), b = hvtest::SampleChData470(8);
    const TMatrixAssign_HV470 sendsA = hvtest::SampleAssign470(0), sendsB = hvtest::SampleAssign470(1);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        p.assign = flip ? sendsB : sendsA;
        p.Refresh(flip ? b : a);
        benchmark::DoNotOptimize(p.view->GetDBuf());
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WholeRecordChange)->Unit(benchmark::kMicrosecond);

void BM_FaderAndMeterChangeAndPaint(benchmark::State& state) {
    Page& p = ThePage();
    TModuleCHData_HV470 a = hvtest::SampleChData470(0), b = a;
    b.DspInfo.FaderLevel = static_cast<int16_t>(a.DspInfo.FaderLevel - 40);
    b.MeterLevel = a.MeterLevel - 12;
    bool flip = false;
    for (auto _ : state) {
        p.Refresh((flip = !flip) ? b : a);
        QCoreApplication::processEvents();  // the view copies the changed area to the screen
    }
}
BENCHMARK(BM_FaderAndMeterChangeAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
