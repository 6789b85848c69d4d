#!/usr/bin/env bash
# The installed command without a display, and without what the private
# display needs on its path: one line that names the packages to install,
# and a non-zero status rather than Qt's display error.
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
