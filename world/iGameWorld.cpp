// SPDX-License-Identifier: GPL-3.0-or-later
// The world's lifetime, its queries and the operations that keep its lists and its object layer together.
#include "world/iGameWorld.h"

#include "platform/Clock.h"

#include <ctime>

iWorldClock SystemWorldClock()
{
    return {[] {
                static SystemClock clock;
                return clock.TickCount();
            },
            [] {
                // Local time, as the file format counts it: minutes since 1 January 1601.
                constexpr int64_t cSecondsFrom1601To1970 = 11644473600;
                const std::time_t now = std::time(nullptr);
                std::tm local{};
                localtime_r(&now, &local);
                const int64_t seconds = int64_t{now} + local.tm_gmtoff + cSecondsFrom1601To1970;
                return static_cast<uint32_t>(seconds / 60);
            }};
}

iGameWorld::iGameWorld() : m_clock(SystemWorldClock()) {}

iGameWorld::~iGameWorld()
{
    Clear();
}

void iGameWorld::Clear()
{
    Free();
    m_passMap.Free();
    m_objLayer.Free();
    m_players.DeleteAll();
    m_curPlayer = nullptr;
    m_activePlayer = nullptr;
}

bool iGameWorld::InitMap(int32_t width, int32_t height)
{
    Clear();
    if (!Init(width, height) || !m_objLayer.Init(width, height) || !m_passMap.Init(width, height)) {
        Clear();
        return false;
    }
    return true;
}

iRootObj* iGameWorld::GetCellObj(const iPoint& cell) const
{
    return m_objLayer.IsValidPos(cell.x, cell.y) ? m_objLayer.At(cell.x, cell.y) : nullptr;
}

int32_t iGameWorld::GetPathKind(int32_t x, int32_t y) const
{
    if (!IsValidPos(x, y)) {
        return -1;
    }
    const uint16_t decoration = CellDecoration(At(x, y));
    return decoration >= cPathDecorationBase && decoration != cNoDecoration ? decoration - cPathDecorationBase : -1;
}

iPlayer* iGameWorld::FindPlayer(int32_t id)
{
    for (iPlayer& player : m_players) {
        if (player.GetId() == id) {
            return &player;
        }
    }
    return nullptr;
}

iPlayer* iGameWorld::AddPlayer(int32_t allowed, int32_t id, int32_t nation, int32_t controller)
{
    iPlayer* player = nullptr;
    if (controller == PCT_HUMAN) {
        player = new iPlayer(allowed, id, nation, GetWidth(), GetHeight());
    } else if (controller == PCT_COMPUTER) {
        player = new iAIPlayer(allowed, id, nation, GetWidth(), GetHeight());
    } else {
        return nullptr;
    }
    m_players.PushBack(player);
    return player;
}
