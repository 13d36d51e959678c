// SPDX-License-Identifier: GPL-3.0-or-later
// Painters of the tool-drawn interface art, all in one bronze-on-slate style.
#include "tools/spritebuild/Painters.h"

#include "tools/spritebuild/Glyphs.h"
#include "tools/spritebuild/ManifestFields.h"
#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Terrain.h"

#include <climits>
#include <cmath>

using nlohmann::json;

namespace {

// The entry's checked parameters.
struct Args
{
    // The three members are references, so an Args lives no longer than what it was built from;
    // Paint makes one on its stack and hands it to a single painter.
    const ContentContext& ctx;
    const json& e;
    const Palette& pal;

    // Read from the entry again at each call, with the check that Dimensions makes, so a painter
    // can ask for W and H without storing them.
    int W() const { return Dimensions(ctx, e, "size").first; }
    int H() const { return Dimensions(ctx, e, "size").second; }
    // The fallback is a colour name, as the manifest would write it, and not a colour value.
    Rgba Colour(const char* key, const char* fallback, float alpha = 1) const
    {
        return ColourAt(ctx, pal, e, key, fallback, alpha);
    }
    std::string Str(const char* key, const char* fallback = "") const { return ctx.StringOr(e, key, fallback); }
    int Int(const char* key, int low, int high, int fallback) const
    {
        // Both bounds are ints, so a value held within them survives the narrowing cast.
        return static_cast<int>(ctx.IntOr(e, key, low, high, fallback));
    }
    float Number(const char* key, float low, float high, float fallback) const
    {
        return static_cast<float>(ctx.NumberOr(e, key, low, high, fallback));
    }
    bool Flag(const char* key) const { return ctx.BoolOr(e, key, false); }
    // A picture inside the painted one, which the "size" must leave room for.
    Image Inner(int w, int h) const
    {
        // Callers subtract their margins first, so the sides can arrive here as zero or less: an
        // icon 2 pixels wide with an inset of 1 asks for 2 - 2 * 1 = 0 and fails with a message
        // about "size".
        if (w < 1 || h < 1) {
            ctx.Fail("\"size\" is too small for this picture");
        }
        return Image(w, h);
    }
    // Draws the symbol the key names.
    void Glyph(Image& into, const char* key, Rgba colour, Rgba shade) const
    {
        const std::string name = ctx.String(e, key);
        // DrawGlyph reports an unknown name by returning false; the error then quotes both the key
        // and the name, since an icon can have two symbols, "glyph" and "badge".
        if (!DrawGlyph(into, name, colour, shade)) {
            ctx.Fail(std::string("\"") + key + "\" names no glyph: \"" + name + "\"");
        }
    }
};

// A textured fill: stone blocks, woven cloth or plain grain, lit from the top.
Image Tile(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba base = a.Colour("colour", "slate");
    const std::string pattern = a.Str("pattern", "grain");
    // The upper bound keeps seed + 1, which the second noise layer below uses, from wrapping
    // round.
    const uint32_t seed = static_cast<uint32_t>(a.Int("seed", 0, INT32_MAX, 1));
    const float contrast = a.Number("contrast", 0, 4, 1); // how strongly joints and grain show
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            // Two noise layers are multiplied, a fine one that moves a step every 2 pixels and a
            // coarse one of about 8 by 5 pixels. With noise in 0..1 the factor stays between 0.88
            // and 1.12.
            float k =
                0.88f + 0.24f * SmoothNoise(x * 0.5f, y * 0.5f, seed) * SmoothNoise(x * 0.13f, y * 0.2f, seed + 1);
            if (pattern == "stone") {
                // Courses are 8 pixels high with blocks 16 wide, and odd courses shift by half a
                // block: the upright joints fall at x = 15, 31 in the first course and at x = 7,
                // 23 in the second.
                const int row = y / 8, ox = (row & 1) * 8;
                const bool joint = (y % 8 == 7) || ((x + ox) % 16 == 15);
                // The joint is tested first, so where a joint row or column crosses a block's lit
                // top or left edge the dark joint wins.
                k *= joint ? 0.6f : ((y % 8 == 0 || (x + ox) % 16 == 0) ? 1.12f : 1.0f);
            } else if (pattern == "cloth") {
                // x + y is constant along a diagonal, so the weave comes out as slanting stripes
                // two pixels wide, light and dark in turn.
                k *= ((x + y) % 4 < 2) ? 1.06f : 0.94f;
            }
            // Contrast scales the distance from 1, not the factor itself: 0 gives the flat base
            // colour, 1 leaves the pattern as it is, and at 2 a joint of 0.6 drops to 0.2.
            k = 1 + (k - 1) * contrast;
            img.At(x, y) = Rgba{std::min(1.0f, base.r * k), std::min(1.0f, base.g * k), std::min(1.0f, base.b * k), 1};
        }
    }
    return img;
}

