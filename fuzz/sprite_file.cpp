// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the sprite file loader in both modes over the input as the file, then every draw of every
// sprite that loaded, at positions that clip on each edge.
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One file for the whole run, in the temporary folder.
const std::string& FilePath()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp ? tmp : "/tmp") + "/tarnwick-fuzz-gfx-" + std::to_string(getpid()) + ".gfx";
    }();
    return path;
}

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
    FILE* out = std::fopen(FilePath().c_str(), "wb");
    if (!out) {
        return 0;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    if (!written) {
        return 0;
    }
    iDib dib(iSize(32, 24), iPixelFormat::RGB565);
    for (iSpriteBank::Mode mode : {iSpriteBank::Read, iSpriteBank::Mapped}) {
        iSpriteMgr mgr;
        if (mgr.OpenBank(0, iString::FromUtf8(FilePath()), mode)) {
            DrawEverything(mgr, dib);
        }
    }
    return 0;
}
