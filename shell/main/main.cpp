// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the game: one copy at a time, settings, the application, the shared media, the
// main loop.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iImgDecoder.h"
#include "kdmlib/iMemDbg.h"
#include "kdmlib/iString.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/SdlPlatform.h"
#include "shell/iSettings.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/main/Globals.h"
#include "shell/main/iPlainView.h"
#include "world/iGameData.h"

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

namespace {

constexpr uint32_t kFramePeriod = 30; // milliseconds between composed frames
constexpr uint32_t kWindowScale = 3;  // screen pixels per game pixel at start

// Closes the application on every way out, before the views it calls are gone.
struct AppCloser
{
    AppCloser() = default;
    AppCloser(const AppCloser&) = delete;
    AppCloser& operator=(const AppCloser&) = delete;
    ~AppCloser() { gApp.Close(); }
};

// Everything between the settings and the end of the main loop.
int32_t RunApplication(Platform& platform)
{
    const int32_t volume = gSettings.Get(iSettings::SoundVolume);
    uint32_t flags = kAppLandscape;
    if (volume != 0 && !gSettings.NoSound()) {
        flags |= kAppSound;
    }
    if (gSettings.Get(iSettings::LeftHandMode) == 1) {
        flags |= kAppFlipped;
    }

    iPlainView plainView(gApp.GetDisplay().GetSurface());
    if (!gApp.Init(platform, "Tarnwick", &plainView, kFramePeriod, flags)) {
        return -1; // the application has undone what it opened
    }
    const AppCloser closer;
    if (gApp.GetMixer().IsRunning()) {
        gApp.GetMixer().SetMasterVolume(volume * 256 / 10);
    }
    gApp.GetDisplay().SetGamma(1.0f + 0.05f * static_cast<float>(gSettings.Get(iSettings::DisplayGamma)));

    if (!gImgDecoder.Init()) {
        ShowMessageBox("Unable to init gfx file reader!");
        return -1;
    }
    if (!gTextComposer.Init()) {
        ShowMessageBox("Unable to init text composer!");
        return -1;
    }
    const auto spriteMode = gSettings.MapSpriteFile() ? iSpriteBank::Mapped : iSpriteBank::Read;
    if (!gSpriteMgr.OpenBank(0, GetFolder(iFolder::Data).Concat(u"game.gfx"), spriteMode)) {
        ShowMessageBox("Unable to open sprite file!");
        return -1;
    }
    if (volume != 0) { // with sound off the sound file is never opened
        gSfxBank.SetNoSound(gSettings.NoSound());
        if (!gSfxBank.Open(GetFolder(iFolder::Data).Concat(u"game.sfx"))) {
            ShowMessageBox("Unable to open sound resources file!");
            return -1;
        }
    }

    // The game's templates. Until the game object exists to own them, start-up loads them here, so that a
    // bad game data file ends the program as it will then.
    iGameData gameData;
    if (!gameData.Load()) {
        return -1; // the loader has shown its message
    }

    gApp.SetViewSink(&plainView);

    // The screen stays awake while the game runs: the system's own time-outs apply again afterwards.
    platform.InhibitScreenSaver(true);
    const int32_t result = gApp.Run();
    platform.InhibitScreenSaver(false);
    return result;
}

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
    return RunApplication(platform);
}
