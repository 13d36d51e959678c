// SPDX-License-Identifier: GPL-3.0-or-later
// Turns builder pictures into sprite file data: raw blocks or run-length coded rows of RGB565 words.
#pragma once

#include "shell/SpriteFile.h"
#include "tools/spritebuild/Image.h"

#include <vector>

struct Sprite
{
    SpriteFile::Desc desc;
    std::vector<uint16_t> words; // the sprite's data; desc.offset is set when the file is written
};

uint16_t ToRgb565(Rgba c); // un-premultiplied, rounded

// A pixel is opaque in a coded sprite when its coverage is at least one half.
inline constexpr float cOpaqueAlpha = 0.5f;

// Coded sprite of the picture's opaque pixels, drawn with its top-left at the origin offset.
Sprite EncodeCoded(const Image& image, int originX, int originY, uint8_t shadowKind = SpriteFile::ShadowNone);
// Raw sprite: every pixel, composited over black.
Sprite EncodeRaw(const Image& image, int originX = 0, int originY = 0);
