// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of sprite drawing (coded sprites of 32-64 pixels, whole, clipped and blended, in megapixels of sprite
// area per second) and of opening the built sprite file by mapping and by reading.
#include "kdmlib/iDib.h"
#include "shell/SpriteFile.h"
#include "shell/iSpriteMgr.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kSprites = 64;

// Creature-like shapes: an ellipse of 32-64 pixels a side with a ragged edge, about three quarters opaque.
std::vector<uint8_t> ShapesFile()
{
    std::vector<SpriteFile::Desc> descs;
    std::vector<std::vector<uint16_t>> data;
    for (int i = 0; i < kSprites; ++i) {
        const int w = 32 + (i * 7) % 33, h = 32 + (i * 13) % 33;
        std::vector<uint16_t> pixels(static_cast<size_t>(w * h));
        std::vector<uint8_t> opaque(pixels.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
                const size_t k = static_cast<size_t>(y * w + x);
                opaque[k] = dx * dx + dy * dy < 1.1f - 0.1f * static_cast<float>((x * 31 + y * 17) % 5);
                pixels[k] = static_cast<uint16_t>(k * 2654435761u >> 16);
            }
        }
        descs.push_back({SpriteFile::cFlagCoded, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, 0});
        data.push_back(
            SpriteFile::EncodeCoded(static_cast<uint32_t>(w), static_cast<uint32_t>(h), pixels.data(), opaque.data()));
    }
    return SpriteFile::Assemble(descs, data);
}

const iSpriteMgr& Shapes()
{
    static iSpriteMgr mgr;
    static const bool opened = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "tarnwick-bench-sprites.gfx").string();
        const std::vector<uint8_t> bytes = ShapesFile();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return mgr.OpenBank(0, iString::FromUtf8(path), iSpriteBank::Read);
    }();
    if (!opened) {
        std::abort();
    }
    return mgr;
}

// Draws every shape once per iteration at positions inside the screen or across its edges.
void DrawShapes(benchmark::State& state, bool clipped, uint32_t alpha)
{
    const iSpriteMgr& mgr = Shapes();
    iDib screen(iSize(320, 240), iPixelFormat::RGB565);
    int64_t area = 0;
    std::vector<iPoint> positions;
    for (int i = 0; i < kSprites; ++i) {
        const iSize s = mgr.GetSize(static_cast<uint32_t>(i));
        area += s.w * s.h;
        // Clipped positions put each sprite a third across one of the four edges in turn.
        const int x = clipped ? ((i % 4 == 0)   ? -s.w / 3
                                 : (i % 4 == 1) ? 320 - 2 * s.w / 3
                                                : (i * 37) % 250)
                              : (i * 37) % (320 - s.w);
        const int y = clipped ? ((i % 4 == 2)   ? -s.h / 3
                                 : (i % 4 == 3) ? 240 - 2 * s.h / 3
                                                : (i * 53) % 170)
                              : (i * 53) % (240 - s.h);
        positions.emplace_back(x, y);
    }
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            if (alpha < 64) {
                mgr.DrawAlpha(static_cast<uint32_t>(i), screen, positions[static_cast<size_t>(i)], alpha);
            } else {
                mgr.Draw(static_cast<uint32_t>(i), screen, positions[static_cast<size_t>(i)]);
            }
        }
        benchmark::DoNotOptimize(screen.GetPtr());
        benchmark::ClobberMemory();
    }
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * area) / 1e6, benchmark::Counter::kIsRate);
}

void BM_CodedPlain(benchmark::State& state)
{
    DrawShapes(state, false, 64);
}
void BM_CodedClipped(benchmark::State& state)
{
    DrawShapes(state, true, 64);
}
void BM_CodedAlpha(benchmark::State& state)
{
    DrawShapes(state, false, 32);
}

void OpenBuilt(benchmark::State& state, iSpriteBank::Mode mode)
{
    const iString path = iString::FromUtf8(std::string(TARNWICK_BUILT_DATA) + "/game.gfx");
    for (auto _ : state) {
        iSpriteBank bank;
        if (!bank.Open(path, mode)) {
            state.SkipWithError("Data/game.gfx does not open");
            return;
        }
        benchmark::DoNotOptimize(bank.GetCount());
    }
}

void BM_OpenMapped(benchmark::State& state)
{
    OpenBuilt(state, iSpriteBank::Mapped);
}
void BM_OpenRead(benchmark::State& state)
{
    OpenBuilt(state, iSpriteBank::Read);
}

} // namespace

BENCHMARK(BM_CodedPlain);
BENCHMARK(BM_CodedClipped);
BENCHMARK(BM_CodedAlpha);
BENCHMARK(BM_OpenMapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenRead)->Unit(benchmark::kMillisecond);
