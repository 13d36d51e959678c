// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games from the menus: saving the running game to a slot's file, and choosing a saved game to load.
#pragma once

#include "world/iMapInfo.h"

class iGameWorld;
class iString;
class iViewMgr;

// Makes the file's folder (and the folders above it) when missing, saying "Unable to create Save folder" when it
// cannot, and then writes the game to the path through the safe writer; a failure, which leaves the old file
// whole, says "Unable to save [path], ErrorCode: 0x%08X". True when the game was written.
bool SaveGameFile(iViewMgr* viewMgr, const iGameWorld& world, const iString& path);

// The save slots in load mode, then the setup of the chosen game (shown, not changed); true with the game's
// record, its players arranged for the start, when the player went through both.
bool ChooseSavedGame(iViewMgr* viewMgr, iMapInfo& info);

// Whether the file at the path holds a saved game whose header reads and whose body deciphers and unpacks; the
// sections inside are checked only when the game is loaded.
MapError CheckSavedGame(const iString& path);

// "ERROR!" with the file's name and why it does not load.
void ShowLoadError(iViewMgr* viewMgr, const iString& path, MapError error);
