// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu.
#include "screens/iMainMenuView.h"

#include "dialogs/SavedGames.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iHallOfFameDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iScenarioDlg.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

namespace {

constexpr int32_t cButtonHeight = 19;
constexpr int32_t cButtonStep = 22;
constexpr int32_t cMenuDrop = 32;
constexpr uint32_t cTitleLeft = 0, cTitleRight = 1;

// Captions of the menu's rows, in order, with their commands.
struct iMenuRow
{
    int32_t text;
    uint32_t command;
};
constexpr iMenuRow cRows[] = {
    {278, iMainMenuDlg::CMD_NEW_GAME}, {279, iMainMenuDlg::CMD_LOAD_GAME}, {281, iMainMenuDlg::CMD_HALL_OF_FAME},
    {282, iMainMenuDlg::CMD_CREDITS},  {285, iMainMenuDlg::CMD_QUIT},
};

} // namespace

void iMainMenuDlg::OnCreate()
{
    const iRect c = GetClientRect();
    int32_t y = c.y;
    for (const iMenuRow& row : cRows) {
        AddTextButton(iRect(c.x, y, c.w, cButtonHeight), row.text, row.command);
        y += cButtonStep;
    }
}

void iMainMenuDlg::OnPlace(iRect& rect)
{
    rect.y += cMenuDrop;
}

void iMainMenuDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(int32_t(sender->GetId()));
    }
}

iMainMenuView::iMainMenuView(iViewMgr* viewMgr)
    : iView(viewMgr, false, GV_NONE), m_backdrop(GameHost().World().GetData().GetCredits())
{
}

void iMainMenuView::RunMenu()
{
    iViewMgr* viewMgr = m_viewMgr; // this view may be gone once a game has started
    for (;;) {
        const int32_t choice = iMainMenuDlg(viewMgr).DoModal();
        switch (choice) {
        case iMainMenuDlg::CMD_NEW_GAME:
            if (NewGame()) {
                return;
            }
            break;
        case iMainMenuDlg::CMD_LOAD_GAME:
            if (iMapInfo info; ChooseSavedGame(viewMgr, info)) {
                GameHost().StartGame(info, false); // a failed start leaves the menu idle until the next tap
                return;
            }
            break;
        case iMainMenuDlg::CMD_HALL_OF_FAME:
            iHallOfFameDlg(viewMgr, iHallOfFame::DefaultPath()).DoModal();
            break;
        case iMainMenuDlg::CMD_CREDITS:
            m_backdrop.StartCredits();
            return;
        case iMainMenuDlg::CMD_QUIT:
            GameHost().RequestQuit();
            return;
        default:
            // A closed window ends the loop; any other result shows the menu again.
            if (viewMgr->GetApp().IsQuitPending()) {
                return;
            }
            break;
        }
    }
}

bool iMainMenuView::NewGame()
{
    iMapInfo info;
    {
        iScenarioDlg scenarios(m_viewMgr);
        if (scenarios.DoModal() != DRC_OK || !scenarios.GetSelected()) {
            return false;
        }
        info = *scenarios.GetSelected();
    }
    if (iNewGameDlg(m_viewMgr, info, false).DoModal() != DRC_OK) {
        return false; // back to the menu, not to the list
    }
    info.ArrangePlayers();
    GameHost().StartGame(info, true); // a failed start leaves the menu idle until the next tap
    return true;
}

void iMainMenuView::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    m_backdrop.Compose(surface);
    gSpriteMgr.Draw(cTitleLeft, surface, iPoint(44, 2));
    gSpriteMgr.Draw(cTitleRight, surface, iPoint(174, 3));
}

void iMainMenuView::Click(const iPoint&)
{
    m_backdrop.StopCredits();
    RunMenu();
}

bool iMainMenuView::Process(int32_t)
{
    Invalidate();
    if (m_backdrop.IsRunning() && m_backdrop.IsDone()) {
        m_backdrop.StopCredits();
        RunMenu();
    }
    return true;
}
