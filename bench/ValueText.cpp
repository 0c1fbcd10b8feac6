// Level-to-text runs on every repaint of a value text (fader strips, knob
// labels, status texts); typed text is parsed once per entry.
#include <benchmark/benchmark.h>

#include "Delayconv.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

void FaderLevel3Text(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        AnsiString text = FaderLevel3ToText(level);
        benchmark::DoNotOptimize(text);
        level = (level + 1) & 255;
    }
}
BENCHMARK(FaderLevel3Text);

void EqFFineText(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        AnsiString text = EqFFineLevelToText(level);
        benchmark::DoNotOptimize(text);
        level = level == 480 ? 0 : level + 1;
    }
}
BENCHMARK(EqFFineText);

// What a label shows: the table text as the widget's UTF-16 caption.
void FaderLevel3Caption(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        UnicodeString caption(std::string_view(FaderLevel3ToText(level).bytes()));
        benchmark::DoNotOptimize(caption);
        level = (level + 1) & 255;
    }
}
BENCHMARK(FaderLevel3Caption);

void DelayMetresText(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        AnsiString text = DelayLevelToText4(level);
        benchmark::DoNotOptimize(text);
        level = level >= 1440000 ? 0 : level + 977;
    }
}
BENCHMARK(DelayMetresText);

void FaderText2Parse(benchmark::State& state) {
    const AnsiString texts[] = {"-12.4", "0", "+3.2", "inf", "-117"};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FaderTextToLevel2(texts[i]));
        i = (i + 1) % 5;
    }
}
BENCHMARK(FaderText2Parse);

}  // namespace

BENCHMARK_MAIN();
