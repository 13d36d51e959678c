// SPDX-License-Identifier: GPL-3.0-or-later
// iMageGuildPage: the shelves of spells and the spell's message.
#include "screens/iMageGuildPage.h"

#include "dialogs/GameSprites.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSpellButton.h"
#include "shell/iTextMgr.h"
#include "world/iBldMageGuild.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

namespace {

// Lays out a pyramid of spell buttons and fills it from the castle's guild buildings. The
// constructor creates the buttons once, and SetCastle only changes the spells they hold, with -1
// for none. FirstButton maps a level to its place in m_buttons, and the button ids follow the same
// order, so OnCommand can turn a sender's id straight back into an index.
constexpr iSize cButtonSize{61, 36};
constexpr int32_t cPitch = 64;
constexpr int32_t cLevelOneTop = 145;
constexpr int32_t cCentre = 160;

int32_t ButtonsOfLevel(int32_t level)
{
    return 6 - level;
}

} // namespace

// Adds up the rows below: level 3 starts at 5 + 4 = 9. The five rows hold 5 + 4 + 3 + 2 + 1 = 15
// buttons, which must match cButtons.
int32_t iMageGuildPage::FirstButton(int32_t level)
{
    int32_t first = 0;
    for (int32_t below = 1; below < level; ++below) {
        first += ButtonsOfLevel(below);
    }
    return first;
}

iMageGuildPage::iMageGuildPage(iViewMgr* viewMgr) : iCastlePage(viewMgr)
{
    for (int32_t level = 1; level <= cLevels; ++level) {
        const int32_t count = ButtonsOfLevel(level);
        // The row is centred without the 3-pixel gap after its last button: five buttons span 317
        // pixels and start at 160 - 158 = 2.
        const int32_t left = cCentre - (cPitch * count - 3) / 2;
        const int32_t top = cLevelOneTop - cButtonSize.h * (level - 1);
        for (int32_t j = 0; j < count; ++j) {
            const int32_t index = FirstButton(level) + j;
            auto* button = new iSpellButton(viewMgr, this, iRect(iPoint(left + cPitch * j, top), cButtonSize),
                                            cFirstButton + uint32_t(index));
            m_buttons[static_cast<size_t>(index)] = button;
            AddChild(button);
        }
    }
}

void iMageGuildPage::SetCastle(iCastle* castle)
{
    iCastlePage::SetCastle(castle);
    for (int32_t level = 1; level <= cLevels; ++level) {
        const auto* guild =
            castle ? DynamicCast<iBldMageGuild>(castle->Buildings().FindBuilt(BLD_MAGE_GUILD_1 + level - 1)) : nullptr;
        const iGameData* data = castle ? &castle->World().GetData() : nullptr;
        for (int32_t j = 0; j < ButtonsOfLevel(level); ++j) {
            // Buttons with no spell are set too, which clears what an earlier castle left there.
            // An id that the game data does not know also becomes -1.
            int32_t spell = -1;
            if (guild && static_cast<uint32_t>(j) < guild->Spells().GetSize()) {
                const uint16_t id = guild->Spells()[static_cast<uint32_t>(j)];
                spell = data->GetSpell(id) ? id : -1;
            }
            m_buttons[static_cast<size_t>(FirstButton(level) + j)]->SetSpell(spell);
        }
    }
    Invalidate();
}

void iMageGuildPage::OnCommand(iWidget* sender, int32_t, int32_t)
{
    const uint32_t id = sender->GetId();
    // The id range is checked before it is used as an array index.
    if (!m_castle || id < cFirstButton || id >= cFirstButton + cButtons) {
        return;
    }
    const int32_t spell = m_buttons[id - cFirstButton]->GetSpell();
    if (spell < 0) {
        return;
    }
    iPictureMsgDlg dialog(m_viewMgr, GameText(SpellNameText(spell)), GameText(SpellDescText(spell, 0)),
                          spr::SpellIcon + spell, m_castle->GetOwner());
    dialog.DoModal();
}
