// SPDX-License-Identifier: GPL-3.0-or-later
// iOwnable: a mine, tower or similar construction that a player captures and keeps.
#pragma once

#include "world/iArmy.h"
#include "world/iMapCnst.h"

#include <cstdint>

class iOwnTemplate;

class iOwnable final : public iDerivedObj<iOwnable, iMapCnst>
{
public:
    iOwnable(const iOwnTemplate& tmpl, const iPoint& cell) : iDerivedObj(cell), m_template(&tmpl) {}

    const iOwnTemplate& GetTemplate() const { return *m_template; }
    int32_t GetOwner() const { return m_owner; }
    const iArmy& GetGuards() const { return m_guards; }

private:
    iArmy m_guards;
    const iOwnTemplate* m_template;
    int32_t m_owner = -1;
};
