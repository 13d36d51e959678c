// SPDX-License-Identifier: GPL-3.0-or-later
// The information popups' sizes and contents.
#include "screens/iInfoPopups.h"

#include "dialogs/ArmyDraw.h"
#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextFit.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iHeroTemplate.h"
#include "world/iMapMonster.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"

namespace {

constexpr iTextStyle cTitleStyle{1, 0xFFE0, 0x0000, 255};
constexpr iTextStyle cBodyStyle{0, 0xA61F, 0x0000, 255};
constexpr iTextStyle cDetailStyle{0, 0xC618, 0x2104, 255};
constexpr iTextStyle cMoodStyle{0, 0xFE00, 0x0000, 255};

constexpr int32_t cGuardText = 20;
constexpr int32_t cVisitedText = 21;
constexpr int32_t cNotVisitedText = 22;
constexpr int32_t cJoinText = 158;
constexpr int32_t cFleeText = 159;
constexpr int32_t cFightText = 160;
constexpr int32_t cSkillIcon = 90; // + primary skill
constexpr iSize cArmyCell{30, 32};

int32_t GuardStacks(const iArmy& guards)
{
    int32_t stacks = 0;
    for (int32_t i = 0; i < ARMY_SLOTS; ++i) {
        stacks += guards[i].type != -1;
    }
    return stacks;
}

// One line in a box; a name too long for it ends in "...".
void DrawLine(iDib& surface, const iTextStyle& style, const iString& text, const iRect& box, uint32_t align = AlignCenter)
{
    gTextComposer.DrawText(style, surface, box.Point(), gTextComposer.Ellipsize(text, style, box.w), box, align);
}

// "Guard:" and a line per stack from the top; returns the height used.
int32_t DrawGuards(iDib& surface, const iArmy& guards, int32_t level, const iRect& box)
{
    DrawLine(surface, cBodyStyle, GameText(cGuardText), iRect(box.x, box.y, box.w, 15));
    int32_t y = box.y + 12;
    for (int32_t i = 0; i < ARMY_SLOTS; ++i) {
        if (guards[i].type != -1) {
            DrawLine(surface, cDetailStyle, FormatArmySizeName(guards[i].type, guards[i].count, level),
                     iRect(box.x, y, box.w, 15));
            y += 10;
        }
    }
    return y - box.y + 5;
}

// The castle icon or the hero's portrait in a pressed bevel under the name.
void DrawPicture(iDib& surface, const iRect& content, int32_t sprite)
{
    DrawBevel(surface, iRect(content.x + content.w / 2 - 17, content.y + 14, 34, 22), BLOOK_PRESSED);
    gSpriteMgr.Draw(uint32_t(sprite), surface, iPoint(content.x + content.w / 2 - 16, content.y + 15));
}

int32_t OwnerId(const iPlayer* owner)
{
    return owner ? owner->GetId() : -1;
}

} // namespace

iTextPopup::iTextPopup(iViewMgr* viewMgr, const iString& text) : iInfoPopup(viewMgr, -1), m_text(text) {}

iSize iTextPopup::GetContentSize() const
{
    return {80, m_text.Empty() ? 10 : WrappedHeight(m_text, 80, cBodyStyle)};
}

void iTextPopup::DrawContent(const iRect& content)
{
    const int32_t height = WrappedHeight(m_text, content.w, cBodyStyle);
    gTextComposer.DrawWrapped(cBodyStyle, m_viewMgr->GetSurface(), m_text,
                              iRect(content.x, content.y + content.h / 2 - height / 2, content.w, height));
}

iMonsterPopup::iMonsterPopup(iViewMgr* viewMgr, const iMapMonster& monster, const iHero* hero, int32_t level)
    : iInfoPopup(viewMgr, -1),
      m_army(FormatArmySizeName(monster.GetStack().type, monster.GetStack().count, level))
{
    if (level == 2 && hero) {
        switch (monster.GetReaction(*hero)) {
        case MR_FIGHT:
            m_mood = GameText(cFightText);
            break;
        case MR_FLEE:
            m_mood = GameText(cFleeText);
            break;
        default:
            m_mood = GameText(cJoinText);
            break;
        }
    }
}

iSize iMonsterPopup::GetContentSize() const
{
    const int32_t army = WrappedHeight(m_army, 90, cBodyStyle);
    if (m_mood.Empty()) {
        return {90, army + 10};
    }
    return {90, army + WrappedHeight(m_mood, 90, cMoodStyle) + 15};
}

void iMonsterPopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    if (m_mood.Empty()) {
        const int32_t height = WrappedHeight(m_army, content.w, cBodyStyle);
        gTextComposer.DrawWrapped(cBodyStyle, surface, m_army,
                                  iRect(content.x, content.y + content.h / 2 - height / 2, content.w, height));
        return;
    }
    iRect box(content.x, content.y + 5, content.w, content.h);
    box.y += gTextComposer.DrawWrapped(cBodyStyle, surface, m_army, box) + 5;
    gTextComposer.DrawWrapped(cMoodStyle, surface, m_mood, box);
}

iVisitablePopup::iVisitablePopup(iViewMgr* viewMgr, const iVisitable& visitable, const iHero* hero, int32_t level)
    : iInfoPopup(viewMgr, -1), m_visitable(visitable), m_level(level), m_hero(hero)
{
}

bool iVisitablePopup::GetStatus(iString& status) const
{
    return m_visitable.GetInfoText(m_hero, status);
}

iSize iVisitablePopup::GetContentSize() const
{
    iString status;
    int32_t height = 14;
    if (GetStatus(status)) {
        height += 17;
    }
    if (const int32_t stacks = GuardStacks(m_visitable.GetGuards())) {
        height += 10 * stacks + 17;
    }
    if (m_visitable.ShowsVisited()) {
        height += 12;
    }
    return {120, height};
}

void iVisitablePopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, GameText(m_visitable.GetTemplate().GetNameText()),
             iRect(content.x, content.y, content.w, 14));
    int32_t y = content.y + 14;
    if (iString status; GetStatus(status)) {
        DrawLine(surface, cDetailStyle, iString(u"(%s)", status), iRect(content.x, y, content.w, 15));
        y = content.y + 31;
    }
    if (GuardStacks(m_visitable.GetGuards())) {
        y += DrawGuards(surface, m_visitable.GetGuards(), m_level, iRect(content.x, y, content.w, 0));
    }
    if (m_visitable.ShowsVisited()) {
        const bool visited = m_hero && m_visitable.IsVisited(*m_hero);
        DrawLine(surface, cBodyStyle, iString(u"- %s -", GameText(visited ? cVisitedText : cNotVisitedText)),
                 iRect(content.x, y, content.w, 12));
    }
}

iOwnablePopup::iOwnablePopup(iViewMgr* viewMgr, const iOwnable& ownable, int32_t level)
    : iInfoPopup(viewMgr, ownable.GetOwner()), m_ownable(ownable), m_level(level)
{
}

iSize iOwnablePopup::GetContentSize() const
{
    const int32_t stacks = GuardStacks(m_ownable.GetGuards());
    return {120, stacks ? 10 * stacks + 37 : 20};
}

void iOwnablePopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, GameText(m_ownable.GetTemplate().GetNameText()),
             iRect(content.x, content.y, content.w, 20));
    if (GuardStacks(m_ownable.GetGuards())) {
        DrawGuards(surface, m_ownable.GetGuards(), m_level, iRect(content.x, content.y + 20, content.w, 0));
    }
}

iCastlePopup::iCastlePopup(iViewMgr* viewMgr, const iCastle& castle, int32_t level)
    : iInfoPopup(viewMgr, castle.GetOwner()), m_castle(castle), m_level(level)
{
}

void iCastlePopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, m_castle.GetName(), iRect(content.x, content.y, content.w, 14), AlignTop);
    DrawPicture(surface, content, spr::CastleIcon(m_castle.GetNation(), m_castle.GetSize()));
    DrawArmyRow(surface, iPoint(content.x, content.y + 39), cArmyCell, m_castle.Garrison(), m_level);
}

iHeroPopup::iHeroPopup(iViewMgr* viewMgr, const iHero& hero, int32_t level)
    : iInfoPopup(viewMgr, OwnerId(hero.GetOwner())), m_hero(hero), m_level(level)
{
}

iString iHeroPopup::SkillLine(const iHero& hero, int32_t level)
{
    iString line;
    for (int32_t skill = STAT_ATTACK; skill <= STAT_KNOWLEDGE; ++skill) {
        if (level == 2) {
            line.AppendFormat(u"#I%04X #FCCC%d ", cSkillIcon + skill, hero.GetStat(skill));
        } else {
            line.AppendFormat(u"#I%04X #FCCC? ", cSkillIcon + skill);
        }
    }
    return line;
}

void iHeroPopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, m_hero.GetName(), iRect(content.x, content.y, content.w, 14), AlignTop);
    DrawPicture(surface, content, m_hero.GetTemplate().smallPortrait);
    const iRect skills(content.x, content.y + 39, content.w, 12);
    gTextComposer.DrawTextDefault(surface, skills.Point(), SkillLine(m_hero, m_level), skills, AlignTop);
    DrawArmyRow(surface, iPoint(content.x, content.y + 53), cArmyCell, m_hero.Army(), m_level);
}
