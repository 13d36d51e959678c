// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files a content tool is given, through the engine's file opening.
#include "tools/support/ContentFiles.h"

#include "kdmlib/iFileI.h"
#include "tools/support/ContentContext.h"

#include <cerrno>
#include <cstring>

// Opens, checks the size, then reads everything in one call; any failure becomes a ContentError
// that starts with the path.
std::vector<uint8_t> ReadContentFile(const std::string& path)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(iString::FromUtf8(path));
    if (!file) {
        // Taken right after the failed open, before another file operation can replace it.
        const uint32_t error = GetLastFileError();
        throw ContentError(path + (error == EISDIR   ? " is a folder, not a file"
                                   : error == EINVAL ? " is not a regular file"
                                                     : std::string(" cannot be read: ") + std::strerror(int(error))));
    }
    const uint32_t size = file->GetSize();
    // Checked before the buffer is allocated; a file of exactly the limit is accepted.
    if (size > cMaxContentFileSize) {
        throw ContentError(path + " is too large: " + std::to_string(size) + " bytes");
    }
    std::vector<uint8_t> bytes(size);
    // A short read counts as a failure, so no partly filled buffer is returned.
    if (file->Read(bytes.data(), size) != size) {
        throw ContentError(path + " cannot be read: " + std::strerror(int(GetLastFileError())));
    }
    return bytes;
}

std::string ReadContentText(const std::string& path)
{
    // Bytes are copied unchanged, with no check of their encoding.
    const std::vector<uint8_t> bytes = ReadContentFile(path);
    return std::string(bytes.begin(), bytes.end());
}

nlohmann::json ReadJsonFile(const std::string& path)
{
    try {
        // The last two arguments turn on exceptions and comments. A ContentError from the reading
        // passes through the catch below untouched.
        return nlohmann::json::parse(ReadContentText(path), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text after its own "[json.exception.parse_error.101] " tag: where, and what was expected.
        const std::string what = e.what();
        const size_t tag = what.find("] ");
        // Skips the two characters of "] "; text without such a tag is kept whole.
        throw ContentError(path + " is not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
}
