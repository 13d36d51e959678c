// SPDX-License-Identifier: GPL-3.0-or-later
// iSpriteDrawList: the map's sprites of one frame in depth order, drawn in three passes (flat sprites, all
// shadows, standing sprites). The storage stays between frames.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iDib;

// Layer 0 is flat (under every shadow); any other layer stands above the shadows.
inline constexpr uint8_t cLayerFlat = 0;
inline constexpr uint8_t cLayerStanding = 2;
// Shadow kinds: none, the cast shadow (effect 2), the drop shadow (any other value, effect 3).
inline constexpr uint8_t cShadowNone = 0;
inline constexpr uint8_t cShadowCast = 1;
inline constexpr uint8_t cShadowDrop = 2;
// 255 draws opaque; any other alpha is on the 0 to 64 scale of iSpriteMgr::DrawAlpha.
inline constexpr uint8_t cOpaque = 255;

struct iSpriteDrawItem
{
    int32_t key;
    uint32_t sprite;
    iPoint pos; // before the sprite's own origin
    uint8_t shadow;
    uint8_t layer;
    uint8_t alpha;
};

class iSpriteDrawList
{
public:
    // Empties the list (keeping its storage) and sets the rectangle that sprites must touch to be added.
    void Reset(const iRect& clip);
    const iRect& GetClip() const { return m_clip; }

    // Adds the sprite unless its rectangle misses the clip rectangle.
    void AddSprite(uint32_t sprite, const iPoint& pos, uint8_t shadow, uint8_t layer, int32_t key,
                   uint8_t alpha = cOpaque);
    // After every entry whose key is at most the item's, so equal keys keep the order they came in.
    void InsertSorted(const iSpriteDrawItem& item);

    // Flat entries, then the shadow of every entry that has one, then the standing entries, each in key order.
    void Draw(iDib& surface) const;

    const iDynArray<iSpriteDrawItem>& Items() const { return m_items; }

private:
    static void DrawItem(const iSpriteDrawItem& item, iDib& surface);

    iRect m_clip = cInvalidRect;
    iDynArray<iSpriteDrawItem> m_items;
};
