// SPDX-License-Identifier: GPL-3.0-or-later
// iArtifactInfoDlg: the texts of an artifact and its picture.
#include "dialogs/iArtifactInfoDlg.h"

#include "dialogs/GameColors.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Shows one artifact as a column of wrapped texts with its picture below. The constructor copies
// the texts and the sprite number out of the template once, and picks the colour of the
// requirement line from the hero. GetContentSize and DrawContent then work from those members
// alone and must agree on widths and gaps, since the first reserves the room that the second
// fills.
constexpr int32_t cWidth = 150;
constexpr int32_t cTextWidth = 140;
constexpr int32_t cLevelAndSkill = 163;
constexpr int32_t cLevelOnly = 164;
constexpr int32_t cSkillOnly = 165;

int32_t OwnerColour(const iHero* hero)
{
    return hero && hero->GetOwner() ? hero->GetOwner()->GetId() : -1;
}

// Level 0 and skill -1 mean no requirement. Level 5 with skill -1 gives the level-only text, and
// with neither the string stays empty, which makes the dialog leave the line out.
iString RequirementText(const iArtifactTemplate& tmpl)
{
    const int32_t level = tmpl.GetMinLevel();
    const int32_t skill = tmpl.GetRequiredSkill();
    if (level != 0 && skill != -1) {
        return iString(GameText(cLevelAndSkill), level, GameText(SecSkillNameText(skill)));
    }
    if (level != 0) {
        return iString(GameText(cLevelOnly), level);
    }
    if (skill != -1) {
        return iString(GameText(cSkillOnly), GameText(SecSkillNameText(skill)));
    }
    return {};
}

} // namespace

iArtifactInfoDlg::iArtifactInfoDlg(iViewMgr* viewMgr, const iArtifactMgr& artifacts, uint16_t artifact,
                                   const iHero* hero)
    : iGameDlg(viewMgr, OwnerColour(hero)), m_artifact(artifact),
      m_hero(hero), m_requirementStyle{style::SmallFont, clr::RequirementUnmet, clr::Black, 255}
{
    if (const iArtifactTemplate* tmpl = artifacts.GetArtifact(artifact)) {
        m_name = GameText(tmpl->GetNameText());
        m_description = GameText(tmpl->GetDescriptionText(hero));
        m_sprite = tmpl->GetSprite();
        m_requirement = RequirementText(*tmpl);
        // The style starts in the unmet colour, so the line keeps that colour when there is no
        // hero to test.
        if (hero && tmpl->CanBeUsedBy(*hero)) {
            m_requirementStyle.colour = clr::RequirementMet;
        }
    }
}

iSize iArtifactInfoDlg::GetContentSize() const
{
    // Texts are measured at 140 because DrawContent insets the 150-pixel content by 5 on each
    // side. Without a requirement the picture ends 15 pixels plus its own height below the texts,
    // which leaves 35 of the 50 fixed pixels free under it.
    int32_t height = WrappedHeight(m_name, cTextWidth, style::Value) +
                     WrappedHeight(m_description, cTextWidth, style::Text) + 10 +
                     gSpriteMgr.GetSize(static_cast<uint32_t>(m_sprite)).h + 40;
    if (!m_requirement.Empty()) {
        height += WrappedHeight(m_requirement, cTextWidth, m_requirementStyle);
    }
    return {cWidth, height};
}

void iArtifactInfoDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iArtifactInfoDlg::DrawContent(const iRect& content)
{
    const int32_t x = content.x + 5, w = content.w - 10;
    const int32_t name = gTextComposer.DrawWrapped(style::Value, Surface(), m_name, iRect(x, content.y, w, 30));
    const int32_t description =
        gTextComposer.DrawWrapped(style::Text, Surface(), m_description, iRect(x, content.y + name + 5, w, 30));
    // From here top is an offset from content.y, not a screen position: both text heights, the
    // 5-pixel gap between them and 5 more.
    int32_t top = name + description + 10;
    if (!m_requirement.Empty()) {
        top +=
            gTextComposer.DrawWrapped(m_requirementStyle, Surface(), m_requirement, iRect(x, content.y + top, w, 30)) +
            5;
    }
    const uint32_t sprite = static_cast<uint32_t>(m_sprite);
    const iSize size = gSpriteMgr.GetSize(sprite);
    gSpriteMgr.Draw(sprite, Surface(),
                    iPoint(content.x + content.w / 2 - size.w / 2, content.y + top + 5) - gSpriteMgr.GetOrigin(sprite));
}

void iArtifactInfoDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}
