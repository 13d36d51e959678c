// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the file-body cipher and the compression frame over bodies of saved-game size.
#include "shell/iDynBuffer.h"
#include "world/CompressionFrame.h"
#include "world/FileFormats.h"
#include "world/iCipherState.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times the cipher, compression and decompression separately, each over an identical 4 MiB body
// built before the timed loop, with throughput counted in bytes of that plain body.
constexpr uint32_t kBodySize = 4 << 20;

// A body with the mix of repeats and noise that map cells and object records give.
std::vector<uint8_t> MakeBody()
{
    std::vector<uint8_t> body(kBodySize);
    uint32_t state = 1;
    for (uint32_t i = 0; i < kBodySize; ++i) {
        // Starts from a fixed seed and wraps modulo 2^32, so every run measures the same bytes.
        state = state * 214013 + 2531011;
        // In each 64 bytes, 48 repeat the block number and 16 are noise: i = 300 gives 300 % 64 =
        // 44, so 300 / 256 = 1.
        body[i] = (i % 64 < 48) ? static_cast<uint8_t>(i / 256) : static_cast<uint8_t>(state >> 16);
    }
    return body;
}

void BM_CipherBuffer(benchmark::State& state)
{
    auto body = MakeBody();
    for (auto _ : state) {
        // The body is not restored between passes, so each starts from what the last left.
        CipherBuffer(FileFormats::kCipherFixedParam, FileFormats::kCipherSaveKey, body.data(), kBodySize);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kBodySize});
}
BENCHMARK(BM_CipherBuffer)->Unit(benchmark::kMillisecond);

void BM_CompressBlock(benchmark::State& state)
{
    const auto body = MakeBody();
    for (auto _ : state) {
        // A fresh buffer per pass keeps output from piling up, but its allocation is timed too.
        iDynBuffer out;
        benchmark::DoNotOptimize(CompressBlock(body.data(), kBodySize, out));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kBodySize});
}
BENCHMARK(BM_CompressBlock)->Unit(benchmark::kMillisecond);

void BM_DecompressBlock(benchmark::State& state)
{
    const auto body = MakeBody();
    iDynBuffer frame;
    CompressBlock(body.data(), kBodySize, frame);
    for (auto _ : state) {
        iDynBuffer out;
        benchmark::DoNotOptimize(DecompressBlock(frame.GetData(), frame.GetSize(), out));
    }
    // Counts unpacked bytes, not the frame's size.
    state.SetBytesProcessed(state.iterations() * int64_t{kBodySize});
}
BENCHMARK(BM_DecompressBlock)->Unit(benchmark::kMillisecond);

} // namespace
