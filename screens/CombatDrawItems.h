// SPDX-License-Identifier: GPL-3.0-or-later
// The things that stand on the battlefield for one paint of the combat screen, drawn in depth order: battle
// groups with their count boxes, obstacles and the pieces of a besieged castle.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iBattleGroup;
class iDib;
class iFortPiece;
struct iObstacleTemplate;

class iCombatDrawItem
{
public:
    iCombatDrawItem(const iPoint& cell, bool selected) : m_cell(cell), m_selected(selected ? 1 : 0) {}
    virtual ~iCombatDrawItem() = default;
    iCombatDrawItem(const iCombatDrawItem&) = delete;
    iCombatDrawItem& operator=(const iCombatDrawItem&) = delete;

    // The shadow pass (and what lies under every group); then the item itself, with the selection outline
    // only when overlays are shown.
    virtual void DrawShadow(iDib& surface, const iPoint& pos) const = 0;
    virtual void Draw(iDib& surface, const iPoint& pos, bool showOverlays) const = 0;

    const iPoint& Cell() const { return m_cell; }
    bool IsSelected() const { return m_selected != 0; }

private:
    iPoint m_cell;
    uint8_t m_selected;
};

class iGroupDrawItem final : public iCombatDrawItem
{
public:
    iGroupDrawItem(const iBattleGroup& group, bool selected);
    void DrawShadow(iDib& surface, const iPoint& pos) const override;
    void Draw(iDib& surface, const iPoint& pos, bool showOverlays) const override;

private:
    // The creature's picture for its facing, and where it stands from the cell's box.
    int32_t BaseSprite() const;
    iPoint PicturePos(const iPoint& pos) const;

    const iBattleGroup& m_group;
};

class iObstacleDrawItem final : public iCombatDrawItem
{
public:
    iObstacleDrawItem(const iObstacleTemplate& obstacle, const iPoint& cell);
    void DrawShadow(iDib& surface, const iPoint& pos) const override;
    void Draw(iDib& surface, const iPoint& pos, bool showOverlays) const override;

private:
    const iObstacleTemplate& m_obstacle;
};

class iFortPieceDrawItem final : public iCombatDrawItem
{
public:
    explicit iFortPieceDrawItem(const iFortPiece& piece);
    // The sprite of the piece in its state, and whether it lies under everything else.
    static int32_t Sprite(int32_t piece, int32_t state);
    static bool IsBackLayer(int32_t piece, int32_t state);
    bool IsBackLayer() const;

    void DrawShadow(iDib& surface, const iPoint& pos) const override;
    void Draw(iDib& surface, const iPoint& pos, bool showOverlays) const override;

private:
    const iFortPiece& m_piece;
};
