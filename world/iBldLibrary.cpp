// SPDX-License-Identifier: GPL-3.0-or-later
// iBldLibrary: the monthly restock of the castle's mage guilds.
#include "world/iBldLibrary.h"

#include "world/iBldMageGuild.h"
#include "world/iCastle.h"
#include "world/iWeekInfo.h"

void iBldLibrary::NewWeek(const iWeekInfo& week)
{
    if (!week.newMonth) {
        return;
    }
    for (iBuilding* building : m_castle->Buildings()) {
        iBldMageGuild* guild = DynamicCast<iBldMageGuild>(building);
        if (guild && guild->IsBuilt()) {
            guild->Restock();
        }
    }
}
