// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite manager: up to 16 opened sprite files (banks) and every way of drawing their sprites.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iSpriteBank.h"

#include <array>
#include <memory>

class iDib;

// Sprite id: bank in the upper half-word, index within the bank in the lower one.
constexpr uint32_t MakeSpriteId(uint32_t bank, uint32_t index)
{
    return (bank << 16) | (index & 0xFFFF);
}

// A picture made at run time; kept by the manager until it is destroyed.
struct iSpriteImage
{
    iSize size;
    std::vector<uint16_t> pixels;
};

class iSpriteMgr
{
public:
    static constexpr uint32_t cBankCount = 16;
    static constexpr uint32_t cImageSlots = 32;

    // What DrawEffect does; any other value draws the sprite plainly.
    enum Effect : uint32_t
    {
        EffectShade = 1,      // the surface under the opaque pixels darkened to about three quarters
        EffectCastShadow = 2, // a leaning shadow of every second row, darkened to half
        EffectDropShadow = 3, // darkened to half under the sprite moved 1 left and 2 down
        EffectPlain = 4,
    };

    iSpriteMgr() = default;
    ~iSpriteMgr();
    iSpriteMgr(const iSpriteMgr&) = delete;
    iSpriteMgr& operator=(const iSpriteMgr&) = delete;

    // Banks. A bank above 15 cannot be opened; its queries answer 0.
    bool OpenBank(uint32_t bank, const iString& path, iSpriteBank::Mode mode);
    void CloseBank(uint32_t bank);
    uint32_t GetBankCount(uint32_t bank) const;
    uint32_t GetBankFirstId(uint32_t bank) const;
    uint32_t GetBankEndId(uint32_t bank) const;
    uint32_t GetMemoryUse() const;

    // Run-time images: a new empty record in the next slot; returns the new count (unchanged when all 32
    // slots are taken).
    uint32_t AddImage();
    uint32_t GetImageCount() const { return m_imageCount; }
    iSpriteImage* GetImage(uint32_t slot) { return slot < m_imageCount ? m_images[slot].get() : nullptr; }

    // Sprite queries. An id of a closed bank or past its bank's count is an empty sprite: size 0, drawn as
    // nothing (ids can come from map texts).
    bool IsValid(uint32_t id) const;
    const iSpriteDesc* GetDesc(uint32_t id) const; // null for an unknown id
    iSize GetSize(uint32_t id) const;
    iPoint GetOrigin(uint32_t id) const;
    uint8_t GetShadowKind(uint32_t id) const;

    // Drawing; every operation clips to the destination surface. A sprite drawn at a position has its
    // top-left at the position plus its origin.
    void Draw(uint32_t id, iDib& surface, const iPoint& pos) const;
    void DrawPart(uint32_t id, iDib& surface, const iRect& src, const iPoint& pos) const;
    // Alpha 0 (nothing) to 64 (opaque); raw sprites are copied unblended.
    void DrawAlpha(uint32_t id, iDib& surface, const iPoint& pos, uint32_t alpha) const;
    void DrawEffect(uint32_t id, iDib& surface, const iPoint& pos, uint32_t effect) const;
    // The raw picture's pixels where the coded mask of the same size is opaque; the mask's origin is not used.
    void DrawMasked(uint32_t pictureId, uint32_t maskId, iDib& surface, const iPoint& pos) const;
    void DrawTiled(uint32_t id, iDib& surface, const iRect& rect) const;
    void TileRect(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const;
    // A bar of three equal slices of src: left and right ends at the rectangle's ends, the middle tiled.
    void DrawThreeSlice(uint32_t id, iDib& surface, const iRect& src, const iRect& dst) const;

private:
    // What drawing needs of a sprite: its descriptor (null for an unknown id), its data and whether it is a
    // solid coded sprite.
    struct Found
    {
        const iSpriteDesc* desc = nullptr;
        const uint16_t* data = nullptr;
        bool solid = false;
    };
    Found Find(uint32_t id) const;
    // DrawPart of a found sprite (nothing for an unknown one).
    void DrawFound(const Found& f, iDib& surface, const iRect& part, const iPoint& pos) const;

    std::array<std::unique_ptr<iSpriteImage>, cImageSlots> m_images;
    uint32_t m_imageCount = 0;
    std::array<iSpriteBank, cBankCount> m_banks;
};

// The one sprite manager; bank 0 holds "game.gfx".
extern iSpriteMgr gSpriteMgr;
