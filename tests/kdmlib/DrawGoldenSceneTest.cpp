// SPDX-License-Identifier: GPL-3.0-or-later
// A golden scene: one screen with every primitive and blend, saved as BMP, checked against stored checksums,
// read back and opened with ImageMagick.
#include "DibTestUtil.h"
#include "TempFolder.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFileI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A test picture whose every pixel differs from its neighbours.
iDib Pattern(int32_t w, int32_t h, iPixelFormat format)
{
    iDib dib({w, h}, format);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            *dib.GetPtr({x, y}) = static_cast<uint16_t>((x * 0x0841 + y * 0x3F01) ^ (x * y));
    return dib;
}

iDib DrawScene()
{
    iDib screen({320, 240}, iPixelFormat::RGB565);
    screen.GradientRect(screen.GetRect(), Pack565(2, 10, 24), Pack565(28, 40, 4));
    screen.Fill(kWhite, 24);
    screen.GradientRect({-20, -30, 100, 90}, kWhite, Pack565(0, 63, 0)); // cut at the top and left
    screen.GradientRect({300, 200, 40, 60}, Pack565(31, 0, 31), kBlack); // cut at the right and bottom
    screen.FillRect({10, 70, 60, 40}, Pack565(31, 20, 0));
    screen.FillRect({40, 90, 60, 40}, Pack565(0, 30, 31), 96);
    screen.DarkenRect({0, 130, 80, 20});
    screen.ShadeRect({80, 130, 80, 20});
    screen.GrayRect({160, 130, 80, 20});
    screen.GrayRect({-5, 230, 400, 40});
    screen.FrameRect({110, 10, 50, 30}, kWhite);
    screen.FrameRect({115, 15, 40, 20}, Pack565(31, 0, 0), 128);
    screen.FrameRect({300, 40, 50, 20}, kBlack); // cut at the right
    screen.HLine({170, 12}, 230, Pack565(0, 63, 0));
    screen.HLine({230, 14}, 170, Pack565(0, 63, 0), 100);
    screen.HLine({-50, 16}, 400, kBlack, 200);
    screen.VLine({240, 10}, 60, kWhite);
    screen.VLine({244, 60}, 10, kWhite, 64);
    screen.VLine({319, -10}, 500, Pack565(31, 31, 0));

    const iDib opaque = Pattern(50, 40, iPixelFormat::RGB565);
    opaque.CopyTo(screen, {-10, -10});
    opaque.CopyRectTo(screen, {5, 5, 30, 20}, {250, 70}, 160);
    opaque.CopyRectTo(screen, {5, 5, 30, 20}, {290, 70}, 255);
    opaque.CopyToAlpha(screen, {170, 60}, 200);
    opaque.BlendKeyedTo(screen, {200, 180}, *opaque.GetPtr({3, 3}), 128);

    iDib translucent = Pattern(40, 30, iPixelFormat::RGBA4444);
    translucent.CopyTo(screen, {100, 160});
    translucent.CopyTo(screen, {300, 225});
    iDib masked = Pattern(40, 30, iPixelFormat::RGBA5551);
    masked.CopyTo(screen, {145, 160});
    masked.CopyRectTo(screen, {0, 0, 20, 20}, {145, 195}, 90);

    iDib8 glyphs({24, 12});
    for (uint32_t i = 0; i < glyphs.GetPixelCount(); ++i)
        glyphs.GetPtr()[i] = static_cast<uint8_t>(i % 4);
    iPalette palette{};
    palette[1] = kWhite;
    palette[2] = kPaletteKey;
    palette[3] = Pack565(10, 20, 30);
    glyphs.BlitTo(screen, {10, 160}, palette);
    glyphs.BlitTo(screen, {10, 175}, palette, 100);
    glyphs.BlitToKeyed(screen, {4, 2, 16, 8}, {40, 160}, palette);
    glyphs.BlitToKeyed(screen, {0, 0, 24, 12}, {40, 175}, palette, 180);

    iDib small({25, 20}, iPixelFormat::RGB565);
    opaque.ShrinkTo(small, 1);
    small.CopyTo(screen, {10, 200});
    opaque.ShrinkSmoothTo(small, 1);
    small.CopyTo(screen, {40, 200});
    iDib turned;
    small.Rotate(turned, 32);
    turned.CopyTo(screen, {70, 195});
    return screen;
}

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3u;
    }
    return hash;
}

