// SPDX-License-Identifier: GPL-3.0-or-later
// An RGBA picture with premultiplied float channels: the working form of every sprite the builder makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0; // premultiplied

    static Rgba Opaque(float r, float g, float b) { return {r, g, b, 1}; }
    static Rgba Hex(uint32_t rgb, float alpha = 1);
    Rgba Scaled(float k) const { return {r * k, g * k, b * k, a * k}; }
};

Rgba Over(Rgba top, Rgba under);
Rgba Mix(Rgba x, Rgba y, float t);

// The largest picture the builder works on, a source or a sprite: 16 Mpx, 256 MiB of working pixels.
inline constexpr int64_t cMaxImagePixels = int64_t{1} << 24;

class Image
{
public:
    Image() = default;
    // Throws when a side is negative or the picture would exceed cMaxImagePixels.
    Image(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba Get(int x, int y) const;        // transparent outside
    Rgba Sample(float x, float y) const; // bilinear, clamped at the edges
    void Blend(int x, int y, Rgba c);    // c over the pixel, ignored outside

    // Decodes a PNG (any colour type) held in memory through libpng; false with a message on stderr, naming it
    // by `name`, when it cannot be decoded or is larger than cMaxImagePixels.
    bool LoadPng(const std::vector<uint8_t>& bytes, const std::string& name);
    bool SavePng(const std::string& path) const;

    Image Crop(int x, int y, int w, int h) const;
    Image Resized(int w, int h) const; // Lanczos-3, premultiplied, band-limited when reducing; empty stays clear
    Image Mirrored() const;
    Image Rotated90() const;                                    // clockwise
    void Draw(const Image& src, int x, int y, float alpha = 1); // src over this

    // Bounding box of pixels with alpha above the threshold; {0,0,0,0} when none.
    void OpaqueBounds(int& x, int& y, int& w, int& h, float threshold = 0.05f) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};
