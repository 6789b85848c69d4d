# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers for the window tests on Wayland, sourced after lib.sh: a private
# headless sway, the program as its native client, a pointer and a keyboard.
#
#   wl_start_session [WxH]        headless sway with one output of WxH (1280x1024)
#                                 and a keyboard; exports WAYLAND_DISPLAY and
#                                 SWAYSOCK, sets QT_QPA_PLATFORM=wayland, unsets DISPLAY
#   wl_start_pointer WLPOINTER    the pointer device, through our wlpointer
#   wl_stop_pointer               ends it; started again, it takes the output's new size
#   wl_set_output WxH             the output's size changed to WxH
#   wl_start_settings CMD...      spawns the program, waits for its main window:
#                                 its pid in app, the window's id in win
#   wl_wait_window TITLE [PID]    prints the id of the visible window titled TITLE
#   wl_node ID                    the window's node of sway's tree, as JSON
#                                 (.shell is "xdg_shell" for a native client)
#   wl_geometry ID                x y width height of the window's content, in
#                                 output coordinates, which are a screenshot's pixels
#   wl_focused                    the id of the window that has the keyboard focus
#   wl_shown TITLE                how many visible windows carry exactly this title
#   wl_wait_shown / wl_wait_hidden TITLE WHY   wait for one to show or for all to go
#   wl_close TITLE                closes a window as its close box does, waits until gone
#   wl_move X Y                   the pointer to X Y of the output
#   wl_press / wl_release / wl_click [BUTTON]   1 left (default), 2 middle, 3 right
#   wl_key KEY...                 named keys or chords: Return, alt+f, ctrl+shift+Tab
#   wl_type TEXT                  types TEXT as it is, capitals included
#   wl_grab FILE                  the whole output into FILE (PNG)
#   wl_grab_area FILE X Y W H     that part of the output into FILE (PPM: quick)
#   wl_find_photo WIN [SCALE]     output x y of the card's photograph in the main
#                                 window, as e2e_find_photo; the pointer kept off it
#   wl_screenshot LABEL           the output into $E2E_ARTIFACTS/NAME-LABEL.png
#   wl_exit_from_menu PID         File > Exit from the keyboard; must end with status 0
#
# Window ids are sway's container ids. The pointer and key helpers return
# once the compositor has the input; whatever it makes the program do is
# still to be waited for. lib.sh's e2e_screenshot, and so the screenshot
# kept when a test fails, takes the output once a session runs.

# sway's runtime folder and its two sockets, once wl_start_session ran.
WL_RUNTIME=
WL_SOCKET=
WL_IPC=

wl_start_session() {
    local size=${1:-1280x1024} config=$E2E_TMP/sway.config
    WL_RUNTIME=$E2E_TMP/sway
    mkdir -m 700 "$WL_RUNTIME"
    local as=()
    # sway will not run as root: then it runs as nobody, who needs to reach
    # its runtime folder and its configuration through ours.
    if ((EUID == 0)); then
        chown 65534:65534 "$WL_RUNTIME"
        chmod 711 "$E2E_TMP"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    # No bar, no borders: a window's content is where sway puts the window.
    # The focus moves on a click only, so that a check can see the click.
    cat >"$config" <<EOF
xwayland disable
output * mode ${size} position 0 0 scale 1
default_border none
default_floating_border none
focus_follows_mouse no
EOF
    chmod 644 "$config"
    e2e_spawn "${as[@]}" env HOME="$WL_RUNTIME" XDG_RUNTIME_DIR="$WL_RUNTIME" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway --config "$config" >"$E2E_TMP/sway.log" 2>&1
    WL_SWAY=$E2E_PID
    e2e_until wl_sockets_made || e2e_fail "sway did not make its sockets"
    # Clients reach the compositor by the socket's whole path, whatever
    # their own runtime folder; nothing falls back to X11.
    export WAYLAND_DISPLAY=$WL_SOCKET SWAYSOCK=$WL_IPC QT_QPA_PLATFORM=wayland
    unset DISPLAY
    e2e_until wl_output_is "${size/x/ }" || e2e_fail "sway did not set its output to $size"

    # The keyboard stays for the whole session: Qt drops keys typed through
    # keyboards that come and go, so each wtype that types has to find one
    # there already. wtype sleeps at most 71 minutes at a time.
    e2e_spawn wtype -s 3600000 -s 3600000 >"$E2E_TMP/keyboard.log" 2>&1
    WL_KEYBOARD=$E2E_PID
    e2e_until wl_keyboard_present || e2e_fail "the keyboard did not reach sway"
}

