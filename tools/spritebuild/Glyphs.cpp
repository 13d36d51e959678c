// SPDX-License-Identifier: GPL-3.0-or-later
// Symbols drawn in unit coordinates and scaled to the picture.
#include "tools/spritebuild/Glyphs.h"

#include "tools/spritebuild/Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Maps unit coordinates (0..1 on both axes, keeping the aspect by centring the shorter side) to pixels.
struct Pen
{
    // A reference, so the picture must outlive the Pen; drawing through a const Pen still changes
    // it.
    Image& img;
    // The main colour and the shade. Glyphs paint later shapes over earlier ones, so shade details
    // usually follow the main shape.
    Rgba c, s;
    // The pixel position of the unit square's top left corner, and the number of pixels in one
    // unit.
    float ox, oy, k;

    Pen(Image& image, Rgba colour, Rgba shade) : img(image), c(colour), s(shade)
    {
        // Set first because both offsets use it. A 60 by 40 picture gets k = 40, ox = 10 and oy =
        // 0, so the unit point (0.5, 0.5) lands on (30, 20), the centre.
        k = static_cast<float>(std::min(image.Width(), image.Height()));
        ox = (image.Width() - k) / 2;
        oy = (image.Height() - k) / 2;
    }
    // Values outside 0..1 are not clamped; they land outside the centred square.
    Vec2 P(float x, float y) const { return {ox + x * k, oy + y * k}; }
    void Poly(std::initializer_list<Vec2> pts, Rgba col) const { PolyTurned(pts, 0, col); }
    // The polygon turned about the centre by quarter turns clockwise (on screen).
    void PolyTurned(std::initializer_list<Vec2> pts, int quarterTurns, Rgba col) const
    {
        std::vector<Vec2> v;
        for (Vec2 q : pts) {
            for (int t = 0; t < quarterTurns; ++t) {
                // With y pointing down this is a clockwise turn about (0.5, 0.5): the arrow tip
                // (0.9, 0.5) goes to (0.5, 0.9), the bottom, and a second turn takes it to (0.1,
                // 0.5), the left.
                q = {1 - q.y, q.x};
            }
            v.push_back(P(q.x, q.y));
        }
        FillPolygon(img, v, col);
    }
    void Line(float x0, float y0, float x1, float y1, float w, Rgba col) const
    {
        // Widths scale with the picture but stay at 1 pixel or more, so thin strokes survive in
        // small ones: 0.04 of 16 pixels would be 0.64 and is raised to 1.
        StrokeLine(img, P(x0, y0), P(x1, y1), std::max(1.0f, w * k), col);
    }
    void Disc(float x, float y, float r, Rgba col) const
    {
        // One scale serves both radii, so a disc stays round in a picture that is not square.
        FillEllipse(img, ox + x * k, oy + y * k, r * k, r * k, col);
    }
    void Ring(float x, float y, float r, float w, Rgba col) const
    {
        StrokeEllipse(img, ox + x * k, oy + y * k, r * k, r * k, std::max(1.0f, w * k), col);
    }
};

void Arrow(const Pen& p, int dir)
{
    // An arrow pointing right, turned by quarter turns: 0 right, 1 down, 2 left, 3 up.
    p.PolyTurned(
        {{0.15f, 0.38f}, {0.55f, 0.38f}, {0.55f, 0.15f}, {0.9f, 0.5f}, {0.55f, 0.85f}, {0.55f, 0.62f}, {0.15f, 0.62f}},
        dir, p.c);
}

// Takes the same direction numbers as Arrow, 0 for right and then clockwise.
void Triangle(const Pen& p, int dir)
{
    p.PolyTurned({{0.25f, 0.15f}, {0.8f, 0.5f}, {0.25f, 0.85f}}, dir, p.c);
}

void Sword(const Pen& p)
{
    // The blade comes first, so the guard drawn next covers its lower end.
    p.Poly({{0.78f, 0.08f}, {0.92f, 0.08f}, {0.92f, 0.22f}, {0.38f, 0.72f}, {0.28f, 0.62f}}, p.c);
    p.Line(0.18f, 0.52f, 0.48f, 0.82f, 0.1f, p.s);
    p.Line(0.32f, 0.68f, 0.12f, 0.88f, 0.1f, p.s);
    p.Disc(0.1f, 0.9f, 0.06f, p.s);
}

