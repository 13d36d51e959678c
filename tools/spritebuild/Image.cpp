// SPDX-License-Identifier: GPL-3.0-or-later
// Image decoding, encoding and resampling for the sprite builder.
#include "tools/spritebuild/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>
#include <stdexcept>
#include <string>

// Turns PNG bytes into premultiplied float pixels, reworks them, and writes them back as straight
// 8-bit RGBA. FinishRead multiplies colour by alpha on the way in and SavePng divides it out
// again, so blending, mixing and resampling in between are plain weighted sums. The sized
// constructor passes through PixelCount, which keeps oversized pictures from being allocated. The
// operations that return a picture leave their source alone, while Blend, Draw and a successful
// LoadPng change the picture in place.
Rgba Rgba::Hex(uint32_t rgb, float alpha)
{
    // 0xFF8000 at alpha 0.5 gives r 0.5, g 128/255 * 0.5 = 0.251, b 0 and a 0.5.
    return {((rgb >> 16) & 0xFF) / 255.0f * alpha, ((rgb >> 8) & 0xFF) / 255.0f * alpha, (rgb & 0xFF) / 255.0f * alpha,
            alpha};
}

// Both colours must be premultiplied; that is why `top` is added without a factor and no division
// by the resulting alpha is needed. Half-transparent white (0.5 in all channels) over opaque black
// gives 0.5 grey with alpha 1.
Rgba Over(Rgba top, Rgba under)
{
    const float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

// Because the channels are premultiplied, a transparent end adds no colour of its own to the mix.
// `t` is not clamped, so callers keep it within 0 to 1.
Rgba Mix(Rgba x, Rgba y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace {

// The pixel count of a picture that may be made; throws for any other.
size_t PixelCount(int width, int height)
{
    // The product is widened to 64 bits before multiplying: 70000 x 70000 would overflow an int
    // and could slip under the limit. A side of 0 passes and makes an empty picture.
    if (width < 0 || height < 0 || int64_t{width} * height > cMaxImagePixels) {
        throw std::runtime_error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels cannot be made");
    }
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

} // namespace

// PixelCount runs inside the initialiser of pixels_, so a refused size throws before any pixels
// are allocated.
Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(PixelCount(width, height), fill)
{
}

Rgba Image::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return At(x, y);
}

// Pixel centres lie at half coordinates, hence the shift by 0.5: x = 1.0 becomes 0.5, halfway
// between columns 0 and 1. The picture must have at least one pixel, or the clamp's upper bound
// falls below its lower one.
Rgba Image::Sample(float x, float y) const
{
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // In the last column or row the neighbour is the pixel itself, which keeps At within the
    // picture.
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float fx = x - x0, fy = y - y0;
    return Mix(Mix(At(x0, y0), At(x1, y0), fx), Mix(At(x0, y1), At(x1, y1), fx), fy);
}

void Image::Blend(int x, int y, Rgba c)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        At(x, y) = Over(c, At(x, y));
    }
}

namespace {

// Finishes a read started on `png`: decodes to straight RGBA and premultiplies.
bool FinishRead(png_image& png, Image& out, const std::string& name)
{
    // The header's size is checked before anything that large is allocated.
    if (uint64_t{png.width} * png.height > uint64_t(cMaxImagePixels)) {
        std::fprintf(stderr, "gfxbuild: %s is a picture of %u x %u pixels, too large to work on\n", name.c_str(),
                     png.width, png.height);
        // A begun read holds libpng state until it is finished or freed, so leaving early has to
        // free it.
        png_image_free(&png);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it; RGBA
    // makes libpng convert other colour types to four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        std::fprintf(stderr, "gfxbuild: cannot decode %s: %s\n", name.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    // `out` is replaced only after decoding has succeeded, so a failed LoadPng leaves the picture
    // as it was.
    out = Image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const uint8_t* p = &bytes[(static_cast<size_t>(y) * out.Width() + x) * 4];
            const float a = p[3] / 255.0f;
            out.At(x, y) = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        }
    }
    return true;
}

} // namespace

bool Image::LoadPng(const std::vector<uint8_t>& bytes, const std::string& name)
{
    // libpng expects the structure zeroed, with the version filled in, before a read begins.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "gfxbuild: cannot read %s: %s\n", name.c_str(), png.message);
        return false;
    }
    return FinishRead(png, *this, name);
}

bool Image::SavePng(const std::string& path) const
{
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        // Undoes the premultiplication; a fully transparent pixel has no colour to recover and is
        // written as zeros instead of dividing by 0.
        const float inv = p.a > 0 ? 1 / p.a : 0;
        // Clamps first, so that a value out of range cannot wrap in the cast. Red 0.25 at alpha
        // 0.5 becomes 0.5, then 127.5, and is stored as 128.
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        bytes[i * 4] = byte(p.r * inv);
        bytes[i * 4 + 1] = byte(p.g * inv);
        bytes[i * 4 + 2] = byte(p.b * inv);
        bytes[i * 4 + 3] = byte(p.a);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    if (!ok) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), png.message);
    }
    return ok;
}

// The rectangle may reach past the picture: Get supplies clear pixels there, so x = -2 pads two
// clear columns on the left.
Image Image::Crop(int x, int y, int w, int h) const
{
    Image out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            out.At(i, j) = Get(x + i, y + j);
        }
    }
    return out;
}

