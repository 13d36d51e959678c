// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files a content tool is given, with a message that names the path when that fails.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// No source or built file comes near this; anything larger is not one.
inline constexpr uint32_t cMaxContentFileSize = 256u << 20;

// The whole regular file at path; throws ContentError naming the path when it is missing, unreadable, a folder,
// a FIFO or a device (none of which is waited on), or larger than cMaxContentFileSize.
std::vector<uint8_t> ReadContentFile(const std::string& path);
// The whole file as text.
std::string ReadContentText(const std::string& path);
// The file parsed as JSON (comments allowed); throws ContentError naming the path, and for a syntax error the
// line and column, when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::string& path);
