// SPDX-License-Identifier: GPL-3.0-or-later
// Input routing, popups, the modal stack, one-shot timers, deferred deletion and composing.
#include "kdmlib/iViewMgr.h"

#include "kdmlib/iAppSink.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iDragItem.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iPopupView.h"
#include "kdmlib/iTopView.h"
#include "platform/Clock.h"

iViewMgr::iViewMgr(iGXApp& app, Clock& clock) : m_app(app), m_clock(clock), m_backBuffer(app.GetDisplay().GetSurface())
{
}

iViewMgr::~iViewMgr()
{
    delete m_popup;
    DeletePending();
}

iViewMgr::iHandlerScope::~iHandlerScope()
{
    if (--m_mgr.m_handlerDepth == 0) {
        m_mgr.DeletePending();
    }
}

uint32_t iViewMgr::TickCount() const
{
    return m_clock.TickCount();
}

iWidget* iViewMgr::ReleaseCapture()
{
    iWidget* widget = m_capture;
    m_capture = nullptr;
    return widget;
}

void iViewMgr::PushModal(iDialog* dialog)
{
    if (dialog) {
        m_modal.PushBack(dialog);
    }
}

iDialog* iViewMgr::PopModal()
{
    InvalidateMainView();
    return m_modal.IsEmpty() ? nullptr : m_modal.PopBack();
}

void iViewMgr::ShowPopup(iPopupView* popup, const iPoint& anchor, const iRect& bounds, uint32_t flags)
{
    if (m_popup && m_popup != popup) {
        ClosePopup();
    }
    m_popup = popup;
    if (popup) {
        popup->ShowAt(anchor, bounds, flags);
    }
}

void iViewMgr::ClosePopup()
{
    if (m_popup) {
        DeleteLater(m_popup); // clears the slot and invalidates the main view
    }
}

void iViewMgr::AddTimer(uint32_t milliseconds, int32_t id, iWidget* widget)
{
    if (!widget) {
        return;
    }
    if (m_timers.IsEmpty()) {
        m_timerClock = 0;
        m_timers.PushBack({milliseconds, id, widget});
        return;
    }
    const iTimer timer{m_timerClock + milliseconds, id, widget};
    if (m_timers.Back().due >= timer.due) {
        m_timers.PushBack(timer); // the soonest; of equal due times the newer fires first
        return;
    }
    // Before the first entry due no later than it: after every entry due at the same time.
    iTimer* position = m_timers.begin();
    while (position->due > timer.due) {
        ++position;
    }
    m_timers.Insert(position, timer);
}

void iViewMgr::RemoveTimers(iWidget* widget)
{
    if (!widget) {
        m_timers.Clear();
        return;
    }
    for (uint32_t i = m_timers.GetSize(); i-- > 0;) {
        if (m_timers[i].widget == widget) {
            m_timers.RemoveAt(i);
        }
    }
}

void iViewMgr::ProcessTimers(uint32_t elapsed)
{
    if (m_timers.IsEmpty()) {
        return; // the clock stands still while nothing is pending
    }
    const iHandlerScope scope(*this);
    m_timerClock += elapsed;
    // Each entry leaves the list before its call, so OnTimer may add (re-arm) or remove timers.
    while (!m_timers.IsEmpty() && m_timers.Back().due <= m_timerClock) {
        const iTimer timer = m_timers.PopBack();
        timer.widget->OnTimer(timer.id);
    }
}

void iViewMgr::DeleteLater(iWidget* widget)
{
    if (!widget) {
        return;
    }
    if (widget == m_popup) {
        m_popup = nullptr;
        InvalidateMainView();
    }
    if (widget == m_mainView) {
        m_mainView = nullptr;
    }
    if (iWidget* parent = widget->GetParent()) {
        parent->RemoveChild(widget);
        parent->Invalidate();
    }
    widget->SetVisible(false);
    RemoveTimers(widget);
    if (m_handlerDepth == 0) {
        delete widget;
    } else if (m_doomed.Find(widget) < 0) {
        m_doomed.PushBack(widget);
    }
}

