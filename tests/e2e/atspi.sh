#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a screen reader meets it, over AT-SPI on a private session
# bus: see atspi_probe.py.
#   atspi.sh SETTINGS_BINARY
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
settings=${1:?usage: atspi.sh SETTINGS_BINARY}

e2e_init atspi
e2e_start_display 1280x1024x24

# A session bus of the test's own, and the accessibility bus beside it.
eval "$(dbus-launch --sh-syntax)"
e2e_adopt "$DBUS_SESSION_BUS_PID"
e2e_spawn /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

e2e_start_settings "$settings"
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"
# Debian's own Python, where the AT-SPI bindings are installed.
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$settings")" "$1" || e2e_fail "AT-SPI: $1"; }

e2e_open_menu "$win" "$app" alt+s Settings
xdotool key Return
wait_shown "Base Address" "Settings > Base Address from the keys"
probe base
xdotool key Escape
wait_hidden "Base Address" "Escape did not close the popup"
e2e_open_menu "$win" "$app" alt+s Settings
xdotool key Down Return
wait_shown IRQ "Settings > IRQ from the keys"
probe irq
e2e_log "ok"
