// SPDX-License-Identifier: GPL-3.0-or-later
// iSkillButton and iSkillInfoButton: their faces, and the information the second one opens.
#include "dialogs/iSkillButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/SkillDraw.h"
#include "dialogs/iSkillInfoDlg.h"
#include "kdmlib/iViewMgr.h"

// Draws two buttons for a secondary skill: one shows the skill at its level and reports to the
// listener it is given, the other opens the explanation. Both keep skill and level from
// construction and take their look from the button's current state when painted.
iSkillButton::iSkillButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, int32_t skill,
                           int32_t level)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT), m_skill(skill), m_level(level)
{
}

void iSkillButton::Paint()
{
    DrawSkillBox(m_viewMgr->GetSurface(), GetScreenRect(), m_skill, m_level, ButtonLook(*this));
}

// The button is its own listener, so its taps arrive in OnCommand below without help from the
// host.
iSkillInfoButton::iSkillInfoButton(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t frameColour,
                                   int32_t skill, int32_t level)
    : iButton(viewMgr, this, rect, id, WIDF_DEFAULT), m_frameColour(frameColour), m_skill(skill), m_level(level)
{
}

void iSkillInfoButton::Paint()
{
    DrawSkillInfoFace(m_viewMgr->GetSurface(), GetScreenRect(), ButtonLook(*this));
}

void iSkillInfoButton::OnCommand(iWidget*, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        iSkillInfoDlg(m_viewMgr, m_skill, m_level, m_frameColour).DoModal();
    }
}