void Shield(const Pen& p)
{
    p.Poly({{0.15f, 0.12f}, {0.85f, 0.12f}, {0.85f, 0.5f}, {0.5f, 0.92f}, {0.15f, 0.5f}}, p.c);
    // Shades the right half but stops 0.07 short of the side, leaving a rim in the main colour.
    p.Poly({{0.5f, 0.18f}, {0.78f, 0.18f}, {0.78f, 0.5f}, {0.5f, 0.83f}}, p.s);
}

void Star(const Pen& p, float cx, float cy, float r, Rgba col)
{
    // Ten corners that alternate between tip and notch give five points. It takes its own centre,
    // radius and colour so that Wand can use it too.
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart. The half subtracted starts them at -90 degrees, which is
        // straight up with y pointing down, so corner 0 is the top tip.
        const float a = static_cast<float>(M_PI) * (i / 5.0f - 0.5f);
        // Odd corners are the notches, at 0.45 of the radius: 0.207 for a star of radius 0.46.
        const float rr = (i & 1) ? r * 0.45f : r;
        v.push_back(p.P(cx + rr * std::cos(a), cy + rr * std::sin(a)));
    }
    FillPolygon(p.img, v, col);
}

void Book(const Pen& p)
{
    p.Poly({{0.1f, 0.2f}, {0.48f, 0.28f}, {0.48f, 0.9f}, {0.1f, 0.82f}}, p.c);
    p.Poly({{0.52f, 0.28f}, {0.9f, 0.2f}, {0.9f, 0.82f}, {0.52f, 0.9f}}, p.c);
    p.Line(0.5f, 0.26f, 0.5f, 0.92f, 0.06f, p.s);
    // Gives y = 0.4, 0.54 and 0.68, three lines of text on each page. The 0.05 slope follows the
    // pages, which sink towards the spine.
    for (float y = 0.4f; y < 0.8f; y += 0.14f) {
        p.Line(0.17f, y, 0.42f, y + 0.05f, 0.035f, p.s);
        p.Line(0.58f, y + 0.05f, 0.83f, y, 0.035f, p.s);
    }
}

void Tower(const Pen& p)
{
    p.Poly({{0.28f, 0.3f}, {0.72f, 0.3f}, {0.72f, 0.92f}, {0.28f, 0.92f}}, p.c);
    for (int i = 0; i < 3; ++i) {
        // The battlements start at 0.24, 0.43 and 0.62 and are 0.14 wide, which leaves gaps of
        // 0.05. They reach down to 0.32, past the wall's top at 0.3, so no seam shows.
        const float x = 0.24f + i * 0.19f;
        p.Poly({{x, 0.12f}, {x + 0.14f, 0.12f}, {x + 0.14f, 0.32f}, {x, 0.32f}}, p.c);
    }
    p.Poly({{0.42f, 0.92f}, {0.42f, 0.68f}, {0.5f, 0.6f}, {0.58f, 0.68f}, {0.58f, 0.92f}}, p.s);
}

void Helmet(const Pen& p)
{
    p.Poly({{0.2f, 0.9f}, {0.2f, 0.45f}, {0.32f, 0.22f}, {0.5f, 0.12f}, {0.68f, 0.22f}, {0.8f, 0.45f}, {0.8f, 0.9f}},
           p.c);
    // The slit across and the line below it form a T-shaped opening in the shade colour.
    p.Poly({{0.3f, 0.5f}, {0.7f, 0.5f}, {0.7f, 0.58f}, {0.3f, 0.58f}}, p.s);
    p.Line(0.5f, 0.58f, 0.5f, 0.86f, 0.07f, p.s);
}

void Hourglass(const Pen& p)
{
    // One outline with a waist 0.08 wide at half height, so both bulbs are filled together.
    p.Poly({{0.22f, 0.1f}, {0.78f, 0.1f}, {0.54f, 0.5f}, {0.78f, 0.9f}, {0.22f, 0.9f}, {0.46f, 0.5f}}, p.c);
    p.Poly({{0.34f, 0.78f}, {0.66f, 0.78f}, {0.72f, 0.86f}, {0.28f, 0.86f}}, p.s);
    p.Line(0.16f, 0.08f, 0.84f, 0.08f, 0.07f, p.s);
    p.Line(0.16f, 0.92f, 0.84f, 0.92f, 0.07f, p.s);
}

