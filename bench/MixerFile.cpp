// Saving and loading a full mixer data file (2,459,472 bytes, enciphered):
// what File > Save and File > Open cost besides the dialogs. Saving includes
// flushing the new file to disk before it replaces the old one. Beside it the
// floor of a save: the same bytes enciphered from a finished record straight
// into the output, written to a new file, flushed and renamed over the old.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Filerecords.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvcrypt.h"
#include "Mixerdata.h"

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

void CipherWriteFlushRename(benchmark::State& state) {
    TFixture& f = Fixture();
    const size_t size = sizeof(FILE_MIXER_HV470);
    std::vector<BYTE> plain(size), out(size);
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<BYTE>(i * 131 + (i >> 9));
    const std::string target = f.folder.ToUtf8() + "/floor.vmx", temp = f.folder.ToUtf8() + "/floor.tmp";
    for (auto _ : state) {
        std::memcpy(out.data(), plain.data(), FILE_HEAD_SIZE);
        const int body = static_cast<int>(size - FILE_HEAD_SIZE);
        bool ok = AesEncrypt(plain.data() + FILE_HEAD_SIZE, body, out.data() + FILE_HEAD_SIZE, nullptr, 16) == body;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        ok = ok && fd >= 0 && ::write(fd, out.data(), size) == static_cast<ssize_t>(size) && ::fsync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(CipherWriteFlushRename)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
