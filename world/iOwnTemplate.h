// SPDX-License-Identifier: GPL-3.0-or-later
// iOwnTemplate: templates of ownable constructions, plain or with stat deltas for the owner, and their factory.
#pragma once

#include "kdmlib/iGeometry.h"
#include "world/iObjTemplate.h"
#include "world/iStatSet.h"

#include <cstdint>
#include <memory>

class iOwnable;

inline constexpr uint16_t cNoPicture = 0xFFFF;

enum OwnKind : int32_t
{
    OK_PLAIN,
    OK_STATS, // gives the owner its 45 stat deltas
    OK_COUNT
};

class iOwnTemplate : public iTypedObj<iOwnTemplate, iObjTemplate>
{
public:
    iOwnTemplate(uint16_t nameText, uint16_t index, int16_t captureText, uint16_t picture, uint8_t revealRadius)
        : iOwnTemplate(nameText, index, captureText, picture, revealRadius, OK_PLAIN)
    {
    }

    // A new ownerless construction without guards standing on the cell.
    std::unique_ptr<iOwnable> CreateInstance(const iPoint& cell) const;

    int16_t GetCaptureText() const { return m_captureText; }
    // Sprite shown with the capture text; cNoPicture shows the text alone.
    uint16_t GetPicture() const { return m_picture; }
    OwnKind GetKind() const { return m_kind; }
    // Radius of the disc the owner sees around the construction.
    uint8_t GetRevealRadius() const { return m_revealRadius; }

protected:
    iOwnTemplate(uint16_t nameText, uint16_t index, int16_t captureText, uint16_t picture, uint8_t revealRadius,
                 OwnKind kind)
        : iTypedObj(nameText, index), m_captureText(captureText), m_picture(picture), m_kind(kind),
          m_revealRadius(revealRadius)
    {
    }

private:
    int16_t m_captureText;
    uint16_t m_picture;
    OwnKind m_kind;
    uint8_t m_revealRadius;
};

// Kind 1: the owner's stats gain the deltas while it owns the construction.
class iStatOwnTemplate final : public iTypedObj<iStatOwnTemplate, iOwnTemplate>
{
public:
    iStatOwnTemplate(uint16_t nameText, uint16_t index, int16_t captureText, uint16_t picture, uint8_t revealRadius,
                     const iStatSet& deltas)
        : iTypedObj(nameText, index, captureText, picture, revealRadius, OK_STATS), m_deltas(deltas)
    {
    }

    const iStatSet& GetDeltas() const { return m_deltas; }

private:
    iStatSet m_deltas;
};
