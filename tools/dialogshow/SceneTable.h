// SPDX-License-Identifier: GPL-3.0-or-later
// A table of named scenes made on the people and things of a Cast, which each scene gets anew from the game
// data, and the two things done with it: listing the names and running one scene.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class iGameData;
class iViewMgr;

namespace show {

class Stage;

template <class Cast> using iScene = std::pair<const char*, void (*)(iViewMgr&, Stage&, Cast&)>;

template <class Cast, size_t N> std::vector<std::string> SceneNamesOf(const iScene<Cast> (&scenes)[N])
{
    std::vector<std::string> names;
    for (const auto& [name, function] : scenes) {
        names.emplace_back(name);
    }
    return names;
}

// False when the table has no scene of that name.
template <class Cast, size_t N>
bool RunSceneOf(const iScene<Cast> (&scenes)[N], const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data)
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
