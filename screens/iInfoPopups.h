// SPDX-License-Identifier: GPL-3.0-or-later
// The tap-and-hold information popups of the adventure map: a plain text, and what a wandering monster, a
// visitable construction, an ownable construction, a castle or a hero shows of itself at a detail level
// (0 to 2: how well the player's hero can see it; 2 shows exact counts, skills and a monster's mood).
#pragma once

#include "dialogs/iInfoPopup.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

class iCastle;
class iHero;
class iMapMonster;
class iOwnable;
class iVisitable;

class iTextPopup final : public iInfoPopup
{
public:
    iTextPopup(iViewMgr* viewMgr, const iString& text);

    iSize GetContentSize() const override;
    void DrawContent(const iRect& content) override;

private:
    iString m_text;
};

class iMonsterPopup final : public iInfoPopup
{
public:
    // The mood, at detail level 2, is the monster's reaction to the hero.
    iMonsterPopup(iViewMgr* viewMgr, const iMapMonster& monster, const iHero* hero, int32_t level);

    const iString& GetArmyText() const { return m_army; }
    const iString& GetMoodText() const { return m_mood; }

    iSize GetContentSize() const override;
    void DrawContent(const iRect& content) override;

private:
    iString m_army;
    iString m_mood;
};

class iVisitablePopup final : public iInfoPopup
{
public:
    // The hero, when given, decides the status line and whether the construction counts as visited.
    iVisitablePopup(iViewMgr* viewMgr, const iVisitable& visitable, const iHero* hero, int32_t level);

    // The lines under the name; an empty line is not shown.
    const iString& GetStatusLine() const { return m_status; }
    const iDynArray<iString>& GetGuardLines() const { return m_guards; }
    const iString& GetVisitLine() const { return m_visit; }

    iSize GetContentSize() const override;
    void DrawContent(const iRect& content) override;

private:
    iString m_name;
    iString m_status;
    iDynArray<iString> m_guards;
    iString m_visit;
};

class iOwnablePopup final : public iInfoPopup
{
public:
    iOwnablePopup(iViewMgr* viewMgr, const iOwnable& ownable, int32_t level);

    const iDynArray<iString>& GetGuardLines() const { return m_guards; }

    iSize GetContentSize() const override;
    void DrawContent(const iRect& content) override;

private:
    iString m_name;
    iDynArray<iString> m_guards;
};

class iCastlePopup final : public iInfoPopup
{
public:
    iCastlePopup(iViewMgr* viewMgr, const iCastle& castle, int32_t level);

    iSize GetContentSize() const override { return {123, 104}; }
    void DrawContent(const iRect& content) override;

private:
    const iCastle& m_castle;
    int32_t m_level;
};

class iHeroPopup final : public iInfoPopup
{
public:
    iHeroPopup(iViewMgr* viewMgr, const iHero& hero, int32_t level);

    // The four primary skills as one line of mark-up: icons with their values, or "?" below level 2.
    static iString SkillLine(const iHero& hero, int32_t level);

    iSize GetContentSize() const override { return {123, 118}; }
    void DrawContent(const iRect& content) override;

private:
    const iHero& m_hero;
    int32_t m_level;
};
