// SPDX-License-Identifier: GPL-3.0-or-later
// Team-colour recolouring, shadow stripping and fitting of source art.
#include "tools/spritebuild/Treatments.h"

#include "tools/spritebuild/SpriteEncoder.h"

#include <algorithm>
#include <cmath>

namespace {

// The key shades that unit art uses for its team-coloured parts, darkest to lightest by luminance.
constexpr std::array<uint32_t, 19> cMagentaKeys = {0xF49AC1, 0x3F0016, 0x55002A, 0x690039, 0x7B0045, 0x8C0051, 0x9E005D,
                                                   0xB10069, 0xC30074, 0xD6007F, 0xEC008C, 0xEE3D96, 0xEF5BA1, 0xF172AC,
                                                   0xF287B6, 0xF6ADCD, 0xF8C1D9, 0xFAD5E5, 0xFDE9F1};

// One colour component on a 0 to 1 scale; a shift of 16 picks red, 8 green and 0 blue from
// 0xRRGGBB.
float Channel(uint32_t rgb, int shift)
{
    return ((rgb >> shift) & 0xFF) / 255.0f;
}

// Unweighted mean of the three components, used to place a key shade between black (0) and white
// (1).
float Average(uint32_t rgb)
{
    return (Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0)) / 3;
}

} // namespace

// Works in place and touches only pixels whose colour is exactly one of the key shades; near
// matches, such as blends made by scaling, stay as they are, so this has to see the art before
// anything resamples it.
void Recolour(Image& image, const TeamColour& team)
{
    // The first key is the pivot of the scale: its average is (244 + 154 + 193) / 3 = 197 of 255,
    // about 0.77, and it maps to the team's mid shade unchanged.
    const float reference = Average(cMagentaKeys[0]);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgba& p = image.At(x, y);
            if (p.a <= 0) {
                continue;
            }
            // Pixels hold colour multiplied by alpha, so it is divided out before the comparison;
            // the skip of zero alpha above keeps this division valid.
            const uint32_t rgb = (static_cast<uint32_t>(std::lround(p.r / p.a * 255)) << 16) |
                                 (static_cast<uint32_t>(std::lround(p.g / p.a * 255)) << 8) |
                                 static_cast<uint32_t>(std::lround(p.b / p.a * 255));
            if (std::find(cMagentaKeys.begin(), cMagentaKeys.end(), rgb) == cMagentaKeys.end()) {
                continue;
            }
            // Darker keys blend the team's mid shade toward its shadow shade, lighter ones toward its highlight.
            const float avg = Average(rgb);
            const uint32_t towards = avg <= reference ? team.min : team.max;
            // How far the key lies from the pivot toward black or white, from 0 to 1. Key 0x3F0016
            // averages 28.3, so t = 1 - 28.3 / 197 = 0.86 toward the shadow; 0xFDE9F1 averages
            // 242.3, so t = 45.3 / 58 = 0.78 toward the highlight.
            const float t = avg <= reference ? 1 - avg / reference : (avg - reference) / (1 - reference);
            auto mixed = [&](int shift) {
                return Channel(team.mid, shift) + (Channel(towards, shift) - Channel(team.mid, shift)) * t;
            };
            // The mixed colour is multiplied by alpha again, so the pixel keeps its transparency
            // and the stored form.
            p = Rgba{mixed(16) * p.a, mixed(8) * p.a, mixed(0) * p.a, p.a};
        }
    }
}

bool StripSoftShadow(Image& image)
{
    int removed = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgba& p = image.At(x, y);
            if (p.a <= 0 || p.a >= 0.75f) {
                continue;
            }
            // Mean of the colour with alpha divided out; without that, a faint bright pixel would
            // pass for a dark one.
            const float luminance = (p.r + p.g + p.b) / (3 * p.a);
            if (luminance < 0.12f) {
                p = {};
                ++removed;
            }
        }
    }
    // Up to eight cleared pixels count as stray edge pixels, not as a shadow; they stay cleared
    // even when the result is false.
    return removed > 8;
}

namespace {

// A picture with no opaque bounds becomes a single pixel, so the fitting functions can divide by
// its width and height.
Image CropOpaque(const Image& image)
{
    int x, y, w, h;
    image.OpaqueBounds(x, y, w, h, 0.2f);
    if (w == 0) {
        return Image(1, 1);
    }
    return image.Crop(x, y, w, h);
}

} // namespace

Image FitHeight(const Image& image, int height, int maxWidth)
{
    const Image cropped = CropOpaque(image);
    // Height decides the scale first; the width limit then shrinks both sides. A 40 x 80 crop
    // fitted to height 40 and maxWidth 15 gives w = 20, then h = 40 * 15 / 20 = 30 and w = 15.
    int w = std::max(1, static_cast<int>(std::lround(cropped.Width() * static_cast<float>(height) / cropped.Height())));
    int h = height;
    if (w > maxWidth) {
        h = std::max(1, static_cast<int>(std::lround(h * static_cast<float>(maxWidth) / w)));
        w = maxWidth;
    }
    return cropped.Resized(w, h);
}

