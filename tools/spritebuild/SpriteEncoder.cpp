// SPDX-License-Identifier: GPL-3.0-or-later
// Raw and run-length encoding of sprite pictures.
#include "tools/spritebuild/SpriteEncoder.h"

#include <algorithm>
#include <cmath>

// Turns float pictures into RGB565 sprite words in two forms. The coded form passes the colours on
// with a mask of sufficiently covered pixels, and carries an origin and shadow kind; the raw form
// flattens every pixel over black, row by row. Both take their header from MakeDesc and their
// colours from ToRgb565.
uint16_t ToRgb565(Rgba c)
{
    // A fully transparent pixel gets factor 0 and so becomes black, avoiding a division by zero.
    const float inv = c.a > 0 ? 1 / c.a : 0;
    auto channel = [&](float v, int max) {
        return static_cast<uint16_t>(std::lround(std::clamp(v * inv, 0.0f, 1.0f) * max));
    };
    return static_cast<uint16_t>((channel(c.r, 31) << 11) | (channel(c.g, 63) << 5) | channel(c.b, 31));
}

namespace {

SpriteFile::Desc MakeDesc(const Image& image, int originX, int originY, uint8_t flags)
{
    SpriteFile::Desc desc;
    desc.flags = flags;
    desc.width = static_cast<uint16_t>(image.Width());
    desc.height = static_cast<uint16_t>(image.Height());
    desc.originX = static_cast<int16_t>(originX);
    desc.originY = static_cast<int16_t>(originY);
    return desc;
}

} // namespace

Sprite EncodeCoded(const Image& image, int originX, int originY, uint8_t shadowKind)
{
    using namespace SpriteFile;
    Sprite sprite;
    sprite.desc = MakeDesc(image, originX, originY,
                           static_cast<uint8_t>(cFlagCoded | ((shadowKind & cShadowMask) << cShadowShift)));
    const size_t n = static_cast<size_t>(image.Width()) * image.Height();
    std::vector<uint16_t> pixels(n);
    std::vector<uint8_t> opaque(n);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const size_t i = static_cast<size_t>(y) * image.Width() + x;
            opaque[i] = image.At(x, y).a >= cOpaqueAlpha;
            pixels[i] = ToRgb565(image.At(x, y));
        }
    }
    sprite.words = SpriteFile::EncodeCoded(sprite.desc.width, sprite.desc.height, pixels.data(), opaque.data());
    // A result of 65536 words still passes and 65537 is dropped. An empty result wraps round to a
    // huge value and stays empty.
    if (sprite.words.size() - 1 > 0xFFFF) {
        sprite.words.clear(); // too large for one coded sprite: the caller reports the empty result
    }
    return sprite;
}

Sprite EncodeRaw(const Image& image, int originX, int originY)
{
    Sprite sprite;
    sprite.desc = MakeDesc(image, originX, originY, 0);
    sprite.words.reserve(static_cast<size_t>(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Compositing first makes alpha 1, so ToRgb565 keeps the darkening: half-covered white
            // has red 0.5, giving 16 of 31, not 31.
            sprite.words.push_back(ToRgb565(Over(image.At(x, y), Rgba::Opaque(0, 0, 0))));
        }
    }
    return sprite;
}
