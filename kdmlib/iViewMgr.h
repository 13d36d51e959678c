// SPDX-License-Identifier: GPL-3.0-or-later
// The view manager: routes input to the popup, the top modal dialog or the main view, keeps the one-shot
// timers and composes the widget trees into the back buffer.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iViewSink.h"

#include <cstdint>

class Clock;
class iDialog;
class iDib;
class iDragItem;
class iGXApp;
class iPopupView;
class iTopView;
class iWidget;

// Lives as long as every widget made on it. The application's main loop reaches it through iViewSink
// (iGXApp::SetViewSink); iDialog::DoModal runs that loop's passes.
class iViewMgr final : public iViewSink
{
public:
    // The clock gives the system tick count that double taps are measured by.
    iViewMgr(iGXApp& app, Clock& clock);
    ~iViewMgr() override;
    iViewMgr(const iViewMgr&) = delete;
    iViewMgr& operator=(const iViewMgr&) = delete;

    iGXApp& GetApp() const { return m_app; }
    iDib& GetSurface() const { return m_backBuffer; }
    uint32_t TickCount() const;

    void SetMainView(iTopView* view) { m_mainView = view; }
    iTopView* GetMainView() const { return m_mainView; }

    void SetCapture(iWidget* widget) { m_capture = widget; }
    iWidget* ReleaseCapture();
    iWidget* GetCapture() const { return m_capture; }

    void PushModal(iDialog* dialog);
    // Invalidates the main view; removes and returns the top dialog (null when none is open).
    iDialog* PopModal();
    bool HasModal() const { return !m_modal.IsEmpty(); }
    iDialog* TopModal() const { return m_modal.IsEmpty() ? nullptr : m_modal.Back(); }

    // The popup becomes the open one (owned from now on; one open before is closed) and is shown at the anchor.
    void ShowPopup(iPopupView* popup, const iPoint& anchor, const iRect& bounds, uint32_t flags);
    // Deletes the open popup (once no handler runs any more) and invalidates the main view.
    void ClosePopup();
    iPopupView* GetPopup() const { return m_popup; }

    // Drawn after the main view, the dialogs and the popup in every frame; not owned; null clears it.
    void SetComposeHook(iDragItem* hook) { m_composeHook = hook; }
    iDragItem* GetComposeHook() const { return m_composeHook; }

    // One-shot: the widget's OnTimer(id) runs once the milliseconds have passed on the timer clock.
    void AddTimer(uint32_t milliseconds, int32_t id, iWidget* widget);
    // Every timer of the widget, or all timers for null.
    void RemoveTimers(iWidget* widget);
    uint32_t TimerClock() const { return m_timerClock; }
    uint32_t PendingTimers() const { return m_timers.GetSize(); }

    // Takes a widget off the screen at once (out of its parent, the popup slot or the main view; hidden,
    // its timers removed) and deletes it once the outermost call of this manager into widget code (input,
    // timers, composing) has returned, so a handler may close or replace the very widget whose code called
    // it. Code the game runs outside those calls (its Process chain) defers its own deletions.
    void DeleteLater(iWidget* widget);

    void Dispatch(const iInputEvent& event) override;
    void ProcessTimers(uint32_t elapsed) override;
    void Compose(iRect& repainted) override;

    // Drops every reference to a widget that is being destroyed (called by the widget's destructor).
    void Forget(iWidget* widget);

private:
    struct iTimer
    {
        uint32_t due; // on the timer clock
        int32_t id;
        iWidget* widget;
    };

    // Counts the handlers on the stack; the deferred deletions run when the outermost one returns.
    class iHandlerScope
    {
    public:
        explicit iHandlerScope(iViewMgr& mgr) : m_mgr(mgr) { ++m_mgr.m_handlerDepth; }
        ~iHandlerScope();
        iHandlerScope(const iHandlerScope&) = delete;
        iHandlerScope& operator=(const iHandlerScope&) = delete;

    private:
        iViewMgr& m_mgr;
    };

    void DispatchToPopup(const iInputEvent& event);
    void InvalidateMainView();
    void DeletePending();

    iGXApp& m_app;
    Clock& m_clock;
    iDib& m_backBuffer;
    iTopView* m_mainView = nullptr;
    iWidget* m_capture = nullptr;
    iPopupView* m_popup = nullptr;
    iDynArray<iDialog*> m_modal;  // bottom first
    iDynArray<iTimer> m_timers;   // in descending order of due time: the soonest is the last
    iDynArray<iWidget*> m_doomed; // waiting for DeleteLater's deletion
    iDragItem* m_composeHook = nullptr;
    uint32_t m_timerClock = 0;
    uint32_t m_handlerDepth = 0;
};
