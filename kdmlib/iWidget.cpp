// SPDX-License-Identifier: GPL-3.0-or-later
// The widget base: tree, pen dispatch, invalidation and composition.
#include "kdmlib/iWidget.h"

#include "kdmlib/iViewMgr.h"

#include <algorithm>

// Keeps the widget tree and carries pen events and painting down it and invalidation up it. A
// press descends from the widget it is given to until no child accepts it, and the widget reached
// holds the pen, recorded both in its own flag and as the view manager's capture, until the
// release. Invalidate marks the path to the root dirty, and Compose clears those marks while
// painting. Rectangles are relative to the parent but pen points stay in screen coordinates, so
// GetScreenPos links the two.
iWidget::iWidget(iViewMgr* viewMgr, const iRect& rect, uint32_t kind, uint32_t id, uint32_t flags)
{
    Init(viewMgr, rect, kind, id, flags);
}

iWidget::~iWidget()
{
    // Children go last to first, each told it has no parent first so it does not edit this list.
    while (!m_children.IsEmpty()) {
        iWidget* child = m_children.PopBack();
        child->m_parent = nullptr;
        delete child;
    }
    if (m_parent) {
        m_parent->RemoveChild(this);
    }
    if (m_viewMgr) {
        m_viewMgr->Forget(this);
    }
}

bool iWidget::Init(iViewMgr* viewMgr, const iRect& rect, uint32_t kind, uint32_t id, uint32_t flags)
{
    if (!viewMgr) {
        return false;
    }
    m_viewMgr = viewMgr;
    m_rect = rect;
    m_kind = kind;
    m_id = id;
    m_visible = (flags & WIDF_VISIBLE) != 0;
    m_enabled = (flags & WIDF_ENABLED) != 0;
    m_dirty = true;
    return true;
}

void iWidget::Invalidate()
{
    m_dirty = true;
    if (m_parent) {
        m_parent->Invalidate(); // virtual: a dialog at the root also repaints the view under it
    }
}

bool iWidget::AddChild(iWidget* child)
{
    if (!child || child == this) {
        return false;
    }
    // A widget must sit in one child list only, since the destructor deletes each child it lists.
    // Adding a present child again moves it to the end, which makes it topmost.
    if (child->m_parent) {
        child->m_parent->RemoveChild(child);
    }
    m_children.PushBack(child);
    child->m_parent = this;
    return true;
}

bool iWidget::RemoveChild(iWidget* child)
{
    const int32_t index = child ? m_children.Find(child) : -1;
    if (index < 0) {
        return false;
    }
    m_children.RemoveAt(static_cast<uint32_t>(index));
    child->m_parent = nullptr;
    return true;
}

iWidget* iWidget::ChildAt(const iPoint& point) const
{
    // Compose paints first to last, so searching backwards finds the child drawn over the others.
    // A disabled child is passed over, and the press can land on a sibling beneath it.
    for (uint32_t i = m_children.GetSize(); i-- > 0;) {
        iWidget* child = m_children[i];
        if (child->m_visible && child->m_enabled && child->m_rect.Contains(point)) {
            return child;
        }
    }
    return nullptr;
}

iWidget* iWidget::GetChildById(uint32_t id) const
{
    for (iWidget* child : m_children) {
        if (child->m_id == id) {
            return child;
        }
    }
    return nullptr;
}

iPoint iWidget::GetScreenPos() const
{
    // A child at (10, 5) in a root at (100, 50) is at (110, 55) on the screen.
    iPoint pos = m_rect.Point();
    for (const iWidget* w = m_parent; w; w = w->m_parent) {
        pos += w->m_rect.Point();
    }
    return pos;
}

bool iWidget::IsEnabledInTree() const
{
    for (const iWidget* w = this; w; w = w->m_parent) {
        if (!w->m_enabled) {
            return false;
        }
    }
    return true;
}

