// SPDX-License-Identifier: GPL-3.0-or-later
// iArena: a bump allocator over one block of reserved virtual memory, committed as it fills.
#pragma once

#include <cstddef>
#include <cstdint>

// The block is reserved without access rights and made readable and writable in 16 KB steps as the top
// advances, so a large reservation costs nothing until used. Memory is given back only by Trim and Release.
class iArena
{
public:
    static constexpr size_t cReserveStep = 64 * 1024;
    static constexpr size_t cCommitStep = 16 * 1024;

    iArena() = default;
    ~iArena() { Release(); }
    iArena(const iArena&) = delete;
    iArena& operator=(const iArena&) = delete;

    // Reserves size bytes, rounded up to a multiple of 64 KB; false when the system refuses or one is held.
    bool Create(size_t size);
    // words 4-byte words at the top aligned up to alignment (a power of two); null when that would pass the
    // reserved end, the alignment is not a power of two or committing fails.
    void* Alloc(size_t words, size_t alignment = 4);
    // Decommits what lies above the top rounded up to 16 KB; with everything set, empties the arena and
    // decommits all of it.
    void Trim(bool everything = false);
    // Gives the reservation back.
    void Release();

    size_t Committed() const { return size_t(m_committed - m_base); }
    size_t Reserved() const { return size_t(m_reserved - m_base); }
    size_t Used() const { return size_t(m_top - m_base); }

private:
    uint8_t* m_base = nullptr;
    uint8_t* m_committed = nullptr;
    uint8_t* m_reserved = nullptr;
    uint8_t* m_top = nullptr;
};
