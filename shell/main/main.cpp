// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the game.
#include <cstdio>

int main()
{
    std::puts("Tarnwick");
    return 0;
}
