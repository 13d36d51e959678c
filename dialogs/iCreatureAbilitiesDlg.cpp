// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureAbilitiesDlg: the list of abilities.
#include "dialogs/iCreatureAbilitiesDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iArmy.h"

namespace {

// Lists a creature's abilities, each as an icon beside its wrapped text, in a window as high as
// the texts need. CreatureAbilities turns the mask in the creature table into bit numbers, and
// each number then selects both text and icon. GetContentSize adds up the heights that DrawContent
// steps through, so the two must change together.
constexpr int32_t cWidth = 155;
constexpr int32_t cIconColumn = 30;
constexpr int32_t cTextWidth = 120;
constexpr int32_t cTitleHeight = 20;
constexpr int32_t cAbilityGap = 8;
constexpr int32_t cButtonRow = 15;

} // namespace

iDynArray<uint16_t> CreatureAbilities(int32_t type)
{
    iDynArray<uint16_t> abilities;
    // A type outside the table gives an empty list. A mask of 18, which is 2 + 16, gives the bits
    // 1 and 4.
    if (IsCreatureType(type)) {
        const uint32_t mask = gCreatureDesc[static_cast<size_t>(type)].abilities;
        for (uint16_t bit = 0; bit < CA_BIT_COUNT; ++bit) {
            if (mask & (1u << bit)) {
                abilities.PushBack(bit);
            }
        }
    }
    return abilities;
}

iCreatureAbilitiesDlg::iCreatureAbilitiesDlg(iViewMgr* viewMgr, int32_t type)
    : iGameDlg(viewMgr, -1), m_abilities(CreatureAbilities(type)), m_type(type)
{
}

iSize iCreatureAbilitiesDlg::GetContentSize() const
{
    int32_t height = cTitleHeight + cButtonRow;
    for (uint16_t bit : m_abilities) {
        // Two texts 20 and 30 high give 20 + 15 + 28 + 38 = 101.
        height += WrappedHeight(GameText(CreatureAbilityText(bit)), cTextWidth, style::Text) + cAbilityGap;
    }
    return {cWidth, height};
}

void iCreatureAbilitiesDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iCreatureAbilitiesDlg::DrawContent(const iRect& content)
{
    const iString title = GameText(CreatureText(m_type, iCreatureForm::PluralTitle));
    gTextComposer.DrawText(style::Title, Surface(), content.Point(),
                           gTextComposer.Ellipsize(title, style::Title, content.w), content, AlignTop);
    int32_t top = content.y + cTitleHeight;
    for (uint16_t bit : m_abilities) {
        const int32_t height = gTextComposer.DrawWrapped(style::Text, Surface(), GameText(CreatureAbilityText(bit)),
                                                         iRect(content.x + cIconColumn, top, cTextWidth, 20));
        // Drawn after the text, because DrawWrapped returns the height in which the icon is
        // centred. The icons must lie in the sprite list in bit order.
        DrawSpriteCentered(Surface(), spr::AbilityIcon + bit, iRect(content.x, top, cIconColumn, height),
                           cSpriteOpaque);
        top += height + cAbilityGap;
    }
}

void iCreatureAbilitiesDlg::OnCommand(iWidget* sender, int32_t, int32_t)
{
    EndDialog(static_cast<int32_t>(sender->GetId()));
}
