// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the memory stream: a saved-game-sized body written field by field.
#include "shell/iDynBuffer.h"

#include <benchmark/benchmark.h>

namespace {

// A 1 MiB body in 4-byte writes, with the default 512-byte step (target: under 5 ms).
void BM_GrowTo1MiBIn4ByteWrites(benchmark::State& state)
{
    constexpr uint32_t cBody = 1u << 20;
    for (auto _ : state) {
        iDynBuffer buffer(0, iDynBuffer::cDefaultStep);
        for (uint32_t i = 0; i < cBody / 4; ++i) {
            buffer.Write(&i, 1, 4);
        }
        benchmark::DoNotOptimize(buffer.GetData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * cBody);
}
BENCHMARK(BM_GrowTo1MiBIn4ByteWrites)->Unit(benchmark::kMillisecond);

// Reading the same body back field by field.
void BM_Read1MiBIn4ByteReads(benchmark::State& state)
{
    constexpr uint32_t cBody = 1u << 20;
    iDynBuffer buffer(cBody, 0);
    for (auto _ : state) {
        buffer.SetPos(0);
        int32_t value = 0;
        while (buffer.ReadI32(value)) {
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * cBody);
}
BENCHMARK(BM_Read1MiBIn4ByteReads)->Unit(benchmark::kMillisecond);

} // namespace
