// SPDX-License-Identifier: GPL-3.0-or-later
// Treatments of source art: team colours, shadows, fitting into the size a screen needs.
#pragma once

#include "tools/spritebuild/Image.h"

#include <array>

// A team colour as a shade range: the colour of average team-coloured pixels, the highlight and the shadow.
struct TeamColour
{
    uint32_t mid, max, min;
};

// Replaces the magenta key shades of unit art by the matching shades of the team colour.
void Recolour(Image& image, const TeamColour& team);

// Art whose right half is a mask of the team-coloured parts: the left half, with the team's mid shade laid
// over the masked pixels (kept light where the mask is light).
Image ApplyMaskHalf(const Image& image, const TeamColour& team);

// Removes soft shadow pixels (dark and partly transparent) that would become opaque blobs; returns true
// when the picture had a shadow worth giving back as one of the sprite file's shadow kinds.
bool StripSoftShadow(Image& image);

// Crops to the opaque pixels and scales to the given height (keeping the aspect), at most maxWidth wide.
Image FitHeight(const Image& image, int height, int maxWidth);
// Crops to the opaque pixels and scales to fit inside the box, never enlarging beyond `upscale` times.
Image FitBox(const Image& image, int width, int height, float upscale = 1.0f);

// Gives a picture that was scaled down a crisp edge: alpha pushed towards 0 or 1, and a darkened rim so that
// the sprite reads clearly when drawn without alpha.
void HardenEdges(Image& image);

// Moves every pixel's colour toward its grey by the amount (0 none, 1 grey).
void Desaturate(Image& image, float amount);

// The picture leaning forward (to the right) by `lean` pixels at its top, backward for a negative lean; the
// bottom row stays in place and the picture widens to hold the lean.
Image Lean(const Image& image, int lean);

// Silhouette outline one pixel outside the picture's opaque pixels.
Image Outline(const Image& image, Rgba colour);
