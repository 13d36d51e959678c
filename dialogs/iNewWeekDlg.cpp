// SPDX-License-Identifier: GPL-3.0-or-later
// iNewWeekDlg: the week's texts and their layout.
#include "dialogs/iNewWeekDlg.h"

#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Turns a week record into three or four texts stacked in one column. The constructor makes all
// the choices, and sizing and drawing look only at the strings, where an empty m_creature means
// neither a line nor room for one. DrawContent wraps at the content's width less 10, which matches
// the measured 140 while the content is 150 wide.
constexpr int32_t cWidth = 150;
constexpr int32_t cTextWidth = 140;
constexpr int32_t cNewWeekText = 187;
constexpr int32_t cNewMonthText = 188;
constexpr int32_t cMonthOfText = 189;
constexpr int32_t cPlagueText = 190;
constexpr int32_t cWeekOfText = 191;
constexpr int32_t cGrowthText = 192;
constexpr int32_t cHalvedText = 193;
constexpr int32_t cDoublesText = 194;
constexpr int32_t cPlusFiveText = 195;

} // namespace

iNewWeekDlg::iNewWeekDlg(iViewMgr* viewMgr, int32_t frameColour, const iWeekInfo& week) : iGameDlg(viewMgr, frameColour)
{
    const bool plague = week.type == WT_PLAGUE;
    if (week.newMonth) {
        m_title = GameText(cNewMonthText);
        m_proclamation = plague ? iString(GameText(cPlagueText))
                                : iString(GameText(cMonthOfText), GameText(MonthNameText(week.nameIndex)));
    } else {
        m_title = GameText(cNewWeekText);
        m_proclamation = iString(GameText(cWeekOfText), GameText(WeekNameText(week.nameIndex)));
    }
    // This depends on the plague alone, so a plague week without a new month has text 193 under
    // the usual week line.
    m_population = GameText(plague ? cHalvedText : cGrowthText);
    if (week.type == WT_CREATURE_MONTH || week.type == WT_CREATURE_WEEK) {
        m_creature = iString(GameText(week.type == WT_CREATURE_MONTH ? cDoublesText : cPlusFiveText),
                             GameText(CreatureText(week.creature, iCreatureForm::Plural)));
    }
}

iSize iNewWeekDlg::GetContentSize() const
{
    // The 10 at the end covers the two gaps of 5 that DrawContent leaves after the proclamation
    // and after the population text.
    int32_t height = WrappedHeight(m_title, cTextWidth, style::Title) +
                     WrappedHeight(m_proclamation, cTextWidth, style::SmallValue) +
                     WrappedHeight(m_population, cTextWidth, style::Text) + 10;
    if (!m_creature.Empty()) {
        height += WrappedHeight(m_creature, cTextWidth, style::Text) + 5;
    }
    return {cWidth, height + 30};
}

void iNewWeekDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iNewWeekDlg::DrawContent(const iRect& content)
{
    // The box keeps its height of 30 while its top moves down by each text drawn and its gap.
    iRect box(content.x + 5, content.y, content.w - 10, 30);
    box.y += gTextComposer.DrawWrapped(style::Title, Surface(), m_title, box);
    box.y += gTextComposer.DrawWrapped(style::SmallValue, Surface(), m_proclamation, box) + 5;
    box.y += gTextComposer.DrawWrapped(style::Text, Surface(), m_population, box) + 5;
    if (!m_creature.Empty()) {
        gTextComposer.DrawWrapped(style::Text, Surface(), m_creature, box);
    }
}

void iNewWeekDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(int32_t(sender->GetId()));
    }
}
