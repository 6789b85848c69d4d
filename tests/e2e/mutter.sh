#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The help window under GNOME's compositor, mutter, as a Wayland desktop
# runs it: nested in a private X display, the program its native client.
# mutter lays its monitors out in device pixels, which Qt takes for logical
# ones; at 2x the help window must still have the logical size it has at
# 1x, which is the size it has on X11 on a screen of the same logical size,
# so on the screen it is twice as large at 2x, not four times.
# The help text's grey field is measured off the screen.
#   mutter.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: mutter.sh SETTINGS_BINARY}

e2e_init mutter
help_title="Instructions for Settings utility"

# mutter_start WxH SCALE: a bare X display of the output's device size and
# mutter nested in it, with one monitor of WxH logical pixels at SCALE.
mutter_start() {
    local w=${1%x*} h=${1#*x} scale=$2 n=
    : >"$E2E_TMP/displayfd"
    e2e_spawn Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$((w * scale))x$((h * scale))x24" \
        3>"$E2E_TMP/displayfd" >"$E2E_TMP/xvfb.log" 2>&1
    e2e_until e2e_display_number || e2e_fail "Xvfb did not start"
    export DISPLAY=:$n WAYLAND_DISPLAY=mutter-${scale}x
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$((w * scale))x$((h * scale)) MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
        e2e_spawn dbus-run-session -- mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
        >"$E2E_TMP/mutter.log" 2>&1
    e2e_until test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || e2e_fail "mutter did not open its Wayland socket"
}

mutter_stop() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
    # A grace before SIGKILL, not a check.
    e2e_until -t 10 e2e_sessions_ended || true
    for pid in "${E2E_PIDS[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    E2E_PIDS=()
    unset DISPLAY WAYLAND_DISPLAY
}

# The help text's field, #DDDDDD, the largest patch of that colour on the
# screen: its width and height into fw fh.
field_found() {
    local shot=$E2E_TMP/screen.png
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null || return 1
    read -r fw fh < <(e2e_im "$shot" -fill black +opaque '#DDDDDD' -fill white -opaque '#DDDDDD' \
        -define connected-components:verbose=true -connected-components 4 null: |
        awk '$NF ~ /255/ { split($2, g, /[x+]/); if (g[1] * g[2] > best) { best = g[1] * g[2]; at = g[1] " " g[2] } }
            END { print at }') || return 1
    ((${fw:-0} >= 100 && ${fh:-0} >= 20))
}

# The same size twice in a row: a window being sized may show a first frame
# of another size for a moment.
field_settled() {
    field_found || return 1
    [[ $last == "$fw $fh" ]] && return 0
    last="$fw $fh"
    return 1
}

declare -A width height
for scale in 1 2; do
    mutter_start 1280x1024 "$scale"
    QT_QPA_PLATFORM=wayland e2e_spawn "$settings"
    app=$E2E_PID
    last=
    e2e_until field_settled || e2e_fail "no help text showed at ${scale}x, or its size kept changing"
    width[$scale]=$fw height[$scale]=$fh
    e2e_log "${scale}x: the help text's field is ${fw}x$fh device pixels"
    cp "$E2E_TMP/screen.png" "$E2E_ARTIFACTS/mutter-help-${scale}x.png" 2>/dev/null || true
    mutter_stop
done

# Within a logical pixel or two of twice the size: the field's edges are
# drawn at device pixels.
for dim in width height; do
    declare -n at=$dim
    ((at[2] >= 2 * at[1] - 4 && at[2] <= 2 * at[1] + 4)) ||
        e2e_fail "the help text's field is ${at[2]} device pixels in $dim at 2x, not about twice ${at[1]}"
done
e2e_log "ok"
