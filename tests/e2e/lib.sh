# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers for the window tests, sourced by each of them.
#
#   e2e_init NAME                 temp dir, traps; everything spawned is ended at exit
#   e2e_spawn CMD...              runs CMD in its own session; its pid in E2E_PID
#   e2e_start_settings CMD...     spawns the program, waits for its main window:
#                                 its pid in app, the window's id in win
#   e2e_adopt / e2e_forget PIDS   also end these at exit / no longer
#   e2e_start_display [WxHxD]     private Xvfb with openbox; exports DISPLAY, XAUTHORITY
#   e2e_until [-t SECS] CMD...    runs CMD every 0.1 s until it succeeds; fails after
#                                 SECS, by default E2E_PATIENCE (60) seconds
#   e2e_ended PID                 the process is gone (or a zombie)
#   e2e_wait_window TITLE [PID]   prints the id of the visible window titled TITLE
#   shown / wait_shown / wait_hidden TITLE [WHY]   visible windows titled TITLE
#   e2e_find_photo WIN [SCALE]    screen x y of the card's photograph in the main window
#   e2e_find_photo_with GEOMETRY GRAB WIN [SCALE]   the same through other tools
#   e2e_grab_area FILE X Y W H    part of the screen into FILE
#   e2e_base_jumpers FILE CX CY   the base-address popup's jumpers, as c/o letters
#   e2e_close TITLE               closes a window as its close box does, waits until gone
#   e2e_popups PID                visible override-redirect windows (menus) of PID
#   e2e_open_menu WIN PID KEY WHAT  focuses WIN and opens a menu with KEY (alt+f)
#   e2e_exit_from_menu WIN PID    File > Exit from the keyboard; must end with status 0
#   e2e_wait_exit PID             waits for a spawned process; its exit code in E2E_RC
#   e2e_screenshot LABEL          root window into $E2E_ARTIFACTS/NAME-LABEL.png
#   e2e_im ARGS / e2e_pixel FILE X Y   ImageMagick; one pixel as rrggbb
#   e2e_fail MESSAGE              fails the test; the exit trap keeps a screenshot
#
# Tests run side by side under ctest, so nothing here uses a fixed display
# number or port, and processes are only ever ended by their own ids. They
# also run beside builds: every wait is for a condition, with a ceiling far
# beyond what a quiet machine needs.

set -euo pipefail

e2e_init() {
    E2E_NAME=$1
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e-$E2E_NAME.XXXXXX")
    E2E_ARTIFACTS=${E2E_ARTIFACTS:-$PWD}
    E2E_PIDS=()
    # Never touch the developer's own screen.
    unset DISPLAY WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    exit 1
}

