// SPDX-License-Identifier: GPL-3.0-or-later
// iSplitArmyDlg: the slider, the two counts and the written cells.
#include "dialogs/iSplitArmyDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"

namespace {

// Splits one creature type between two army cells. The slider's position is the count moved to the
// target beyond what that cell must keep; each slider report recomputes m_left, and DrawContent
// shows it beside m_total - m_left. The cells are only read until OK, when OnCommand writes both,
// so Cancel has nothing to undo.
constexpr int32_t cSplitText = 25;

} // namespace

// An empty target's count is left out of the total. m_left starts at the source's count, so the
// dialog opens on the present split.
iSplitArmyDlg::iSplitArmyDlg(iViewMgr* viewMgr, int32_t frameColour, iArmyStack* source, iArmyStack* target,
                             int32_t flags)
    : iGameDlg(viewMgr, frameColour), m_flags(flags),
      m_total(target->IsEmpty() ? source->count : AddCounts(source->count, target->count)), m_left(source->count),
      m_source(source), m_target(target)
{
}

void iSplitArmyDlg::OnCreate()
{
    const iRect client = GetClientRect();
    const int32_t cx = client.x + client.w / 2;
    m_slider = new iGameScrollBar(m_viewMgr, this, iRect(cx - 65, client.y + client.h - 46, 130, 15), cSlider,
                                  iScrollBar::cHorizontal);
    AddChild(m_slider);
    // One position for each allowed split: a total of 10 gives 11, or 9 when both cells must keep
    // one, and then positions 0 to 8 stand for 9 down to 1 left.
    const int32_t positions = m_total + 1 - ((m_flags & cKeepSource) ? 1 : 0) - KeepTarget();
    m_slider->SetMetrics(positions, 1);
    m_slider->SetPos(m_total - m_left - KeepTarget());
    const int32_t row = client.y + client.h - 21;
    AddTextButton(iRect(cx - 45, row, 40, 15), TXT_OK, DRC_OK);
    AddTextButton(iRect(cx + 5, row, 40, 15), TXT_CANCEL, DRC_CANCEL);
}

void iSplitArmyDlg::DrawContent(const iRect& content)
{
    const iString title(u"%s %s", GameText(cSplitText), GameText(CreatureText(m_source->type, iCreatureForm::Plural)));
    gTextComposer.DrawText(style::Title, Surface(), content.Point(),
                           gTextComposer.Ellipsize(title, style::Title, content.w), content, AlignTop);
    const int32_t top = content.y + 20;
    const int32_t cx = content.x + content.w / 2;
    const iRect leftBox(cx - 65, top, 42, 46);
    const iRect rightBox(cx + 23, top, 42, 46);
    gTextComposer.DrawText(style::Value, Surface(), leftBox.Point(), FormatNumber(m_left), leftBox, AlignBottom);
    DrawSpriteCentered(Surface(), spr::CreatureRight + m_source->type, iRect(cx - 23, top, 46, 46), cSpriteOpaque);
    gTextComposer.DrawText(style::Value, Surface(), rightBox.Point(), FormatNumber(m_total - m_left), rightBox,
                           AlignBottom);
}

void iSplitArmyDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (sender == m_slider) {
        // Inverse of the position set in OnCreate, so the two must change together: of 10 with
        // cKeepTarget, 7 left is position 2, and 10 - 2 - 1 is 7 again.
        m_left = m_total - m_slider->GetPos() - KeepTarget();
        Invalidate();
        return;
    }
    if (code != CMD_TAP) {
        return;
    }
    if (sender->GetId() == DRC_CANCEL) {
        EndDialog(DRC_CANCEL);
    } else if (sender->GetId() == DRC_OK) {
        // Read before the source may be reset, as the target is written with it afterwards.
        const int32_t type = m_source->type;
        if (m_left == m_total) {
            m_source->count = m_total;
            m_target->Reset();
        } else if (m_left == 0) {
            m_source->Reset();
            *m_target = {type, m_total};
        } else {
            m_source->count = m_left;
            *m_target = {type, m_total - m_left};
        }
        EndDialog(DRC_OK);
    }
}
