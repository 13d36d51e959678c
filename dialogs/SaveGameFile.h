// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the running game from the game menu: the Save folder, the safe write and what the player is told.
#pragma once

class iGameWorld;
class iString;
class iViewMgr;

// Makes the file's folder (and the folders above it) when missing, saying "Unable to create Save folder" when it
// cannot, and then writes the game to the path through the safe writer; a failure, which leaves the old file
// whole, says "Unable to save [path], ErrorCode: 0x%08X". True when the game was written.
bool SaveGameFile(iViewMgr* viewMgr, const iGameWorld& world, const iString& path);

// Makes the folder of the file at the path and every missing folder above it; true when it exists afterwards.
bool MakeFileFolder(const iString& path);