namespace {

float Lanczos3(float x)
{
    x = std::fabs(x);
    // The formula below divides by the square of x, so its limit at 0 is returned directly.
    if (x < 1e-6f) {
        return 1;
    }
    if (x >= 3) {
        return 0;
    }
    const float px = static_cast<float>(M_PI) * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// Weights of one output sample of a 1-D resampling: source start index and normalised weights.
struct Taps
{
    // May be negative near the left or top edge; Resized clamps each index when it reads.
    int first = 0;
    std::vector<float> weights;
};

// Reducing 100 pixels to 50 gives scale 0.5, support 6 and stretch 0.5. Output 0 is then centred
// on source position 1 and gathers indices -5 to 7, 13 weights in all.
std::vector<Taps> MakeTaps(int srcLen, int dstLen)
{
    const float scale = static_cast<float>(dstLen) / srcLen;
    const float support = scale < 1 ? 3 / scale : 3; // widen the kernel when reducing
    const float stretch = scale < 1 ? scale : 1;
    std::vector<Taps> taps(static_cast<size_t>(dstLen));
    for (int i = 0; i < dstLen; ++i) {
        const float centre = (i + 0.5f) / scale;
        const int lo = static_cast<int>(std::floor(centre - support));
        const int hi = static_cast<int>(std::ceil(centre + support));
        Taps& t = taps[static_cast<size_t>(i)];
        t.first = lo;
        float sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const float w = Lanczos3((s + 0.5f - centre) * stretch);
            t.weights.push_back(w);
            sum += w;
        }
        // Dividing by the sum makes the weights add up to 1, so a flat area keeps its exact level
        // wherever the taps fall.
        for (float& w : t.weights) {
            w /= sum;
        }
    }
    return taps;
}

// The negative lobes of Lanczos overshoot at sharp edges. Alpha is clamped first because it is the
// ceiling for the colours: a premultiplied channel may not exceed it.
Rgba Clamped(Rgba c)
{
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    c.r = std::clamp(c.r, 0.0f, c.a);
    c.g = std::clamp(c.g, 0.0f, c.a);
    c.b = std::clamp(c.b, 0.0f, c.a);
    return c;
}

} // namespace

Image Image::Resized(int w, int h) const
{
    if (w == width_ && h == height_) {
        return *this;
    }
    if (Empty() || w == 0 || h == 0) {
        return Image(w, h); // nothing to sample, or nowhere to put it
    }
    const std::vector<Taps> tx = MakeTaps(width_, w);
    const std::vector<Taps> ty = MakeTaps(height_, h);
    // The filter is separable: rows are resampled into this picture, then its columns into `out`.
    // Its size, w by height_, has to pass the PixelCount limit as well.
    Image across(w, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < w; ++x) {
            const Taps& t = tx[static_cast<size_t>(x)];
            Rgba sum;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                // Indices outside the source repeat the edge pixel, so borders do not fade towards
                // transparent.
                const int sx = std::clamp(t.first + static_cast<int>(k), 0, width_ - 1);
                const Rgba& p = At(sx, y);
                const float wt = t.weights[k];
                sum = {sum.r + p.r * wt, sum.g + p.g * wt, sum.b + p.b * wt, sum.a + p.a * wt};
            }
            // Left unclamped so that the second pass works on the exact sums; only the final pixel
            // is limited.
            across.At(x, y) = sum;
        }
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const Taps& t = ty[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            Rgba sum;
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const int sy = std::clamp(t.first + static_cast<int>(k), 0, height_ - 1);
                const Rgba& p = across.At(x, sy);
                const float wt = t.weights[k];
                sum = {sum.r + p.r * wt, sum.g + p.g * wt, sum.b + p.b * wt, sum.a + p.a * wt};
            }
            out.At(x, y) = Clamped(sum);
        }
    }
    return out;
}

Image Image::Mirrored() const
{
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.At(width_ - 1 - x, y) = At(x, y);
        }
    }
    return out;
}

// The sides swap, and the left column read from the bottom up becomes the top row: in a 3 x 2
// picture, (0, 1) goes to (0, 0) and (0, 0) to (1, 0).
Image Image::Rotated90() const
{
    Image out(height_, width_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.At(height_ - 1 - y, x) = At(x, y);
        }
    }
    return out;
}

// Scaling all four channels by `alpha` keeps the source premultiplied. Blend drops what falls
// outside, so `x` and `y` may be negative.
void Image::Draw(const Image& src, int x, int y, float alpha)
{
    for (int j = 0; j < src.Height(); ++j) {
        for (int i = 0; i < src.Width(); ++i) {
            Blend(x + i, y + j, src.At(i, j).Scaled(alpha));
        }
    }
}

void Image::OpaqueBounds(int& x, int& y, int& w, int& h, float threshold) const
{
    // Starts as an inside-out box, so the first pixel found sets all four edges; x1 still at -1
    // afterwards means there was none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int j = 0; j < height_; ++j) {
        for (int i = 0; i < width_; ++i) {
            if (At(i, j).a > threshold) {
                x0 = std::min(x0, i);
                y0 = std::min(y0, j);
                x1 = std::max(x1, i);
                y1 = std::max(y1, j);
            }
        }
    }
    if (x1 < 0) {
        x = y = w = h = 0;
        return;
    }
    x = x0;
    y = y0;
    // Both edges are inclusive: columns 3 to 7 make a width of 5.
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
}
