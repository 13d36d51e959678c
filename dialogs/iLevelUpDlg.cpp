// SPDX-License-Identifier: GPL-3.0-or-later
// iLevelUpDlg: layout, drawing and the choice.
#include "dialogs/iLevelUpDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/SkillDraw.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iSkillButton.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/HeroLevels.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <algorithm>

namespace {

// Announces a hero's new level and takes the choice of a secondary skill. The number of skills
// offered decides the layout: none gives the announcement and Ok, one adds a box with the skill,
// two give a button for each and no Ok. GetContentSize, OnCreate and DrawContent each branch on
// that number and must agree. A tap stores the choice and ends the dialog; the hero is not changed
// here.
constexpr int32_t cWidth = 160;
constexpr int32_t cGainedText = 129;   // "has gained a level %d"
constexpr int32_t cMayLearnText = 137; // "Your hero may learn either secondary skill:"
constexpr int32_t cLearnedText = 138;  // "Your hero has learned:"
constexpr int32_t cOfferTop = 47;      // where the offer starts below the content's top

} // namespace

iLevelUpDlg::iLevelUpDlg(iViewMgr* viewMgr, iHero& hero, const iLevelUpOffer& offer)
    : iGameDlg(viewMgr, HeroFrameColour(hero)), m_offer(offer), m_hero(hero)
{
}

int32_t iLevelUpDlg::LevelShown(int32_t skill) const
{
    // No offer holds a skill at expert; one that did would still show a level's name.
    return std::min(m_hero.Skills().GetLevel(skill) + 1, SECSKILL_LEVELS - 1);
}

// Used only once an empty offer has been ruled out, as a count of 0 would give the text for two
// skills.
int32_t iLevelUpDlg::OfferTextId() const
{
    return OfferedCount() == 1 ? cLearnedText : cMayLearnText;
}

iSize iLevelUpDlg::GetContentSize() const
{
    if (OfferedCount() == 0) {
        return {cWidth, 72};
    }
    // The 112 are the 47 above the offer text and 65 below it. With two skills the upper button
    // starts 62 above the bottom, 3 below the text; with one, the box of 30 starts 5 below the
    // text and leaves 30 under it.
    return {cWidth, WrappedHeight(GameText(OfferTextId()), cWidth, style::SmallValue) + 112};
}

void iLevelUpDlg::OnCreate()
{
    const iRect client = GetClientRect();
    const int32_t bottom = client.y + client.h;
    // With two skills there is no Ok button, so a tap has to name one of them.
    if (OfferedCount() < 2) {
        AddBottomButton(TXT_OK, DRC_OK);
        return;
    }
    const int32_t colour = GetFrameColour();
    const struct
    {
        int32_t skill;
        uint32_t id;
        int32_t top;
    } choices[] = {{m_offer.first, cFirstSkill, bottom - 62}, {m_offer.second, cSecondSkill, bottom - 29}};
    for (const auto& choice : choices) {
        const int32_t level = LevelShown(choice.skill);
        // Only the skill button gets this dialog as its listener. It ends at client.w - 31 and the
        // info button starts at client.w - 30, in the same row and with the same skill and level.
        AddChild(new iSkillButton(m_viewMgr, this, iRect(client.x + 5, choice.top, client.w - 36, 28), choice.id,
                                  choice.skill, level));
        AddChild(new iSkillInfoButton(m_viewMgr, iRect(client.x + client.w - 30, choice.top, 25, 28), cInfo, colour,
                                      choice.skill, level));
    }
}

void iLevelUpDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    const iRect headline(content.x, content.y, content.w, 12);
    // The inner string puts the level into the game text, the outer one puts the name in front. A
    // long name makes the whole line be shortened, from its end the level included.
    const iString announcement(u"%s %s", m_hero.GetName(), iString(GameText(cGainedText), m_hero.GetLevel()));
    gTextComposer.DrawText(style::Value, surface, headline.Point(),
                           gTextComposer.Ellipsize(announcement, style::Value, headline.w), headline, AlignCenter);

    DrawBevel(surface, iRect(content.x + 20, content.y + 17, 34, 22), BLOOK_PRESSED);
    gSpriteMgr.Draw(static_cast<uint32_t>(m_hero.GetTemplate().smallPortrait), surface,
                    iPoint(content.x + 21, content.y + 18));

    iString skills;
    for (int32_t skill = 0; skill < PRIMARY_SKILL_COUNT; ++skill) {
        // Every value carries its own colour code, so the one for the raised skill does not run on
        // into the values after it.
        skills = skills.Concat(iString(u" #I%04X %s%d ", spr::InlinePrimarySkill + skill,
                                       skill == m_offer.primary ? u"#FAF5" : u"#FCCC", m_hero.GetStat(skill)));
    }
    gTextComposer.DrawTextDefault(surface, iPoint(content.x + 56, content.y + 17), skills);
    // An offer without a valid primary skill leaves out this line, and no value above is
    // highlighted.
    if (m_offer.primary >= 0 && m_offer.primary < PRIMARY_SKILL_COUNT) {
        gTextComposer.DrawText(style::SmallText, surface, iPoint(content.x + 56, content.y + 28),
                               iString(u" %s +1", GameText(PrimarySkillText(m_offer.primary))));
    }

    if (OfferedCount() == 0) {
        return;
    }
    iRect offer(content.x, content.y + cOfferTop, content.w, content.h - cOfferTop);
    // DrawWrapped returns the height it used, which moves the skill box below the text however
    // many lines that takes.
    offer.y += gTextComposer.DrawWrapped(style::SmallValue, surface, GameText(OfferTextId()), offer);
    if (OfferedCount() == 1) {
        DrawSkillBox(surface, iRect(content.x + 5, offer.y + 5, content.w - 10, 30), m_offer.first,
                     LevelShown(m_offer.first), 0);
    }
}

void iLevelUpDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code != CMD_TAP) {
        return;
    }
    // Every sender but the second skill button counts as the first skill, Ok included. With
    // nothing offered, first is negative and so means no skill.
    m_chosen = sender->GetId() == cSecondSkill ? m_offer.second : m_offer.first;
    EndDialog(DRC_OK);
}
