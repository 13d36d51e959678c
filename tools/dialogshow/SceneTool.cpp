// SPDX-License-Identifier: GPL-3.0-or-later
// The scene tools' command line, media, window and backdrop.
#include "tools/dialogshow/SceneTool.h"

#include "kdmlib/iAppFlags.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/SdlPlatform.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "tools/dialogshow/Backdrop.h"
#include "tools/dialogshow/Stage.h"
#include "world/iGameData.h"

#include <cstdio>
#include <cstring>

namespace show {

namespace {

// Takes a command line to one scene on the screen: the arguments are read first, then the fonts,
// sprites and game data, then the window opens and the scene set's run function shows the scene.
// Each step needs the one before it, and a failure ends the program with a message on stderr. The
// exit code is 0 for a list or a shown scene, 1 when the data or the window fails, 2 for bad
// arguments or an unknown scene.
int Usage(const char* tool)
{
    std::fprintf(stderr, "usage: %s <scene> [--data <Data folder>/] [--ready <file>]\n       %s --list\n", tool, tool);
    return 2;
}

} // namespace

int RunSceneTool(int argc, char** argv, const iSceneSet& scenes)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const std::string& name : scenes.names()) {
            std::printf("%s\n", name.c_str());
        }
        return 0;
    }
    if (argc < 2) {
        return Usage(scenes.tool);
    }
    const std::string scene = argv[1];
    iString data = GetFolder(iFolder::Program).Concat(u"../bin/Data/");
    std::string ready;
    for (int i = 2; i < argc; ++i) {
        // An option with no value after it falls through to the usage message.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = iString::FromUtf8(argv[++i]);
        } else if (std::strcmp(argv[i], "--ready") == 0 && i + 1 < argc) {
            ready = argv[++i];
        } else {
            return Usage(scenes.tool);
        }
    }

    iGameData gameData;
    // File names are joined straight on, so the --data folder must end in a slash.
    if (!gTextComposer.Init(data) || !gSpriteMgr.OpenBank(0, data.Concat(u"game.gfx"), iSpriteBank::Read) ||
        gameData.LoadFile(data.Concat(u"objects.dat")) != GameDataError::None) {
        std::fprintf(stderr, "%s: cannot load the fonts, sprites and game data from %s\n", scenes.tool,
                     data.ToUtf8().c_str());
        return 1;
    }
    iGXApp app;
    Stage stage(app, ready);
    SdlPlatform platform(3);
    if (!app.Init(platform, scenes.windowTitle, &stage, 30, kAppLandscape)) {
        std::fprintf(stderr, "%s: cannot open the window\n", scenes.tool);
        return 1;
    }
    bool known = false;
    {
        // The inner block ends the manager and the backdrop before app.Close(), and the sink is
        // cleared while the manager still lives.
        iViewMgr mgr(app, platform.GetClock());
        Backdrop backdrop(&mgr);
        mgr.SetMainView(&backdrop);
        app.SetViewSink(&mgr);
        known = scenes.run(scene, mgr, stage, gameData);
        app.SetViewSink(nullptr);
    }
    app.Close();
    if (!known) {
        std::fprintf(stderr, "%s: no scene %s (--list names them)\n", scenes.tool, scene.c_str());
        return 2;
    }
    return 0;
}

} // namespace show
