// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleResultDlg: the title and text by outcome, both casualty lists and their rows of cells.
#include "dialogs/iBattleResultDlg.h"

#include "combat/iBattle.h"
#include "combat/iBattleGroup.h"
#include "dialogs/ArmyDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Sums up a finished battle: an outcome text for the human side and the losses of both sides. The
// constructor does all the reading, merging the losses by creature type and choosing title and
// text from the winner, the way the battle ended and whether a hero led the human side. Sizing and
// drawing afterwards use only those stored lists and strings. An empty title or text takes no room
// in either, so GetContentSize and DrawContent have to test the same strings.
enum ResultText : int32_t
{
    TXT_NONE = 24,
    TXT_CASUALTIES = 221,
    TXT_ATTACKER = 222,
    TXT_DEFENDER = 223,
    TXT_VICTORY = 247, // 247 + end kind: beaten, fled, surrendered
    TXT_EXPERIENCE = 250,
    TXT_HERO_ABANDONS = 251,
    TXT_DEFEAT = 252,
    TXT_HERO_FLEES = 253,
    TXT_HERO_SURRENDERS = 254,
};

constexpr int32_t cCellWidth = 30;
constexpr int32_t cCellHeight = 35;
constexpr int32_t cMinWidth = 150;
// DrawContent uses 116 of these: 18 for the heading, then a 14-pixel caption and a 35-pixel row
// for each side. The other 25 are left for the button.
constexpr int32_t cFixedHeight = 141; // the casualty rows with their captions, and the button row
// The widest content that still fits the screen: with summoned creatures a side can lose more kinds of creature
// than 300 pixels hold at 30 each, and their cells then stand closer.
constexpr int32_t cMaxWidth = 300;

// Appends to the list, merging groups of the same type: two groups of one type that lost 3 and 4
// become a single entry of 7. Types keep the order in which they are first met, and groups without
// losses leave no entry.
void AddCasualties(const iBattleRoster& roster, iDynArray<iCasualty>& list)
{
    for (const iBattleGroup* group : roster.Groups()) {
        if (group->Losses() == 0) {
            continue;
        }
        iCasualty* same = std::find_if(list.begin(), list.end(),
                                       [group](const iCasualty& entry) { return entry.type == group->Type(); });
        if (same != list.end()) {
            same->count += group->Losses();
        } else {
            list.PushBack({group->Type(), group->Losses()});
        }
    }
}

// The human side: the defender when the attacker is played by the computer.
const iBattleMember* HumanSide(const iBattleInfo& sides)
{
    return sides.AttackerIsComputer() ? sides.defender : sides.attacker;
}

} // namespace

iBattleResultDlg::iBattleResultDlg(iViewMgr* viewMgr, const iBattle& battle, const iBattleResult& result)
    : iGameDlg(viewMgr, HumanSide(battle.Sides()) ? HumanSide(battle.Sides())->OwnerId() : -1)
{
    // Losses are collected before the human side is looked at, so both lists are filled even when
    // the constructor returns early below.
    AddCasualties(battle.Attackers(), m_attackerCasualties);
    AddCasualties(battle.Defenders(), m_defenderCasualties);

    const iBattleInfo& sides = battle.Sides();
    const iBattleMember* human = HumanSide(sides);
    // Without a member on that side, title and text stay empty and the dialog shows just the
    // casualties.
    if (!human) {
        return;
    }
    const bool humanAttacks = human == sides.attacker;
    // The winner has to be the human's own side. Any other value of winner, not just the
    // opponent's, counts as a defeat.
    const bool won = (result.winner == BW_ATTACKER && humanAttacks) || (result.winner == BW_DEFENDER && !humanAttacks);
    const iHero* hero = human->Kind() == BMK_HERO ? human->Hero() : nullptr;
    // The value is added to a text id and also indexes cDefeatTexts, so it is held within the
    // three end kinds both of them cover.
    const int32_t endKind = std::clamp(result.endKind, int32_t{BEK_BEATEN}, int32_t{BEK_SURRENDER});
    if (won) {
        m_title = GameText(TXT_VICTORY + endKind);
        // A victory without a hero has a title but no text, as there is nobody to name as gaining
        // the experience. A defeat is the reverse and never sets a title.
        if (hero) {
            m_text = iString(GameText(TXT_EXPERIENCE), hero->GetName(), result.experience);
        }
    } else if (!hero) {
        m_text = GameText(TXT_DEFEAT);
    } else {
        static constexpr int32_t cDefeatTexts[] = {TXT_HERO_ABANDONS, TXT_HERO_FLEES, TXT_HERO_SURRENDERS};
        m_text = iString(GameText(cDefeatTexts[endKind]), hero->GetName());
    }
}