# Each spawned process leads its own session, so ending the session also
# ends whatever it forked.
e2e_spawn() {
    setsid "$@" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

e2e_start_settings() {
    e2e_spawn "$@"
    app=$E2E_PID
    win=$(e2e_wait_window Setup "$app") || e2e_fail "no window titled Setup appeared"
}

# On a busy machine each try takes longer too, so the ceiling is time on the
# clock, not a number of tries. A wait ends as soon as its condition holds.
e2e_until() {
    local secs=${E2E_PATIENCE:-60} deadline
    [[ $1 == -t ]] && { secs=$2; shift 2; }
    deadline=$((${EPOCHREALTIME/[.,]/} + secs * 1000000))
    until "$@"; do
        ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
        sleep 0.1
    done
}

e2e_ended() {
    local stat
    stat=$(ps -o stat= -p "$1" 2>/dev/null || true)
    [[ -z $stat || $stat == Z* ]]
}

# e2e_adopt PIDS...: processes started by a spawned one, ended at exit too in
# case it fails to end them itself. e2e_forget drops them once they are gone.
e2e_adopt() { E2E_PIDS+=("$@"); }
e2e_forget() {
    local keep=() pid gone
    for pid in "${E2E_PIDS[@]}"; do
        for gone in "$@"; do [[ $pid == "$gone" ]] && continue 2; done
        keep+=("$pid")
    done
    E2E_PIDS=("${keep[@]}")
}

e2e_sessions_alive() {
    ((${#E2E_PIDS[@]})) || return 1
    local list
    list=$(IFS=,; echo "${E2E_PIDS[*]}")
    ps -o stat= --sid "$list" -p "$list" 2>/dev/null | grep -qv '^Z'
}
e2e_sessions_ended() { ! e2e_sessions_alive; }

e2e_cleanup() {
    local rc=$? i pid log
    set +e
    trap '' INT TERM PIPE
    if ((rc != 0)); then
        e2e_screenshot failure || true
        for log in "$E2E_TMP"/*.log; do
            [[ -s $log ]] || continue
            e2e_log "--- ${log##*/} (last lines)"
            tail -n 20 "$log" >&2
        done
    fi
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill -TERM -- "-${E2E_PIDS[i]}" 2>/dev/null
        kill -TERM "${E2E_PIDS[i]}" 2>/dev/null
    done
    # A grace before SIGKILL, not a check: waiting longer proves nothing.
    e2e_until -t 10 e2e_sessions_ended
    for pid in "${E2E_PIDS[@]}"; do
        kill -KILL -- "-$pid" 2>/dev/null
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
    exit "$rc"
}

e2e_screenshot() {
    [[ -n ${DISPLAY:-} ]] || return 1
    mkdir -p "$E2E_ARTIFACTS"
    local file=$E2E_ARTIFACTS/$E2E_NAME-$1.png
    import -display "$DISPLAY" -window root "$file" 2>/dev/null || return 1
    e2e_log "screenshot: $file"
}

# e2e_start_display [WxHxD]: a private Xvfb that only cookie holders reach,
# on the first free display number, with openbox managing its windows.
e2e_start_display() {
    local screen=${1:-1280x1024x24} cookie n=
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    touch "$E2E_TMP/server.auth" "$E2E_TMP/Xauthority"
    # The server takes the cookie whatever display the entry names. xauth
    # reads it on standard input: any local user can read command lines.
    printf 'add :0 . %s\n' "$cookie" | xauth -q -f "$E2E_TMP/server.auth" source -
    : >"$E2E_TMP/displayfd"
    # Without -noreset the server resets whenever its last client leaves,
    # and drops any client still connecting: openbox, when a check of ours
    # disconnects first.
    e2e_spawn Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$E2E_TMP/server.auth" \
        -screen 0 "$screen" 3>"$E2E_TMP/displayfd" >"$E2E_TMP/xvfb.log" 2>&1
    e2e_until e2e_display_number || e2e_fail "Xvfb did not start"
    export DISPLAY=:$n XAUTHORITY=$E2E_TMP/Xauthority
    printf 'add %s . %s\n' "$DISPLAY" "$cookie" | xauth -q -f "$XAUTHORITY" source -

    e2e_spawn openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1
    e2e_until e2e_wm_running || e2e_fail "openbox did not start"
}

# The display number Xvfb wrote, into e2e_start_display's n.
e2e_display_number() {
    read -r n <"$E2E_TMP/displayfd" && [[ $n =~ ^[0-9]+$ ]] && return 0
    n=
    ! e2e_ended "$E2E_PID" || e2e_fail "Xvfb ended before it took a display"
    return 1
}

e2e_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    ! e2e_ended "$E2E_PID" || e2e_fail "openbox ended before it managed the display"
    return 1
}

# TITLE is matched whole, as an extended regex. With PID, gives up as soon
# as that process has ended.
e2e_wait_window() {
    local title=$1 pid=${2:-} ids=
    e2e_until e2e_window_or_end "$title" "$pid" || return 1
    [[ -n $ids ]] || { e2e_log "process $pid ended"; return 1; }
    echo "${ids%%$'\n'*}"
}

# The condition of e2e_wait_window; sets its ids.
e2e_window_or_end() {
    ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
    [[ -n $ids ]] || { [[ -n $2 ]] && e2e_ended "$2"; }
}

# shown TITLE: how many visible windows carry exactly this title;
# wait_shown / wait_hidden TITLE WHY: wait for one to show or for all to go.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
e2e_is_shown() { (($(shown "$1") > 0)); }
e2e_is_hidden() { (($(shown "$1") == 0)); }

wait_shown() {
    e2e_until e2e_is_shown "$1" || e2e_fail "no window titled '$1' appeared: $2"
}

wait_hidden() {
    e2e_until e2e_is_hidden "$1" || e2e_fail "the window titled '$1' is still shown: $2"
}

# e2e_find_photo WIN [SCALE]: the screen x y of the 400 x 378 photograph, once
# it is painted: what is not white below the menu bar and the header. Under
# Qt's scale factor SCALE everything is SCALE times as large on the screen.
e2e_find_photo() { e2e_find_photo_with e2e_geometry e2e_grab_area "$@"; }

# e2e_find_photo_with GEOMETRY GRAB WIN [SCALE]: the same, with the window's
# x y w h from GEOMETRY WIN and a part of the screen from GRAB FILE X Y W H,
# so that another window system finds it alike.
e2e_find_photo_with() {
    local geometry=$1 grab=$2 win=$3 scale=${4:-1} wx wy ww wh pw=0 ph=0 px py top
    top=$((80 * scale))
    read -r wx wy ww wh < <("$geometry" "$win")
    if e2e_until e2e_photo_painted; then
        # -trim reports offsets within the bordered crop.
        echo "$((px + wx - 1)) $((py + wy + top - 1))"
        return 0
    fi
    e2e_log "the photograph shows as ${pw}x$ph, not $((400 * scale))x$((378 * scale))"
    return 1
}

# The condition of e2e_find_photo_with, on its variables.
e2e_photo_painted() {
    local shot=$E2E_TMP/find-photo.ppm
    "$grab" "$shot" "$wx" $((wy + top)) "$ww" $((wh - top)) || return 1
    read -r pw ph px py < <(e2e_im "$shot" -bordercolor white -border 1 -fuzz 1% -trim -format '%w %h %X %Y\n' info:)
    ((pw == 400 * scale && ph == 378 * scale))
}

# e2e_grab_area FILE X Y W H: that part of the screen.
e2e_grab_area() {
    import -display "$DISPLAY" -window root -crop "$4x$5+$2+$3" +repage "$1" 2>/dev/null
}

# e2e_base_jumpers FILE CX CY: the jumpers A3 to A9 of the base-address
# popup whose client area is at CX CY, one letter per jumper: c closed,
# o open, ? other. Between the two yellow pins a closed jumper shows its
# maroon cap (128,0,0), an open one the grey base. Rows 60 (a pin) and 65
# (the cap) across their middles are read in one go: decoding the
# screenshot is what costs, on a busy machine seconds each time.
e2e_base_jumpers() {
    e2e_im "$1" -crop "102x6+$(($2 + 65))+$(($3 + 60))" +repage -depth 8 txt:- |
        awk -v lefts="56 72 88 106 123 140 157" '
            NR > 1 && match($0, /#[0-9A-Fa-f]+/) { split($1, at, /[,:]/); p[at[1], at[2]] = tolower(substr($0, RSTART + 1, 6)) }
            END {
                n = split(lefts, left, " ")
                for (i = 1; i <= n; i++) {
                    pins = p[left[i] - 56, 0]; colour = p[left[i] - 56, 5]
                    out = out (pins != "ffff00" ? "?" : colour == "800000" ? "c" : colour == "808080" ? "o" : "?")
                }
                print out
            }'
}

# e2e_close TITLE: closes the visible window so titled as its close box
# does, and waits until it is gone. The window manager is asked directly:
# its Alt+F4 binding is briefly released when the first synthetic key on a
# display changes the keyboard's mapping, and a slow manager misses the key.
e2e_close() {
    local id
    id=$(e2e_wait_window "$1") || { e2e_log "no window titled '$1' to close"; return 1; }
    wmctrl -i -c "$id"
    e2e_until e2e_is_hidden "$1" || { e2e_log "the window titled '$1' did not close"; return 1; }
}

e2e_popups() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
    done
    return 0
}
e2e_menu_open() { [[ -n $(e2e_popups "$1") ]]; }

# Qt ignores synthetic keys sent to a window, so give it the focus and type
# at the display.
e2e_open_menu() {
    local win=$1 pid=$2 key=$3 what=$4
    xdotool windowactivate --sync "$win"
    xdotool key "$key"
    e2e_until e2e_menu_open "$pid" || e2e_fail "$key did not open the $what menu"
}

e2e_exit_from_menu() {
    e2e_open_menu "$1" "$2" alt+f File
    xdotool key e
    e2e_wait_exit "$2" || e2e_fail "File > Exit did not end the program"
    ((E2E_RC == 0)) || e2e_fail "program exited with $E2E_RC after File > Exit"
}

# ImageMagick; Debian's versioned name is the real one where a plain
# `convert` may be something else.
e2e_im() {
    local im
    im=$(command -v convert-im6.q16 || command -v convert)
    "$im" "$@"
}

# e2e_pixel FILE X Y: the colour there as rrggbb.
e2e_pixel() {
    e2e_im "$1" -crop "1x1+$2+$3" -depth 8 -format '%[hex:p{0,0}]' info: | tr 'A-F' 'a-f' | cut -c1-6
}

# e2e_geometry ID: absolute x y width height of a window, without its frame.
e2e_geometry() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# e2e_frame_geometry ID: the same, with the window manager's frame.
e2e_frame_geometry() {
    local x y w h l=0 r=0 t=0 b=0 ext
    read -r x y w h < <(e2e_geometry "$1")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
    [[ -n $ext ]] && read -r l r t b <<<"$ext"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# e2e_work_area: x y width height of the current desktop's work area.
e2e_work_area() {
    local desk values
    desk=$(xprop -root _NET_CURRENT_DESKTOP | sed -n 's/.* = //p')
    read -ra values < <(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d ',')
    echo "${values[@]:$((${desk:-0} * 4)):4}"
}

e2e_wait_exit() {
    e2e_until e2e_ended "$1" || return 1
    E2E_RC=0
    wait "$1" || E2E_RC=$?
}
