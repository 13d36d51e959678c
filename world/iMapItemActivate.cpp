// SPDX-License-Identifier: GPL-3.0-or-later
// iMapItem: what a hero who steps on a pick-up item meets and gets, kind by kind.
#include "world/iMapItem.h"

#include "shell/iTextMgr.h"
#include "world/InlineIcons.h"
#include "world/SpellTable.h"
#include "world/iAIPlayer.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Carries out a hero's step onto an item. Activate shows the message, deals with guards and only
// then calls the kind's Give, whose result says whether the item is used up. Each Give changes the
// hero or the owning player directly, and the interactive flag decides whether the world's sink
// shows dialogs, floating text and sounds. Where a choice is needed and nobody is at the device,
// chests and lamps turn to the computer player. The hero needs an owner throughout, since the
// world, the sink and the player's id are reached through it.
constexpr int32_t cGuardText = 466;
constexpr int32_t cSpellScrollText = 464;
constexpr int32_t cGenie = 39;
constexpr int32_t cGuardPassSound = 12;

iGameWorld& WorldOf(const iHero& hero)
{
    return hero.GetOwner()->World();
}

// The cast relies on each player of type PT_COMPUTER being an iAIPlayer. Other owners, or none,
// give null, which callers must test.
iAIPlayer* ComputerOwner(const iHero& hero)
{
    iPlayer* owner = hero.GetOwner();
    return owner && owner->GetType() == PT_COMPUTER ? static_cast<iAIPlayer*>(owner) : nullptr;
}

void AddFloatText(const iHero& hero, const iPoint& cell, const iString& text)
{
    WorldOf(hero).Sink().AddFloatText(text, cell);
}

// Callers must widen to 64 bits before they add or multiply; a sum already overflowed in 32 bits
// could not be rescued here. Negative values become 0.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

} // namespace

// Returns false both when the fight is declined and when a battle starts, so the item stays on the
// map in either case. Give is reached only with no guards left, so a later call after a won battle
// must find them empty.
bool iMapItem::Activate(iHero& hero, bool interactive, bool showMessage)
{
    iGameSink& sink = WorldOf(hero).Sink();
    const int32_t colour = hero.GetOwner()->GetId();
    if (interactive && showMessage && !m_message.Empty()) {
        sink.ShowMessage(iString(), m_message, colour);
    }
    if (!m_guards.IsEmpty()) {
        constexpr int32_t cListingMode = 2; // exact counts
        // Only an interactive hero is asked; otherwise the battle starts at once.
        if (interactive && !sink.AskFightGuards(GameText(GetNameText()), m_guards, -1, cListingMode)) {
            return false;
        }
        LaunchBattle(iBattleInfo(WorldOf(hero), hero, *this));
        return false;
    }
    const bool taken = Give(hero, interactive);
    // Depends on the order of MapItemKind: the lamp and the key guard come after the scroll and
    // play their own sounds in Give. A new kind placed before them would get the pick-up sound
    // too.
    if (taken && interactive && m_kind <= MIK_SPELL_SCROLL) {
        sink.PlaySound(PickUpSound());
    }
    return taken;
}

// Gives sounds 7 to 11, fixed by the cell: at (3, 4) the sum 7 leaves 2, so sound 9 plays.
int32_t iMapItem::PickUpSound() const
{
    return 7 + (GetPos().x + GetPos().y) % 5;
}

bool iMapItemResource::Give(iHero& hero, bool interactive)
{
    hero.GetOwner()->AddResource(m_resource, m_amount);
    if (interactive) {
        AddFloatText(hero, GetPos(), iString(u"+%d#I%04X", m_amount, cResourceIcon + m_resource));
    }
    return true;
}

bool iMapItemManaCrystal::Give(iHero& hero, bool interactive)
{
    // Beyond the hero's maximum.
    hero.SetSpellPoints(Saturate(int64_t{hero.GetSpellPoints()} + m_amount));
    if (interactive) {
        AddFloatText(hero, GetPos(), iString(u"+%d#I%04X", m_amount, cManaIcon));
    }
    return true;
}

// Gold and the second resource are credited separately, so both add up if the record names gold as
// the resource. The text uses cResourceIcon without an offset for gold.
bool iMapItemCampfire::Give(iHero& hero, bool interactive)
{
    iPlayer& owner = *hero.GetOwner();
    owner.AddResource(RES_GOLD, m_gold);
    owner.AddResource(m_resource, m_amount);
    if (interactive) {
        AddFloatText(hero, GetPos(),
                     iString(u"+%d#I%04X +%d#I%04X", m_gold, cResourceIcon, m_amount, cResourceIcon + m_resource));
    }
    return true;
}

