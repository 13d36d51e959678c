// SPDX-License-Identifier: GPL-3.0-or-later
// The game display library: a 16-bit frame the program draws into between BeginDraw and EndDraw.
#pragma once

#include <cstdint>
#include <vector>

// The frame's layout, as the display library reports it.
struct ScreenProperties
{
    uint32_t width = 0, height = 0; // pixels
    int32_t xPitch = 0;             // bytes from one pixel to the next on a row
    int32_t yPitch = 0;             // bytes from one row to the next
    uint32_t bitsPerPixel = 0;
    uint32_t formatFlags = 0;
};

constexpr uint32_t kScreenFormatLandscape = 0x8; // the frame's rows run along the long side

// Where one frame is drawn; null bits mean "skip this frame".
struct ScreenFrame
{
    uint8_t* bits = nullptr;
    int32_t yPitch = 0;
};

class Screen
{
public:
    virtual ~Screen() = default;

    virtual ScreenProperties Properties() const = 0;
    virtual ScreenFrame BeginDraw() = 0;
    virtual void EndDraw() = 0; // shows the frame
    virtual void Suspend() {}
    virtual void Resume() {}
    // The last frame as shown, one 0xRRGGBB value per logical pixel; false when it cannot be read.
    virtual bool ReadBack(std::vector<uint32_t>& pixels)
    {
        pixels.clear();
        return false;
    }
};
