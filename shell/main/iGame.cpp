// SPDX-License-Identifier: GPL-3.0-or-later
// The game object: start-up, games, views and the application's callbacks.
#include "shell/main/iGame.h"

#include "ai/iComputerPlayer.h"
#include "dialogs/SavedGames.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/DebugOutput.h"
#include "screens/iAdvScreen.h"
#include "screens/iCastleView.h"
#include "screens/iCombatView.h"
#include "screens/iInteractiveBattle.h"
#include "screens/iMainMenuView.h"
#include "screens/iWorldMapView.h"
#include "shell/iDynBuffer.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "world/iHero.h"

namespace {

constexpr const char16_t* cResumeFile = u"lastses.tws";
// A resume file that would not start is kept under this name rather than lost.
constexpr const char16_t* cBadResumeFile = u"lastses.bad";
constexpr const char16_t* cScreenshotFile = u"screenshot.bmp";

} // namespace

iGame::iGame(iGXApp& app, iSfxBank& sfx) : m_app(app), m_sfx(sfx), m_ambient(sfx, app.GetMixer())
{
    m_world.SetSink(this);
    m_world.SetComputerPlayerMaker(ComputerPlayerMaker());
    SetViewMaker(GV_CASTLE, [](iViewMgr& viewMgr, int32_t) { return new iCastleView(&viewMgr); });
    // The combat screen only for the battle being begun.
    SetViewMaker(GV_COMBAT, [this](iViewMgr& viewMgr, int32_t) -> iView* {
        return m_battle && !m_battle->HasEnded() ? new iCombatView(&viewMgr) : nullptr;
    });
    AddHeroScreenMakers();
}

iGame::~iGame()
{
    m_world.SetSink(nullptr);
}

iString iGame::ResumeFilePath()
{
    return GetFolder(iFolder::Save).Concat(cResumeFile);
}

bool iGame::Init(iViewMgr& viewMgr)
{
    m_viewMgr = &viewMgr;
    SetGameHost(this);
    if (!m_data.Load()) {
        return false;
    }
    m_world.SetOptions({gSettings.FogOfWar(), gSettings.ShowEnemyTurn()});
    if (FileExists(ResumeFilePath())) {
        ResumeLastGame();
        if (m_currentView == GV_ADVENTURE) {
            m_initialised = 1;
            return true;
        }
    }
    SwitchView(GV_MAIN_MENU);
    if (auto* menu = static_cast<iMainMenuView*>(m_views[GV_MAIN_MENU])) {
        menu->RunMenu();
    }
    m_initialised = 1;
    return true;
}

void iGame::ResumeLastGame()
{
    const iString path = ResumeFilePath();
    iDynBuffer image;
    iMapInfo info;
    bool started = false;
    if (ReadMapImage(path, image) && info.Read(image) == MapError::None) {
        info.path = path; // a saved game: its header's new-game flag stays clear
        info.ArrangePlayers();
        started = StartGame(info, false);
    }
    if (started) {
        RemoveFile(path);
        return;
    }
    const iString bad = GetFolder(iFolder::Save).Concat(cBadResumeFile);
    RemoveFile(bad);
    if (!MoveFileTo(path, bad)) {
        RemoveFile(path);
    }
}

bool iGame::WriteResumeFile()
{
    if (m_world.GetWidth() == 0 || !m_world.GetCurPlayer()) {
        return true;
    }
    return CreateDirPath(GetFolder(iFolder::Save)) && m_world.SaveFile(ResumeFilePath());
}

void iGame::Shutdown()
{
    if (m_world.GetWidth() != 0) {
        EndGame(false);
    }
    DeleteViews();
    SetGameHost(nullptr);
}

void iGame::DeleteViews()
{
    if (m_viewMgr) {
        m_viewMgr->SetMainView(nullptr);
    }
    for (iView*& view : m_views) {
        delete view;
        view = nullptr;
    }
    DeleteRetired();
    m_mapScreen = nullptr;
    m_currentView = GV_NONE;
    if (m_initialised) {
        m_data.Unload();
        m_initialised = 0;
    }
}

// Games.

