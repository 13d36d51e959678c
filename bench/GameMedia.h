// SPDX-License-Identifier: GPL-3.0-or-later
// The built fonts, sprites and game data that the screen and dialog benchmarks draw with, loaded once.
#pragma once

#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iGameData.h"

// The game data, with the fonts in the global composer and the sprites in the global sprite manager; null when
// any of them does not load.
inline iGameData* LoadGame()
{
    static iGameData data;
    static const bool loaded =
        gTextComposer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/")) &&
        gSpriteMgr.OpenBank(0, iString::FromUtf8(TARNWICK_BUILT_DATA "/game.gfx"), iSpriteBank::Read) &&
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    return loaded ? &data : nullptr;
}