void Gear(const Pen& p)
{
    std::vector<Vec2> v;
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(M_PI) * 2 * i / 32;
        // Corners go in pairs, two outer and then two inner, so each tooth takes four of the 32
        // corners and the wheel has eight teeth with flat tops.
        const float r = (i / 2) % 2 ? 0.32f : 0.45f;
        v.push_back(p.P(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)));
    }
    FillPolygon(p.img, v, p.c);
    p.Disc(0.5f, 0.5f, 0.13f, p.s);
}

void Drop(const Pen& p)
{
    // The triangle's base meets the disc where both are nearly equally wide, 0.24 and about 0.23
    // to each side at y = 0.5, so the outline runs on almost without a step.
    p.Poly({{0.5f, 0.08f}, {0.74f, 0.5f}, {0.26f, 0.5f}}, p.c);
    p.Disc(0.5f, 0.62f, 0.26f, p.c);
    p.Disc(0.42f, 0.6f, 0.08f, p.s);
}

void Wand(const Pen& p)
{
    p.Line(0.15f, 0.88f, 0.62f, 0.4f, 0.1f, p.s);
    // Drawn after the stick so that the star covers its end.
    Star(p, 0.68f, 0.32f, 0.28f, p.c);
}

void Boot(const Pen& p)
{
    p.Poly({{0.3f, 0.1f}, {0.6f, 0.1f}, {0.6f, 0.6f}, {0.9f, 0.72f}, {0.9f, 0.9f}, {0.25f, 0.9f}}, p.c);
    p.Line(0.3f, 0.22f, 0.6f, 0.22f, 0.06f, p.s);
}

void Face(const Pen& p, bool happy)
{
    p.Disc(0.5f, 0.5f, 0.42f, p.c);
    p.Disc(0.36f, 0.4f, 0.06f, p.s);
    p.Disc(0.64f, 0.4f, 0.06f, p.s);
    if (happy) {
        // Wide at the top and narrow at the bottom, so the mouth curves up; the other branch has
        // its corners lowest instead.
        p.Poly({{0.28f, 0.58f}, {0.72f, 0.58f}, {0.6f, 0.74f}, {0.4f, 0.74f}}, p.s);
    } else {
        p.Poly({{0.3f, 0.74f}, {0.4f, 0.62f}, {0.6f, 0.62f}, {0.7f, 0.74f}, {0.62f, 0.7f}, {0.38f, 0.7f}}, p.s);
    }
}

void Clover(const Pen& p)
{
    // Every part uses the main colour, so the shade has no effect on this glyph.
    p.Disc(0.5f, 0.3f, 0.17f, p.c);
    p.Disc(0.3f, 0.5f, 0.17f, p.c);
    p.Disc(0.7f, 0.5f, 0.17f, p.c);
    p.Disc(0.5f, 0.66f, 0.15f, p.c);
    p.Line(0.5f, 0.6f, 0.62f, 0.95f, 0.08f, p.c);
}

void Skull(const Pen& p)
{
    p.Disc(0.5f, 0.42f, 0.34f, p.c);
    // The jaw starts at 0.6, inside the round head that reaches down to 0.76, so the two join.
    p.Poly({{0.32f, 0.6f}, {0.68f, 0.6f}, {0.64f, 0.88f}, {0.36f, 0.88f}}, p.c);
    p.Disc(0.37f, 0.44f, 0.09f, p.s);
    p.Disc(0.63f, 0.44f, 0.09f, p.s);
    p.Poly({{0.5f, 0.56f}, {0.55f, 0.66f}, {0.45f, 0.66f}}, p.s);
}

