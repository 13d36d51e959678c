// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on SDL2.
#include "platform/SdlWindow.h"

#include "platform/DebugOutput.h"
#include "platform/HangUpSignal.h"
#include "platform/SdlScreen.h"
#include "platform/VirtualKeys.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace {

// The largest scale up to the one asked for at which the window fits the desktop.
uint32_t FittingScale(ScreenSize size, uint32_t scale)
{
    // Only display 0 is measured. When its bounds can't be read or are empty, the scale asked for
    // is kept, raised to 1 if it was 0.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return std::max<uint32_t>(scale, 1);
    }
    // Width and height must both fit. For a 320 x 240 screen at scale 4 on a usable area of 1920 x
    // 900, the height 960 is too much, so scale 3 with 960 x 720 is taken. The loop ends at 1 even
    // if that is still too large. The casts to unsigned rely on the check for positive bounds
    // above.
    while (scale > 1 && (size.width * scale > static_cast<uint32_t>(usable.w) ||
                         size.height * scale > static_cast<uint32_t>(usable.h))) {
        --scale;
    }
    return std::max<uint32_t>(scale, 1);
}

} // namespace

// Runs of consecutive key codes are mapped by their offset from the first key, single keys by the
// switch. The result 0 makes Translate drop the event, so a key added here starts to reach the
// window's owner.
uint16_t VirtualKeyFromSdl(int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        // SDL's letter codes are lower-case ASCII and the virtual codes upper-case: SDLK_c is 2
        // past SDLK_a, which gives 0x41 + 2 = 0x43, 'C'.
        return static_cast<uint16_t>(vk::LetterA + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<uint16_t>(vk::Digit0 + (sdlKey - SDLK_0));
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<uint16_t>(vk::F1 + (sdlKey - SDLK_F1));
    }
    // SDL orders the keypad digits 1 to 9 and then 0, so 0 can't join this range and has its own
    // case below. Keypad 5 gives 0x60 + 1 + 4 = 0x65.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        return static_cast<uint16_t>(vk::Numpad0 + 1 + (sdlKey - SDLK_KP_1));
    }
    switch (sdlKey) {
    case SDLK_UP:
        return vk::Up;
    case SDLK_DOWN:
        return vk::Down;
    case SDLK_LEFT:
        return vk::Left;
    case SDLK_RIGHT:
        return vk::Right;
    case SDLK_ESCAPE:
        return vk::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return vk::Return;
    case SDLK_SPACE:
        return vk::Space;
    case SDLK_BACKSPACE:
        return vk::Back;
    case SDLK_TAB:
        return vk::Tab;
    // Left and right modifiers share one code, so letting go of one while the other is still held
    // reports the shared key as up.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return vk::Menu;
    case SDLK_PAUSE:
        return vk::Pause;
    case SDLK_PAGEUP:
        return vk::Prior;
    case SDLK_PAGEDOWN:
        return vk::Next;
    case SDLK_HOME:
        return vk::Home;
    case SDLK_END:
        return vk::End;
    case SDLK_INSERT:
        return vk::Insert;
    case SDLK_DELETE:
        return vk::Delete;
    case SDLK_KP_0:
        return vk::Numpad0;
    default:
        return 0;
    }
}

std::unique_ptr<SdlWindow> SdlWindow::Create(std::string_view title, ScreenSize size, uint32_t scale)
{
    // The scale sets only the first size of the window. It isn't stored, as the renderer works out
    // its own scale from the window's current size.
    scale = FittingScale(size, scale);
    // A string_view need not end in a null character, which SDL_CreateWindow requires, hence the
    // copy.
    const std::string name(title);
    SDL_Window* window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width * scale), static_cast<int>(size.height * scale),
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        DebugOutput(std::string("SDL_CreateWindow failed: ") + SDL_GetError() + "\n");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        DebugOutput(std::string("SDL_CreateRenderer failed: ") + SDL_GetError() + "\n");
        // No SdlWindow owns the window yet, so its destructor can't release it on this path.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The renderer maps window coordinates of pointer events to logical pixels from here on.
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(size.width), static_cast<int>(size.height));
    // Only whole multiples are used, the rest of the window stays as a border: a 320 x 240 screen
    // in an 800 x 600 window is drawn at 640 x 480.
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    // Below the logical size not even scale 1 would fit, so the user can't shrink the window
    // further than that.
    SDL_SetWindowMinimumSize(window, static_cast<int>(size.width), static_cast<int>(size.height));
    // Ownership of window and renderer passes to the object here. The constructor is private,
    // which rules out std::make_unique.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, size));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, ScreenSize size)
    : m_window(window), m_renderer(renderer), m_size(size), m_id(SDL_GetWindowID(window))
{
}

SdlWindow::~SdlWindow()
{
    // Ends a capture that CapturePointer may have left on. The renderer then goes before the
    // window it draws to.
    SDL_CaptureMouse(SDL_FALSE);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

bool SdlWindow::PollMessage(WindowMessage& message)
{
    // A pending hang-up is reported as a Close ahead of the events still waiting in SDL's queue.
    if (TakeHangUp()) {
        message = WindowMessage{};
        message.type = WindowMessageType::Close;
        return true;
    }
    SDL_Event event;
    // Events that Translate turns down are skipped within the same call, so false means the queue
    // has run empty and not merely that the last event was of no interest.
    while (SDL_PollEvent(&event)) {
        if (Translate(event, message)) {
            return true;
        }
    }
    return false;
}

bool SdlWindow::Translate(const SDL_Event& event, WindowMessage& message) const
{
    // Clears what an earlier message left behind. The reset also happens when the result is false,
    // so the caller's message doesn't survive a rejected event.
    message = WindowMessage{};
    switch (event.type) {
    // SDL also sends SDL_QUIT after the close event of the last window, so the owner can receive
    // Close twice for one click.
    case SDL_QUIT:
        message.type = WindowMessageType::Close;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != m_id) {
            return false;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            message.type = WindowMessageType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            message.type = WindowMessageType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        // A new size changes the scale and the borders, so the picture has to be shown again just
        // as after an exposure.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            message.type = WindowMessageType::Paint;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            message.type = WindowMessageType::Close;
            return true;
        default:
            return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        message.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
        if (message.virtualKey == 0) {
            return false;
        }
        message.type = event.type == SDL_KEYDOWN ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
        message.repeat = event.key.repeat != 0;
        return true;
    case SDL_MOUSEMOTION:
        message.type = WindowMessageType::PointerMove;
        // These are already logical pixels: with the picture at scale 2 and no border, window
        // position (100, 60) arrives as (50, 30).
        message.x = event.motion.x;
        message.y = event.motion.y;
        message.leftButton = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
            message.type = down ? WindowMessageType::LeftButtonDown : WindowMessageType::LeftButtonUp;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            message.type = down ? WindowMessageType::RightButtonDown : WindowMessageType::RightButtonUp;
        } else {
            // Other buttons, such as the middle one, give no message.
            return false;
        }
        message.x = event.button.x;
        message.y = event.button.y;
        return true;
    }
    default:
        return false;
    }
}

void SdlWindow::CapturePointer(bool captured)
{
    SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::Minimize()
{
    SDL_MinimizeWindow(m_window);
}

std::unique_ptr<Screen> SdlWindow::OpenScreen()
{
    // The screen gets the window's renderer without owning it, so it must be destroyed before this
    // window.
    return SdlScreen::Open(m_renderer, m_size);
}
