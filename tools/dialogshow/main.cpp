// SPDX-License-Identifier: GPL-3.0-or-later
// dlgshow: opens the game's window on a map backdrop and shows one scene (a dialog or a panel of controls) in a
// typical state, with the pen events that bring it there; it ends when the window closes. With --ready it
// creates that file once the picture has settled, for the capture script.
#include "tools/dialogshow/SceneTool.h"
#include "tools/dialogshow/Scenes.h"

int main(int argc, char** argv)
{
    return show::RunSceneTool(argc, argv, {"dlgshow", "Tarnwick dialogs", show::SceneNames, show::RunScene});
}
