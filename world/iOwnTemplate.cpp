// SPDX-License-Identifier: GPL-3.0-or-later
// The factory of the ownable templates.
#include "world/iOwnTemplate.h"

#include "world/iOwnable.h"

std::unique_ptr<iOwnable> iOwnTemplate::CreateInstance(const iPoint& cell) const
{
    return std::make_unique<iOwnable>(*this, cell);
}
