// The main window's deflated copy of the mixer data image: what storing new
// data's image costs in the handler and in the idle turn that deflates it,
// and reading a settled copy back or comparing the live image with it (a
// disconnection stores, a connection reads back, File > Open and New compare).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "BenchMain.h"
#include "Clrdata.h"
#include "Gdataram.h"
#include "Initdata.h"
#include "Mixerdata.h"
#include "Storedimage.h"

namespace {

const std::vector<BYTE>& NewDataImage() {
    static const std::vector<BYTE>* image = [] {
        AllocGlobalData();
        GetAppData()->ModelKind = MODEL_KIND_HV470;
        InitMixerData(MODEL_KIND_HV470, 1);
        auto* made = new std::vector<BYTE>(MIXER_DATA_AREA_SIZE);
        MakeDefaultData(reinterpret_cast<MIXER_DATA_AREA*>(made->data()));
        return made;
    }();
    return *image;
}

void StoredImageTake(benchmark::State& state) {
    const std::vector<BYTE>& image = NewDataImage();
    TStoredImage stored;
    for (auto _ : state) stored.Take(image.data());
}
BENCHMARK(StoredImageTake)->Unit(benchmark::kMillisecond);

void StoredImageSettle(benchmark::State& state) {
    const std::vector<BYTE>& image = NewDataImage();
    TStoredImage stored;
    for (auto _ : state) {
        state.PauseTiming();
        stored.Take(image.data());
        state.ResumeTiming();
        stored.Settle();
    }
}
BENCHMARK(StoredImageSettle)->Unit(benchmark::kMillisecond);

// New data's image, taken and deflated.
std::unique_ptr<TStoredImage> SettledNewData() {
    auto stored = std::make_unique<TStoredImage>();
    stored->Take(NewDataImage().data());
    stored->Settle();
    return stored;
}

void StoredImageCopyTo(benchmark::State& state) {
    const std::unique_ptr<TStoredImage> stored = SettledNewData();
    std::vector<BYTE> out(MIXER_DATA_AREA_SIZE);
    for (auto _ : state) {
        stored->CopyTo(out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(StoredImageCopyTo)->Unit(benchmark::kMillisecond);

// The whole image alike: the comparison reads every piece.
void StoredImageSame(benchmark::State& state) {
    const std::unique_ptr<TStoredImage> stored = SettledNewData();
    for (auto _ : state) benchmark::DoNotOptimize(stored->Same(NewDataImage().data()));
}
BENCHMARK(StoredImageSame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
