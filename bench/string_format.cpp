// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of iString formatting on the short formats of the interface (target: a million or more per second).
#include "kdmlib/iString.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatShort(benchmark::State& state)
{
    iString text;
    int32_t day = 0;
    for (auto _ : state) {
        // Day 30 gives "Day 3, week 1, month 2": weeks have 7 days and months 28, all counted from
        // 1.
        text.Format(u"Day %d, week %d, month %d", day % 7 + 1, day / 7 % 4 + 1, day / 28 + 1);
        benchmark::DoNotOptimize(text.CStr());
        ++day;
    }
    // With kIsRate the library divides the count by the elapsed time; each iteration formats once.
    state.counters["formats_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormatShort);

void BM_FormatMarkup(benchmark::State& state)
{
    const iString name(u"Tarnwick");
    iString text;
    uint32_t sprite = 0;
    for (auto _ : state) {
        // The mask keeps the number within three hex digits, so the field is always four wide:
        // sprite 4101 (0x1005) gives "#I0005 Tarnwick: 01%".
        text.Format(u"#I%04X %s: %02d%%", sprite & 0xFFF, name, int32_t(sprite % 100));
        benchmark::DoNotOptimize(text.CStr());
        ++sprite;
    }
    state.counters["formats_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormatMarkup);

void BM_ConstructFormatted(benchmark::State& state)
{
    int32_t n = 0;
    for (auto _ : state) {
        // The string is made and destroyed in each pass, so both are timed, unlike the benchmarks
        // above, which format into one string again and again.
        const iString text(u"%d / %d", n, n * 3);
        benchmark::DoNotOptimize(text.CStr());
        ++n;
    }
    state.counters["formats_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConstructFormatted);

} // namespace