void Coins(const Pen& p)
{
    // Goes from the bottom coin up, so each coin covers part of the one beneath. The face sits
    // 0.04 above its shade ellipse and is slightly smaller, which leaves the shade visible as the
    // coin's edge.
    for (int i = 0; i < 3; ++i) {
        // Calls FillEllipse directly because Disc takes a single radius and a coin is flat.
        FillEllipse(p.img, p.ox + 0.5f * p.k, p.oy + (0.78f - i * 0.16f) * p.k, 0.36f * p.k, 0.13f * p.k, p.s);
        FillEllipse(p.img, p.ox + 0.5f * p.k, p.oy + (0.74f - i * 0.16f) * p.k, 0.34f * p.k, 0.11f * p.k, p.c);
    }
}

void Battery(const Pen& p)
{
    // The contact ends at 0.15, just inside the body that starts at 0.14, so no gap opens between
    // them.
    p.Poly({{0.38f, 0.05f}, {0.62f, 0.05f}, {0.62f, 0.15f}, {0.38f, 0.15f}}, p.c);
    p.Poly({{0.2f, 0.14f}, {0.8f, 0.14f}, {0.8f, 0.95f}, {0.2f, 0.95f}}, p.c);
    p.Poly({{0.3f, 0.25f}, {0.7f, 0.25f}, {0.7f, 0.85f}, {0.3f, 0.85f}}, p.s);
}

void Map(const Pen& p)
{
    // The top and bottom edges zigzag in step, which makes the sheet look folded; the two upright
    // lines below mark the folds at the bends, x = 0.36 and 0.64.
    p.Poly({{0.08f, 0.2f},
            {0.36f, 0.1f},
            {0.64f, 0.2f},
            {0.92f, 0.1f},
            {0.92f, 0.8f},
            {0.64f, 0.9f},
            {0.36f, 0.8f},
            {0.08f, 0.9f}},
           p.c);
    p.Line(0.36f, 0.12f, 0.36f, 0.8f, 0.04f, p.s);
    p.Line(0.64f, 0.2f, 0.64f, 0.88f, 0.04f, p.s);
    p.Line(0.2f, 0.6f, 0.5f, 0.42f, 0.05f, p.s);
    p.Line(0.5f, 0.42f, 0.8f, 0.5f, 0.05f, p.s);
}

void Scroll(const Pen& p)
{
    p.Poly({{0.22f, 0.15f}, {0.78f, 0.15f}, {0.78f, 0.85f}, {0.22f, 0.85f}}, p.c);
    p.Disc(0.22f, 0.15f, 0.08f, p.s);
    p.Disc(0.78f, 0.85f, 0.08f, p.s);
    // Gives y = 0.3, 0.42, 0.54 and 0.66, four lines of text.
    for (float y = 0.3f; y < 0.75f; y += 0.12f) {
        p.Line(0.32f, y, 0.68f, y, 0.04f, p.s);
    }
}

void Crown(const Pen& p)
{
    p.Poly({{0.12f, 0.8f}, {0.12f, 0.3f}, {0.32f, 0.55f}, {0.5f, 0.2f}, {0.68f, 0.55f}, {0.88f, 0.3f}, {0.88f, 0.8f}},
           p.c);
    // The band runs across the base below the points, which stay in the main colour.
    p.Line(0.14f, 0.74f, 0.86f, 0.74f, 0.06f, p.s);
    p.Disc(0.5f, 0.2f, 0.06f, p.c);
}

void Target(const Pen& p)
{
    p.Ring(0.5f, 0.5f, 0.36f, 0.09f, p.c);
    p.Disc(0.5f, 0.5f, 0.12f, p.c);
    // The four ticks reach from near the border to 0.22, across the ring, which lies 0.14 from the
    // border.
    p.Line(0.5f, 0.02f, 0.5f, 0.22f, 0.07f, p.c);
    p.Line(0.5f, 0.78f, 0.5f, 0.98f, 0.07f, p.c);
    p.Line(0.02f, 0.5f, 0.22f, 0.5f, 0.07f, p.c);
    p.Line(0.78f, 0.5f, 0.98f, 0.5f, 0.07f, p.c);
}

void Shovel(const Pen& p)
{
    p.Line(0.2f, 0.15f, 0.55f, 0.55f, 0.08f, p.s);
    p.Line(0.12f, 0.22f, 0.27f, 0.08f, 0.07f, p.s);
    p.Poly({{0.48f, 0.62f}, {0.62f, 0.48f}, {0.9f, 0.72f}, {0.82f, 0.86f}, {0.68f, 0.9f}}, p.c);
}

