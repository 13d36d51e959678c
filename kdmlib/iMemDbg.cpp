// SPDX-License-Identifier: GPL-3.0-or-later
// iMemDbg: the block list, the counters and the report.
#include "kdmlib/iMemDbg.h"

#include "platform/DebugOutput.h"

#include <cstddef>
#include <cstdlib>

namespace {

// The header is padded so that the caller's memory keeps malloc's alignment.
constexpr size_t cHeaderSpace = (sizeof(iMemDbg::iBlockHeader) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

// The inverse of the step at the end of Alloc: the header starts cHeaderSpace bytes before the
// caller's memory.
iMemDbg::iBlockHeader* HeaderOf(void* memory)
{
    return reinterpret_cast<iMemDbg::iBlockHeader*>(static_cast<uint8_t*>(memory) - cHeaderSpace);
}

} // namespace

void iMemDbg::iCounts::Add(int64_t n)
{
    total += n;
    current += n;
    // The peak only rises; Remove lowers current alone, so peak and total survive a release.
    if (current > peak)
        peak = current;
}

iMemDbg& iMemDbg::Instance()
{
    static iMemDbg instance;
    return instance;
}

uint32_t iMemDbg::SizeClass(uint32_t size)
{
    // Keeps the class below cSizeClasses and the doubling limit below far from overflow. Size 100
    // passes the limits 8, 16, 32 and 64 and stops at 128, which is class 4.
    if (size >= 1024)
        return 8;
    uint32_t sizeClass = 0;
    for (uint32_t limit = 8; size > limit; limit *= 2)
        ++sizeClass;
    return sizeClass;
}

void* iMemDbg::Alloc(uint32_t size, int32_t tag)
{
    void* block = std::malloc(cHeaderSpace + size);
    if (!block)
        return nullptr;
    auto* header = static_cast<iBlockHeader*>(block);
    *header = {m_live, &m_live, m_source, m_line, size, tag, cLiveGuard};
    // The previous newest block is now reached through the new header's next, so its backLink must
    // move there from m_live.
    if (m_live)
        m_live->backLink = &header->next;
    m_live = header;

    m_bytes.Add(size);
    m_allocations.Add(1);
    m_classes[SizeClass(size)].Add(1);
    return static_cast<uint8_t*>(block) + cHeaderSpace;
}

void iMemDbg::Free(void* memory, int32_t)
{
    if (!memory)
        return;
    iBlockHeader* header = HeaderOf(memory);
    if (header->guard != cLiveGuard) {
        DebugOutput("$$$ iMemDbg::Free of a block that is not live\n");
        return;
    }
    header->guard = 0;
    *header->backLink = header->next;
    // backLink addresses either m_live or a newer block's next, so unlinking needs no special case
    // for the newest block.
    if (header->next)
        header->next->backLink = header->backLink;

    // The counters use the size stored by Alloc, so the same class goes down that went up; the
    // header must be read before it is freed.
    m_bytes.Remove(header->size);
    m_allocations.Remove(1);
    m_classes[SizeClass(header->size)].Remove(1);
    std::free(header);
}

void iMemDbg::SetSource(const char* source, int32_t line)
{
    // Only the pointer is kept, so the text must outlive its use through the block headers.
    m_source = source;
    m_line = line;
}

iDynArray<iString> iMemDbg::ReportLines() const
{
    iDynArray<iString> lines;
    const auto put = [&](const char16_t* format, const auto&... values) { lines.PushBack(iString(format, values...)); };
    put(u"$$$ bytes : c: %9d / p: %9d / t: %9d\n", m_bytes.current, m_bytes.peak, m_bytes.total);
    put(u"$$$ allocs: c: %9d / p: %9d / t: %9d\n", m_allocations.current, m_allocations.peak, m_allocations.total);
    // The label is the class's upper limit, 8 for k = 0 up to 512 for k = 6. Classes 7 and 8 are
    // counted but not printed.
    for (uint32_t k = 0; k < 7; ++k) {
        const iCounts& c = m_classes[k];
        put(u"$$$ %5d : c: %9d / p: %9d / t: %9d\n", 8u << k, c.current, c.peak, c.total);
    }
    return lines;
}

void iMemDbg::Report() const
{
    for (const iString& line : ReportLines())
        DebugOutput(line.ToUtf8());
}
