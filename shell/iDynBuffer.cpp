// SPDX-License-Identifier: GPL-3.0-or-later
// Growable block of bytes with a position: the memory stream every file body is written into and read from.
#include "shell/iDynBuffer.h"

#include "kdmlib/iString.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

// Holds a byte block whose vector size is the capacity, with a position and a size mark, and
// copies values in and out at the position. The typed writers end in Write, which grows the block
// through Reserve and raises the size mark, while reads are bounded by the capacity and not by
// that mark. A read that does not fit sets a flag that stays until Free, which Reset and Assign
// also run. The position is kept within the capacity, because GetRemaining subtracts one from the
// other.
iDynBuffer::iDynBuffer(uint32_t capacity, uint32_t step)
{
    Reset(capacity, step);
}

void iDynBuffer::Free()
{
    m_data = std::vector<uint8_t>();
    m_pos = 0;
    m_size = 0;
    m_readError = false;
}

void iDynBuffer::Reset(uint32_t capacity, uint32_t step)
{
    // Freeing first makes the resize below create every byte anew, and so zeroed.
    Free();
    m_data.resize(capacity);
    m_step = step ? step : cDefaultStep;
}

void iDynBuffer::Assign(const void* data, uint32_t size)
{
    // The bytes may lie in this stream's own block, so they are copied out before the block goes.
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint8_t> block(bytes, bytes + size);
    Free();
    m_data = std::move(block);
    m_size = size;
}

void iDynBuffer::Reserve(uint32_t n)
{
    const uint64_t end = uint64_t{m_pos} + n;
    if (end <= GetCapacity() || end > UINT32_MAX) {
        return;
    }
    // Rounds up to whole steps: position 500 plus 100 bytes ends at 600, which gives 1024 with a
    // step of 512.
    const uint64_t capacity = std::min<uint64_t>((end + m_step - 1) / m_step * m_step, UINT32_MAX);
    // The capacity follows the step; the storage at least doubles, so the body is copied O(log n) times.
    if (capacity > m_data.capacity()) {
        m_data.reserve(std::max<uint64_t>(capacity, 2 * uint64_t{m_data.capacity()}));
    }
    m_data.resize(capacity);
}

uint32_t iDynBuffer::Write(const void* source, uint32_t count, uint32_t size)
{
    const uint64_t n = uint64_t{count} * size;
    // Bounding the end to 32 bits here makes the narrowing casts below lossless.
    if (!source || n == 0 || n > UINT32_MAX - m_pos) {
        return 0;
    }
    // The source may lie in this stream's own block, which growing moves: keep its offset, not its address.
    const auto* bytes = static_cast<const uint8_t*>(source);
    // std::less_equal orders unrelated pointers too, which the built-in operator does not promise.
    const std::less_equal<const uint8_t*> le;
    const bool inBlock = !m_data.empty() && le(m_data.data(), bytes) && le(bytes, m_data.data() + m_data.size());
    const size_t offset = inBlock ? static_cast<size_t>(bytes - m_data.data()) : 0;
    if (n > GetRemaining()) {
        Reserve(static_cast<uint32_t>(n));
    }
    // memmove, as a source inside the block may overlap the target.
    std::memmove(m_data.data() + m_pos, inBlock ? m_data.data() + offset : bytes, n);
    m_pos += static_cast<uint32_t>(n);
    m_size = std::max(m_size, m_pos);
    return count;
}

bool iDynBuffer::ReadBytes(void* destination, uint64_t n)
{
    // An empty read reports false but is no error, so the flag stays as it was.
    if (n == 0) {
        return false;
    }
    if (!destination || n > GetRemaining()) {
        m_readError = true;
        return false;
    }
    std::memcpy(destination, m_data.data() + m_pos, n);
    m_pos += static_cast<uint32_t>(n);
    return true;
}

uint32_t iDynBuffer::Read(void* destination, uint32_t count, uint32_t size)
{
    return ReadBytes(destination, uint64_t{count} * size) ? count : 0;
}

bool iDynBuffer::ReadRaw(void* destination, uint32_t n)
{
    return ReadBytes(destination, n);
}

bool iDynBuffer::CheckRemaining(uint64_t n)
{
    if (n > GetRemaining()) {
        m_readError = true;
        return false;
    }
    return true;
}

void iDynBuffer::WritePoint(const iPoint& point)
{
    WriteValue(static_cast<int16_t>(point.x));
    WriteValue(static_cast<int16_t>(point.y));
}

iPoint iDynBuffer::ReadPoint()
{
    int16_t xy[2] = {0, 0};
    ReadBytes(xy, sizeof xy);
    return {xy[0], xy[1]};
}

void iDynBuffer::WriteResources(std::span<const int32_t, 7> amounts)
{
    Write(amounts.data(), 7, sizeof(int32_t));
}

bool iDynBuffer::ReadResources(std::span<int32_t, 7> amounts)
{
    return Read(amounts.data(), 7, sizeof(int32_t)) != 0;
}

bool iDynBuffer::WriteString(const iString& text)
{
    const uint32_t length = text.Length();
    const bool counted = WriteValue(length);
    // An empty text is just its count; Write would return 0 for no units, which would look like a
    // failure.
    return counted && (length == 0 || Write(text.CStr(), length, sizeof(char16_t)) != 0);
}

bool iDynBuffer::ReadString(iString& text)
{
    uint32_t count = 0;
    if (!ReadValue(count)) {
        return false;
    }
    // Computed in 64 bits: a count of 0x80000000 would wrap to 0 bytes in 32 and pass the test.
    const uint64_t bytes = uint64_t{count} * sizeof(char16_t);
    if (bytes > GetRemaining()) {
        m_readError = true;
        return false;
    }
    if (count == 0) {
        text = iString();
        return true;
    }
    text.AssignBytes(m_data.data() + m_pos, count);
    m_pos += static_cast<uint32_t>(bytes);
    return true;
}

void iDynBuffer::SetPos(uint32_t pos)
{
    m_pos = std::min(pos, GetCapacity());
}

void iDynBuffer::SetSize(uint32_t size)
{
    // Lowering the mark discards nothing: the bytes beyond it stay readable up to the capacity.
    m_size = std::min(size, GetCapacity());
}
