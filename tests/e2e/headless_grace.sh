#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The headless run, stopped with SIGTERM, gives what it started time to end
# before it kills them, also where ps is not installed: a program that takes
# a second over its SIGTERM finishes.
#   headless_grace.sh RUN_HEADLESS_SCRIPT
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh"
run_headless=${1:?usage: headless_grace.sh RUN_HEADLESS}

e2e_init headless_grace
# The system's commands but ps (/bin is /usr/bin on Debian), in one ln.
mkdir "$E2E_TMP/bin"
ln -s /usr/bin/* "$E2E_TMP/bin/"
rm "$E2E_TMP/bin/ps"

# The program: ends a second after SIGTERM, and says so.
cat >"$E2E_TMP/slow-to-end" <<PROGRAM
#!/bin/bash
trap 'sleep 1; echo ended >"$E2E_TMP/ended"; exit 0' TERM
echo started >"$E2E_TMP/started"
while :; do sleep 0.1; done
PROGRAM
chmod +x "$E2E_TMP/slow-to-end"

e2e_spawn env PATH="$E2E_TMP/bin" "$run_headless" "$E2E_TMP/slow-to-end" >"$E2E_TMP/run.log" 2>&1
session=$E2E_PID
e2e_until test -s "$E2E_TMP/started" || e2e_fail "the program did not start: $(cat "$E2E_TMP/run.log")"
kill -TERM "$session"
e2e_wait_exit "$session" || e2e_fail "run-headless did not end"
((E2E_RC == 0)) || e2e_fail "run-headless exited with $E2E_RC: $(cat "$E2E_TMP/run.log")"
# The watcher does the ending, after the launcher itself has gone.
e2e_until -t 30 test -s "$E2E_TMP/ended" || e2e_fail "the program was killed before it could end"
e2e_log "ok"
