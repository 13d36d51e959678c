// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on SDL2.
#include "platform/SdlPlatform.h"

#include "platform/DebugOutput.h"
#include "platform/HangUpSignal.h"
#include "platform/SdlWindow.h"

#include <SDL.h>

#include <string>

SdlPlatform::~SdlPlatform()
{
    Stop();
}

bool SdlPlatform::Start()
{
    if (m_started) {
        return true;
    }
    // The screen saver stays allowed until the main loop asks otherwise; SDL would block it by default.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL's own handlers turn SIGINT and SIGTERM into a quit event, which closes the window cleanly; a hang-up
    // does the same through the window's event loop.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        DebugOutput(std::string("SDL_Init failed: ") + SDL_GetError() + "\n");
        return false;
    }
    CatchHangUp(true);
    SDL_StopTextInput(); // the game reads keys, never text
    m_started = true;
    return true;
}

void SdlPlatform::Stop()
{
    if (m_started) {
        CatchHangUp(false);
        SDL_Quit();
        m_started = false;
    }
}

std::unique_ptr<Window> SdlPlatform::CreateMainWindow(std::string_view title, ScreenSize size)
{
    return SdlWindow::Create(title, size, m_scale);
}

void SdlPlatform::InhibitScreenSaver(bool inhibit)
{
    if (inhibit) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}
