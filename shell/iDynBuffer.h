// SPDX-License-Identifier: GPL-3.0-or-later
// Growable block of bytes with a position: the memory stream every file body is written into and read from.
#pragma once

#include "kdmlib/iGeometry.h"

#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

class iString;

// File bodies are little-endian, and the stream copies fixed-width fields as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the memory stream assumes a little-endian host");

// Encodings (shared by every file body): fixed-width little-endian values without padding; a string is a
// u32 count of UTF-16 units, then the units; a point is two i16 (x, y); a resource set is seven i32.
//
// The capacity is the block's size as the file formats see it: reads stop there, and a write that does
// not fit raises it to the next multiple of the growth step above the needed end. The storage behind it
// grows geometrically, so a long run of small writes copies the body only a few times. Bytes that were
// never written read as 0.
//
// Reads are all-or-nothing: a read that does not fit before the capacity reads nothing, leaves the
// position alone and sets a sticky read-error flag, so a record reader can make a run of reads and test
// the flag once at the end.
class iDynBuffer
{
public:
    static constexpr uint32_t cDefaultStep = 512;

    explicit iDynBuffer(uint32_t capacity = 0, uint32_t step = cDefaultStep);

    // Drops the block: position, capacity and size mark become 0, the read-error flag is cleared and the
    // step stays.
    void Free();
    // Free, then a new zeroed block of capacity bytes (none for 0); a step of 0 means the default.
    void Reset(uint32_t capacity, uint32_t step);
    // Reset to exactly size bytes, filled with the data (which may be a part of this stream's block): a loaded
    // body ready to be read from position 0.
    void Assign(const void* data, uint32_t size);
    // Makes room for n bytes at the position.
    void Reserve(uint32_t n);

    // Writes count x size bytes at the position (the source may be a part of this stream's block); returns
    // count, or 0 (nothing written) for a null source, an empty write or one whose end would lie past 4 GiB.
    uint32_t Write(const void* source, uint32_t count, uint32_t size);
    // Reads count x size bytes from the position; returns count, or 0 when nothing was read.
    uint32_t Read(void* destination, uint32_t count, uint32_t size);

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    bool WriteValue(T value) { return Write(&value, 1, sizeof value) != 0; }
    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    bool ReadValue(T& value) { return Read(&value, 1, sizeof value) != 0; }
    bool ReadU8(uint8_t& value) { return ReadValue(value); }
    bool ReadU16(uint16_t& value) { return ReadValue(value); }
    bool ReadI32(int32_t& value) { return ReadValue(value); }

    // Copies n bytes from the position; false when they do not all lie before the capacity, or n = 0.
    bool ReadRaw(void* destination, uint32_t n);

    // The low 16 bits of x, then of y.
    void WritePoint(const iPoint& point);
    // Two i16, sign-extended. When fewer than 4 bytes remain nothing is read, the flag is set and the
    // result is (0, 0).
    iPoint ReadPoint();

    void WriteResources(std::span<const int32_t, 7> amounts);
    // All seven or none.
    bool ReadResources(std::span<int32_t, 7> amounts);

    bool WriteString(const iString& text);
    // False, with the string unchanged, when the count or the units do not fit before the capacity; a
    // count that fits but whose units do not leaves the position behind the count. The text stops at its
    // first 0 unit, but the position always moves past all the units.
    bool ReadString(iString& text);

    const uint8_t* GetData() const { return m_data.data(); }
    uint8_t* GetData() { return m_data.data(); }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_data.size()); }
    uint32_t GetStep() const { return m_step; }
    uint32_t GetPos() const { return m_pos; }
    // Positions past the capacity are taken as the capacity.
    void SetPos(uint32_t pos);
    // The size mark: the highest position a write reached, i.e. the number of bytes to store.
    uint32_t GetSize() const { return m_size; }
    void SetSize(uint32_t size);
    uint32_t GetRemaining() const { return GetCapacity() - m_pos; }
    // True when n more bytes lie before the capacity; otherwise false with the read-error flag set, as a read of
    // them would. For counts that promise more records than the stream holds.
    bool CheckRemaining(uint64_t n);

    bool HasReadError() const { return m_readError; }

private:
    // Copies n bytes from the position; a read of n > 0 bytes that does not fit sets the read-error flag.
    bool ReadBytes(void* destination, uint64_t n);

    std::vector<uint8_t> m_data;
    uint32_t m_pos = 0;
    uint32_t m_size = 0;
    uint32_t m_step = cDefaultStep;
    bool m_readError = false;
};
