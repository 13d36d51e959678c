// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one application object and the shared media it owns, made in this order before main runs.
#pragma once

#include "kdmlib/iGXApp.h"
#include "shell/iSfxBank.h"
#include "shell/main/iGame.h"

extern iGXApp gApp;
extern iSfxBank gSfxBank; // plays through the application's mixer
extern iGame gGame;
