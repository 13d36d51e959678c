// SPDX-License-Identifier: GPL-3.0-or-later
// iCapturedArtsDlg: tells a human player which artifacts its hero took from a beaten enemy hero: one with its
// picture, name and description, several as a strip of their pictures.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

class iArtifactMgr;
class iHero;

class iCapturedArtsDlg : public iGameDlg
{
public:
    static constexpr uint32_t cList = 101;

    // Framed in the colour of the hero's owner. Neither the hero nor the list of ids is owned. DoModal gives
    // DRC_OK.
    iCapturedArtsDlg(iViewMgr* viewMgr, const iArtifactMgr& artifacts, const iHero& hero,
                     const iDynArray<uint16_t>& captured);

    const iString& GetCaption() const { return m_caption; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t TextWidth() const { return m_single ? 190 : 240; }

    const iArtifactMgr& m_artifacts;
    const iHero& m_hero;
    uint8_t m_single;
    iString m_caption;
    const iDynArray<uint16_t>& m_captured;
};
