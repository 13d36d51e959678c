// SPDX-License-Identifier: GPL-3.0-or-later
// iWorldHost: a game host of a world without a game object: the views it is asked for are not made, games
// are neither started nor ended. The scene tools, the benchmarks and the screen tests show the screens with it.
#pragma once

#include "dialogs/iGameHost.h"

class iWorldHost : public iGameHost
{
public:
    // Installs itself as the game host for its lifetime.
    explicit iWorldHost(iGameWorld& world) : m_world(world) { SetGameHost(this); }
    ~iWorldHost() override { SetGameHost(nullptr); }
    iWorldHost(const iWorldHost&) = delete;
    iWorldHost& operator=(const iWorldHost&) = delete;

    iGameWorld& World() override { return m_world; }
    void SwitchView(int32_t) override {}
    void ReturnFromView(int32_t) override {}
    int32_t GetCurrentView() const override { return GV_NONE; }
    bool StartGame(const iMapInfo&, bool) override { return false; }
    void EndGame(bool) override {}
    void RequestMainMenu() override {}
    void RequestQuit() override {}

private:
    iGameWorld& m_world;
};
