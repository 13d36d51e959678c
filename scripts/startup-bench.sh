#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the game's start-up to its first frame and its peak memory over several runs, with SDL's dummy
# video driver and in a virtual X display, and prints the minimum, median and maximum of each.
# Usage: scripts/startup-bench.sh [runs, default 10]
# BUILD_DIR chooses the build folder (default: build); it is built first. Sound goes to SDL's dummy driver.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

# One start: the time from starting the program to its "First frame shown" line on the debug console, in
# microseconds, and its peak resident memory in kB a quarter of a second later; then it is ended as a window
# manager would end it. Prints "<microseconds> <kB>".
measure_once() {
    local game=$1 fifo=$2 line="" start end peak pid
    start=$EPOCHREALTIME
    "$game" 2>"$fifo" &
    pid=$!
    exec 3<"$fifo"
    while IFS= read -r -t 20 -u 3 line; do
        [ "$line" = "First frame shown" ] && break
    done
    end=$EPOCHREALTIME
    if [ "$line" != "First frame shown" ]; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" || true
        exec 3<&-
        echo "the game showed no first frame" >&2
        return 1
    fi
    # The console keeps being read, so the game never waits on a full pipe.
    cat <&3 >/dev/null &
    local drain=$!
    sleep 0.25
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    wait "$drain" || true
    exec 3<&-
    echo "$((${end/./} - ${start/./})) $peak"
}

# Runs one start to warm the file cache, then `runs` measured starts; prints one "<us> <kB>" line each.
measure_runs() {
    local runs=$1 work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    export XDG_DATA_HOME="$work/home" SDL_AUDIODRIVER=dummy
    mkfifo "$work/console"
    measure_once "$build/bin/tarnwick" "$work/console" >/dev/null
    for _ in $(seq "$runs"); do
        measure_once "$build/bin/tarnwick" "$work/console"
    done
}

# Reads "<us> <kB>" lines and prints the summary line of one driver: medians, then the spread.
summarise() {
    local name=$1 lines us kb
    lines=$(cat)
    mapfile -t us < <(cut -d' ' -f1 <<<"$lines" | sort -n)
    mapfile -t kb < <(cut -d' ' -f2 <<<"$lines" | sort -n)
    local n=${#us[@]} m=$(((${#us[@]} - 1) / 2))
    awk -v name="$name" -v n="$n" -v t="${us[m]}" -v t0="${us[0]}" -v t1="${us[n - 1]}" \
        -v k="${kb[m]}" -v k0="${kb[0]}" -v k1="${kb[n - 1]}" 'BEGIN {
        printf "%-6s first frame after %5.1f ms (min %.1f, max %.1f), peak memory %4.1f MB (min %.1f, max %.1f), %d runs\n",
               name, t / 1000, t0 / 1000, t1 / 1000, k / 1024, k0 / 1024, k1 / 1024, n
    }'
}

if [ "${1:-}" = "--runs-only" ]; then # inside the virtual display
    measure_runs "$2"
    exit 0
fi

runs=${1:-10}
BUILD_DIR=$build "$root/scripts/setup.sh" >/dev/null
SDL_VIDEODRIVER=dummy measure_runs "$runs" | summarise dummy
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER BUILD_DIR="$build" \
    bash "${BASH_SOURCE[0]}" --runs-only "$runs" | summarise Xvfb
