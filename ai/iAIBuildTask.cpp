// SPDX-License-Identifier: GPL-3.0-or-later
// iAIBuildTask: the priority lists and the choice of a castle's building.
#include "ai/iAIBuildTask.h"

#include "ai/iComputerPlayer.h"
#include "ai/iTally.h"
#include "world/iCastle.h"

#include <array>

namespace {

// The priority lists of building ids. Under threat the defences come first; then the basic buildings (both at
// priority 1), the second (2), third and economy (3) lists, and the defences again as the last resort (4).
constexpr std::array<uint16_t, 6> cDefence = {73, 52, 53, 54, 55, 63};
constexpr std::array<uint16_t, 18> cBasic = {42, 0, 6, 12, 18, 24, 30, 1, 7, 13, 19, 25, 31, 44, 43, 36, 45, 72};
constexpr std::array<uint16_t, 23> cSecond = {64, 2,  8,  14, 20, 26, 32, 56, 57, 58, 59, 60,
                                              61, 62, 37, 66, 3,  9,  15, 21, 27, 33, 65};
constexpr std::array<uint16_t, 14> cThird = {4, 10, 16, 22, 28, 34, 41, 5, 11, 17, 23, 29, 35, 38};
constexpr std::array<uint16_t, 9> cEconomy = {68, 46, 47, 48, 49, 50, 51, 70, 71};

} // namespace

iAIBuildTask::iAIBuildTask(iComputerPlayer& player, iCastle& castle) : m_castle(&castle)
{
    ChooseBuilding(player.Budget(), player.Danger().ThreatAt(castle.GetPos()));
}

iBuilding* iAIBuildTask::FindBuildable(std::span<const uint16_t> ids) const
{
    for (uint16_t id : ids) {
        iBuilding* building = m_castle->Buildings().Find(id);
        if (building && !building->IsBuilt()) {
            return building;
        }
    }
    return nullptr;
}

void iAIBuildTask::ChooseBuilding(iResBudget& budget, int64_t danger)
{
    m_castle->UpdateBuildStates();
    if (danger != 0) {
        m_building = FindBuildable(cDefence);
    }
    if (!m_building) {
        m_building = FindBuildable(cBasic);
    }
    if (!m_building) {
        // The later lists in turn, each at its own priority; the defences, now without a threat, come last.
        struct iStage
        {
            std::span<const uint16_t> ids;
            int32_t priority;
        };
        const iStage stages[] = {{cSecond, 2}, {cThird, 3}, {cEconomy, 3}, {cDefence, 4}};
        for (const iStage& stage : stages) {
            m_priority = stage.priority;
            m_building = FindBuildable(stage.ids);
            if (m_building) {
                break;
            }
        }
    }
    if (!m_building) {
        return;
    }
    if (m_building->GetState() == BS_UNAVAILABLE) {
        // The first missing prerequisite, depth first, is what can be built towards it.
        iDynArray<int32_t> missing;
        m_castle->Buildings().CollectMissingPrereqs(*m_building, missing);
        iTally tally;
        for (int32_t id : missing) {
            tally.Add(static_cast<uint16_t>(id));
        }
        if (const int32_t top = tally.TopKey(); top >= 0) {
            // A prerequisite of another castle kind (which no castle of the tables needs) leaves the choice.
            if (iBuilding* prerequisite = m_castle->Buildings().Find(top)) {
                m_building = prerequisite;
            }
        }
    }
    budget.Reserve(m_building->GetDesc().cost, m_priority, this);
}

bool iAIBuildTask::Execute(const iResourceSet&)
{
    m_castle->UpdateBuildStates();
    if (m_building) {
        m_castle->Build(*m_building);
    }
    m_building = nullptr;
    return true;
}