// Frame pieces: a bronze moulding with a coloured inlay (the player's colour), dark outside, light inside.
Rgba Shade(Rgba c, float k)
{
    // A factor above 1 brightens, with each channel capped at 1 on its own; alpha passes through,
    // so shading never makes a pixel more or less opaque.
    return Rgba{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Paints one line through the thickness of a moulding, at position i along its length. With
// `across` the line runs down column i, for a horizontal piece; without it, along row i, for a
// vertical one. `len` is the thickness and must not exceed 7, because it indexes the profile.
void MouldingRow(Image& img, int i, int len, bool across, Rgba metal, Rgba inlay)
{
    // Seven bands from outside to inside: dark edge, metal, light, inlay x2, metal, dark edge.
    const float profile[7] = {0.35f, 0.85f, 1.25f, 0, 0, 0.9f, 0.45f};
    for (int t = 0; t < len; ++t) {
        const int band = t;
        // Bands 3 and 4 take the inlay colour with factors of their own, so the two zeros in the
        // profile are placeholders that are never used as a brightness.
        const Rgba c = (band == 3 || band == 4) ? Shade(inlay, band == 3 ? 1.1f : 0.85f) : Shade(metal, profile[band]);
        if (across) {
            img.At(i, t) = c;
        } else {
            img.At(t, i) = c;
        }
    }
}

// "h" and "v" give straight pieces 7 pixels thick and "length" long; any other part gives the
// fixed 9 x 9 stud at the end.
Image Frame(const Args& a)
{
    const std::string part = a.Str("part");
    const Rgba metal = a.Colour("metal", "bronze");
    const Rgba inlay = a.Colour("colour", "neutral");
    if (part == "h" || part == "v") {
        const int len = a.Int("length", 1, cMaxSpriteSide, 16);
        Image img = part == "h" ? Image(len, 7) : Image(7, len);
        for (int i = 0; i < len; ++i) {
            MouldingRow(img, i, 7, part == "h", metal, inlay);
        }
        // Rivets every eight pixels keep long frames from looking flat.
        for (int i = 4; i < len; i += 8) {
            // Rivets sit in band 1, the outer metal, at 4, 12, 20 and so on. When the length is a
            // multiple of 8 the spacing carries on evenly where pieces are repeated end to end.
            if (part == "h") {
                img.At(i, 1) = Shade(metal, 1.4f);
            } else {
                img.At(1, i) = Shade(metal, 1.4f);
            }
        }
        return img;
    }
    // Layers go from the outside in: dark edge, metal one pixel further in, inlay disc, then a
    // small highlight up and to the left of the centre. Each covers the middle of the one before,
    // so the order matters.
    Image img(9, 9);
    FillRoundRect(img, 0, 0, 9, 9, 2, Shade(metal, 0.35f));
    FillRoundRect(img, 1, 1, 7, 7, 1.5f, Shade(metal, 1.0f));
    FillEllipse(img, 4.5f, 4.5f, 2.6f, 2.6f, Shade(inlay, 1.1f));
    FillEllipse(img, 3.8f, 3.8f, 1.0f, 1.0f, Rgba::Opaque(1, 1, 1).Scaled(0.6f));
    return img;
}

// A gem set in a bronze scroll, drawn over the top or bottom edge of dialog frames.
Image Ornament(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba metal = a.Colour("metal", "bronze");
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    // Three nested shapes build the scroll: a dark one to the picture's sides, the metal set
    // inside it so that a dark rim remains, and a light one on top.
    FillPolygon(img, {{0, h / 2}, {w * 0.3f, 1}, {w * 0.7f, 1}, {w, h / 2}, {w * 0.7f, h - 1}, {w * 0.3f, h - 1}},
                Shade(metal, 0.35f));
    FillPolygon(img,
                {{2, h / 2}, {w * 0.31f, 2}, {w * 0.69f, 2}, {w - 2, h / 2}, {w * 0.69f, h - 2}, {w * 0.31f, h - 2}},
                metal);
    // The light shape ends at h / 2, so only the upper half is brightened and the scroll looks lit
    // from above.
    FillPolygon(img, {{4, h / 2}, {w * 0.32f, 3}, {w * 0.68f, 3}, {w - 4, h / 2}}, Shade(metal, 1.3f));
    // The darker disc is larger and the bright one is shifted up and left by half a pixel, which
    // leaves a shadowed rim that is thickest at the lower right. At a height of 20 the radii are
    // 6.4 and 4.8.
    FillEllipse(img, w / 2, h / 2, h * 0.32f, h * 0.32f, Shade(a.Colour("gem", "gem"), 0.7f));
    FillEllipse(img, w / 2 - 0.5f, h / 2 - 0.5f, h * 0.24f, h * 0.24f, a.Colour("gem", "gem"));
    FillEllipse(img, w / 2 - h * 0.1f, h / 2 - h * 0.12f, h * 0.07f, h * 0.07f, Rgba::Opaque(1, 1, 1));
    return img;
}

// A symbol with a dark outline, optionally on a round or square plate.
Image Icon(const Args& a)
{
    Image img(a.W(), a.H());
    const std::string plate = a.Str("plate", "none");
    const Rgba colour = a.Colour("colour", "gold");
    const Rgba shade = a.Colour("shade", "ink");
    // Without a plate the symbol keeps a margin of one pixel. On a plate the margin is a fifth of
    // the shorter side but at least 2: a 32 x 32 icon has an inset of 6 and a symbol of 20 x 20.
    const int inset = plate == "none" ? 1 : std::max(2, std::min(a.W(), a.H()) / 5);
    if (plate == "round") {
        FillEllipse(img, a.W() / 2.0f, a.H() / 2.0f, a.W() / 2.0f, a.H() / 2.0f, a.Colour("plateColour", "ink"));
        FillEllipse(img, a.W() / 2.0f, a.H() / 2.0f, a.W() / 2.0f - 1, a.H() / 2.0f - 1,
                    a.Colour("plateColour", "slate"));
    } else if (plate == "square") {
        FillRoundRect(img, 0, 0, static_cast<float>(a.W()), static_cast<float>(a.H()), 2, a.Colour("plateEdge", "ink"));
        GradientRect(img, 1, 1, a.W() - 2, a.H() - 2, a.Colour("plateTop", "slateLight"),
                     a.Colour("plateColour", "slate"));
    }
    // The symbol gets a canvas of its own so that an outline follows its shape and not the plate
    // already drawn in the picture.
    Image glyph = a.Inner(a.W() - 2 * inset, a.H() - 2 * inset);
    a.Glyph(glyph, "glyph", colour, shade);
    if (a.e.contains("badge")) { // a second, smaller symbol in the lower right corner
        // A little over half the symbol's size: for a symbol of 20 x 20 the badge is 11 x 11 and
        // starts at 9, 9, flush with the lower right corner.
        const int bw = glyph.Width() / 2 + 1, bh = glyph.Height() / 2 + 1;
        Image badge(bw, bh);
        a.Glyph(badge, "badge", a.Colour("badgeColour", "white"), shade);
        // The badge carries its own outline to stand off from the symbol beneath it.
        glyph.Draw(Outlined(badge, a.Colour("shade", "ink")), glyph.Width() - bw, glyph.Height() - bh);
    }
    // Only a symbol without a plate is outlined here; on a plate the plate itself separates it
    // from the background.
    img.Draw(plate == "none" ? Outlined(glyph, Shade(shade, 1), 1) : glyph, inset, inset);
    // Done last, so plate, symbol and badge darken together; blue is reduced a little less than
    // red and green, which cools the picture.
    if (a.Flag("dim")) {
        Tint(img, 0.45f, 0.45f, 0.5f);
    }
    return img;
}

// A pennant on a pole in a player's colour; `left` makes it fly to the left.
Image Flag(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba colour = a.Colour("colour", "neutral");
    const bool left = a.Flag("left");
    const float w = static_cast<float>(a.W()), h = static_cast<float>(a.H());
    // The pole's centre line stands 1.5 pixels in from the side, leaving room for its width of
    // 1.4.
    const float pole = left ? w - 1.5f : 1.5f;
    StrokeLine(img, {pole, 0.5f}, {pole, h}, 1.4f, a.Colour("pole", "wood"));
    // x0 is the edge at the pole and x1 the flying end. The shapes below use x1 - x0 with its
    // sign, so one set of points serves both directions: at a width of 20 they are 2.5 and 19.5,
    // or 17.5 and 0.5 with `left`.
    const float x0 = left ? pole - 1 : pole + 1, x1 = left ? 0.5f : w - 0.5f;
    // The third point lies at only 0.8 of the length, between two tips at x1, and cuts the
    // swallowtail. The smaller shape drawn next in the full colour leaves the rest of this one as
    // a dark edge.
    FillPolygon(img, {{x0, 1}, {x1, h * 0.22f}, {x0 + (x1 - x0) * 0.8f, h * 0.3f}, {x1, h * 0.5f}, {x0, h * 0.55f}},
                Shade(colour, 0.55f));
    FillPolygon(img,
                {{x0, 1.5f},
                 {x1 - (x1 - x0) * 0.08f, h * 0.24f},
                 {x0 + (x1 - x0) * 0.75f, h * 0.31f},
                 {x1 - (x1 - x0) * 0.08f, h * 0.47f},
                 {x0, h * 0.5f}},
                colour);
    return img;
}

// Ellipse marks on the ground for routes and the pen: a footprint dot, a cross or a ring with a symbol.
Image Marker(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba colour = a.Colour("colour", "routeToday");
    const std::string shape = a.Str("shape", "dot");
    const float cx = a.W() / 2.0f, cy = a.H() / 2.0f;
    if (shape == "hole") { // a dug hole: the thrown-up rim in the ground's colour around a dark pit
        FillEllipse(img, cx, cy, a.W() / 2.0f, a.H() / 2.0f, Shade(colour, 0.8f));
        FillEllipse(img, cx - 0.5f, cy - 0.5f, a.W() / 2.0f - 1, a.H() / 2.0f - 1, Shade(colour, 1.15f));
        // The pit is shifted down and right while the light rim was shifted up and left, so more
        // of the lit earth shows at the upper left.
        FillEllipse(img, cx + 0.5f, cy + 0.5f, a.W() / 2.0f - 3, a.H() / 2.0f - 2.5f,
                    Rgba::Opaque(0.06f, 0.05f, 0.04f));
    } else if (shape == "dot") {
        // A dark ellipse lies beneath one that is a pixel smaller, which leaves a dark rim one
        // pixel wide around the dot.
        FillEllipse(img, cx, cy, a.W() / 2.0f, a.H() / 2.0f, Rgba::Opaque(0.05f, 0.05f, 0.05f));
        FillEllipse(img, cx, cy, a.W() / 2.0f - 1, a.H() / 2.0f - 1, colour);
    } else {
        // Any shape name other than "hole" and "dot" gives the ring. The radius is reduced by 1.5,
        // half the dark stroke's width of 3, to keep the stroke inside the picture; the coloured
        // stroke of 1.6 leaves about 0.7 of dark on either side.
        StrokeEllipse(img, cx, cy, a.W() / 2.0f - 1.5f, a.H() / 2.0f - 1.5f, 3, Rgba::Opaque(0.05f, 0.05f, 0.05f));
        StrokeEllipse(img, cx, cy, a.W() / 2.0f - 1.5f, a.H() / 2.0f - 1.5f, 1.6f, colour);
        if (a.e.contains("glyph")) {
            // The symbol is square and sized by the height alone, with 2 pixels free above and
            // below: a marker of 40 x 20 gets a symbol of 16 x 16 at 12, 2.
            Image g = a.Inner(a.H() - 4, a.H() - 4);
            a.Glyph(g, "glyph", colour, a.pal.Colour("ink"));
            img.Draw(Outlined(g, a.pal.Colour("ink")), (a.W() - g.Width()) / 2, 2);
        }
    }
    return img;
}

// Battle cell shapes: the cell's outline or a filled cell.
Image Cell(const Args& a)
{
    Image img(a.W(), a.H());
    const float w = static_cast<float>(a.W()), h = static_cast<float>(a.H());
    // Pointed at the top and bottom, with upright sides from 28 to 72 per cent of the height.
    const std::vector<Vec2> hex = {{w / 2, 0}, {w, h * 0.28f}, {w, h * 0.72f},
                                   {w / 2, h}, {0, h * 0.72f}, {0, h * 0.28f}};
    const std::string shape = a.Str("shape", "fill");
    FillPolygon(img, hex, a.Colour("colour", "white"));
    if (shape == "outline") {
        std::vector<Vec2> inner;
        for (const Vec2& p : hex) {
            // The inner shape shrinks towards the centre, more in height than in width. For a cell
            // of 44 x 52 the border is about 4 pixels at the sides and 6 at the points.
            inner.push_back({w / 2 + (p.x - w / 2) * 0.82f, h / 2 + (p.y - h / 2) * 0.76f});
        }
        Image hole(a.W(), a.H());
        FillPolygon(hole, inner, Rgba::Opaque(1, 1, 1));
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
                // Pixels at least half covered by the inner shape are cleared and the others kept
                // whole, so the border's inner edge is hard while its outer edge keeps its
                // smoothing.
                if (hole.At(x, y).a >= 0.5f) {
                    img.At(x, y) = {};
                }
            }
        }
    }
    return img;
}