# The conditions of wl_start_session.
wl_sockets_made() {
    local socket
    WL_SOCKET='' WL_IPC=''
    for socket in "$WL_RUNTIME"/wayland-*; do
        [[ -S $socket ]] && WL_SOCKET=$socket
    done
    for socket in "$WL_RUNTIME"/sway-ipc.*.sock; do
        [[ -S $socket ]] && WL_IPC=$socket
    done
    [[ -n $WL_SOCKET && -n $WL_IPC ]] && SWAYSOCK=$WL_IPC swaymsg -t get_version >/dev/null 2>&1 && return 0
    ! e2e_ended "$WL_SWAY" || e2e_fail "sway ended before it took a socket"
    return 1
}

wl_output_is() {
    local size
    size=$(swaymsg -t get_outputs -r 2>/dev/null | jq -r '.[] | select(.active) | "\(.rect.width) \(.rect.height)"')
    [[ $size == "$1" ]]
}

wl_keyboard_present() {
    swaymsg -t get_inputs -r 2>/dev/null | jq -e 'any(.[]; .type == "keyboard")' >/dev/null && return 0
    ! e2e_ended "$WL_KEYBOARD" || e2e_fail "the keyboard ended before it reached sway"
    return 1
}

# wl_start_pointer WLPOINTER: our pointer client; the seat has a pointer
# once it says it is ready. It takes one command a line and answers each.
wl_start_pointer() {
    local answer
    coproc WL_POINTER { exec setsid "$1" 2>"$E2E_TMP/wlpointer.log"; }
    WL_POINTER_IN=${WL_POINTER[1]} WL_POINTER_OUT=${WL_POINTER[0]}
    # coproc sets WL_POINTER_PID.
    # shellcheck disable=SC2153
    e2e_adopt "$WL_POINTER_PID"
    read -r -t "${E2E_PATIENCE:-60}" -u "$WL_POINTER_OUT" answer || answer=
    [[ $answer == ready ]] || e2e_fail "the pointer did not start"
}

# The pointer ends when its input does.
wl_stop_pointer() {
    local pid=$WL_POINTER_PID
    exec {WL_POINTER_IN}>&- {WL_POINTER_OUT}<&-
    e2e_until e2e_ended "$pid" || e2e_fail "the pointer did not end"
    wait "$pid" 2>/dev/null || true
    e2e_forget "$pid"
}

wl_set_output() {
    swaymsg "output * mode $1" >/dev/null || e2e_fail "sway did not take the mode $1"
    e2e_until wl_output_is "${1/x/ }" || e2e_fail "sway did not set its output to $1"
}

# wl_pointer COMMAND...: a command to the pointer, back once sway has it.
wl_pointer() {
    local answer
    echo "$*" >&"$WL_POINTER_IN"
    read -r -t "${E2E_PATIENCE:-60}" -u "$WL_POINTER_OUT" answer || answer=
    [[ $answer == ok ]] || e2e_fail "the pointer did not take '$*': ${answer:-no answer}"
}
wl_move() { wl_pointer move "$1" "$2"; }
wl_press() { wl_pointer press "$@"; }
wl_release() { wl_pointer release "$@"; }
wl_click() { wl_pointer click "$@"; }

