// SPDX-License-Identifier: GPL-3.0-or-later
// gamedump <file> [--body <output>]: prints one of the game's files readably, or writes its body as the game
// reads it (deciphered and unpacked).
#include "tools/dump/FileDumpers.h"

#include "kdmlib/iSafeWriter.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <cstring>
#include <iostream>
#include <string>

// Reads the named file, finds the row of FileKinds whose magic matches its first four bytes, and
// prints the file or writes its body through that row's functions. The exit code is 0 on success,
// 1 when reading, recognising or writing fails, and 2 for wrong arguments.
int main(int argc, char** argv)
{
    const bool body = argc == 4 && std::strcmp(argv[2], "--body") == 0;
    if (argc != 2 && !body) {
        std::cerr << "usage: gamedump <file> [--body <output>]\n";
        return 2;
    }
    std::vector<uint8_t> image;
    try {
        image = ReadContentFile(argv[1]);
    } catch (const ContentError& e) {
        std::cerr << "gamedump: " << e.what() << "\n";
        return 1;
    }
    for (const FileKind& kind : FileKinds()) {
        // The size test comes first, so memcmp never reads past a file shorter than four bytes.
        if (image.size() < 4 || std::memcmp(image.data(), kind.magic, 4) != 0)
            continue;
        if (!body)
            return kind.dump(image, std::cout) ? 0 : 1;
        std::vector<uint8_t> bytes;
        if (!kind.body(image, bytes)) {
            std::cerr << "gamedump: the " << kind.name << " body cannot be read\n";
            return 1;
        }
        const std::unique_ptr<iSafeWriter> out = CreateWriteFile(iString::FromUtf8(argv[3]));
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        // Success needs a writer, a complete write and then a commit, tried in that order.
        if (!out || out->Write(bytes.data(), size) != size || !out->Commit()) {
            std::cerr << "gamedump: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "gamedump: " << argv[1] << " is not a file of the game\n";
    return 1;
}
