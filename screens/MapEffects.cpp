// SPDX-License-Identifier: GPL-3.0-or-later
// The map effects' timing.
#include "screens/MapEffects.h"

#include "kdmlib/iMath.h"
#include "screens/Fixed16.h"
#include "shell/iSettings.h"
#include "world/iHero.h"

#include <algorithm>
#include <array>

namespace {

// By direction: up-left, up, up-right, right, down-right, down, down-left, left on the cell grid.
constexpr std::array<iPoint, 8> cStepOffsets = {
    iPoint(0, -20), iPoint(20, -10), iPoint(40, 0),  iPoint(20, 10),
    iPoint(0, 20),  iPoint(-20, 10), iPoint(-40, 0), iPoint(-20, -10),
};

// 2.5, 3.0, 3.5, 4.5 and 5.5 cells a second as value x 65536 + 0.5, truncated.
constexpr std::array<int32_t, 5> cHeroSpeeds = {163840, 196608, 229376, 294912, 360448};

// n x (duration - progress) / duration rounded up, within 0 and most.
int32_t FadeLevel(int32_t n, int32_t progress, int32_t duration, int32_t most)
{
    // Step adds elapsed time without a cap, so progress can run past the duration; this keeps the
    // rest from turning negative, and a duration of 0 from being divided by.
    if (duration <= 0 || progress >= duration) {
        return 0;
    }
    const int64_t left = static_cast<int64_t>(duration) - progress;
    // Adding duration - 1 rounds up, so the level stays at 1 or more until the time is up. For the
    // sprite fade at progress 0 this is (64 x 14563 + 14562) / 14563 = 64, which the clamp lowers
    // to 63.
    const int64_t level = (n * left + duration - 1) / duration;
    return static_cast<int32_t>(std::clamp<int64_t>(level, 0, most));
}

} // namespace

iMapEffect::iMapEffect(iAnimListener* listener, int32_t duration, const iPoint& cell)
    : m_screenWide(0), m_cell(cell), m_listener(listener), m_duration(duration)
{
}

iMapEffect::iMapEffect(iAnimListener* listener, int32_t duration)
    : m_screenWide(1), m_cell(cInvalidPoint), m_listener(listener), m_duration(duration)
{
}

void iMapEffect::Step(int32_t elapsed)
{
    m_progress += elapsed;
    // The progress is not reset, so another Step after the end tells the listener again. A null
    // listener is allowed and the effect then just runs on.
    if (IsAtLeast(m_progress, m_duration) && m_listener) {
        m_listener->OnAnimationEnd(); // may delete this effect: nothing follows
    }
}

int32_t HeroStepSpeed(int32_t heroSpeedOption)
{
    // Options outside 0 to 4 take the nearest end of the table: -1 gives 2.5 cells a second, 9
    // gives 5.5.
    return cHeroSpeeds[static_cast<size_t>(std::clamp(heroSpeedOption, 0, 4))];
}

iPoint StepOffset(int32_t direction)
{
    // The mask wraps the direction into the table: 8 becomes 0 and -1 becomes 7.
    return cStepOffsets[static_cast<size_t>(direction & 7)];
}

namespace {

int32_t StepDuration(const iHero& hero, int32_t speed)
{
    if (hero.Route().IsEmpty()) {
        return 0;
    }
    const iPoint target = hero.Route().Steps()[0].GetCell();
    const bool straight = target.x == hero.GetPos().x || target.y == hero.GetPos().y;
    // A step that changes both coordinates counts half as long again as one that changes a single
    // coordinate. At speed 163840 that gives 13107 (0.2 s) against 19660 (0.3 s). The length is
    // 64-bit because 0x8000 << 16 no longer fits a signed 32-bit number.
    const int64_t length = straight ? 0x8000 : 0xC000;
    return static_cast<int32_t>((length << 16) / speed);
}

} // namespace

// The speed is looked up twice because the base class needs the duration before m_speed is set.
// With an empty route the duration is 0 and the target is the hero's own cell.
iHeroMoveEffect::iHeroMoveEffect(iAnimListener* listener, iHero& hero)
    : iDerivedObj(listener, StepDuration(hero, HeroStepSpeed(gSettings.Get(iSettings::HeroSpeed))), hero.GetPos()),
      m_target(hero.Route().IsEmpty() ? hero.GetPos() : hero.Route().Steps()[0].GetCell()), m_hero(&hero),
      m_speed(HeroStepSpeed(gSettings.Get(iSettings::HeroSpeed)))
{
}

iPoint iHeroMoveEffect::GetOffset() const
{
    // A duration of 0 counts as a finished step, which also avoids dividing by it.
    const int32_t fraction =
        m_duration > 0 ? static_cast<int32_t>((static_cast<int64_t>(m_progress) << 16) / m_duration) : cFixedOne;
    // The direction is the hero's facing at the time of the call, not derived from m_target, so
    // the hero has to face its first step already.
    const iPoint step = StepOffset(m_hero->GetFacing());
    return {FixedCeil(fraction * step.x), FixedCeil(fraction * step.y)};
}

void iHeroMoveEffect::GetFrameAndOffset(int32_t& frame, iPoint& offset) const
{
    // A straight step lasts 0.5 / speed seconds, so it covers 7.5 walk frames at any speed option.
    const int32_t n = FixedCeil(FixedMul(m_speed, 15 * m_progress));
    // Frame 0 is the standing figure, so the cycle skips it: n = 7 gives 8 and n = 8 gives 1
    // again.
    frame = n % 8 + 1;
    offset = GetOffset();
}

iFadeOutEffect::iFadeOutEffect(iAnimListener* listener, uint32_t sprite, int32_t x, int32_t y)
    : iDerivedObj(listener, cDuration, iPoint(x, y)), m_sprite(sprite)
{
}

void iFadeOutEffect::GetSpriteAndAlpha(uint32_t& sprite, uint8_t& alpha) const
{
    sprite = m_sprite;
    alpha = static_cast<uint8_t>(FadeLevel(64, m_progress, m_duration, 63));
}

iCrossFadeEffect::iCrossFadeEffect(iAnimListener* listener, const iDib& screen)
    : iDerivedObj(listener, cDuration), m_picture(screen)
{
}

uint8_t iCrossFadeEffect::GetAlpha() const
{
    return static_cast<uint8_t>(FadeLevel(255, m_progress, m_duration, 255));
}

void iCrossFadeEffect::Draw(iDib& target) const
{
    const uint8_t alpha = GetAlpha();
    if (alpha == 255) {
        m_picture.CopyTo(target, iPoint(0, 0)); // the old picture unchanged on the first frame
    } else {
        m_picture.CopyToAlpha(target, iPoint(0, 0), alpha);
    }
}
