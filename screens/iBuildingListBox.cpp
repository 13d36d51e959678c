// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingListBox: the rows, their state markers and names.
#include "screens/iBuildingListBox.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"

namespace {

// Draws one row for each building of the castle that was set: a pressed bevel, a tiled highlight
// when selected, the name in a colour chosen by the building's state and, for some states, a
// marker near the right edge. The castle is read again on each call, so this class keeps no copy
// of row counts, states or names.
constexpr int32_t cMarkerWidth = 15;

// The name colour and marker sprite (0 for none) of each building state.
struct iStateLook
{
    uint16_t colour;
    int32_t marker;
};

// The order matters: StateLook uses the building's state as the index.
constexpr iStateLook cStateLooks[] = {
    {0xFE00, 121}, // built
    {0x87E8, 0},   // can be built now
    {0xFC08, 123}, // prerequisites met, resources short
    {0xFA08, 122}, // prerequisites missing, or the castle has built today
};

const iStateLook& StateLook(int32_t state)
{
    // A state outside the range takes the BS_UNAVAILABLE look instead of being used as an index.
    return cStateLooks[state >= BS_BUILT && state <= BS_UNAVAILABLE ? state : BS_UNAVAILABLE];
}

} // namespace

iBuildingListBox::iBuildingListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iListBox(viewMgr, listener, rect, id)
{
}

int32_t iBuildingListBox::ItemCount() const
{
    return m_castle ? static_cast<int32_t>(m_castle->Buildings().GetCount()) : 0;
}

void iBuildingListBox::DrawBackground(const iRect& rect)
{
    m_viewMgr->GetSurface().ShadeRect(rect);
}

void iBuildingListBox::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawBevel(surface, rect, BLOOK_PRESSED);
    iRect inner = rect;
    inner.Deflate(1);
    if (selected) {
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, inner);
        DrawBevel(surface, inner, 0);
    }
    // A row without a building keeps the frame drawn above but gets no marker or name.
    if (!m_castle || row < 0 || row >= ItemCount()) {
        return;
    }
    inner.Deflate(1);
    const iBuilding& building = *m_castle->Buildings().At(static_cast<uint32_t>(row));
    const iStateLook& look = StateLook(building.GetState());
    if (look.marker != 0) {
        // The marker's box is 14 wide and starts 15 from the right, which leaves one pixel free at
        // the edge.
        DrawSpriteCentered(surface, look.marker, iRect(inner.x + inner.w - cMarkerWidth, inner.y, 14, inner.h),
                           cSpriteOpaque);
    }
    const iTextStyle nameStyle{style::StandardFont, look.colour, 0x0000, 255};
    // The marker's width is held back even in states without a marker, so long names are cut at
    // the same place in every row.
    const iString name =
        gTextComposer.Ellipsize(GameText(BuildingNameText(building.GetId())), nameStyle, inner.w - cMarkerWidth);
    gTextComposer.DrawText(nameStyle, surface, inner.Point(), name, inner, AlignLeft);
}
