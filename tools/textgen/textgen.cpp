// SPDX-License-Identifier: GPL-3.0-or-later
// txtgen: compiles the game text list (UTF-8, one "NNNN<TAB>text" line per entry) into a C++ table source.
//
// Usage: txtgen <texts.txt> <output.cpp>
// Lines starting with '#' and blank lines are comments. Entries must be numbered 0, 1, 2, ... without gaps,
// and every text may hold only characters the game's fonts can draw. Any fault stops the build with the
// file and line named, so a broken translation never reaches the game.
#include "kdmlib/iFontFormat.h"
#include "kdmlib/iSafeWriter.h"
#include "shell/iTextMgr.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TextError
{
    int line;
    std::string message;
};

// Decodes one UTF-8 sequence at text[pos], advancing pos; nullopt for a malformed or overlong sequence.
std::optional<char32_t> DecodeUtf8(const std::string& text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + extra >= text.size()) {
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += extra + 1;
    return cp;
}

// One entry's text as the body of a u"" literal.
std::optional<std::string> ToLiteral(const std::string& text, std::string& error)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const std::optional<char32_t> cp = DecodeUtf8(text, pos);
        if (!cp) {
            error = "malformed UTF-8";
            return std::nullopt;
        }
        if (*cp > 0xFFFF || FontGlyphIndex(static_cast<char16_t>(*cp)) < 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "character U+%04X cannot be drawn by the game's fonts",
                          static_cast<unsigned>(*cp));
            error = buf;
            return std::nullopt;
        }
        if (*cp == '\\' || *cp == '"') {
            out += '\\';
            out += static_cast<char>(*cp);
        } else if (*cp < 0x80) {
            out += static_cast<char>(*cp);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(*cp));
            out += buf;
        }
    }
    return out;
}

// Parses the whole list; on success the literals are in entry order.
std::vector<std::string> ParseTexts(std::istream& in, std::vector<TextError>& errors)
{
    std::vector<std::string> literals;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t tab = line.find('\t');
        const std::string number = line.substr(0, tab);
        if (tab == std::string::npos || number.size() != 4 ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            errors.push_back({lineNo, "expected a four-digit number, a tab and the text"});
            continue;
        }
        const int id = std::stoi(number);
        if (id != static_cast<int>(literals.size())) {
            errors.push_back(
                {lineNo, "entry " + number + " out of order, expected " + std::to_string(literals.size())});
            return literals;
        }
        const std::string text = line.substr(tab + 1);
        std::string error;
        if (text.find('\t') != std::string::npos) {
            errors.push_back({lineNo, "tab inside the text"});
        } else if (std::optional<std::string> literal = ToLiteral(text, error)) {
            literals.push_back(std::move(*literal));
            continue;
        } else {
            errors.push_back({lineNo, error});
        }
        literals.emplace_back();
    }
    return literals;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: txtgen <texts.txt> <output.cpp>\n");
        return 2;
    }
    std::istringstream in;
    try {
        in.str(ReadContentText(argv[1]));
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::vector<TextError> errors;
    const std::vector<std::string> literals = ParseTexts(in, errors);
    if (errors.empty() && static_cast<int32_t>(literals.size()) != TEXT_COUNT) {
        errors.push_back({0, "the list has " + std::to_string(literals.size()) + " entries, the game needs " +
                                 std::to_string(TEXT_COUNT)});
    }
    for (const TextError& e : errors) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.message.c_str());
    }
    if (!errors.empty()) {
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by txtgen from content/texts/texts.txt. Do not edit.\n"
        << "#include \"shell/iTextMgr.h\"\n\n"
        << "extern const char16_t* const gTextTable[TEXT_COUNT];\n"
        << "const char16_t* const gTextTable[TEXT_COUNT] = {\n";
    for (const std::string& literal : literals) {
        out << "    u\"" << literal << "\",\n";
    }
    out << "};\n";

    // Through the safe writer, so an interrupted build never leaves a half table that looks complete.
    const std::string table = out.str();
    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(iString::FromUtf8(argv[2]));
    if (!file || file->Write(table.data(), static_cast<uint32_t>(table.size())) != table.size() || !file->Commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
