// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in turn: heroes walk toward random reachable cells.
#include "tools/headless/StandInTurn.h"

#include "shell/RandomUpTo.h"
#include "tools/headless/StandInCastles.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <algorithm>

void iStandInTurn::Tick(iPlayer& player)
{
    iHero* hero = nullptr;
    int32_t index = 0;
    for (iHero& candidate : player.Heroes()) {
        if (index++ == m_next) {
            hero = &candidate;
            break;
        }
    }
    if (!hero) {
        WorkCastles(player);
        player.World().NextPlayer();
        return;
    }
    ++m_next;
    iGameWorld& world = player.World();
    // First the cell of an object the owner knows (a construction to visit, a castle to take, an item, a
    // monster or a hero to meet), then cells near the hero, which its owner has most likely explored: a route
    // can only lead there.
    const iObjectSet& known = player.KnownObjects();
    if (!known.IsEmpty()) {
        const iPoint target = MapObjectCell(*known.ValueAt(static_cast<uint32_t>(
            RandomUpTo(*m_random, static_cast<int32_t>(std::min<uint32_t>(known.Size(), 0x7FFE))))));
        if (target != hero->GetPos() && ChebyshevDist(target, hero->GetPos()) <= cReach) {
            hero->FindPath(hero->Route(), target);
        }
    }
    for (int32_t t = 0; t < cTries && hero->Route().IsEmpty(); ++t) {
        const iPoint pos = hero->GetPos();
        const int32_t x = std::clamp(pos.x + RandomUpTo(*m_random, 2 * cReach + 1) - cReach, 0, world.GetWidth() - 1);
        const int32_t y = std::clamp(pos.y + RandomUpTo(*m_random, 2 * cReach + 1) - cReach, 0, world.GetHeight() - 1);
        if (iPoint{x, y} != pos) {
            hero->FindPath(hero->Route(), {x, y});
        }
    }
    if (!hero->Route().IsEmpty()) {
        hero->Step(); // the driver's game takes every step at once: the hero walks as far as it can today
    }
}

void iStandInPlayer::Process(int32_t)
{
    m_turn.Tick(*this);
}

void iStandInPlayer::OnStartTurn(bool newWeek, bool skipTimedEvents)
{
    iAIPlayer::OnStartTurn(newWeek, skipTimedEvents);
    m_turn.Begin();
}
