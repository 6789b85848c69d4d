#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up a new user meets: the help window opens by itself, Start
# closes it and opens the first circle's popup pinned; Help > Technical
# Support shows the support window and its Close button hides it.
#   help.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: help.sh SETTINGS_BINARY}

e2e_init help
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"


help=$(e2e_wait_window "Instructions for Settings utility" "$app") || e2e_fail "the help window did not open by itself"
e2e_screenshot opened

# Start is the default button: Enter presses it.
xdotool windowactivate --sync "$help" key Return
wait_hidden "Instructions for Settings utility" "Enter did not press Start"
wait_shown "Base Address" "Start did not open the first circle's popup"
# Pinned: it stays wherever the mouse goes. A popup that follows the mouse
# closes as soon as the program reads the move; a second shows it did not.
read -r wx wy ww wh < <(e2e_geometry "$win")
xdotool mousemove $((wx + 50)) $((wy + wh - 50))
sleep 1
(($(shown "Base Address") == 1)) || e2e_fail "the tour's popup did not stay"
e2e_open_menu "$win" "$app" alt+s Settings
e2e_screenshot tour-menu
xdotool key Escape

# Help > Technical Support, then its Close button (Escape presses it).
e2e_open_menu "$win" "$app" alt+h Help
xdotool key t
wait_shown "Technical Support" "Help > Technical Support showed nothing"
e2e_screenshot support
tech=$(e2e_wait_window "Technical Support" "$app")
xdotool windowactivate --sync "$tech" key Escape
wait_hidden "Technical Support" "Escape did not press Close"

# The help comes back from the menu, where the user left it.
e2e_open_menu "$win" "$app" alt+h Help
xdotool key o
wait_shown "Instructions for Settings utility" "Help > How to use this program showed nothing"
e2e_log "ok"
