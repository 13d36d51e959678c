// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite banks, queries and drawing.
#include "shell/iSpriteMgr.h"

#include "kdmlib/iDib.h"
#include "shell/SpriteBlit.h"

#include <algorithm>
#include <cstring>

iSpriteMgr gSpriteMgr;

using namespace SpriteBlit;

iSpriteMgr::~iSpriteMgr()
{
    for (auto& image : m_images) {
        image.reset();
    }
    for (uint32_t bank = cBankCount; bank-- > 0;) {
        m_banks[bank].Close();
    }
}

bool iSpriteMgr::OpenBank(uint32_t bank, const iString& path, iSpriteBank::Mode mode)
{
    if (bank >= cBankCount) {
        return false;
    }
    return m_banks[bank].Open(path, mode);
}

void iSpriteMgr::CloseBank(uint32_t bank)
{
    if (bank < cBankCount) {
        m_banks[bank].Close();
    }
}

uint32_t iSpriteMgr::GetBankCount(uint32_t bank) const
{
    return bank < cBankCount ? m_banks[bank].GetCount() : 0;
}

uint32_t iSpriteMgr::GetBankFirstId(uint32_t bank) const
{
    return bank < cBankCount ? bank << 16 : 0;
}

uint32_t iSpriteMgr::GetBankEndId(uint32_t bank) const
{
    return bank < cBankCount ? (bank << 16) + m_banks[bank].GetCount() : 0;
}

uint32_t iSpriteMgr::GetMemoryUse() const
{
    uint32_t total = 0;
    for (const iSpriteBank& bank : m_banks) {
        total += bank.GetMemoryUse();
    }
    return total;
}

uint32_t iSpriteMgr::AddImage()
{
    if (m_imageCount < cImageSlots) {
        m_images[m_imageCount++] = std::make_unique<iSpriteImage>();
    }
    return m_imageCount;
}

const iSpriteDesc* iSpriteMgr::Find(uint32_t id, const uint16_t** data) const
{
    const uint32_t bank = id >> 16, index = id & 0xFFFF;
    if (bank >= cBankCount || !m_banks[bank].Has(index)) {
        return nullptr;
    }
    const iSpriteDesc& desc = m_banks[bank].GetDesc(index);
    *data = m_banks[bank].GetPixels(desc.offset);
    return &desc;
}

const iSpriteDesc* iSpriteMgr::GetDesc(uint32_t id) const
{
    const uint16_t* data = nullptr;
    return Find(id, &data);
}

bool iSpriteMgr::IsValid(uint32_t id) const
{
    const uint16_t* data = nullptr;
    return Find(id, &data) != nullptr;
}

iSize iSpriteMgr::GetSize(uint32_t id) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    return d ? iSize(d->width, d->height) : iSize();
}

iPoint iSpriteMgr::GetOrigin(uint32_t id) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    return d ? iPoint(d->originX, d->originY) : iPoint();
}

uint8_t iSpriteMgr::GetShadowKind(uint32_t id) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    return d ? d->ShadowKind() : 0;
}

namespace {

// Clips a blit of the part src of a w x h sprite with its top-left at `at`; false when nothing shows.
bool ClipSprite(const iSpriteDesc& d, const iDib& surface, iRect& src, const iPoint& at, iRect& dst)
{
    dst = iRect(at.x, at.y, src.w, src.h);
    return ClipBlit(dst, surface.GetRect(), src, iRect(0, 0, d.width, d.height));
}

template <class Op>
void DrawCoded(const iSpriteDesc& d, const uint16_t* data, iDib& surface, const iRect& src, const iRect& dst, Op op)
{
    WalkCoded(data, d.width, d.height, src, surface.GetPtr(dst.Point()), static_cast<uint32_t>(surface.GetWidth()),
              [&](int32_t) { return Plain<Op>{op}; });
}

void CopyRaw(const iSpriteDesc& d, const uint16_t* data, iDib& surface, const iRect& src, const iRect& dst)
{
    const uint16_t* s = data + static_cast<size_t>(src.y) * d.width + src.x;
    uint16_t* p = surface.GetPtr(dst.Point());
    for (int32_t row = 0; row < dst.h; ++row, s += d.width, p += surface.GetWidth()) {
        std::memcpy(p, s, static_cast<size_t>(dst.w) * sizeof(uint16_t));
    }
}

} // namespace

void iSpriteMgr::DrawPart(uint32_t id, iDib& surface, const iRect& part, const iPoint& pos) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    iRect src = part, dst;
    if (!d || !ClipSprite(*d, surface, src, pos + iPoint(d->originX, d->originY), dst)) {
        return;
    }
    if (d->IsCoded()) {
        DrawCoded(*d, data, surface, src, dst, Copy{});
    } else {
        CopyRaw(*d, data, surface, src, dst);
    }
}

void iSpriteMgr::Draw(uint32_t id, iDib& surface, const iPoint& pos) const
{
    const iSize size = GetSize(id);
    DrawPart(id, surface, iRect(0, 0, size.w, size.h), pos);
}

void iSpriteMgr::DrawAlpha(uint32_t id, iDib& surface, const iPoint& pos, uint32_t alpha) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    if (!d || alpha == 0) {
        return;
    }
    if (alpha >= 64 || !d->IsCoded()) {
        Draw(id, surface, pos);
        return;
    }
    iRect src(0, 0, d->width, d->height), dst;
    if (ClipSprite(*d, surface, src, pos + iPoint(d->originX, d->originY), dst)) {
        DrawCoded(*d, data, surface, src, dst, Blend{alpha});
    }
}

