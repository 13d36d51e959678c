// SPDX-License-Identifier: GPL-3.0-or-later
// mapcompiler: compiles scenario sources (content/maps/*.json) into map files; usage: mapcompiler OUT_DIR SOURCE...
#include "tools/mapbuild/MapSource.h"

#include "shell/iDynBuffer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool Build(const std::filesystem::path& source, const std::filesystem::path& outDir)
{
    try {
        std::ifstream in(source);
        if (!in) {
            throw MapSourceError("cannot be opened");
        }
        const nlohmann::json json = nlohmann::json::parse(in);
        iDynBuffer image;
        CompileMap(json, image);
        const std::filesystem::path target = outDir / source.stem().replace_extension(".twm");
        const std::filesystem::path temp = target.string() + ".part";
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.GetData()), image.GetSize());
        out.close();
        if (!out) {
            throw MapSourceError("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, target);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "mapcompiler: " << source.string() << ": " << e.what() << "\n";
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: mapcompiler OUT_DIR SOURCE.json...\n";
        return 2;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        ok = Build(argv[i], argv[1]) && ok;
    }
    return ok ? 0 : 1;
}
