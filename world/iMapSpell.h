// SPDX-License-Identifier: GPL-3.0-or-later
// iMapSpell: the two adventure-map spells, Visions and Town Portal.
#pragma once

#include "world/iSpell.h"

#include <cstdint>

class iCastle;

// Both map spells answer the one map-spell token (DynamicCast<iMapSpell>).
class iMapSpell : public iTypedObj<iMapSpell, iSpell>
{
public:
    using iTypedObj::Cast; // the type query, beside the spell's own Cast
    using iTypedObj::iTypedObj;

    virtual bool CanCast(const iHero& hero) const
    {
        static_cast<void>(hero);
        return true;
    }
    // True when the spell took place; the caller pays for it then.
    virtual bool Cast(iHero& hero) const = 0;
    // The end of a timed map spell of the hero, at its new day, with the value the cast stored.
    virtual void End(iHero& hero, int32_t value) const
    {
        static_cast<void>(hero);
        static_cast<void>(value);
    }
};

// Until the next day the hero's owner sees the details of other objects within the radius of the hero's row.
class iVisionsSpell final : public iMapSpell
{
public:
    static constexpr SpellType cType = SPT_VISIONS;
    using iMapSpell::Cast;
    using iMapSpell::iMapSpell;

    bool Cast(iHero& hero) const override;
};

// Takes the hero into a castle of its owner: the nearest one with no mastery or basic mastery, one the
// player picks with advanced or expert mastery. Only a human player's hero can cast it.
class iTownPortalSpell final : public iMapSpell
{
public:
    static constexpr SpellType cType = SPT_TOWN_PORTAL;
    using iMapSpell::Cast;
    using iMapSpell::iMapSpell;

    bool Cast(iHero& hero) const override;

private:
    // The owner's castle nearest to the hero by |dx| + |dy|, the first on ties; null for none.
    static iCastle* NearestCastle(const iHero& hero);
};
