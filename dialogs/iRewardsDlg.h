// SPDX-License-Identifier: GPL-3.0-or-later
// iRewardsDlg: what a hero received at a construction or an event: a title, the message and a picture button
// per reward in up to two centred rows; a tap on a reward explains it. iRewardItem: one such button.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

class iArtifactMgr;
class iHero;
struct iReward;

class iRewardItem : public iButton, public iCmdListener
{
public:
    // The reward stays the caller's; picture and caption are taken from it now.
    iRewardItem(iViewMgr* viewMgr, const iRect& rect, uint32_t id, const iReward* reward,
                const iArtifactMgr& artifacts);

    int32_t GetSprite() const { return m_sprite; }
    const iString& GetCaption() const { return m_caption; }

    // The picture on a button face, the caption in the strip right below the button.
    void Paint() override;
    // A tap shows the reward's help in the neutral frame.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    const iReward* m_reward;
    int32_t m_sprite;
    iString m_caption;
    const iArtifactMgr& m_artifacts;
};

class iRewardsDlg : public iGameDlg
{
public:
    // At most this many rewards are shown; the caller gives all of them.
    static constexpr uint32_t cMaxShown = 8;
    static constexpr uint32_t cFirstItem = 200;

    // Framed in the colour of the hero's owner. The rewards stay the caller's and outlive the dialog; the
    // dialog only shows them. DoModal gives DRC_OK.
    iRewardsDlg(iViewMgr* viewMgr, const iString& title, const iString& text, iHero& hero,
                const iDynArray<iReward>& rewards, const iArtifactMgr& artifacts);

    // The rewards in the first row, and the rows, for a number of rewards shown.
    static int32_t FirstRowCount(uint32_t shown);
    static int32_t RowCount(uint32_t shown);
    uint32_t ShownCount() const;

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    // A tap on Ok ends the dialog.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t Width() const;

    iString m_title;
    iString m_text;
    const iDynArray<iReward>& m_rewards;
    const iArtifactMgr& m_artifacts;
};
