// SPDX-License-Identifier: GPL-3.0-or-later
// iBldDarkness: the cover of darkness, which hides the land around its castle from every other player.
#pragma once

#include "world/iBuilding.h"

class iBldDarkness final : public iTypedObj<iBldDarkness, iBuilding>
{
public:
    using iTypedObj::iTypedObj;

    // Every player but the owner loses sight of the castle's sight disc (it becomes unexplored).
    void Apply();

    void OnBuilt() override { Apply(); }
    void NewDay() override { Apply(); }
};
