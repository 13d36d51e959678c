// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellInfoDlg: a spell's name, its description at a mastery and its picture.
#pragma once

#include "dialogs/iMessageDlg.h"

class iSpellInfoDlg : public iMessageDlg
{
public:
    // Mastery 0-3 of the hero who owns the spell book; DoModal gives DRC_OK.
    iSpellInfoDlg(iViewMgr* viewMgr, int32_t spell, int32_t mastery, int32_t frameColour);

    void DrawContent(const iRect& content) override;
    // The message's size, 46 pixels taller for the picture.
    iSize GetContentSize() const override;

private:
    int32_t m_spell;
};