# wl_key KEY...: each a keysym name, after any modifiers joined with "+";
# the modifiers are let go again in reverse order.
wl_key() {
    local chord parts mods args=() i
    for chord; do
        IFS=+ read -ra parts <<<"$chord"
        mods=("${parts[@]:0:${#parts[@]}-1}")
        for ((i = 0; i < ${#mods[@]}; i++)); do
            case ${mods[i]} in
            control) mods[i]=ctrl ;;
            super) mods[i]=logo ;;
            esac
            args+=(-M "${mods[i]}")
        done
        args+=(-k "${parts[-1]}")
        for ((i = ${#mods[@]} - 1; i >= 0; i--)); do args+=(-m "${mods[i]}"); done
    done
    wtype "${args[@]}" || e2e_fail "wtype could not send $*"
}

# The keymap wtype makes has one level to a key: shift+a types "a", and
# capitals are typed as themselves.
wl_type() { wtype -- "$1" || e2e_fail "wtype could not type '$1'"; }

# The view nodes of sway's tree, one JSON object a line.
wl_views() {
    swaymsg -t get_tree -r | jq -c '.. | objects | select(has("shell"))'
}

wl_node() {
    wl_views | jq -c --argjson id "$1" 'select(.id == $id)'
}

# TITLE is matched whole, as a regular expression.
wl_ids() {
    wl_views | jq -r --arg title "^(?:$1)\$" 'select(.visible and (.name // "" | test($title))) | .id'
}

# With PID, gives up as soon as that process has ended.
wl_wait_window() {
    local title=$1 pid=${2:-} ids=
    e2e_until wl_window_or_end "$title" "$pid" || return 1
    [[ -n $ids ]] || { e2e_log "process $pid ended"; return 1; }
    echo "${ids%%$'\n'*}"
}

# The condition of wl_wait_window; sets its ids.
wl_window_or_end() {
    ids=$(wl_ids "$1")
    [[ -n $ids ]] || { [[ -n $2 ]] && e2e_ended "$2"; }
}

wl_start_settings() {
    e2e_spawn "$@"
    app=$E2E_PID
    win=$(wl_wait_window Setup "$app") || e2e_fail "no window titled Setup appeared"
}

# The content, without what sway draws around it.
wl_geometry() {
    wl_node "$1" | jq -r '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
}

wl_focused() {
    wl_views | jq -r 'select(.focused) | .id'
}

wl_shown() { wl_ids "$1" | wc -l; }
wl_is_shown() { (($(wl_shown "$1") > 0)); }
wl_is_hidden() { (($(wl_shown "$1") == 0)); }

wl_wait_shown() {
    e2e_until wl_is_shown "$1" || e2e_fail "no window titled '$1' appeared: $2"
}

wl_wait_hidden() {
    e2e_until wl_is_hidden "$1" || e2e_fail "the window titled '$1' is still shown: $2"
}

# sway's kill asks the window to close, as its close box would.
wl_close() {
    local id
    id=$(wl_wait_window "$1") || { e2e_log "no window titled '$1' to close"; return 1; }
    swaymsg "[con_id=$id] kill" >/dev/null
    e2e_until wl_is_hidden "$1" || { e2e_log "the window titled '$1' did not close"; return 1; }
}

wl_grab() {
    grim "$1" 2>/dev/null
}

wl_grab_area() {
    grim -g "$2,$3 $4x$5" -t ppm "$1" 2>/dev/null
}

# The pointer is drawn into what grim takes: it has to be clear of the page
# below the header, as the photograph is found by trimming what is white.
wl_find_photo() { e2e_find_photo_with wl_geometry wl_grab_area "$@"; }

wl_screenshot() {
    [[ -n $WL_RUNTIME ]] || return 1
    mkdir -p "$E2E_ARTIFACTS"
    local file=$E2E_ARTIFACTS/$E2E_NAME-$1.png
    wl_grab "$file" || return 1
    e2e_log "screenshot: $file"
}

# lib.sh's own, for the X display, while no Wayland session runs.
eval "$(declare -f e2e_screenshot | sed '1s/^e2e_screenshot /e2e_x11_screenshot /')"
e2e_screenshot() {
    if [[ -n $WL_RUNTIME ]]; then
        wl_screenshot "$1"
    else
        e2e_x11_screenshot "$1"
    fi
}

# Qt hands each key to the menu the key before opened, so the two keys
# need no wait between them.
wl_exit_from_menu() {
    wl_key alt+f
    wl_key e
    e2e_wait_exit "$1" || e2e_fail "File > Exit did not end the program"
    ((E2E_RC == 0)) || e2e_fail "program exited with $E2E_RC after File > Exit"
}
