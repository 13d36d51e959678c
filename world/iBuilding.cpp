// SPDX-License-Identifier: GPL-3.0-or-later
// iBuilding: building, activation, the plain description and the factory of the building kinds.
#include "world/iBuilding.h"

#include "shell/iTextMgr.h"
#include "world/iBldDarkness.h"
#include "world/iBldDwelling.h"
#include "world/iBldGrowthBonus.h"
#include "world/iBldLibrary.h"
#include "world/iBldMageGuild.h"
#include "world/iBldManaVortex.h"
#include "world/iBldMysticPond.h"
#include "world/iBldOwnerStat.h"
#include "world/iBldTavern.h"
#include "world/iBldTreasury.h"
#include "world/iBldVisitBonus.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"

// Brings a building into play and supplies the defaults and the factory for the building kinds.
// Build sets the state, applies the owner's effects through OnBuilt and then activates. Activate
// and Load are the two ways to the activated flag: one performs the first-time set-up, the other
// relies on the saved state instead. Derived classes therefore end their Load with the base's, so
// that the set-up does not run over what they read.
void iBuilding::Build()
{
    m_state = BS_BUILT;
    OnBuilt();
    Activate();
}

void iBuilding::Activate()
{
    // The set-up must precede the hero's entry: a mage guild draws its spells here, and the hero
    // then learns them.
    OnActivate();
    if (iHero* hero = m_castle->GetVisitingHero()) {
        OnHeroEnter(*hero);
    }
    m_activated = 1;
}

uint32_t& iBuilding::Random() const
{
    // A reference to the world's own generator value, so every draw advances the sequence shared
    // by all buildings, even from a const method.
    return m_castle->World().Random();
}

iString iBuilding::GetDescription() const
{
    // The descriptions of the buildings without one of their own sit in three runs of the text table.
    int32_t text = 0;
    // Ids 41 to 55 map to texts 747 to 761, 62 to 64 to 763 to 765, and 66 to 73 to 766 to 773.
    // Other ids fall back to text 0.
    if (m_id >= 41 && m_id <= 55) {
        text = 706 + m_id;
    } else if (m_id >= 62 && m_id <= 64) {
        text = 701 + m_id;
    } else if (m_id >= 66 && m_id <= 73) {
        text = 700 + m_id;
    }
    return GameText(text);
}

bool iBuilding::Save(iDynBuffer& stream) const
{
    static_cast<void>(stream);
    return true;
}

bool iBuilding::Load(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(stream);
    static_cast<void>(context);
    m_activated = 1;
    return true;
}

// The id must be a valid index of gBuildingDesc. The caller owns the new building, which starts as
// BS_UNAVAILABLE and not activated.
std::unique_ptr<iBuilding> CreateBuilding(iCastle& castle, int32_t id)
{
    switch (gBuildingDesc[id].kind) {
    case BK_DWELLING:
        return std::make_unique<iBldDwelling>(castle, id);
    case BK_MAGE_GUILD:
        return std::make_unique<iBldMageGuild>(castle, id);
    case BK_TAVERN:
        return std::make_unique<iBldTavern>(castle, id);
    case BK_MAGIC_NODE:
        return std::make_unique<iBldMagicNode>(castle, id);
    case BK_INCOME:
        return std::make_unique<iBldIncome>(castle, id);
    case BK_VISIT_BONUS:
        return std::make_unique<iBldVisitBonus>(castle, id);
    case BK_GROWTH_BONUS:
        return std::make_unique<iBldGrowthBonus>(castle, id);
    case BK_LOOKOUT:
        return std::make_unique<iBldLookout>(castle, id);
    case BK_LIBRARY:
        return std::make_unique<iBldLibrary>(castle, id);
    case BK_MANA_VORTEX:
        return std::make_unique<iBldManaVortex>(castle, id);
    case BK_TREASURY:
        return std::make_unique<iBldTreasury>(castle, id);
    case BK_MYSTIC_POND:
        return std::make_unique<iBldMysticPond>(castle, id);
    case BK_NECRO_AMP:
        return std::make_unique<iBldNecroAmp>(castle, id);
    case BK_DARKNESS:
        return std::make_unique<iBldDarkness>(castle, id);
    // BK_PLAIN ends up here, and so does any kind without a case, which would then silently lack
    // its special behaviour.
    default:
        return std::make_unique<iBuilding>(castle, id);
    }
}
