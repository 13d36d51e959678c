// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary UTF-16 text through every measuring and drawing function of the text composer.
#include "kdmlib/iDib.h"
#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The fonts of the build tree.
iTextComposer& Composer()
{
    static iTextComposer composer;
    static const bool loaded = [] {
        return composer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/"));
    }();
    if (!loaded) {
        std::abort();
    }
    return composer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) {
        return 0;
    }
    iTextComposer& composer = Composer();
    // Two bytes of parameters, then the text as little-endian UTF-16 units.
    iTextStyle style;
    style.font = data[0] % 4;
    style.alpha = data[1];
    const int32_t width = static_cast<int8_t>(data[2]) * 2;
    std::u16string units;
    for (size_t i = 3; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    iString text;
    text.Assign(units.data(), static_cast<uint32_t>(units.size()));

    static iDib surface({96, 48}, iPixelFormat::RGB565);
    composer.MeasureLine(text, style);
    composer.DrawText(style, surface, {width / 4, 10}, text, {0, 0, width, 20}, data[2] & 15u);
    composer.MeasureWrapped(text, width, style);
    composer.DrawWrapped(style, surface, text, {-3, -5, width, 60});
    composer.Ellipsize(text, style, width);
    return 0;
}
