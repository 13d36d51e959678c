// SPDX-License-Identifier: GPL-3.0-or-later
// iTavernPage: the castle screen's tavern page, offered while the castle's Tavern is built: the hero for hire
// with the Recruit button, the week's rumour and the ranking panel.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "screens/iCastlePage.h"

class iBldTavern;
class iRankingPanel;
class iTextButton;

class iTavernPage final : public iCastlePage, public iCmdListener
{
public:
    static constexpr uint32_t cRecruit = 110;
    static constexpr uint32_t cRanking = 200;

    explicit iTavernPage(iViewMgr* viewMgr);

    // The castle's built tavern, the ranking and whether the offered hero can be hired now.
    void SetCastle(iCastle* castle) override;
    void Activate() override { SetCastle(m_castle); }

    iBldTavern* GetTavern() const { return m_tavern; }
    iTextButton& RecruitButton() const { return *m_recruit; }
    iRankingPanel& Ranking() const { return *m_ranking; }

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
    void Paint() override;

private:
    void DrawHero(const iRect& rect);
    void DrawRumour(const iRect& rect);

    iBldTavern* m_tavern = nullptr;
    iTextButton* m_recruit;
    iRankingPanel* m_ranking;
};
