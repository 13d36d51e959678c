// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawing benchmarks count and compare with: the pixels drawn, and memset or memcpy of their bytes
// timed in the same run.
#pragma once

#include "kdmlib/iDib.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// What a drawing operation is compared with: a store of a value (fills) or a copy (everything that reads
// source pixels).
enum class Anchor
{
    Memset,
    Memcpy,
};

// Runs work() once per benchmark iteration, then memset or memcpy of the bytes of `pixels` 16-bit pixels as
// many times. The counters are the drawn pixels per second and the ratio of the two times ("x memcpy" or
// "x memset"): 1.0 draws at the speed of the C library's own fill or copy, whatever else the machine is
// doing at the time. `pixels` counts only the pixels the work draws.
//
// The anchor's working set is a drawing's: a source as large as the bytes drawn, read once, and a
// destination of about one screen, which the bytes fill piece by piece. Pieces start on page boundaries
// and the destination half a page after one: on some processors the library's string move is many times
// slower for other alignments, which would make the anchor meaningless.
template <class Work> void RunAnchored(benchmark::State& state, Anchor anchor, int64_t pixels, Work&& work)
{
    using Clock = std::chrono::steady_clock;
    constexpr size_t kPage = 4096, kPiece = 36 * kPage; // just under the 153,600 bytes of a 320 x 240 screen
    const size_t bytes = static_cast<size_t>(pixels) * sizeof(uint16_t);
    const size_t sourceBytes = (bytes + kPage - 1) / kPage * kPage;
    std::vector<uint8_t> memory(sourceBytes + kPiece + 3 * kPage, 0x5A);
    uint8_t* const source = memory.data() + (kPage - reinterpret_cast<uintptr_t>(memory.data()) % kPage);
    uint8_t* const destination = source + sourceBytes + kPage / 2;

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        work();
        benchmark::ClobberMemory();
    }
    const Clock::time_point middle = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        for (size_t done = 0; done < bytes; done += kPiece) {
            const size_t n = bytes - done < kPiece ? bytes - done : kPiece;
            if (anchor == Anchor::Memset) {
                std::memset(destination, static_cast<int>(i & 0xFF), n);
            } else {
                std::memcpy(destination, source + done, n);
            }
        }
        benchmark::DoNotOptimize(destination);
        benchmark::ClobberMemory();
    }
    const Clock::time_point end = Clock::now();

    const double workTime = std::chrono::duration<double>(middle - start).count();
    const double anchorTime = std::chrono::duration<double>(end - middle).count();
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * pixels) / 1e6, benchmark::Counter::kIsRate);
    state.counters[anchor == Anchor::Memset ? "x memset" : "x memcpy"] = anchorTime > 0 ? workTime / anchorTime : 0.0;
}

// The pixels that draw(surface) changes on a black or on a white surface of the size: exactly those it draws.
template <class Draw> int64_t DrawnPixels(const iSize& size, Draw&& draw)
{
    iDib black(size, iPixelFormat::RGB565), white(size, iPixelFormat::RGB565);
    white.Fill(0xFFFF);
    draw(black);
    draw(white);
    int64_t drawn = 0;
    for (uint32_t i = 0; i < black.GetPixelCount(); ++i) {
        drawn += black.GetPtr()[i] != 0 || white.GetPtr()[i] != 0xFFFF;
    }
    return drawn;
}
