// SPDX-License-Identifier: GPL-3.0-or-later
// The turn flow: players in turn, new days and weeks, hot-seat hand-over, defeat and victory, timed events.
#include "world/iGameWorld.h"

#include "shell/RandomUpTo.h"
#include "world/iCalendar.h"
#include "world/iCastleTemplate.h"
#include "world/iMapMonster.h"

#include <algorithm>

namespace {

// Passes the game from player to player. StartFirstTurn picks who begins, and NextPlayer steps
// through m_players, starting a new day, and a new week when one is due, as it wraps from the last
// player to the first. Defeat has two stages: RequestDefeat sets a flag, and the next Process call
// acts on it before the current player is processed. m_curPlayer is the player in turn,
// m_activePlayer the human at the device; they differ during a computer player's turn.
constexpr int32_t cMonthGuardBlock = 16;
// A try that hits an unsuitable cell is not repeated, so a block gets 0 to 6 guards.
constexpr int32_t cMonthGuardTries = 6;

// A creature of nation 0 to 5 and the level drawn after it (levels counted from 0).
int32_t DrawCreature(uint32_t& random, int32_t levels)
{
    // Two statements fix the order of the draws, which C++ would leave open inside one expression.
    // Nation 2 with level 1 gives creature 6 * 2 + 1 = 13.
    const int32_t nation = RandomUpTo(random, NATION_COUNT);
    return 6 * nation + RandomUpTo(random, levels);
}

iPlayer* FindHuman(iObjList<iPlayer>& players, const iPlayer* except)
{
    for (iPlayer& player : players) {
        if (&player != except && player.GetType() == PT_HUMAN) {
            return &player;
        }
    }
    return nullptr;
}

} // namespace

void iGameWorld::StartFirstTurn(int32_t playerId, bool skipTimedEvents)
{
    m_curPlayer = playerId == -1 ? nullptr : FindPlayer(playerId);
    if (!m_curPlayer) {
        m_curPlayer = m_players.First();
    }
    if (!m_curPlayer) {
        return;
    }
    // With one human, that human is at the device through every turn, the computer players' included.
    if (m_gameMode == GM_SINGLE) {
        // Set directly, because SetActiveHuman does nothing outside hot-seat mode.
        m_activePlayer = FindHuman(m_players, nullptr);
    }
    if (m_curPlayer->GetType() == PT_HUMAN) {
        SetActiveHuman(m_curPlayer, false);
    }
    m_sink->OnTurnStart(*m_curPlayer, m_curPlayer == m_activePlayer);
    m_curPlayer->OnStartTurn(false, skipTimedEvents);
}

iPlayer* iGameWorld::NextPlayer()
{
    if (!m_curPlayer) {
        return nullptr;
    }
    // The iterator starts at the current player itself, so m_curPlayer must still be in m_players
    // here.
    iObjList<iPlayer>::Iterator next(m_curPlayer);
    ++next;
    bool newWeek = false;
    if (next == m_players.End()) {
        NewDay();
        if (BeginsWeek(m_day)) {
            NewWeek();
            newWeek = true;
        }
        next = m_players.Begin();
    }
    m_curPlayer = next.Get();
    if (m_curPlayer->GetType() == PT_HUMAN) {
        SetActiveHuman(m_curPlayer, false);
    }
    m_sink->OnTurnStart(*m_curPlayer, m_curPlayer == m_activePlayer);
    m_curPlayer->OnStartTurn(newWeek, false);
    return m_curPlayer;
}

void iGameWorld::NewDay()
{
    for (iPlayer& player : m_players) {
        player.NewDay();
    }
    for (iVisitable& visitable : m_visitables) {
        visitable.NewDay();
    }
    for (iOwnable& ownable : m_ownables) {
        ownable.NewDay();
    }
    // Raised last: during the loops above m_day is still the day that is ending, while
    // NextPlayer's week test sees the new one.
    ++m_day;
}

void iGameWorld::NewWeek()
{
    m_week = iWeekInfo{};
    m_week.newMonth = BeginsMonth(m_day) ? 1 : 0;
    // One roll gives both name and type. In a new month 17 means name 7 and a creature month, 25
    // name 5 and a plague; in any other week 37 means name 7 and a creature week. From 40 up the
    // type stays as iWeekInfo{} sets it.
    const int32_t r = RandomUpTo(m_random, 100);
    if (m_week.newMonth) {
        m_week.nameIndex = r % 10;
        if (r < 20) {
            m_week.type = WT_CREATURE_MONTH;
            m_week.creature = DrawCreature(m_random, 3);
            SpawnMonthGuards(m_week.creature);
        } else if (r < 40) {
            m_week.type = WT_PLAGUE;
        }
    } else {
        m_week.nameIndex = r % 15;
        if (r < 40) {
            m_week.type = WT_CREATURE_WEEK;
            m_week.creature = DrawCreature(m_random, 6);
        }
    }
    for (iPlayer& player : m_players) {
        player.NewWeek(m_week);
    }
    for (iVisitable& visitable : m_visitables) {
        visitable.NewWeek(m_week);
    }
    for (iOwnable& ownable : m_ownables) {
        ownable.NewWeek(m_week);
    }
    for (iMapMonster& monster : m_monsters) {
        monster.NewWeek(m_week);
    }
    for (iCastle& castle : m_castles) {
        castle.NewWeek(m_week);
    }
}

