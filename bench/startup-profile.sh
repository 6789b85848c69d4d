#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the program's start-up spends more than a bare Qt window: resident
# memory by source at the first paint and at the end (the peak), what
# malloc holds, the CPU by library and the functions that cost most, and
# perf's counters. Runs on a private X display, as bench/startup.sh does.
#   bench/startup-profile.sh [-n RUNS] [SETTINGS_TWIN BARE_TWIN]
# The CPU part needs perf and the right to use it (perf_event_paranoid), the
# instruction count valgrind; without them each is left out.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh"

count=15
usage="startup-profile.sh [-n RUNS] [SETTINGS_TWIN BARE_TWIN]"
# shellcheck source-path=SCRIPTDIR source=twins.sh
source "$here/twins.sh"
runs=$count
frequency=10000

e2e_init startup-profile
e2e_start_display 1280x1024x24

# One start of each first, unreported: the first pays for cold files.
"$settings" >/dev/null 2>&1
"$bare" >/dev/null 2>&1

mkdir -p "$E2E_TMP/maps/settings" "$E2E_TMP/maps/bare"
STARTUP_MEMORY_MAPS=$E2E_TMP/maps/settings "$settings" >/dev/null 2>>"$E2E_TMP/settings.log" ||
    e2e_fail "the program's twin ended with an error"
STARTUP_MEMORY_MAPS=$E2E_TMP/maps/bare "$bare" >/dev/null 2>>"$E2E_TMP/bare.log" ||
    e2e_fail "the bare twin ended with an error"
python3 "$here/startup_profile.py" memory "$E2E_TMP/maps/settings" "$E2E_TMP/maps/bare"

# Instructions are the one CPU figure that holds from run to run; a
# virtual machine often has no counter for them, so valgrind counts them.
if command -v valgrind >/dev/null; then
    echo
    echo "Instructions up to the first paint, user space (callgrind):"
    for twin in settings bare; do
        STARTUP_EXIT_AT=paint valgrind --tool=callgrind --callgrind-out-file="$E2E_TMP/$twin.callgrind" \
            "${!twin}" >/dev/null 2>"$E2E_TMP/$twin.valgrind" || e2e_fail "valgrind failed on the $twin twin"
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$E2E_TMP/$twin.valgrind" >"$E2E_TMP/$twin.instructions"
    done
    read -r s <"$E2E_TMP/settings.instructions"
    read -r b <"$E2E_TMP/bare.instructions"
    awk -v s="$s" -v b="$b" 'BEGIN { printf "  program %.1f M, bare %.1f M, ratio %.3f\n", s / 1e6, b / 1e6, s / b }'
    echo "  the program's costliest calls, inclusive:"
    callgrind_annotate --inclusive=yes "$E2E_TMP/settings.callgrind" 2>/dev/null |
        grep -E 'TApplication::TApplication|TMainForm::TMainForm|TPageReader::Load\(|::decode\(|RenderBitmaps|fallbacksForFamily|paintSiblingsRecursive|LoadAccessibleNames|BuildWindows' |
        sed -E 's/^ *([0-9,]+) \([^)]*\) +[^:]*:([^[]*) \[.*/\1 \2/; s/,//g' |
        awk '{ n = $1; $1 = ""; printf "    %6.1f M %s\n", n / 1e6, $0 }'
fi

if ! command -v perf >/dev/null || ! perf stat -e task-clock true >/dev/null 2>&1; then
    echo
    echo "perf is missing or not allowed here: no CPU profile"
    exit 0
fi

# each TWIN: the twin RUNS times up to its first paint, as one command for
# perf to follow.
each() {
    local i
    for ((i = 0; i < runs; i++)); do STARTUP_EXIT_AT=paint "$1" >/dev/null 2>&1; done
}
export -f each
export runs
for twin in settings bare; do
    # shellcheck disable=SC2016 # expanded by the inner shell
    perf record -q -F "$frequency" -o "$E2E_TMP/$twin.perf" -- bash -c 'each "$0"' "${!twin}" 2>/dev/null ||
        e2e_fail "perf record failed"
done
python3 "$here/startup_profile.py" cpu "$E2E_TMP/settings.perf" "$E2E_TMP/bare.perf" "$runs" "$frequency"

echo
echo "perf's counters up to the first paint, mean of $runs starts:"
for twin in settings bare; do
    STARTUP_EXIT_AT=paint perf stat -r "$runs" -x, -e task-clock,page-faults,instructions -o "$E2E_TMP/$twin.stat" \
        -- "${!twin}" >/dev/null 2>&1
    awk -F, -v twin="$twin" '
        /task-clock/ { clock = $1 } /page-faults/ { faults = $1 } /instructions/ { instructions = $1 }
        END {
            printf "  %-9s %8.1f ms CPU %8d page faults", twin, clock, faults
            if (instructions ~ /^[0-9.]+$/) printf " %8.1f M instructions", instructions / 1e6
            printf "\n"
        }
    ' "$E2E_TMP/$twin.stat"
done
