// SPDX-License-Identifier: GPL-3.0-or-later
// The new-game setup dialog.
#include "dialogs/iNewGameDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/MapInfoMessage.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextMgr.h"
#include "world/iMapInfo.h"

namespace {

// Lets the user set up a game in a record that the caller owns. OnCreate builds the controls from
// the record, the controls hold the choices while the dialog runs, and WriteChoices copies them
// back when Ok or Cancel ends it. Column i of the nation and controller buttons stands for entry i
// of the player list, so the two arrays and the ids built from i must keep that order.
constexpr int32_t cDifficultyLevels = 5;
constexpr int32_t cDifficultySprite = 141; // + difficulty
constexpr int32_t cComputerSprite = 146;
constexpr int32_t cHumanSprite = 147;
constexpr int32_t cNationSprite = 758; // + nation, 764 the random one
constexpr int32_t cDifficultyLabelText = 272;
constexpr int32_t cDifficultyNameText = 273; // + difficulty
constexpr int32_t cInfoText = 11;
constexpr int32_t cColumnWidth = 34;
constexpr int32_t cColumnStep = 37;
constexpr int32_t cNormalDifficulty = 1;

// Indexed by player id modulo PLAYER_COUNT, so the table needs at least that many entries.
constexpr uint16_t cPlayerColours[] = {0xF800, 0x0600, 0x001F, 0x061F, 0xE81F, 0xEF00};
constexpr uint16_t cGrey = 0x4208;
constexpr uint16_t cSelectedFrame = 0xF800;

// The black frame around a player's button; what lies inside it is drawn on the rectangle returned.
iRect DrawFrame(iDib& surface, const iRect& rect)
{
    surface.FrameRect(rect, 0x0000);
    iRect inside = rect;
    inside.Deflate(1);
    return inside;
}

// Controls that take no taps look greyed.
void GreyWhenDisabled(const iWidget& widget, iDib& surface, const iRect& rect)
{
    // Callers do this last, so that the tint also covers the picture, the bevel or the selection
    // frame.
    if (!widget.IsEnabledInTree()) {
        surface.FillRect(rect, cGrey, 128);
    }
}

} // namespace

iDifficultyBar::iDifficultyBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                               uint32_t flags)
    : iTabBar(viewMgr, listener, rect, cDifficultyLevels, id, flags)
{
}

void iDifficultyBar::DrawItem(int32_t item, uint32_t state, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    iRect r = rect;
    r.Deflate(1);
    // The item number is the difficulty itself: item 1 shows sprite 142.
    DrawSpriteCentered(surface, cDifficultySprite + item, r, cSpriteOpaque);
    // The frame comes after the opaque picture, which could otherwise paint over it.
    if (state & TBS_SELECTED) {
        surface.FrameRect(r, cSelectedFrame);
    }
    GreyWhenDisabled(*this, surface, rect);
}

iPlayerTypeBtn::iPlayerTypeBtn(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                               uint32_t flags, int32_t playerId, int32_t controller)
    : iButton(viewMgr, listener, rect, id, flags), m_playerId(playerId), m_controller(controller)
{
}

void iPlayerTypeBtn::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect inside = DrawFrame(surface, GetScreenRect());
    surface.FillRect(inside, cPlayerColours[m_playerId % PLAYER_COUNT], 96);
    DrawBevel(surface, inside, GetState() & BTS_PRESSED);
    DrawSpriteCentered(surface, m_controller == PCT_HUMAN ? cHumanSprite : cComputerSprite, inside, cSpriteOpaque);
    GreyWhenDisabled(*this, surface, inside);
}

// The button is its own listener: its taps end in its own OnCommand, and the dialog learns the
// nation when WriteChoices asks for it. The iCmdListener base is built after iButton, so iButton's
// constructor may only store the pointer, not call through it.
iNationBtn::iNationBtn(iViewMgr* viewMgr, const iRect& rect, uint32_t id, bool fixed, int32_t playerId, int32_t nation)
    : iButton(viewMgr, this, rect, id, fixed ? WIDF_VISIBLE : WIDF_DEFAULT), m_fixed(fixed ? 1 : 0),
      m_playerId(playerId), m_nation(nation)
{
}

void iNationBtn::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect inside = DrawFrame(surface, GetScreenRect());
    DrawSpriteCentered(surface, cNationSprite + m_nation, inside, cSpriteOpaque);
    DrawBevel(surface, inside, GetState() & BTS_PRESSED);
    GreyWhenDisabled(*this, surface, inside);
}

void iNationBtn::OnCommand(iWidget*, int32_t, int32_t)
{
    // Random, then each nation in turn: a double tap advances twice.
    if (!m_fixed) {
        // The random value has to follow the last nation directly, because + 1 leads from one to
        // the other. Its sprite 764 makes it 758 + 6, so taps go 6, 0, 1 and on to 5, then 6
        // again.
        m_nation = m_nation == NATION_RANDOM_SETUP ? 0 : m_nation + 1;
    }
}

// The record is kept by reference and must outlive the dialog.
iNewGameDlg::iNewGameDlg(iViewMgr* viewMgr, iMapInfo& info, bool loadedGame)
    : iGameDlg(viewMgr, -1), m_info(info), m_loadedGame(loadedGame ? 1 : 0)
{
}

iString iNewGameDlg::DifficultyCaption(int32_t difficulty)
{
    // The # codes change the colour inside the string, the first for the label and its colon, the
    // second for the level. Difficulty 1 takes its name from text 274.
    return iString(u"#FCCC%s: #FFF0%s", GameText(cDifficultyLabelText), GameText(cDifficultyNameText + difficulty));
}

