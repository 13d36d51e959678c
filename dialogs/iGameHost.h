// SPDX-License-Identifier: GPL-3.0-or-later
// iGameHost: the game object as its views and dialogs see it: the running world, view switching, starting
// and ending games. The game object at the top of the program implements it; tests install their own.
#pragma once

#include <cstdint>

class iGameWorld;
class iMapInfo;
class iSettingsEffects;

// The seven game views; exactly one is current while the game object runs.
enum GameView : int32_t
{
    GV_NONE = -1,
    GV_MAIN_MENU = 0,
    GV_ADVENTURE = 1,
    GV_COMBAT = 2,
    GV_CASTLE = 3,
    GV_HERO = 4,
    GV_MEETING = 5,
    GV_OVERVIEW = 6,
    GV_COUNT = 7
};

class iGameHost
{
public:
    virtual ~iGameHost() = default;

    // The world of the running game; empty (no map) outside a game.
    virtual iGameWorld& World() = 0;

    // Makes the view current; a view that does not exist yet leaves the current one.
    virtual void SwitchView(int32_t view) = 0;
    // Switches to the view that the given view returns to.
    virtual void ReturnFromView(int32_t view) = 0;
    virtual int32_t GetCurrentView() const = 0;

    // Starts the game of a map (new game) or a saved game from the header record; false, with nothing
    // changed, when the file is missing or is not a map; false on the main menu when its body cannot be read.
    virtual bool StartGame(const iMapInfo& info, bool newGame) = 0;
    // Ends the running game; with showMenu the main menu follows.
    virtual void EndGame(bool showMenu) = 0;
    // The next pass ends the game and shows the main menu.
    virtual void RequestMainMenu() = 0;
    // The main loop ends after the current pass.
    virtual void RequestQuit() = 0;
    // Keeps the running game in the resume file, which the next start resumes; false when it could not be
    // written (nothing runs here).
    virtual bool WriteResumeFile() { return false; }
    // What the settings dialog changes in the running game besides the settings (none here).
    virtual iSettingsEffects* SettingsEffects() { return nullptr; }
};

// The installed game object. Views and dialogs reach the game only through it.
iGameHost& GameHost();
// Installs the host (not owned; it outlives its installation); null uninstalls.
void SetGameHost(iGameHost* host);
bool HasGameHost();
