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

// Builds, measures and draws the contents of the information popups. Most constructors turn the
// map object into finished strings, which GetContentSize measures and DrawContent draws; the
// castle and hero popups instead keep a reference and read the object when drawing, so it must
// outlive them. The pixel offsets are shared knowledge: a change to a line's position or style in
// DrawContent needs the same change in the size, or the text no longer fits its box.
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

// A line per guard stack, in army order.
iDynArray<iString> GuardLines(const iArmy& guards, int32_t level)
{
    iDynArray<iString> lines;
    for (int32_t i = 0; i < ARMY_SLOTS; ++i) {
        // Type -1 marks an empty slot, which gives no line, so the list may be shorter than the
        // army and is empty for no guards.
        if (guards[i].type != -1) {
            lines.PushBack(FormatArmySizeName(guards[i].type, guards[i].count, level));
        }
    }
    return lines;
}

// "Guard:" and the lines 12 pixels below it, 10 apart, then 5 pixels.
int32_t GuardsHeight(const iDynArray<iString>& lines)
{
    // Three stacks take 12 + 3 * 10 + 5 = 47 pixels; no stacks take none, as the heading is then
    // left out too.
    return lines.IsEmpty() ? 0 : 10 * int32_t(lines.GetSize()) + 17;
}

// One line in a box; a name too long for it ends in "...".
void DrawLine(iDib& surface, const iTextStyle& style, const iString& text, const iRect& box,
              uint32_t align = AlignCenter)
{
    gTextComposer.DrawText(style, surface, box.Point(), gTextComposer.Ellipsize(text, style, box.w), box, align);
}

// "Guard:" and the stacks' lines from the top of the box.
void DrawGuards(iDib& surface, const iDynArray<iString>& lines, const iRect& box)
{
    // Only the position and width of the box are used, which is why callers can pass a height of
    // 0.
    DrawLine(surface, cBodyStyle, GameText(cGuardText), iRect(box.x, box.y, box.w, 15));
    int32_t y = box.y + 12;
    for (const iString& line : lines) {
        DrawLine(surface, cDetailStyle, line, iRect(box.x, y, box.w, 15));
        y += 10;
    }
}

// The castle icon or the hero's portrait in a pressed bevel under the name.
void DrawPicture(iDib& surface, const iRect& content, int32_t sprite)
{
    // The bevel is one pixel larger than the picture on each side. In content 123 wide the middle
    // is 61, so the bevel starts at 44 and the picture at 45.
    DrawBevel(surface, iRect(content.x + content.w / 2 - 17, content.y + 14, 34, 22), BLOOK_PRESSED);
    gSpriteMgr.Draw(uint32_t(sprite), surface, iPoint(content.x + content.w / 2 - 16, content.y + 15));
}

// A wrapped text in the middle of the box's height.
void DrawWrappedMiddle(iDib& surface, const iTextStyle& style, const iString& text, const iRect& box)
{
    // A text 40 high in a box 100 high starts 50 - 20 = 30 pixels down. The height must be
    // measured with the style and width used for drawing.
    const int32_t height = WrappedHeight(text, box.w, style);
    gTextComposer.DrawWrapped(style, surface, text, iRect(box.x, box.y + box.h / 2 - height / 2, box.w, height));
}

// Gives -1 for no owner, the same value that the popups without an owner pass to the base class.
int32_t OwnerId(const iPlayer* owner)
{
    return owner ? owner->GetId() : -1;
}

} // namespace

iTextPopup::iTextPopup(iViewMgr* viewMgr, const iString& text) : iInfoPopup(viewMgr, -1), m_text(text) {}

iSize iTextPopup::GetContentSize() const
{
    // An empty text still gets a box 10 pixels high.
    return {80, m_text.Empty() ? 10 : WrappedHeight(m_text, 80, cBodyStyle)};
}

void iTextPopup::DrawContent(const iRect& content)
{
    DrawWrappedMiddle(m_viewMgr->GetSurface(), cBodyStyle, m_text, content);
}

