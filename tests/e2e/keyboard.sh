#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A filter jumper set with the keyboard alone: Alt+S opens the Settings
# menu, the arrow keys and Enter open the Filters popup with its panel
# holding the focus at Filter 0, five steps right reach Filter 5 and Space
# installs it; the screen shows its maroon cap, ringed by the focus mark.
#   keyboard.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: keyboard.sh SETTINGS_BINARY}

e2e_init keyboard
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"
e2e_find_photo "$win" >/dev/null || e2e_fail "no photograph"
# The mouse out of the way, over no circle; from here on only keys.
xdotool mousemove 0 1023

e2e_open_menu "$win" "$app" alt+s Settings
# Base Address, IRQ, Filters: the third entry.
xdotool key Down Down Return
wait_shown Filters "after choosing Settings > Filters with the keys"
popup=$(xdotool search --onlyvisible --name '^Filters$' | head -n 1)
focused() { [[ $(xdotool getactivewindow 2>/dev/null) == "$popup" ]]; }
e2e_until focused || e2e_fail "the Filters popup did not take the focus"
read -r cx cy _ _ < <(e2e_geometry "$popup")

# Filter 5 is the sixth jumper from the left, 18 x 34 at column 88, row 24
# of the panel; between its pins a closed jumper shows its cap.
cap() { e2e_pixel "$1" $((cx + 88 + 9)) $((cy + 24 + 17)); }
before=$E2E_ARTIFACTS/keyboard-before.png
e2e_screenshot before
[[ $(cap "$before") == 808080 ]] || e2e_fail "Filter 5 shows #$(cap "$before") before, not the open grey base"

xdotool key Right Right Right Right Right space
set=$E2E_ARTIFACTS/keyboard-set.png
capped() { e2e_screenshot set && [[ $(cap "$set") == 800000 ]]; }
e2e_until capped || e2e_fail "Filter 5 shows #$(cap "$set") after Space, not the maroon cap"
# The mark rings the jumper: its top edge is no longer the cap's black outline.
top=$(e2e_pixel "$set" $((cx + 88 + 9)) $((cy + 24)))
[[ $top != 000000 && $top != 800000 ]] || e2e_fail "no focus mark on Filter 5 (its top edge is #$top)"
e2e_log "ok"
