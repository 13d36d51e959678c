// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-style virtual key codes, in which the window reports keys, and the default hardware key list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vk {
constexpr uint16_t Back = 0x08;
constexpr uint16_t Tab = 0x09;
constexpr uint16_t RightButton = 0x0C; // the right pointer button arrives as this key
constexpr uint16_t Return = 0x0D;
constexpr uint16_t Shift = 0x10;
constexpr uint16_t Control = 0x11;
constexpr uint16_t Menu = 0x12; // Alt
constexpr uint16_t Pause = 0x13;
constexpr uint16_t Escape = 0x1B;
constexpr uint16_t Space = 0x20;
constexpr uint16_t Prior = 0x21;
constexpr uint16_t Next = 0x22;
constexpr uint16_t End = 0x23;
constexpr uint16_t Home = 0x24;
constexpr uint16_t Left = 0x25;
constexpr uint16_t Up = 0x26;
constexpr uint16_t Right = 0x27;
constexpr uint16_t Down = 0x28;
constexpr uint16_t Insert = 0x2D;
constexpr uint16_t Delete = 0x2E;
constexpr uint16_t Digit0 = 0x30;  // '0'..'9' are 0x30..0x39
constexpr uint16_t LetterA = 0x41; // 'A'..'Z' are 0x41..0x5A
constexpr uint16_t Numpad0 = 0x60; // 0x60..0x69
constexpr uint16_t F1 = 0x70;      // 0x70..0x7B for F1..F12
} // namespace vk

// The hardware keys in the input library's order: Up, Down, Left, Right, button A, button B, button C, Start.
enum class HardwareKey : uint8_t
{
    Up,
    Down,
    Left,
    Right,
    ButtonA,
    ButtonB,
    ButtonC,
    Start,
    Count
};

using HardwareKeyList = std::array<uint16_t, static_cast<std::size_t>(HardwareKey::Count)>;

// Arrows for the directions, Z / X / C for the three buttons, Escape for Start.
constexpr HardwareKeyList DefaultHardwareKeys()
{
    return {vk::Up, vk::Down, vk::Left, vk::Right, 'Z', 'X', 'C', vk::Escape};
}
