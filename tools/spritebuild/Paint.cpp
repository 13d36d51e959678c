// SPDX-License-Identifier: GPL-3.0-or-later
// Supersampled shape filling for the interface art.
#include "tools/spritebuild/Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Draws antialiased shapes by testing a grid of points inside each pixel and blending the colour
// by the share that hit. The filled and stroked shapes each supply a bounding box and an inside
// test to FillCoverage, which does the clipping and blending. The remaining functions work on
// whole pixels: gradients, bevels, outlines, tints and repeatable noise. This constant is the
// grid's side, so 4 means 16 tests a pixel and coverage in steps of 1/16.
constexpr int cSub = 4;

// Coverage of every pixel in the bounding box by an inside test, then blended with the colour.
void FillCoverage(Image& image, float x0, float y0, float x1, float y1, Rgba colour,
                  const std::function<bool(float, float)>& inside)
{
    // Clipping the box to the picture limits the work; a shape wholly outside leaves an empty
    // range and draws nothing.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < cSub; ++sy) {
                for (int sx = 0; sx < cSub; ++sx) {
                    // The offsets are 0.125, 0.375, 0.625 and 0.875, symmetrical about the pixel's
                    // centre.
                    hits += inside(x + (sx + 0.5f) / cSub, y + (sy + 0.5f) / cSub) ? 1 : 0;
                }
            }
            if (hits > 0) {
                image.Blend(x, y, colour.Scaled(static_cast<float>(hits) / (cSub * cSub)));
            }
        }
    }
}

} // namespace

// Uses the even-odd rule: a point is inside when a ray from it crosses the edges an odd number of
// times, so areas a self-crossing outline covers twice stay empty. The last point joins the first
// by itself.
void FillPolygon(Image& image, const std::vector<Vec2>& points, Rgba colour)
{
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillCoverage(image, x0, y0, x1, y1, colour, [&](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 &a = points[i], &b = points[j];
            // The first test passes only when the ends lie on different sides of the row, so b.y -
            // a.y cannot be 0 in the division. Using the same strict comparison for both ends
            // counts a shared corner consistently.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    });
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Rgba colour)
{
    FillCoverage(image, cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](float px, float py) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void FillRoundRect(Image& image, float x, float y, float w, float h, float radius, Rgba colour)
{
    FillCoverage(image, x, y, x + w, y + h, colour, [&](float px, float py) {
        if (px < x || py < y || px > x + w || py > y + h) {
            return false;
        }
        // Distance beyond the rectangle that holds the corner centres; it is 0 along the straight
        // sides, so only the corners are rounded.
        const float dx = std::max({x + radius - px, 0.0f, px - (x + w - radius)});
        const float dy = std::max({y + radius - py, 0.0f, py - (y + h - radius)});
        return dx * dx + dy * dy <= radius * radius;
    });
}

void StrokeLine(Image& image, Vec2 a, Vec2 b, float width, Rgba colour)
{
    const float r = width / 2;
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The floor avoids dividing by 0 when both ends coincide; the stroke is then a round dot.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    FillCoverage(image, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
                 colour, [&](float px, float py) {
                     // The position of the nearest point along the segment; clamping it to the
                     // ends gives the stroke round caps.
                     const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f);
                     const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                     return ex * ex + ey * ey <= r * r;
                 });
}

void StrokeEllipse(Image& image, float cx, float cy, float rx, float ry, float width, Rgba colour)
{
    const float h = width / 2;
    FillCoverage(image, cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h, colour, [&](float px, float py) {
        const float ox = (px - cx) / (rx + h), oy = (py - cy) / (ry + h);
        // Half the width may exceed a radius; the floor keeps the inner ellipse's divisor
        // positive, and the hole all but closes.
        const float ix = (px - cx) / std::max(rx - h, 0.01f), iy = (py - cy) / std::max(ry - h, 0.01f);
        return ox * ox + oy * oy <= 1 && ix * ix + iy * iy >= 1;
    });
}

void GradientRect(Image& image, int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 puts `top` exactly on the first row and `bottom` on the last; a single
        // row takes `top`.
        const Rgba c = Mix(top, bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0);
        for (int i = 0; i < w; ++i) {
            if (x + i >= 0 && y + j >= 0 && x + i < image.Width() && y + j < image.Height()) {
                // Replaces the pixel instead of blending, so a translucent gradient also
                // overwrites what was there.
                image.At(x + i, y + j) = c;
            }
        }
    }
}

void Bevel(Image& image, int x, int y, int w, int h, Rgba light, Rgba dark)
{
    for (int i = 0; i < w; ++i) {
        image.Blend(x + i, y, light);
        image.Blend(x + i, y + h - 1, dark);
    }
    // Skips the first and last rows, whose corners are already drawn; blending them again would
    // make a translucent bevel stronger there.
    for (int j = 1; j < h - 1; ++j) {
        image.Blend(x, y + j, light);
        image.Blend(x + w - 1, y + j, dark);
    }
}

// Each pixel takes the strongest alpha within `width` pixels, in a square, as the outline's
// coverage, with the original laid on top. The size does not grow, so art touching the edge has
// its outline cut off there.
Image Outlined(const Image& image, Rgba colour, int width)
{
    Image out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            float cover = 0;
            for (int dy = -width; dy <= width; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    cover = std::max(cover, image.Get(x + dx, y + dy).a);
                }
            }
            out.At(x, y) = Over(image.At(x, y), colour.Scaled(cover));
        }
    }
    return out;
}

void Tint(Image& image, float r, float g, float b)
{
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgba& p = image.At(x, y);
            // A factor above 1 brightens only up to alpha, which keeps the pixel validly
            // premultiplied.
            p.r = std::min(p.r * r, p.a);
            p.g = std::min(p.g * g, p.a);
            p.b = std::min(p.b * b, p.a);
        }
    }
}

// A hash, not a generator: the same position and seed give the same value in whatever order pixels
// are visited. Unsigned arithmetic makes the wrap-around well defined, negative coordinates
// included.
float Noise(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float SmoothNoise(float x, float y, uint32_t seed)
{
    // Floor, unlike a plain cast, rounds negatives down: -0.25 falls in cell -1 with fraction
    // 0.75, so the pattern runs on across 0.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // The smoothstep curve has zero slope at 0 and 1, which hides the creases plain linear
    // blending would show along cell borders.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    const float c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corners, multiplied out: at fx = fy = 1 the terms cancel down to
    // `d`.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
