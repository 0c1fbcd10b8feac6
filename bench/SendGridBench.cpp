// The grid of the sends to the buses in its page, as the main window shows
// it (offscreen): the whole grid repainted (1,190 cells, each drawn by the
// frame), and one send's level changed in the data and brought to the
// screen the way a repaint request does (the page refilled from the data,
// the one changed cell repainted).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "BenchMain.h"
#include "Chtopology.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hv470sendbuspanel.h"
#include "Sendbuspnl.h"
#include "Sendframes.h"
#include "SetterImage.h"

namespace {

struct SendGridFixture {
    std::unique_ptr<TForm> form;
    TFmHV470SendBusPanel* page = nullptr;
    TFmSendBusPnl* frame = nullptr;

    SendGridFixture() {
        hvtest::MakeHv470Image(1);
        RegisterSendFrames();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1600, 800);
        auto* area = new TScrollBox(form.get());
        area->Name = "ClientArea";
        area->SetParent(form.get());
        area->SetAlign(alClient);
        page = new TFmHV470SendBusPanel(form.get());
        page->SetParent(area);
        page->SetCurData(GetCurDataHv470());
        page->Refresh();
        frame = page->FrameAs<TFmSendBusPnl>();
        form->Show();
        QCoreApplication::processEvents();
    }
    ~SendGridFixture() {
        form.reset();
        UnregisterSendFrames();
    }
};

SendGridFixture& Fixture() {
    static std::unique_ptr<SendGridFixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<SendGridFixture>();
        hvbench::BeforeAppEnds([] { fixture.reset(); });
    }
    return *fixture;
}

void BM_SendBusGridFullRepaint(benchmark::State& state) {
    SendGridFixture& f = Fixture();
    for (auto _ : state) f.frame->GridInputGrp->Repaint();
    state.counters["cells"] = 35 * 36;
}
BENCHMARK(BM_SendBusGridFullRepaint)->Unit(benchmark::kMillisecond);

void BM_SendBusGridOneSendChanged(benchmark::State& state) {
    SendGridFixture& f = Fixture();
    f.frame->GridInputGrp->Repaint();
    GST_CMN_DSPCTL_DSP_INFO_HV470& rec = GetCurDataHv470()->DspInfo[GetDspChHv470(6, GetCurDataHv470())];
    bool up = false;
    for (auto _ : state) {
        up = !up;
        rec.Assign.AuxSendLevel[4] = static_cast<int16_t>(up ? 230 : 205);
        f.page->SetCurData(GetCurDataHv470());
        f.page->Refresh();
        f.frame->GridInputGrp->Update();
    }
}
BENCHMARK(BM_SendBusGridOneSendChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
