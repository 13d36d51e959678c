// SPDX-License-Identifier: GPL-3.0-or-later
// Casting the adventure-map spells.
#include "world/iMapSpell.h"

#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <cstdlib>

namespace {

constexpr int32_t cChooseDestinationText = 46; // "Select a Destination"
constexpr int32_t cOkText = 3;
constexpr uint16_t cNoDestinationText = 156; // "There is nothing here to cast this spell upon."

bool HasHeroOnCell(const iGameWorld& world, const iCastle& castle)
{
    return DynamicCast<iHero>(world.GetCellObj(castle.GetPos())) != nullptr;
}

} // namespace

bool iVisionsSpell::Cast(iHero& hero) const
{
    hero.AddMapSpell(GetId(), Row(&hero).param1);
    return true;
}

bool iTownPortalSpell::Cast(iHero& hero) const
{
    iPlayer* owner = hero.GetOwner();
    if (!owner || owner->GetType() != PT_HUMAN) {
        return false;
    }
    iGameWorld& world = owner->World();
    iCastle* castle = nullptr;
    if (Row(&hero).param1 != 0) {
        castle = world.Sink().ChooseCastle(*owner, cChooseDestinationText, cOkText);
        // The dialog offers only the owner's castles with no hero on their cell; anything else is refused.
        if (castle && (castle->GetOwnerPlayer() != owner || HasHeroOnCell(world, *castle))) {
            castle = nullptr;
        }
    } else {
        castle = NearestCastle(hero);
        if (!castle || HasHeroOnCell(world, *castle)) {
            if (world.IsInteractive(owner)) {
                world.Sink().ShowMessage(iString(), iString(GameText(cNoDestinationText)), owner->GetId());
            }
            return false;
        }
    }
    if (!castle) {
        return false;
    }
    const iPoint from = hero.GetPos();
    const iPoint to = castle->GetPos();
    world.MoveHero(from, to);
    hero.SetPos(to);
    hero.SetFacing(static_cast<uint8_t>(castle->GetTemplate().GetHeroFacing()));
    // A route planned from the old cell leads nowhere from the new one.
    hero.ClearRoute();
    world.Sink().FocusHero(hero);
    world.Sink().OnHeroTeleport(hero, from, to);
    return true;
}

iCastle* iTownPortalSpell::NearestCastle(const iHero& hero)
{
    iCastle* nearest = nullptr;
    int32_t best = INT32_MAX;
    for (iCastle& castle : hero.GetOwner()->Castles()) {
        const int32_t distance =
            std::abs(castle.GetPos().x - hero.GetPos().x) + std::abs(castle.GetPos().y - hero.GetPos().y);
        if (distance < best) {
            best = distance;
            nearest = &castle;
        }
    }
    return nearest;
}
