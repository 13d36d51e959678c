// SPDX-License-Identifier: GPL-3.0-or-later
// Opening sprite files, with the checks that make every later draw safe.
#include "shell/iSpriteBank.h"

#include "kdmlib/iFileI.h"

#include <bit>

// Pixel words are used in place, straight from the little-endian file.
static_assert(std::endian::native == std::endian::little);

namespace {

uint32_t Get32(const uint8_t* p)
{
    // The top byte is widened to unsigned before its shift, because 0x80 or more moved up 24 bits
    // would not fit a signed int. Bytes 10 27 00 00 give 0x2710.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

bool iSpriteBank::CheckHeader(const uint8_t header[SpriteFile::cHeaderSize], uint64_t fileSize, uint32_t& count,
                              uint32_t& pixelBytes)
{
    using namespace SpriteFile;
    count = Get32(header + 4);
    pixelBytes = Get32(header + 8);
    // Pixels are 16-bit words, so an odd byte count cannot be whole pixels.
    if (count > cMaxSprites || pixelBytes % 2 != 0) {
        return false;
    }
    // Summed in 64 bits, so that large numbers in the header cannot wrap round to a small total. A
    // file longer than the sum passes.
    const uint64_t needed = cHeaderSize + static_cast<uint64_t>(pixelBytes) + cGapSize + uint64_t{count} * cDescSize;
    return needed <= fileSize;
}

// Needs m_pixels and m_pixelBytes set beforehand. A failure leaves the tables partly filled, and
// Open then closes the bank.
bool iSpriteBank::TakeDescriptors(const uint8_t* packed, uint32_t count)
{
    m_descs.resize(count);
    m_solid.resize(count);
    const size_t words = m_pixelBytes / 2;
    for (uint32_t i = 0; i < count; ++i) {
        m_descs[i] = SpriteFile::UnpackDesc(packed + static_cast<size_t>(i) * SpriteFile::cDescSize);
        if (!SpriteFile::ValidateSprite(m_descs[i], m_pixels, words)) {
            return false;
        }
        // This reads pixel data at the descriptor's offset, so it must come after the validation.
        m_solid[i] = SpriteFile::IsSolidCoded(m_descs[i], m_pixels + m_descs[i].offset);
    }
    return true;
}

bool iSpriteBank::Open(const iString& path, Mode mode)
{
    using namespace SpriteFile;
    Close();
    uint32_t count = 0;
    bool ok = false;
    if (mode == Read) {
        std::unique_ptr<iFileI> file = OpenReadFile(path);
        uint8_t header[cHeaderSize];
        if (!file || file->Read(header, cHeaderSize) != cHeaderSize ||
            !CheckHeader(header, file->GetSize(), count, m_pixelBytes)) {
            Close();
            return false;
        }
        m_memory.resize(m_pixelBytes / 2);
        m_pixels = m_memory.data();
        std::vector<uint8_t> packed(static_cast<size_t>(count) * cDescSize);
        uint8_t gap[cGapSize];
        const uint32_t descBytes = static_cast<uint32_t>(packed.size());
        // The reads follow the file's order; the gap is read only to get past it to the
        // descriptors.
        ok = file->Read(m_memory.data(), m_pixelBytes) == m_pixelBytes && file->Read(gap, cGapSize) == cGapSize &&
             file->Read(packed.data(), descBytes) == descBytes && TakeDescriptors(packed.data(), count);
    } else if (mode == Mapped) {
        // The size test comes first because CheckHeader reads the header straight from the
        // mapping. The mapping then stays open, since m_pixels points into it.
        ok = m_map.Open(path.ToUtf8()) && m_map.Size() >= cHeaderSize &&
             CheckHeader(m_map.Data(), m_map.Size(), count, m_pixelBytes);
        if (ok) {
            m_pixels = reinterpret_cast<const uint16_t*>(m_map.Data() + cHeaderSize);
            ok = TakeDescriptors(m_map.Data() + cHeaderSize + m_pixelBytes + cGapSize, count);
        }
    }
    if (!ok) {
        Close();
        return false;
    }
    // Set only on success. Passing Closed as the mode matches neither branch, so it ends as a
    // failed open.
    m_mode = mode;
    return true;
}

void iSpriteBank::Close()
{
    m_descs.clear();
    m_descs.shrink_to_fit();
    m_solid.clear();
    m_solid.shrink_to_fit();
    m_memory.clear();
    m_memory.shrink_to_fit();
    m_map.Close();
    m_pixels = nullptr;
    m_pixelBytes = 0;
    m_mode = Closed;
}