Image FitBox(const Image& image, int width, int height, float upscale)
{
    const Image cropped = CropOpaque(image);
    // The smallest of the three factors fits both sides. A 100 x 50 crop in a 40 x 40 box has
    // factors 0.4, 0.8 and 1, so it becomes 40 x 20.
    const float k =
        std::min({static_cast<float>(width) / cropped.Width(), static_cast<float>(height) / cropped.Height(), upscale});
    // Rounding could give 0 for a very thin crop; the clamp keeps at least one pixel, and needs a
    // box of at least 1 x 1.
    const int w = std::clamp(static_cast<int>(std::lround(cropped.Width() * k)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(cropped.Height() * k)), 1, height);
    return cropped.Resized(w, h);
}

void HardenEdges(Image& image)
{
    // Neighbours are read from a copy because the loop sets alpha to 1 as it goes; read in place,
    // the left and upper neighbours would already look solid and the rim would come out uneven.
    const Image before = image;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgba& p = image.At(x, y);
            if (p.a < cOpaqueAlpha) {
                continue;
            }
            // A pixel at the silhouette's edge takes some of the dark rim that the lost soft edge carried.
            float missing = 0;
            for (int d = 0; d < 4; ++d) {
                // The comparisons count as 0 or 1, which steps right, left, down and up for d = 0
                // to 3.
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                missing = std::max(missing, 1 - before.Get(nx, ny).a);
            }
            const float inv = 1 / p.a;
            const float k = 1 - 0.35f * missing;
            // Alpha becomes 1, so the colour is divided by its old alpha. With red 0.4 at alpha
            // 0.8 beside a fully transparent neighbour, the result is 0.5 * 0.65 = 0.325.
            p = Rgba{p.r * inv * k, p.g * inv * k, p.b * inv * k, 1};
        }
    }
}

Image Outline(const Image& image, Rgba colour)
{
    // One pixel of margin on each side gives the outline room, so output (x, y) stands for source
    // (x - 1, y - 1). The result holds the outline alone, without the picture.
    Image out(image.Width() + 2, image.Height() + 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            if (image.Get(x - 1, y - 1).a >= cOpaqueAlpha) {
                continue;
            }
            bool edge = false;
            // Only the four direct neighbours count, so the outline does not fill diagonal
            // corners.
            for (int d = 0; d < 4 && !edge; ++d) {
                const int nx = x - 1 + (d == 0) - (d == 1), ny = y - 1 + (d == 2) - (d == 3);
                edge = image.Get(nx, ny).a >= cOpaqueAlpha;
            }
            if (edge) {
                out.At(x, y) = colour;
            }
        }
    }
    return out;
}

void Desaturate(Image& image, float amount)
{
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Rgba& p = image.At(x, y);
            // The weights add up to 1, so a grey pixel stays unchanged, and the sum works on
            // alpha-multiplied colour without dividing first.
            const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            p.r += (grey - p.r) * amount;
            p.g += (grey - p.g) * amount;
            p.b += (grey - p.b) * amount;
        }
    }
}

Image ApplyMaskHalf(const Image& image, const TeamColour& team)
{
    // For an odd width the half is rounded down and the last column goes unused.
    const int w = image.Width() / 2;
    Image out = image.Crop(0, 0, w, image.Height());
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba m = image.At(x + w, y);
            if (m.a < 0.5f) {
                continue;
            }
            // Black mask pixels give 0.55 of the team shade and white ones all of it. The masked
            // pixel replaces the art beneath and becomes fully opaque.
            const float light = 0.55f + 0.45f * (m.r + m.g + m.b) / (3 * m.a);
            out.At(x, y) =
                Rgba{Channel(team.mid, 16) * light, Channel(team.mid, 8) * light, Channel(team.mid, 0) * light, 1};
        }
    }
    return out;
}

Image Lean(const Image& image, int lean)
{
    const int extra = std::abs(lean);
    Image out(image.Width() + extra, image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        // Rows shift in proportion to their height above the bottom, sampled between pixels for a smooth lean.
        const float shift = static_cast<float>(lean) * static_cast<float>(image.Height() - 1 - y) /
                                static_cast<float>(std::max(1, image.Height() - 1)) +
                            (lean < 0 ? static_cast<float>(extra) : 0.0f);
        // A shift of 1.5 splits into 1 and 0.5, so output x is a half-and-half mix of source
        // columns x - 1 and x - 2.
        const int whole = static_cast<int>(std::floor(shift));
        const float frac = shift - static_cast<float>(whole);
        for (int x = 0; x < out.Width(); ++x) {
            out.At(x, y) = Mix(image.Get(x - whole, y), image.Get(x - whole - 1, y), frac);
        }
    }
    return out;
}