void iViewMgr::DeletePending()
{
    // A destructor may retire further widgets; with no handler running they go at once.
    while (!m_doomed.IsEmpty()) {
        delete m_doomed.PopBack();
    }
}

void iViewMgr::Forget(iWidget* widget)
{
    if (m_capture == widget) {
        m_capture = nullptr;
    }
    if (m_mainView == widget) {
        m_mainView = nullptr;
    }
    if (m_popup == widget) {
        m_popup = nullptr;
    }
    for (uint32_t i = m_modal.GetSize(); i-- > 0;) {
        if (m_modal[i] == widget) {
            m_modal.RemoveAt(i);
        }
    }
    RemoveTimers(widget);
    const int32_t doomed = m_doomed.Find(widget);
    if (doomed >= 0) {
        m_doomed.RemoveAt(static_cast<uint32_t>(doomed));
    }
}

void iViewMgr::InvalidateMainView()
{
    if (m_mainView) {
        m_mainView->Invalidate();
    }
}

void iViewMgr::Dispatch(const iInputEvent& event)
{
    const iHandlerScope scope(*this);
    if (m_popup) {
        DispatchToPopup(event);
        return;
    }

    iDialog* dialog = TopModal();
    if (event.type == EVT_KEY_DOWN || event.type == EVT_KEY_UP) {
        const bool down = event.type == EVT_KEY_DOWN;
        bool taken = false;
        if (dialog) {
            taken = down ? dialog->KeyDown(event.value) : dialog->KeyUp(event.value);
        } else if (m_mainView) {
            taken = down ? m_mainView->KeyDown(event.value) : m_mainView->KeyUp(event.value);
        }
        iAppSink* sink = m_app.GetSink();
        if (!taken && sink) {
            down ? sink->KeyDown(event.value) : sink->KeyUp(event.value);
        }
        return;
    }

    iWidget* target = m_capture;
    if (!target) {
        target = dialog ? static_cast<iWidget*>(dialog) : m_mainView;
    }
    if (target) {
        target->DispatchPen(event);
    }
}

void iViewMgr::DispatchToPopup(const iInputEvent& event)
{
    const iPoint point(PenX(event.value), PenY(event.value));
    switch (event.type) {
    case EVT_PEN_MOVE:
        (m_capture ? m_capture : m_popup)->DispatchPenMove(point);
        break;
    case EVT_PEN_DOWN:
        if (m_capture) {
            m_capture->DispatchPenDown(point);
        } else if (m_popup->IsVisible() && m_popup->GetRect().Contains(point)) {
            m_popup->DispatchPenDown(point);
        } else {
            // A tap outside: hidden now, deleted on the release, and nothing else gets it.
            m_popup->Hide();
            InvalidateMainView();
        }
        break;
    case EVT_PEN_UP:
        if (m_capture) {
            m_capture->DispatchPenUp(point);
        } else if (m_popup->IsVisible()) {
            m_popup->DispatchPenUp(point);
        } else {
            ClosePopup();
        }
        break;
    case EVT_KEY_DOWN:
    case EVT_KEY_UP:
        // While a popup is open the keys go straight to the game object.
        if (iAppSink* sink = m_app.GetSink()) {
            event.type == EVT_KEY_DOWN ? sink->KeyDown(event.value) : sink->KeyUp(event.value);
        }
        break;
    default:
        break;
    }
}

void iViewMgr::Compose(iRect& repainted)
{
    const iHandlerScope scope(*this);
    // Dialogs, the popup and the drag item are painted in every frame. The view under them is painted too,
    // so that what they draw over it (translucent frames, shadows) lands on a fresh picture each time.
    const bool overlays = !m_modal.IsEmpty() || m_popup || m_composeHook;
    if (m_mainView && (m_mainView->IsDirty() || overlays)) {
        m_mainView->Compose(repainted);
    }
    for (uint32_t i = 0; i < m_modal.GetSize(); ++i) {
        m_modal[i]->Compose(repainted);
    }
    if (m_popup) {
        m_popup->Compose(repainted);
    }
    if (m_composeHook) {
        m_composeHook->Draw();
    }
}
