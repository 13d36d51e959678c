// SPDX-License-Identifier: GPL-3.0-or-later
// How a hero grows: experience and levels, rewards, learning and casting spells, necromancy and spoils.
#include "world/iHero.h"

#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/HeroLevels.h"
#include "world/iAIPlayer.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapSpell.h"
#include "world/iPlayer.h"
#include "world/iReward.h"

#include <algorithm>

namespace {

// Applies everything a hero gains to its stats, skills, spell book, army and artifacts.
// ApplyReward passes most reward types on to the method that also serves direct callers, and
// AddExperience drives LevelUp until the level matches the experience. The owner is the way to the
// world with its random generator, game data and sink, so without one casting and digging are
// refused and levels wait. Human and computer owners take different branches where a choice or a
// display is needed. Sums are formed in 64 bits and clamped before they are stored.
constexpr int32_t cLevelUpSound = 2;
constexpr int32_t cDigSound = 5;
constexpr int32_t cExperienceIcon = 89;
constexpr int32_t cCrownPicture = 816;
constexpr int32_t cSkeleton = 30;
constexpr int32_t cMummy = 32;
constexpr int32_t cNecromancySkill = 9;

constexpr uint16_t cNoManaText = 155;         // "Not enogh mana to cast the spell."
constexpr uint16_t cNoTargetText = 156;       // "There is nothing here to cast this spell upon."
constexpr uint16_t cTooTiredText = 162;       // "Your hero is too tired to cast this spell today. ..."
constexpr uint16_t cDigTomorrowText = 169;    // "Digging for artifacts requires an entire day, ..."
constexpr uint16_t cDigClearGroundText = 170; // "Try searching on clear ground."
constexpr uint16_t cCrownFoundText = 171;     // "Congratulations! ... uncovered the Conqueror's Crown."
constexpr uint16_t cNothingFoundText = 172;   // "Nothing here. Where could it be?"

// Morale and luck from a reward are marked apart from the effects of visitable constructions, which carry
// cVisitEffectSource.
constexpr uint32_t cRewardEffectSource = 0x40000000u;

int32_t ClampToInt32(int64_t value, int64_t low = INT32_MIN)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, INT32_MAX));
}

} // namespace

// A negative amount can bring experience down to 0 but never takes a level back.
void iHero::AddExperience(int32_t amount)
{
    m_experience = ClampToInt32(int64_t{m_experience} + amount, 0);
    if (!m_owner) {
        return;
    }
    iGameWorld& world = m_owner->World();
    // No experience reaches the level past cMaxHeroLevel, so the loop ends there at the latest.
    while (m_experience >= ExpForLevel(int64_t{m_level} + 1)) {
        // LevelUp raises m_level, which moves the loop on; one large award can pass several
        // levels, each with its own offer.
        LevelUp(world);
    }
    if (IsInteractive() && amount > 0) {
        // Shows the amount awarded, even if saturation stored less. The icon is written as four
        // hex digits: 500 gives "+500#I0059".
        world.Sink().AddFloatText(iString(u"+%d#I%04X", amount, cExperienceIcon), GetPos());
    }
}

void iHero::LevelUp(iGameWorld& world)
{
    ++m_level;
    // The offer is drawn from the skills as they stand before this level adds one, so a second
    // level in the same award sees the first one's choice.
    const iLevelUpOffer offer = DrawLevelUpOffer(world.Random(), GetClass(), m_skills);
    AddBaseStat(offer.primary, 1);
    int32_t skill = -1;
    if (IsInteractive()) {
        world.Sink().PlaySound(cLevelUpSound);
        skill = world.Sink().ChooseLevelUpSkill(*this, offer);
        // An answer outside the offer counts as no choice, so the sink cannot add a skill that was
        // not offered.
        if (skill != offer.first && skill != offer.second) {
            skill = -1;
        }
    } else if (offer.first != -1 && offer.second != -1) {
        // This draw is made only when both skills are on offer; with a single one the generator is
        // not advanced here.
        skill = RandomUpTo(world.Random(), 2) == 0 ? offer.first : offer.second;
    } else {
        // Takes whichever skill is left, or -1 when the offer has neither.
        skill = offer.first != -1 ? offer.first : offer.second;
    }
    if (skill != -1) {
        m_skills.AddOrRaise(skill);
    }
}

