// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of sprite drawing (sprites of 32-64 pixels a side, whole and across the screen's edges, every kind
// of draw) against memcpy of the bytes drawn, and of opening the built sprite file by mapping and by reading.
#include "DrawingBench.h"
#include "kdmlib/iDib.h"
#include "shell/SpriteBlit.h"
#include "shell/SpriteFile.h"
#include "shell/iSpriteMgr.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

constexpr int kSprites = 64;
constexpr iSize kScreen{320, 240};

// The bank: for each of 64 sizes, a creature-like shape (an ellipse with a ragged edge, about three quarters
// opaque), a solid coded rectangle and a raw picture.
enum Kind : uint32_t
{
    Ragged = 0,
    Solid = 1,
    RawPicture = 2,
};

uint32_t SpriteId(Kind kind, int i)
{
    return static_cast<uint32_t>(kind) * kSprites + static_cast<uint32_t>(i);
}

std::vector<uint8_t> BankFile()
{
    std::vector<SpriteFile::Desc> descs;
    std::vector<std::vector<uint16_t>> data;
    for (Kind kind : {Ragged, Solid, RawPicture}) {
        for (int i = 0; i < kSprites; ++i) {
            const int w = 32 + (i * 7) % 33, h = 32 + (i * 13) % 33;
            std::vector<uint16_t> pixels(static_cast<size_t>(w * h));
            std::vector<uint8_t> opaque(pixels.size(), 1);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
                    const size_t k = static_cast<size_t>(y * w + x);
                    if (kind == Ragged) {
                        opaque[k] = dx * dx + dy * dy < 1.1f - 0.1f * static_cast<float>((x * 31 + y * 17) % 5);
                    }
                    pixels[k] = static_cast<uint16_t>(k * 2654435761u >> 16);
                }
            }
            const auto sw = static_cast<uint16_t>(w), sh = static_cast<uint16_t>(h);
            if (kind == RawPicture) {
                descs.push_back({0, 0, sw, sh, 0, 0});
                data.push_back(pixels);
            } else {
                descs.push_back({SpriteFile::cFlagCoded, 0, sw, sh, 0, 0});
                data.push_back(SpriteFile::EncodeCoded(sw, sh, pixels.data(), opaque.data()));
            }
        }
    }
    return SpriteFile::Assemble(descs, data);
}

const iSpriteMgr& Bank()
{
    static iSpriteMgr mgr;
    static const bool opened = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "tarnwick-bench-sprites.gfx").string();
        const std::vector<uint8_t> bytes = BankFile();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return mgr.OpenBank(0, iString::FromUtf8(path), iSpriteBank::Read);
    }();
    if (!opened) {
        std::abort();
    }
    return mgr;
}

// Where sprite i is drawn: inside the screen, or a third across one of the four edges in turn.
iPoint Position(int i, const iSize& s, bool clipped)
{
    if (!clipped) {
        return {(i * 37) % (kScreen.w - s.w), (i * 53) % (kScreen.h - s.h)};
    }
    const int x = i % 4 == 0 ? -s.w / 3 : i % 4 == 1 ? kScreen.w - 2 * s.w / 3 : (i * 37) % 250;
    const int y = i % 4 == 2 ? -s.h / 3 : i % 4 == 3 ? kScreen.h - 2 * s.h / 3 : (i * 53) % 170;
    return {x, y};
}

// One draw of sprite i of the kind at a position.
using Draw = std::function<void(const iSpriteMgr&, int i, iDib&, const iPoint&)>;

// Draws all 64 sprites once per iteration; the counters count only the pixels drawn.
void DrawAll(benchmark::State& state, bool clipped, Kind kind, Draw draw)
{
    const iSpriteMgr& mgr = Bank();
    iDib screen(kScreen, iPixelFormat::RGB565);
    std::vector<iPoint> positions;
    int64_t drawn = 0;
    for (int i = 0; i < kSprites; ++i) {
        positions.push_back(Position(i, mgr.GetSize(SpriteId(kind, i)), clipped));
        drawn += DrawnPixels(kScreen, [&](iDib& surface) { draw(mgr, i, surface, positions.back()); });
    }
    RunAnchored(state, Anchor::Memcpy, drawn, [&] {
        for (int i = 0; i < kSprites; ++i) {
            draw(mgr, i, screen, positions[static_cast<size_t>(i)]);
        }
        benchmark::DoNotOptimize(screen.GetPtr());
    });
}

void BM_Draw(benchmark::State& state, Kind kind, bool clipped)
{
    DrawAll(state, clipped, kind,
            [kind](const iSpriteMgr& m, int i, iDib& s, const iPoint& p) { m.Draw(SpriteId(kind, i), s, p); });
}

void BM_Alpha(benchmark::State& state, bool clipped)
{
    DrawAll(state, clipped, Ragged,
            [](const iSpriteMgr& m, int i, iDib& s, const iPoint& p) { m.DrawAlpha(SpriteId(Ragged, i), s, p, 24); });
}

