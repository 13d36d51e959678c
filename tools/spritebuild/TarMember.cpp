// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal reader of ustar and GNU tar headers: name, size and type of each member, then its data.
#include "tools/spritebuild/TarMember.h"

#include "tools/support/ContentFiles.h"

#include <cstring>

namespace {

constexpr size_t cBlock = 512;

uint64_t Octal(const char* field, size_t n)
{
    uint64_t v = 0;
    for (size_t i = 0; i < n && field[i] >= '0' && field[i] <= '7'; ++i) {
        v = v * 8 + static_cast<uint64_t>(field[i] - '0');
    }
    return v;
}

} // namespace

bool ReadTarMember(const std::string& archive, const std::string& member, std::vector<uint8_t>& out)
{
    const std::vector<uint8_t> bytes = ReadContentFile(archive);
    for (size_t at = 0; at + cBlock <= bytes.size();) {
        const char* header = reinterpret_cast<const char*>(bytes.data() + at);
        if (header[0] == 0) {
            return false; // the end-of-archive blocks
        }
        const std::string name(header, strnlen(header, 100));
        const uint64_t size = Octal(header + 124, 12);
        const char type = header[156];
        at += cBlock;
        if (size > bytes.size() - at) {
            return false; // a member larger than the rest of the archive: a broken header
        }
        if ((type == '0' || type == 0) && (name == member || name == "./" + member)) {
            out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            return true;
        }
        at += (size + cBlock - 1) / cBlock * cBlock;
    }
    return false;
}
