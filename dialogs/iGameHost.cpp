// SPDX-License-Identifier: GPL-3.0-or-later
// The one installed game host.
#include "dialogs/iGameHost.h"

#include <cassert>

namespace {

iGameHost* gHost = nullptr;

} // namespace

iGameHost& GameHost()
{
    assert(gHost && "no game host installed");
    return *gHost;
}

void SetGameHost(iGameHost* host)
{
    gHost = host;
}

bool HasGameHost()
{
    return gHost != nullptr;
}
