#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark program in bench/ and scripts/startup-bench.sh, then prints one table: each target of
# bench/targets.txt, the figure that answers it, and whether the target holds or falls short.
# Usage: scripts/bench.sh [minimum seconds per benchmark, default 0.2] [program...]
#        scripts/bench.sh --check
# With programs named (such as "sprites" or "startup-bench"), only they run and only their lines show.
# --check runs nothing: it checks that every line names a built benchmark and a target that reads.
# BUILD_DIR chooses the build folder (default: build); it is built first. BENCH_TARGETS chooses another
# targets file. The figures come from one short run on whatever else the machine is doing: run a line that
# falls short again before believing it. Every program's output stays in <build>/bench-results. Exits 1 when
# any target falls short.
set -uo pipefail
shopt -s nullglob
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
targets=${BENCH_TARGETS:-$root/bench/targets.txt}
results=$build/bench-results
check=0
if [ "${1:-}" = --check ]; then
    check=1
    set --
fi
min_time=${1:-0.2}
only=("${@:2}")

command -v jq >/dev/null || {
    echo "bench.sh needs jq (scripts/setup.sh installs it)" >&2
    exit 2
}

# jq: a benchmark's name without the run options the library appends, such as /iterations:10 or /real_time.
bare_name='gsub("/(iterations|repeats|threads|min_time):[^/]*|/(real_time|manual_time)"; "")'

