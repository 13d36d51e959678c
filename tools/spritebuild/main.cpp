// SPDX-License-Identifier: GPL-3.0-or-later
// gfxbuild: makes the sprite file from the manifest. Usage: gfxbuild <manifest.json> <output.gfx>
#include "tools/spritebuild/Builder.h"

#include <cstdio>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gfxbuild <manifest.json> <output.gfx>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "gfxbuild: cannot open %s\n", argv[1]);
        return 1;
    }
    nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false, true);
    if (manifest.is_discarded()) {
        std::fprintf(stderr, "gfxbuild: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    Builder builder(std::move(manifest));
    GfxWriter writer;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    if (!builder.Build(writer, threads) || !writer.Write(argv[2])) {
        return 1;
    }
    return 0;
}
