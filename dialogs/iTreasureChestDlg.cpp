// SPDX-License-Identifier: GPL-3.0-or-later
// iTreasureChestDlg: the two offers and their buttons.
#include "dialogs/iTreasureChestDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iPlayer.h"

#include <algorithm>

namespace {

// Offers a chest's value as gold or as experience. The constructor works out both amounts once,
// and the captions and the getters use those same figures. The dialog changes neither hero nor
// chest: a tap ends it with the button's id, cGold or cExperience, and the caller acts on that.
constexpr int32_t cWidth = 150;
constexpr int32_t cTitleText = 462;
constexpr int32_t cStoryText = 469;
constexpr int32_t cQuestionText = 139;
constexpr int32_t cCaptionRows = 16;

// Narrows an amount to 32 bits by stopping at the nearest limit, where a plain cast would lose the
// high bits: 3000000000 becomes 2147483647.
int32_t ClampToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

iPictureNumberButton::iPictureNumberButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite,
                                           const iString& caption, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT), m_sprite(sprite), m_caption(caption)
{
}

void iPictureNumberButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.FrameRect(rect, clr::Black);
    iRect inner = rect;
    inner.Deflate(1);
    gSpriteMgr.DrawTiled(spr::ButtonTile, surface, inner);
    DrawBevel(surface, inner, IsPressed() ? uint32_t{BLOOK_PRESSED} : 0u);
    // The picture is centred in what the caption leaves: a button 50 high has 48 rows inside its
    // frame, 32 for the picture and 16 for the caption.
    DrawSpriteCentered(surface, m_sprite, iRect(inner.x, inner.y, inner.w, inner.h - cCaptionRows), cSpriteOpaque);
    const iRect captionBox(inner.x, inner.y + inner.h - cCaptionRows, inner.w, cCaptionRows);
    const iTextStyle& style = gTextComposer.GetDefaultStyle();
    gTextComposer.DrawText(style, surface, captionBox.Point(), gTextComposer.Ellipsize(m_caption, style, inner.w),
                           captionBox, AlignCenter);
}

iTreasureChestDlg::iTreasureChestDlg(iViewMgr* viewMgr, const iHero& hero, const iMapItemChest& chest)
    : iGameDlg(viewMgr, hero.GetOwner() ? hero.GetOwner()->GetId() : -1)
{
    // Integer arithmetic as the rules have it, in 64 bits so a map's large value cannot wrap.
    const int64_t value = chest.GetValue();
    // Multiplied before dividing, so the percentage keeps its precision: a value of 1000 with a
    // learning stat of 10 gives 1000 + 10000 / 100 = 1100.
    m_experience = ClampToInt(value + value * hero.GetStat(STAT_LEARNING) / 100);
    // A quarter more than the value, with the quarter rounded down: 1000 gives 1250, and 1001
    // gives 1251.
    m_gold = ClampToInt(value + (value >> 2));
}

iSize iTreasureChestDlg::GetContentSize() const
{
    // The 90 covers the title's 15, the gap of 5 under the story, the question, and the 51 rows
    // from the buttons' top to the bottom edge. That leaves 19 for the question.
    return {cWidth, WrappedHeight(GameText(cStoryText), cWidth, style::SmallText) + 90};
}

void iTreasureChestDlg::OnCreate()
{
    const iRect client = GetClientRect();
    const int32_t top = client.y + client.h - 51;
    AddChild(
        new iPictureNumberButton(m_viewMgr, this, iRect(30, top, 50, 50), spr::GoldPile, FormatNumber(m_gold), cGold));
    AddChild(new iPictureNumberButton(m_viewMgr, this, iRect(95, top, 50, 50), spr::Experience,
                                      FormatNumber(m_experience), cExperience));
}

void iTreasureChestDlg::DrawContent(const iRect& content)
{
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(), GameText(cTitleText), titleBox, AlignCenter);
    iRect rest(content.x, content.y + 15, content.w, content.h - 15);
    // DrawWrapped returns the height it used, which places the question under the story however
    // many lines that takes.
    rest.y += gTextComposer.DrawWrapped(style::SmallText, Surface(), GameText(cStoryText), rest) + 5;
    gTextComposer.DrawWrapped(style::SmallValue, Surface(), GameText(cQuestionText), rest);
}

void iTreasureChestDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
