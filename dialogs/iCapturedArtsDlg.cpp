// SPDX-License-Identifier: GPL-3.0-or-later
// iCapturedArtsDlg: the caption, and the one artifact's texts or the strip of several.
#include "dialogs/iCapturedArtsDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iArtListView.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactMgr.h"
#include "world/iArtifactTemplate.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Announces captured artifacts in one of two layouts, chosen once in the constructor by whether
// the list holds exactly one id. A single artifact is drawn directly by DrawContent, with picture,
// name and description. Otherwise OnCreate adds a strip control that shows the pictures and
// handles its own taps and paging. The dialog and the strip both refer to the caller's list, which
// therefore has to stay alive and unchanged until the dialog closes.
constexpr int32_t cOneText = 245;
constexpr int32_t cSeveralText = 246;
constexpr int32_t cStripCells = 6;
constexpr iSize cStripCell{32, 32};

int32_t OwnerColour(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}

} // namespace

iCapturedArtsDlg::iCapturedArtsDlg(iViewMgr* viewMgr, const iArtifactMgr& artifacts, const iHero& hero,
                                   const iDynArray<uint16_t>& captured)
    : iGameDlg(viewMgr, OwnerColour(hero)), m_artifacts(artifacts), m_hero(hero),
      m_single(captured.GetSize() == 1 ? 1 : 0), m_captured(captured)
{
    // An empty list is treated like several and gives a caption with the count 0.
    m_caption = m_single ? iString(GameText(cOneText))
                         : iString(GameText(cSeveralText), static_cast<int32_t>(captured.GetSize()));
}

iSize iCapturedArtsDlg::GetContentSize() const
{
    int32_t height = gTextComposer.MeasureWrapped(m_caption, TextWidth(), style::Value).h;
    // The first id is read only in the single layout, where the list is known to have one. An id
    // without a template falls back to the height of the strip layout.
    const iArtifactTemplate* one = m_single ? m_artifacts.GetArtifact(m_captured[0]) : nullptr;
    if (one) {
        const iString description = GameText(one->GetDescriptionText(&m_hero));
        // The description is drawn 47 pixels below the caption, after the 32-pixel picture and 15
        // for the name. That leaves 5 of the 52 spare, and the 30 added at the end is for the
        // button.
        height += gTextComposer.MeasureWrapped(description, TextWidth(), style::Text).h + 52;
    } else {
        height += 45;
    }
    // These widths are TextWidth plus the 5-pixel inset on each side that DrawContent applies.
    // Changing one alone would make the measured wrapping differ from the drawn one.
    return {m_single ? 200 : 250, height + 30};
}

void iCapturedArtsDlg::OnCreate()
{
    const iRect client = GetClientRect();
    if (!m_single) {
        auto* strip = new iArtListView(m_viewMgr, this, m_artifacts, &m_captured, iPoint(), cStripCell, cStripCells,
                                       iArtListPager::cHorizontal, cList);
        // The strip works out its own size from its cells, so it can be centred only once it
        // exists.
        strip->SetPos(iPoint(client.x + (client.w - strip->GetSize().w) / 2, client.y + client.h - 61));
        AddChild(strip);
    }
    AddBottomButton(TXT_OK, DRC_OK);
}

void iCapturedArtsDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    const int32_t d = gTextComposer.DrawWrapped(style::Value, surface, m_caption,
                                                iRect(content.x + 5, content.y, content.w - 10, 30));
    const iArtifactTemplate* one = m_single ? m_artifacts.GetArtifact(m_captured[0]) : nullptr;
    if (!one) {
        return;
    }
    const int32_t top = content.y + d;
    DrawSpriteCentered(surface, one->GetSprite(), iRect(content.x, top, content.w, 32), cSpriteOpaque);
    const iRect nameBox(content.x + 5, top + 32, content.w - 10, 30);
    gTextComposer.DrawText(style::Value, surface, nameBox.Point(), iString(GameText(one->GetNameText())), nameBox,
                           AlignTop);
    gTextComposer.DrawWrapped(style::Text, surface, GameText(one->GetDescriptionText(&m_hero)),
                              iRect(content.x + 5, top + 47, content.w - 10, 30));
}

void iCapturedArtsDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    // The strip has this dialog as its listener too, so the sender is checked and OK alone closes.
    if (code == CMD_TAP && sender->GetId() == DRC_OK) {
        EndDialog(DRC_OK);
    }
}
