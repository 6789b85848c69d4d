#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make uninstall` after an install made as `make install` makes it (with a
# DESTDIR): every installed file goes, the program's own folder with it, and
# what others put beside them stays. Without an install it refuses and says
# why. The menu entry names the bare command under /usr/local, the
# installed file elsewhere.
#   uninstall.sh MAKE SOURCE_DIR BUILD_DIR COMMAND
set -euo pipefail
make=${1:?usage: uninstall.sh MAKE SOURCE_DIR BUILD_DIR COMMAND}
source_dir=${2:?}
build=${3:?}
command=${4:?}
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A space in the path, as a home folder may have.
dest="$tmp/staged root"
prefix=/usr/local
manifest=$build/install_manifest.txt

# The Makefile's own rule, on this build's tree rather than build/release.
uninstall() {
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
        "$make" --no-print-directory -C "$source_dir" uninstall RELEASE_DIR="$build" DESTDIR="$dest"
}

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$dest" && find . ! -type d | wc -l)
((installed > 5)) || fail "the install wrote only $installed files"
[[ -x $dest$prefix/bin/$command ]] || fail "the install wrote no $prefix/bin/$command"
# Under /usr/local the menu finds the command on the session's PATH.
grep -qx "Exec=$command" "$dest$prefix/share/applications/"*.desktop || fail "the menu entry does not run the bare $command"
# Someone else's files in the same shared folders.
mkdir -p "$dest$prefix/share/applications"
echo other >"$dest$prefix/share/applications/other.desktop"
echo other >"$dest$prefix/bin/other"

uninstall >"$tmp/out" 2>&1 || fail "make uninstall failed: $(cat "$tmp/out")"
left=$(cd "$dest" && find . ! -type d | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${prefix#/}/bin/other" "${prefix#/}/share/applications/other.desktop")
[[ $left == "$want" ]] || fail "after make uninstall these files remain or went missing:
$(diff <(echo "$want") <(echo "$left") || true)"
[[ ! -e $dest$prefix/libexec/$command ]] || fail "the program's folder $prefix/libexec/$command is still there"
[[ ! -e $manifest ]] || fail "the install manifest was kept"

# Nothing installed from this tree any more: a clear refusal.
rc=0
uninstall >"$tmp/out" 2>&1 || rc=$?
((rc != 0)) || fail "a second make uninstall succeeded"
grep -q "uninstall: nothing was installed from $build" "$tmp/out" || fail "a second make uninstall said: $(cat "$tmp/out")"

# Outside /usr and /usr/local the menu entry names the installed file,
# quoted where the path has a space. This install's manifest goes too.
spaced="$tmp/home of user/.local"
cmake --install "$build" --prefix "$spaced" >/dev/null
grep -qxF "Exec=\"$spaced/bin/$command\"" "$spaced/share/applications/"*.desktop ||
    fail "the menu entry under a prefix with a space says: $(grep '^Exec=' "$spaced/share/applications/"*.desktop)"
rm -f "$manifest"
echo "ok: $installed files installed and removed"