void iHero::AddBaseStat(int32_t stat, int32_t amount)
{
    if (IsStatIndex(stat)) {
        // For example, 32760 + 10 is stored as 32767.
        m_base[stat] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_base[stat]} + amount, INT16_MIN, INT16_MAX));
    }
}

bool iHero::CanLearnSpell(uint16_t spell) const
{
    // The id test comes first because it guards the table index. With a wisdom stat of 1 the limit
    // is 3, so level values up to 2 can be learned.
    return IsSpellId(spell) && int64_t{gSpellDesc[spell].level} < int64_t{GetStat(STAT_WISDOM)} + 2;
}

bool iHero::LearnSpell(uint16_t spell, bool anyLevel)
{
    // anyLevel lifts only the level limit; an invalid id or a spell already known still returns
    // false.
    if (!IsSpellId(spell) || m_spellBook.Knows(spell) || (!anyLevel && !CanLearnSpell(spell))) {
        return false;
    }
    m_spellBook.AddKnown(spell);
    return true;
}

void iHero::ApplyReward(const iReward& reward)
{
    switch (reward.type) {
    case RIT_RESOURCE:
        if (m_owner && reward.parameter >= 0 && reward.parameter < RES_COUNT) {
            m_owner->AddResource(reward.parameter, reward.amount);
        }
        break;
    case RIT_EXPERIENCE:
        AddExperience(reward.amount);
        break;
    case RIT_SPELL_POINTS:
        // Only the lower end is limited to 0; MaxSpellPoints is not applied, so a reward may lift
        // the hero above it.
        m_spellPoints = ClampToInt32(int64_t{m_spellPoints} + reward.amount, 0);
        break;
    case RIT_TRAVEL_POINTS:
        m_travelPoints = ClampToInt32(int64_t{m_travelPoints} + reward.amount, 0);
        break;
    case RIT_MORALE:
    case RIT_LUCK:
        // Adding the reward type gives morale and luck different sources, so the two can be told
        // apart.
        m_effects.Add({cRewardEffectSource + static_cast<uint32_t>(reward.type),
                       reward.type == RIT_MORALE ? STAT_MORALE : STAT_LUCK, ED_BATTLE, reward.amount});
        break;
    case RIT_PRIMARY_SKILL:
        AddBaseStat(reward.parameter, reward.amount);
        break;
    case RIT_ARTIFACT:
        // The range is checked before narrowing; otherwise 65536 would turn into artifact 0.
        if (reward.parameter >= 0 && reward.parameter <= UINT16_MAX) {
            ReceiveArtifact(static_cast<uint16_t>(reward.parameter));
        }
        break;
    case RIT_SPELL:
        if (reward.parameter >= 0 && reward.parameter <= UINT16_MAX) {
            LearnSpell(static_cast<uint16_t>(reward.parameter), false);
        }
        break;
    case RIT_CREATURES:
        if (m_owner && IsCreatureType(reward.parameter) && reward.amount > 0) {
            const iArmyStack stack{reward.parameter, reward.amount};
            if (m_owner->GetType() != PT_HUMAN) {
                // A computer player's army takes the stack through its own routine, while a human
                // is asked to make room only if AddCreatures fails.
                iAIPlayer::AddStack(m_army, stack);
            } else if (!m_army.AddCreatures(stack.type, stack.count)) {
                m_owner->World().Sink().MakeRoomInArmy(*this, stack);
            }
        }
        break;
    default:
        break;
    }
}

void iHero::TellOwner(uint16_t text) const
{
    if (IsInteractive()) {
        m_owner->World().Sink().ShowMessage(iString(), iString(GameText(text)), m_owner->GetId());
    }
}

