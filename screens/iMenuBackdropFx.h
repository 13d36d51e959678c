// SPDX-License-Identifier: GPL-3.0-or-later
// iMenuBackdropFx: the main menu's background picture and the credits that roll over it.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "screens/iMenuRelief.h"

#include <cstdint>
#include <memory>

class iDib;

class iMenuBackdropFx
{
public:
    // The credit lines in their order; the list must outlive the effect. The background's tables are made here,
    // anew for every visit of the main menu, so each visit shows another relief.
    explicit iMenuBackdropFx(const iDynArray<iString>& credits);

    // Credits from the first line: the first frame shows line 0 alone, at the bottom.
    void StartCredits();
    void StopCredits() { m_running = 0; }
    bool IsRunning() const { return m_running != 0; }
    // Set when the last credits frame drew no line, and on every frame while the credits do not run.
    bool IsDone() const { return m_done != 0; }
    int32_t GetFrame() const { return m_frame; }

    // One frame of the background and, while they run, the credits into the surface at its origin.
    void Compose(iDib& surface);

private:
    // True when a line was drawn.
    bool DrawCredits(iDib& surface) const;

    std::unique_ptr<iMenuRelief> m_relief;
    const iDynArray<iString>& m_credits;
    uint8_t m_done = 1;
    int32_t m_frame = 0;
    uint8_t m_running = 0;
};
