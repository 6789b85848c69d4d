#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a native client of a Wayland compositor: its main window is
# an xdg-shell window; a click on it takes the focus from the help window;
# Alt+H and O typed one after the other open the help again; the screen
# reads back with the photograph on it; File > Exit chosen from the keyboard
# ends the program with exit code 0.
#   wayland_session.sh SETTINGS_BINARY WLPOINTER
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland.sh"
settings=${1:?usage: wayland_session.sh SETTINGS_BINARY WLPOINTER}
wlpointer=${2:?usage: wayland_session.sh SETTINGS_BINARY WLPOINTER}

e2e_init wayland_session
wl_start_session 1280x1024
wl_start_pointer "$wlpointer"

wl_start_settings "$settings"
shell=$(wl_node "$win" | jq -r .shell)
[[ $shell == xdg_shell ]] || e2e_fail "the main window is a client of '$shell', not of xdg_shell"

# The help window opens by itself and takes the focus.
help_title="Instructions for Settings utility"
help=$(wl_wait_window "$help_title" "$app") || e2e_fail "the help window did not open by itself"
has_focus() { [[ $(wl_focused) == "$1" ]]; }
e2e_until has_focus "$help" || e2e_fail "the help window did not take the focus"

# A click on the white page at its bottom left, clear of the help window.
read -r wx wy ww wh < <(wl_geometry "$win")
read -r hx hy hw hh < <(wl_geometry "$help")
((wy + wh - 20 > hy + hh)) || e2e_fail "the help window ($hx $hy $hw $hh) covers the bottom of the main window ($wx $wy $ww $wh)"
wl_move $((wx + 20)) $((wy + wh - 20))
wl_click
e2e_until has_focus "$win" || e2e_fail "a click on the main window did not give it the focus"

# Keys typed in quick succession all arrive: Help > How to use this program.
wl_close "$help_title" || e2e_fail "the help window could not be closed"
wl_key alt+h
wl_key o
wl_wait_shown "$help_title" "after Alt+H and O"

# The photograph is drawn: far more colours than a blank screen.
shot=$E2E_ARTIFACTS/wayland_session-screen.png
wl_screenshot screen || e2e_fail "no screenshot of the output"
colours=$(e2e_im "$shot" -format '%k' info:)
((colours > 1000)) || e2e_fail "the screenshot shows $colours colours: nothing drawn"

wl_close "$help_title" || e2e_fail "the help window could not be closed again"
e2e_until has_focus "$win" || e2e_fail "the main window did not get the focus back"
wl_exit_from_menu "$app"
e2e_log "ok"
