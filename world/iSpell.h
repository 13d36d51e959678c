// SPDX-License-Identifier: GPL-3.0-or-later
// iSpell: the object that carries one spell's behaviour; one per spell id, made by the spell factory.
#pragma once

#include "world/SpellTable.h"

#include <cstdint>
#include <memory>

class iSpell
{
public:
    explicit iSpell(uint16_t id) : m_id(id) {}
    virtual ~iSpell() = default;
    iSpell(const iSpell&) = delete;
    iSpell& operator=(const iSpell&) = delete;

    uint16_t GetId() const { return m_id; }

private:
    uint16_t m_id;
};

// The spell factory: the object of spell id 0 to SPELL_COUNT - 1.
std::unique_ptr<iSpell> CreateSpell(uint16_t id);