// The diamond outline of the map grid.
Image Grid(const Args& a)
{
    // The size is the map tile's and not the entry's "size", since InDiamond answers for tile
    // coordinates.
    Image img(cTileW, cTileH);
    const Rgba c = a.Colour("colour", "white");
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            // A pixel belongs to the line when it is inside the diamond and at least one of its
            // four neighbours is not. The line therefore lies within the tile; at the tile's
            // border InDiamond is asked about coordinates just outside, such as x = -1.
            if (InDiamond(x, y) &&
                (!InDiamond(x - 1, y) || !InDiamond(x + 1, y) || !InDiamond(x, y - 1) || !InDiamond(x, y + 1))) {
                img.At(x, y) = c;
            }
        }
    }
    return img;
}

// The dark cell beyond the map's edge: a full diamond of deep, slightly textured black.
Image OffMap(const Args& a)
{
    Image img(cTileW, cTileH);
    const Rgba c = a.Colour("colour", "ink");
    for (int y = 0; y < cTileH; ++y) {
        for (int x = 0; x < cTileW; ++x) {
            if (InDiamond(x, y)) {
                // The factor runs from 0.8 to 1.2, and the fixed seed gives the same texture on
                // each build.
                img.At(x, y) = Shade(c, 0.8f + 0.4f * Noise(x, y, 3));
            }
        }
    }
    return img;
}

