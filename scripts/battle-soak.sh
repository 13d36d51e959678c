#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A long run of the random automatic battles under AddressSanitizer and UndefinedBehaviorSanitizer: every battle
# must end with sound counts and its survivors written back. The default suite fights 2000 of them.
# Usage: scripts/battle-soak.sh [number of battles, default 100000]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
BUILD_DIR=$build "$root/scripts/setup.sh" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TARNWICK_BATTLES=${1:-100000} ctest --test-dir "$build" -R 'RandomBattle' --output-on-failure -j "$(nproc)" \
    --timeout 0
