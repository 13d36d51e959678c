// SPDX-License-Identifier: GPL-3.0-or-later
// iArena on mmap and mprotect.
#include "kdmlib/iArena.h"

#include <sys/mman.h>

namespace {

size_t RoundUp(size_t value, size_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

bool iArena::Create(size_t size)
{
    if (m_base || size == 0 || size > SIZE_MAX - cReserveStep)
        return false;
    const size_t reserve = RoundUp(size, cReserveStep);
    void* block = mmap(nullptr, reserve, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return false;
    m_base = m_committed = m_top = static_cast<uint8_t*>(block);
    m_reserved = m_base + reserve;
    return true;
}

void* iArena::Alloc(size_t words, size_t alignment)
{
    if (!m_base || alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > Reserved())
        return nullptr;
    // Aligned as an address, not as an offset, so that alignments beyond the page size hold too.
    const uintptr_t base = reinterpret_cast<uintptr_t>(m_base);
    const size_t start = RoundUp(base + Used(), alignment) - base;
    const size_t room = Reserved();
    if (start > room || words > (room - start) / 4)
        return nullptr;
    const size_t end = start + 4 * words;
    if (end > Committed()) {
        const size_t commit = RoundUp(end, cCommitStep);
        if (mprotect(m_committed, commit - Committed(), PROT_READ | PROT_WRITE) != 0)
            return nullptr;
        m_committed = m_base + commit;
    }
    m_top = m_base + end;
    return m_base + start;
}

void iArena::Trim(bool everything)
{
    if (!m_base)
        return;
    if (everything)
        m_top = m_base;
    uint8_t* keep = m_base + RoundUp(Used(), cCommitStep);
    if (keep < m_committed) {
        // The pages go back to the system and read as zero when committed again.
        madvise(keep, size_t(m_committed - keep), MADV_DONTNEED);
        mprotect(keep, size_t(m_committed - keep), PROT_NONE);
        m_committed = keep;
    }
}

void iArena::Release()
{
    if (m_base)
        munmap(m_base, Reserved());
    m_base = m_committed = m_reserved = m_top = nullptr;
}
