// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the hero screen's skills page, each a button that reads the hero whenever it paints: the
// experience, spell points and travel points with their icons and values, morale and luck as icons, and the
// secondary skills.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iString.h"

class iHero;
struct iSecSkill;

// The bevel of a cell, disabled while it is not enabled in its tree.
class iHeroCell : public iButton
{
public:
    iHeroCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    void SetHero(const iHero* hero);

    void Paint() override;

protected:
    // The cell's content with a hero, on the screen rectangle.
    virtual void DrawValue(const iHero& hero, const iRect& rect) = 0;

private:
    const iHero* m_hero = nullptr;
};

// An icon raised a few pixels above the centre and a value in a small box at the bottom.
class iHeroPointsCell : public iHeroCell
{
public:
    iHeroPointsCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, int32_t sprite,
                    int32_t raise);

    // The value in the box.
    virtual iString ValueText(const iHero& hero) const = 0;

protected:
    void DrawValue(const iHero& hero, const iRect& rect) override;

private:
    int32_t m_sprite;
    int32_t m_raise;
};

class iExpCell final : public iHeroPointsCell
{
public:
    iExpCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    iString ValueText(const iHero& hero) const override;
};

// Spell points now and at most; more than the maximum (after a mana vortex) shows as it is.
class iManaCell final : public iHeroPointsCell
{
public:
    iManaCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    iString ValueText(const iHero& hero) const override;
};

class iTravelCell final : public iHeroPointsCell
{
public:
    iTravelCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    iString ValueText(const iHero& hero) const override;
};

class iMoraleCell final : public iHeroCell
{
public:
    using iHeroCell::iHeroCell;

protected:
    void DrawValue(const iHero& hero, const iRect& rect) override;
};

class iLuckCell final : public iHeroCell
{
public:
    using iHeroCell::iHeroCell;

protected:
    void DrawValue(const iHero& hero, const iRect& rect) override;
};

// One of the hero's secondary skills, or a darkened cell without one.
class iSecSkillCell final : public iButton
{
public:
    // The cell shows the skill at its place in the hero's list.
    iSecSkillCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t index);

    void SetHero(const iHero* hero);
    // The skill record of the hero's list at the cell's place, read anew each time (the list may grow), or
    // null when the hero holds fewer skills.
    const iSecSkill* GetSkill() const;

    void Paint() override;

private:
    const iHero* m_hero = nullptr;
    uint32_t m_index;
};
