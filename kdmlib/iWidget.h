// SPDX-License-Identifier: GPL-3.0-or-later
// The widget base every view, control, dialog and popup stands on: a tree of rectangles with pen dispatch,
// invalidation and composition into the back buffer.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iInput.h"

#include <cstdint>

class iViewMgr;

enum iWidgetKind : uint32_t
{
    WID_VIEW = 0, // views and popups
    WID_DIALOG = 1,
    WID_BUTTON = 2,
    WID_TABBAR = 3,
    WID_SCROLLBAR = 4,
    WID_LISTBOX = 5
};

enum iWidgetFlags : uint32_t
{
    WIDF_VISIBLE = 1,
    WIDF_ENABLED = 2,
    WIDF_DEFAULT = WIDF_VISIBLE | WIDF_ENABLED
};

// A rectangle relative to its parent (on the screen for a root) that owns its children; the last child is
// topmost. Pen handlers get screen (back-buffer) points. A widget that goes away takes itself out of its
// parent and out of the view manager (capture, timers, main view, popup), so nothing keeps a stale pointer.
// Deleting a widget from inside one of its own handlers is not allowed: use iViewMgr::DeleteLater.
class iWidget
{
public:
    // Without a view manager the widget stays empty (zero rectangle, id and kind, hidden, disabled) until Init.
    iWidget(iViewMgr* viewMgr, const iRect& rect, uint32_t kind, uint32_t id, uint32_t flags);
    virtual ~iWidget();
    iWidget(const iWidget&) = delete;
    iWidget& operator=(const iWidget&) = delete;

    // Fills in a widget made without a view manager; false (and nothing changed) for a null one.
    bool Init(iViewMgr* viewMgr, const iRect& rect, uint32_t kind, uint32_t id, uint32_t flags);

    virtual void OnTimer(int32_t /*timerId*/) {}
    virtual void Paint() {}
    virtual void OnRect(const iRect& /*rect*/) {}
    virtual void PenDown(const iPoint& /*point*/) {}
    virtual void PenUp(const iPoint& /*point*/) {}
    virtual void Click(const iPoint& /*point*/) {}
    virtual void PenTrack(const iPoint& /*point*/) {}
    // Marks this widget and every ancestor dirty.
    virtual void Invalidate();

    // Appends the child (owned from now on) and becomes its parent; a child of another widget moves here.
    bool AddChild(iWidget* child);
    // Takes the child out without deleting it; false for null or a widget that is not a child.
    bool RemoveChild(iWidget* child);
    // The topmost visible, enabled child under a point relative to this widget, or null.
    iWidget* ChildAt(const iPoint& point) const;
    iWidget* GetChildById(uint32_t id) const;
    uint32_t ChildCount() const { return m_children.GetSize(); }
    iWidget* Child(uint32_t index) const { return m_children[index]; }

    iPoint GetScreenPos() const;
    iRect GetScreenRect() const { return {GetScreenPos(), m_rect.Size()}; }
    bool IsEnabledInTree() const;

    // Each stores and calls OnRect with the new rectangle.
    void SetRect(const iRect& rect);
    void SetPos(const iPoint& pos);
    void SetSize(const iSize& size);
    // Both invalidate when the flag changes.
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);

    // Paints the visible tree (parents under children) and grows the rectangle by the dirty widgets' screen
    // rectangles, clearing their dirty flags.
    void Compose(iRect& repainted);
    // The deepest enabled, visible widget under the point takes the pen; a disabled widget takes it without
    // a PenDown call. Ups and moves reach only the widget that holds the pen.
    void DispatchPenDown(const iPoint& point);
    void DispatchPenUp(const iPoint& point);
    void DispatchPenMove(const iPoint& point);
    // A pen move, down or up event to the matching one of the three above; other events are ignored.
    void DispatchPen(const iInputEvent& event);

    uint32_t GetId() const { return m_id; }
    uint32_t GetKind() const { return m_kind; }
    const iRect& GetRect() const { return m_rect; }
    iPoint GetPos() const { return m_rect.Point(); }
    iSize GetSize() const { return m_rect.Size(); }
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDirty() const { return m_dirty; }
    bool HoldsPen() const { return m_holdsPen; }
    iWidget* GetParent() const { return m_parent; }
    iViewMgr* GetViewMgr() const { return m_viewMgr; }

protected:
    iViewMgr* m_viewMgr = nullptr;

    // Direct stores for the few bases that must not call OnRect or Invalidate (popups placing themselves).
    void StoreRect(const iRect& rect) { m_rect = rect; }
    void StoreVisible(bool visible) { m_visible = visible; }

private:
    void TakePen();

    uint32_t m_id = 0;
    uint32_t m_kind = 0;
    iRect m_rect;
    bool m_enabled = false;
    bool m_visible = false;
    bool m_holdsPen = false;
    bool m_dirty = true;
    iWidget* m_parent = nullptr;
    iDynArray<iWidget*> m_children;
};

// Grows rect to the smallest rectangle covering both; an empty rect is first replaced by the other.
void UnionRect(iRect& rect, const iRect& other);
