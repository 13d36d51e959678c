// SPDX-License-Identifier: GPL-3.0-or-later
// The player's day, week and turn.
#include "world/iPlayer.h"

#include "shell/iTextMgr.h"
#include "world/iCalendar.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

// Carries a kingdom through ticks, days, weeks and turns. A tick goes to the current hero alone,
// while a day or week change goes to heroes, constructions and castles in that order. The day then
// adds income, and a new day and a turn's start both refresh the fog.
void iPlayer::Process(int32_t elapsed)
{
    if (m_curHero) {
        m_curHero->Process(elapsed);
    }
}

void iPlayer::NewDay()
{
    for (iHero& hero : m_heroes) {
        hero.NewDay();
    }
    for (iOwnable& ownable : m_ownables) {
        ownable.NewDay();
    }
    for (iCastle& castle : m_castles) {
        castle.NewDay();
    }
    // The income stats must follow STAT_INCOME_GOLD in ResourceType order: res 2 adds the wood
    // income to the wood stock.
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        m_resources[res] = SaturatedAdd(m_resources[res], m_stats[STAT_INCOME_GOLD + res]);
    }
    UpdateFog();
}

void iPlayer::NewWeek(const iWeekInfo& week)
{
    NewTavernHero(nullptr);
    for (iHero& hero : m_heroes) {
        hero.NewWeek();
    }
    for (iOwnable& ownable : m_ownables) {
        ownable.NewWeek(week);
    }
    for (iCastle& castle : m_castles) {
        castle.NewWeek(week);
    }
}

void iPlayer::OnStartTurn(bool newWeek, bool skipTimedEvents)
{
    iGameSink& sink = m_world->Sink();
    if (newWeek) {
        sink.ShowNewWeek(m_id, m_world->Week());
    }
    const iDate date = DateOfDay(m_world->GetDay());
    sink.AddStatusText(iString(u"#F4B4%s: #F9F9%d  #F4B4%s: #F9F9%d  #F4B4%s: #F9F9%d", GameText(326), date.month,
                               GameText(327), date.week, GameText(328), date.day));
    UpdateFog();
    if (!m_curHero) {
        m_curHero = m_heroes.First();
    }
    // A castle gets the focus only when the player has no hero; with neither, nothing is selected
    // here.
    if (m_curHero) {
        m_curHero->Select();
    } else if (m_curCastle) {
        m_curCastle->FocusView();
    }
    if (!skipTimedEvents) {
        m_world->ApplyTimedEvents(*this);
    }
}
