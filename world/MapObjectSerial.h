// SPDX-License-Identifier: GPL-3.0-or-later
// Serial numbers of map objects: the identity by which the players' sets of known objects are kept in order.
#pragma once

#include <cstdint>

// The next number of a program-wide count, so objects made later have greater numbers. Keying by it instead
// of by address keeps every order the rules derive from such a set the same from run to run.
uint32_t NextMapObjectSerial();
