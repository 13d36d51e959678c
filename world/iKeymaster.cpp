// SPDX-License-Identifier: GPL-3.0-or-later
// iKeymaster: the owner's key bit.
#include "world/iKeymaster.h"

#include "world/iHero.h"
#include "world/iPlayer.h"
#include "world/iVisitTemplate.h"

// Turns the template's key number into a bit of the owner's key mask, which Activate sets and
// IsVisited tests, so all heroes of one player share the key.
int32_t iKeymaster::GetKey() const
{
    return VisitParams<VK_KEYMASTER>(*m_template).key;
}

void iKeymaster::Activate(iHero& hero, bool interactive)
{
    static_cast<void>(interactive);
    if (iPlayer* owner = hero.GetOwner()) {
        // The shift binds before the or: key 3 adds 8, turning mask 1 into 9.
        owner->SetKeyMask(static_cast<uint8_t>(owner->GetKeyMask() | 1u << GetKey()));
    }
}

bool iKeymaster::IsVisited(const iHero& hero) const
{
    return hero.GetOwner() && (hero.GetOwner()->GetKeyMask() >> GetKey() & 1) != 0;
}
