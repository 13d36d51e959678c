// SPDX-License-Identifier: GPL-3.0-or-later
// Anti-aliased vector drawing into builder pictures: the pen of the interface art the tool draws itself.
#pragma once

#include "tools/spritebuild/Image.h"

#include <vector>

struct Vec2
{
    float x = 0, y = 0;
};

// Every shape is sampled 4 x 4 times per pixel, so edges come out smooth at any size.
void FillPolygon(Image& image, const std::vector<Vec2>& points, Rgba colour);
void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Rgba colour);
void FillRoundRect(Image& image, float x, float y, float w, float h, float radius, Rgba colour);
void StrokeLine(Image& image, Vec2 a, Vec2 b, float width, Rgba colour);
void StrokeEllipse(Image& image, float cx, float cy, float rx, float ry, float width, Rgba colour);

// Vertical gradient over a rectangle (whole pixels), replacing what is there.
void GradientRect(Image& image, int x, int y, int w, int h, Rgba top, Rgba bottom);
// Raised or sunken bevel of one pixel around a rectangle.
void Bevel(Image& image, int x, int y, int w, int h, Rgba light, Rgba dark);
// A dark outline of the given width around the picture's opaque pixels (for icons on busy backgrounds).
Image Outlined(const Image& image, Rgba colour, int width = 1);
// Multiplies the colour of every pixel (alpha unchanged).
void Tint(Image& image, float r, float g, float b);
// Deterministic value noise in 0..1 for textures the tool makes.
float Noise(int x, int y, uint32_t seed);
float SmoothNoise(float x, float y, uint32_t seed);
