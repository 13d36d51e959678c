// SPDX-License-Identifier: GPL-3.0-or-later
// One opened sprite file: its descriptor table and its pixel data, read into memory or mapped.
#pragma once

#include "kdmlib/iString.h"
#include "platform/MappedFile.h"
#include "shell/SpriteFile.h"

#include <cstdint>
#include <vector>

using iSpriteDesc = SpriteFile::Desc;

class iSpriteBank
{
public:
    enum Mode : uint8_t
    {
        Closed = 0,
        Read = 1,   // the pixel data is read into the heap
        Mapped = 2, // the pixel data stays in the mapped file
    };

    iSpriteBank() = default;
    ~iSpriteBank() { Close(); }
    iSpriteBank(const iSpriteBank&) = delete;
    iSpriteBank& operator=(const iSpriteBank&) = delete;

    // Opens the file in the given mode. Every count, offset and coded row is checked against the file and the
    // sprite's size, so that no draw of a loaded sprite can read or write outside its rectangle; a file that
    // fails any check leaves the bank closed and returns false.
    bool Open(const iString& path, Mode mode);
    void Close();

    Mode GetMode() const { return m_mode; }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_descs.size()); }
    // Pixel bytes plus 16 bytes per decoded descriptor.
    uint32_t GetMemoryUse() const { return m_pixelBytes + 16 * GetCount(); }
    bool Has(uint32_t index) const { return index < m_descs.size(); }
    const iSpriteDesc& GetDesc(uint32_t index) const { return m_descs[index]; }
    const uint16_t* GetPixels(uint32_t wordOffset) const { return m_pixels + wordOffset; }
    // A coded sprite whose rows are each one run of its whole width (SpriteFile::IsSolidCoded).
    bool IsSolid(uint32_t index) const { return m_solid[index]; }

private:
    // Checks the header against the file size; fills count and pixel bytes.
    static bool CheckHeader(const uint8_t header[SpriteFile::cHeaderSize], uint64_t fileSize, uint32_t& count,
                            uint32_t& pixelBytes);
    // Unpacks and validates the descriptors against the pixel data now in m_pixels.
    bool TakeDescriptors(const uint8_t* packed, uint32_t count);

    uint32_t m_pixelBytes = 0;
    std::vector<iSpriteDesc> m_descs;
    std::vector<bool> m_solid;
    const uint16_t* m_pixels = nullptr;
    std::vector<uint16_t> m_memory; // mode Read
    MappedFile m_map;               // mode Mapped
    Mode m_mode = Closed;
};
