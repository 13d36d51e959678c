// SPDX-License-Identifier: GPL-3.0-or-later
// iLevelUpDlg: a hero of the player at the device has gained a level: its new level, portrait and primary
// skills with the one that rose, and the secondary skill it learns or the two it may choose from.
#pragma once

#include "dialogs/iGameDlg.h"
#include "world/iGameSink.h"

class iHero;

class iLevelUpDlg : public iGameDlg
{
public:
    static constexpr uint32_t cFirstSkill = 101;
    static constexpr uint32_t cSecondSkill = 102;
    static constexpr uint32_t cInfo = 200;

    // The hero already has its new level and raised primary skill. DoModal gives DRC_OK; the chosen skill is
    // then for the caller to teach.
    iLevelUpDlg(iViewMgr* viewMgr, iHero& hero, const iLevelUpOffer& offer);

    const iLevelUpOffer& GetOffer() const { return m_offer; }
    // The secondary skill chosen, -1 for none (nothing was offered, or the dialog was closed otherwise).
    int32_t GetChosenSkill() const { return m_chosen; }
    // The level a skill of the offer is learnt at: one above the hero's, so a new skill is basic.
    int32_t LevelShown(int32_t skill) const;

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    // A skill button chooses its skill, Ok the first one offered; either ends the dialog.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t OfferedCount() const { return m_offer.first < 0 ? 0 : m_offer.second < 0 ? 1 : 2; }
    // Text 138 "Your hero has learned:" or 137 "Your hero may learn either secondary skill:".
    int32_t OfferTextId() const;

    int32_t m_chosen = -1;
    iLevelUpOffer m_offer;
    iHero& m_hero;
};
