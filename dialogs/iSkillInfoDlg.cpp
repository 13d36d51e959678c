// SPDX-License-Identifier: GPL-3.0-or-later
// iSkillInfoDlg: layout and drawing of a skill's explanation.
#include "dialogs/iSkillInfoDlg.h"

#include "dialogs/SkillDraw.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "shell/iTextMgr.h"

// Shows a skill's name, level, icon and description in a frame sized to its texts. The texts are
// fetched once here, and the width is derived from the description, so m_description must stay
// declared before m_width.
iSkillInfoDlg::iSkillInfoDlg(iViewMgr* viewMgr, int32_t skill, int32_t level, int32_t frameColour)
    : iGameDlg(viewMgr, frameColour), m_skill(skill), m_level(level), m_name(GameText(SecSkillNameText(skill))),
      m_description(GameText(SecSkillDescText(skill, level))), m_width(iMessageDlg::ContentWidth(m_description))
{
}

iSize iSkillInfoDlg::GetContentSize() const
{
    // The 52 matches DrawContent's steps of 20 for the level line and 32 for the icon; a
    // description adds its wrapped height and 10 more. Changing a step there means changing this
    // sum too.
    const int32_t description = m_description.Empty() ? 52 : WrappedHeight(m_description, m_width, style::Text) + 62;
    return {m_width, WrappedHeight(m_name, m_width, style::Title) + description + 20};
}

void iSkillInfoDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iSkillInfoDlg::DrawContent(const iRect& content)
{
    iRect rest = content;
    // DrawWrapped's result moves the rest down, so a name on several lines pushes everything below
    // it.
    rest.y += gTextComposer.DrawWrapped(style::Title, Surface(), m_name, rest);
    gTextComposer.DrawText(style::Value, Surface(), rest.Point(), GameText(SkillLevelText(m_level)), rest, AlignTop);
    rest.y += 20;
    DrawSkillIconBox(Surface(), iRect(rest.x + rest.w / 2 - 18, rest.y, 36, 30), m_skill);
    rest.y += 32;
    gTextComposer.DrawWrapped(style::Text, Surface(), m_description, rest);
}

void iSkillInfoDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
