// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's turn in a copy of the running game, and what it did there as orders.
#include "ComputerSide.h"

#include "ai/iComputerPlayer.h"
#include "combat/iAutoBattle.h"
#include "shell/iDynBuffer.h"
#include "world/iBldDwelling.h"
#include "world/iCastle.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapInfo.h"
#include "world/iPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// A tick of the copy's world, as the game's main loop runs it (30 ms in 16.16 seconds).
constexpr int32_t cTick = 30 * 65536 / 1000;
// No computer turn needs this many ticks.
constexpr int32_t cMaxTicks = 200'000;

ComputerSideOrder Order(ComputerSideOrder::Kind kind)
{
    ComputerSideOrder order;
    order.kind = kind;
    return order;
}

// What a castle of the side holds, to tell what a tick changed.
struct CastleState
{
    std::vector<bool> built;
    std::vector<int32_t> available; // -1 for a building that is no dwelling
    iArmy garrison;
    const iHero* visitor = nullptr;
    iArmy visitorArmy;
};

// Both vectors follow the order of castle.Buildings(), so one index names the same building in a
// state before the tick, in a state after it, and in an order's building field.
CastleState StateOf(const iCastle& castle)
{
    CastleState state;
    for (const iBuilding* building : castle.Buildings()) {
        state.built.push_back(building->IsBuilt());
        const auto* dwelling = DynamicCast<iBldDwelling>(building);
        // A dwelling that is not built yet counts as -1 too, so only one that stands can show a
        // falling stock.
        state.available.push_back(dwelling && dwelling->IsBuilt() ? dwelling->GetAvailable() : -1);
    }
    state.garrison = castle.Garrison();
    state.visitor = castle.GetVisitingHero();
    if (state.visitor) {
        state.visitorArmy = state.visitor->Army();
    }
    return state;
}

// The copy's game: battles fought by the combat AI, and each hero's new routes noted as walks.
class CopySink final : public iGameSink
{
public:
    explicit CopySink(int32_t side) : m_side(side) {}

    // Runs inside Process for each step. Only heroes of the watched side with a route left count,
    // and a walk is noted when the route's end differs from the last one noted: three steps
    // towards one cell give one walk, while a change of goal on the way gives a second.
    void OnHeroStep(iHero& hero, const iPathStep& step) override
    {
        if (hero.GetOwner() && hero.GetOwner()->GetId() == m_side && !hero.Route().IsEmpty()) {
            const iPoint end = hero.Route().GetEnd();
            // try_emplace leaves an existing entry alone, so known->second is still the earlier
            // end when it is compared.
            auto [known, fresh] = m_ends.try_emplace(hero.GetId(), end);
            if (fresh || known->second != end) {
                known->second = end;
                ComputerSideOrder walk = Order(ComputerSideOrder::Walk);
                walk.hero = hero.GetId();
                walk.cell = end;
                walks.push_back(walk);
            }
        }
        iGameSink::OnHeroStep(hero, step);
    }
    // Forgetting the end lets a later walk to the same cell be noted again.
    void OnHeroStop(iHero& hero) override { m_ends.erase(hero.GetId()); }
    void StartBattle(iBattleInfo& info) override { FightAutoBattle(info); }

    std::vector<ComputerSideOrder> walks; // of the tick under way

private:
    int32_t m_side;
    std::map<uint16_t, iPoint> m_ends;
};

// Passes the world through its own save format: the map info is read from the front of the image
// and Load takes the rest. False if saving, reading or loading fails.
bool LoadCopy(iGameWorld& copy, const iGameWorld& world)
{
    iDynBuffer image;
    if (!world.SaveImage(image)) {
        return false;
    }
    // Saving leaves the position behind the written data; reading has to begin at the front.
    image.SetPos(0);
    iMapInfo info;
    if (info.Read(image) != MapError::None) {
        return false;
    }
    // Changed in the info before Load, so the human's side also gets a computer player in the
    // copy.
    for (iPlayerSetup& setup : info.players) {
        setup.controller = PCT_COMPUTER;
    }
    info.ArrangePlayers();
    // Both functions return constants, so the copy gets no real time from its clock.
    copy.SetClock({[] { return 1u; }, [] { return 0u; }});
    copy.SetComputerPlayerMaker(ComputerPlayerMaker());
    if (!copy.Load(info, image)) {
        return false;
    }
    copy.BuildPassMap();
    copy.StartFirstTurn(info.currentPlayer, true); // the running game's turn has begun already
    return true;
}

} // namespace

