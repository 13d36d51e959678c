// SPDX-License-Identifier: GPL-3.0-or-later
// gdemo: starts the game as the player would and plays the steps of its command line into it, writing the
// frames it is asked for. The game runs in a window on its own folders and the user's data folder.
#include "kdmlib/iGXApp.h"
#include "kdmlib/iString.h"
#include "platform/SdlPlatform.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/main/GameStartup.h"
#include "shell/main/ScriptedViews.h"
#include "shell/main/iGame.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int Usage()
{
    std::fprintf(
        stderr,
        "usage: gdemo [--out <folder>] [--<game switch>]... [tap=X,Y | down=X,Y | move=X,Y | up=X,Y | key=K | hold=K |"
        " release=K | wait=MS | frame | shot=NAME | close]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = ".";
    std::string switches; // the game's own command-line switches
    std::vector<ScriptStep> steps;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            switches += std::string(switches.empty() ? "" : " ") + argv[i];
        } else if (!ParseScriptStep(argv[i], steps)) {
            return Usage();
        }
    }
    gSettings.Load(iString::FromUtf8(switches));

    iGXApp app;
    iSfxBank sfx(app.GetMixer());
    iGame game(app, sfx);
    std::unique_ptr<ScriptedViews> script;
    SdlPlatform platform(3);
    const int32_t result = RunApplication(platform, app, sfx, game, [&](iViewMgr& views) {
        script = std::make_unique<ScriptedViews>(app, views, std::move(steps), folder);
        return script.get();
    });
    if (script && !script->IsFinished()) {
        std::fprintf(stderr, "gdemo: the game ended before its script\n");
        return 1;
    }
    return result;
}
