// SPDX-License-Identifier: GPL-3.0-or-later
// The text composer tests' common ground: a composer with the built fonts and a recording sprite source.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"
#include "shell/iTextSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Sprites 0..99 exist; sprite n is (n % 7 + 3) x 5 pixels. Draws are recorded, and each fills its rectangle.
class FakeTextSprites : public iTextSprites
{
public:
    struct Call
    {
        uint16_t index;
        iPoint pos;
        // Wider than the uint8_t that DrawAlpha takes, so -1 cannot be mistaken for a real alpha.
        int32_t alpha; // -1 for Draw
    };

    bool Has(uint16_t index) const override { return index < 100; }
    // Answers for missing sprites too: 256 would be 7 wide, so a caller that skipped Has would
    // show up in the measured width.
    iSize GetSize(uint16_t index) const override { return {index % 7 + 3, 5}; }
    void Draw(uint16_t index, iDib& surface, const iPoint& pos) const override
    {
        calls.push_back({index, pos, -1});
        surface.FillRect({pos, GetSize(index)}, cColour);
    }
    void DrawAlpha(uint16_t index, iDib& surface, const iPoint& pos, uint8_t alpha) const override
    {
        calls.push_back({index, pos, alpha});
        // The fill ignores alpha; only the recorded call shows it.
        surface.FillRect({pos, GetSize(index)}, cColour);
    }

    static constexpr uint16_t cColour = 0x07E0;
    // Mutable because the drawing overrides are const. GoogleTest builds a new fixture for each
    // test, so the list starts empty.
    mutable std::vector<Call> calls;
};

inline iString U16(const std::u16string& text)
{
    iString s;
    // The length is passed explicitly, so a zero character inside the text does not end it here.
    s.Assign(text.data(), static_cast<uint32_t>(text.size()));
    return s;
}

class TextComposerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here is fatal, so GoogleTest skips the test body instead of running it without
        // fonts.
        ASSERT_TRUE(m_composer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/")));
        m_composer.SetSprites(&m_sprites);
    }

    // The default font must stay the same as in Style(), or expected positions would be worked out
    // from another font's widths.
    int32_t Width(char16_t c, int32_t font = 1) const { return m_composer.GetFont(font).GetCharWidth(c); }
    // Adds up every character as it stands, codes included, so pass only plain text.
    int32_t Width(const std::u16string& text, int32_t font = 1) const
    {
        int32_t w = 0;
        for (char16_t c : text) {
            w += Width(c, font);
        }
        return w;
    }
    iTextStyle Style(int32_t font = 1) const
    {
        iTextStyle style;
        style.font = font;
        return style;
    }

    iTextComposer m_composer;
    FakeTextSprites m_sprites;
};

// FNV-1a over a surface's pixels, for golden renderings.
inline uint32_t PixelHash(const iDib& surface)
{
    uint32_t hash = 2166136261u;
    const uint16_t* p = surface.GetPtr();
    for (uint32_t i = 0; i < surface.GetPixelCount(); ++i) {
        // Low byte first, whatever the machine's byte order: 0x4208 feeds 0x08, then 0x42.
        hash = (hash ^ (p[i] & 0xFF)) * 16777619u;
        hash = (hash ^ (p[i] >> 8)) * 16777619u;
    }
    return hash;
}

inline bool SamePixels(const iDib& a, const iDib& b)
{
    // Sizes are compared first because surfaces of different shape can hold equally many pixels,
    // as 2 x 6 and 3 x 4 do.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetPtr(), a.GetPtr() + a.GetPixelCount(), b.GetPtr(), b.GetPtr() + b.GetPixelCount());
}
