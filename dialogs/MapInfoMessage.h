// SPDX-License-Identifier: GPL-3.0-or-later
// The Info message of the scenario list and the new-game setup: a map's name, description and author.
#pragma once

class iMapInfo;
class iViewMgr;

void ShowMapInfo(iViewMgr* viewMgr, const iMapInfo& info);
