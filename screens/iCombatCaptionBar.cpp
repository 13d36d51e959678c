// SPDX-License-Identifier: GPL-3.0-or-later
// The caption bars: the panel, the caption and the Cancel button.
#include "screens/iCombatCaptionBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameDlg.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Draws a caption on a tiled panel with a Cancel button to its right. The two derived bars get
// their painting and button from the base and pass it only a different caption, looked up once at
// construction. Cancel goes straight to the listener under the same id in both bars.
constexpr int32_t cAutoCombatText = 38;
constexpr int32_t cButtonWidth = 50;

} // namespace

iCombatCaptionBar::iCombatCaptionBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect,
                                     const iString& caption)
    : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT), m_caption(caption)
{
    AddChild(new iTextButton(viewMgr, listener, iRect(rect.w - cButtonWidth, 1, cButtonWidth, 20), TXT_CANCEL, cCancel,
                             WIDF_DEFAULT));
}

void iCombatCaptionBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.FillRect(rect, clr::Black);
    // Leaves a black line above and a black column before the button: a bar 320 wide gets a panel
    // of 269.
    const iRect panel(rect.x, rect.y + 1, rect.w - cButtonWidth - 1, rect.h - 1);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, panel);
    DrawBevel(surface, panel, 0);
    // Shortened on each paint to the panel's width, while m_caption keeps the full text.
    gTextComposer.DrawText(style::Title, surface, panel.Point(),
                           gTextComposer.Ellipsize(m_caption, style::Title, panel.w), panel);
}

iSpellTargetBar::iSpellTargetBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint16_t spell)
    : iCombatCaptionBar(viewMgr, listener, rect, iString(GameText(SpellNameText(spell)))), m_spell(spell)
{
}

iAutoCombatBar::iAutoCombatBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iCombatCaptionBar(viewMgr, listener, rect, iString(GameText(cAutoCombatText)))
{
}
