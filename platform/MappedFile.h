// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only view of a whole file mapped into memory (the sprite file's "mapped" mode).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile() { Close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file read-only and shared, never waiting on a FIFO; false when it cannot be opened, is not a
    // regular file, is empty or cannot be mapped. Anything obtained before a failure is released by Close (or
    // the destructor).
    bool Open(const std::string& path);
    void Close();

    bool IsOpen() const { return m_view != nullptr; }
    const uint8_t* Data() const { return m_view; }
    size_t Size() const { return m_size; }

private:
    int m_fd = -1;
    const uint8_t* m_view = nullptr;
    size_t m_size = 0;
};