void Bow(const Pen& p)
{
    // Twelve short strokes follow half an ellipse from -90 to 90 degrees, each starting where the
    // last one ended. The limb runs from (0.3, 0.08) out to x = 0.6 and back to (0.3, 0.92), which
    // are the ends of the string drawn below.
    for (int i = 0; i < 12; ++i) {
        const float a0 = static_cast<float>(M_PI) * (i / 12.0f - 0.5f),
                    a1 = static_cast<float>(M_PI) * ((i + 1) / 12.0f - 0.5f);
        p.Line(0.3f + 0.3f * std::cos(a0), 0.5f + 0.42f * std::sin(a0), 0.3f + 0.3f * std::cos(a1),
               0.5f + 0.42f * std::sin(a1), 0.09f, p.c);
    }
    p.Line(0.3f, 0.08f, 0.3f, 0.92f, 0.035f, p.s);
    p.Line(0.15f, 0.5f, 0.92f, 0.5f, 0.05f, p.s);
    p.Poly({{0.98f, 0.5f}, {0.82f, 0.4f}, {0.82f, 0.6f}}, p.c);
}

void Cross(const Pen& p)
{
    p.Line(0.2f, 0.2f, 0.8f, 0.8f, 0.16f, p.c);
    p.Line(0.8f, 0.2f, 0.2f, 0.8f, 0.16f, p.c);
}

void Check(const Pen& p)
{
    // Both strokes share the point (0.4, 0.8), which forms the corner of the tick.
    p.Line(0.15f, 0.55f, 0.4f, 0.8f, 0.16f, p.c);
    p.Line(0.4f, 0.8f, 0.88f, 0.2f, 0.16f, p.c);
}

void Info(const Pen& p)
{
    p.Disc(0.5f, 0.5f, 0.45f, p.c);
    p.Disc(0.5f, 0.27f, 0.08f, p.s);
    p.Poly({{0.42f, 0.42f}, {0.58f, 0.42f}, {0.58f, 0.8f}, {0.42f, 0.8f}}, p.s);
}

void Mug(const Pen& p)
{
    p.Poly({{0.2f, 0.2f}, {0.66f, 0.2f}, {0.66f, 0.9f}, {0.2f, 0.9f}}, p.c);
    // The ring's left part falls on the body in the same colour and disappears, so only the right
    // part shows, as a handle.
    p.Ring(0.68f, 0.55f, 0.16f, 0.07f, p.c);
    p.Poly({{0.18f, 0.12f}, {0.68f, 0.12f}, {0.68f, 0.28f}, {0.18f, 0.28f}}, p.s);
}

void Hammer(const Pen& p)
{
    p.Line(0.2f, 0.85f, 0.62f, 0.4f, 0.1f, p.s);
    // The head is drawn over the upper end of the handle.
    p.Poly({{0.42f, 0.28f}, {0.62f, 0.08f}, {0.92f, 0.38f}, {0.72f, 0.58f}}, p.c);
}

void Person(const Pen& p)
{
    p.Disc(0.5f, 0.24f, 0.16f, p.c);
    p.Poly({{0.2f, 0.92f}, {0.26f, 0.5f}, {0.5f, 0.42f}, {0.74f, 0.5f}, {0.8f, 0.92f}}, p.c);
}

void Computer(const Pen& p)
{
    p.Poly({{0.1f, 0.15f}, {0.9f, 0.15f}, {0.9f, 0.68f}, {0.1f, 0.68f}}, p.c);
    // Inset by 0.08 on each side, which leaves the first polygon visible as the screen's frame.
    p.Poly({{0.18f, 0.23f}, {0.82f, 0.23f}, {0.82f, 0.6f}, {0.18f, 0.6f}}, p.s);
    p.Poly({{0.4f, 0.68f}, {0.6f, 0.68f}, {0.66f, 0.85f}, {0.34f, 0.85f}}, p.c);
    p.Line(0.2f, 0.88f, 0.8f, 0.88f, 0.07f, p.c);
}

