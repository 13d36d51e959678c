// SPDX-License-Identifier: GPL-3.0-or-later
// SIGHUP as a request to quit: the handler only sets a flag, which the window's event loop reads.
#include "platform/HangUpSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t gHangUp = 0;
struct sigaction gEarlier
{
};
bool gCaught = false;

void OnHangUp(int)
{
    gHangUp = 1;
}

} // namespace

void CatchHangUp(bool catchIt)
{
    if (catchIt && !gCaught) {
        struct sigaction action
        {
        };
        action.sa_handler = OnHangUp;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGHUP, nullptr, &gEarlier) == 0 && gEarlier.sa_handler == SIG_DFL &&
            sigaction(SIGHUP, &action, nullptr) == 0) {
            gCaught = true;
        }
    } else if (!catchIt && gCaught) {
        sigaction(SIGHUP, &gEarlier, nullptr);
        gCaught = false;
    }
}

bool TakeHangUp()
{
    if (gHangUp == 0) {
        return false;
    }
    gHangUp = 0;
    return true;
}
