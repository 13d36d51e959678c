// SPDX-License-Identifier: GPL-3.0-or-later
// The Info message of the scenario list and the new-game setup: a map's name, description and author.
#pragma once

#include "kdmlib/iString.h"

class iMapInfo;
class iViewMgr;

// The message's text: the description, then the author's line when the map names one.
iString MapInfoText(const iMapInfo& info);
void ShowMapInfo(iViewMgr* viewMgr, const iMapInfo& info);
