// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the application, the shared media and the game, and the main loop.
#include "shell/main/GameStartup.h"

#include "kdmlib/iAppFlags.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iImgDecoder.h"
#include "kdmlib/iViewMgr.h"
#include "platform/DebugOutput.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/main/iGame.h"

#include <utility>

namespace {

constexpr uint32_t kFramePeriod = 30; // milliseconds between composed frames

// Runs its function on every way out of the scope.
template <class Function> class ScopeExit
{
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    Function m_function;
};

} // namespace

int32_t RunApplication(Platform& platform, iGXApp& app, iSfxBank& sfx, iGame& game, const iViewSinkWrapper& wrapViews)
{
    const int32_t volume = gSettings.Get(iSettings::SoundVolume);
    uint32_t flags = kAppLandscape;
    if (volume != 0 && !gSettings.NoSound()) {
        flags |= kAppSound;
    }
    if (gSettings.Get(iSettings::LeftHandMode) == 1) {
        flags |= kAppFlipped;
    }

    if (!app.Init(platform, "Tarnwick", &game, kFramePeriod, flags)) {
        return -1; // the application has undone what it opened
    }
    const ScopeExit closeApp([&app] { app.Close(); }); // before the views it calls are gone
    if (app.GetMixer().IsRunning()) {
        app.GetMixer().SetMasterVolume(volume * 256 / 10);
    }
    app.GetDisplay().SetGamma(1.0f + 0.05f * static_cast<float>(gSettings.Get(iSettings::DisplayGamma)));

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
        sfx.SetNoSound(gSettings.NoSound());
        if (!sfx.Open(GetFolder(iFolder::Data).Concat(u"game.sfx"))) {
            ShowMessageBox("Unable to open sound resources file!");
            return -1;
        }
    }

    iViewMgr viewMgr(app, platform.GetClock());
    app.SetViewSink(wrapViews ? wrapViews(viewMgr) : &viewMgr);
    // The game ends and deletes its views while the view manager they live on still exists.
    const ScopeExit endGame([&game] { game.Shutdown(); });

    // The screen stays awake while the game runs: the system's own time-outs apply again afterwards.
    platform.InhibitScreenSaver(true);
    // The game data, then the game left by the last exit or the main menu, which runs inside this call.
    if (!game.Init(viewMgr)) {
        platform.InhibitScreenSaver(false);
        return -1; // the loader has shown its message
    }
    const int32_t result = app.Run();
    // A game still running when the window closes starts again next time.
    if (!game.WriteResumeFile()) {
        DebugOutput("Unable to write the resume file\n");
    }
    platform.InhibitScreenSaver(false);
    return result;
}