void Chest(const Pen& p)
{
    p.Poly({{0.1f, 0.45f}, {0.9f, 0.45f}, {0.9f, 0.88f}, {0.1f, 0.88f}}, p.c);
    p.Poly({{0.1f, 0.45f}, {0.14f, 0.25f}, {0.5f, 0.15f}, {0.86f, 0.25f}, {0.9f, 0.45f}}, p.s);
    // The lock spans y = 0.45, where lid and box meet, so half-hidden joins do not show through
    // it; it must be drawn last.
    p.Poly({{0.44f, 0.42f}, {0.56f, 0.42f}, {0.56f, 0.6f}, {0.44f, 0.6f}}, p.s);
}

void Bars(const Pen& p, int count)
{
    for (int i = 0; i < count; ++i) {
        // Three bars stand at x = 0.12, 0.39 and 0.66 with heights 0.3, 0.55 and 0.8 on a common
        // base line. A fourth would start at 0.93 and run past the unit square, so count should
        // not exceed 3.
        const float x = 0.12f + i * 0.27f, h = 0.3f + i * 0.25f;
        p.Poly({{x, 0.92f - h}, {x + 0.2f, 0.92f - h}, {x + 0.2f, 0.92f}, {x, 0.92f}}, p.c);
    }
}

void Flame(const Pen& p)
{
    p.Poly({{0.5f, 0.05f},
            {0.72f, 0.38f},
            {0.84f, 0.68f},
            {0.7f, 0.9f},
            {0.3f, 0.9f},
            {0.16f, 0.68f},
            {0.3f, 0.4f},
            {0.38f, 0.55f}},
           p.c);
    // The inner flame is drawn second, within the outer one and close to its base.
    p.Poly({{0.5f, 0.45f}, {0.64f, 0.7f}, {0.58f, 0.88f}, {0.42f, 0.88f}, {0.36f, 0.7f}}, p.s);
}

void Wave(const Pen& p)
{
    for (int row = 0; row < 3; ++row) {
        const float y = 0.28f + row * 0.22f;
        for (int i = 0; i < 8; ++i) {
            const float x0 = 0.1f + i * 0.1f, x1 = x0 + 0.1f;
            // The sine moves 1.6 radians a stroke, close to a quarter period, so the heights go
            // roughly 0, 0.06, 0, -0.06. Each stroke ends at the height where the next begins,
            // which keeps the row unbroken from x = 0.1 to 0.9.
            p.Line(x0, y + 0.06f * std::sin(i * 1.6f), x1, y + 0.06f * std::sin((i + 1) * 1.6f), 0.08f, p.c);
        }
    }
}

void Mountain(const Pen& p)
{
    p.Poly({{0.05f, 0.88f}, {0.38f, 0.22f}, {0.55f, 0.5f}, {0.68f, 0.35f}, {0.95f, 0.88f}}, p.c);
    // The cap shares the summit (0.38, 0.22) with the left peak.
    p.Poly({{0.38f, 0.22f}, {0.48f, 0.42f}, {0.38f, 0.38f}, {0.3f, 0.38f}}, p.s);
}

void Wind(const Pen& p)
{
    p.Line(0.1f, 0.35f, 0.7f, 0.35f, 0.08f, p.c);
    // Centred one radius above the line's end, so the ring touches it and reads as a curl; the
    // last ring hangs below its line in the same way.
    p.Ring(0.7f, 0.25f, 0.1f, 0.08f, p.c);
    p.Line(0.1f, 0.55f, 0.85f, 0.55f, 0.08f, p.c);
    p.Line(0.2f, 0.75f, 0.6f, 0.75f, 0.08f, p.c);
    p.Ring(0.6f, 0.85f, 0.1f, 0.08f, p.c);
}

