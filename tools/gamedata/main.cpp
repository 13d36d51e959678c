// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the game data file: objbuild <content folder> <objects.dat>, from the folder's gamedata/*.json with its text,
// sprite and sound lists. The file is read back with the game's own loader and checked against the content rules
// before it replaces the old one.
#include "kdmlib/iSafeWriter.h"
#include "tools/gamedata/ContentRules.h"
#include "tools/gamedata/GameDataCompiler.h"
#include "tools/support/ContentContext.h"
#include "world/GameDataWriter.h"
#include "world/iGameData.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: objbuild <content folder> <output file>\n";
        return 2;
    }
    try {
        GameDataCompiler compiler(argv[1]);
        const std::vector<uint8_t> image = SealGameDataBody(compiler.Compile());

        iGameData check;
        const GameDataError error = check.LoadImage(image.data(), uint32_t(image.size()));
        if (error != GameDataError::None)
            throw ContentError(std::string("the game cannot load the compiled file: ") + GameDataErrorText(error));
        CheckContentRules(check);

        iSafeWriter writer(iString::FromUtf8(argv[2]));
        if (writer.Write(image.data(), uint32_t(image.size())) != image.size() || !writer.Commit()) {
            std::cerr << "objbuild: cannot write " << argv[2] << " (error " << writer.GetError() << ")\n";
            return 1;
        }
    } catch (const ContentError& e) {
        std::cerr << "objbuild: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Every rule names its file and entry; this is for what no rule foresees, such as running out of memory.
        std::cerr << "objbuild: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