iSize iBattleResultDlg::GetContentSize() const
{
    // Both rows share one width, so the longer list decides it: 3 kinds need 90 and are raised to
    // 150, 6 take 180, and 12 would need 360 but are held to 300.
    const int32_t kinds =
        static_cast<int32_t>(std::max(m_attackerCasualties.GetSize(), m_defenderCasualties.GetSize()));
    int32_t width = cCellWidth * kinds;
    if (width < cMinWidth - 1) {
        width = cMinWidth;
    }
    int32_t titleHeight = 0;
    if (!m_title.Empty()) {
        width = std::max(width, gTextComposer.MeasureLine(m_title, style::Title).w);
        titleHeight = 15;
    }
    width = std::min(width, cMaxWidth);
    // Wrapping depends on the width, so the text is measured only after the last limit has been
    // applied.
    const int32_t textHeight = m_text.Empty() ? 0 : gTextComposer.MeasureWrapped(m_text, width, style::SmallText).h;
    return {width, titleHeight + textHeight + cFixedHeight};
}

void iBattleResultDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iBattleResultDlg::DrawCasualties(const iDynArray<iCasualty>& casualties, const iRect& row)
{
    if (casualties.IsEmpty()) {
        gTextComposer.DrawText(style::SmallText, Surface(), row.Point(), iString(GameText(TXT_NONE)),
                               iRect(row.x, row.y, row.w, 15));
        return;
    }
    const int32_t n = static_cast<int32_t>(casualties.GetSize());
    // The list is not empty here, so the division is defined. Twelve kinds in a 300-pixel row
    // stand 25 apart instead of 30.
    const int32_t step = std::min(cCellWidth, row.w / n);
    // Centres the cells: four of them at 30 in a 150-pixel row start 15 pixels in.
    int32_t x = row.x + row.w / 2 - step * n / 2;
    for (const iCasualty& casualty : casualties) {
        DrawStackCell(Surface(), iRect(x, row.y, step, cCellHeight), casualty.type, casualty.count, ACM_NUMBER);
        x += step;
    }
}

void iBattleResultDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    int32_t y = content.y;
    // The advance is separate from the 15-pixel text box: 14 under a side's name sets its row
    // close, 18 under the heading leaves a little air.
    const auto caption = [&](int32_t text, const iTextStyle& textStyle, int32_t advance) {
        const iRect box(content.x, y, content.w, 15);
        gTextComposer.DrawText(textStyle, surface, box.Point(), iString(GameText(text)), box);
        y += advance;
    };
    if (!m_title.Empty()) {
        const iRect box(content.x, y, content.w, 15);
        gTextComposer.DrawText(style::Title, surface, box.Point(), m_title, box);
        y += 15;
    }
    if (!m_text.Empty()) {
        y += gTextComposer.DrawWrapped(style::SmallText, surface, m_text,
                                       iRect(content.x, y, content.w, content.y + content.h - y));
    }
    caption(TXT_CASUALTIES, style::Value, 18);
    caption(TXT_ATTACKER, style::SmallText, 14);
    DrawCasualties(m_attackerCasualties, iRect(content.x, y, content.w, cCellHeight));
    y += cCellHeight;
    caption(TXT_DEFENDER, style::SmallText, 14);
    DrawCasualties(m_defenderCasualties, iRect(content.x, y, content.w, cCellHeight));
}

void iBattleResultDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
