// SPDX-License-Identifier: GPL-3.0-or-later
// iComputerPlayer: the computer player's rules: its turn step by step, the main hero and the digging goal, the
// resource budget, build orders, hiring, the danger map, and the meetings that strengthen the main hero.
#pragma once

#include "ai/iAIBuildTask.h"
#include "ai/iDangerMap.h"
#include "ai/iResBudget.h"
#include "world/iAIPlayer.h"
#include "world/iGameWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

class iBldTavern;

class iComputerPlayer final : public iAIPlayer
{
public:
    iComputerPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation);
    ~iComputerPlayer() override;

    // One small step of the turn: the current hero walks a step or plans, or a hero is hired, or the budget is
    // spent and the turn passes to the next player.
    void Process(int32_t elapsed) override;
    // The goal and the main hero are checked, the timed events applied (unless skipped), the first hero made
    // current, the sight and the danger map brought up to date and a build order made for every castle.
    void OnStartTurn(bool newWeek, bool skipTimedEvents) override;
    // A captured castle that can still build today gets its build order.
    void SetCurCastle(iCastle& castle) override;
    void MeetHeroes(iHero& hero, iHero& other) override;
    void OnHeroRemoved(iHero& hero) override;
    // Buys what the part of the stock that this turn's build orders leave free can pay.
    bool RecruitStack(iArmy& army, iArmyStack& offer) override;
    // With enough of the puzzle for the game's difficulty, the goal is the artifact's cell or a free land cell
    // near it; otherwise there is none.
    void ChooseGoal() override;

    // The own castle, with no hero standing in it, whose surroundings are worth most for the hero; null when
    // there is none. The sight and the danger map are brought up to date first.
    iCastle* FindBestCastle(const iHero& hero) override;
    // The hero of the best primary skills; the main hero keeps the post on a tie.
    void PickMainHero();
    // min(castles + 1, map size class + 2).
    int32_t MaxHeroes() const;
    // The tavern of a castle with a build order this turn whose offered hero is affordable within the budget and
    // whose surroundings are worth most; null when none can hire.
    iBldTavern* ChooseHireTavern();
    // How much the budget lacks of a resource: gold in thousands, ore and wood in pairs.
    int32_t Shortfall(int32_t resource) const;
    // A meeting of the two heroes would strengthen the main hero (one of them): its army, or what it wears.
    bool WantsMeeting(const iHero& hero, const iHero& other) const;

    iResBudget& Budget() { return m_budget; }
    const iResBudget& Budget() const { return m_budget; }
    iDangerMap& Danger() { return m_danger; }
    const iDangerMap& Danger() const { return m_danger; }
    iHero* GetMainHero() const { return m_mainHero; }
    const iPoint& GetGoal() const { return m_goal; }
    const std::vector<std::unique_ptr<iAIBuildTask>>& BuildOrders() const { return m_buildOrders; }

private:
    // The current hero's go; false when its go has ended.
    bool ActCurrentHero(iHero& hero, int32_t elapsed);
    // The area value of the castle's surroundings for the hero placed in it, as if its army were of a set
    // strength: how hiring and retreat compare castles.
    uint32_t CastleValue(const iHero& hero, const iCastle& castle);
    void EndTurn();

    iResBudget m_budget;
    iDangerMap m_danger;
    std::vector<std::unique_ptr<iAIBuildTask>> m_buildOrders;
    iHero* m_mainHero = nullptr;
    iPoint m_goal = cInvalidPoint;
};

// Makes the computer players of a game.
iComputerPlayerMaker ComputerPlayerMaker();
