// SPDX-License-Identifier: GPL-3.0-or-later
// iPuzzleMapDlg: the picture, the tiles over it and their fade.
#include "screens/iPuzzleMapDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iViewMgr.h"
#include "screens/MapGeometry.h"
#include "screens/MapWindow.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"
#include "world/iPlayer.h"

#include <algorithm>

namespace {

// Shows a grey map picture around the ultimate artifact's cell and covers the pieces still hidden
// with tiles. OnCreate renders the picture and one tile into bitmaps, which DrawContent copies at
// each repaint. When there are new tiles, a timer lowers m_fadeAlpha and invalidates, so they are
// redrawn fainter until they are gone. A tap stops the timers and ends the dialog.
constexpr int32_t cTitleText = 40;
constexpr iSize cPictureSize{251, 139};
constexpr int32_t cTileSize = 29;
// Nine columns span 8 * 28 + 29 = 253 pixels and five rows 4 * 28 + 29 = 141, exactly the black
// frame around the picture.
constexpr int32_t cTileStep = 28; // neighbouring tiles share their outline
constexpr int32_t cColumns = 9;
constexpr uint32_t cFirstFadeMs = 500;
constexpr uint32_t cFadeStepMs = 100;
constexpr uint8_t cFadeStep = 32;

} // namespace

// The player is kept by reference and must outlive the dialog.
iPuzzleMapDlg::iPuzzleMapDlg(iViewMgr* viewMgr, const iPlayer& player, uint16_t newTiles)
    : iGameDlg(viewMgr, player.GetId()), m_fadeAlpha(newTiles ? 255 : 0), m_newTiles(newTiles), m_player(player)
{
}

void iPuzzleMapDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
    MakePicture();
    MakeTile();
    if (m_newTiles) {
        m_viewMgr->AddTimer(cFirstFadeMs, cFadeTimer, this);
    }
}

// The map at twice the picture's size around the artifact's cell, averaged down and turned grey.
void iPuzzleMapDlg::MakePicture()
{
    const iGameWorld& world = m_player.World();
    const iPoint cell = world.GetUltimateCell();
    const iSize big(cPictureSize.w * 2, cPictureSize.h * 2);
    // Half the window's size is taken off so that the cell lies at its middle, not its corner.
    const iPoint origin =
        CellToIsoPoint(cMapZoom, cell) + iPoint((world.GetWidth() + 2) * cHalfTileWidth - big.w / 2, 50 - big.h / 2);
    iDib map(big, iPixelFormat::RGB565);
    DrawMapWindow(world, map, origin, MWM_PUZZLE, cell);
    m_picture.Init(cPictureSize, iPixelFormat::RGB565);
    map.ShrinkSmoothTo(m_picture, 1);
    m_picture.GrayRect(m_picture.GetRect());
}

void iPuzzleMapDlg::MakeTile()
{
    m_tile.Init(iSize(cTileSize, cTileSize), iPixelFormat::RGB565);
    m_tile.FrameRect(m_tile.GetRect(), 0x0000);
    iRect inner = m_tile.GetRect();
    inner.Deflate(1);
    gSpriteMgr.DrawTiled(spr::BackTile, m_tile, inner);
    // Shading comes before the bevel, which would otherwise be darkened too.
    m_tile.ShadeRect(inner);
    DrawBevel(m_tile, inner, 0);
}

void iPuzzleMapDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, surface, titleBox.Point(), GameText(cTitleText), titleBox, AlignTop);
    const iRect frame(content.x + content.w / 2 - 127, content.y + 20, 255, 143);
    DrawBevel(surface, frame, BLOOK_PRESSED);
    // Three nested sizes, each a pixel further in: bevel 255 x 143, black frame 253 x 141, picture
    // 251 x 139.
    const iPoint p1(frame.x + 1, frame.y + 1);
    surface.FrameRect(iRect(p1, iSize(253, 141)), 0x0000);
    m_picture.CopyTo(surface, p1 + iPoint(1, 1));

    const int32_t pieces = m_player.PuzzlePieces();
    // PuzzleOrder turns a piece's rank into its place on the board: place 20 is column 2, row 2,
    // at offset (56, 56).
    const auto tilePos = [&](int32_t i) {
        const int32_t t = m_player.PuzzleOrder(i);
        return p1 + iPoint(t % cColumns * cTileStep, t / cColumns * cTileStep);
    };
    for (int32_t i = pieces; i < PUZZLE_PIECES; ++i) {
        m_tile.CopyTo(surface, tilePos(i));
    }
    if (m_fadeAlpha) {
        const iRect inner(1, 1, cTileSize - 2, cTileSize - 2);
        // The count already includes the new pieces, which are the last of the uncovered ones:
        // with 12 pieces and 3 new, 9 to 11 fade. The maximum keeps the index from going below 0.
        for (int32_t i = std::max(pieces - int32_t(m_newTiles), 0); i < pieces; ++i) {
            m_tile.CopyRectTo(surface, inner, tilePos(i) + iPoint(1, 1), m_fadeAlpha);
        }
    }
}

void iPuzzleMapDlg::OnTimer(int32_t)
{
    // Alpha runs 255, 223, ... 63, 31, then 0; testing for less than 33 keeps the subtraction from
    // wrapping. The eighth call, about 1.2 seconds after the start, sets 0 and starts no further
    // timer.
    if (m_fadeAlpha < 33) {
        m_fadeAlpha = 0;
    } else {
        m_fadeAlpha = uint8_t(m_fadeAlpha - cFadeStep);
        m_viewMgr->AddTimer(cFadeStepMs, cFadeTimer, this);
    }
    Invalidate();
}

void iPuzzleMapDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        m_viewMgr->RemoveTimers(this);
        EndDialog(int32_t(sender->GetId()));
    }
}
