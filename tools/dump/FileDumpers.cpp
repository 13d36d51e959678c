// SPDX-License-Identifier: GPL-3.0-or-later
// The table of file kinds the dump tool knows.
#include "tools/dump/FileDumpers.h"

#include "world/FileFormats.h"

// Pairs each file magic with its printer and body extractor, so a caller can compare an image's
// first four bytes row by row and call through the match.
const std::vector<FileKind>& FileKinds()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<FileKind> kinds = {
        {{FileFormats::kGameDataMagic[0], FileFormats::kGameDataMagic[1], FileFormats::kGameDataMagic[2],
          FileFormats::kGameDataMagic[3]},
         "game data",
         DumpGameData,
         GameDataBody},
        {{FileFormats::kMapMagic[0], FileFormats::kMapMagic[1], FileFormats::kMapMagic[2], FileFormats::kMapMagic[3]},
         "map or saved game",
         DumpMap,
         MapBody},
    };
    return kinds;
}
