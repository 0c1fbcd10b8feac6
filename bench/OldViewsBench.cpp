// The HV680 input view in a window of its real size, on the fixture image,
// measured the way the HV470 input view is: a full repaint from a changed
// image (every strip redrawn and the view's image rebuilt, then painted),
// one fader's change shown, and one meter tick with all 32 meters moving.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Fminputpanel.h"
#include "Forms.h"
#include "SetterImage.h"
#include "ViewImage.h"

namespace {

struct Page {
    std::unique_ptr<TForm> form;
    TFmInputPanel* view = nullptr;
    // Two images that differ in every strip (names, faders, CH switches and
    // sends; inputs 5-6 linked in both), and two meter records.
    GST_CMN_CURRENT_DATA_FMT cur[2];
    GST_PKT_METER_DISTRIBUTION_FMT meter[2];
    GST_CMN_SYSTEM_DATA_FMT sys{};
    GST_CMN_SYSTEM_DATA_2_FMT* sys2 = nullptr;

    Page() {
        hvtest::MakeOldViewImage(1);
        hvtest::MakeStereoOld(4);
        cur[0] = hvtest::CurOld();
        for (int ch = 0; ch < 32; ++ch) {
            auto& d = hvtest::CurOld().DspInfo[ch];
            d.FaderLevel = static_cast<uint8_t>(255 - d.FaderLevel);
            d.ChOn = !d.ChOn;
            d.Assign.MixSwMask = static_cast<uint16_t>(0x1555 << (ch % 2));
            hvtest::SetChNameOld(ch, ch % 2 ? "VOX" : "GTR");
        }
        cur[1] = hvtest::CurOld();
        for (int m = 0; m < 2; ++m)
            for (int dsp = 0; dsp < 96; ++dsp)
                for (int w = 0; w < 3; ++w)
                    meter[m].ChMeter[dsp].Level[w] = static_cast<uint16_t>(4000 + 700 * ((dsp + 5 * m) % 30));
        sys2 = new GST_CMN_SYSTEM_DATA_2_FMT{};

        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1600, 800);
        view = new TFmInputPanel(form.get());
        view->SetVisible(false);
        view->SetBounds(10, 10, view->Width(), view->Height());
        view->SetParent(form.get());
        view->SetVisible(true);
        form->Show();
        QCoreApplication::processEvents();
        view->SetTickTime(1000);
        Load(0);
        QCoreApplication::processEvents();
    }
    ~Page() { delete sys2; }
    // The main window's full repaint.
    void Load(int i) {
        view->SetLevelMeterData(&meter[i]);
        view->SetSystemData(&sys, sys2);
        view->SetCurData(&cur[i], 2);
        view->Refresh();
        view->RefreshCmpImg(nullptr);
    }
};

Page* page = nullptr;

Page& ThePage() {
    if (!page) {
        page = new Page;
        hvbench::BeforeAppEnds([] {
            delete page;
            page = nullptr;
        });
    }
    return *page;
}

void BM_OldInputViewFullRepaint(benchmark::State& state) {
    Page& p = ThePage();
    int i = 0;
    for (auto _ : state) {
        p.Load(i ^= 1);
        QCoreApplication::processEvents();
    }
    p.Load(0);
}
BENCHMARK(BM_OldInputViewFullRepaint)->Unit(benchmark::kMillisecond);

void BM_OldInputViewOneFader(benchmark::State& state) {
    Page& p = ThePage();
    auto& d = p.cur[0].DspInfo[p.cur[0].ChStatus[9].DspCh];
    const uint8_t level = d.FaderLevel;
    bool flip = false;
    for (auto _ : state) {
        d.FaderLevel = static_cast<uint8_t>((flip = !flip) ? level / 2 : level);
        p.view->DrawFader(9);
        QCoreApplication::processEvents();
    }
    d.FaderLevel = level;
    p.view->DrawFader(9);
}
BENCHMARK(BM_OldInputViewOneFader)->Unit(benchmark::kMicrosecond);

void BM_OldInputViewMeterTick(benchmark::State& state) {
    Page& p = ThePage();
    int i = 0;
    for (auto _ : state) {
        p.view->SetLevelMeterData(&p.meter[i ^= 1]);
        p.view->DrawLevelMeter(0);
        QCoreApplication::processEvents();
    }
    p.view->SetLevelMeterData(&p.meter[0]);
}
BENCHMARK(BM_OldInputViewMeterTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
