// SPDX-License-Identifier: GPL-3.0-or-later
// The kingdom scenes: a scenario loaded as the game loads it, and the dialogs that show its map and its weeks.
#include "tools/dialogshow/KingdomScenes.h"

#include "dialogs/iNewWeekDlg.h"
#include "kdmlib/iFolders.h"
#include "screens/iPuzzleMapDlg.h"
#include "shell/iDynBuffer.h"
#include "tools/dialogshow/SceneTable.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

#include <cstdio>

namespace show {

namespace {

// "The Ford of Tarn" started for its human player, with the ultimate artifact buried.
class Cast final
{
public:
    explicit Cast(iGameData& data) : m_data(data), m_world(data)
    {
        iMapInfo info;
        iDynBuffer image;
        info.path = GetFolder(iFolder::Program).Concat(u"../bin/Maps/ford_of_tarn.twm");
        if (!ReadMapImage(info.path, image) || info.Read(image) != MapError::None) {
            std::fprintf(stderr, "dlgshow: the scenario %s does not read\n", info.path.ToUtf8().c_str());
            return;
        }
        info.newGame = 1;
        info.ArrangePlayers();
        if (m_world.Load(info, image)) {
            m_world.BuildPassMap();
            m_world.PlaceUltimateArt();
            m_world.StartFirstTurn(info.currentPlayer, true);
        }
    }
    ~Cast()
    {
        m_world.Clear();
        m_data.ReleaseHeroPool();
    }
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    // The human player, or null when the scenario did not load.
    iPlayer* Player() const { return m_world.GetCurPlayer(); }
    iGameWorld& World() { return m_world; }

private:
    iGameData& m_data;
    iGameWorld m_world;
};

void NewWeek(iViewMgr& mgr, Stage&, Cast& cast)
{
    // The month of a creature: its population doubles.
    iNewWeekDlg(&mgr, cast.Player() ? cast.Player()->GetId() : -1, {1, WT_CREATURE_MONTH, 10, 4}).DoModal();
}

void PuzzleMap(iViewMgr& mgr, Stage&, Cast& cast)
{
    if (iPlayer* player = cast.Player()) {
        // Half the obelisks visited: about half the tiles are gone.
        player->SetObelisksVisited(uint16_t((cast.World().GetObeliskCount() + 1) / 2));
        iPuzzleMapDlg(&mgr, *player, 0).DoModal();
    }
}

constexpr iScene<Cast> cScenes[] = {
    {"new-week", NewWeek},
    {"puzzle-map", PuzzleMap},
};

} // namespace

std::vector<std::string> KingdomSceneNames()
{
    return SceneNamesOf(cScenes);
}

bool RunKingdomScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data)
{
    return RunSceneOf(cScenes, name, mgr, stage, data);
}

} // namespace show