iMonsterPopup::iMonsterPopup(iViewMgr* viewMgr, const iMapMonster& monster, const iHero* hero, int32_t level)
    : iInfoPopup(viewMgr, -1), m_army(FormatArmySizeName(monster.GetStack().type, monster.GetStack().count, level))
{
    // The mood stays empty below level 2 or without a hero, and the size and drawing code both
    // take an empty mood as the sign for the one-text layout. A reaction other than fight or flee
    // shows the join text.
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
    // The 15 are three gaps of 5: above the army text, between the texts and below the mood. Texts
    // of 20 and 10 pixels give a height of 45.
    return {90, army + WrappedHeight(m_mood, 90, cMoodStyle) + 15};
}

void iMonsterPopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    if (m_mood.Empty()) {
        DrawWrappedMiddle(surface, cBodyStyle, m_army, content);
        return;
    }
    iRect box(content.x, content.y + 5, content.w, content.h);
    // The mood starts 5 pixels below the army text, however many lines that wrapped to.
    box.y += gTextComposer.DrawWrapped(cBodyStyle, surface, m_army, box) + 5;
    gTextComposer.DrawWrapped(cMoodStyle, surface, m_mood, box);
}

iVisitablePopup::iVisitablePopup(iViewMgr* viewMgr, const iVisitable& visitable, const iHero* hero, int32_t level)
    : iInfoPopup(viewMgr, -1), m_name(GameText(visitable.GetTemplate().GetNameText())),
      m_guards(GuardLines(visitable.GetGuards(), level))
{
    // The status line exists only if the construction reports a text, and is then put in brackets.
    if (iString status; visitable.GetInfoText(hero, status)) {
        m_status = iString(u"(%s)", status);
    }
    if (visitable.ShowsVisited()) {
        // Without a hero the construction counts as not visited.
        const bool visited = hero && visitable.IsVisited(*hero);
        m_visit = iString(u"- %s -", GameText(visited ? cVisitedText : cNotVisitedText));
    }
}

iSize iVisitablePopup::GetContentSize() const
{
    // Each optional part adds its height only when present. With a status, two guard stacks and a
    // visit line this is 14 + 17 + 37 + 12 = 80.
    return {120, 14 + (m_status.Empty() ? 0 : 17) + GuardsHeight(m_guards) + (m_visit.Empty() ? 0 : 12)};
}

void iVisitablePopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, m_name, iRect(content.x, content.y, content.w, 14));
    int32_t y = content.y + 14;
    if (!m_status.Empty()) {
        DrawLine(surface, cDetailStyle, m_status, iRect(content.x, y, content.w, 15));
        // The name's 14 pixels and the 17 that GetContentSize counts for the status.
        y = content.y + 31;
    }
    if (!m_guards.IsEmpty()) {
        DrawGuards(surface, m_guards, iRect(content.x, y, content.w, 0));
        y += GuardsHeight(m_guards);
    }
    if (!m_visit.Empty()) {
        DrawLine(surface, cBodyStyle, m_visit, iRect(content.x, y, content.w, 12));
    }
}

iOwnablePopup::iOwnablePopup(iViewMgr* viewMgr, const iOwnable& ownable, int32_t level)
    : iInfoPopup(viewMgr, ownable.GetOwner()), m_name(GameText(ownable.GetTemplate().GetNameText())),
      m_guards(GuardLines(ownable.GetGuards(), level))
{
}

iSize iOwnablePopup::GetContentSize() const
{
    // The name takes 20 pixels; three guard stacks add 47, for 67 in all.
    return {120, m_guards.IsEmpty() ? 20 : GuardsHeight(m_guards) + 20};
}

void iOwnablePopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawLine(surface, cTitleStyle, m_name, iRect(content.x, content.y, content.w, 20));
    if (!m_guards.IsEmpty()) {
        DrawGuards(surface, m_guards, iRect(content.x, content.y + 20, content.w, 0));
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
    // The picture's bevel ends at 36, which leaves 3 pixels above the army row.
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
        // The icon number is written as four hexadecimal digits, so cSkillIcon itself becomes
        // 005A. Below level 2 the icons stay and only the values are hidden.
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
    // The skill line pushes the army row 14 pixels lower than in the castle popup, and the fixed
    // content height is 14 larger to match.
    DrawArmyRow(surface, iPoint(content.x, content.y + 53), cArmyCell, m_hero.Army(), m_level);
}