bool iHero::CastMapSpell(uint16_t spell)
{
    if (!m_owner) {
        return false;
    }
    // Stays null for a spell the hero does not know and for one that is not an iMapSpell; both are
    // refused with cNoTargetText.
    const iMapSpell* mapSpell =
        m_spellBook.Knows(spell) ? DynamicCast<iMapSpell>(m_owner->World().GetData().GetSpell(spell)) : nullptr;
    const uint8_t cost = mapSpell ? GetSpellCost(spell, this) : 0;
    // The first matching reason wins, and 0 means none. The one cost is held against both pools:
    // at cost 8, with 5 travel and 3 spell points, the hero is reported as too tired.
    const uint16_t refusal = !mapSpell               ? cNoTargetText
                             : m_travelPoints < cost ? cTooTiredText
                             : m_spellPoints < cost  ? cNoManaText
                                                     : 0;
    if (refusal != 0) {
        TellOwner(refusal);
        return false;
    }
    if (!mapSpell->CanCast(*this) || !mapSpell->Cast(*this)) {
        return false;
    }
    // The cost was fixed before the cast, so nothing the spell changes can alter the charge.
    m_spellPoints -= cost;
    m_travelPoints -= cost;
    return true;
}

int32_t iHero::RaiseUndead(int32_t fallen)
{
    const int32_t percent = GetStat(STAT_NECROMANCY);
    // Both the stat and the skill are needed: a necromancy bonus alone raises nothing. Ruling out
    // fallen <= 0 also keeps the clamp below valid, as its upper bound is then at least 1.
    if (percent <= 0 || fallen <= 0 || !m_skills.Has(cNecromancySkill)) {
        return 0;
    }
    // At 30 percent, 50 fallen give 15. At 10 percent, 7 fallen give 0, which is lifted to 1, and
    // a percentage above 100 never raises more than fell.
    const auto raised = static_cast<int32_t>(std::clamp<int64_t>(int64_t{fallen} * percent / 100, 1, fallen));
    const int32_t type = HasCrownPower(4) ? cMummy : cSkeleton;
    if (m_owner && IsInteractive()) {
        m_owner->World().Sink().ShowNecromancy(m_owner->GetId(), type, raised);
    }
    m_army.AddCreatures(type, raised);
    return raised;
}

void iHero::ReceiveArtifact(uint16_t artifact)
{
    // The artifact definitions are reached through the owner's world, so without an owner the id
    // is stowed as it is.
    if (!m_owner) {
        m_artifacts.AddToBackpack(artifact);
        return;
    }
    const iArtifactMgr& definitions = m_owner->World().GetData().GetArtifacts();
    if (m_owner->GetType() == PT_HUMAN) {
        m_artifacts.EquipOrStash(definitions, artifact);
    } else {
        m_artifacts.EquipBest(definitions, artifact);
    }
}

void iHero::ReceiveArtifacts(const iDynArray<uint16_t>& artifacts)
{
    if (m_owner && m_owner->GetType() == PT_HUMAN) {
        m_owner->World().Sink().ShowCapturedArtifacts(*this, artifacts);
    }
    // The list must not be this hero's own backpack, since receiving can append to that while the
    // loop runs.
    for (uint16_t artifact : artifacts) {
        ReceiveArtifact(artifact);
    }
}

bool iHero::Dig()
{
    if (!m_owner) {
        return false;
    }
    iGameWorld& world = m_owner->World();
    if (!m_notMoved || !world.IsFreeLand(GetPos())) {
        // A hero that has moved is told to dig tomorrow even if the ground is unsuitable too.
        // Neither refusal costs travel points.
        TellOwner(m_notMoved ? cDigClearGroundText : cDigTomorrowText);
        return false;
    }
    if (IsInteractive()) {
        world.Sink().PlaySound(cDigSound);
    }
    // Spent before the outcome is known, so an unsuccessful dig uses up the day as well.
    m_travelPoints = 0;
    // There is one crown: a hole dug again where it lay gives nothing.
    const bool foundBefore = world.IsUltimateFound() != 0;
    // Dig stands first in the condition, so the hole is dug even if the crown was found earlier.
    if (!world.Dig(GetPos()) || foundBefore) {
        TellOwner(cNothingFoundText);
        return false;
    }
    // Calls EquipBest directly instead of ReceiveArtifact, so the crown can replace a cheaper worn
    // artifact for a human's hero too.
    m_artifacts.EquipBest(world.GetData().GetArtifacts(), cCrownArtifact);
    if (IsInteractive()) {
        world.Sink().ShowPictureMessage(iString(), iString(GameText(cCrownFoundText)), cCrownPicture, m_owner->GetId());
    }
    return true;
}