# The target lines: issue|program|name|figure|target|what, trimmed; those of the programs asked for.
mapfile -t lines < <(grep -vE '^\s*(#|$)' "$targets" | sed -E 's/\s*\|\s*/|/g; s/^\s+|\s+$//g')
chosen() {
    ((${#only[@]} == 0)) || [[ " ${only[*]} " == *" $1 "* ]]
}
if ((${#only[@]})); then
    mapfile -t lines < <(for line in "${lines[@]}"; do
        IFS='|' read -r _ program _ <<<"$line"
        chosen "$program" && echo "$line"
    done)
fi

# judge <value> <unit of value> <target>: prints "<figure in the target's unit>|holds" or "...|short".
judge() {
    awk -v value="$1" -v from="$2" -v target="$3" '
    function shown(x) {
        return x >= 100 ? sprintf("%.0f", x) : x >= 10 ? sprintf("%.1f", x) : x >= 0.1 ? sprintf("%.2f", x) : sprintf("%.3g", x)
    }
    BEGIN {
        split("ns 1e-9 us 1e-6 ms 1e-3 s 1 MB/s 1e6 M/s 1e6 % 0.01", pairs, " ")
        for (i = 1; i in pairs; i += 2) scale[pairs[i]] = pairs[i + 1]
        # "<comparison> <number> <unit>"; the unit is the rest of the line, as in "x memcpy".
        n = split(target, t, " ")
        op = t[1]
        unit = n > 2 ? t[3] : ""
        for (i = 4; i <= n; ++i) unit = unit " " t[i]
        if (op !~ /^[<>]=?$/ || t[2] !~ /^[0-9.]+$/) {
            print "bad target|short"
            exit
        }
        limit = t[2] + 0
        figure = value * (from in scale ? scale[from] : 1) / (unit in scale ? scale[unit] : 1)
        holds = op == "<" ? figure < limit : op == "<=" ? figure <= limit : op == ">" ? figure > limit : figure >= limit
        printf "%s %s|%s\n", shown(figure), unit, holds ? "holds" : "short"
    }'
}

# check_line <line>: sets problem to what makes a targets line unusable, or to nothing.
declare -A listed=() # each program's benchmarks, listed once
check_line() {
    local issue program name figure target what extra binary
    IFS='|' read -r issue program name figure target what extra <<<"$1"
    problem=""
    if [ -z "$what" ] || [ -n "${extra-}" ] || [[ ! $issue =~ ^[0-9]+$ ]]; then
        problem="six columns are needed: issue | program | name | figure | target | what"
    elif [[ $(judge 0 - "$target") == "bad target|"* ]]; then
        problem="the target \"$target\" does not read as <comparison> <number> <unit>"
    elif [ "$program" = startup-bench ]; then
        [[ $name =~ ^(dummy|Xvfb)$ && $figure =~ ^(first frame|peak memory)$ ]] ||
            problem="startup-bench measures \"first frame\" and \"peak memory\" for dummy and Xvfb"
    elif [ "$program" != - ]; then
        binary=$build/bench/bench_$program
        if [ ! -x "$binary" ]; then
            problem="bench_$program is not built"
            return
        fi
        [ -n "${listed[$program]+set}" ] ||
            listed[$program]=$("$binary" --benchmark_list_tests 2>/dev/null | jq -Rr "$bare_name")
        grep -qxF "$name" <<<"${listed[$program]}" || problem="bench_$program has no benchmark $name"
    fi
}

if ((check)); then
    bad=0
    for line in "${lines[@]}"; do
        check_line "$line"
        if [ -n "$problem" ]; then
            echo "$targets: \"$line\": $problem"
            bad=1
        fi
    done
    exit "$bad"
fi

rm -rf "$results"
mkdir -p "$results"
BUILD_DIR=$build "$root/scripts/setup.sh" >"$results/setup.log" 2>&1 ||
    echo "the build failed (see $results/setup.log); what was built before is measured" >&2
# The benchmarks that start the game keep their settings and files away from the user's own.
export XDG_DATA_HOME=$results/home SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=dummy

# Every program, in bench/ or named by a target, runs once: its figures go to <program>.json, a failure's
# reason to <program>.status.
declare -A wanted=()
for line in "${lines[@]}"; do
    IFS='|' read -r _ program _ <<<"$line"
    [ "$program" != - ] && wanted[$program]=1
done
for binary in "$build"/bench/bench_*; do
    [ -x "$binary" ] && chosen "${binary##*/bench_}" && wanted[${binary##*/bench_}]=1
done
for program in $(printf '%s\n' "${!wanted[@]}" | sort); do
    if [ "$program" = startup-bench ]; then
        echo "== scripts/startup-bench.sh" >&2
        BUILD_DIR=$build "$root/scripts/startup-bench.sh" 5 >"$results/startup-bench.txt" 2>"$results/startup-bench.log" ||
            echo "scripts/startup-bench.sh failed" >"$results/startup-bench.status"
        continue
    fi
    binary=$build/bench/bench_$program
    if [ ! -x "$binary" ]; then
        echo "bench_$program is not built" >"$results/$program.status"
        continue
    fi
    echo "== bench_$program" >&2
    status=0
    # A program that hangs is stopped after ten minutes.
    timeout 600 "$binary" --benchmark_min_time="$min_time" --benchmark_out="$results/$program.json" \
        --benchmark_out_format=json >"$results/$program.log" 2>&1 || status=$?
    if [ "$status" = 124 ]; then
        echo "bench_$program ran for ten minutes and was stopped" >"$results/$program.status"
    elif [ "$status" != 0 ]; then
        echo "bench_$program failed (exit status $status)" >"$results/$program.status"
    elif ! jq -e '.benchmarks' "$results/$program.json" >/dev/null 2>&1; then
        echo "bench_$program wrote no results" >"$results/$program.status"
    fi
done

# figure_of <program> <name> <figure>: prints "<value> <unit>" (the unit of a time, or "-"), or "! <reason>".
figure_of() {
    local program=$1 name=$2 figure=$3
    if [ "$program" = - ]; then
        echo "! no benchmark yet"
        return
    fi
    if [ "$program" = startup-bench ]; then
        local value
        value=$(awk -v driver="$name" -v figure="$figure" '$1 == driver {
            for (i = 2; i < NF; ++i) {
                if (figure == "first frame" && $i == "after") print $(i + 1), "ms"
                if (figure == "peak memory" && $i == "memory") print $(i + 1), "-"
            }
        }' "$results/startup-bench.txt" 2>/dev/null)
        if [ -n "$value" ]; then
            echo "$value"
        elif [ -f "$results/startup-bench.status" ]; then
            echo "! $(cat "$results/startup-bench.status")"
        else
            echo "! no $figure for $name"
        fi
        return
    fi
    if [ -f "$results/$program.status" ]; then
        echo "! $(cat "$results/$program.status")"
        return
    fi
    jq -r --arg name "$name" --arg figure "$figure" '
        [.benchmarks[]? | select(.run_type != "aggregate") | select((.name | '"$bare_name"') == $name)]
        | first
        | if . == null then "! not among the results"
          elif .error_occurred then "! skipped: \(.error_message)"
          elif $figure == "time" then "\(.cpu_time) \(.time_unit)"
          elif $figure == "wall" then "\(.real_time) \(.time_unit)"
          elif has($figure) then "\(.[$figure]) -"
          else "! no counter \($figure)" end' "$results/$program.json" 2>/dev/null ||
        echo "! bench_$program wrote no results"
}

row() {
    printf '%-5s  %-46s  %-42s  %-17s  %-15s  %s\n' "$@"
}
row issue "what is measured" benchmark figure target verdict
short=0
for line in "${lines[@]}"; do
    IFS='|' read -r issue program name figure target what <<<"$line"
    found=$(figure_of "$program" "$name" "$figure")
    if [ "${found:0:1}" = "!" ]; then
        shown=${found:2}
        verdict=short
    else
        IFS='|' read -r shown verdict < <(judge "${found% *}" "${found##* }" "$target")
    fi
    [ "$verdict" = short ] && short=$((short + 1))
    where=$([ "$program" = - ] && echo - || echo "$program $name")
    row "$issue" "$what" "$where" "$shown" "$target" "$verdict"
done

# Programs that answer no target: a new benchmark joins the table with a line in bench/targets.txt.
for binary in "$build"/bench/bench_*; do
    program=${binary##*/bench_}
    chosen "$program" || continue
    grep -qE "^\s*[0-9]+\s*\|\s*$program\s*\|" "$targets" || echo "bench_$program answers no line of $targets"
done
echo "targets: ${#lines[@]}, short: $short; at least $min_time s per benchmark; output in $results"
[ "$short" = 0 ]
