// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes of the kingdom's dialogs that need a whole map, shown on a scenario of the game: the new week and
// the puzzle map.
#pragma once

#include <string>
#include <vector>

class iGameData;
class iViewMgr;

namespace show {

class Stage;

std::vector<std::string> KingdomSceneNames();
// Runs the scene on the scenario "The Ford of Tarn" of the Maps folder beside the tool's build folder; false for
// an unknown name.
bool RunKingdomScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data);

} // namespace show
