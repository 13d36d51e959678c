# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the test scripts that run a program in a virtual X display and capture its window.
# Source it, call capture_prepare, then capture_run, capture_scenes or capture_game.

# capture_prepare [a folder of the build]
# Makes the folder $out, capture/ of the build that holds the folder given, where the pictures stay; the work
# folder $work (removed on exit); and the environment: user data and runtime folders of its own, no sound, and no
# leak report for the system's X and D-Bus libraries, which keep memory until exit with stacks the sanitizer
# cannot walk (leaks of our own are caught by the headless tests).
capture_prepare() {
    if [ $# -gt 0 ]; then
        out=$(cd "$1/.." && pwd)/capture
        mkdir -p "$out"
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export XDG_DATA_HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
    export SDL_AUDIODRIVER=dummy
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# capture_run <ready test> <program> [arguments...]
# Runs the program on a 1280 x 1024 virtual screen, where its 960 x 720 window opens centred at (160, 152).
# Every quarter of a second, for up to 15 seconds, it crops the window from a screenshot into
# $work/window.png and stops once the ready test (a shell command that looks at that file) succeeds. Then
# it ends the program and fails unless the program ended cleanly.
capture_run() {
    local ready=$1
    xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER bash -c '
        ready=$1 work=$2
        shift 2
        "$@" 2>"$work/stderr.txt" &
        program=$!
        for _ in $(seq 60); do
            sleep 0.25
            kill -0 "$program" 2>/dev/null || break
            import -window root "$work/screen.png" 2>/dev/null || continue
            convert "$work/screen.png" -crop 960x720+160+152 +repage "$work/window.png"
            eval "$ready" && break
        done
        kill -TERM "$program" 2>/dev/null || true
        wait "$program"
    ' capture "$ready" "$work" "${@:2}" || { echo "$2 did not end cleanly"; cat "$work/stderr.txt"; return 1; }
}

# capture_scenes <tool> <out folder> <scene>...
# Shows each scene of the dialog tool in one virtual X display, one after another (the tool writes a ready file
# once its picture has settled), and keeps a picture of each window in <out folder>/<scene>.png. Fails when a
# scene does not show, does not end cleanly on the window's close, or shows a picture with hardly any colours.
capture_scenes() {
    local tool=$1 out=$2
    shift 2
    [ "$#" -gt 0 ]
    # The window (960 x 720) opens centred on the 1280 x 1024 screen, as in capture_run.
    xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER bash -c '
        set -u
        tool=$1 out=$2 work=$3
        shift 3
        for scene in "$@"; do
            rm -f "$work/ready"
            "$tool" "$scene" --ready "$work/ready" 2>"$work/stderr.txt" &
            program=$!
            for _ in $(seq 200); do
                [ -e "$work/ready" ] && break
                kill -0 "$program" 2>/dev/null || break
                sleep 0.05
            done
            if [ ! -e "$work/ready" ]; then
                echo "$scene did not show"
                cat "$work/stderr.txt"
                kill -TERM "$program" 2>/dev/null || true
                exit 1
            fi
            import -window root "$work/screen.png"
            convert "$work/screen.png" -crop 960x720+160+152 +repage "$out/$scene.png"
            kill -TERM "$program"
            if ! wait "$program"; then
                echo "$scene did not end cleanly"
                cat "$work/stderr.txt"
                exit 1
            fi
        done
    ' capture "$tool" "$out" "$work" "$@"

    local scene colours
    for scene in "$@"; do
        colours=$(identify -format "%k" "$out/$scene.png")
        if [ "$colours" -lt 200 ]; then
            echo "$scene.png shows only $colours colours"
            return 1
        fi
    done
    echo "captured $# pictures in $out"
}

# scenario_tap <map file stem>: the gdemo tap on that map's row of the scenario list, which sorts the maps by the
# first two letters of their names and, among equals, by file name. Needs TARNWICK_BIN and TARNWICK_TOOLS.
scenario_tap() {
    local LC_ALL=C row # file names in the game's order
    row=$(for map in "$TARNWICK_BIN"/Maps/*.twm; do
        printf '%s\t%s\n' "$(TARNWICK_GAMEDATA="$TARNWICK_BIN/Data/objects.dat" "$TARNWICK_TOOLS/gamedump" "$map" |
            sed -n '1s/^map "\(.\{0,2\}\).*/\1/p')" "$(basename "$map" .twm)"
    done | sort -s -t $'\t' -k1,1 | cut -f2 | grep -n -x "$1" | cut -d: -f1)
    [ -n "$row" ] || { echo "no map $1 in the scenario list" >&2; return 1; }
    echo "tap=100,$((71 + 15 * (row - 1)))"
}

# new_game_steps <map file stem>: the gdemo steps that start a new game of that scenario from the main menu: the
# menu's New Game, the scenario's row and Ok, the setup's Ok.
new_game_steps() {
    local row
    row=$(scenario_tap "$1")
    echo "wait=800 tap=160,107 wait=600 $row wait=400 tap=105,201 wait=600 tap=105,193 wait=1500"
}

# capture_game <gdemo> "<shot>..." <step>...
# Plays the steps into the game with gdemo in a virtual X display and keeps each shot named in the list, at the
# window's 3x, as $out/<shot>.png. Fails when the game does not end cleanly or a shot is missing.
capture_game() {
    local gdemo=$1 shots=$2 name
    shift 2
    xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER "$gdemo" --out "$work" "$@" \
        2>"$work/stderr.txt" || { echo "gdemo failed"; cat "$work/stderr.txt"; return 1; }
    for name in $shots; do
        [ -s "$work/$name.bmp" ] || { echo "no picture of $name"; return 1; }
        convert "$work/$name.bmp" -filter point -resize 300% "$out/$name.png"
    done
}
