// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHutDlg: the witch's words and the skill's icon.
#include "dialogs/iWitchHutDlg.h"

#include "dialogs/SkillDraw.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "shell/iTextMgr.h"

namespace {

// Tells which skill the witch taught, with the skill's icon under the words. The constructor fixes
// the width and the filled-in text, and GetContentSize and DrawContent both wrap to them, so the
// measured height fits what is drawn.
constexpr int32_t cWitchHutText = 532; // "Witch Hut"
constexpr int32_t cTaughtText = 586;   // "An ancient witch ... teaching you %s ..."

} // namespace

// The width is measured on the text before the skill's name is put in, so it does not depend on
// the skill.
iWitchHutDlg::iWitchHutDlg(iViewMgr* viewMgr, int32_t skill, int32_t frameColour)
    : iGameDlg(viewMgr, frameColour), m_skill(skill), m_width(iMessageDlg::ContentWidth(GameText(cTaughtText))),
      m_text(GameText(cTaughtText), GameText(SecSkillNameText(skill)))
{
}

iSize iWitchHutDlg::GetContentSize() const
{
    // The 70 holds the gaps of 5 and 10, the icon box of 30, and 25 for the bottom button.
    return {m_width, WrappedHeight(GameText(cWitchHutText), m_width, style::Title) +
                         WrappedHeight(m_text, m_width, style::Text) + 70};
}

void iWitchHutDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iWitchHutDlg::DrawContent(const iRect& content)
{
    iRect rest = content;
    rest.y += gTextComposer.DrawWrapped(style::Title, Surface(), GameText(cWitchHutText), rest) + 5;
    rest.y += gTextComposer.DrawWrapped(style::Text, Surface(), m_text, rest) + 10;
    DrawSkillIconBox(Surface(), iRect(rest.x + rest.w / 2 - 18, rest.y, 36, 30), m_skill);
}

void iWitchHutDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
