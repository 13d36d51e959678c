// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's fixed rule for hiring, building and recruiting.
#include "tools/headless/StandInCastles.h"

#include "world/iBldDwelling.h"
#include "world/iBldTavern.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

// Each castle is worked in full before the next, with hiring first, then building, then
// recruiting, so whatever an earlier step spends is no longer there for a later one.
void WorkCastles(iPlayer& player)
{
    for (iCastle& castle : player.Castles()) {
        iBldTavern* tavern = castle.GetTavern(true);
        if (player.Heroes().IsEmpty() && tavern) {
            tavern->HireHero();
        }
        for (uint32_t index = 0; index < castle.Buildings().GetCount(); ++index) {
            if (castle.Buildings().At(index)->GetState() == BS_AVAILABLE) {
                castle.BuildByIndex(index);
                break;
            }
        }
        // The index is compared before it is decremented, so three buildings are visited as 2, 1,
        // 0, and an empty list ends at once although the index is unsigned.
        for (uint32_t index = castle.Buildings().GetCount(); index-- > 0;) {
            iBldDwelling* dwelling = DynamicCast<iBldDwelling>(castle.Buildings().At(index));
            if (dwelling && dwelling->IsBuilt()) {
                dwelling->Recruit(castle.Garrison(), dwelling->Affordable());
            }
        }
    }
}
