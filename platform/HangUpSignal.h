// SPDX-License-Identifier: GPL-3.0-or-later
// SIGHUP (the terminal closed, the session ended) as a request to quit, like SIGINT and SIGTERM.
#pragma once

// Catches SIGHUP from now on (true) or puts the earlier handling back (false). A hang-up that is ignored, as
// under nohup, stays ignored.
void CatchHangUp(bool catchIt);
// True once for each hang-up caught since the last call.
bool TakeHangUp();
