// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark: loading the built game data file (target: under 10 ms).
#include "kdmlib/iFileI.h"
#include "world/iGameData.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<uint8_t> ReadBuiltFile()
{
    std::unique_ptr<iFileI> file = OpenReadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat"));
    std::vector<uint8_t> image(file ? file->GetSize() : 0);
    if (file)
        image.resize(file->Read(image.data(), uint32_t(image.size())));
    return image;
}

// From the file's bytes in memory: decipher, read and check every section, build every template.
void BM_LoadGameData(benchmark::State& state)
{
    const std::vector<uint8_t> image = ReadBuiltFile();
    for (auto _ : state) {
        iGameData data;
        if (data.LoadImage(image.data(), uint32_t(image.size())) != GameDataError::None) {
            state.SkipWithError("objects.dat does not load");
            break;
        }
        benchmark::DoNotOptimize(data.AvatarCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

// The whole start-up step, with the file read from the disk.
void BM_LoadGameDataFromFile(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<uint8_t> image = ReadBuiltFile();
        iGameData data;
        benchmark::DoNotOptimize(data.LoadImage(image.data(), uint32_t(image.size())));
    }
}
BENCHMARK(BM_LoadGameDataFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
