// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the gamma table, the flip and the back buffer's orientation.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iDisplay.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlPlatform.h"

#include <gtest/gtest.h>

namespace {

// The gamma the start-up sets for a Display Gamma option.
float GammaForOption(int option)
{
    // Option 0 gives 1.0 and option 4 gives 1.2, the two values the tests below use.
    return 1.0f + 0.05f * static_cast<float>(option);
}

uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    // Nothing is masked: r and b must stay within 31 and g within 63, or they spill into the
    // neighbouring channel.
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

void FillPattern(iDib& dib)
{
    uint16_t* pixels = dib.GetPtr();
    for (uint32_t i = 0; i < dib.GetPixelCount(); ++i) {
        // The unsigned product wraps at 32 bits and the cast keeps its bits 13 to 28, so
        // neighbouring pixels get widely different colours and a shifted or repeated row would be
        // noticed.
        pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    }
}

} // namespace

TEST(DisplayGamma, OptionZeroIsTheIdentity)
{
    iGammaTable table;
    table.Build(GammaForOption(0));
    // The counter is wider than the 16-bit index on purpose: a uint16_t would wrap from 65535 to 0
    // and the loop would never end.
    for (uint32_t c = 0; c < 65536; ++c) {
        ASSERT_EQ(table[static_cast<uint16_t>(c)], c);
    }
}

TEST(DisplayGamma, OptionFourRaisesEveryLevelAndSaturates)
{
    iGammaTable table;
    table.Build(GammaForOption(4)); // 1.2
    const struct
    {
        uint16_t in, out;
    } cases[] = {
        {Rgb(16, 0, 0), Rgb(27, 0, 0)},     // floor(16^1.2) = 27
        {Rgb(0, 32, 0), Rgb(0, 63, 0)},     // floor(32^1.2) = 64, clamped to 63
        {Rgb(0, 0, 16), Rgb(0, 0, 27)},     // blue uses the red table
        {Rgb(1, 1, 1), Rgb(1, 1, 1)},       // 1 stays 1
        {Rgb(2, 2, 2), Rgb(2, 2, 2)},       // floor(2^1.2) = 2
        {Rgb(4, 8, 4), Rgb(5, 12, 5)},      // floor(4^1.2) = 5, floor(8^1.2) = 12
        {Rgb(17, 0, 0), Rgb(29, 0, 0)},     // floor(17^1.2) = 29
        {Rgb(18, 0, 0), Rgb(31, 0, 0)},     // floor(18^1.2) = 32, clamped to 31
        {Rgb(31, 63, 31), Rgb(31, 63, 31)}, // white stays white
        {0, 0},
    };
    // Inputs with a single channel set also show that the table does not leak one channel into
    // another.
    for (const auto& c : cases) {
        EXPECT_EQ(table[c.in], c.out) << std::hex << c.in;
    }
}

TEST(DisplayFlip, CopiesTheWholeBackBufferThroughTheTable)
{
    HeadlessPlatform platform;
    HeadlessWindow window(kLogicalScreen);
    iDisplay display;
    ASSERT_TRUE(display.Init(window, kLogicalScreen, kAppLandscape | kAppWideScreen));
    ASSERT_EQ(display.GetSurface().GetSize(), iSize(320, 240));
    // The gamma has to be set before the flip, because the table is applied while the frame is
    // sent and not to the back buffer itself.
    display.SetGamma(GammaForOption(4));
    FillPattern(display.GetSurface());

    display.Flip(iRect(5, 5, 1, 1)); // the rectangle does not clip
    // The window has a screen to show only once Init has opened it, so this reference is taken
    // afterwards.
    const MemoryScreen& screen = *window.OpenedScreen();
    ASSERT_EQ(screen.FrameCount(), 1u);
    const uint16_t* back = display.GetSurface().GetPtr();
    for (size_t i = 0; i < screen.Pixels().size(); ++i) {
        // The back buffer still holds the raw pattern, so looking each pixel up in the table again
        // gives the expected screen pixel.
        ASSERT_EQ(screen.Pixels()[i], display.GetGammaTable()[back[i]]) << i;
    }
    // Redraw presents a frame of its own, which raises the count from 1 to 2.
    display.Redraw();
    EXPECT_EQ(screen.FrameCount(), 2u);
}

TEST(DisplayFlip, ACapturedWindowFrameEqualsTheBackBufferThroughTheTable)
{
    SdlPlatform platform;
    ASSERT_TRUE(platform.Start());
    {
        // The inner block makes the display and then the window go away before the platform is
        // stopped below.
        std::unique_ptr<Window> window = platform.CreateMainWindow("Tarnwick", kLogicalScreen);
        ASSERT_NE(window, nullptr);
        iDisplay display;
        ASSERT_TRUE(display.Init(*window, kLogicalScreen, kAppLandscape | kAppWideScreen));
        display.SetGamma(GammaForOption(4));
        FillPattern(display.GetSurface());
        display.Flip(display.GetSurface().GetRect());

        std::vector<uint32_t> shown;
        // The frame is read back from the real screen object as one 32-bit value per pixel, in the
        // same row order as the back buffer.
        ASSERT_TRUE(display.GetScreen()->ReadBack(shown));
        ASSERT_EQ(shown.size(), 320u * 240u);
        const uint16_t* back = display.GetSurface().GetPtr();
        for (size_t i = 0; i < shown.size(); ++i) {
            const uint32_t expected = display.GetGammaTable()[back[i]];
            const uint32_t rgb = shown[i];
            // Takes the top 5, 6 and 5 bits of the 8-bit channels and packs them as RGB565. The
            // low bits are dropped, so it does not matter how the screen filled them when it
            // widened the colours.
            const uint32_t narrowed = ((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F);
            ASSERT_EQ(narrowed, expected) << "pixel " << i;
        }
    }
    platform.Stop();
}

TEST(DisplayOrientation, TheBackBufferTurnsOnlyOnAPortraitScreen)
{
    const ScreenSize portrait{240, 320};
    HeadlessWindow window(portrait);
    iDisplay display;
    // The screen is 240 x 320, so a landscape back buffer has its sides swapped to 320 x 240.
    ASSERT_TRUE(display.Init(window, portrait, kAppLandscape));
    EXPECT_EQ(display.GetSurface().GetSize(), iSize(320, 240));
    // White marks the picture, so the pixel read after each change of orientation tells whether it
    // was kept or cleared.
    display.GetSurface().Fill(0xFFFF);
    display.SetOrientation(true, true); // turned the other way: same size, picture kept
    EXPECT_EQ(display.GetSurface().GetSize(), iSize(320, 240));
    EXPECT_EQ(display.GetSurface().GetPtr()[0], 0xFFFF);
    display.SetOrientation(false, false); // the landscape bit changes: sides swap, picture cleared
    EXPECT_EQ(display.GetSurface().GetSize(), iSize(240, 320));
    EXPECT_EQ(display.GetSurface().GetPtr()[0], 0);

    HeadlessWindow wideWindow(kLogicalScreen);
    iDisplay wide;
    ASSERT_TRUE(wide.Init(wideWindow, kLogicalScreen, kAppLandscape | kAppWideScreen));
    wide.SetOrientation(false, false);
    EXPECT_EQ(wide.GetSurface().GetSize(), iSize(320, 240)); // a natively wide screen never turns
}
