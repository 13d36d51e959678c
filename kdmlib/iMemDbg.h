// SPDX-License-Identifier: GPL-3.0-or-later
// iMemDbg: a debug allocator that keeps a list of live blocks and allocation statistics.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

#include <cstdint>

// Each block carries a header in front of the caller's memory that links it into the list of live blocks and
// records its size, tag and the source position set last. Counters record bytes and allocations (current,
// peak, total) overall and per size class. Main thread only.
class iMemDbg
{
public:
    static constexpr uint32_t cSizeClasses = 9;
    static constexpr uint32_t cLiveGuard = 0xDEADBEEF;

    struct iCounts
    {
        int64_t total = 0;
        int64_t current = 0;
        int64_t peak = 0;

        void Add(int64_t n);
        void Remove(int64_t n) { current -= n; }
    };

    struct iBlockHeader
    {
        iBlockHeader* next;      // the next older live block
        iBlockHeader** backLink; // the link that points at this block
        const char* source;
        int32_t line;
        uint32_t size;
        int32_t tag;
        uint32_t guard; // cLiveGuard while live
    };

    static iMemDbg& Instance();

    // size bytes; null when the system has no memory.
    void* Alloc(uint32_t size, int32_t tag);
    // Releases a block of Alloc; null is ignored. A block that is not live (freed twice, or not from Alloc as far
    // as the guard tells) is reported on the debug console and left alone, so the list stays intact.
    void Free(void* memory, int32_t tag);
    // The source name and line that following allocations record.
    void SetSource(const char* source, int32_t line);
    // 0 for sizes up to 8, k for 8 x 2^(k-1) < size <= 8 x 2^k (k = 1 to 7; class 7 ends at 1023), 8 from 1024.
    static uint32_t SizeClass(uint32_t size);

    // The report's nine lines: bytes, allocations and the size classes 0 to 6.
    iDynArray<iString> ReportLines() const;
    // Writes the report lines to the debug console.
    void Report() const;

    const iCounts& Bytes() const { return m_bytes; }
    const iCounts& Allocations() const { return m_allocations; }
    const iCounts& Class(uint32_t sizeClass) const { return m_classes[sizeClass]; }
    const iBlockHeader* Newest() const { return m_live; }

private:
    iMemDbg() = default;

    iCounts m_bytes;
    iCounts m_allocations;
    iCounts m_classes[cSizeClasses];
    const char* m_source = nullptr;
    int32_t m_line = -1;
    iBlockHeader* m_live = nullptr;
};