// A cursor: an arrow pointing at "angle" degrees (0 right, clockwise), or a symbol for shots and spells.
Image Cursor(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba colour = a.Colour("colour", "gold");
    if (a.e.contains("angle")) {
        // An entry with "angle" gets the arrow and its "glyph" is not read.
        const float angle = a.Number("angle", -360, 360, 0) * static_cast<float>(M_PI) / 180.0f;
        // r is the arrow's half length, one pixel short of the shorter half side so that the
        // outline has room. At 32 x 32 it is 15.
        const float cx = a.W() / 2.0f, cy = a.H() / 2.0f, r = std::min(a.W(), a.H()) / 2.0f - 1;
        // Turns a point of the unit arrow and scales it by r. As y grows downwards, a positive
        // angle turns clockwise: at 32 x 32 the tip lies at 31, 16 for 0 degrees and at 16, 31 for
        // 90.
        auto rot = [&](float x, float y) {
            return Vec2{cx + (x * std::cos(angle) - y * std::sin(angle)) * r,
                        cy + (x * std::sin(angle) + y * std::cos(angle)) * r};
        };
        // In units of r: the tip first, then round the head and the shaft, whose tail ends at -1.
        const std::vector<Vec2> arrow = {rot(1, 0),      rot(0.1f, -0.6f), rot(0.1f, -0.22f), rot(-1, -0.22f),
                                         rot(-1, 0.22f), rot(0.1f, 0.22f), rot(0.1f, 0.6f)};
        Image shape(a.W(), a.H());
        FillPolygon(shape, arrow, colour);
        img.Draw(Outlined(shape, a.pal.Colour("ink")), 0, 0);
        return img;
    }
    Image g = a.Inner(a.W() - 2, a.H() - 2);
    a.Glyph(g, "glyph", colour, a.pal.Colour("ink"));
    img.Draw(Outlined(g, a.pal.Colour("ink")), 1, 1);
    return img;
}