std::vector<uint16_t> Pixels(const iDib& dib)
{
    return {dib.GetPtr(), dib.GetPtr() + dib.GetPixelCount()};
}

// Writes the picture as a binary PPM, each channel widened to 8 bits by widen(value, bits).
template <typename Widen> void SavePpm(const iDib& dib, const std::string& path, Widen widen)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << dib.GetWidth() << " " << dib.GetHeight() << "\n255\n";
    for (uint32_t i = 0; i < dib.GetPixelCount(); ++i) {
        const uint16_t p = dib.GetPtr()[i];
        out.put(static_cast<char>(widen(Red565(p), 5)));
        out.put(static_cast<char>(widen(Green565(p), 6)));
        out.put(static_cast<char>(widen(Blue565(p), 5)));
    }
}

// Runs a shell command and returns what it printed (standard error included).
std::string RunCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

bool HaveImageMagick()
{
    return std::system("command -v identify >/dev/null 2>&1 && command -v compare >/dev/null 2>&1") == 0;
}

} // namespace

TEST(DrawGoldenScene, MatchesTheStoredPictureAndReadsBack)
{
    const TempFolder folder;
    const iDib scene = DrawScene();
    ASSERT_TRUE(scene.SaveBmp16(folder.Wide("scene16.bmp")));
    ASSERT_TRUE(scene.SaveBmp32(folder.Wide("scene32.bmp")));
    // Stored when the scene was checked by eye; any change to the arithmetic of a primitive changes them.
    EXPECT_EQ(Fnv1a(folder.Get("scene16.bmp")), 0x62B44FAA35694C25u);
    EXPECT_EQ(Fnv1a(folder.Get("scene32.bmp")), 0x17587FB73AE955F5u);

    // Read back: the 32-bit file keeps every pixel; the 16-bit file loses green's lowest bit.
    iDib back;
    auto file = OpenReadFile(folder.Wide("scene32.bmp"));
    ASSERT_TRUE(file && back.LoadBmp(*file));
    EXPECT_EQ(Pixels(back), Pixels(scene));
    file = OpenReadFile(folder.Wide("scene16.bmp"));
    ASSERT_TRUE(file && back.LoadBmp(*file));
    std::vector<uint16_t> expected = Pixels(scene);
    for (uint16_t& p : expected)
        p &= 0xFFDF;
    EXPECT_EQ(Pixels(back), expected);
}

TEST(DrawGoldenScene, ImageMagickReadsOurFiles)
{
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick's identify and compare are not installed";
    const TempFolder folder;
    const iDib scene = DrawScene();
    ASSERT_TRUE(scene.SaveBmp16(folder.Wide("scene16.bmp")));
    ASSERT_TRUE(scene.SaveBmp32(folder.Wide("scene32.bmp")));
    for (const char* name : {"scene16.bmp", "scene32.bmp"}) {
        const std::string info = RunCommand("identify -regard-warnings -format '%m %w %h' " + folder.Path(name));
        EXPECT_EQ(info, "BMP3 320 240") << name;
    }

    // The 32-bit file decodes to exactly its channels at the top of each byte; the 16-bit file to its five
    // bits per channel, which ImageMagick scales to the full byte.
    SavePpm(scene, folder.Path("exact.ppm"), [](int32_t v, int32_t bits) { return v << (8 - bits); });
    EXPECT_EQ(
        RunCommand("compare -metric AE " + folder.Path("scene32.bmp") + " " + folder.Path("exact.ppm") + " null:"),
        "0");
    SavePpm(scene, folder.Path("scaled.ppm"), [](int32_t v, int32_t bits) {
        const int32_t five = bits == 6 ? v >> 1 : v;
        return (five * 255 + 15) / 31;
    });
    EXPECT_EQ(RunCommand("compare -metric AE -fuzz 1% " + folder.Path("scene16.bmp") + " " + folder.Path("scaled.ppm") +
                         " null:"),
              "0");
}
