// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the game: one copy at a time, settings, the application, the shared media, the
// main loop.
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iMemDbg.h"
#include "kdmlib/iString.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/SdlPlatform.h"
#include "shell/iSettings.h"
#include "shell/main/GameStartup.h"
#include "shell/main/Globals.h"
#include "shell/main/iGame.h"

#include <cstdlib>
#include <string>

namespace {

// The engine's allocation statistics are printed to the debug console after everything else at exit: the
// report registers its exit handler before any other global object of the program is built.
struct AllocationReport
{
    AllocationReport()
    {
        iMemDbg::Instance(); // made now, so it is destroyed after the report
        std::atexit([] { iMemDbg::Instance().Report(); });
    }
};
__attribute__((init_priority(101))) const AllocationReport gAllocationReport;

} // namespace

// One translation unit, so they are built in this order and destroyed in the reverse one.
iGXApp gApp;
iSfxBank gSfxBank(gApp.GetMixer());
iGame gGame(gApp, gSfxBank);

namespace {

constexpr uint32_t kWindowScale = 3; // screen pixels per game pixel at start

// The command line as one string, as the settings read it.
iString CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return iString::FromUtf8(line);
}

} // namespace

int main(int argc, char** argv)
{
    // A second copy ends at once, without a word and before it touches any file of the first. The lock lives in
    // the runtime folder, so it holds even when the user's data folder cannot be written.
    InstanceLock instance;
    const std::string lockPath = RuntimeFolder() + "tarnwick.lock";
    switch (instance.Acquire(lockPath)) {
    case InstanceLock::Result::HeldElsewhere:
        return 1;
    case InstanceLock::Result::Failed:
        DebugOutput("Cannot take the single-instance lock " + lockPath + "; going on without it\n");
        break;
    case InstanceLock::Result::Acquired:
        break;
    }

    if (!gSettings.Load(CommandLine(argc, argv))) {
        ShowMessageBox("Unable to init game settings!");
    }

    SdlPlatform platform(kWindowScale);
    return RunApplication(platform, gApp, gSfxBank, gGame);
}
