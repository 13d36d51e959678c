// SPDX-License-Identifier: GPL-3.0-or-later
// The timed effects of the adventure map: a hero walking one step, a sprite fading out at a cell, and the
// whole picture cross-fading after a teleport. The map view runs at most one of them.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iGeometry.h"
#include "world/iRootObj.h"

#include <cstdint>

class iHero;

class iAnimListener
{
public:
    virtual ~iAnimListener() = default;
    // The effect's time is up. The listener may delete the effect: the effect touches nothing after the call.
    virtual void OnAnimationEnd() = 0;
};

class iMapEffect : public iDerivedObj<iMapEffect, iRootObj>
{
public:
    // Bound to a map cell and drawn in the map's depth order; durations in 16.16 seconds.
    iMapEffect(iAnimListener* listener, int32_t duration, const iPoint& cell);
    // Covering the whole view; its cell is the invalid point.
    iMapEffect(iAnimListener* listener, int32_t duration);

    // Advances the progress; once it reaches the duration the listener is told (and may delete this effect).
    void Step(int32_t elapsed);

    bool IsScreenWide() const { return m_screenWide != 0; }
    const iPoint& GetCell() const { return m_cell; }
    int32_t GetProgress() const { return m_progress; }
    int32_t GetDuration() const { return m_duration; }

protected:
    int32_t m_screenWide;
    iPoint m_cell;
    iAnimListener* m_listener;
    int32_t m_progress = 0;
    int32_t m_duration;
};

// Speeds of the Hero Speed option 0 to 4, 2.5 to 5.5 cells a second, in 16.16.
int32_t HeroStepSpeed(int32_t heroSpeedOption);
// The pixel offset from a cell's anchor to the anchor of its neighbour in direction 0 to 7.
iPoint StepOffset(int32_t direction);

class iHeroMoveEffect final : public iDerivedObj<iHeroMoveEffect, iMapEffect>
{
public:
    // The first step of the hero's route at the speed of the Hero Speed option; the hero is not owned.
    iHeroMoveEffect(iAnimListener* listener, iHero& hero);

    iHero& GetHero() const { return *m_hero; }
    const iPoint& GetTarget() const { return m_target; }
    int32_t GetSpeed() const { return m_speed; }
    // From (0, 0) at the start to the whole step offset of the hero's direction at the end.
    iPoint GetOffset() const;
    // Walk frames 1 to 8 cycling at 15 x speed frames a second, and the offset.
    void GetFrameAndOffset(int32_t& frame, iPoint& offset) const;

private:
    iPoint m_target;
    iHero* m_hero;
    int32_t m_speed;
};

class iFadeOutEffect final : public iDerivedObj<iFadeOutEffect, iMapEffect>
{
public:
    static constexpr int32_t cDuration = 14563; // 0.8 s / 3.6

    iFadeOutEffect(iAnimListener* listener, uint32_t sprite, int32_t x, int32_t y);

    // Alpha on the 0 to 64 scale: 63 at the start, down to 0 at the end.
    void GetSpriteAndAlpha(uint32_t& sprite, uint8_t& alpha) const;

private:
    uint32_t m_sprite;
};

class iCrossFadeEffect final : public iDerivedObj<iCrossFadeEffect, iMapEffect>
{
public:
    static constexpr int32_t cDuration = 0x8000; // 0.5 s

    // Copies the picture now on the screen.
    iCrossFadeEffect(iAnimListener* listener, const iDib& screen);

    // Blends the old picture over the target, opaque at first and gone at the end.
    void Draw(iDib& target) const;
    uint8_t GetAlpha() const;

private:
    iDib m_picture;
};
