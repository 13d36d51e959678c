// SPDX-License-Identifier: GPL-3.0-or-later
// iAIBuildTask: a computer player's build order for one castle and turn: the building chosen from the priority
// lists, whose cost it reserves in the turn's budget and builds when the budget is spent.
#pragma once

#include "ai/iResBudget.h"

#include <cstdint>
#include <span>

class iBuilding;
class iCastle;
class iComputerPlayer;

class iAIBuildTask final : public iBudgetOwner
{
public:
    // Chooses the building and reserves its cost.
    iAIBuildTask(iComputerPlayer& player, iCastle& castle);
    iAIBuildTask(const iAIBuildTask&) = delete;
    iAIBuildTask& operator=(const iAIBuildTask&) = delete;

    iCastle& GetCastle() const { return *m_castle; }
    // The chosen building, null when there was none to build (or it has been built).
    iBuilding* GetBuilding() const { return m_building; }
    int32_t GetPriority() const { return m_priority; }

    // The first building of the list that the castle has and has not built; null for none.
    iBuilding* FindBuildable(std::span<const uint16_t> ids) const;
    // The castle builds the chosen building, paying for it; no state is tested beyond what the castle tests.
    bool Execute(const iResourceSet& cost) override;

private:
    // The danger is the threat at the castle's cell.
    void ChooseBuilding(iResBudget& budget, int64_t danger);

    iCastle* m_castle;
    iBuilding* m_building = nullptr;
    int32_t m_priority = 1;
};
