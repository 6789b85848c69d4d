#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under GNOME's compositor, mutter, as a Wayland desktop runs
# it: nested in a private X display, the program its native client, driven
# through the X display's pointer and keys.
# - mutter lays its monitors out in device pixels, which Qt takes for
#   logical ones; at 2x the help window must still have the logical size it
#   has at 1x (and on X11 on a screen of that size), so on the screen it is
#   twice as large at 2x, not four times. The help text's field is measured
#   off the screen.
# - At 1x, the main window snapped to half the screen brings a popup that was
#   shown and one that was hidden back wholly inside it; maximised again,
#   neither moves. A popup is found by its caption in the active colours.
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

# The active popup's caption, the largest patch of Fusion's active title
# colours on the screen: its x y w h into cx cy cw ch.
caption_found() {
    local shot=$E2E_TMP/screen.png
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null || return 1
    read -r cw ch cx cy < <(e2e_im "$shot" -fill black -opaque white -fuzz 10% -fill white -opaque '#3499D8' \
        -fuzz 0 -fill black +opaque white -define connected-components:verbose=true -connected-components 8 null: |
        awk '$NF ~ /255/ && $4 > best { best = $4; split($2, g, /[x+]/); at = g[1] " " g[2] " " g[3] " " g[4] }
            END { print at }') || return 1
    ((${cw:-0} >= 150 * scale && ${ch:-0} >= 10 * scale))
}
# caption_is W [X Y]: the active caption is W wide (whole), and lies wholly
# left of the half screen's edge; with X Y, there.
caption_is() {
    caption_found && ((cw >= $1 - 2 && cw <= $1 + 2 && cx + cw <= edge)) || return 1
    (($# == 1)) || ((cx == $2 && cy == $3))
}
# The main window's right half shows mutter's dark backdrop once snapped.
snapped() {
    import -display "$DISPLAY" -window root -crop "1x1+$((1280 * scale - 5))+$((500 * scale))" +repage \
        "$E2E_TMP/px.png" 2>/dev/null || return 1
    [[ $(e2e_pixel "$E2E_TMP/px.png" 0 0) != ffffff ]]
}
maximised() { ! snapped; }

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

    # The popups at 1x only: nested at 2x, mutter loses keys sent while it
    # is busy drawing the larger output, more often than waits can cover.
    if ((scale == 1)); then
        # Escape on the help window starts the tour, which pins the base-address
        # popup with its panel focused; its Previous (Tab, Tab, Return) shows
        # Filters the first time, and the Next of that the base address again,
        # leaving Filters hidden.
        edge=$((1280 * scale))
        xdotool key Escape
        e2e_until caption_found || e2e_fail "the tour showed no active popup at ${scale}x"
        base_w=$cw
        xdotool key --delay 150 Tab Tab Return
        filters_found() { caption_found && ((cw > base_w + 100)); }
        e2e_until filters_found || e2e_fail "Previous showed no Filters popup at ${scale}x"
        filters_w=$cw
        xdotool key --delay 150 Tab Tab Return
        e2e_until caption_is "$base_w" || e2e_fail "Next did not show the base-address popup again at ${scale}x"
        # Super+Left snaps the main window to the screen's left half.
        xdotool key super+Left
        e2e_until snapped || e2e_fail "the main window did not snap to the left half at ${scale}x"
        edge=$((640 * scale))
        # A click on bare page beside the photograph gives the main window the
        # focus (snapping may have taken it); from there Ctrl+Tab walks to the
        # open popup, and Ctrl+Up to its jumpers.
        xdotool mousemove $((100 * scale)) $((300 * scale)) click 1
        xdotool key ctrl+Tab
        e2e_until caption_is "$base_w" ||
            e2e_fail "the shown base-address popup is not wholly inside the snapped window at ${scale}x (caption ${cw:-0} wide at ${cx:-?})"
        xdotool key --delay 150 ctrl+Up Tab Tab Return
        e2e_until caption_is "$filters_w" ||
            e2e_fail "the hidden Filters popup did not show wholly inside the snapped window at ${scale}x (caption ${cw:-0} wide at ${cx:-?})"
        filters_at=("$cx" "$cy")
        cp "$E2E_TMP/screen.png" "$E2E_ARTIFACTS/mutter-snapped-${scale}x.png" 2>/dev/null || true
        # Super+Up maximises, which asked again changes nothing: a press lost
        # while mutter still moves the window is pressed again.
        maximise() { maximised || { xdotool key super+Up; false; }; }
        e2e_until maximise || e2e_fail "the main window was not maximised again at ${scale}x"
        edge=$((1280 * scale))
        e2e_until caption_is "$filters_w" "${filters_at[@]}" || e2e_fail "the Filters popup moved when the window got larger at ${scale}x"
    fi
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
