// SPDX-License-Identifier: GPL-3.0-or-later
// The factories of the visitable templates: the map object each kind makes.
#include "world/iVisitTemplate.h"

#include "world/GameTables.h"
#include "world/iCreatureBank.h"
#include "world/iDwelling.h"
#include "world/iGate.h"
#include "world/iKeymaster.h"
#include "world/iMill.h"
#include "world/iObelisk.h"
#include "world/iShrine.h"
#include "world/iVisitExperience.h"
#include "world/iVisitMoraleLuck.h"
#include "world/iVisitPrimarySkills.h"
#include "world/iVisitSpellPoints.h"
#include "world/iVisitTravelBonus.h"
#include "world/iWitchHut.h"

#include <utility>

// Turns a kind number read at run time into a template class, and a template into its map object.
// MakeVisitTemplate picks the iVisitTemplateOf class whose kind matches; that class's
// CreateInstance then settles the object type at compile time. A new kind with its own object
// class needs a branch here.
template <VisitKind K>
std::unique_ptr<iVisitable> iVisitTemplateOf<K>::CreateInstance(iGameWorld& world, const iPoint& cell) const
{
    if constexpr (K == VK_TRAVEL_BONUS) {
        return std::make_unique<iVisitTravelBonus>(world, *this, cell);
    } else if constexpr (K == VK_EXPERIENCE) {
        return std::make_unique<iVisitExperience>(world, *this, cell);
    } else if constexpr (K == VK_SPELL_POINTS) {
        return std::make_unique<iVisitSpellPoints>(world, *this, cell);
    } else if constexpr (K == VK_MORALE_LUCK) {
        return std::make_unique<iVisitMoraleLuck>(world, *this, cell);
    } else if constexpr (K == VK_PRIMARY_SKILLS) {
        return std::make_unique<iVisitPrimarySkills>(world, *this, cell);
    } else if constexpr (K == VK_OBELISK) {
        return std::make_unique<iObelisk>(world, *this, cell);
    } else if constexpr (K == VK_DWELLING) {
        // Compiles only because the branches of other kinds are discarded: the params of other
        // kinds have no creature member. The creature must be set in params before this call, as
        // its growth is looked up now and handed to the dwelling.
        const int32_t creature = params.creature;
        return std::make_unique<iDwelling>(world, *this, cell, creature, gCreatureDesc[creature].growth);
    } else if constexpr (K == VK_WITCH_HUT) {
        return std::make_unique<iWitchHut>(world, *this, cell);
    } else if constexpr (K == VK_SHRINE) {
        return std::make_unique<iShrine>(world, *this, cell);
    } else if constexpr (K == VK_CREATURE_BANK) {
        return std::make_unique<iCreatureBank>(world, *this, cell);
    } else if constexpr (K == VK_GATE) {
        return std::make_unique<iGate>(world, *this, cell);
    } else if constexpr (K == VK_KEYMASTER) {
        return std::make_unique<iKeymaster>(world, *this, cell);
    } else if constexpr (K == VK_NEXT_LEVEL) {
        return std::make_unique<iVisitNextLevel>(world, *this, cell);
    } else if constexpr (K == VK_MILL) {
        return std::make_unique<iMill>(world, *this, cell);
    } else {
        // Plain constructions and signs: the hero joins the visitors.
        static_assert(!VisitKindHasOwnDialogs(K));
        // Plain constructions and signs end up here. The assertion stops the build if a kind
        // marked as having its own dialogs lacks a branch, instead of quietly making it a plain
        // object. The false argument leaves the template's texts to Visit.
        return std::make_unique<iVisitable>(world, *this, cell, false);
    }
}

namespace {

// Bridges a run-time number to a template argument by comparing kind with each K of the sequence.
// For kind 12 only K = 12 matches, which makes an iVisitTemplateOf<VK_GATE>.
template <int32_t... K>
std::unique_ptr<iVisitTemplate> MakeOfKind(int32_t kind, uint16_t nameText, uint16_t index, uint16_t firstText,
                                           uint16_t repeatText, std::integer_sequence<int32_t, K...>)
{
    // Stays null when no K matches, which is how an unknown kind is reported.
    std::unique_ptr<iVisitTemplate> result;
    ((kind == K
          ? void(result = std::make_unique<iVisitTemplateOf<VisitKind(K)>>(nameText, index, firstText, repeatText))
          : void()),
     ...);
    return result;
}

} // namespace

std::unique_ptr<iVisitTemplate> MakeVisitTemplate(int32_t kind, uint16_t nameText, uint16_t index, uint16_t firstText,
                                                  uint16_t repeatText)
{
    // The sequence runs from 0 to VK_COUNT - 1, so a kind added to the enum before VK_COUNT is
    // covered without a change here.
    return MakeOfKind(kind, nameText, index, firstText, repeatText, std::make_integer_sequence<int32_t, VK_COUNT>());
}
