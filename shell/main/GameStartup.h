// SPDX-License-Identifier: GPL-3.0-or-later
// RunApplication: everything between the settings and the end of the main loop: the application, the shared
// media, the view manager and the game, whose main menu or resumed game runs until the program ends.
#pragma once

#include <cstdint>
#include <functional>

class Platform;
class iGXApp;
class iGame;
class iSfxBank;
class iViewMgr;
class iViewSink;

// What the main loop talks to in place of the view manager (test drivers play a script through it); by
// default the view manager itself.
using iViewSinkWrapper = std::function<iViewSink*(iViewMgr&)>;

// The program's result: 0, or -1 when start-up failed (after the failure's message).
int32_t RunApplication(Platform& platform, iGXApp& app, iSfxBank& sfx, iGame& game,
                       const iViewSinkWrapper& wrapViews = {});
