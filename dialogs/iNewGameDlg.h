// SPDX-License-Identifier: GPL-3.0-or-later
// iNewGameDlg: before a game starts, the map's name, the difficulty and, for every player, its colour,
// nation and whether a human or the computer plays it. A new game lets the user change them where the map
// allows; a loaded game only shows them.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "kdmlib/iTabBar.h"

#include <cstdint>

class iMapInfo;
class iTextButton;
class iTextLabel;

class iDifficultyBar final : public iTabBar
{
public:
    iDifficultyBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags);
    void DrawItem(int32_t item, uint32_t state, const iRect& rect) override;
};

// Human or computer for one player; the dialog switches it on a tap.
class iPlayerTypeBtn final : public iButton
{
public:
    iPlayerTypeBtn(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t flags,
                   int32_t playerId, int32_t controller);

    int32_t GetController() const { return m_controller; }
    void SetController(int32_t controller) { m_controller = controller; }
    void Paint() override;

private:
    int32_t m_playerId;
    int32_t m_controller;
};

// A player's nation; one the map leaves random advances on every tap.
class iNationBtn final : public iButton, public iCmdListener
{
public:
    iNationBtn(iViewMgr* viewMgr, const iRect& rect, uint32_t id, bool fixed, int32_t playerId, int32_t nation);

    int32_t GetNation() const { return m_nation; }
    bool IsFixed() const { return m_fixed != 0; }
    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    uint8_t m_fixed;
    int32_t m_playerId;
    int32_t m_nation;
};

class iNewGameDlg final : public iGameDlg
{
public:
    enum iCommand : uint32_t
    {
        CMD_NATION = 150,     // + player column
        CMD_CONTROLLER = 200, // + player column
        CMD_DIFFICULTY = 301,
        CMD_INFO = 401,
    };

    // Edits the caller's record; DoModal gives DRC_OK with the choices written into it.
    iNewGameDlg(iViewMgr* viewMgr, iMapInfo& info, bool loadedGame);

    // "Difficulty Level: <level>" with the label and the value in two colours.
    static iString DifficultyCaption(int32_t difficulty);
    // Ok is usable while at least one player is human.
    void UpdateOk();

    iDifficultyBar& DifficultyBar() const { return *m_difficulty; }
    iPlayerTypeBtn& ControllerToggle(uint32_t column) const { return *m_toggles[column]; }
    iNationBtn& NationButton(uint32_t column) const { return *m_nations[column]; }
    const iTextLabel& Caption() const { return *m_caption; }
    const iTextButton& OkButton() const { return *m_ok; }

    void OnCreate() override;
    void DrawContent(const iRect&) override {}
    iSize GetContentSize() const override { return {270, 165}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void WriteChoices();

    iMapInfo& m_info;
    uint8_t m_loadedGame;
    iTextLabel* m_caption = nullptr;
    iTextButton* m_ok = nullptr;
    iDifficultyBar* m_difficulty = nullptr;
    iDynArray<iPlayerTypeBtn*> m_toggles;
    iDynArray<iNationBtn*> m_nations;
};
