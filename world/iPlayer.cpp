// SPDX-License-Identifier: GPL-3.0-or-later
// The player: construction, its heroes, castles and constructions.
#include "world/iPlayer.h"

#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

#include <numeric>

iPlayer::iPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation)
    : m_world(&world), m_allowed(allowed), m_id(id), m_nation(nation)
{
    m_fog.Init(world.GetWidth(), world.GetHeight(), true);
    // A valid order until a map or saved game gives one: the pieces in ascending order.
    std::iota(m_puzzle.begin(), m_puzzle.end(), uint8_t{0});
}

iPlayer::~iPlayer()
{
    m_heroes.DeleteAll();
    m_ownables.DeleteAll();
    m_castles.DeleteAll();
}

void iPlayer::AddCastle(iCastle* castle)
{
    m_castles.PushBack(castle);
    if (!m_curCastle) {
        m_curCastle = castle;
    }
}

void iPlayer::AddOwnable(iOwnable* ownable)
{
    m_ownables.PushBack(ownable);
}

void iPlayer::AddHero(iHero* hero)
{
    m_heroes.PushBack(hero);
    if (!m_curHero) {
        m_curHero = hero;
    }
}

void iPlayer::RemoveHero(iHero* hero)
{
    m_heroes.Unlink(hero);
    if (m_curHero == hero) {
        m_curHero = m_heroes.First();
    }
}

void iPlayer::SelectHeroById(uint16_t id)
{
    for (iHero& hero : m_heroes) {
        if (hero.GetId() == id) {
            m_curHero = &hero;
            return;
        }
    }
}
