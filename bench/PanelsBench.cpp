// SetChData of the EQ and dynamics panels followed by the repaint, as the
// owner's repaint handler runs it for a channel: once with the same record
// (the common case: another value of the channel changed) and once with one
// value of the panel's block changed. The panels stand on a view on a shown
// window (offscreen), which copies the changed area to the screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "BenchMain.h"
#include "Board.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Forms.h"

namespace {

// Gives the same flat setting on each call: the 12 bands run from Freq 40, Q 11, Gain 110 (n = 0)
// to Freq 480, Q 22, Gain 220 (n = 11), all within their casts.
GST_CMN_DSPCTL_EQ_INFO_HV470 EqRecord() {
    GST_CMN_DSPCTL_EQ_INFO_HV470 r;
    // Clears the fields not set below, which would otherwise hold whatever was on the stack and
    // could differ from call to call.
    std::memset(&r, 0, sizeof r);
    r.EqSw = 1;
    r.HpfType = 1;
    for (int n = 0; n < 12; ++n) {
        r.EqBand[n].Freq = static_cast<int16_t>(40 * (n + 1));
        r.EqBand[n].Q = static_cast<uint8_t>(11 + n);
        r.EqBand[n].Gain = static_cast<int16_t>(110 + 10 * n);
    }
    r.XoverHpfFreq = 96;
    r.XoverLpfFreq = 400;
    return r;
}

GST_CMN_DSPCTL_DYNAMICS_INFO DynRecord() {
    GST_CMN_DSPCTL_DYNAMICS_INFO d;
    std::memset(&d, 0, sizeof d);
    d.DynGateSw = 1;
    d.DynGateTh = 20;
    d.DynCompTh = 40;
    d.DynCompRatio = 12;
    d.DynCompAtt = 9;
    d.DynCompRls = 22;
    d.DynCompGain = 6;
    d.DynCompSw = 1;
    return d;
}

// Only the form is held by a smart pointer; the board and both panels are made with it as their
// constructor argument and are not deleted here.
struct Panels {
    std::unique_ptr<TForm> form;
    hvtest::Board* view = nullptr;
    TEqPanel* eq = nullptr;
    TDynPanel* dyn = nullptr;

    Panels() {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 760, 500);
        view = new hvtest::Board(form.get());
        view->SetBounds(0, 0, 760, 500);
        view->SetParent(form.get());
        eq = new TEqPanel(form.get(), 3);
        // The panel keeps the size it was constructed with; only its position is set.
        eq->SetBounds(5, 5, eq->Width(), eq->Height());
        eq->SetParent(view);
        dyn = new TDynPanel(form.get(), 3);
        dyn->SetBounds(450, 5, dyn->Width(), dyn->Height());
        dyn->SetParent(view);
        form->Show();
        // Delivers the events of the first show now, so that they do not count in the first timed
        // row.
        QCoreApplication::processEvents();
        view->GetCmpImg(nullptr, nullptr);
    }
};

// Made on first use and taken down before the application object goes.
std::unique_ptr<Panels> thePanels;

// The rows share one set of panels, so a panel still shows what the row before left in it.
Panels& ThePanels() {
    if (!thePanels) thePanels = std::make_unique<Panels>();
    return *thePanels;
}

void BM_EqPanelSameRecord(benchmark::State& state) {
    Panels& p = ThePanels();
    const auto rec = EqRecord();
    // Untimed: brings the panel to this record first, so that even the first timed pass hands over
    // an unchanged one.
    p.eq->SetChData(70, 8, rec, 1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        p.eq->SetChData(70, 8, rec, 1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EqPanelSameRecord)->Unit(benchmark::kMicrosecond);

void BM_EqPanelOneGainChanged(benchmark::State& state) {
    Panels& p = ThePanels();
    auto rec = EqRecord();
    int i = 0;
    for (auto _ : state) {
        // Runs through 100 to 163 and wraps (i = 63 gives 163, i = 64 gives 100), so each pass
        // differs from the one before it.
        rec.EqBand[5].Gain = static_cast<int16_t>(100 + (i++ & 63));
        p.eq->SetChData(70, 8, rec, 1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EqPanelOneGainChanged)->Unit(benchmark::kMicrosecond);

void BM_DynPanelSameRecord(benchmark::State& state) {
    Panels& p = ThePanels();
    const auto rec = DynRecord();
    p.dyn->SetChData(3, 14, rec, 0, -6, -10);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        p.dyn->SetChData(3, 14, rec, 0, -6, -10);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DynPanelSameRecord)->Unit(benchmark::kMicrosecond);

void BM_DynPanelReductionChanged(benchmark::State& state) {
    Panels& p = ThePanels();
    const auto rec = DynRecord();
    int i = 0;
    for (auto _ : state) {
        // The record stays the same; only this argument moves, 0, -1 and so on to -39, then 0
        // again.
        p.dyn->SetChData(3, 14, rec, 0, -(i++ % 40), -10);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DynPanelReductionChanged)->Unit(benchmark::kMicrosecond);

void BM_DynPanelThresholdChanged(benchmark::State& state) {
    Panels& p = ThePanels();
    auto rec = DynRecord();
    int i = 0;
    for (auto _ : state) {
        // Runs from 20 to 49 and wraps, so consecutive passes never carry the same threshold.
        rec.DynCompTh = static_cast<uint8_t>(20 + (i++ % 30));
        p.dyn->SetChData(3, 14, rec, 0, -6, -10);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DynPanelThresholdChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which reads it when made; the final 0 keeps a platform
    // already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Without the reset the global pointer would free the widgets only after main returns, when no
    // QApplication is left.
    return RunBenchmarks<QApplication>(argc, argv, [] { thePanels.reset(); });
}
