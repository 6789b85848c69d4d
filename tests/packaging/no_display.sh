#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed command without a display, and without what the private
# display needs on its path: one line that names the packages to install,
# and a non-zero status rather than Qt's display error; and with a display
# it cannot open, or without the platform plugin asked for, one line that
# says so.
#   no_display.sh INSTALLED_COMMAND
set -euo pipefail
command=${1:?usage: no_display.sh INSTALLED_COMMAND}
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
rc=0
env -i HOME="$tmp" PATH="$tmp/empty" ASAN_OPTIONS=detect_leaks=0 \
    "$command" >"$tmp/out" 2>"$tmp/err" </dev/null || rc=$?
((rc != 0)) || fail "exited with status 0"
[[ ! -s $tmp/out ]] || fail "printed on standard output: $(cat "$tmp/out")"
(($(wc -l <"$tmp/err") == 1)) || fail "said more than one line: $(cat "$tmp/err")"
line=$(cat "$tmp/err")
name=${command##*/}
[[ $line == "$name: there is no display; to run without one, install: "* ]] || fail "said: $line"
for package in tigervnc-standalone-server openbox websockify; do
    [[ " ${line##*install: } " == *" $package "* ]] || fail "does not name $package: $line"
done
echo "ok: $line"

# A display that is named but cannot be opened (no X server on it): one
# line naming it and status 1, where Qt alone aborts after several lines.
n=150
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
rc=0
env -i HOME="$tmp" PATH=/usr/bin:/bin DISPLAY=":$n" ASAN_OPTIONS=detect_leaks=0 \
    "$command" >"$tmp/out" 2>"$tmp/err" </dev/null || rc=$?
((rc == 1)) || fail "with an unreachable display the status was $rc: $(cat "$tmp/err")"
[[ $(cat "$tmp/err") == "$name: cannot open the display :$n" ]] || fail "with an unreachable display it said: $(cat "$tmp/err")"
echo "ok: $(cat "$tmp/err")"

# The platform plugin asked for is not installed (QT_QPA_PLATFORM=wayland
# without qt6-wayland): one line naming it and its package, not the
# display. A copy of the command whose qt.conf points its plugins at an
# empty folder stands in for a system without the plugin.
mkdir -p "$tmp/copy/bin" "$tmp/no-plugins"
cp "$command" "$tmp/copy/bin/$name"
printf '[Paths]\nPlugins = %s\n' "$tmp/no-plugins" >"$tmp/copy/bin/qt.conf"
for platform in wayland nosuch; do
    rc=0
    env -i HOME="$tmp" PATH=/usr/bin:/bin DISPLAY=":$n" QT_QPA_PLATFORM=$platform ASAN_OPTIONS=detect_leaks=0 \
        "$tmp/copy/bin/$name" >"$tmp/out" 2>"$tmp/err" </dev/null || rc=$?
    ((rc == 1)) || fail "without the $platform plugin the status was $rc: $(cat "$tmp/err")"
    (($(wc -l <"$tmp/err") == 1)) || fail "without the $platform plugin it said more than one line: $(cat "$tmp/err")"
    [[ $platform != wayland || $(cat "$tmp/err") == "$name: the Qt platform plugin \"wayland\" is not installed (install qt6-wayland)" ]] ||
        fail "without the wayland plugin it said: $(cat "$tmp/err")"
    echo "ok: $(cat "$tmp/err")"
done
[[ $(cat "$tmp/err") == "$name: the Qt platform plugin \"nosuch\" is not installed"* ]] ||
    fail "without a plugin it knows no package of, it said: $(cat "$tmp/err")"
