#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How often a menu choice typed as a user types it (Alt+S then I, Alt+H
# then T) opens its window: for the program and for a plain Qt window with
# the same menus (bench_menu_probe), first without a screen reader, then
# with Orca, on one private display. Qt holds each key until the screen
# reader has answered for it; on a loaded machine that answer can come too
# late, and the key is lost.
#   bench/orca-menus.sh [-n TRIES] SETTINGS_BINARY PROBE_BINARY
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tries=5
[[ ${1:-} == -n ]] && { tries=$2; shift 2; }
settings=$(realpath "${1:?usage: orca-menus.sh [-n TRIES] SETTINGS_BINARY PROBE_BINARY}")
probe=$(realpath "${2:?usage: orca-menus.sh [-n TRIES] SETTINGS_BINARY PROBE_BINARY}")
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/orca_lib.sh"
orca_as_private_user "$here/orca-menus.sh" -n "$tries" "$settings" "$probe"
e2e_init orca-menus
orca_session

# opened WIN PID KEYS TITLE: the keys typed at the window open a window so
# titled within ten seconds; it is closed again either way.
opened() {
    local win=$1 pid=$2 menu=$3 entry=$4 title=$5 ok=1
    xdotool windowactivate --sync "$win"
    xdotool key "$menu"
    sleep 0.3
    xdotool key "$entry"
    e2e_until -t 10 e2e_is_shown "$title" || ok=0
    e2e_is_shown "$title" && e2e_close "$title" >/dev/null
    [[ -z $(e2e_popups "$pid") ]] || xdotool key Escape Escape
    ((ok))
}

# round LABEL: every program, every menu path, TRIES times each.
round() {
    local name binary win app irq tech i
    for name in program plain; do
        binary=$settings
        [[ $name == plain ]] && binary=$probe
        e2e_start_settings "$binary"
        [[ $name == program ]] && { e2e_close "Instructions for Settings utility" || e2e_fail "no help window"; }
        irq=0 tech=0
        for ((i = 0; i < tries; i++)); do
            opened "$win" "$app" alt+s i IRQ && irq=$((irq + 1))
            opened "$win" "$app" alt+h t "Technical Support" && tech=$((tech + 1))
        done
        printf '%-12s %-8s Alt+S, I: %d of %d   Alt+H, T: %d of %d   (load %s)\n' "$1" "$name" \
            "$irq" "$tries" "$tech" "$tries" "$(cut -d' ' -f1 /proc/loadavg)"
        kill -TERM -- "-$app" 2>/dev/null || true
        e2e_until e2e_ended "$app" || true
        e2e_forget "$app"
    done
}

round "no reader"
orca_reader
round "Orca"
