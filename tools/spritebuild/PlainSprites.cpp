// SPDX-License-Identifier: GPL-3.0-or-later
// Making plain manifest entries.
#include "tools/spritebuild/PlainSprites.h"

#include "tools/spritebuild/Lettering.h"
#include "tools/spritebuild/ManifestFields.h"
#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Painters.h"
#include "tools/spritebuild/Treatments.h"

#include <cmath>

using nlohmann::json;

namespace {

// "auto" is named in the message but not accepted here: Encode must turn it into "cast" or "none"
// first.
uint8_t ShadowKind(const ContentContext& ctx, const std::string& s)
{
    if (s == "cast")
        return SpriteFile::ShadowCast;
    if (s == "drop")
        return SpriteFile::ShadowDrop;
    if (s != "none")
        ctx.Fail("\"shadow\" must be \"none\", \"cast\", \"drop\" or \"auto\", not \"" + s + "\"");
    return SpriteFile::ShadowNone;
}

// A part of the picture given in pixels ("crop": [x, y, width, height]) or in fractions of its size, for
// pictures of any size ("cropRel"); either must keep at least one pixel.
Image Cropped(const ContentContext& ctx, const json& e, const Image& img)
{
    if (e.contains("crop")) {
        const json& c = ctx.List(e, "crop", 4);
        // The corner may be negative, while `side` below demands at least 1.
        const auto at = [&](int i, const char* what) {
            return static_cast<int>(ctx.IntValue(c[i], -cMaxSpriteSide, cMaxSpriteSide, what));
        };
        const auto side = [&](int i, const char* what) {
            return static_cast<int>(ctx.IntValue(c[i], 1, cMaxSpriteSide, what));
        };
        return img.Crop(at(0, "\"crop\" x"), at(1, "\"crop\" y"), side(2, "\"crop\" width"),
                        side(3, "\"crop\" height"));
    }
    if (e.contains("cropRel")) {
        const json& c = ctx.List(e, "cropRel", 4);
        const auto part = [&](int i, int n) {
            // Rounds to the nearest pixel, halves upwards: 0.25 of a width of 50 is 12.5 and
            // becomes 13.
            return static_cast<int>(std::lround(ctx.NumberValue(c[i], 0, 1, "\"cropRel\"") * static_cast<double>(n)));
        };
        const int w = part(2, img.Width()), h = part(3, img.Height());
        // A small fraction can round to nothing, as 0.01 of 40 pixels does, so the size is checked
        // after rounding.
        if (w < 1 || h < 1) {
            ctx.Fail("\"cropRel\" keeps " + std::to_string(w) + " x " + std::to_string(h) + " pixels of a picture of " +
                     std::to_string(img.Width()) + " x " + std::to_string(img.Height()));
        }
        return img.Crop(part(0, img.Width()), part(1, img.Height()), w, h);
    }
    return img;
}

// A picture made of several source pictures on one canvas ("canvas": [w, h]), each part fitted to its "height"
// and standing with its bottom centre at "feet"; parts are drawn in order, so later parts stand in front.
Image Compose(const ContentContext& ctx, const json& e, BuildContext& build, bool& hadShadow)
{
    const auto [width, height] = Dimensions(ctx, e, "canvas");
    Image canvas(width, height);
    // One team colour serves all the parts; null leaves them as they are.
    const TeamColour* team = e.contains("team") ? &TeamAt(ctx, build.palette, e, "team", "") : nullptr;
    const json& parts = ctx.Array(e, "parts");
    for (size_t i = 0; i < parts.size(); ++i) {
        const ContentContext partCtx = ctx.Within("part " + std::to_string(i));
        const json& part = parts[i];
        Image img = build.sources.Get(partCtx.String(part, "source"));
        if (team) {
            Recolour(img, *team);
        }
        // StripSoftShadow stands first because || skips its right side: the other way round, once
        // one part had a shadow, those of later parts would stay in the picture.
        hadShadow = StripSoftShadow(img) || hadShadow;
        img = FitHeight(img, Side(partCtx, part, "height"), SideOr(partCtx, part, "maxWidth", canvas.Width()));
        // Follows the fit, since scaling can blend the edge pixels again.
        HardenEdges(img);
        if (partCtx.BoolOr(part, "mirror", false)) {
            img = img.Mirrored();
        }
        const auto [x, y] = Point(partCtx, part, "feet");
        // A part of 20 x 30 with its feet at 40, 60 is drawn at 30, 30, so its lowest row is 59,
        // just above the point.
        canvas.Draw(img, x - img.Width() / 2, y - img.Height());
    }
    return canvas;
}

// A source picture, cropped, recoloured and fitted as the entry asks.
Image FromSource(const ContentContext& ctx, const json& e, BuildContext& build, bool& hadShadow)
{
    // The crop comes first, so the sizes below apply to the part that is kept.
    Image img = Cropped(ctx, e, build.sources.Get(ctx.String(e, "source")));
    if (e.contains("team")) {
        Recolour(img, TeamAt(ctx, build.palette, e, "team", ""));
    }
    hadShadow = StripSoftShadow(img);
    // Only the first of "fit", "height" and "size" that is present counts. "size" hands both sides
    // straight to Resized, so it can change the proportions.
    if (e.contains("fit")) {
        const auto [width, height] = Dimensions(ctx, e, "fit");
        img = FitBox(img, width, height, static_cast<float>(ctx.NumberOr(e, "upscale", 0.01, 16, 1.0)));
    } else if (e.contains("height")) {
        img = FitHeight(img, Side(ctx, e, "height"), SideOr(ctx, e, "maxWidth", cMaxSpriteSide));
    } else if (e.contains("size")) {
        const auto [width, height] = Dimensions(ctx, e, "size");
        img = img.Resized(width, height);
    }
    // With a background the edges are not hardened: they blend into the colour beneath. Otherwise
    // hardening is the default, which "raw" or "harden": false turns off.
    if (e.contains("background")) {
        Image under(img.Width(), img.Height(), ColourAt(ctx, build.palette, e, "background", ""));
        under.Draw(img, 0, 0);
        img = under;
    } else if (!ctx.BoolOr(e, "raw", false) && ctx.BoolOr(e, "harden", true)) {
        HardenEdges(img);
    }
    return img;
}

// The first of "lettering", "draw" and "parts" that is present decides how the picture is made;
// without them it comes from "source". The shared steps then run in a fixed order: columns,
// mirror, colour treatments, outline.
Image MakePicture(const ContentContext& ctx, const json& e, BuildContext& build, bool& hadShadow)
{
    Image img;
    // Only Compose and FromSource change it, so lettering and painted art count as having had no
    // shadow.
    hadShadow = false;
    if (e.contains("lettering")) {
        const auto [width, height] = Dimensions(ctx, e, "size");
        // A crop keeps one piece of a lettering drawn over several sprites, as the title's halves.
        img = Cropped(ctx, e,
                      Lettering(build.sources.Path(ctx.String(e, "font")), ctx.String(e, "lettering"), width, height,
                                ColourAt(ctx, build.palette, e, "top", "gold"),
                                ColourAt(ctx, build.palette, e, "bottom", "bronze"), build.palette.Colour("ink"),
                                ctx.StringOr(e, "align", "centre")));
    } else if (e.contains("draw")) {
        img = Paint(ctx, e, build.palette);
    } else if (e.contains("parts")) {
        img = Compose(ctx, e, build, hadShadow);
    } else {
        img = FromSource(ctx, e, build, hadShadow);
    }
    if (e.contains("keepColumns")) { // only a band of columns (fractions of the width) stays opaque
        const json& band = ctx.List(e, "keepColumns", 2);
        const float from = static_cast<float>(ctx.NumberValue(band[0], 0, 1, "\"keepColumns\""));
        const float to = static_cast<float>(ctx.NumberValue(band[1], 0, 1, "\"keepColumns\""));
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
                // Measured at the pixel's centre: in a picture 4 wide the columns lie at 0.125,
                // 0.375, 0.625 and 0.875, and a band of 0 to 0.5 keeps the first two. The mirror
                // comes later, so the fractions refer to the unmirrored picture.
                const float f = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.Width());
                if (f < from || f > to) {
                    img.At(x, y) = {};
                }
            }
        }
    }
    if (ctx.BoolOr(e, "mirror", false)) {
        img = img.Mirrored();
    }
    ApplyColourTreatments(ctx, e, img);
    if (e.contains("outline")) {
        // Comes last so that the treatments leave the outline's colour alone and the outline also
        // follows edges cut by "keepColumns".
        img = Outlined(img, ColourAt(ctx, build.palette, e, "outline", ""));
    }
    return img;
}

