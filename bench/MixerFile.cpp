// Saving and loading a full mixer data file (2,459,472 bytes, enciphered):
// what File > Save and File > Open cost besides the dialogs. Saving includes
// flushing the new file to disk before it replaces the old one. Beside each
// its floor, the same bytes through OpenSSL and the system calls alone
// (floors/FileFloor.h, no project code).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Filerecords.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"
#include "Mixerdata.h"
#include "floors/FileFloor.h"

namespace {

struct TFixture {
    TFixture() {
        AllocGlobalData();
        GetAppData()->ModelKind = MODEL_KIND_HV470;
        cfg->ModelKind = MODEL_KIND_HV470;
        auto* bytes = reinterpret_cast<BYTE*>(image.get());
        for (size_t i = 0; i < sizeof(MIXER_DATA_AREA); ++i) bytes[i] = static_cast<BYTE>(i * 131 + (i >> 9));
    }
    QTemporaryDir dir;
    UnicodeString folder{dir.path()};
    std::unique_ptr<APP_CONFIG_DATA> cfg = std::make_unique<APP_CONFIG_DATA>();
    std::unique_ptr<MIXER_DATA_AREA> image = std::make_unique<MIXER_DATA_AREA>();
};

TFixture& Fixture() {
    static TFixture* f = new TFixture;
    return *f;
}

void SaveMixerFileFull(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        int r = SaveMixerFile(f.folder, "bench", f.cfg.get(), f.image.get());
        if (r != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2459472);
}
BENCHMARK(SaveMixerFileFull)->Unit(benchmark::kMillisecond);

// The floor of the save: the same record, enciphered and written with
// OpenSSL and the system calls alone (floors/FileFloor.h).
void SaveFloor(benchmark::State& state) {
    TFixture& f = Fixture();
    const size_t size = sizeof(FILE_MIXER_HV470);
    std::vector<BYTE> plain(size), out(size);
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<BYTE>(i * 131 + (i >> 9));
    const std::string folder = f.folder.ToUtf8();
    for (auto _ : state)
        if (!floors::SaveFloor(folder, "floor.vmx", plain.data(), size, FILE_HEAD_SIZE, out.data()))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(SaveFloor)->Unit(benchmark::kMillisecond);

void LoadMixerFileFull(benchmark::State& state) {
    TFixture& f = Fixture();
    if (SaveMixerFile(f.folder, "bench", f.cfg.get(), f.image.get()) != 0) state.SkipWithError("save failed");
    auto staging = std::make_unique<APP_CONFIG_DATA>();
    std::vector<BYTE> block(kHv470BlockSize);
    for (auto _ : state) {
        int r = LoadMixerFile(f.folder, "bench", staging.get(), block.data());
        if (r != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2459472);
}
BENCHMARK(LoadMixerFileFull)->Unit(benchmark::kMillisecond);

// The floor of the load: the same file read and deciphered with the system
// calls and OpenSSL alone.
void LoadFloor(benchmark::State& state) {
    TFixture& f = Fixture();
    if (SaveMixerFile(f.folder, "bench", f.cfg.get(), f.image.get()) != 0) state.SkipWithError("save failed");
    const size_t size = sizeof(FILE_MIXER_HV470);
    std::vector<BYTE> buf(size);
    const std::string path = f.folder.ToUtf8() + "/bench.vmx";
    for (auto _ : state) {
        if (!floors::LoadFloor(path, buf.data(), size, FILE_HEAD_SIZE)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(LoadFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
