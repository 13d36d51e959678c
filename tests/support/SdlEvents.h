// SPDX-License-Identifier: GPL-3.0-or-later
// Window events pushed into SDL's own queue, as the system would send them, for the tests of the SDL window.
#pragma once

#include <SDL.h>

#include <cstdint>

// Each answers whether SDL took the event.
inline bool PushSdlKey(uint32_t window, uint32_t type, SDL_Keycode key, uint8_t repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return SDL_PushEvent(&event) == 1;
}

inline bool PushSdlButton(uint32_t window, uint32_t type, uint8_t button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return SDL_PushEvent(&event) == 1;
}

inline bool PushSdlMotion(uint32_t window, int x, int y, uint32_t buttons)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return SDL_PushEvent(&event) == 1;
}

inline bool PushSdlWindowEvent(uint32_t window, uint8_t what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = what;
    return SDL_PushEvent(&event) == 1;
}