ComputerSide::ComputerSide()
{
    EXPECT_EQ(m_data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
}

// Finds most deeds by comparison: each pass records the side's castles and heroes, runs one tick
// and turns the differences into orders. Walks come from the sink instead. Within a tick hires
// come first, then each castle's builds and recruits with its arrangement after them, then walks.
std::vector<ComputerSideOrder> ComputerSide::PlanTurn(const iGameWorld& world)
{
    std::vector<ComputerSideOrder> orders;
    iGameWorld copy(m_data);
    const iPlayer* current = world.GetCurPlayer();
    if (!current) {
        return orders;
    }
    const int32_t side = current->GetId();
    CopySink sink(side);
    copy.SetSink(&sink);
    if (!LoadCopy(copy, world)) {
        ADD_FAILURE() << "the running game does not load as a copy";
        copy.Clear();
        return orders;
    }
    // The limit is 100 minutes of world time at 30 ms a tick; on reaching it, the orders gathered
    // so far are returned.
    for (int32_t tick = 0; tick < cMaxTicks; ++tick) {
        iPlayer* player = copy.GetCurPlayer();
        if (!player || player->GetId() != side || copy.Players().GetCount() < 2) {
            break; // the turn has ended, or the game
        }
        // Keyed by cell, ordered by row and then column, so a castle is found again after the tick
        // by where it stands.
        std::map<iPoint, CastleState, bool (*)(const iPoint&, const iPoint&)> before(
            [](const iPoint& a, const iPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (const iCastle& castle : player->Castles()) {
            before.emplace(castle.GetPos(), StateOf(castle));
        }
        // Ids stay comparable even if a hero is gone after the tick.
        std::vector<uint16_t> heroes;
        for (const iHero& hero : player->Heroes()) {
            heroes.push_back(hero.GetId());
        }
        copy.Process(cTick);
        // Looked up again because the tick may have removed the player.
        player = copy.FindPlayer(side);
        if (!player) {
            break; // the side lost its last hero and castle
        }
        for (const iHero& hero : player->Heroes()) {
            if (std::find(heroes.begin(), heroes.end(), hero.GetId()) == heroes.end()) {
                ComputerSideOrder hire = Order(ComputerSideOrder::Hire);
                hire.hero = hero.GetId();
                hire.cell = hero.GetPos();
                orders.push_back(hire);
            }
        }
        for (const iCastle& castle : player->Castles()) {
            const auto was = before.find(castle.GetPos());
            if (was == before.end()) {
                continue; // taken in this tick
            }
            const CastleState now = StateOf(castle);
            bool recruited = false;
            for (uint32_t i = 0; i < now.built.size(); ++i) {
                if (now.built[i] && !was->second.built[i]) {
                    ComputerSideOrder build = Order(ComputerSideOrder::Build);
                    build.cell = castle.GetPos();
                    build.building = i;
                    orders.push_back(build);
                } else if (was->second.available[i] > now.available[i] && now.available[i] >= 0) {
                    ComputerSideOrder recruit = Order(ComputerSideOrder::Recruit);
                    recruit.cell = castle.GetPos();
                    recruit.building = i;
                    // A stock of 10 before the tick and 4 after it gives a count of 6.
                    recruit.count = was->second.available[i] - now.available[i];
                    recruit.hero = now.visitor ? now.visitor->GetId() : 0;
                    orders.push_back(recruit);
                    recruited = true;
                }
            }
            // The visitor must be the same before and after; otherwise a hero merely arriving or
            // leaving would look like an exchange of troops.
            const bool moved = now.visitor && now.visitor == was->second.visitor &&
                               (now.garrison != was->second.garrison || now.visitorArmy != was->second.visitorArmy);
            // Recruiting with a visitor present also calls for an arrangement, even if the hero
            // came in this tick. The order holds both whole armies as they stand after the tick,
            // not the difference.
            if (moved || (recruited && now.visitor)) {
                ComputerSideOrder arrange = Order(ComputerSideOrder::Arrange);
                arrange.cell = castle.GetPos();
                arrange.hero = now.visitor->GetId();
                arrange.heroArmy = now.visitorArmy;
                arrange.garrison = now.garrison;
                orders.push_back(arrange);
            }
        }
        orders.insert(orders.end(), sink.walks.begin(), sink.walks.end());
        sink.walks.clear();
    }
    // The sink is detached first, so clearing the copy reports nothing to it.
    copy.SetSink(nullptr);
    copy.Clear();
    // m_data outlives this call and serves the next PlanTurn, so the pool is released once the
    // copy is cleared.
    m_data.ReleaseHeroPool();
    return orders;
}
