// SPDX-License-Identifier: GPL-3.0-or-later
// The depth-sorted sprite list of the map.
#include "screens/iSpriteDrawList.h"

#include "shell/iSpriteMgr.h"

#include <algorithm>

// Collects a frame's sprites in ascending key order and draws them in that order, pass by pass. A
// frame starts with Reset, which sets the clip that AddSprite tests against, then adds its sprites
// and calls Draw. Draw leaves the list as it is, so without a Reset the next frame would paint the
// same sprites again.
void iSpriteDrawList::Reset(const iRect& clip)
{
    m_items.Clear();
    m_clip = clip;
}

void iSpriteDrawList::AddSprite(uint32_t sprite, const iPoint& pos, uint8_t shadow, uint8_t layer, int32_t key,
                                uint8_t alpha)
{
    // The test uses the rectangle the sprite covers, origin included, while the item keeps pos
    // without the origin.
    const iRect rect(pos + gSpriteMgr.GetOrigin(sprite), gSpriteMgr.GetSize(sprite));
    if (!RectsOverlap(rect, m_clip)) {
        return;
    }
    InsertSorted({key, sprite, pos, shadow, layer, alpha});
}

void iSpriteDrawList::InsertSorted(const iSpriteDrawItem& item)
{
    if (m_items.IsEmpty() || item.key >= m_items.Back().key) {
        m_items.PushBack(item);
        return;
    }
    // With keys 1, 3, 3, 5 a new 3 goes before the 5, behind its equals.
    iSpriteDrawItem* position = std::upper_bound(m_items.begin(), m_items.end(), item.key,
                                                 [](int32_t key, const iSpriteDrawItem& e) { return key < e.key; });
    m_items.Insert(position, item);
}

void iSpriteDrawList::DrawItem(const iSpriteDrawItem& item, iDib& surface)
{
    if (item.alpha == cOpaque) {
        gSpriteMgr.Draw(item.sprite, surface, item.pos);
    } else {
        gSpriteMgr.DrawAlpha(item.sprite, surface, item.pos, item.alpha);
    }
}

void iSpriteDrawList::Draw(iDib& surface) const
{
    for (const iSpriteDrawItem& item : m_items) {
        if (item.layer == cLayerFlat) {
            DrawItem(item, surface);
        }
    }
    // Shadows get a pass of their own, or one could darken a standing sprite drawn earlier.
    for (const iSpriteDrawItem& item : m_items) {
        if (item.shadow != cShadowNone) {
            const uint32_t effect =
                item.shadow == cShadowCast ? iSpriteMgr::EffectCastShadow : iSpriteMgr::EffectDropShadow;
            gSpriteMgr.DrawEffect(item.sprite, surface, item.pos, effect);
        }
    }
    for (const iSpriteDrawItem& item : m_items) {
        if (item.layer != cLayerFlat) {
            DrawItem(item, surface);
        }
    }
}
