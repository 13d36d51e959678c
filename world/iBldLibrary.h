// SPDX-License-Identifier: GPL-3.0-or-later
// iBldLibrary: a library that fills its castle's mage guilds with new spells every month.
#pragma once

#include "world/iBuilding.h"

class iBldLibrary final : public iTypedObj<iBldLibrary, iBuilding>
{
public:
    using iTypedObj::iTypedObj;
    void NewWeek(const iWeekInfo& week) override;
};
