// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes on SDL2's simple message box.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

// Reports a failure on stderr first, then in a box that blocks until dismissed, unless the video
// driver has no display.
bool IsHeadless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        // Before SDL video starts there is no current driver, so the environment's choice decides.
        driver = SDL_getenv("SDL_VIDEODRIVER");
    }
    if (!driver) {
        return false;
    }
    const std::string name(driver);
    return name == "dummy" || name == "offscreen";
}

void ShowMessageBox(std::string_view text)
{
    const std::string line(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (!IsHeadless()) {
        SDL_ShowSimpleMessageBox(0, "", line.c_str(), nullptr);
    }
}
