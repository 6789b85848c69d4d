# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private session with the screen reader Orca, sourced after lib.sh by
# the scripts that listen to it.
#
#   orca_as_private_user SCRIPT ARGS...   as root: runs SCRIPT again as a test user of its own
#   orca_start                            orca_session, then orca_reader
#   orca_session                          display, session and accessibility buses
#   orca_reader                           speech-dispatcher and Orca; waits for Orca
#   mark                                  from now on for said, heard, count
#   said                                  what Orca said since the mark, one utterance a line
#   heard TEXT / count TEXT               said holds TEXT / in how many utterances
#   expect TEXT WHY                       waits until heard TEXT, else fails the test
#
# Orca writes each utterance to its debug log; its speech goes to
# speech-dispatcher's dummy output, so nothing is heard.

# Orca will not run as the superuser, and will not start beside another
# Orca of the same user; the session bus wants a user the password file
# knows. As root, the script runs again as one of a few users kept for
# this, made when missing: the first one no other run holds, by a lock that
# lasts as long as the run.
orca_as_private_user() {
    if ((EUID != 0)); then
        # Beside the user's own Orca, another would not start.
        ! pgrep -u "$EUID" -x orca >/dev/null || { echo "orca: an Orca of yours is running; skipped" >&2; exit 77; }
        return 0
    fi
    local script=$1 n user=
    shift
    for n in 1 2 3 4 5 6 7 8; do
        exec {orca_lock}>"/tmp/qx7720-orca$n.lock"
        if flock -n "$orca_lock"; then
            user=qx7720-orca$n
            break
        fi
        exec {orca_lock}>&-
    done
    [[ -n $user ]] || { echo "orca: every test user is busy" >&2; exit 1; }
    id -u "$user" >/dev/null 2>&1 ||
        useradd --system --user-group --no-create-home --home-dir /nonexistent "$user" ||
        { echo "orca: could not make the user $user" >&2; exit 1; }
    exec setpriv --reuid="$user" --regid="$user" --clear-groups -- \
        env -u XDG_RUNTIME_DIR TMPDIR=/tmp E2E_ARTIFACTS=/tmp bash "$script" "$@"
}

orca_start() {
    orca_session
    orca_reader
}

orca_session() {
    export HOME=$E2E_TMP/home
    mkdir -p "$HOME/Documents"
    # Orca's words and key names as a new user meets them.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    e2e_start_display 1280x1024x24

    eval "$(dbus-launch --sh-syntax)"
    e2e_adopt "$DBUS_SESSION_BUS_PID"
    e2e_spawn /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1
    # Qt programs join the accessibility bus whoever asks.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

orca_reader() {
    mkdir -p "$HOME/speechd"
    cat >"$HOME/speechd/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
    # A machine without sound: libao's own silent driver.
    echo "default_driver=null" >"$HOME/.libao"
    # On the socket Orca looks for, before Orca would start one itself.
    e2e_spawn speech-dispatcher --run-single --timeout 0 --config-dir "$HOME/speechd" >"$E2E_TMP/speechd.log" 2>&1
    e2e_until orca_speechd_up || e2e_fail "speech-dispatcher did not start"

    orca_log=$E2E_TMP/orca.log
    # Orca writes its debug log in blocks of a few kilobytes; the test reads
    # each utterance as it is said, so the log is written a line at a time.
    mkdir -p "$E2E_TMP/python"
    cat >"$E2E_TMP/python/sitecustomize.py" <<PY
import builtins
_open = builtins.open
def _open_log(file, mode="r", buffering=-1, *args, **kwargs):
    if file == "$orca_log":
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _open_log
PY
    PYTHONPATH=$E2E_TMP/python e2e_spawn orca --debug-file "$orca_log" >"$E2E_TMP/orca.out" 2>&1
    orca_pid=$E2E_PID
    e2e_until orca_up || e2e_fail "Orca did not start"
    from=1
}

orca_speechd_up() { [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]]; }

orca_up() {
    grep -aq "ORCA: Starting registry" "$orca_log" 2>/dev/null && return 0
    ! e2e_ended "$orca_pid" || e2e_fail "Orca ended: $(tail -n 5 "$E2E_TMP/orca.out")"
    return 1
}

mark() { from=$(($(wc -l <"$orca_log") + 1)); }
said() {
    # An utterance of several lines goes on, indented, until its closing
    # quote and the voice after it; it is joined into one line.
    tail -n +"$from" "$orca_log" | awk -v q="'" '
        function closed() { return match(text, q "( voice=[a-z]+)? *([{]|ACSS|family|$)") }
        index($0, "SPEECH OUTPUT: " q) { text = substr($0, index($0, "SPEECH OUTPUT: " q) + 16); open = 1 }
        !index($0, "SPEECH OUTPUT: " q) && open { line = $0; sub(/^ +/, "", line); text = text " " line }
        open && closed() { print substr(text, 1, RSTART - 1); open = 0 }'
}
heard() { said | grep -qiF -- "$1"; }

count() { said | grep -ciF -- "$1" || true; }
expect() {
    e2e_until heard "$1" && return 0
    e2e_log "Orca said: $(said | tr '\n' '|')"
    cp "$orca_log" "$E2E_ARTIFACTS/$E2E_NAME-orca.log" 2>/dev/null && e2e_log "Orca's log: $E2E_ARTIFACTS/$E2E_NAME-orca.log"
    e2e_fail "Orca never said \"$1\": $2"
}

# orca_open_menu WIN PID KEY WHAT FIRST: e2e_open_menu, with the key pressed
# again while it is lost: Qt holds each key until Orca has answered for it,
# and drops or reorders keys whose answer comes late on a busy machine. The
# menu is open once Orca has read its first entry, FIRST.
orca_open_menu() {
    local try
    for try in 1 2 3 4 5; do
        xdotool windowactivate --sync "$1"
        mark
        # As a person types it: the Alt key held while Orca takes it in.
        xdotool keydown "${3%%+*}"
        sleep 1
        xdotool key "${3#*+}"
        sleep 0.5
        xdotool keyup "${3%%+*}"
        if e2e_until -t 15 orca_menu_read "$2" "$5"; then
            e2e_log "$3 opened the $4 menu at try $try"
            return 0
        fi
        xdotool key Escape
    done
    e2e_log "Orca said: $(said | tr '\n' '|'); menus shown: $(e2e_popups "$2" | wc -l)"
    e2e_fail "$3 did not open the $4 menu"
}
orca_menu_read() { e2e_menu_open "$1" && heard "$2"; }
