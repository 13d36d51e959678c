// SPDX-License-Identifier: GPL-3.0-or-later
// The display and its frame flip.
#include "kdmlib/iDisplay.h"

#include "kdmlib/iAppFlags.h"

#include <algorithm>

// Pixels composed in the back buffer pass through the gamma table into a frame borrowed from the
// screen. Init comes first, since it opens the screen and sizes the buffer; while there is no
// screen, Flip, Suspend and Resume return without doing anything. SetOrientation may resize the
// buffer and SetGamma rebuilds the table, but neither draws, so their effect appears with the next
// Flip or Redraw.
iDisplay::~iDisplay()
{
    Close();
}

bool iDisplay::Init(Window& window, ScreenSize screen, uint32_t flags)
{
    // Flags and size are stored first because PresentationSize reads both when the back buffer is
    // created below.
    m_flags = flags;
    m_screenSize = screen;
    m_screen = window.OpenScreen();
    if (!m_screen) {
        return false;
    }
    m_properties = m_screen->Properties();
    m_backBuffer.Init(PresentationSize(), iPixelFormat::RGB565);
    return true;
}

void iDisplay::Close()
{
    m_screen.reset();
}

iSize iDisplay::PresentationSize() const
{
    const auto w = static_cast<int32_t>(m_screenSize.width), h = static_cast<int32_t>(m_screenSize.height);
    const bool turned = (m_flags & kAppLandscape) != 0 && (m_flags & kAppWideScreen) == 0;
    // A 768 x 1024 screen with only the landscape bit gives 1024 x 768; with the wide-screen bit
    // as well it stays 768 x 1024.
    return turned ? iSize{h, w} : iSize{w, h};
}

void iDisplay::SetOrientation(bool landscape, bool flipped)
{
    m_flags = landscape ? (m_flags | kAppLandscape) : (m_flags & ~kAppLandscape);
    m_flags = flipped ? (m_flags | kAppFlipped) : (m_flags & ~kAppFlipped);
    const iSize size = PresentationSize();
    if (size != m_backBuffer.GetSize()) {
        m_backBuffer.Resize(size);
    }
}

void iDisplay::SetGamma(float gamma)
{
    m_gamma = gamma;
    m_gammaTable.Build(gamma);
}

void iDisplay::Flip(const iRect&)
{
    if (!m_screen) {
        return;
    }
    const ScreenFrame frame = m_screen->BeginDraw();
    if (!frame.bits) {
        return; // the library has no frame for us now: skip this one
    }
    // The one screen of this platform is a natively wide landscape frame, so the copy is straight.
    const auto width = std::min<uint32_t>(m_properties.width, static_cast<uint32_t>(m_backBuffer.GetWidth()));
    const auto height = std::min<uint32_t>(m_properties.height, static_cast<uint32_t>(m_backBuffer.GetHeight()));
    // The row length passed is the buffer's full width, not the clamped one, so each source row
    // starts in the right place even when fewer pixels are copied.
    m_gammaTable.CopyRows(m_backBuffer.GetPtr(), static_cast<uint32_t>(m_backBuffer.GetWidth()), width, height,
                          frame.bits, frame.yPitch);
    m_screen->EndDraw();
}

void iDisplay::Suspend()
{
    if (m_screen) {
        m_screen->Suspend();
    }
}

void iDisplay::Resume()
{
    if (m_screen) {
        m_screen->Resume();
    }
}

void iDisplay::Redraw()
{
    Flip(m_backBuffer.GetRect());
}