namespace {

// The cast shadow: sprite row 2k laid one pixel further right per shadow row k, darkened to half, leaning to
// the upper left and ending one row above the sprite's bottom row.
void DrawCastShadow(const iSpriteDesc& d, const uint16_t* data, iDib& surface, const iPoint& at)
{
    using namespace SpriteFile;
    const int32_t w = d.width, h = d.height, g = (h + 1) >> 1;
    if (at.x + w - 1 <= 0 || at.y + h - 1 <= 0 || data[0] == 0) {
        return;
    }
    const int32_t sw = surface.GetWidth(), sh = surface.GetHeight();
    const uint16_t* p = data + 1;
    const uint16_t* const end = p + data[0];
    for (int32_t row = 0; row < h && p < end; ++row) {
        const int32_t k = row >> 1;
        const int32_t y = at.y + h - 1 - g + k;
        const bool shown = (row & 1) == 0 && y >= 0 && y < sh;
        const int32_t x0 = at.x - g + k;
        int32_t x = 0;
        for (;;) {
            const uint16_t c = *p++;
            const int32_t n = static_cast<int32_t>(RunCount(c));
            x += static_cast<int32_t>(RunSkip(c));
            if (shown) {
                const int32_t a = std::max(x0 + x, 0), b = std::min(x0 + x + n, sw);
                if (a < b) {
                    Halve{}(surface.GetPtr(iPoint(a, y)), nullptr, static_cast<uint32_t>(b - a));
                }
            }
            x += n;
            p += n;
            if (RunIsLast(c)) {
                break;
            }
        }
    }
}

} // namespace

void iSpriteMgr::DrawEffect(uint32_t id, iDib& surface, const iPoint& pos, uint32_t effect) const
{
    const uint16_t* data = nullptr;
    const iSpriteDesc* d = Find(id, &data);
    if (!d) {
        return;
    }
    if (effect < EffectShade || effect > EffectDropShadow) {
        Draw(id, surface, pos);
        return;
    }
    if (!d->IsCoded()) {
        return; // shades and shadows come from the opaque pixels of coded sprites only
    }
    iPoint at = pos + iPoint(d->originX, d->originY);
    if (effect == EffectCastShadow) {
        DrawCastShadow(*d, data, surface, at);
        return;
    }
    if (effect == EffectDropShadow) {
        at += iPoint(-1, 2);
    }
    iRect src(0, 0, d->width, d->height), dst;
    if (!ClipSprite(*d, surface, src, at, dst)) {
        return;
    }
    if (effect == EffectShade) {
        DrawCoded(*d, data, surface, src, dst, Shade{});
    } else {
        DrawCoded(*d, data, surface, src, dst, Halve{});
    }
}

void iSpriteMgr::DrawMasked(uint32_t pictureId, uint32_t maskId, iDib& surface, const iPoint& pos) const
{
    const uint16_t *picture = nullptr, *mask = nullptr;
    const iSpriteDesc* pd = Find(pictureId, &picture);
    const iSpriteDesc* md = Find(maskId, &mask);
    // The picture is read as a raw block under a coded mask of the same size; anything else would read
    // outside one of them.
    if (!pd || !md || pd->IsCoded() || !md->IsCoded() || pd->width != md->width || pd->height != md->height) {
        return;
    }
    iRect src(0, 0, pd->width, pd->height), dst;
    if (!ClipSprite(*pd, surface, src, pos + iPoint(pd->originX, pd->originY), dst)) {
        return;
    }
    const uint32_t width = pd->width;
    WalkCoded(mask, md->width, md->height, src, surface.GetPtr(dst.Point()), static_cast<uint32_t>(surface.GetWidth()),
              [&](int32_t row) {
                  const uint16_t* line = picture + static_cast<size_t>(row) * width;
                  return [line](uint16_t* d, const uint16_t*, uint32_t n, int32_t column) {
                      std::memcpy(d, line + column, n * sizeof(uint16_t));
                  };
              });
}

void iSpriteMgr::DrawTiled(uint32_t id, iDib& surface, const iRect& rect) const
{
    const iSize size = GetSize(id);
    TileRect(id, surface, iRect(0, 0, size.w, size.h), rect);
}

void iSpriteMgr::TileRect(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const
{
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
        return;
    }
    const int32_t columns = dst.w / src.w + (dst.w % src.w ? 1 : 0);
    const int32_t rows = dst.h / src.h + (dst.h % src.h ? 1 : 0);
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const int32_t w = std::min(src.w, dst.w - j * src.w), h = std::min(src.h, dst.h - i * src.h);
            DrawPart(id, surface, iRect(src.x, src.y, w, h), iPoint(dst.x + j * src.w, dst.y + i * src.h));
        }
    }
}

void iSpriteMgr::DrawThreeSlice(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const
{
    if (src.w <= 0 || src.w % 3 != 0 || src.h <= 0) {
        return;
    }
    const int32_t b = src.w / 3;
    DrawPart(id, surface, iRect(src.x, src.y, b, src.h), dst.Point());
    DrawPart(id, surface, iRect(src.x + 2 * b, src.y, b, src.h), iPoint(dst.x + dst.w - b, dst.y));
    TileRect(id, surface, iRect(src.x + b, src.y, b, src.h), iRect(dst.x + b, dst.y, dst.w - 2 * b, src.h));
}
