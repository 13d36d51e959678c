// SPDX-License-Identifier: GPL-3.0-or-later
// The display: owns the RGB565 back buffer every view is composed into and flips it to the screen.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iGammaTable.h"
#include "kdmlib/iGeometry.h"
#include "platform/Platform.h"
#include "platform/Screen.h"

#include <memory>

class iDisplayI
{
public:
    virtual ~iDisplayI() = default;
    virtual void Suspend() = 0; // the application lost the screen
    virtual void Resume() = 0;  // and got it back
    virtual void Redraw() = 0;  // the window must show its picture again
};

class iDisplay : public iDisplayI
{
public:
    iDisplay() = default;
    ~iDisplay() override;
    iDisplay(const iDisplay&) = delete;
    iDisplay& operator=(const iDisplay&) = delete;

    // Opens the display library on the window; false when it cannot.
    bool Init(Window& window, ScreenSize screen, uint32_t flags);
    void Close();
    // The back buffer turns with the landscape bit where the screen is not natively wide (its picture is lost).
    void SetOrientation(bool landscape, bool flipped);
    void SetGamma(float gamma);
    float GetGamma() const { return m_gamma; }

    // Copies the whole back buffer to the screen through the gamma table. The rectangle only says that
    // something changed; it does not clip.
    void Flip(const iRect& changed);
    void Suspend() override;
    void Resume() override;
    void Redraw() override;

    iDib& GetSurface() { return m_backBuffer; }
    const iDib& GetSurface() const { return m_backBuffer; }
    const iGammaTable& GetGammaTable() const { return m_gammaTable; }
    Screen* GetScreen() const { return m_screen.get(); }
    uint32_t Flags() const { return m_flags; }

private:
    iSize PresentationSize() const;

    std::unique_ptr<Screen> m_screen;
    ScreenProperties m_properties;
    float m_gamma = 1.0f;
    iGammaTable m_gammaTable;
    iDib m_backBuffer;
    ScreenSize m_screenSize;
    uint32_t m_flags = 0;
};
