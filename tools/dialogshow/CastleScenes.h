// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen's scenes: each page of one castle, the construction page of every nation and the recruit
// dialog, in a small world of four kingdoms made from the game data.
#pragma once

#include <string>
#include <vector>

class iGameData;
class iViewMgr;

namespace show {

class Stage;

std::vector<std::string> CastleSceneNames();
// Shows the castle screen as the main view until the window closes; false for an unknown name.
bool RunCastleScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data);

} // namespace show
