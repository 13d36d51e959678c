// SPDX-License-Identifier: GPL-3.0-or-later
// iArtDropTarget: the base of the widgets that artifacts are dragged between (equipment cells and backpack
// lists); iArtDragItem: the artifact being dragged; iArtDropList: one screen's drop targets.
#pragma once

#include "kdmlib/iCtrl.h"
#include "kdmlib/iDragItem.h"
#include "kdmlib/iDynArray.h"
#include "world/iHeroArtifacts.h"

class iArtDropTarget;
class iArtifactMgr;

// An artifact as a slot record: the equipment slot it came from (-1 for a list) and its id.
using iArtRecord = iHeroArtifacts::iSlot;

// The drop targets of one screen, which every cell and list joins when it is made, and the artifact
// definitions they draw and apply. The screen keeps it as long as its widgets.
struct iArtDropList
{
    explicit iArtDropList(const iArtifactMgr& defs) : artifacts(defs) {}

    const iArtifactMgr& artifacts;
    iDynArray<iArtDropTarget*> targets;
};

class iArtDragItem final : public iDragItem
{
public:
    iArtDragItem(iArtDropTarget& source, int32_t sourceCell, const iArtRecord& artifact, const iPoint& pen,
                 const iArtifactMgr& artifacts);

    // The artifact's cell centred on the pen, tinted by whether the target under it takes the artifact.
    void Draw() override;

    iSize cellSize;
    iPoint pen;
    iArtDropTarget* source;
    int32_t sourceCell;
    iArtDropTarget* target = nullptr;
    int32_t targetCell = -1;
    iArtRecord artifact;
    const iArtifactMgr& artifacts;
};

class iArtDropTarget : public iCtrl
{
public:
    // The pen must move further than this on either axis before a press becomes a drag.
    static constexpr int32_t cDragThreshold = 5;

    ~iArtDropTarget() override;

    // The drag item comes over this widget, or leaves it.
    virtual void BeginHover(iArtDragItem& item);
    virtual void EndHover();
    // The hovering item is dropped here (its target cell is -1 when this widget refuses it).
    virtual void Drop() = 0;
    // Sets the hovering item's target cell for its pen.
    virtual void UpdateHover() = 0;
    // Removes the artifact shown in the cell and returns it.
    virtual iArtRecord Take(int32_t cell) = 0;
    // Puts the artifact into the cell and returns the one that was there.
    virtual iArtRecord Put(int32_t cell, const iArtRecord& artifact) = 0;

    const iSize& GetCellSize() const { return m_cellSize; }
    const iArtDragItem* GetDragItem() const { return m_ownDrag; }
    const iArtDragItem* GetHoverItem() const { return m_hover; }

protected:
    // Joins the list's targets.
    iArtDropTarget(iArtDropList& list, iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect,
                   const iSize& cellSize, uint32_t id);

    const iArtifactMgr& Artifacts() const { return m_list.artifacts; }
    void StartDrag(int32_t cell, const iArtRecord& artifact, const iPoint& point);
    void MoveDrag(const iPoint& point);
    void EndDrag();

    iArtDropList& m_list;
    iArtDragItem* m_ownDrag = nullptr; // owned while a drag that started here runs
    iArtDragItem* m_hover = nullptr;
    iSize m_cellSize;
};

// The pen has moved further than the drag threshold from where it went down.
bool PastDragThreshold(const iPoint& from, const iPoint& to);