// A framed plate (spell plate, empty button, portrait placeholders).
Image Plate(const Args& a)
{
    Image img(a.W(), a.H());
    FillRoundRect(img, 0, 0, static_cast<float>(a.W()), static_cast<float>(a.H()), 3, a.Colour("edge", "ink"));
    // Starts one pixel in, so the rounded shape beneath stays visible as the edge; the bevel then
    // goes over the gradient's outermost pixels and must follow it.
    GradientRect(img, 1, 1, a.W() - 2, a.H() - 2, a.Colour("top", "slateLight"), a.Colour("bottom", "slate"));
    Bevel(img, 1, 1, a.W() - 2, a.H() - 2, a.Colour("light", "bronzeLight", 0.7f), a.Colour("dark", "ink", 0.7f));
    if (a.e.contains("glyph")) {
        // Three pixels stay free on each side for edge, bevel and a gap; a plate whose shorter
        // side is 6 or less fails in Inner.
        const int s = std::min(a.W(), a.H()) - 6;
        Image g = a.Inner(s, s);
        a.Glyph(g, "glyph", a.Colour("colour", "bronze"), a.pal.Colour("ink"));
        img.Draw(g, (a.W() - s) / 2, (a.H() - s) / 2);
    }
    return img;
}

// Water of the castle moat, a band running down the battlefield with darker banks.
Image Moat(const Args& a)
{
    Image img(a.W(), a.H());
    const Rgba water = a.pal.Colour("water"), bank = a.pal.Colour("stoneDark");
    for (int y = 0; y < img.Height(); ++y) {
        // The band sways gently so that it follows the staggered cell rows.
        const float sway = 4 * std::sin(static_cast<float>(y) * 0.19f);
        // Both edges move by the same sway, so the water keeps its width. With 3 pixels of bank
        // and a sway of up to 4, the band still begins at least 8 - 4 - 3 = 1 pixel inside the
        // picture. One full swing takes about 33 rows.
        const float x0 = 8 + sway, x1 = static_cast<float>(img.Width()) - 8 + sway;
        for (int x = 0; x < img.Width(); ++x) {
            const float fx = static_cast<float>(x);
            if (fx < x0 - 3 || fx > x1 + 3) {
                continue;
            }
            if (fx < x0 || fx > x1) {
                img.At(x, y) = Shade(bank, 0.8f + 0.3f * Noise(x, y, 5));
            } else {
                // The noise changes more slowly down the picture than across it, which stretches
                // the ripples along the band.
                const float ripple = 0.85f + 0.25f * SmoothNoise(fx * 0.3f, static_cast<float>(y) * 0.12f, 9);
                img.At(x, y) = Shade(water, ripple);
            }
        }
    }
    return img;
}

