// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite banks, queries and drawing.
#include "shell/iSpriteMgr.h"

#include "kdmlib/iDib.h"
#include "shell/SpriteBlit.h"

#include <algorithm>

// Draws sprites from numbered banks onto 16-bit surfaces and answers queries about them. A sprite
// id holds the bank in its upper 16 bits and the index within the bank in its lower 16; Find turns
// it into a descriptor, a pixel pointer and a solid flag, or into an empty result for which
// nothing is drawn. A draw adds the sprite's origin to the given position, clips to the surface,
// and then either walks the coded runs with a pixel operation or copies whole rows. Ids resolve
// only while their bank is open.
iSpriteMgr gSpriteMgr;

using namespace SpriteBlit;

iSpriteMgr::~iSpriteMgr()
{
    for (auto& image : m_images) {
        image.reset();
    }
    // The test lowers the unsigned counter before the body runs, so the banks close from the last
    // down to 0 without the index wrapping.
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

// One past the bank's last id: bank 2 with 10 sprites spans 0x20000 up to, but not including,
// 0x2000A. For a bad bank both ends are 0, so a loop over the range does nothing.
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

// Returns the image count after the call, which is one more than the slot just filled. With every
// slot taken, nothing is created and the count stays as it is.
uint32_t iSpriteMgr::AddImage()
{
    if (m_imageCount < cImageSlots) {
        m_images[m_imageCount++] = std::make_unique<iSpriteImage>();
    }
    return m_imageCount;
}

// The result points into the bank's own tables and pixels, so it must not be kept across a close
// or reopening of that bank.
iSpriteMgr::Found iSpriteMgr::Find(uint32_t id) const
{
    const uint32_t bank = id >> 16, index = id & 0xFFFF;
    if (bank >= cBankCount || !m_banks[bank].Has(index)) {
        return {};
    }
    const iSpriteDesc& desc = m_banks[bank].GetDesc(index);
    return {&desc, m_banks[bank].GetPixels(desc.offset), m_banks[bank].IsSolid(index)};
}

const iSpriteDesc* iSpriteMgr::GetDesc(uint32_t id) const
{
    return Find(id).desc;
}

bool iSpriteMgr::IsValid(uint32_t id) const
{
    return Find(id).desc != nullptr;
}

iSize iSpriteMgr::GetSize(uint32_t id) const
{
    const iSpriteDesc* d = Find(id).desc;
    return d ? iSize(d->width, d->height) : iSize();
}

iPoint iSpriteMgr::GetOrigin(uint32_t id) const
{
    const iSpriteDesc* d = Find(id).desc;
    return d ? iPoint(d->originX, d->originY) : iPoint();
}

uint8_t iSpriteMgr::GetShadowKind(uint32_t id) const
{
    const iSpriteDesc* d = Find(id).desc;
    return d ? d->ShadowKind() : 0;
}

namespace {

// Clips a blit of the part src of a w x h sprite with its top-left at `at`; false when nothing shows.
bool ClipSprite(const iSpriteDesc& d, const iDib& surface, iRect& src, const iPoint& at, iRect& dst)
{
    // Sprites are drawn unscaled, so the target starts out with the size of the source part.
    dst = iRect(at.x, at.y, src.w, src.h);
    return ClipBlit(dst, surface.GetRect(), src, iRect(0, 0, d.width, d.height));
}

// Applies op(d, s, n, row, column) to the visible opaque stretches of a coded sprite (src clipped, dst its
// place on the surface).
template <class Op>
void WalkSprite(const uint16_t* data, const iSpriteDesc& d, bool solid, iDib& surface, const iRect& src,
                const iRect& dst, Op op)
{
    // The corner of dst becomes a raw pointer here, so dst must already be clipped. The stride
    // counts pixels, not bytes.
    uint16_t* const at = surface.GetPtr(dst.Point());
    const auto stride = static_cast<uint32_t>(surface.GetWidth());
    if (solid) {
        WalkSolid(data, d.width, src, at, stride, op);
    } else {
        WalkCoded(data, d.width, src, at, stride, op);
    }
}

// Copies the visible part src of a raw or a solid coded sprite, whose rows lie at a fixed distance.
void CopyBlock(const iSpriteDesc& d, const uint16_t* data, bool solid, iDib& surface, const iRect& src,
               const iRect& dst)
{
    // A solid coded row holds one extra word besides its pixels, so rows 32 pixels wide lie 33
    // words apart, while raw ones lie 32 apart. In such a raw sprite, a part at (3, 2) starts at
    // word 2 * 32 + 3 = 67.
    const uint16_t* const first =
        solid ? SolidPixels(data, d.width, src) : data + static_cast<size_t>(src.y) * d.width + src.x;
    CopyRows(surface.GetPtr(dst.Point()), static_cast<size_t>(surface.GetWidth()), first, d.width + size_t{solid},
             static_cast<uint32_t>(dst.w), static_cast<uint32_t>(dst.h));
}

} // namespace

// The top-left of the part lands at pos plus the origin, wherever the part lies within the sprite.
// Raw and solid sprites take the row copy; only coded sprites with gaps or several runs need the
// walk.
void iSpriteMgr::DrawFound(const Found& f, iDib& surface, const iRect& part, const iPoint& pos) const
{
    iRect src = part, dst;
    if (!f.desc || !ClipSprite(*f.desc, surface, src, pos + iPoint(f.desc->originX, f.desc->originY), dst)) {
        return;
    }
    if (f.desc->IsCoded() && !f.solid) {
        WalkSprite(f.data, *f.desc, false, surface, src, dst, Plain<Copy>{});
    } else {
        CopyBlock(*f.desc, f.data, f.solid, surface, src, dst);
    }
}

void iSpriteMgr::DrawPart(uint32_t id, iDib& surface, const iRect& part, const iPoint& pos) const
{
    DrawFound(Find(id), surface, part, pos);
}

void iSpriteMgr::Draw(uint32_t id, iDib& surface, const iPoint& pos) const
{
    const Found f = Find(id);
    if (f.desc) {
        DrawFound(f, surface, iRect(0, 0, f.desc->width, f.desc->height), pos);
    }
}

void iSpriteMgr::DrawAlpha(uint32_t id, iDib& surface, const iPoint& pos, uint32_t alpha) const
{
    const Found f = Find(id);
    if (!f.desc || alpha == 0) {
        return;
    }
    // The blend only ever sees 1 to 63. A raw sprite is drawn opaque at any alpha but 0.
    if (alpha >= 64 || !f.desc->IsCoded()) {
        Draw(id, surface, pos);
        return;
    }
    iRect src(0, 0, f.desc->width, f.desc->height), dst;
    if (ClipSprite(*f.desc, surface, src, pos + iPoint(f.desc->originX, f.desc->originY), dst)) {
        WalkSprite(f.data, *f.desc, f.solid, surface, src, dst, Plain<Blend>{{alpha}});
    }
}

namespace {

// The cast shadow: sprite row 2k laid one pixel further right per shadow row k, darkened to half, leaning to
// the upper left and ending one row above the sprite's bottom row.
void DrawCastShadow(const iSpriteDesc& d, const uint16_t* data, iDib& surface, const iPoint& at)
{
    // g is the number of shadow rows, one for each even sprite row. With h = 5, g is 3, and sprite
    // rows 0, 2 and 4 land 1, 2 and 3 rows below at.y, shifted 3, 2 and 1 pixels to the left.
    const int32_t w = d.width, h = d.height, g = (h + 1) >> 1;
    // The last shadow row reaches furthest right and down, to at.x + w - 2 and at.y + h - 2. If
    // either is negative, the whole shadow is off the surface.
    if (at.x + w - 1 <= 0 || at.y + h - 1 <= 0 || data[0] == 0) {
        return;
    }
    const int32_t sw = surface.GetWidth(), sh = surface.GetHeight();
    Plain<Halve> halve{};
    const uint16_t* p = data + 1;
    for (int32_t row = 0; row < h; ++row) {
        const int32_t k = row >> 1, y = at.y + h - 1 - g + k, x0 = at.x - g + k;
        if (y >= sh) {
            return; // the rows below are lower still
        }
        // The visible sprite columns, right end excluded. Each row has its own shift, so each is
        // clipped on its own: at x0 = -3 a row 10 wide shows columns 3 to 9.
        const int32_t left = std::max(0, -x0), right = std::min(w, sw - x0);
        if ((row & 1) == 0 && y >= 0 && left < right) {
            p = WalkRowPart(p, left, right, surface.GetPtr(iPoint(x0 + left, y)), static_cast<uint32_t>(row), halve);
        } else {
            // A row that is not drawn must still be stepped over, because coded rows vary in
            // length and the next one is found only from the end of this one.
            p = SkipRow(p);
        }
    }
}

} // namespace

// Draws only the shade or shadow, not the sprite itself, when the effect is one of those handled
// here.
void iSpriteMgr::DrawEffect(uint32_t id, iDib& surface, const iPoint& pos, uint32_t effect) const
{
    const Found f = Find(id);
    if (!f.desc) {
        return;
    }
    // EffectShade and EffectDropShadow must remain the lowest and highest effect values, since
    // anything outside them is drawn as a plain sprite. This test precedes the one for coded
    // sprites, so a raw sprite without an effect still appears.
    if (effect < EffectShade || effect > EffectDropShadow) {
        Draw(id, surface, pos);
        return;
    }
    if (!f.desc->IsCoded()) {
        return; // shades and shadows come from the opaque pixels of coded sprites only
    }
    iPoint at = pos + iPoint(f.desc->originX, f.desc->originY);
    // The slanted shadow does its own clipping row by row, so it leaves before the rectangle clip
    // below.
    if (effect == EffectCastShadow) {
        DrawCastShadow(*f.desc, f.data, surface, at);
        return;
    }
    // The drop shadow is the sprite's shape moved one pixel left and two down; the move must come
    // before clipping.
    if (effect == EffectDropShadow) {
        at += iPoint(-1, 2);
    }
    iRect src(0, 0, f.desc->width, f.desc->height), dst;
    if (!ClipSprite(*f.desc, surface, src, at, dst)) {
        return;
    }
    if (effect == EffectShade) {
        WalkSprite(f.data, *f.desc, f.solid, surface, src, dst, Plain<Shade>{});
    } else {
        WalkSprite(f.data, *f.desc, f.solid, surface, src, dst, Plain<Halve>{});
    }
}

// The picture's origin places the result; the mask's origin is not used.
void iSpriteMgr::DrawMasked(uint32_t pictureId, uint32_t maskId, iDib& surface, const iPoint& pos) const
{
    const Found picture = Find(pictureId), mask = Find(maskId);
    const iSpriteDesc *pd = picture.desc, *md = mask.desc;
    // The picture is read as a raw block under a coded mask of the same size; anything else would read
    // outside one of them.
    if (!pd || !md || pd->IsCoded() || !md->IsCoded() || pd->width != md->width || pd->height != md->height) {
        return;
    }
    iRect src(0, 0, pd->width, pd->height), dst;
    if (!ClipSprite(*pd, surface, src, pos + iPoint(pd->originX, pd->originY), dst)) {
        return;
    }
    // A solid mask covers every pixel, so the picture can be copied as a plain block.
    if (mask.solid) {
        CopyBlock(*pd, picture.data, false, surface, src, dst);
        return;
    }
    const uint16_t* const pixels = picture.data;
    const size_t width = pd->width;
    WalkSprite(mask.data, *md, false, surface, src, dst,
               [pixels, width](uint16_t* d, const uint16_t*, uint32_t n, uint32_t row, int32_t column) {
                   // The mask supplies only the position and length of each run, and the pixels
                   // come from the same place in the picture: at width 100, row 2 and column 5
                   // give word 205.
                   CopyPixels(d, pixels + row * width + static_cast<size_t>(column), n);
               });
}

// The tile is the whole sprite, and its origin shifts each tile, as in any other draw.
void iSpriteMgr::DrawTiled(uint32_t id, iDib& surface, const iRect& rect) const
{
    const iSize size = GetSize(id);
    TileRect(id, surface, iRect(0, 0, size.w, size.h), rect);
}

void iSpriteMgr::TileRect(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const
{
    // Also keeps the divisions below from dividing by zero.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
        return;
    }
    // Rounds up by the remainder instead of adding src.w - 1 first, which could overflow. A width
    // of 100 with tiles of 32 gives 4 columns, the last cut to 100 - 96 = 4 pixels.
    const int32_t columns = dst.w / src.w + (dst.w % src.w ? 1 : 0);
    const int32_t rows = dst.h / src.h + (dst.h % src.h ? 1 : 0);
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const int32_t w = std::min(src.w, dst.w - j * src.w), h = std::min(src.h, dst.h - i * src.h);
            DrawPart(id, surface, iRect(src.x, src.y, w, h), iPoint(dst.x + j * src.w, dst.y + i * src.h));
        }
    }
}

// Draws a bar src.h high from three equal pieces: fixed ends and a repeated middle. The height of
// dst is ignored, and a source width not divisible by 3 draws nothing.
void iSpriteMgr::DrawThreeSlice(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const
{
    if (src.w <= 0 || src.w % 3 != 0 || src.h <= 0) {
        return;
    }
    const int32_t b = src.w / 3;
    DrawPart(id, surface, iRect(src.x, src.y, b, src.h), dst.Point());
    DrawPart(id, surface, iRect(src.x + 2 * b, src.y, b, src.h), iPoint(dst.x + dst.w - b, dst.y));
    // With src.w = 48 and dst.w = 100, b is 16 and the middle is 68 wide: four full tiles and one
    // of 4 pixels. At dst.w = 32 or less there is no middle, and below that the right end overlaps
    // the left.
    TileRect(id, surface, iRect(src.x + b, src.y, b, src.h), iRect(dst.x + b, dst.y, dst.w - 2 * b, src.h));
}
