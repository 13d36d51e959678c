// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its message handling.
#include "kdmlib/iMainWnd.h"

#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "platform/VirtualKeys.h"

// Owns the platform window and turns its messages into calls on the application and the input.
// Create makes the window and Attach supplies the two receivers; until both have happened, Handle
// drops what it is given. A left press captures the pointer and starts a pen stroke, and Handle
// ends a stroke only through ReleasePen, so one PenDown gets at most one PenUp.
bool iMainWnd::Create(Platform& platform, std::string_view title, ScreenSize size)
{
    m_window = platform.CreateMainWindow(title, size);
    return m_window != nullptr;
}

void iMainWnd::Destroy()
{
    m_window.reset();
    m_penCaptured = false;
    // The application and the input are not owned, so they are only forgotten; Handle drops
    // messages from here on.
    m_app = nullptr;
    m_input = nullptr;
}

void iMainWnd::Attach(iGXApp* app, iInputI* input)
{
    m_app = app;
    m_input = input;
}

void iMainWnd::Minimize()
{
    if (m_window) {
        m_window->Minimize();
    }
}

void iMainWnd::ReleasePen(int32_t x, int32_t y)
{
    // Handle has checked the window and the input before it calls this.
    m_window->CapturePointer(false);
    m_penCaptured = false;
    m_input->PenUp(x, y);
}

void iMainWnd::Handle(const WindowMessage& message)
{
    if (!m_app || !m_input || !m_window) {
        return;
    }
    switch (message.type) {
    case WindowMessageType::FocusGained:
        m_app->Resume();
        break;
    case WindowMessageType::FocusLost:
        // The release of a drag that leaves with the focus never arrives: end it here.
        if (m_penCaptured) {
            ReleasePen(m_penX, m_penY);
        }
        // Comes after the forced release, so PenUp is delivered before the application is
        // suspended.
        m_app->Suspend();
        break;
    case WindowMessageType::Paint:
        if (m_app->IsInitialised() && !m_app->IsSuspended()) {
            m_app->GetDisplay().Redraw();
        }
        break;
    case WindowMessageType::Close:
        m_app->PostQuit();
        break;
    case WindowMessageType::KeyDown:
        // Auto-repeat is dropped: a held key gives a single KeyDown.
        if (!message.repeat) {
            m_input->KeyDown(message.virtualKey);
        }
        break;
    case WindowMessageType::KeyUp:
        m_input->KeyUp(message.virtualKey);
        break;
    case WindowMessageType::PointerMove:
        if (m_penCaptured) {
            // Remembered for FocusLost, which releases the pen at the last place seen.
            m_penX = message.x;
            m_penY = message.y;
            if (message.leftButton) {
                m_input->PenMove(message.x, message.y);
            } else {
                ReleasePen(message.x, message.y); // the button went up where we could not see it
            }
        }
        break;
    case WindowMessageType::LeftButtonDown:
        if (!m_penCaptured) {
            m_window->CapturePointer(true);
            m_penCaptured = true;
            m_penX = message.x;
            m_penY = message.y;
            m_input->PenDown(message.x, message.y);
        }
        break;
    case WindowMessageType::LeftButtonUp:
        if (m_penCaptured) {
            ReleasePen(message.x, message.y);
        }
        break;
    case WindowMessageType::RightButtonDown:
        m_input->KeyDown(vk::RightButton);
        break;
    case WindowMessageType::RightButtonUp:
        m_input->KeyUp(vk::RightButton);
        break;
    }
}
