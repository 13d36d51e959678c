// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatHeroDlg: the header line, the portrait, two columns of values and the mana line.
#include "dialogs/iCombatHeroDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iTextButton.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Lays out the figures of a battle's leader and ends with the id of the button that was tapped.
// The constructor's flags are kept until OnCreate, which uses them to enable two of the three
// buttons. DrawContent reads the hero at each draw and holds no copy of the values, so the hero
// must outlive the dialog.
constexpr int32_t cSurrenderText = 27;
constexpr int32_t cRetreatText = 28;
constexpr int32_t cCloseText = 8;
constexpr int32_t cLevelText = 53;
constexpr int32_t cManaText = 52;
constexpr int32_t cAttackText = 332;
constexpr int32_t cDefenceText = 333;
constexpr int32_t cPowerText = 334;
constexpr int32_t cKnowledgeText = 335;
constexpr int32_t cMoraleText = 341;
constexpr int32_t cLuckText = 342;

constexpr iTextStyle cSkillLabel{style::SmallFont, 0xFE10, 0x0000, 255};
constexpr iTextStyle cMoraleLabel{style::SmallFont, 0xC7F0, 0x0000, 255};
constexpr iTextStyle cManaStyle{style::SmallFont, 0xFC10, 0x0000, 255};
constexpr iTextStyle cValue{style::SmallFont, 0xFFE0, 0x0000, 255};

// A free function, because the base class needs the colour before the dialog's own members exist.
// A hero without an owner gives -1, the value that stands for the neutral frame.
int32_t OwnerColour(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}

} // namespace

iCombatHeroDlg::iCombatHeroDlg(iViewMgr* viewMgr, const iHero& hero, int32_t flags)
    : iGameDlg(viewMgr, OwnerColour(hero)), m_hero(hero), m_flags(flags)
{
}

void iCombatHeroDlg::OnCreate()
{
    const iRect client = GetClientRect();
    // Three buttons of 52 at a pitch of 57 take 2 * 57 + 52 = 166, so starting 83 left of the
    // middle centres them.
    const int32_t x = client.x + client.w / 2 - 83, y = client.y + client.h - 21;
    const struct
    {
        int32_t text;
        int32_t command;
        bool enabled;
    } buttons[] = {
        {cSurrenderText, cSurrender, (m_flags & cSurrenderAllowed) != 0},
        {cRetreatText, cRetreat, (m_flags & cRetreatAllowed) != 0},
        {cCloseText, cClose, true},
    };
    for (int32_t i = 0; i < 3; ++i) {
        // A way out that is not allowed keeps its place in the row, visible but disabled.
        AddTextButton(iRect(x + 57 * i, y, 52, 15), buttons[i].text, static_cast<uint32_t>(buttons[i].command),
                      buttons[i].enabled ? WIDF_DEFAULT : WIDF_VISIBLE);
    }
}

void iCombatHeroDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    const iString header(u"#S0#FEEE%s#S2#FAFF %s #S0#FEEE%s %d", GameText(HeroClassText(m_hero.GetClass())),
                         m_hero.GetName(), GameText(cLevelText), m_hero.GetLevel());
    gTextComposer.DrawTextDefault(surface, content.Point(), header, content, AlignTop);

    iRect r(content.x, content.y + 15, content.w, content.h - 15);
    r.Deflate(5);
    const int32_t px = r.x, py = r.y;
    DrawBevel(surface, iRect(px, py, 50, 50), BLOOK_PRESSED);
    // One pixel in from the box, so the bevel's top and left edges stay uncovered.
    gSpriteMgr.Draw(static_cast<uint32_t>(m_hero.GetTemplate().largePortrait), surface, iPoint(px + 1, py + 1));

    // For content 180 wide at x = 0: r starts at 5 and is 170 wide, so c = 62, b = 115, e = 42 and
    // f = 119. The left label spans 62 to 104 and its value 104 to 119; the right label spans 119
    // to 161 and its value 161 to 176.
    const int32_t c = px + 57, b = r.w - 55, e = b / 2 - 15, f = c + b / 2;
    // Labels are aligned right and values left, so the two meet at valueX whatever the length of
    // the label.
    const auto cell = [&](const iTextStyle& labelStyle, int32_t labelX, int32_t valueX, int32_t y, int32_t text,
                          const iString& value) {
        const iRect labelBox(labelX, y, e, 10);
        gTextComposer.DrawText(labelStyle, surface, labelBox.Point(), iString(GameText(text)).Concat(u" :"), labelBox,
                               AlignTop | AlignRight);
        const iRect valueBox(valueX, y, 15, 10);
        gTextComposer.DrawText(cValue, surface, valueBox.Point(), value, valueBox, AlignTop | AlignLeft);
    };
    const auto stat = [this](int32_t index, bool plusSign = false) {
        return FormatNumber(m_hero.GetStat(index), plusSign);
    };
    const int32_t leftValue = f - 15, rightValue = f + b / 2 - 15;
    // Skills stand at 0 and 10, morale and luck at 25 and mana at 40; the mana line ends at 50,
    // level with the bottom of the portrait box.
    cell(cSkillLabel, c, leftValue, py, cAttackText, stat(STAT_ATTACK));
    cell(cSkillLabel, f, rightValue, py, cDefenceText, stat(STAT_DEFENCE));
    cell(cSkillLabel, c, leftValue, py + 10, cPowerText, stat(STAT_POWER));
    cell(cSkillLabel, f, rightValue, py + 10, cKnowledgeText, stat(STAT_KNOWLEDGE));
    cell(cMoraleLabel, c, leftValue, py + 25, cMoraleText, stat(STAT_MORALE, true));
    cell(cMoraleLabel, f, rightValue, py + 25, cLuckText, stat(STAT_LUCK, true));

    const iString mana =
        iString(GameText(cManaText)).Concat(iString(u" : %d / %d", m_hero.GetSpellPoints(), m_hero.MaxSpellPoints()));
    const iRect manaBox(c, py + 40, b, 10);
    gTextComposer.DrawText(cManaStyle, surface, manaBox.Point(), mana, manaBox, AlignTop);
}

void iCombatHeroDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        // The button ids are the dialog's results, so a new button needs no case here, only an id
        // the caller knows.
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
