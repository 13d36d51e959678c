// SPDX-License-Identifier: GPL-3.0-or-later
// The factories of the visitable templates: the map object each kind makes.
#include "world/iVisitTemplate.h"

#include "world/GameTables.h"
#include "world/iVisitable.h"

#include <utility>

template <VisitKind K> std::unique_ptr<iVisitable> iVisitTemplateOf<K>::CreateInstance(const iPoint& cell) const
{
    if constexpr (K == VK_DWELLING) {
        const int32_t creature = params.creature;
        return std::make_unique<iDwelling>(*this, cell, creature, gCreatureDesc[creature].growth);
    } else if constexpr (K == VK_WITCH_HUT) {
        return std::make_unique<iWitchHut>(*this, cell);
    } else if constexpr (K == VK_SHRINE) {
        return std::make_unique<iShrine>(*this, cell);
    } else if constexpr (K == VK_CREATURE_BANK) {
        return std::make_unique<iCreatureBank>(*this, cell);
    } else if constexpr (K == VK_GATE) {
        return std::make_unique<iGate>(*this, cell);
    } else if constexpr (K == VK_MILL) {
        return std::make_unique<iMill>(*this, cell);
    } else {
        return std::make_unique<iVisitable>(*this, cell, VisitKindHasOwnDialogs(K));
    }
}

namespace {

template <int32_t... K>
std::unique_ptr<iVisitTemplate> MakeOfKind(int32_t kind, uint16_t nameText, uint16_t index, uint16_t firstText,
                                           uint16_t repeatText, std::integer_sequence<int32_t, K...>)
{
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
    return MakeOfKind(kind, nameText, index, firstText, repeatText, std::make_integer_sequence<int32_t, VK_COUNT>());
}
