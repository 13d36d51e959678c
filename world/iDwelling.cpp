// SPDX-License-Identifier: GPL-3.0-or-later
// iDwelling: recruiting at a map dwelling, its weekly growth and its state.
#include "world/iDwelling.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/RecordValues.h"
#include "world/iAIPlayer.h"
#include "world/iBldDwelling.h"
#include "world/iGameSink.h"
#include "world/iHero.h"

namespace {

// Lets heroes recruit a dwelling's one creature type and keeps m_available, the count still on
// offer. Activate turns a hero away when that count is zero, otherwise it takes the human or the
// computer path. Both paths give low-level creatures away and put higher ones through a recruiting
// call, then lower the count. DrawContents starts it at one week's growth, NewWeek recomputes it,
// and it is the only value saved.
constexpr int32_t cCreatureSprite = 844; // + creature type
constexpr int32_t cFreeLevels = 2;       // creatures of levels 1 and 2 join for free

} // namespace

void iDwelling::Activate(iHero& hero, bool interactive)
{
    if (m_available == 0) {
        if (interactive) {
            ShowMessage(hero, Name(),
                        iString(GameText(591), GameText(CreatureText(m_creature, iCreatureForm::Plural))));
        }
        return;
    }
    if (interactive) {
        ActivateHuman(hero);
    } else {
        ActivateComputer(hero);
    }
}

void iDwelling::ActivateComputer(iHero& hero)
{
    iPlayer* owner = hero.GetOwner();
    // The cast below is valid only for a computer player, so a hero with no owner or another kind
    // of owner leaves with nothing changed.
    if (!owner || owner->GetType() != PT_COMPUTER) {
        return;
    }
    iAIPlayer& computer = static_cast<iAIPlayer&>(*owner);
    if (gCreatureDesc[m_creature].level <= cFreeLevels) {
        // When the stack cannot be added the count stays, and the creatures wait for a later
        // visit.
        if (iAIPlayer::AddStack(hero.Army(), {m_creature, m_available})) {
            m_available = 0;
        }
        return;
    }
    iArmyStack offer{m_creature, m_available};
    if (computer.RecruitStack(hero.Army(), offer)) {
        // After the call offer.count is the number taken: 4 taken from 10 leaves 6. The min keeps
        // the count from going below zero.
        m_available -= std::min(offer.count, m_available);
    }
}

void iDwelling::ActivateHuman(iHero& hero)
{
    iGameSink& sink = Sink();
    const iString plural = GameText(CreatureText(m_creature, iCreatureForm::Plural));
    if (gCreatureDesc[m_creature].level > cFreeLevels) {
        iArmyStack offer{m_creature, m_available};
        if (sink.Recruit(offer, hero.Army(), FrameColour(hero))) {
            // Here offer.count comes back as the number left, not the number taken as in
            // ActivateComputer, so it replaces the count.
            m_available = std::clamp(offer.count, 0, m_available);
        }
        return;
    }
    if (!sink.AskQuestion(Name(), iString(GameText(589), plural), FrameColour(hero))) {
        return;
    }
    sink.ShowPictureMessage(Name(), iString(GameText(590), m_available, plural), cCreatureSprite + m_creature,
                            FrameColour(hero));
    const iArmyStack stack{m_creature, m_available};
    // If the army cannot take the stack, the sink deals with it; the dwelling is emptied either
    // way.
    if (!hero.Army().AddCreatures(stack.type, stack.count)) {
        sink.MakeRoomInArmy(hero, stack);
    }
    m_available = 0;
}

bool iDwelling::IsVisited(const iHero& hero) const
{
    static_cast<void>(hero);
    return m_available == 0;
}

void iDwelling::NewWeek(const iWeekInfo& week)
{
    m_available = AvailableAfterWeek(m_available, m_growth, m_creature, week);
}

bool iDwelling::SaveState(iDynBuffer& stream) const
{
    return stream.WriteValue(static_cast<uint32_t>(m_available));
}

bool iDwelling::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(context);
    return ReadCount(stream, m_available);
}

void iDwelling::DrawContents(const iRecordContext& context)
{
    static_cast<void>(context);
    m_available = m_growth;
}
