// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one member of a tar archive (the art sets of one package are tar files of pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the regular file `member` in the archive; false when the archive has no such member or a broken
// header. Throws ContentError when the archive cannot be read.
bool ReadTarMember(const std::string& archive, const std::string& member, std::vector<uint8_t>& out);
