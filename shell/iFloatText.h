// SPDX-License-Identifier: GPL-3.0-or-later
// A floating or fading text of the map and combat screens, kept in an intrusive list.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "shell/iObjList.h"

#include <cstdint>

struct iFloatText : public iListNode
{
    iFloatText(int32_t timeLeftFixed, const iString& txt, const iPoint& position)
        : timeLeft(timeLeftFixed), text(txt), pos(position)
    {
    }

    int32_t timeLeft; // 16.16 fixed-point seconds
    iString text;
    uint8_t fade = 0; // alpha or fade step, as the owning screen uses it
    iPoint pos;       // screen point, or a battlefield cell on the combat screen
};
