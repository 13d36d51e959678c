// SPDX-License-Identifier: GPL-3.0-or-later
// Making plain manifest entries.
#include "tools/spritebuild/PlainSprites.h"

#include "tools/spritebuild/Lettering.h"
#include "tools/spritebuild/Paint.h"
#include "tools/spritebuild/Painters.h"
#include "tools/spritebuild/Treatments.h"

#include <cmath>

using nlohmann::json;

namespace {

uint8_t ShadowKind(const std::string& s)
{
    if (s == "cast")
        return SpriteFile::ShadowCast;
    if (s == "drop")
        return SpriteFile::ShadowDrop;
    return SpriteFile::ShadowNone;
}

// The picture of a plain entry, before encoding.
// A picture made of several source pictures on one canvas ("canvas": [w, h]), each part fitted to its "height"
// and standing with its bottom centre at "feet"; parts are drawn in order, so later parts stand in front.
Image Compose(const json& e, BuildContext& ctx, bool& hadShadow)
{
    Image canvas(e.at("canvas").at(0), e.at("canvas").at(1));
    for (const json& part : e.at("parts")) {
        Image img = ctx.sources.Get(part.at("source"));
        if (e.contains("team")) {
            Recolour(img, ctx.palette.Team(e.at("team")));
        }
        hadShadow = StripSoftShadow(img) || hadShadow;
        img = FitHeight(img, part.at("height"), part.value("maxWidth", canvas.Width()));
        HardenEdges(img);
        if (part.value("mirror", false)) {
            img = img.Mirrored();
        }
        canvas.Draw(img, part.at("feet").at(0).get<int>() - img.Width() / 2,
                    part.at("feet").at(1).get<int>() - img.Height());
    }
    return canvas;
}

Image MakePicture(const json& e, BuildContext& ctx, bool& hadShadow)
{
    Image img;
    hadShadow = false;
    if (e.contains("lettering")) {
        const json& size = e.at("size");
        img = Lettering(ctx.sources.Path(e.at("font")), e.at("lettering"), size.at(0), size.at(1),
                        ctx.palette.Colour(e.value("top", std::string("gold"))),
                        ctx.palette.Colour(e.value("bottom", std::string("bronze"))), ctx.palette.Colour("ink"),
                        e.value("align", std::string("centre")));
    } else if (e.contains("draw")) {
        img = Paint(e, ctx.palette);
    } else if (e.contains("parts")) {
        img = Compose(e, ctx, hadShadow);
    } else {
        img = ctx.sources.Get(e.at("source"));
        if (e.contains("crop")) {
            const json& c = e.at("crop");
            img = img.Crop(c.at(0), c.at(1), c.at(2), c.at(3));
        } else if (e.contains("cropRel")) { // a part given in fractions of the source, for pictures of any size
            const json& c = e.at("cropRel");
            auto part = [](float f, int n) { return static_cast<int>(std::lround(f * static_cast<float>(n))); };
            img = img.Crop(part(c.at(0), img.Width()), part(c.at(1), img.Height()), part(c.at(2), img.Width()),
                           part(c.at(3), img.Height()));
        }
        if (e.contains("team")) {
            Recolour(img, ctx.palette.Team(e.at("team")));
        }
        hadShadow = StripSoftShadow(img);
        if (e.contains("fit")) {
            img = FitBox(img, e.at("fit").at(0), e.at("fit").at(1), e.value("upscale", 1.0f));
        } else if (e.contains("height")) {
            img = FitHeight(img, e.at("height"), e.value("maxWidth", 1000));
        } else if (e.contains("size")) {
            img = img.Resized(e.at("size").at(0), e.at("size").at(1));
        }
        if (e.contains("background")) {
            Image under(img.Width(), img.Height(), ctx.palette.Colour(e.at("background")));
            under.Draw(img, 0, 0);
            img = under;
        } else if (!e.value("raw", false) && e.value("harden", true)) {
            HardenEdges(img);
        }
    }
    if (e.contains("keepColumns")) { // only a band of columns (fractions of the width) stays opaque
        const float from = e.at("keepColumns").at(0), to = e.at("keepColumns").at(1);
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
                const float f = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.Width());
                if (f < from || f > to) {
                    img.At(x, y) = {};
                }
            }
        }
    }
    if (e.value("mirror", false)) {
        img = img.Mirrored();
    }
    ApplyColourTreatments(e, img);
    if (e.contains("outline")) {
        img = Outlined(img, ctx.palette.Colour(e.at("outline")));
    }
    return img;
}

Sprite Encode(const json& e, const Image& img, bool hadShadow)
{
    if (e.value("raw", false)) {
        return EncodeRaw(img);
    }
    int ox = 0, oy = 0;
    if (e.contains("origin")) {
        if (e.at("origin") == "centre") {
            ox = -img.Width() / 2;
            oy = -img.Height() / 2;
        } else {
            ox = e.at("origin").at(0);
            oy = e.at("origin").at(1);
        }
    } else if (e.contains("feet")) { // the bottom centre of the picture stands at this point
        ox = e.at("feet").at(0).get<int>() - img.Width() / 2;
        oy = e.at("feet").at(1).get<int>() - img.Height();
    }
    std::string shadow = e.value("shadow", std::string("none"));
    if (shadow == "auto") {
        shadow = hadShadow ? "cast" : "none";
    }
    return EncodeCoded(img, ox, oy, ShadowKind(shadow));
}

} // namespace

void AddPlain(const json& e, BuildContext& ctx, std::vector<BuildJob>& jobs)
{
    jobs.push_back([&e, &ctx](BuildOutput& out) {
        bool hadShadow = false;
        const Image img = MakePicture(e, ctx, hadShadow);
        out.emplace_back(e.at("id").get<uint32_t>(), Encode(e, img, hadShadow));
    });
}