void iGameWorld::SpawnMonthGuards(int32_t creature)
{
    for (int32_t by = 0; by < GetHeight(); by += cMonthGuardBlock) {
        for (int32_t bx = 0; bx < GetWidth(); bx += cMonthGuardBlock) {
            for (int32_t t = 0; t < cMonthGuardTries; ++t) {
                const int32_t x = bx + RandomUpTo(m_random, cMonthGuardBlock);
                const int32_t y = by + RandomUpTo(m_random, cMonthGuardBlock);
                // IsValidPos comes first because blocks at the far edges can reach past the map:
                // at width 36 the last block starts at 32 and can draw an x beyond 35.
                if (!IsValidPos(x, y) || m_passMap.At(x, y) < 0 || m_objLayer.At(x, y)) {
                    continue;
                }
                const int32_t joinRoll = RandomUpTo(m_random, MONSTER_JOIN_ROLLS);
                AddMonster(new iMapMonster(m_random, {x, y}, creature, 0, joinRoll, MD_NORMAL, false));
            }
        }
    }
}

void iGameWorld::SetActiveHuman(iPlayer* player, bool underAttack)
{
    // Asking again for the player already at the device shows no second hand-over screen.
    if (m_gameMode != GM_HOTSEAT || player == m_activePlayer) {
        return;
    }
    m_activePlayer = player;
    m_sink->ShowHotSeatScreen(*player, underAttack);
}

void iGameWorld::RequestDefeat(iPlayer& player)
{
    player.SetDefeatPending(true);
}

// Heroes and castles are looked at again here, so a player who has gained either since the request
// stays in the game.
void iGameWorld::RunPendingDefeats()
{
    for (bool again = true; again;) {
        again = false;
        for (iPlayer& player : m_players) {
            if (!player.IsDefeatPending()) {
                continue;
            }
            // Cleared before DefeatPlayer, which can return without deleting the player; a flag
            // left set would then keep this loop running forever.
            player.SetDefeatPending(false);
            if (player.Heroes().IsEmpty() && player.Castles().IsEmpty()) {
                DefeatPlayer(&player);
                again = true; // the list has changed under the loop
                break;
            }
        }
    }
}

void iGameWorld::DefeatPlayer(iPlayer* player)
{
    // What the player owned stays in the game without an owner, moved to the world's own lists.
    while (iOwnable* ownable = player->Ownables().First()) {
        player->Ownables().Unlink(ownable);
        ownable->SetOwner(nullptr);
        m_ownables.PushBack(ownable);
    }
    while (iCastle* castle = player->Castles().First()) {
        player->RemoveCastle(castle);
        castle->SetOwner(nullptr);
        m_castles.PushBack(castle);
    }
    // The saved game names only players in the game.
    for (iVisitable& visitable : m_visitables) {
        visitable.ForgetPlayer(player->GetId());
    }
    const bool wasActive = player == m_activePlayer;
    const bool wasCurrent = player == m_curPlayer;
    m_sink->OnPlayerVanquished(player->GetId());
    iPlayer* nextHuman = nullptr;
    if (wasActive) {
        nextHuman = FindHuman(m_players, player);
        m_sink->OnDefeat(!nextHuman);
        if (!nextHuman) {
            return; // the game ends: the game object goes back to the main menu
        }
    }
    if (wasCurrent) {
        // Must run before the deletion, because it steps on from this player. If the player was
        // last in the list, this also starts the new day.
        NextPlayer();
    }
    // NextPlayer may already have handed the device to the human whose turn has come; then no
    // second hand-over is wanted.
    if (wasActive && m_activePlayer == player) {
        SetActiveHuman(nextHuman, false);
    }
    // Neither pointer may outlive the player deleted below.
    if (m_activePlayer == player) {
        m_activePlayer = nullptr;
    }
    if (m_curPlayer == player) {
        m_curPlayer = nullptr; // it was the only player
    }
    m_players.Delete(player);
    if (m_players.GetCount() == 1) {
        m_sink->OnVictory();
    }
}

void iGameWorld::Process(int32_t elapsed)
{
    RunPendingDefeats();
    if (m_curPlayer) {
        m_curPlayer->Process(elapsed);
    }
}

void iGameWorld::ApplyTimedEvents(iPlayer& player)
{
    for (const iTimedEvent& event : m_timedEvents) {
        if (!event.Fires(player.GetId(), m_day)) {
            continue;
        }
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            if (event.resources[res] != 0) {
                // An event can also take resources: a stock of 300 with an event of -500 ends at
                // 0, not at -200.
                player.Resources()[res] = std::max(0, SaturatedAdd(player.Resources()[res], event.resources[res]));
            }
        }
        if (player.GetType() == PT_HUMAN) {
            m_sink->ShowTimedEvent(player.GetId(), event);
        }
    }
}
