// SPDX-License-Identifier: GPL-3.0-or-later
// The spell factory and what a caster brings to a spell.
#include "world/iSpell.h"

#include "world/iCombatSpell.h"
#include "world/iHero.h"
#include "world/iMapSpell.h"

#include <algorithm>

// Each spell owns MASTERY_COUNT consecutive texts, one per mastery, so the spell's id picks the
// block and the clamped mastery the text within it.
uint16_t iSpell::GetDescriptionText(int32_t mastery) const
{
    return static_cast<uint16_t>(cSpellDescriptionText + MASTERY_COUNT * m_id + std::clamp(mastery, 0, 3));
}

const iSpellMasteryRow& iSpell::Row(const iHero* hero) const
{
    return Desc().rows[GetSpellMastery(m_id, hero)];
}

// The id is tested before it indexes the table. A type without a class of its own falls out of the
// switch to the null at the end, so a new type needs a case here.
std::unique_ptr<iSpell> MakeSpell(uint16_t id)
{
    if (!IsSpellId(id)) {
        return nullptr;
    }
    switch (static_cast<SpellType>(gSpellDesc[id].type)) {
    case SPT_DAMAGE:
        return std::make_unique<iDamageSpell>(id);
    case SPT_EFFECT:
        return std::make_unique<iEffectSpell>(id);
    case SPT_DISRUPT:
        return std::make_unique<iDisruptSpell>(id);
    case SPT_RESURRECT:
        return std::make_unique<iResurrectSpell>(id);
    case SPT_SUMMON:
        return std::make_unique<iSummonSpell>(id);
    case SPT_DAMAGE_MODE:
        return std::make_unique<iDamageModeSpell>(id);
    case SPT_BLIND:
        return std::make_unique<iBlindSpell>(id);
    case SPT_EARTHQUAKE:
        return std::make_unique<iEarthquakeSpell>(id);
    case SPT_DISPEL:
        return std::make_unique<iDispelSpell>(id);
    case SPT_CURE:
        return std::make_unique<iCureSpell>(id);
    case SPT_TOWN_PORTAL:
        return std::make_unique<iTownPortalSpell>(id);
    case SPT_ANTI_MAGIC:
        return std::make_unique<iAntiMagicSpell>(id);
    case SPT_PRAYER:
        return std::make_unique<iPrayerSpell>(id);
    case SPT_VISIONS:
        return std::make_unique<iVisionsSpell>(id);
    case SPT_COUNT:
        break;
    }
    return nullptr;
}

// The school is added to STAT_MASTERY_AIR, so schools must be numbered in the order of the mastery
// stats. The clamp keeps the result a valid index for Row.
int32_t GetSpellMastery(uint16_t id, const iHero* hero)
{
    if (!hero) {
        return 0;
    }
    return std::clamp(hero->GetStat(STAT_MASTERY_AIR + gSpellDesc[id].school), 0, MASTERY_COUNT - 1);
}

uint8_t GetSpellCost(uint16_t id, const iHero* hero)
{
    const iSpellDesc& desc = gSpellDesc[id];
    // The discount is the same at every mastery above 0: a spell of level 2 costing 10 is cast for
    // 7. The table cost must be at least level + 1, or the narrowing to a byte would wrap.
    return GetSpellMastery(id, hero) > 0 ? static_cast<uint8_t>(desc.cost - (desc.level + 1)) : desc.cost;
}

// With power 5, p 10 and sorcery 15 the base is 50, the bonus 750 / 100 = 7 after truncation, and
// the result 57.
int32_t ScaledSpellPower(const iHero* hero, int32_t p)
{
    if (!hero) {
        return 0;
    }
    // Clamped between the steps so that no product passes 64 bits.
    const int64_t base = std::clamp<int64_t>(int64_t{std::max(hero->GetStat(STAT_POWER), 0)} * p, INT32_MIN, INT32_MAX);
    // The base already fits 32 bits, so its product with the stat fits 64; the second clamp makes
    // the narrowing keep the value.
    return static_cast<int32_t>(
        std::clamp<int64_t>(base + base * hero->GetStat(STAT_SORCERY) / 100, INT32_MIN, INT32_MAX));
}

int32_t SpellDuration(const iHero* hero)
{
    return hero ? std::max(hero->GetStat(STAT_POWER), 1) : 1;
}
