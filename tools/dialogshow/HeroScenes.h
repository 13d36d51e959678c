// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes of the hero screens: each page of the hero screen, the meeting screen, the spell book on each tab,
// the casting dialog and each hero dialog, by name.
#pragma once

#include <string>
#include <vector>

class iGameData;
class iViewMgr;

namespace show {

class Stage;

// The names, in the order the capture script takes them.
std::vector<std::string> HeroSceneNames();
// Builds the scene, scripts its pen events on the stage and runs it until the window closes; false for an
// unknown name.
bool RunHeroScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data);

} // namespace show