void iGame::ReportLoadError(const iString& path, MapError error)
{
    if (m_viewMgr) {
        ShowLoadError(m_viewMgr, path, error);
    }
}

bool iGame::StartGame(const iMapInfo& info, bool newGame)
{
    // The file is read again: it may have changed since it was listed.
    iDynBuffer image;
    iMapInfo header;
    if (!ReadMapImage(info.path, image)) {
        ReportLoadError(info.path, MapError::Open);
        return false;
    }
    if (const MapError error = header.Read(image); error != MapError::None) {
        ReportLoadError(info.path, error);
        return false;
    }
    SwitchView(GV_ADVENTURE);
    if (!m_world.Load(info, image)) {
        // Nothing runs on a half-read world: back to an idle main menu, with the loader's reason.
        const MapError error = m_world.GetLoadError();
        EndGame(false);
        SwitchView(GV_MAIN_MENU);
        ReportLoadError(info.path, error);
        return false;
    }
    m_world.BuildPassMap();
    m_world.PlaceUltimateArt();
    m_ambient.Init(m_world);
    m_world.StartFirstTurn(info.currentPlayer, !newGame);
    return true;
}

void iGame::EndGame(bool showMenu)
{
    if (m_mapScreen) {
        m_mapScreen->Clear(); // its running effect may hold a hero of the world that goes now
    }
    StopWalkSound();
    m_ambient.Reset();
    AbandonBattle();
    m_world.Clear();
    m_data.ReleaseHeroPool();
    if (showMenu) {
        SwitchView(GV_MAIN_MENU);
        if (auto* menu = static_cast<iMainMenuView*>(m_views[GV_MAIN_MENU])) {
            menu->RunMenu();
        }
    }
}

void iGame::RequestQuit()
{
    m_app.Exit();
}

// The settings.

void iGame::ReloadSounds()
{
    m_sfx.Open(GetFolder(iFolder::Data).Concat(u"game.sfx"));
}

void iGame::RestartAmbientSounds()
{
    // Only the adventure map plays them: the settings may be open over the combat screen.
    const iPlayer* player = m_world.GetCurPlayer();
    const iHero* hero = player ? player->GetCurHero() : nullptr;
    if (hero && m_currentView == GV_ADVENTURE) {
        m_ambient.Update(hero->GetPos());
    }
}

void iGame::StopAmbientSounds()
{
    m_ambient.StopAll();
}

void iGame::OnMapGridChanged()
{
    if (m_mapScreen) {
        m_mapScreen->MapView().InvalidateTerrain();
    }
}

// Views.

iView* iGame::GetView(int32_t view) const
{
    return view >= 0 && view < GV_COUNT ? m_views[size_t(view)] : nullptr;
}

void iGame::SetViewMaker(int32_t view, iViewMaker maker)
{
    if (view > GV_ADVENTURE && view < GV_COUNT) {
        m_makers[size_t(view)] = std::move(maker);
    }
}

iView* iGame::MakeView(int32_t view, int32_t previous)
{
    switch (view) {
    case GV_MAIN_MENU:
        return new iMainMenuView(m_viewMgr);
    case GV_ADVENTURE:
        if (!m_mapScreen) {
            m_mapScreen = new iAdvScreen(m_viewMgr);
        } else if (previous == GV_OVERVIEW && m_views[GV_OVERVIEW]) {
            // Back from the overview map, the adventure map shows the centre chosen there.
            const auto* overview = static_cast<const iWorldMapView*>(m_views[GV_OVERVIEW]);
            m_mapScreen->MapView().CenterOnCell(overview->GetCenter());
        }
        return m_mapScreen;
    case GV_OVERVIEW: {
        auto* overview = new iWorldMapView(m_viewMgr, m_world);
        if (m_mapScreen) {
            overview->SetCenter(m_mapScreen->MapView().GetCenterCell());
        }
        return overview;
    }
    case GV_CASTLE:
    case GV_MEETING:
        // Back from the hero screen opened from it: the same screen, as it was left.
        if (previous == GV_HERO && m_views[size_t(view)]) {
            return m_views[size_t(view)];
        }
        break;
    default:
        break;
    }
    return m_makers[size_t(view)] ? m_makers[size_t(view)](*m_viewMgr, previous) : nullptr;
}

