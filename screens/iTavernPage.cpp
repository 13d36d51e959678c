// SPDX-License-Identifier: GPL-3.0-or-later
// iTavernPage: hiring, the hero's card and the rumour.
#include "screens/iTavernPage.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iRankingPanel.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iBldTavern.h"
#include "world/iCastle.h"
#include "world/iHero.h"

namespace {

// Shows the hero for hire and the rumour in the left half of the page and the ranking panel in the
// right half. SetCastle looks up the tavern and keeps it in m_tavern, which the painting and the
// hiring then read, so it has to run again whenever the castle's state changes. Clicking Recruit
// hires through the tavern and then calls SetCastle itself. Without a tavern the page still
// paints, with the no-hero text and no rumour.
constexpr iRect cRecruitRect{100, 65, 55, 15};
constexpr int32_t cRecruitText = 17;
constexpr int32_t cLevelText = 53;
constexpr int32_t cNoHeroText = 153;
constexpr int32_t cTipText = 1430;
constexpr int32_t cHalfWidth = 160; // the left half, up to the divider
constexpr int32_t cDividerY = 85;
constexpr int32_t cSkillIcon = 90; // + primary skill
constexpr int32_t cPrimarySkills = 4;

constexpr iTextStyle cNameStyle{style::BigFont, 0xA79E, 0x0000, 255};
constexpr iTextStyle cClassStyle{style::SmallFont, 0xE71C, 0x0000, 255};
constexpr iTextStyle cPriceStyle{style::StandardFont, 0xFFE0, 0x0000, 255};
constexpr iTextStyle cNoHeroStyle{style::StandardFont, 0xE71C, 0x0000, 255};
constexpr iTextStyle cTipStyle{style::SmallFont, 0xFFE0, 0x0000, 255};
constexpr iTextStyle cRumourStyle{style::SmallFont, 0xC618, 0x0000, 255};

} // namespace

// The panel starts one pixel right of the divider at 160, so its width is the page's less 161. The
// Recruit button's enabled state is left to SetCastle.
iTavernPage::iTavernPage(iViewMgr* viewMgr)
    : iCastlePage(viewMgr),
      m_recruit(new iTextButton(viewMgr, this, cRecruitRect, cRecruitText, cRecruit, WIDF_VISIBLE)),
      m_ranking(new iRankingPanel(viewMgr, iRect(cHalfWidth + 1, 0, cRect.w - cHalfWidth - 1, cRect.h), cRanking))
{
    AddChild(m_recruit);
    AddChild(m_ranking);
}

void iTavernPage::SetCastle(iCastle* castle)
{
    iCastlePage::SetCastle(castle);
    m_tavern = castle ? castle->GetTavern(true) : nullptr;
    m_ranking->Fill(castle);
    // The null test comes first, so a castle without a tavern leaves the button disabled.
    m_recruit->SetEnabled(m_tavern && m_tavern->CanHireHero());
    Invalidate();
}

void iTavernPage::OnCommand(iWidget* sender, int32_t, int32_t)
{
    if (sender->GetId() != cRecruit || !m_tavern) {
        return;
    }
    m_tavern->HireHero();
    // Hiring can change the hero on offer, the ranking and whether another hire is possible, so
    // the whole page is filled again from the same castle.
    SetCastle(m_castle);
}

void iTavernPage::Paint()
{
    iCastlePage::Paint();
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.VLine(iPoint(rect.x + cHalfWidth, rect.y), rect.y + rect.h, clr::Black);
    surface.HLine(iPoint(rect.x, rect.y + cDividerY), rect.x + cHalfWidth, clr::Black);
    DrawHero(rect);
    // DrawRumour reads m_tavern without a test of its own; DrawHero copes with null.
    if (m_tavern) {
        DrawRumour(rect);
    }
}

void iTavernPage::DrawHero(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    const iHero* hero = m_tavern ? m_tavern->GetHeroForHire() : nullptr;
    if (!hero) {
        gTextComposer.DrawWrapped(cNoHeroStyle, surface, GameText(cNoHeroText),
                                  iRect(rect.x, rect.y + 20, cHalfWidth, 85));
        return;
    }
    DrawBevel(surface, iRect(rect.x + 5, rect.y + 5, 50, 50), BLOOK_PRESSED);
    gSpriteMgr.Draw(static_cast<uint32_t>(hero->GetTemplate().largePortrait), surface, iPoint(rect.x + 6, rect.y + 6));
    const iRect nameBox(rect.x + 55, rect.y + 7, 105, 50);
    // The name is shortened to the 105 pixels of its box before it is drawn.
    gTextComposer.DrawText(cNameStyle, surface, nameBox.Point(),
                           gTextComposer.Ellipsize(hero->GetName(), cNameStyle, nameBox.w), nameBox, AlignTop);
    const iRect classBox(rect.x + 55, rect.y + 22, 105, 35);
    gTextComposer.DrawText(
        cClassStyle, surface, classBox.Point(),
        iString(u"%s, %s %d", GameText(HeroClassText(hero->GetClass())), GameText(cLevelText), hero->GetLevel()),
        classBox, AlignTop);
    iString skills;
    // Builds one marked-up line with an icon code and a value for each primary skill. The icon
    // number is written as four hex digits: skill 0 is icon 90 and gives #I005A, skill 3 is icon
    // 93 and gives #I005D.
    for (int32_t skill = 0; skill < cPrimarySkills; ++skill) {
        skills.AppendFormat(u"#I%04X #FCCC%d ", cSkillIcon + skill, hero->GetStat(skill));
    }
    const iRect skillBox(rect.x + 55, rect.y + 39, 105, 18);
    gTextComposer.DrawTextDefault(surface, skillBox.Point(), skills, skillBox, AlignTop);
    const iRect priceBox(rect.x, rect.y + 65, 100, 15);
    gTextComposer.DrawText(cPriceStyle, surface, priceBox.Point(), FormatResourceList(hero->GetTemplate().cost),
                           priceBox, AlignCenter);
}

void iTavernPage::DrawRumour(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    iRect box(rect.x + 5, rect.y + 90, 150, rect.h - 95);
    const int32_t tipHeight = gTextComposer.DrawWrapped(cTipStyle, surface, GameText(cTipText), box);
    const iString rumour = GameText(RumourText(m_tavern->GetRumour()));
    // Measured with the same width and style as the drawing below, so that the height matches the
    // lines really drawn.
    const int32_t rumourHeight = gTextComposer.MeasureWrapped(rumour, box.w, cRumourStyle).h;
    // Centres the rumour in the space under the tip heading. In a box 100 high with a heading of
    // 20 and a rumour of 30, the gap is 40 - 15 = 25, so the rumour covers 45 to 75 and leaves 25
    // below.
    const int32_t gap = (box.h - tipHeight) / 2 - rumourHeight / 2;
    box.y += tipHeight + gap;
    box.h -= tipHeight + gap;
    gTextComposer.DrawWrapped(cRumourStyle, surface, rumour, box);
}
