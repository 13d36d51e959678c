// SPDX-License-Identifier: GPL-3.0-or-later
// mapcompiler: compiles scenario sources into map files.
// usage: mapcompiler GAMEDATA_DIR OBJECTS_DAT OUT_DIR SOURCE.json...
#include "tools/mapbuild/MapSource.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include "kdmlib/iSafeWriter.h"
#include "shell/iDynBuffer.h"
#include "world/iGameData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

namespace {

// Compiles one source and writes the result into outDir. Every standard exception is reported on
// stderr and turned into false, so main can go on with the remaining sources.
bool Build(const std::filesystem::path& source, const GameDataNames& names, iGameData& data,
           const std::filesystem::path& outDir)
{
    try {
        const nlohmann::json json = ReadJsonFile(source.string());
        iDynBuffer image;
        CompileMap(json, names, data, image);
        // Only the stem is kept: "maps/duel.json" becomes "duel.twm" in outDir, so sources with
        // equal stems share one target.
        const std::filesystem::path target = outDir / source.stem().replace_extension(".twm");
        const std::unique_ptr<iSafeWriter> out = CreateWriteFile(iString::FromUtf8(target.string()));
        // Commit is reached only after the whole image was written; a short write throws instead
        // and is reported below.
        if (!out || out->Write(image.GetData(), image.GetSize()) != image.GetSize() || !out->Commit()) {
            throw MapSourceError("cannot write " + target.string());
        }
        return true;
    } catch (const ContentError& e) {
        std::cerr << "mapcompiler: " << e.what() << "\n"; // it names the source
        return false;
    } catch (const std::exception& e) {
        std::cerr << "mapcompiler: " << source.string() << ": " << e.what() << "\n";
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // argv[0] is the program, so three fixed arguments and at least one source make five.
    if (argc < 5) {
        std::cerr << "usage: mapcompiler GAMEDATA_DIR OBJECTS_DAT OUT_DIR SOURCE.json...\n";
        return 2;
    }
    GameDataNames names;
    try {
        names = GameDataNames::Read(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "mapcompiler: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    iGameData data;
    if (const GameDataError error = data.LoadFile(iString::FromUtf8(argv[2])); error != GameDataError::None) {
        std::cerr << "mapcompiler: " << argv[2] << ": " << GameDataErrorText(error) << "\n";
        return 1;
    }
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        // Build stands left of && so that it runs even after an earlier source failed; one failure
        // still leaves ok false.
        ok = Build(argv[i], names, data, argv[3]) && ok;
    }
    return ok ? 0 : 1;
}
