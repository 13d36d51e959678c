// SPDX-License-Identifier: GPL-3.0-or-later
// The backdrop's terrain, varied per cell by the cell hash as the map does.
#include "tools/dialogshow/Backdrop.h"

#include "kdmlib/iViewMgr.h"
#include "shell/HashCell.h"
#include "shell/iSpriteMgr.h"

namespace show {

namespace {

constexpr uint32_t cGrassTiles = 192 + 4 * 3; // terrain 3, four variants
constexpr uint32_t cDiamondMask = 246;
constexpr uint32_t cTrees[] = {1750, 1751, 1748, 1757};

} // namespace

Backdrop::Backdrop(iViewMgr* viewMgr)
    : iTopView(viewMgr), m_picture(viewMgr->GetSurface().GetSize(), iPixelFormat::RGB565)
{
    m_picture.Fill(0x0000);
    // Rows of diamonds 40 x 20, every other row shifted by half a tile, then the trees from the back forward.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t row = -1; row < m_picture.GetHeight() / 10 + 2; ++row) {
            for (int32_t col = -1; col < m_picture.GetWidth() / 40 + 2; ++col) {
                const iPoint at(col * 40 + ((row & 1) ? 20 : 0) - 20, row * 10 - 10);
                const iPoint cell(col, row);
                if (pass == 0) {
                    gSpriteMgr.DrawMasked(cGrassTiles + HashCell(cell, 4), cDiamondMask, m_picture, at);
                } else if (HashCell(iPoint(col * 7 + 3, row * 5 + 1), 9) == 0) {
                    gSpriteMgr.DrawEffect(cTrees[HashCell(cell, 4)], m_picture, at, iSpriteMgr::EffectCastShadow);
                    gSpriteMgr.Draw(cTrees[HashCell(cell, 4)], m_picture, at);
                }
            }
        }
    }
}

void Backdrop::Paint()
{
    m_picture.CopyTo(m_viewMgr->GetSurface(), iPoint());
}

} // namespace show
