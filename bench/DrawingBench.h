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

// Runs work() once per benchmark iteration, and memset or memcpy of the bytes of `pixels` 16-bit pixels as
// many times. The counters are the drawn pixels per second and the ratio of the two times ("x memcpy" or
// "x memset"): 1.0 draws at the speed of the C library's own fill or copy. `pixels` counts only the pixels
// the work draws.
//
// The two take turns in blocks of a few milliseconds, so that a change in what else the machine is doing
// weighs on both alike; the benchmark's own time counts the work only.
//
// The anchor's working set is a drawing's: a source as large as the bytes drawn, read once, and a
// destination of about one screen, which the bytes fill piece by piece. Pieces start on page boundaries
// and the destination half a page after one: on some processors the library's string move is many times
// slower for other alignments, which would make the anchor meaningless.
template <class Work> void RunAnchored(benchmark::State& state, Anchor anchor, int64_t pixels, Work&& work)
{
    using Clock = std::chrono::steady_clock;
    constexpr size_t kPage = 4096, kPiece = 36 * kPage; // just under the 153,600 bytes of a 320 x 240 screen
    constexpr auto kBlock = std::chrono::milliseconds(2);
    const size_t bytes = static_cast<size_t>(pixels) * sizeof(uint16_t);
    const size_t sourceBytes = (bytes + kPage - 1) / kPage * kPage;
    std::vector<uint8_t> memory(sourceBytes + kPiece + 3 * kPage, 0x5A);
    uint8_t* const source = memory.data() + (kPage - reinterpret_cast<uintptr_t>(memory.data()) % kPage);
    uint8_t* const destination = source + sourceBytes + kPage / 2;

    // The anchor for `count` iterations; its time.
    benchmark::IterationCount anchored = 0;
    const auto runAnchor = [&](benchmark::IterationCount count) {
        const Clock::time_point start = Clock::now();
        for (; count > 0; --count, ++anchored) {
            for (size_t done = 0; done < bytes; done += kPiece) {
                const size_t n = bytes - done < kPiece ? bytes - done : kPiece;
                if (anchor == Anchor::Memset) {
                    std::memset(destination, static_cast<int>(anchored & 0xFF), n);
                } else {
                    std::memcpy(destination, source + done, n);
                }
            }
            benchmark::DoNotOptimize(destination);
            benchmark::ClobberMemory();
        }
        return Clock::now() - start;
    };

    Clock::duration workTime{}, anchorTime{};
    benchmark::IterationCount inBlock = 0;
    Clock::time_point blockStart = Clock::now();
    for (auto _ : state) {
        work();
        benchmark::ClobberMemory();
        ++inBlock;
        const Clock::time_point now = Clock::now();
        if (now - blockStart >= kBlock) {
            workTime += now - blockStart;
            state.PauseTiming();
            anchorTime += runAnchor(inBlock);
            state.ResumeTiming();
            inBlock = 0;
            blockStart = Clock::now();
        }
    }
    if (inBlock > 0) {
        workTime += Clock::now() - blockStart;
        anchorTime += runAnchor(inBlock);
    }

    const double workSeconds = std::chrono::duration<double>(workTime).count();
    const double anchorSeconds = std::chrono::duration<double>(anchorTime).count();
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * pixels) / 1e6, benchmark::Counter::kIsRate);
    state.counters[anchor == Anchor::Memset ? "x memset" : "x memcpy"] =
        anchorSeconds > 0 ? workSeconds / anchorSeconds : 0.0;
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
