// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the sprite file loader in both modes over the input as the file, then every draw of every
// sprite that loaded, at positions that clip on each edge.
#include "fuzz/FuzzInputFile.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <algorithm>
#include <cstdint>

namespace {

void DrawEverything(const iSpriteMgr& mgr, iDib& dib)
{
    const uint32_t count = std::min<uint32_t>(mgr.GetBankCount(0), 64);
    const iPoint positions[] = {{0, 0}, {-5, 3}, {20, -4}, {30, 20}, {-100, -100}, {3, 25}};
    for (uint32_t id = 0; id < count; ++id) {
        for (const iPoint& p : positions) {
            mgr.Draw(id, dib, p);
            mgr.DrawAlpha(id, dib, p, 32);
            for (uint32_t effect = 1; effect <= 4; ++effect) {
                mgr.DrawEffect(id, dib, p, effect);
            }
            mgr.DrawPart(id, dib, iRect(1, 1, 5, 3), p);
            mgr.DrawMasked(id, (id + 1) % count, dib, p);
        }
        mgr.TileRect(id, dib, iRect(0, 0, 3, 2), iRect(-2, -2, 40, 30));
        mgr.DrawThreeSlice(id, dib, iRect(0, 0, 6, 2), iRect(-3, 5, 40, 4));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFilePath("gfx", ".gfx");
    WriteFuzzInput(path, data, size);
    iDib dib(iSize(32, 24), iPixelFormat::RGB565);
    int64_t firstCount = -1; // the sprites that the first mode loaded, -1 when it refused the file
    for (iSpriteBank::Mode mode : {iSpriteBank::Read, iSpriteBank::Mapped}) {
        iSpriteMgr mgr;
        const int64_t count = mgr.OpenBank(0, iString::FromUtf8(path), mode) ? mgr.GetBankCount(0) : -1;
        // Both modes accept and refuse the same files.
        FuzzCheck(mode == iSpriteBank::Read || count == firstCount);
        firstCount = count;
        if (count >= 0) {
            DrawEverything(mgr, dib);
        }
    }
    return 0;
}
