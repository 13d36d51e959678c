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
    iSecSkillCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // A skill record of the hero's list (not owned), or null.
    void SetSkill(const iSecSkill* skill);
    const iSecSkill* GetSkill() const { return m_skill; }

    void Paint() override;

private:
    const iSecSkill* m_skill = nullptr;
};
