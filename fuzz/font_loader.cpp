// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the font loader on arbitrary file images, then every glyph drawn from what it accepted.
#include "kdmlib/iDib.h"
#include "kdmlib/iFont.h"
#include "kdmlib/iFontFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    iFont font;
    if (!font.Load(data, size)) {
        return 0;
    }
    static iDib surface({64, 32}, iPixelFormat::RGB565);
    for (uint32_t i = 0; i < cFontGlyphCount; ++i) {
        font.DrawChar(FontGlyphChar(i), surface, {static_cast<int32_t>(i % 50) - 8, 20}, 0xFFFF, 0x0000, 255);
    }
    return 0;
}
