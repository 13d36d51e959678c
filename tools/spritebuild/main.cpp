// SPDX-License-Identifier: GPL-3.0-or-later
// gfxbuild: makes the sprite file from the manifest. Usage: gfxbuild <manifest.json> <output.gfx>
#include "tools/spritebuild/Builder.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <cstdio>
#include <filesystem>
#include <thread>

// Reads the manifest, has Builder fill a GfxWriter, then writes the sprite file. Exit status is 2
// for wrong usage and 1 for a failure.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gfxbuild <manifest.json> <output.gfx>\n");
        return 2;
    }
    nlohmann::json manifest;
    try {
        manifest = ReadJsonFile(argv[1]);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "gfxbuild: %s\n", e.what());
        return 1;
    }
    // Builder receives just the file name, without its folders.
    Builder builder(std::move(manifest), std::filesystem::path(argv[1]).filename().string());
    GfxWriter writer;
    // hardware_concurrency may return 0 when unknown, hence the lower bound of 1.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // A failed Build skips Write.
    if (!builder.Build(writer, threads) || !writer.Write(argv[2])) {
        return 1;
    }
    return 0;
}
