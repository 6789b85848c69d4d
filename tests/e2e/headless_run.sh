#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make run` without a display: the program is served over VNC and noVNC on
# 127.0.0.1 only, behind the printed one-time password, the pointer reaches it
# through that display, and the session ends completely on SIGTERM, when the
# program exits, passing on its exit code, and when the launcher is killed
# outright. Neither the X cookie nor the password shows on a command line.
#   headless_run.sh RUN_HEADLESS_SCRIPT SETTINGS_BINARY
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
run_headless=${1:?usage: headless_run.sh RUN_HEADLESS SETTINGS_BINARY}
settings=${2:?usage: headless_run.sh RUN_HEADLESS SETTINGS_BINARY}

e2e_init headless_run

descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# start_session LABEL [VAR=VALUE...]: runs a headless session, with these
# variables set, until its window shows and sets session, started, app, win,
# web_port, vnc_port, password, DISPLAY and XAUTHORITY from what it printed.
start_session() {
    local log=$E2E_TMP/$1.log banner=
    e2e_spawn env "${@:2}" "$run_headless" "$settings" >"$log" 2>&1
    session=$E2E_PID
    e2e_until banner_printed || e2e_fail "run-headless printed no addresses"
    [[ $banner =~ http://127\.0\.0\.1:([0-9]+)/vnc\.html\?[^#]*#password=([A-Za-z0-9]+) ]] ||
        e2e_fail "no browser address with the password after '#': $banner"
    web_port=${BASH_REMATCH[1]} password=${BASH_REMATCH[2]}
    [[ $banner =~ 127\.0\.0\.1::([0-9]+) ]] || e2e_fail "no VNC address: $banner"
    vnc_port=${BASH_REMATCH[1]}
    [[ $banner =~ DISPLAY=(:[0-9]+)\ XAUTHORITY=([^[:space:]]+) ]] || e2e_fail "no X display: $banner"
    export DISPLAY=${BASH_REMATCH[1]} XAUTHORITY=${BASH_REMATCH[2]}
    win=$(e2e_wait_window Setup "$session") || e2e_fail "no window titled Setup appeared"
    app=$(xdotool getwindowpid "$win")
    mapfile -t started < <(descendants "$session")
    e2e_adopt "${started[@]}"
    [[ " ${started[*]} " == *" $app "* ]] || e2e_fail "the window's process $app is not the session's"
}

# The condition of start_session: the addresses are out, in its banner.
banner_printed() {
    banner=$(grep -A3 'running on a private display' "$log" || true)
    [[ $banner == *"X display:"* ]] && return 0
    ! e2e_ended "$session" || e2e_fail "run-headless ended before it was ready"
    return 1
}

# end_session LABEL EXPECTED_RC: the session ends in time with EXPECTED_RC and
# takes everything it started, and its temporary files, along.
end_session() {
    local label=$1 want=$2 pid stat
    e2e_wait_exit "$session" || e2e_fail "$label: run-headless did not end"
    ((E2E_RC == want)) || e2e_fail "$label: run-headless exited with $E2E_RC, expected $want"
    for pid in "${started[@]}"; do
        stat=$(ps -o stat=,args= -p "$pid" 2>/dev/null || true)
        [[ -z $stat || $stat == Z* ]] || e2e_fail "$label: still running: $pid $stat"
    done
    [[ ! -e $(dirname "$XAUTHORITY") ]] || e2e_fail "$label: temporary files left in $(dirname "$XAUTHORITY")"
    e2e_forget "$session" "${started[@]}"
    unset DISPLAY  # gone with its server
}

# left_behind: what of the session is still there: its processes (zombies
# aside), listeners on its ports, its temporary folder. Prints nothing once
# all is gone.
left_behind() {
    local pid stat
    for pid in "${started[@]}"; do
        stat=$(ps -o stat=,args= -p "$pid" 2>/dev/null || true)
        [[ -z $stat || $stat == Z* ]] || echo "process $pid $stat"
    done
    ss -ltnH "( sport = :$vnc_port or sport = :$web_port )" 2>/dev/null | sed 's/^/listener /'
    [[ ! -e $(dirname "$XAUTHORITY") ]] || echo "folder $(dirname "$XAUTHORITY")"
}
all_gone() { [[ -z $(left_behind) ]]; }

# Every command on PATH gets a stand-in that notes its command line in
# $E2E_TMP/cmdlines and runs the real one, so that even a command that ends
# at once is seen with the arguments any local user could read in /proc.
shims=$E2E_TMP/shims
mkdir "$shims"
cat >"$E2E_TMP/shim" <<'EOF'
#!/bin/bash
name=${0##*/}
printf '%s\n' "$name $*" >>"${0%/*}/../cmdlines"
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
    [[ $dir != "${0%/*}" && -f $dir/$name && -x $dir/$name ]] && exec -a "$name" "$dir/$name" "$@"
done
echo "$name: command not found" >&2
exit 127
EOF
chmod +x "$E2E_TMP/shim"
python3 - "$E2E_TMP/shim" "$shims" <<'EOF'
import os, sys
shim, shims = sys.argv[1:]
for d in os.environ["PATH"].split(":"):
    for name in os.listdir(d) if os.path.isdir(d) else []:
        link = os.path.join(shims, name)
        if os.access(os.path.join(d, name), os.X_OK) and not os.path.lexists(link):
            os.symlink(shim, link)
EOF

# wait_popup: id of an open menu of the program.
wait_popup() {
    local ids=
    e2e_until popup_ids || return 1
    echo "${ids%%$'\n'*}"
}
popup_ids() { ids=$(e2e_popups "$app"); [[ -n $ids ]]; }

# file_menu_opened: Alt+F, again if its menu did not show within a second; the
# window manager drops keys while it grabs its own after a window maps.
file_menu_opened() {
    local ids= tries
    popup_ids && return 0
    xdotool windowactivate --sync "$win" key alt+f
    for ((tries = 0; tries < 10; tries++)); do
        popup_ids && return 0
        sleep 0.1
    done
    return 1
}

# other_menu: a menu is open, and not at the first one's place.
other_menu() {
    local id mx
    for id in $(e2e_popups "$app"); do
        read -r mx _ < <(e2e_geometry "$id")
        ((mx != menu_x)) && return 0
    done
    return 1
}

# hover_along: the mouse along the menu bar, right of File, pausing at each
# step, until another title's menu opens. A program behind on its events may
# only see the pointer's last place, so the caller sweeps again.
hover_along() {
    local dx
    for ((dx = 25; dx <= 200; dx += 10)); do
        xdotool mousemove --sync "$((x + dx))" "$((y + 10))"
        for _ in {1..5}; do
            other_menu && return 0
            sleep 0.1
        done
    done
    return 1
}

# --- Loopback only, password protected, pointer reaches the program, SIGTERM.
start_session sigterm "PATH=$shims:$PATH"

# --- No secret on a command line, neither now nor while it started.
cookie=$(xauth -f "$XAUTHORITY" list | awk '{ print $3 }')
[[ $cookie =~ ^[0-9a-f]{32}$ ]] || e2e_fail "no cookie in $XAUTHORITY: $cookie"
for tool in xauth vncpasswd Xvnc; do
    grep -q "^$tool " "$E2E_TMP/cmdlines" || e2e_fail "$tool ran without the stand-in that notes its command line"
done
# From a file: the secrets on grep's own command line would match themselves.
printf '%s\n' "$cookie" "$password" >"$E2E_TMP/secrets"
leaked=$(grep -Ff "$E2E_TMP/secrets" "$E2E_TMP/cmdlines" || true)
[[ -z $leaked ]] || e2e_fail "a secret was on a command line while the session started: $leaked"
leaked=$(grep -lFf "$E2E_TMP/secrets" /proc/[0-9]*/cmdline 2>/dev/null || true)
[[ -z $leaked ]] || e2e_fail "a secret is on a command line: $(for f in $leaked; do tr '\0' ' ' <"$f"; echo; done 2>/dev/null)"

listeners=$(ss -ltnpH | while read -r _ _ _ local _ procs; do
    for pid in "${started[@]}"; do
        [[ $procs == *"pid=$pid,"* ]] && { echo "$local"; break; }
    done
done || true)
e2e_log "listening: $(echo $listeners)"
[[ -n $listeners ]] || e2e_fail "found no listening socket of the session"
grep -qvx '127\.0\.0\.1:[0-9]*' <<<"$listeners" && e2e_fail "listening beyond 127.0.0.1: $(echo $listeners)"
grep -qx "127.0.0.1:$vnc_port" <<<"$listeners" || e2e_fail "printed VNC port $vnc_port is not the session's"
grep -qx "127.0.0.1:$web_port" <<<"$listeners" || e2e_fail "printed web port $web_port is not the session's"

python3 "$here/vnc_probe.py" vnc "$vnc_port" "$password" || e2e_fail "VNC password protection"
python3 "$here/vnc_probe.py" web "$web_port" || e2e_fail "browser client"

# A click on the menu bar's first title opens its menu; with a menu open,
# hovering over the next title opens that one instead.
read -r x y _ _ < <(e2e_geometry "$win")
xdotool mousemove --sync "$((x + 15))" "$((y + 10))" click 1
menu=$(wait_popup) || e2e_fail "clicking File opened no menu"
read -r menu_x _ < <(e2e_geometry "$menu")
e2e_until hover_along || e2e_fail "hovering along the menu bar opened no other menu"
xdotool key Escape Escape

kill -TERM "$session"
end_session "SIGTERM" 0

# --- File > Exit ends the session with the program's exit code 0.
start_session exit
e2e_until file_menu_opened || e2e_fail "Alt+F did not open the File menu"
# Exit acts on the key's press: the session may end, and its display with
# it, before xdotool sends the release.
xdotool key e || true
end_session "File > Exit" 0

# --- A crash is passed on too.
start_session crash
kill -KILL "$app"
end_session "program killed" 137

# --- Killed outright, the launcher still takes everything along.
start_session sigkill
kill -KILL "$session"
e2e_until all_gone || e2e_fail "after kill -9 of run-headless, left behind: $(left_behind)"
e2e_wait_exit "$session" || true
e2e_forget "$session" "${started[@]}"
unset DISPLAY

e2e_log "ok"
