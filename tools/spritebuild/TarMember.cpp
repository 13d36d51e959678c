// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal reader of ustar and GNU tar headers: name, size and type of each member, then its data.
#include "tools/spritebuild/TarMember.h"

#include <cstring>
#include <fstream>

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
    std::ifstream in(archive, std::ios::binary | std::ios::ate);
    const std::streamoff archiveSize = in.tellg();
    in.seekg(0);
    char header[cBlock];
    while (in.read(header, cBlock)) {
        if (header[0] == 0) {
            return false; // the end-of-archive blocks
        }
        const std::string name(header, strnlen(header, 100));
        const uint64_t size = Octal(header + 124, 12);
        const char type = header[156];
        const uint64_t padded = (size + cBlock - 1) / cBlock * cBlock;
        if (size > static_cast<uint64_t>(archiveSize - in.tellg())) {
            return false; // a member larger than the rest of the archive: a broken header
        }
        if ((type == '0' || type == 0) && (name == member || name == "./" + member)) {
            out.resize(size);
            return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
        }
        in.seekg(static_cast<std::streamoff>(padded), std::ios::cur);
    }
    return false;
}