void BM_Effect(benchmark::State& state, uint32_t effect)
{
    DrawAll(state, false, Ragged, [effect](const iSpriteMgr& m, int i, iDib& s, const iPoint& p) {
        m.DrawEffect(SpriteId(Ragged, i), s, p, effect);
    });
}

void BM_Masked(benchmark::State& state, bool clipped)
{
    DrawAll(state, clipped, Ragged, [](const iSpriteMgr& m, int i, iDib& s, const iPoint& p) {
        m.DrawMasked(SpriteId(RawPicture, i), SpriteId(Ragged, i), s, p);
    });
}

// Where the visible rows of a raw draw go, for the row copy below.
enum class Rows
{
    Placed,          // where the unclipped draw puts them
    PlacedClipped,   // where the clipped draw puts them, cut to the screen
    OneAfterAnother, // following one another through a screen-sized buffer, as memcpy's bytes do
};

// What the raw draw would cost without the sprite machinery: the visible rows of each raw picture, read from
// pictures laid out as in the bank (whole rows one after another), copied by the same row copy with no
// lookup or clipping. Its ratios to 1.0 are what rows of 32-64 pixels cost and what their scattered places
// add (a clipped row leaves part of each source row unread); the draws' ratios to these are what the sprite
// machinery adds.
void BM_RowCopy(benchmark::State& state, Rows rows)
{
    const iSpriteMgr& mgr = Bank();
    iDib screen(kScreen, iPixelFormat::RGB565);
    std::vector<uint16_t> source;
    struct Block
    {
        size_t from, stride, to, toStride;
        iSize size;
    };
    std::vector<Block> blocks;
    size_t to = 0;
    int64_t drawn = 0;
    for (int i = 0; i < kSprites; ++i) {
        const iSize size = mgr.GetSize(SpriteId(RawPicture, i));
        const size_t picture = source.size();
        for (size_t k = 0; k < static_cast<size_t>(size.w * size.h); ++k) {
            source.push_back(static_cast<uint16_t>(k * 2654435761u >> 16));
        }
        iRect src(0, 0, size.w, size.h), dst(Position(i, size, rows == Rows::PlacedClipped), size);
        if (!ClipBlit(dst, screen.GetRect(), src, src)) {
            continue;
        }
        const size_t from = picture + static_cast<size_t>(src.y * size.w + src.x);
        const auto stride = static_cast<size_t>(size.w);
        if (rows == Rows::OneAfterAnother) {
            const auto pixels = static_cast<size_t>(dst.w * dst.h);
            if (to + pixels > screen.GetPixelCount()) {
                to = 0;
            }
            blocks.push_back({from, stride, to, static_cast<size_t>(dst.w), dst.Size()});
            to += pixels;
        } else {
            blocks.push_back({from, stride, static_cast<size_t>(dst.y * kScreen.w + dst.x), kScreen.w, dst.Size()});
        }
        drawn += dst.w * dst.h;
    }
    RunAnchored(state, Anchor::Memcpy, drawn, [&] {
        for (const Block& b : blocks) {
            SpriteBlit::CopyRows(screen.GetPtr() + b.to, b.toStride, source.data() + b.from, b.stride,
                                 static_cast<uint32_t>(b.size.w), static_cast<uint32_t>(b.size.h));
        }
        benchmark::DoNotOptimize(screen.GetPtr());
    });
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

BENCHMARK_CAPTURE(BM_Draw, SolidCoded, Solid, false);
BENCHMARK_CAPTURE(BM_Draw, SolidCodedClipped, Solid, true);
BENCHMARK_CAPTURE(BM_RowCopy, Placed, Rows::Placed);
BENCHMARK_CAPTURE(BM_RowCopy, PlacedClipped, Rows::PlacedClipped);
BENCHMARK_CAPTURE(BM_RowCopy, OneAfterAnother, Rows::OneAfterAnother);
BENCHMARK_CAPTURE(BM_Draw, Raw, RawPicture, false);
BENCHMARK_CAPTURE(BM_Draw, RawClipped, RawPicture, true);
BENCHMARK_CAPTURE(BM_Draw, Ragged, Ragged, false);
BENCHMARK_CAPTURE(BM_Draw, RaggedClipped, Ragged, true);
BENCHMARK_CAPTURE(BM_Alpha, Ragged, false);
BENCHMARK_CAPTURE(BM_Alpha, RaggedClipped, true);
BENCHMARK_CAPTURE(BM_Effect, Shade, iSpriteMgr::EffectShade);
BENCHMARK_CAPTURE(BM_Effect, DropShadow, iSpriteMgr::EffectDropShadow);
BENCHMARK_CAPTURE(BM_Effect, CastShadow, iSpriteMgr::EffectCastShadow);
BENCHMARK_CAPTURE(BM_Masked, Ragged, false);
BENCHMARK_CAPTURE(BM_Masked, RaggedClipped, true);
BENCHMARK(BM_OpenMapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenRead)->Unit(benchmark::kMillisecond);