void iWidget::SetRect(const iRect& rect)
{
    m_rect = rect;
    // Nothing is marked dirty here, unlike in SetVisible; a repaint is up to OnRect or the caller.
    OnRect(m_rect);
}

void iWidget::SetPos(const iPoint& pos)
{
    SetRect({pos, m_rect.Size()});
}

void iWidget::SetSize(const iSize& size)
{
    SetRect({m_rect.Point(), size});
}

void iWidget::SetVisible(bool visible)
{
    if (m_visible != visible) {
        m_visible = visible;
        Invalidate();
    }
}

void iWidget::SetEnabled(bool enabled)
{
    if (m_enabled != enabled) {
        m_enabled = enabled;
        Invalidate();
    }
}

void iWidget::Compose(iRect& repainted)
{
    // A hidden widget keeps its dirty flag and adds no area; hiding it has marked its parent
    // dirty, whose rectangle is added instead.
    if (!m_visible) {
        return;
    }
    Paint();
    for (uint32_t i = 0; i < m_children.GetSize(); ++i) {
        m_children[i]->Compose(repainted);
    }
    // The flag decides only what is reported as repainted: Paint has run for a visible widget
    // either way.
    if (m_dirty) {
        UnionRect(repainted, GetScreenRect());
        m_dirty = false;
    }
}

void iWidget::TakePen()
{
    m_holdsPen = true;
    if (m_viewMgr) { // a widget not yet given a view manager holds the pen by itself
        m_viewMgr->SetCapture(this);
    }
}

void iWidget::DispatchPenDown(const iPoint& point)
{
    // ChildAt skips disabled children, so only the widget the dispatch started on can be disabled
    // here.
    if (!m_enabled) {
        TakePen();
        return;
    }
    // Only the lookup uses a relative point; the child is handed the screen point and subtracts
    // its own position.
    if (iWidget* child = ChildAt(point - GetScreenPos())) {
        child->DispatchPenDown(point);
        return;
    }
    // The pen is taken before the handler runs, so a handler that opens a modal dialog still gets the
    // release of this press.
    TakePen();
    PenDown(point);
}

void iWidget::DispatchPenUp(const iPoint& point)
{
    if (!m_holdsPen) {
        return;
    }
    // The pen is let go before the handlers run, so a capture they set is not cleared afterwards.
    m_holdsPen = false;
    if (m_viewMgr) {
        m_viewMgr->ReleaseCapture();
    }
    PenUp(point);
    // A release outside still ends the press through PenUp but makes no Click. The rectangle is
    // read after PenUp, so a move made there counts.
    if (GetScreenRect().Contains(point)) {
        Click(point);
    }
}

void iWidget::DispatchPenMove(const iPoint& point)
{
    // Checked on each move because the holder may have been disabled since the press.
    if (m_holdsPen && m_enabled) {
        PenTrack(point);
    }
}

void iWidget::DispatchPen(const iInputEvent& event)
{
    const iPoint point(PenX(event.value), PenY(event.value));
    switch (event.type) {
    case EVT_PEN_MOVE:
        DispatchPenMove(point);
        break;
    case EVT_PEN_DOWN:
        DispatchPenDown(point);
        break;
    case EVT_PEN_UP:
        DispatchPenUp(point);
        break;
    default:
        break;
    }
}

void UnionRect(iRect& rect, const iRect& other)
{
    if (other.IsEmpty()) {
        return; // nothing to cover
    }
    // Without this an empty rectangle at the origin would stretch the result to (0, 0).
    if (rect.IsEmpty()) {
        rect = other;
        return;
    }
    // Edges are compared rather than sizes: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30,
    // 15}, the gap between them included.
    const int32_t x1 = std::min(rect.x, other.x);
    const int32_t y1 = std::min(rect.y, other.y);
    const int32_t x2 = std::max(rect.x + rect.w, other.x + other.w);
    const int32_t y2 = std::max(rect.y + rect.h, other.y + other.h);
    rect = {x1, y1, x2 - x1, y2 - y1};
}
