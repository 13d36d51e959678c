// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's background and credits roll.
#include "screens/iMenuBackdropFx.h"

#include "kdmlib/iDib.h"
#include "shell/iTextComposer.h"

namespace {

constexpr int32_t cLineStep = 14; // pixels between credit lines; a new line enters every 14 frames
constexpr int32_t cVisibleLines = 10;

// Lines fade in as they rise from the bottom and out as they near the top.
uint8_t LineAlpha(int32_t y)
{
    if (y > 160) {
        return uint8_t((210 - y) * 255 / 50);
    }
    if (y < 120) {
        return uint8_t((y - 70) * 255 / 50);
    }
    return 255;
}

} // namespace

iMenuBackdropFx::iMenuBackdropFx(const iDynArray<iString>& credits)
    : m_relief(std::make_unique<iMenuRelief>()), m_credits(credits)
{
    m_relief->Init();
}

void iMenuBackdropFx::StartCredits()
{
    m_done = 0;
    m_frame = 15;
    m_running = 1;
}

void iMenuBackdropFx::Compose(iDib& surface)
{
    ++m_frame;
    m_relief->Compose(surface);
    if (!m_running) {
        m_done = 1;
        return;
    }
    if (!DrawCredits(surface)) {
        m_done = 1;
    }
}

bool iMenuBackdropFx::DrawCredits(iDib& surface) const
{
    const int32_t first = m_frame / cLineStep - 10;
    const int32_t top = 83 - m_frame % cLineStep;
    bool drawn = false;
    for (int32_t k = 0; k < cVisibleLines; ++k) {
        const int32_t line = first + k;
        if (line < 0 || line >= int32_t(m_credits.GetSize())) {
            continue;
        }
        const int32_t y = top + cLineStep * k;
        const iTextStyle style{1, 0xFFFF, 0x0000, LineAlpha(y)};
        gTextComposer.DrawText(style, surface, iPoint(0, y), m_credits[uint32_t(line)],
                               iRect(0, y, surface.GetWidth(), cLineStep), AlignTop);
        drawn = true;
    }
    return drawn;
}