void iGame::DeleteRetired()
{
    for (iView* view : m_retired) {
        delete view;
    }
    m_retired.Clear();
}

void iGame::SwitchView(int32_t id)
{
    if (id == m_currentView || id < 0 || id >= GV_COUNT || !m_viewMgr) {
        return;
    }
    const int32_t previous = m_currentView;
    iView* shown = MakeView(id, previous);
    if (!shown) {
        return; // a view this game does not have yet: the current one stays
    }
    if (previous != GV_NONE) {
        iView* old = m_views[size_t(previous)];
        old->OnActivate(false);
        old->SetVisible(false);
        m_viewMgr->SetMainView(nullptr);
        const bool underHeroScreen = id == GV_HERO && previous != GV_ADVENTURE;
        if (!underHeroScreen && (!old->IsKeepAlive() || id == GV_MAIN_MENU)) {
            m_views[size_t(previous)] = nullptr;
            if (old == m_mapScreen) {
                m_mapScreen = nullptr;
            }
            m_retired.PushBack(old);
            m_viewMgr->RemoveTimers(old);
        }
    }
    if (id == GV_MAIN_MENU) {
        // Views kept alive under the hero screen go with the game.
        for (int32_t other = 0; other < GV_COUNT; ++other) {
            if (iView* kept = m_views[size_t(other)]) {
                m_views[size_t(other)] = nullptr;
                kept->SetVisible(false);
                m_retired.PushBack(kept);
                m_viewMgr->RemoveTimers(kept);
            }
        }
        m_mapScreen = nullptr;
    }
    if (m_views[size_t(id)] && m_views[size_t(id)] != shown) {
        m_retired.PushBack(m_views[size_t(id)]); // a stale view kept in the slot
    }
    m_views[size_t(id)] = shown;
    if (id == GV_HERO) {
        shown->SetReturnView(previous);
    }
    SetCurrent(id, shown);
}

void iGame::SetCurrent(int32_t id, iView* shown)
{
    shown->SetVisible(true);
    shown->Invalidate();
    shown->OnActivate(true);
    m_viewMgr->SetMainView(shown);
    m_currentView = id;
}

void iGame::ReturnFromView(int32_t id)
{
    if (const iView* view = GetView(id)) {
        SwitchView(view->GetReturnView());
    }
}

// The application's callbacks.

void iGame::Process(int32_t elapsed)
{
    // Views and the game end only between dialogs: the code of a rule that opened one is still running.
    const bool betweenDialogs = m_viewMgr && !m_viewMgr->HasModal();
    if (betweenDialogs) {
        DeleteRetired();
        DeleteEndedBattles();
    }
    if (m_mainMenuRequest && betweenDialogs) {
        m_mainMenuRequest = 0;
        EndGame(true);
        return;
    }
    if (m_currentView == GV_NONE) {
        return;
    }
    iView* view = m_views[size_t(m_currentView)];
    if (view->Process(elapsed) && m_currentView == GV_ADVENTURE) {
        m_world.Process(elapsed);
    }
}

void iGame::KeyDown(int32_t) {}

void iGame::KeyUp(int32_t key)
{
    if (key == gSettings.Get(iSettings::cKeyFunctionBase + iSettings::Minimize)) {
        m_app.Minimize();
    } else if (key == gSettings.Get(iSettings::cKeyFunctionBase + iSettings::MakeScreenshot)) {
        const iString folder = GetFolder(iFolder::User);
        if (!CreateDirPath(folder) || !m_app.GetDisplay().GetSurface().SaveBmp16(folder.Concat(cScreenshotFile))) {
            DebugOutput("Unable to write the screenshot\n");
        }
    }
}

void iGame::OnSuspend()
{
    m_ambient.StopAll();
    m_walkVoice = -1; // the mixer starts afresh on resuming, without this voice
}

void iGame::OnResume()
{
    m_walkVoice = -1;
    const iPlayer* active = m_world.GetActivePlayer();
    if (const iHero* hero = active ? active->GetCurHero() : nullptr) {
        m_ambient.Update(hero->GetPos());
    }
}
