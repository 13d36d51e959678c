// SPDX-License-Identifier: GPL-3.0-or-later
// iFileI: the abstract file all file work goes through, its factories and the string encoding used in files.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>
#include <memory>

class iSafeWriter;

// A file read or written as raw little-endian bytes. Sizes and positions are 32-bit.
class iFileI
{
public:
    enum SeekOrigin : uint32_t
    {
        FromStart = 0,
        FromCurrent = 1,
        FromEnd = 2, // any other origin counts as FromStart
    };

    virtual ~iFileI() = default;

    // Returns the new position; a failed seek (before the start, past 4 GiB) leaves the position where it was.
    virtual uint32_t Seek(int32_t offset, uint32_t origin) = 0;
    virtual uint32_t Tell() = 0;
    // Number of bytes read: n, or fewer at the end of the file or on an error.
    virtual uint32_t Read(void* buffer, uint32_t n) = 0;
    // Number of bytes written: n, or fewer on an error.
    virtual uint32_t Write(const void* buffer, uint32_t n) = 0;
    virtual bool IsOpen() const = 0;
    virtual uint32_t GetSize() = 0;
    // Pushes written data to the medium; false on failure.
    virtual bool Flush() = 0;
};

// Opens an existing regular file for reading, never waiting (a FIFO is refused, not opened); null on failure,
// the reason in GetLastFileError: EISDIR for a folder, EINVAL for anything else that is not a regular file.
std::unique_ptr<iFileI> OpenReadFile(const iString& path);
// Starts a safe write of path: nothing replaces the existing file until iSafeWriter::Commit succeeds. Null when
// the temporary file cannot be created (the reason in GetLastFileError).
std::unique_ptr<iSafeWriter> CreateWriteFile(const iString& path);

// The errno-style code of the last failed file operation (0 when none failed yet), for messages such as
// "Unable to save [%s], ErrorCode: 0x%08X".
uint32_t GetLastFileError();
void SetLastFileError(int code);

// Strings in files: u32 count of UTF-16 units, then the units, little-endian, no terminator.
// Reads one; false, with the string unchanged, when the count does not fit in the rest of the file or the read
// falls short. A count of 0 leaves the string as it was. The units are kept as stored, 0 units included.
bool ReadStringFromFile(iFileI& file, iString& string);
// Writes one; true only when every byte was written.
bool WriteStringToFile(iFileI& file, const iString& string);
