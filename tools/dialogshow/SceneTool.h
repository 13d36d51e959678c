// SPDX-License-Identifier: GPL-3.0-or-later
// What the scene tools share: their command line and window, the map backdrop behind every scene, and the
// table of named scenes each tool keeps.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class iGameData;
class iViewMgr;

namespace show {

class Stage;

// A tool's scenes: their names in the order the capture script takes them, and the runner of one, which builds
// the scene, scripts its pen events on the stage and runs it until the window closes (false for an unknown
// name).
struct iSceneSet
{
    const char* tool;        // the program's name in its messages
    const char* windowTitle;
    std::vector<std::string> (*names)();
    bool (*run)(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data);
};

// "<tool> --list" prints the names; "<tool> <scene> [--data <Data folder>/] [--ready <file>]" opens the game's
// window on the map backdrop and shows the scene, creating the ready file once its picture has settled.
// Returns the program's exit code.
int RunSceneTool(int argc, char** argv, const iSceneSet& scenes);

// A table of scenes made on the people and things of a Cast, which each scene gets anew from the game data.
template <class Cast> using iScene = std::pair<const char*, void (*)(iViewMgr&, Stage&, Cast&)>;

template <class Cast, size_t N> std::vector<std::string> SceneNamesOf(const iScene<Cast> (&scenes)[N])
{
    std::vector<std::string> names;
    for (const auto& [name, function] : scenes) {
        names.emplace_back(name);
    }
    return names;
}

template <class Cast, size_t N>
bool RunSceneOf(const iScene<Cast> (&scenes)[N], const std::string& name, iViewMgr& mgr, Stage& stage,
                iGameData& data)
{
    for (const auto& [sceneName, function] : scenes) {
        if (name == sceneName) {
            Cast cast(data);
            function(mgr, stage, cast);
            return true;
        }
    }
    return false;
}

} // namespace show
