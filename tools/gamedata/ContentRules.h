// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the content must follow, checked on the game data as the game's own loader read it.
#pragma once

class iGameData;

// Throws ContentError naming the file and entry of the first broken rule.
void CheckContentRules(const iGameData& data);
