// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of key=value text files.
#include "kdmlib/iKeyValueFile.h"

#include "kdmlib/iFileI.h"

#include <cstring>
#include <vector>

namespace {

void ReadLine(iCharStr line, iKeyValueHandler& handler)
{
    line.Trim();
    if (line.Empty() || std::strncmp(line.CStr(), "//", 2) == 0)
        return;
    const char* equals = std::strchr(line.CStr(), '=');
    if (!equals)
        return;
    const uint32_t at = uint32_t(equals - line.CStr());
    if (at == 0 || at + 1 == line.Length())
        return;
    iCharStr key = line.Left(at);
    iCharStr value = line.Mid(at + 1, 0);
    key.Trim();
    value.Trim();
    if (!key.Empty() && !value.Empty())
        handler.OnPair(key, value);
}

} // namespace

bool ReadKeyValueFile(const iString& path, iKeyValueHandler& handler)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    if (!file)
        return false;
    std::vector<char> text(file->GetSize());
    text.resize(file->Read(text.data(), uint32_t(text.size())));
    // Lines end at '\n'; Trim takes the '\r' of "\r\n". A 0 byte ends a line's text, as in any 8-bit string.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n')
            ++end;
        iCharStr line;
        line.Assign(text.data() + start, uint32_t(end - start));
        ReadLine(std::move(line), handler);
        start = end + 1;
    }
    return true;
}
