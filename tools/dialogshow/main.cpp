// SPDX-License-Identifier: GPL-3.0-or-later
// dlgshow: opens the game's window and shows one scene (a dialog or a panel of controls over a map backdrop, or
// a screen) in a typical state, with the pen events that bring it there; it ends when the window closes. With
// --ready it creates that file once the picture has settled, for the capture scripts. --list names the dialog
// scenes, --list-screens the castle screen's scenes, --list-heroes the scenes of the hero screens and dialogs.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/SdlPlatform.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "tools/dialogshow/Backdrop.h"
#include "tools/dialogshow/CastleScenes.h"
#include "tools/dialogshow/HeroScenes.h"
#include "tools/dialogshow/Scenes.h"
#include "tools/dialogshow/Stage.h"
#include "world/iGameData.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: dlgshow <scene> [--data <Data folder>/] [--ready <file>]\n"
                         "       dlgshow --list | --list-screens | --list-heroes\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, std::vector<std::string> (*)()> lists[] = {{"--list", show::SceneNames},
                                                                            {"--list-screens", show::CastleSceneNames},
                                                                            {"--list-heroes", show::HeroSceneNames}};
    for (const auto& [flag, names] : lists) {
        if (argc == 2 && std::strcmp(argv[1], flag) == 0) {
            for (const std::string& name : names()) {
                std::printf("%s\n", name.c_str());
            }
            return 0;
        }
    }
    if (argc < 2) {
        return Usage();
    }
    const std::string scene = argv[1];
    iString data = GetFolder(iFolder::Program).Concat(u"../bin/Data/");
    std::string ready;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = iString::FromUtf8(argv[++i]);
        } else if (std::strcmp(argv[i], "--ready") == 0 && i + 1 < argc) {
            ready = argv[++i];
        } else {
            return Usage();
        }
    }

    iGameData gameData;
    if (!gTextComposer.Init(data) || !gSpriteMgr.OpenBank(0, data.Concat(u"game.gfx"), iSpriteBank::Read) ||
        gameData.LoadFile(data.Concat(u"objects.dat")) != GameDataError::None) {
        std::fprintf(stderr, "dlgshow: cannot load the fonts, sprites and game data from %s\n", data.ToUtf8().c_str());
        return 1;
    }
    iGXApp app;
    show::Stage stage(app, ready);
    SdlPlatform platform(3);
    if (!app.Init(platform, "Tarnwick dialogs", &stage, 30, kAppLandscape)) {
        std::fprintf(stderr, "dlgshow: cannot open the window\n");
        return 1;
    }
    bool known = false;
    {
        iViewMgr mgr(app, platform.GetClock());
        show::Backdrop backdrop(&mgr);
        mgr.SetMainView(&backdrop);
        app.SetViewSink(&mgr);
        known = show::RunScene(scene, mgr, stage, gameData);
        app.SetViewSink(nullptr);
    }
    app.Close();
    if (!known) {
        std::fprintf(stderr, "dlgshow: no scene %s (--list names them)\n", scene.c_str());
        return 2;
    }
    return 0;
}
