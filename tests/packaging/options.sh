#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed command's options without a display: help, the version and
# a sheet are answered at once, never handed to the private display that a
# run without one starts; an unknown option is an error.
#   options.sh INSTALLED_COMMAND
set -euo pipefail
command=${1:?usage: options.sh INSTALLED_COMMAND}
name=${command##*/}
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
# run ARGUMENT...: the command with nothing of a display about it; its
# status in rc, what it printed in $tmp/out and $tmp/err.
run() {
    rc=0
    timeout 120 env -i HOME="$tmp" PATH="$tmp/empty" ASAN_OPTIONS=detect_leaks=0 \
        "$command" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null || rc=$?
}

run --version
((rc == 0)) || fail "--version: status $rc: $(cat "$tmp/err")"
[[ $(cat "$tmp/out") == "$name "[0-9]* ]] || fail "--version said: $(cat "$tmp/out")"
run --help
((rc == 0)) || fail "--help: status $rc: $(cat "$tmp/err")"
[[ $(head -n 1 "$tmp/out") == "Usage: $name [options]" ]] || fail "--help began: $(head -n 1 "$tmp/out")"
run --sheet "$tmp/card.pdf" --base 2A0 --irq 7
((rc == 0)) || fail "--sheet: status $rc: $(cat "$tmp/err")"
[[ -s $tmp/card.pdf && ! -s $tmp/out && ! -s $tmp/err ]] || fail "--sheet wrote no sheet, or said: $(cat "$tmp/err")"
run --frobnicate
((rc == 2)) || fail "--frobnicate: status $rc"
[[ $(cat "$tmp/err") == "$name: Unknown option 'frobnicate'."$'\n'"Try '$name --help' for more information." ]] ||
    fail "--frobnicate said: $(cat "$tmp/err")"
echo "ok: --version, --help, --sheet and an unknown option without a display"
