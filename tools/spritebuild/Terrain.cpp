// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of the terrain diamonds and their transitions.
#include "tools/spritebuild/Terrain.h"

#include "tools/spritebuild/Paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Diamond coordinates of a point in the tile box: p runs from the top-left edge to the bottom-right edge,
// q from the top-right edge to the bottom-left edge, both 0..1 on the diamond.
void DiamondCoords(float x, float y, float& p, float& q)
{
    const float s = (x - cTileW / 2.0f) / (cTileW / 2.0f);
    const float t = (y - cTileH / 2.0f) / (cTileH / 2.0f);
    p = (t + s + 1) / 2;
    q = (t - s + 1) / 2;
}

// Distance to the nearest diamond edge in diamond units (0 on the edge, 0.5 at the centre).
float EdgeDistance(float p, float q)
{
    return std::min({p, 1 - p, q, 1 - q});
}

} // namespace

bool InDiamond(int x, int y)
{
    // Pixel centres never fall on an edge, so neighbouring diamonds share no pixel and leave none out.
    const float dx = std::fabs(x + 0.5f - cTileW / 2.0f), dy = std::fabs(y + 0.5f - cTileH / 2.0f);
    return dx + 2 * dy < cTileW / 2.0f;
}

float CornerWeight(int m, float x, float y)
{
    float p, q;
    DiamondCoords(x, y, p, q);
    p = std::clamp(p, 0.0f, 1.0f);
    q = std::clamp(q, 0.0f, 1.0f);
    const float top = (1 - p) * (1 - q), right = p * (1 - q), bottom = p * q, left = (1 - p) * q;
    return ((m & 1) ? top : 0) + ((m & 2) ? right : 0) + ((m & 4) ? bottom : 0) + ((m & 8) ? left : 0);
}

namespace {

// The weight with a ragged boundary inside the cell; the boundary stays exact on the cell's edges, so the
// part of a neighbouring cell continues it without a step.
float RaggedWeight(int m, int x, int y, uint32_t seed)
{
    float p, q;
    DiamondCoords(x + 0.5f, y + 0.5f, p, q);
    const float rag = (SmoothNoise(x * 0.22f, y * 0.44f, seed) - 0.5f) * 0.22f;
    return CornerWeight(m, x + 0.5f, y + 0.5f) + rag * std::min(1.0f, EdgeDistance(p, q) * 4);
}

} // namespace

Image TerrainTile(const Image& texture, int variant, float brightness)
{
    Image tile(cTileW, cTileH);
    // Sample a square of the texture around its centre, turned by 45 degrees; the variant turns the window
    // by quarter turns and shifts it, which keeps the texture's character while the tiles differ.
    const float cx = texture.Width() / 2.0f + ((variant & 1) ? 3 : -2);
    const float cy = texture.Height() / 2.0f + ((variant & 2) ? 3 : -2);
    const float side = std::min(texture.Width(), texture.Height()) * 0.36f;
    constexpr int cSub = 4;
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            Rgba sum;
            for (int sy = 0; sy < cSub; ++sy) {
                for (int sx = 0; sx < cSub; ++sx) {
                    float p, q;
                    DiamondCoords(x + (sx + 0.5f) / cSub, y + (sy + 0.5f) / cSub, p, q);
                    p = std::clamp(p, 0.0f, 1.0f) - 0.5f;
                    q = std::clamp(q, 0.0f, 1.0f) - 0.5f;
                    for (int turn = 0; turn < variant; ++turn) {
                        const float t = p;
                        p = -q;
                        q = t;
                    }
                    const Rgba c = texture.Sample(cx + p * side * 1.3f, cy + q * side * 1.3f);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            const float n = cSub * cSub;
            Rgba c{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            c = Over(c, Rgba::Opaque(0.2f, 0.2f, 0.2f));
            tile.At(x, y) = Rgba{std::min(1.0f, c.r * brightness), std::min(1.0f, c.g * brightness),
                                 std::min(1.0f, c.b * brightness), 1};
        }
    }
    return tile;
}

Image CornerMask(int m)
{
    Image mask(cTileW, cTileH);
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            if (InDiamond(x, y) && (m == 15 || RaggedWeight(m, x, y, 7) > 0.5f)) {
                mask.At(x, y) = Rgba::Opaque(1, 1, 1);
            }
        }
    }
    return mask;
}

Image BeachWater(const Image& water, const Image& sand, int u)
{
    Image tile(cTileW, cTileH);
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            if (!InDiamond(x, y)) {
                continue;
            }
            const float w = RaggedWeight(u, x, y, 11);
            Rgba c = water.At(x, y);
            if (w > 0.5f) {
                c = sand.At(x, y);
            } else if (w > 0.40f) {
                c = Mix(c, Rgba::Opaque(0.85f, 0.92f, 0.95f), 0.7f); // surf along the shore
            } else if (w > 0.28f) {
                c = Mix(c, sand.At(x, y), 0.35f); // shallows
            }
            tile.At(x, y) = c;
        }
    }
    return tile;
}

Image FogShape(int m)
{
    Image fog(cTileW, cTileH);
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            if (!InDiamond(x, y)) {
                continue;
            }
            const float w = m == 15 ? 1 : CornerWeight(m, x + 0.5f, y + 0.5f);
            const bool dither = w > 0.38f && ((x + y) & 1) == 0;
            if (w > 0.5f || dither) {
                fog.At(x, y) = Rgba::Opaque(0, 0, 0);
            }
        }
    }
    return fog;
}
