// SPDX-License-Identifier: GPL-3.0-or-later
// iTextFileWriter: UTF-16 little-endian text with a byte-order mark.
#include "kdmlib/iTextFileWriter.h"

#include <vector>

// Turns string units into bytes and passes them to an iSafeWriter held from Create to Close, so
// Create has to come first.
bool iTextFileWriter::Create(const iString& path)
{
    m_file = CreateWriteFile(path);
    if (!m_file)
        return false;
    const uint8_t mark[2] = {0xFF, 0xFE};
    return m_file->Write(mark, 2) == 2;
}

bool iTextFileWriter::Write(const iString& text)
{
    if (!m_file)
        return false;
    std::vector<uint8_t> bytes(2 * size_t(text.Length()));
    for (uint32_t k = 0; k < text.Length(); ++k) {
        // Low byte first whatever the host's byte order: the unit 0x20AC becomes AC 20.
        bytes[2 * k] = uint8_t(text[k]);
        bytes[2 * k + 1] = uint8_t(text[k] >> 8);
    }
    return m_file->Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

bool iTextFileWriter::Close()
{
    if (!m_file)
        return false;
    const bool ok = m_file->Commit();
    // Dropped even when Commit failed, so another Close returns false.
    m_file.reset();
    return ok;
}
