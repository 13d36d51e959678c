// SPDX-License-Identifier: GPL-3.0-or-later
// iTreasureChestDlg: the hero who opens a treasure chest takes its gold or gives it away for experience;
// iPictureNumberButton: a picture with an amount under it, as a button.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iString.h"

class iHero;
class iMapItemChest;

class iPictureNumberButton : public iButton
{
public:
    iPictureNumberButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite,
                         const iString& caption, uint32_t id);

    void Paint() override;

private:
    int32_t m_sprite;
    iString m_caption;
};

class iTreasureChestDlg : public iGameDlg
{
public:
    static constexpr uint32_t cGold = 100;
    static constexpr uint32_t cExperience = 101;

    // The frame is the colour of the hero's owner. DoModal gives cGold or cExperience; the caller then gives
    // the offer chosen and removes the chest.
    iTreasureChestDlg(iViewMgr* viewMgr, const iHero& hero, const iMapItemChest& chest);

    int32_t GetGoldOffer() const { return m_gold; }
    int32_t GetExperienceOffer() const { return m_experience; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_experience;
    int32_t m_gold;
};
