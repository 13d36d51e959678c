// SPDX-License-Identifier: GPL-3.0-or-later
// The display library on SDL2.
#include "platform/SdlScreen.h"

#include "platform/DebugOutput.h"

#include <SDL.h>

#include <cmath>
#include <string>

// Shows 16-bit frames through a streaming SDL texture. BeginDraw locks the texture and hands out
// its memory; EndDraw unlocks it, then draws and presents it. m_locked ties these together: it
// refuses a nested BeginDraw, makes Unlock harmless when repeated and keeps ReadBack away from a
// half-drawn frame. The screen owns the texture but only borrows the renderer, which must outlive
// it.
std::unique_ptr<SdlScreen> SdlScreen::Open(SDL_Renderer* renderer, ScreenSize size)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                             static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) {
        DebugOutput(std::string("SDL_CreateTexture failed: ") + SDL_GetError() + "\n");
        return nullptr;
    }
    // Nearest scaling keeps each logical pixel a block of one colour, which ReadBack's sampling
    // relies on.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::unique_ptr<SdlScreen>(new SdlScreen(renderer, texture, size));
}

SdlScreen::SdlScreen(SDL_Renderer* renderer, SDL_Texture* texture, ScreenSize size)
    : m_renderer(renderer), m_texture(texture), m_size(size)
{
}

SdlScreen::~SdlScreen()
{
    Unlock();
    SDL_DestroyTexture(m_texture);
}

ScreenProperties SdlScreen::Properties() const
{
    return {m_size.width, m_size.height, 2, static_cast<int32_t>(m_size.width * 2), 16, kScreenFormatLandscape};
}

ScreenFrame SdlScreen::BeginDraw()
{
    void* pixels = nullptr;
    int pitch = 0;
    // The locked memory need not hold the previous frame, so the caller has to draw every pixel.
    // Rows must be stepped by the returned pitch, which SDL chooses and which may exceed width *
    // 2.
    if (m_locked || SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) {
        return {};
    }
    m_locked = true;
    return {static_cast<uint8_t*>(pixels), pitch};
}

void SdlScreen::EndDraw()
{
    // Unlocking hands the new pixels to the texture, so it must come before the draw.
    Unlock();
    Present();
}

void SdlScreen::Unlock()
{
    if (m_locked) {
        SDL_UnlockTexture(m_texture);
        m_locked = false;
    }
}

void SdlScreen::DrawTexture()
{
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
}

void SdlScreen::Present()
{
    DrawTexture();
    SDL_RenderPresent(m_renderer);
}

bool SdlScreen::ReadBack(std::vector<uint32_t>& pixels)
{
    pixels.clear();
    if (m_locked) {
        return false;
    }
    // Draws the frame again without presenting it and reads the scaled picture inside the letterbox.
    DrawTexture();
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    const int scale = static_cast<int>(std::lround(scaleX));
    // A scale that rounds to 0 leaves no block to sample, and unequal scales would not fit the
    // single factor used below.
    if (scale < 1 || std::lround(scaleY) != scale) {
        return false;
    }
    const int width = static_cast<int>(m_size.width) * scale;
    const int height = static_cast<int>(m_size.height) * scale;
    std::vector<uint32_t> output(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, output.data(), width * 4) != 0) {
        return false;
    }
    pixels.resize(static_cast<size_t>(m_size.width) * m_size.height);
    for (uint32_t y = 0; y < m_size.height; ++y) {
        for (uint32_t x = 0; x < m_size.width; ++x) {
            // Takes the middle of each scaled block: at scale 3 and width 320, pixel (2, 1) reads
            // column 7 of row 4, so at is 4 * 960 + 7 = 3847.
            const size_t at = static_cast<size_t>(y * scale + scale / 2) * static_cast<size_t>(width) +
                              static_cast<size_t>(x * scale + scale / 2);
            // The mask drops the alpha byte, leaving 0xRRGGBB.
            pixels[y * m_size.width + x] = output[at] & 0xFFFFFFu;
        }
    }
    return true;
}
