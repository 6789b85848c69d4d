#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test binary with a small tmpfs of its own, in a private mount
# namespace that ends with it, named to the tests by SETTINGS_SMALL_DISK.
#   on-a-small-disk.sh BINARY [ARGS...]
# Exits 77 (skipped) where no mount namespace can be made.
set -euo pipefail
disk=$(mktemp -d)
trap 'rmdir "$disk"' EXIT
if ((EUID == 0)); then
    enter=(unshare --mount --propagation private)
else
    enter=(unshare --user --map-root-user --mount --propagation private)
fi
if ! "${enter[@]}" mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
    echo "on-a-small-disk: no private mount namespace here; skipped" >&2
    exit 77
fi
# shellcheck disable=SC2016 # expanded by the inner shell
"${enter[@]}" bash -c 'mount -t tmpfs -o size=512k,mode=0700 tmpfs "$0" && SETTINGS_SMALL_DISK=$0 "$@"' "$disk" "$@"
