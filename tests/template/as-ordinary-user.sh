#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test binary as an ordinary user: the superuser writes into a
# read-only folder all the same, so that case is only seen without root.
#   as-ordinary-user.sh BINARY [ARGS...]
# Exits 77 (skipped) when root cannot hand the binary to "nobody".
set -euo pipefail
binary=$1
shift
if ((EUID != 0)); then
    exec "$binary" "$@"
fi
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
if ! "${as_nobody[@]}" test -x "$binary"; then
    echo "as-ordinary-user: nobody cannot run $binary here; skipped" >&2
    exit 77
fi
# Nobody's own scratch space, not root's.
export TMPDIR=/tmp HOME=/nonexistent XDG_RUNTIME_DIR=
exec "${as_nobody[@]}" "$binary" "$@"
