// SPDX-License-Identifier: GPL-3.0-or-later
// Artifact definitions: use rules, stat bonuses and the crown's bonuses by hero class.
#include "world/iArtifactTemplate.h"

#include "world/iHero.h"

uint16_t iArtifactTemplate::GetDescriptionText(const iHero* hero) const
{
    static_cast<void>(hero);
    return m_descText;
}

void iArtifactTemplate::Attach(iHero& hero) const
{
    static_cast<void>(hero);
}

void iArtifactTemplate::Detach(iHero& hero) const
{
    static_cast<void>(hero);
}

bool iArtifactTemplate::CanBeUsedBy(const iHero& hero) const
{
    if (m_minLevel != 0 && hero.GetLevel() < m_minLevel)
        return false;
    return m_requiredSkill == -1 || hero.HasSecSkill(m_requiredSkill);
}

void iStatArtifact::Attach(iHero& hero) const
{
    hero.GetDerivedStats() += m_deltas;
}

void iStatArtifact::Detach(iHero& hero) const
{
    hero.GetDerivedStats() -= m_deltas;
}

namespace {

struct iStatBonus
{
    int32_t stat;
    int32_t amount;
};

constexpr uint16_t cCrownName = 850;
constexpr uint16_t cCrownDescription = 925; // without a hero; 926 + class for a hero
constexpr int32_t cCrownSprite = 816;

// Gold income, the four primary skills, then two bonuses of the class; pairs of amount 0 change nothing.
constexpr iStatBonus cCrownBonuses[HERO_CLASS_COUNT][7] = {
    {{38, 5000}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {5, 20}, {34, 2}},  // Knight
    {{38, 5000}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {32, 30}, {26, 0}}, // Barbarian
    {{38, 5000}, {0, 4}, {1, 4}, {2, 6}, {3, 6}, {32, 0}, {26, 0}},  // Wizard
    {{38, 5000}, {0, 4}, {1, 4}, {2, 6}, {3, 6}, {32, 0}, {26, 0}},  // Warlock
    {{38, 5000}, {0, 4}, {1, 4}, {2, 6}, {3, 6}, {32, 0}, {26, 0}},  // Sorceress
    {{38, 5000}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {12, 15}, {26, 0}}, // Necromancer
};

} // namespace

iCrownArtifact::iCrownArtifact() : iArtifactTemplate(cCrownName, cCrownDescription, AK_CROWN, 5, 0, 0, -1, cCrownSprite)
{
}

uint16_t iCrownArtifact::GetDescriptionText(const iHero* hero) const
{
    if (!hero)
        return cCrownDescription;
    return uint16_t(cCrownDescription + 1 + hero->GetTemplate().heroClass);
}

void iCrownArtifact::Attach(iHero& hero) const
{
    Apply(hero, 1);
}

void iCrownArtifact::Detach(iHero& hero) const
{
    Apply(hero, -1);
}

void iCrownArtifact::Apply(iHero& hero, int32_t sign)
{
    for (const iStatBonus& bonus : cCrownBonuses[hero.GetTemplate().heroClass])
        hero.GetDerivedStats().Add(bonus.stat, sign * bonus.amount);
}
