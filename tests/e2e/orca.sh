#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the screen reader Orca says as a blind user works the program by the
# keys alone: the IRQ list's choice on focus and on change, the jumpers the
# typed base address gives, the key hint once per entry, the text of the
# message after saving, the help and support texts line by line, and the
# control that holds the focus after a switch of windows. Orca writes every
# utterance to its debug log; its speech goes to speech-dispatcher's dummy
# output.
#   orca.sh SETTINGS_BINARY
# Exits 77 (skipped) where Orca is not installed.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
settings=${1:?usage: orca.sh SETTINGS_BINARY}
settings=$(realpath "$settings")

command -v orca >/dev/null && command -v speech-dispatcher >/dev/null || {
    echo "orca: Orca or speech-dispatcher is not installed; skipped" >&2
    exit 77
}

source "$here/lib.sh"
source "$here/orca_lib.sh"
orca_as_private_user "$here/orca.sh" "$settings"
e2e_init orca
orca_start

e2e_start_settings "$settings"
# The program on the accessibility bus, and Orca at its window.
expect "Start push button" "the help window that opens by itself"
mark
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"
expect "Setup frame" "the main window, active again"

# The base address: the jumpers entered, the hint said once, each move the
# jumper alone; then an address typed that the card cannot take.
hint="Arrow keys choose a jumper"
mark
orca_open_menu "$win" "$app" alt+s Settings "Base Address"
xdotool key Return
wait_shown "Base Address" "Settings > Base Address from the keys"
expect "A3" "the first jumper of the base address"
expect "$hint" "the key hint on entering the jumpers"
for jumper in A4 A5 A6; do
    xdotool key Right
    expect "$jumper" "the jumper the Right key moved to"
done
(($(count "$hint") == 1)) || e2e_fail "the key hint was said $(count "$hint") times in one walk"

mark
xdotool type --delay 150 2A5
expect "2A0" "the address the jumpers give for 2A5"
mark
xdotool key ctrl+a
xdotool type --delay 150 300
expect "address typed" "the feedback clearing"
xdotool key Escape
wait_hidden "Base Address" "Escape did not close the popup"

# The IRQ list: its choice on focus and on every change.
orca_open_menu "$win" "$app" alt+s Settings "Base Address"
xdotool key Down Return
wait_shown IRQ "Settings > IRQ from the keys"
# The jumper entered on is IRQ 5 too: heard first, before the list.
expect "check box" "the IRQ jumper entered on"
mark
xdotool key Tab
expect "IRQ 5" "the list's choice when it takes the focus"
for irq in "IRQ 6" "IRQ 7"; do
    mark
    xdotool key Down
    expect "$irq" "the list's choice after Down"
done

xdotool key Escape
wait_hidden IRQ "Escape did not close the popup"

# The help and support texts, named and read line by line.
read_text() { # MENUKEY TITLE NAME LINE
    orca_open_menu "$win" "$app" alt+h Help "How to use"
    xdotool key "$1"
    wait_shown "$2" "the Help menu"
    expect "push button" "the window's button, focused first"
    mark
    xdotool key Tab
    expect "$3 read only text" "the text's name"
    mark
    local tries
    for tries in $(seq 12); do
        xdotool key Down
        e2e_until -t 3 heard "$4" && break
    done
    expect "$4" "a line of the text after Down"
    # Away to the main window and back: the text is read again as the
    # control that holds the focus there.
    xdotool key F6
    expect "Setup frame" "F6 to the main window"
    mark
    xdotool key F6
    expect "$3 read only text" "F6 back to the text"
    e2e_close "$2" || e2e_fail "the $2 window could not be closed"
}
read_text o "Instructions for Settings utility" "How to use this program" "circles"
read_text t "Technical Support" "Technical Support" "product manual"

# The message after saving says what it says.
target=$E2E_TMP/sheet.pdf
xdotool windowactivate --sync "$win" key ctrl+s
dialog=$(e2e_wait_window "Save Jumper Sheet" "$app") || e2e_fail "Ctrl+S opened no save dialog"
xdotool windowactivate --sync "$dialog" key ctrl+a
mark
xdotool type --delay 20 "$target"
# Orca reads the keys after the program has acted on them; a window that
# opens while it still reads is taken as known and never announced. Return
# waits, as a user listening does, until the last keys have been read.
typed_all() { said | tr '\n' '|' | grep -qF "dot |p |d |f "; }
e2e_until typed_all || e2e_fail "Orca never read the typed name to its end"
mark
xdotool key Return
expect "was saved as" "the text of the message after saving"
expect "Open it now" "the question of the message after saving"
xdotool key n
wait_hidden "Save Jumper Sheet" "No did not close the message"
e2e_log "ok"