Sprite Encode(const ContentContext& ctx, const json& e, const Image& img, bool hadShadow)
{
    // Raw sprites leave here, so their "origin", "feet" and "shadow" are not read.
    if (ctx.BoolOr(e, "raw", false)) {
        return EncodeRaw(img);
    }
    int ox = 0, oy = 0;
    if (e.contains("origin")) {
        if (e.at("origin") == "centre") {
            // Offsets are those of the picture's top left corner; the division drops the half, so
            // a width of 15 gives -7.
            ox = -img.Width() / 2;
            oy = -img.Height() / 2;
        } else {
            std::tie(ox, oy) = Point(ctx, e, "origin");
        }
    } else if (e.contains("feet")) { // the bottom centre of the picture stands at this point
        // A picture of 64 x 80 with its feet at 0, 0 gets the offsets -32 and -80. "origin" wins
        // when both are given.
        const auto [x, y] = Point(ctx, e, "feet");
        ox = x - img.Width() / 2;
        oy = y - img.Height();
    }
    std::string shadow = ctx.StringOr(e, "shadow", "none");
    // Takes the answer found while the picture was made, which is why MakePicture has to run
    // before Encode.
    if (shadow == "auto") {
        shadow = hadShadow ? "cast" : "none";
    }
    return EncodeCoded(img, ox, oy, ShadowKind(ctx, shadow));
}

} // namespace

void AddPlain(const json& e, BuildContext& build, std::vector<BuildJob>& jobs)
{
    // The id is checked at once, while the picture is made only when the job runs.
    const uint32_t id = SpriteId(build.Entry("a sprite entry"), e, "id");
    // The job holds references to the entry and to `build`, so both must outlive it and stay in
    // place; the id is copied.
    jobs.push_back(
        {build.Entry("sprite " + std::to_string(id)), [&e, &build, id](const ContentContext& ctx, BuildOutput& out) {
             bool hadShadow = false;
             const Image img = MakePicture(ctx, e, build, hadShadow);
             out.emplace_back(id, Encode(ctx, e, img, hadShadow));
         }});
}
