// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite ids (bank 0 of the sprite file) that the game's controls, drawing helpers and dialogs draw.
#pragma once

#include <cstdint>

namespace spr {

inline constexpr int32_t BackTile = 2;   // dark background, tiled
inline constexpr int32_t ButtonTile = 3; // button face and selected-row fill, tiled
inline constexpr int32_t CheckMark = 16;
// Frames by colour k (-1 neutral, 0-5 players): strips across, strips down and corners.
inline constexpr int32_t FrameStripH = 18;
inline constexpr int32_t FrameStripV = 25;
inline constexpr int32_t FrameCorner = 32;
inline constexpr int32_t TitleOrnament = 38;
inline constexpr int32_t BottomOrnament = 39;
inline constexpr int32_t ArrowUp = 72;
inline constexpr int32_t ArrowDown = 73;
inline constexpr int32_t ArrowLeft = 74;
inline constexpr int32_t ArrowRight = 75;
inline constexpr int32_t SliderRight = 76;
inline constexpr int32_t SliderLeft = 77;
inline constexpr int32_t MoraleGood = 107;
inline constexpr int32_t MoraleNeutral = 108;
inline constexpr int32_t MoraleBad = 109;
inline constexpr int32_t LuckGood = 110;
inline constexpr int32_t LuckNeutral = 111;
inline constexpr int32_t LuckBad = 112;
inline constexpr int32_t GoldPile = 115;
inline constexpr int32_t Experience = 116;
inline constexpr int32_t BuiltToday = 127;
inline constexpr int32_t NoHero = 129;
inline constexpr int32_t NoCastle = 130;
inline constexpr int32_t SchoolLit = 131; // + school 0-3
inline constexpr int32_t SchoolDim = 135; // + school 0-3
inline constexpr int32_t SpellIcon = 768; // + spell 0-44
inline constexpr int32_t SpellPlate = 813;
inline constexpr int32_t SpellEmpty = 814;
inline constexpr int32_t AbilityIcon = 822;     // + ability bit 0-20
inline constexpr int32_t CreatureRight = 844;   // + creature type 0-44
inline constexpr int32_t CreatureLeft = 1069;   // + creature type 0-44
inline constexpr int32_t ResourceInline = 1346; // + resource 0-6, for "#I" in running text

// The hero's pictures: its values, skills and the screens that show it.
inline constexpr int32_t InlinePrimarySkill = 90; // + primary skill 0-3, for "#I" in running text
inline constexpr int32_t SpellPoints = 113;
inline constexpr int32_t TravelPoints = 114;
inline constexpr int32_t PrimarySkill = 117; // + primary skill 0-3
inline constexpr int32_t SecSkill = 722;     // + secondary skill 0-21
inline constexpr int32_t InfoButton = 60;
inline constexpr int32_t Dismiss = 55;
inline constexpr int32_t Close = 64; // back / close; also the picture of an unknown reward
inline constexpr int32_t SplitToggle = 66;
inline constexpr int32_t NextItem = 70;
inline constexpr int32_t PrevItem = 71;
inline constexpr int32_t ResourceLarge = 1353; // + resource 0-6

// Castle icon (32 x 20) of a nation 0-6 and a size 1-3.
constexpr int32_t CastleIcon(int32_t nation, int32_t size)
{
    return 737 + nation + 7 * size;
}

} // namespace spr