void iNewGameDlg::OnCreate()
{
    const iRect c = GetClientRect();
    AddChild(new iTextLabel(m_viewMgr, iRect(c.x, c.y, c.w, 15), m_info.name, AlignTop, style::Title));
    // A negative difficulty stands for none chosen. It is replaced before the caption and the bar
    // read it: -1 would make the caption show text 272, its own label, as the level.
    if (m_info.difficulty < 0) {
        m_info.difficulty = cNormalDifficulty;
    }
    m_caption = new iTextLabel(m_viewMgr, iRect(c.x, c.y + 20, c.w, 15), DifficultyCaption(m_info.difficulty), AlignTop,
                               style::Value);
    AddChild(m_caption);
    m_difficulty = new iDifficultyBar(m_viewMgr, this, iRect(c.x + c.w / 2 - 95, c.y + 35, 190, 38), CMD_DIFFICULTY,
                                      m_loadedGame ? WIDF_VISIBLE : WIDF_DEFAULT);
    m_difficulty->SetSelected(m_info.difficulty);
    AddChild(m_difficulty);

    const int32_t n = int32_t(m_info.players.GetSize());
    // Centres n columns of 34 pixels with 3 between them; the - 3 drops the gap after the last
    // one. Six players take 37 * 6 - 3 = 219 pixels, so the first column starts 109 left of the
    // middle.
    const int32_t left = c.x + c.w / 2 - (cColumnStep * n - 3) / 2;
    for (int32_t i = 0; i < n; ++i) {
        const iPlayerSetup& setup = m_info.players[uint32_t(i)];
        const int32_t x = left + cColumnStep * i;
        // Whether a nation is fixed is decided once, here, so a random one that the user has
        // advanced stays changeable until the dialog ends.
        auto* nation = new iNationBtn(m_viewMgr, iRect(x, c.y + 80, cColumnWidth, 22), CMD_NATION + uint32_t(i),
                                      setup.nation != NATION_RANDOM_SETUP, setup.id, setup.nation);
        // A PAT_HUMAN player can be switched too, which hands it to the computer. With other
        // values of allowed than these two, the controller stays as the record has it.
        const bool mayChoose = !m_loadedGame && (setup.allowed == PAT_HUMAN || setup.allowed == PAT_ANY);
        auto* toggle =
            new iPlayerTypeBtn(m_viewMgr, this, iRect(x, c.y + 105, cColumnWidth, 34), CMD_CONTROLLER + uint32_t(i),
                               mayChoose ? WIDF_DEFAULT : WIDF_VISIBLE, setup.id, setup.controller);
        AddChild(nation);
        AddChild(toggle);
        // The index in both arrays has to equal i, since OnCommand finds a toggle by its id and
        // WriteChoices pairs both buttons with players[i].
        m_nations.PushBack(nation);
        m_toggles.PushBack(toggle);
    }

    const int32_t bottom = c.y + c.h - 16;
    // Ok starts without taking taps; UpdateOk below gives it its real state, now that the toggles
    // exist.
    m_ok = AddTextButton(iRect(c.x + c.w / 2 - 80, bottom, 50, 15), TXT_OK, DRC_OK, WIDF_VISIBLE);
    AddTextButton(iRect(c.x + c.w / 2 - 25, bottom, 50, 15), cInfoText, CMD_INFO);
    AddTextButton(iRect(c.x + c.w / 2 + 30, bottom, 50, 15), TXT_CANCEL, DRC_CANCEL);
    UpdateOk();
}

void iNewGameDlg::UpdateOk()
{
    bool human = false;
    // With no players the loop finds no human and Ok stays disabled.
    for (const iPlayerTypeBtn* toggle : m_toggles) {
        human = human || toggle->GetController() == PCT_HUMAN;
    }
    m_ok->SetEnabled(human);
    m_ok->Invalidate();
}

void iNewGameDlg::WriteChoices()
{
    m_info.difficulty = m_difficulty->GetSelected();
    // The player list must keep the size it had in OnCreate, because the toggles' count bounds the
    // index into it.
    for (uint32_t i = 0; i < m_toggles.GetSize(); ++i) {
        m_info.players[i].controller = m_toggles[i]->GetController();
        m_info.players[i].nation = m_nations[i]->GetNation();
    }
}

void iNewGameDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    const uint32_t id = sender->GetId();
    // The bar comes before the tap check, so the caption follows it whatever code it sends.
    if (id == CMD_DIFFICULTY) {
        m_caption->SetText(DifficultyCaption(m_difficulty->GetSelected()));
        return;
    }
    if (code != CMD_TAP) {
        return; // the second tap of a double tap switches nothing
    }
    if (id == DRC_OK || id == DRC_CANCEL) {
        WriteChoices(); // the caller throws the record away after Cancel
        EndDialog(int32_t(id));
    } else if (id == CMD_INFO) {
        ShowMapInfo(m_viewMgr, m_info);
    } else if (id >= CMD_CONTROLLER && id < CMD_CONTROLLER + m_toggles.GetSize()) {
        // Id 203 is column 3; the check above keeps the index inside the array.
        iPlayerTypeBtn& toggle = *m_toggles[id - CMD_CONTROLLER];
        toggle.SetController(toggle.GetController() == PCT_HUMAN ? PCT_COMPUTER : PCT_HUMAN);
        toggle.Invalidate();
        UpdateOk();
    }
}
