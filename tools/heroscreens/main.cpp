// SPDX-License-Identifier: GPL-3.0-or-later
// heroshow: opens the game's window and shows one scene of the hero screens (a page of the hero screen, the
// meeting screen, or a hero dialog over the map backdrop) in a typical state; it ends when the window closes.
// With --ready it creates that file once the picture has settled, for the capture script.
#include "tools/dialogshow/SceneTool.h"
#include "tools/heroscreens/HeroScenes.h"

int main(int argc, char** argv)
{
    return show::RunSceneTool(argc, argv,
                              {"heroshow", "Tarnwick heroes", show::HeroSceneNames, show::RunHeroScene});
}
