// SPDX-License-Identifier: GPL-3.0-or-later
// The player's construction.
#include "world/iPlayer.h"

#include <numeric>

iPlayer::iPlayer(int32_t allowed, int32_t id, int32_t nation, int32_t width, int32_t height)
    : m_allowed(allowed), m_id(id), m_nation(nation)
{
    m_fog.Init(width, height, true);
    // A valid order until a map or saved game gives one: the pieces in ascending order.
    std::iota(m_puzzle.begin(), m_puzzle.end(), uint8_t{0});
}