// A value of 1001 gives 1001 + 250 = 1251, as the quarter is rounded down. The sum is made in 64
// bits and capped at INT32_MAX.
int32_t iMapItemChest::GoldAmount() const
{
    return Saturate(int64_t{m_value} + m_value / 4);
}

// Learning counts as a percentage: value 1000 with learning 25 gives 1250. The product is widened
// first, since it can exceed 32 bits long before the final result does.
int32_t iMapItemChest::ExperienceAmount(const iHero& hero) const
{
    return Saturate(int64_t{m_value} + int64_t{m_value} * hero.GetStat(STAT_LEARNING) / 100);
}

// Without interaction the computer player picks the reward, and the chest is used up whatever it
// picks. An interactive hero gets either gold or experience, never both.
bool iMapItemChest::Give(iHero& hero, bool interactive)
{
    if (!interactive) {
        if (iAIPlayer* computer = ComputerOwner(hero)) {
            computer->ChooseChestReward(hero, *this);
        }
        return true;
    }
    if (WorldOf(hero).Sink().ChooseTreasure(hero, *this) == ChestChoice::Gold) {
        hero.GetOwner()->AddResource(RES_GOLD, GoldAmount());
        AddFloatText(hero, GetPos(), iString(u"+%d#I%04X", GoldAmount(), cResourceIcon));
    } else if (const int32_t experience = ExperienceAmount(hero); experience != 0) {
        hero.AddExperience(experience);
    }
    return true;
}

bool iMapItemArtifact::Give(iHero& hero, bool interactive)
{
    const uint16_t id = static_cast<uint16_t>(m_artifact);
    if (interactive) {
        WorldOf(hero).Sink().ShowArtifactFound(id, hero);
    }
    // Worn or stowed as the owner's kind of player places it.
    hero.ReceiveArtifact(id);
    return true;
}

bool iMapItemSpellScroll::Give(iHero& hero, bool interactive)
{
    if (interactive) {
        WorldOf(hero).Sink().ShowPictureMessage(GameText(cSpellScrollText),
                                                iString(GameText(470), GameText(SpellNameText(m_spell))),
                                                cSpellSprite + m_spell, hero.GetOwner()->GetId());
    }
    // A scroll teaches its spell whatever the hero's wisdom.
    hero.LearnSpell(static_cast<uint16_t>(m_spell), true);
    return true;
}

// Works on a copy of the stack, so m_count changes only when recruiting reports success. The lamp
// stays on the map until the count reaches 0.
bool iMapItemLamp::Give(iHero& hero, bool interactive)
{
    iArmyStack offer{cGenie, m_count};
    if (interactive) {
        if (WorldOf(hero).Sink().Recruit(offer, hero.Army(), hero.GetOwner()->GetId())) {
            // Here offer.count is read as what remains, while the computer branch below reads it
            // as what was taken: with 5 in the lamp and offer.count 2, this leaves 2 and the other
            // leaves 3. Both clamps keep the count between 0 and its old value.
            m_count = std::clamp(offer.count, 0, m_count);
            if (m_count == 0) {
                WorldOf(hero).Sink().PlaySound(PickUpSound());
            }
        }
    } else if (iAIPlayer* computer = ComputerOwner(hero); computer && computer->RecruitStack(hero.Army(), offer)) {
        m_count -= std::clamp(offer.count, 0, m_count);
    }
    return m_count == 0;
}

bool iMapItemKeyGuard::Give(iHero& hero, bool interactive)
{
    // The shift binds tighter than the &, so this tests bit m_key of the mask: mask 5 holds keys 0
    // and 2 but not key 1.
    const bool hasKey = (hero.GetOwner()->GetKeyMask() >> m_key & 1) != 0;
    // Without interaction the key alone decides, with no question and no sound.
    if (!interactive) {
        return hasKey;
    }
    iGameSink& sink = WorldOf(hero).Sink();
    const int32_t colour = hero.GetOwner()->GetId();
    if (!hasKey) {
        sink.ShowMessage(GameText(cGuardText), GameText(468), colour);
        return false;
    }
    if (!sink.AskQuestion(GameText(cGuardText), GameText(467), colour)) {
        return false;
    }
    sink.PlaySound(cGuardPassSound);
    return true;
}
