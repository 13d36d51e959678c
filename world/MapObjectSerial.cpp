// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide count of map objects.
#include "world/MapObjectSerial.h"

uint32_t NextMapObjectSerial()
{
    static uint32_t next = 0;
    return ++next;
}
