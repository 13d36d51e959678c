// SPDX-License-Identifier: GPL-3.0-or-later
// iMapIdentity: what every object on the map carries so that the players can know it: a serial number, by
// which the players' known-object sets are ordered, and its place in the world's sight index.
#pragma once

#include <cstdint>

class iMapIdentity
{
public:
    // The next number of a program-wide count, so objects made later have greater numbers. Keying by it instead
    // of by address keeps every order the rules derive from a known-object set the same from run to run.
    iMapIdentity() : m_serial(NextSerial()) {}
    // A copy is another object.
    iMapIdentity(const iMapIdentity&) : m_serial(NextSerial()) {}
    iMapIdentity& operator=(const iMapIdentity&) { return *this; }

    uint32_t GetSerial() const { return m_serial; }

private:
    friend class iSightIndex;
    static uint32_t NextSerial();

    uint32_t m_serial;
    uint32_t m_sightSlot = 0; // its entry in the world's sight index + 1; 0 while off the map
};
