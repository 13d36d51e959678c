// SPDX-License-Identifier: GPL-3.0-or-later
// iArmySlotBar: the seven stacks of an army as a row of cells, rearranged with the stylus: drag a stack onto a
// cell of this or a linked bar to move it, swap it or merge it; in split mode a drop opens the split dialog;
// a double tap shows the creature information. iArmyDragItem: the stack being dragged.
#pragma once

#include "kdmlib/iCtrl.h"
#include "kdmlib/iDragItem.h"
#include "kdmlib/iDynArray.h"
#include "world/iArmy.h"

class iArmySlotBar;
class iHero;
class iToggleButton;

// The stack under the pen while it is dragged; the view manager draws it after everything else.
class iArmyDragItem final : public iDragItem
{
public:
    // A copy of the source cell's stack at the pen.
    iArmyDragItem(iArmySlotBar& source, int32_t sourceCell, const iPoint& pen, const iSize& cellSize,
                  bool sourceMayLoseLast, bool split);

    void Draw() override;

    bool sourceMayLoseLast; // the source may be emptied, or its army held more than one stack
    bool split;             // the source's split toggle was on when the drag started
    iSize cellSize;
    iArmySlotBar* source;
    int32_t sourceCell;
    iArmySlotBar* target = nullptr;
    int32_t targetCell = -1; // -1 while the target refuses the stack
    iArmyStack stack;
    iPoint pen;
};

class iArmySlotBar : public iCtrl
{
public:
    // The pen must move further than this on either axis before a press becomes a drag.
    static constexpr int32_t cDragThreshold = 5;
    static constexpr uint32_t cDoubleTapMs = 500;

    // The bar is 7 x cell width + 6 wide: one-pixel gaps lie between the cells. The listener (never null)
    // hears CMD_TAP and CMD_DOUBLE_TAP with the cell; the split toggle (may be null) is not owned.
    iArmySlotBar(iViewMgr* viewMgr, iCmdListener* listener, const iPoint& origin, iToggleButton* splitToggle,
                 const iSize& cellSize, uint32_t id);
    ~iArmySlotBar() override;

    // Shows the army (null: seven empty cells that ignore the pen) led by the hero (may be null). A bar that
    // may be emptied lets its army lose its last stack; a hero's army may not.
    void SetArmy(iArmy* army, iHero* hero, bool mayBeEmptied);
    // Stacks dragged from this bar may be dropped on the other one; links go one way.
    void Link(iArmySlotBar* other) { m_links.PushBack(other); }
    // The cell under a screen point, from 0 to 6: the gap after a cell belongs to it.
    int32_t CellAt(const iPoint& point) const;

    iArmy* GetArmy() const { return m_army; }
    int32_t GetPressedCell() const { return m_pressed; }
    const iArmyDragItem* GetDragItem() const { return m_ownDrag; }
    iRect CellRect(int32_t cell) const; // on the screen

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void Click(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;

private:
    bool MayLoseLastStack() const;
    void StartDrag(int32_t cell, const iPoint& point);
    void MoveDrag(const iPoint& point);
    void EndDrag();
    // On the target bar: what the dragged stack may be dropped on, and the drop.
    void UpdateDropCell(iArmyDragItem& item);
    void LoseItem(iArmyDragItem& item);
    void Drop(iArmyDragItem& item);
    void OpenCreatureInfo(int32_t cell);

    bool m_mayBeEmptied = false;
    int32_t m_pressed = -1;
    iArmy* m_army = nullptr;
    iHero* m_hero = nullptr;
    iSize m_cellSize;
    uint32_t m_lastTap = 0;
    iPoint m_penDown;
    iArmyDragItem* m_ownDrag = nullptr; // owned
    iArmyDragItem* m_hover = nullptr;   // a drag item of any bar over this one
    iDynArray<iArmySlotBar*> m_links;   // this bar first
    iToggleButton* m_splitToggle;
};
