// SPDX-License-Identifier: GPL-3.0-or-later
// iWorldMapView: game view 6, the overview map: the whole adventure map as one small block per cell with
// terrain, fog, owners and heroes, and the frame of the part the adventure screen shows; a tap or a drag
// chooses a new centre, two buttons zoom. iWorldMapToolbar: its bar of buttons.
#pragma once

#include "kdmlib/iWidget.h"
#include "screens/iView.h"

#include <cstdint>
#include <optional>
#include <vector>

class iCastle;
class iDib;
class iGameWorld;
class iIconButton;
class iOwnable;

class iWorldMapToolbar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10015;
    static constexpr int32_t cHeight = 21;

    // Along the bottom of the view rectangle; the buttons report to the listener.
    iWorldMapToolbar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& viewRect);

    void Paint() override;
};

class iWorldMapView final : public iView
{
public:
    enum iCommand : uint32_t
    {
        CMD_ZOOM_IN = 0x1012D,
        CMD_ZOOM_OUT = 0x1012E,
        CMD_BACK = 0x1012F,
    };
    static constexpr int32_t cMinZoom = 1;
    static constexpr int32_t cMaxZoom = 4;

    // The world's map as it is now (the colours, with the shade of decorations and of impassable cells, are not
    // made again while the view lives); zoom 3, centre (0, 0).
    iWorldMapView(iViewMgr* viewMgr, const iGameWorld& world);

    // The cell clamped into the map.
    void SetCenter(const iPoint& cell);
    const iPoint& GetCenter() const { return m_center; }
    int32_t GetZoom() const { return m_zoom; }
    // The cell whose block lies under a point of the view, which may be off the map.
    iPoint CellAt(const iPoint& point) const;
    // Where the cell's block begins on the screen; the frame and a hero's mark are placed from there too.
    iPoint BlockOrigin(const iPoint& cell) const { return BlockOrigin(cell, Origin()); }
    // The terrain colour of a cell, dimmed under a decoration.
    uint16_t CellColour(const iPoint& cell) const;

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void UpdateButtons();
    void DrawCells(iDib& surface, const iPoint& origin) const;
    void DrawHeroes(iDib& surface, const iPoint& origin) const;
    // The screen point of cell (0, 0)'s block.
    iPoint Origin() const;
    iPoint BlockOrigin(const iPoint& cell, const iPoint& origin) const;

    // The owner's player id (-1 none) of the castle or ownable construction on the cell, if one stands there.
    std::optional<int32_t> OwnerOn(int32_t cellIndex) const;

    // The constructions that can have an owner, and per cell (row by row) 1 + the one on it, or 0. The object
    // layer does not change while the view is shown; their owners are read at every paint.
    struct iOwnedCell
    {
        const iOwnable* ownable;
        const iCastle* castle;
    };

    const iGameWorld& m_world;
    // Per cell, row by row, the block's colour in sight: CellColour, darkened again under a decoration, more so
    // on an impassable cell.
    std::vector<uint16_t> m_colours;
    std::vector<iOwnedCell> m_owned;
    std::vector<uint32_t> m_ownedIndex;
    int32_t m_zoom = 3;
    iPoint m_center{0, 0};
    iPoint m_penCell = cInvalidPoint; // while the pen is held on the view
    iIconButton* m_zoomIn;
    iIconButton* m_zoomOut;
};
