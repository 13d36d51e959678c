// SPDX-License-Identifier: GPL-3.0-or-later
// iArtifactInfoDlg: an artifact's name, description, requirements (green when the hero meets them) and picture.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"

class iArtifactMgr;
class iHero;

class iArtifactInfoDlg : public iGameDlg
{
public:
    // The frame is the colour of the hero's owner, neutral without one. DoModal gives DRC_OK.
    iArtifactInfoDlg(iViewMgr* viewMgr, const iArtifactMgr& artifacts, uint16_t artifact, const iHero* hero);

    const iString& GetRequirement() const { return m_requirement; }
    uint16_t GetRequirementColour() const { return m_requirementStyle.colour; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    uint16_t m_artifact;
    const iHero* m_hero;
    iString m_name;
    iString m_description;
    int32_t m_sprite = -1;
    iString m_requirement;
    iTextStyle m_requirementStyle;
};
