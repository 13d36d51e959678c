// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: the castle a computer player's hero flees to.
#include "world/iAIPlayer.h"

#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

iCastle* iAIPlayer::FindBestCastle(const iHero& hero)
{
    static_cast<void>(hero);
    for (iCastle& castle : Castles()) {
        if (!DynamicCast<iHero>(World().GetCellObj(castle.GetPos()))) {
            return &castle;
        }
    }
    return nullptr;
}