void Digit(const Pen& p, int digit)
{
    // Roman numerals read well at small sizes: I to V for levels and difficulties.
    static const char* cRoman[] = {"I", "II", "III", "IV", "V"};
    const std::string s = cRoman[std::clamp(digit, 1, 5) - 1];
    // The letters share a width of 0.8 equally. For IV each gets 0.4, with centres at 0.3 and 0.7,
    // and the arms of the V spread from 0.54 to 0.86.
    const float w = 0.8f / static_cast<float>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const float x = 0.1f + w * (static_cast<float>(i) + 0.5f);
        if (s[i] == 'I') {
            p.Line(x, 0.18f, x, 0.82f, 0.14f, p.c);
        } else {
            p.Line(x - w * 0.4f, 0.18f, x, 0.82f, 0.12f, p.c);
            p.Line(x + w * 0.4f, 0.18f, x, 0.82f, 0.12f, p.c);
        }
    }
}

using GlyphFn = std::function<void(const Pen&)>;

const std::map<std::string, GlyphFn>& Table()
{
    // Built on the first call and constant afterwards; C++ makes that first initialisation safe
    // between threads. The lambdas fix the extra arguments, such as a direction, so that every
    // glyph fits one signature.
    static const std::map<std::string, GlyphFn> table = {
        {"arrow-right", [](const Pen& p) { Arrow(p, 0); }},
        {"arrow-down", [](const Pen& p) { Arrow(p, 1); }},
        {"arrow-left", [](const Pen& p) { Arrow(p, 2); }},
        {"arrow-up", [](const Pen& p) { Arrow(p, 3); }},
        {"triangle-right", [](const Pen& p) { Triangle(p, 0); }},
        {"triangle-down", [](const Pen& p) { Triangle(p, 1); }},
        {"triangle-left", [](const Pen& p) { Triangle(p, 2); }},
        {"triangle-up", [](const Pen& p) { Triangle(p, 3); }},
        {"sword", Sword},
        {"shield", Shield},
        {"star", [](const Pen& p) { Star(p, 0.5f, 0.52f, 0.46f, p.c); }},
        {"book", Book},
        {"tower", Tower},
        {"helmet", Helmet},
        {"hourglass", Hourglass},
        {"gear", Gear},
        {"drop", Drop},
        {"wand", Wand},
        {"boot", Boot},
        {"smile", [](const Pen& p) { Face(p, true); }},
        {"frown", [](const Pen& p) { Face(p, false); }},
        {"clover", Clover},
        {"skull", Skull},
        {"coins", Coins},
        {"battery", Battery},
        {"map", Map},
        {"scroll", Scroll},
        {"crown", Crown},
        {"target", Target},
        {"shovel", Shovel},
        {"bow", Bow},
        {"cross", Cross},
        {"check", Check},
        {"info", Info},
        {"mug", Mug},
        {"hammer", Hammer},
        {"person", Person},
        {"computer", Computer},
        {"chest", Chest},
        {"bars", [](const Pen& p) { Bars(p, 3); }},
        {"flame", Flame},
        {"wave", Wave},
        {"mountain", Mountain},
        {"wind", Wind},
        {"plus",
         [](const Pen& p) {
             p.Line(0.5f, 0.15f, 0.5f, 0.85f, 0.2f, p.c);
             p.Line(0.15f, 0.5f, 0.85f, 0.5f, 0.2f, p.c);
         }},
        {"minus", [](const Pen& p) { p.Line(0.15f, 0.5f, 0.85f, 0.5f, 0.2f, p.c); }},
        {"dot", [](const Pen& p) { p.Disc(0.5f, 0.5f, 0.3f, p.c); }},
        {"ring", [](const Pen& p) { p.Ring(0.5f, 0.5f, 0.36f, 0.12f, p.c); }},
        {"roman1", [](const Pen& p) { Digit(p, 1); }},
        {"roman2", [](const Pen& p) { Digit(p, 2); }},
        {"roman3", [](const Pen& p) { Digit(p, 3); }},
        {"roman4", [](const Pen& p) { Digit(p, 4); }},
        {"roman5", [](const Pen& p) { Digit(p, 5); }},
    };
    return table;
}

} // namespace

bool DrawGlyph(Image& image, const std::string& name, Rgba colour, Rgba shade)
{
    const auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) {
        // An unknown name leaves the picture unchanged, so the caller has to look at the result.
        // Names must match exactly, including case.
        return false;
    }
    // The Pen is a temporary that lives until the call returns, so a glyph function must not keep
    // a reference to it.
    it->second(Pen(image, colour, shade));
    return true;
}
