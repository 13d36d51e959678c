// SPDX-License-Identifier: GPL-3.0-or-later
// iGameMenuPopup: its rows, and the dialogs and game changes they lead to.
#include "screens/iGameMenuPopup.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/SavedGames.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iKingdomOverviewDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "dialogs/iSettingsDlg.h"
#include "dialogs/iSystemMenuDlg.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iPuzzleMapDlg.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

#include <array>

namespace {

constexpr int32_t cRowCount = 4;
constexpr int32_t cVisibleRows = 15;
constexpr iSize cRowSize{120, 18};
constexpr iTextStyle cRowStyle{1, 0xDEFB, 0x0000, 255};
constexpr int32_t cIconWidth = 18;

constexpr int32_t cLoadQuestionText = 123;
constexpr int32_t cQuitQuestionText = 124;
constexpr int32_t cMainMenuQuestionText = 125;

struct iMenuRow
{
    int32_t sprite;
    int32_t text;
};
constexpr std::array<iMenuRow, cRowCount> cRows = {{{45, 39}, {42, 40}, {40, 283}, {41, 41}}};

bool Ask(iViewMgr* viewMgr, int32_t text)
{
    return iQuestionDlg(viewMgr, iString(), GameText(text), -1).DoModal() == DRC_YES;
}

void SaveGame(iViewMgr* viewMgr)
{
    iSaveSlotDlg slots(viewMgr, true);
    if (slots.DoModal() == DRC_OK) {
        SaveGameFile(viewMgr, GameHost().World(), slots.GetSelectedPath());
    }
}

// A saved game whose file does not load says why and leaves the running game as it was. Otherwise the running
// game ends (without the main menu) and the saved game starts in its place; when that still fails (a section
// inside is damaged, or the file changed meanwhile) the world is empty, so the main menu follows.
void LoadGame(iViewMgr* viewMgr)
{
    iMapInfo info;
    if (!Ask(viewMgr, cLoadQuestionText) || !ChooseSavedGame(viewMgr, info)) {
        return;
    }
    if (const MapError error = CheckSavedGame(info.path); error != MapError::None) {
        ShowLoadError(viewMgr, info.path, error);
        return;
    }
    iGameHost& host = GameHost();
    host.EndGame(false);
    if (!host.StartGame(info, false) && host.GetCurrentView() != GV_MAIN_MENU) {
        host.RequestMainMenu();
    }
}

void SystemMenu(iViewMgr* viewMgr)
{
    switch (iSystemMenuDlg(viewMgr).DoModal()) {
    case iSystemMenuDlg::CMD_SAVE:
        SaveGame(viewMgr);
        break;
    case iSystemMenuDlg::CMD_LOAD:
        LoadGame(viewMgr);
        break;
    case iSystemMenuDlg::CMD_MAIN_MENU:
        if (Ask(viewMgr, cMainMenuQuestionText)) {
            GameHost().RequestMainMenu();
        }
        break;
    case iSystemMenuDlg::CMD_QUIT:
        if (Ask(viewMgr, cQuitQuestionText)) {
            GameHost().WriteResumeFile(); // a failure is not told: the game ends all the same
            GameHost().RequestQuit();
        }
        break;
    default:
        break; // back to the game
    }
}

} // namespace

void ShowGameMenu(iViewMgr* viewMgr)
{
    viewMgr->ShowPopup(new iGameMenuPopup(viewMgr), iPoint(320, 15), iRect(0, 0, 320, 240), PVF_BELOW | PVF_LEFT);
}

iGameMenuPopup::iGameMenuPopup(iViewMgr* viewMgr)
    : iPopupList(viewMgr, cRowCount, cVisibleRows, -1, cRowSize,
                 [viewMgr](int32_t row) { GameMenuAction(viewMgr, row); })
{
}

void iGameMenuPopup::DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t)
{
    gSpriteMgr.DrawTiled(spr::ButtonTile, surface, rect);
    DrawBevel(surface, rect, 0);
    iRect q = rect;
    q.Deflate(1);
    const iMenuRow& item = cRows[size_t(row)];
    DrawSpriteCentered(surface, item.sprite, iRect(q.x, q.y, cIconWidth, q.h), cSpriteOpaque);
    const iRect caption(q.x + cIconWidth, q.y, q.w - cIconWidth, q.h);
    gTextComposer.DrawText(cRowStyle, surface, caption.Point(), GameText(item.text), caption, AlignLeft);
}

void GameMenuAction(iViewMgr* viewMgr, int32_t row)
{
    const iPlayer* player = GameHost().World().GetCurPlayer();
    switch (row) {
    case iGameMenuPopup::ROW_KINGDOM:
        if (player) {
            iKingdomOverviewDlg(viewMgr, *player).DoModal();
        }
        break;
    case iGameMenuPopup::ROW_PUZZLE:
        if (player) {
            iPuzzleMapDlg(viewMgr, *player, 0).DoModal();
        }
        break;
    case iGameMenuPopup::ROW_SETTINGS:
        iSettingsDlg(viewMgr, GameHost().SettingsEffects()).DoModal();
        break;
    case iGameMenuPopup::ROW_SYSTEM:
        SystemMenu(viewMgr);
        break;
    default:
        break;
    }
}