// Masonry of the siege: walls, towers, turrets and the gate, intact (0), damaged (1) or destroyed (2).
Image Masonry(const Args& a)
{
    // The battlements and cracks are drawn in rows down to 16 pixels from the top.
    if (a.H() < 16) {
        a.ctx.Fail("\"size\" height must be at least 16 for masonry");
    }
    Image img(a.W(), a.H());
    const std::string kind = a.Str("kind");
    const int state = a.Int("state", 0, 2, 0);
    const Rgba stone = a.pal.Colour("stone"), dark = a.pal.Colour("stoneDark"), ink = a.pal.Colour("ink");
    const int w = a.W(), h = a.H();
    if (kind == "gate") {
        // The gate is drawn in full here and returns early, as none of the stonework below applies
        // to it: first the dark opening, then what is left of the wood.
        FillRoundRect(img, 2, 4, static_cast<float>(w - 4), static_cast<float>(h - 4), 7, ink);
        if (state == 0) {
            FillRoundRect(img, 3, 5, static_cast<float>(w - 6), static_cast<float>(h - 6), 6, a.pal.Colour("wood"));
            for (int x = 6; x < w - 4; x += 4) {
                StrokeLine(img, {static_cast<float>(x), 7}, {static_cast<float>(x), static_cast<float>(h - 2)}, 1,
                           Shade(a.pal.Colour("wood"), 0.6f));
            }
        } else if (state == 2) {
            // Five overlapping heaps at x = 5, 8, 11, 14 and 17, every second one raised by a
            // pixel.
            for (int i = 0; i < 5; ++i) {
                FillEllipse(img, 5.0f + 3 * i, static_cast<float>(h) - 3 - (i % 2), 3, 2,
                            Shade(a.pal.Colour("wood"), 0.7f));
            }
        }
        return img;
    }
    // Rows left free above the stonework; the battlements reach 4 rows up from y0, so this must
    // not fall below 4.
    const int top = kind == "wall" ? 8 : 6;
    // A ruin keeps only the lowest third: at a height of 60 it is 20 rows starting at y0 = 40,
    // while an intact wall has 52 starting at 8.
    const int bodyH = state == 2 ? h / 3 : h - top;
    const int y0 = h - bodyH;
    for (int y = y0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Courses are counted from y0, so the top one is whole at any height. They are 5 rows
            // high with blocks 8 wide, shifted by 4 in odd courses.
            const int row = (y - y0) / 5, ox = (row & 1) * 4;
            const bool joint = ((y - y0) % 5 == 4) || ((x + ox) % 8 == 7);
            float k = (joint ? 0.62f : 1.0f) * (0.9f + 0.2f * Noise(x, y, 21));
            k *= 1.15f - 0.35f * static_cast<float>(x) / static_cast<float>(w); // light from the left
            img.At(x, y) = Shade(stone, k);
        }
    }
    if (state < 2) { // battlements
        // Merlons of 4 pixels with gaps of 2. The test on x + 4 drops one that would cross the
        // right side: at a width of 16 they start at 0, 6 and 12.
        for (int x = 0; x + 4 <= w; x += 6) {
            for (int y = y0 - 4; y < y0; ++y) {
                for (int i = 0; i < 4; ++i) {
                    img.At(x + i, y) = Shade(stone, 1.05f - 0.3f * static_cast<float>(x) / static_cast<float>(w));
                }
            }
        }
    }
    if (state == 1) { // cracks and a broken corner
        StrokeLine(img, {w * 0.3f, static_cast<float>(y0 + 3)}, {w * 0.5f, h * 0.6f}, 1.2f, ink);
        StrokeLine(img, {w * 0.5f, h * 0.6f}, {w * 0.4f, h * 0.85f}, 1.2f, ink);
        FillPolygon(img,
                    {{static_cast<float>(w), static_cast<float>(y0 - 4)},
                     {w * 0.6f, static_cast<float>(y0 - 4)},
                     {static_cast<float>(w), static_cast<float>(y0 + 8)}},
                    Rgba{});
        // Clears the corner right of a slanting edge that moves from 0.6 of the width to the full
        // width over 12 rows: at a width of 20 the limit is 12 in the first row and 16 in the
        // seventh. It must follow the battlements, or they would fill the corner again. The last
        // row is y0 + 7, at most 15, which the minimum height allows for.
        for (int y = y0 - 4; y < y0 + 8; ++y) {
            for (int x = 0; x < w; ++x) {
                if (static_cast<float>(x) > w * 0.6f + (w * 0.4f) * static_cast<float>(y - (y0 - 4)) / 12.0f) {
                    img.At(x, y) = {};
                }
            }
        }
    }
    if (kind == "turret") {
        // Covers the middle half of the width from the picture's top down to 4 rows into an
        // unruined body, over the merlons drawn there.
        FillRoundRect(img, w * 0.25f, 0, w * 0.5f, static_cast<float>(top + 4), 2, dark);
        StrokeLine(img, {w * 0.5f, 3}, {static_cast<float>(w), 1}, 2, ink);
    }
    if (kind != "wall" && state < 2) { // an arrow slit
        // Centred, a third of the way down the body: for a tower 60 high, y0 is 6, the body 54 and
        // the slit starts at row 24.
        FillRoundRect(img, w / 2.0f - 1, static_cast<float>(y0 + bodyH / 3), 2, 6, 1, ink);
    }
    return img;
}

} // namespace

// Picks the painter by exact name; each one makes and returns a whole new picture. A new painter
// needs a branch here, or its name ends in the error below.
Image Paint(const ContentContext& ctx, const json& entry, const Palette& palette)
{
    const Args a{ctx, entry, palette};
    const std::string what = ctx.String(entry, "draw");
    if (what == "tile")
        return Tile(a);
    if (what == "frame")
        return Frame(a);
    if (what == "ornament")
        return Ornament(a);
    if (what == "icon")
        return Icon(a);
    if (what == "flag")
        return Flag(a);
    if (what == "marker")
        return Marker(a);
    if (what == "cell")
        return Cell(a);
    if (what == "grid")
        return Grid(a);
    if (what == "offmap")
        return OffMap(a);
    if (what == "cursor")
        return Cursor(a);
    if (what == "plate")
        return Plate(a);
    if (what == "moat")
        return Moat(a);
    if (what == "masonry")
        return Masonry(a);
    // Nothing is returned after this call, so the function relies on Fail throwing.
    ctx.Fail("\"draw\" names no painter: \"" + what + "\"");
}
