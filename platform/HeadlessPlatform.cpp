// SPDX-License-Identifier: GPL-3.0-or-later
// The platform without a display.
#include "platform/HeadlessPlatform.h"

// Stands in for a display by keeping a 16-bit frame in a vector and messages in a queue. The
// platform makes the window and the window makes the screen; the caller owns each, while its maker
// keeps a raw pointer that is valid only until the owner frees the object. A frame counts only
// when EndDraw follows a BeginDraw that returned bits.
MemoryScreen::MemoryScreen(ScreenSize size) : m_size(size), m_pixels(static_cast<size_t>(size.width) * size.height) {}

ScreenProperties MemoryScreen::Properties() const
{
    return {m_size.width, m_size.height, 2, static_cast<int32_t>(m_size.width * 2), 16, kScreenFormatLandscape};
}

ScreenFrame MemoryScreen::BeginDraw()
{
    if (m_drawing) {
        return {};
    }
    m_drawing = true;
    return {reinterpret_cast<uint8_t*>(m_pixels.data()), static_cast<int32_t>(m_size.width * 2)};
}

void MemoryScreen::EndDraw()
{
    if (m_drawing) {
        m_drawing = false;
        ++m_frames;
    }
}

bool MemoryScreen::ReadBack(std::vector<uint32_t>& pixels)
{
    // Each channel widens by repeating its top bits, as a display does.
    pixels.resize(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const uint32_t p = m_pixels[i];
        const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
        // For example, 5-bit red 0x10 becomes 0x84 and 6-bit green 0x20 becomes 0x82, while full
        // channels reach 0xFF.
        pixels[i] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    return true;
}

bool HeadlessWindow::PollMessage(WindowMessage& message)
{
    if (m_messages.empty()) {
        return false;
    }
    message = m_messages.front();
    m_messages.pop_front();
    return true;
}

std::unique_ptr<Screen> HeadlessWindow::OpenScreen()
{
    auto screen = std::make_unique<MemoryScreen>(m_size);
    m_screen = screen.get();
    return screen;
}

bool HeadlessPlatform::Start()
{
    if (m_failStart) {
        // The request is used up here, so it fails one Start and not the retry.
        m_failStart = false;
        return false;
    }
    m_started = true;
    return true;
}

std::unique_ptr<Window> HeadlessPlatform::CreateMainWindow(std::string_view, ScreenSize size)
{
    if (m_failWindow) {
        m_failWindow = false;
        return nullptr;
    }
    auto window = std::make_unique<HeadlessWindow>(size);
    m_window = window.get();
    return window;
}
