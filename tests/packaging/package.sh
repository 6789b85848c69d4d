#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as dpkg-buildpackage -b builds it from this tree, twice,
# in two scratch folders of different names: the same bytes both times, and
# lintian finds nothing to say. Then the package's own test
# (debian/tests/save-sheet) on the program unpacked from it, as autopkgtest
# runs it on the installed one. Skipped (status 77) without the packaging
# tools, which `scripts/install-deps package` installs.
# The builds leave out the unit tests, which the test build has run
# already: `make package` runs them.
#   package.sh SOURCE_DIR SCRATCH
set -euo pipefail
source_dir=${1:?usage: package.sh SOURCE_DIR SCRATCH}
scratch=${2:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
# Not the outer make's jobs: the package's build runs its own.
unset MAKEFLAGS MFLAGS MAKELEVEL
export DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck

for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps package)"; exit 77; }
done

rm -rf "$scratch"
mkdir -p "$scratch"
for build in one second-build; do
    "$source_dir/scripts/build-package" "$scratch/$build" -us -uc -b -j2 >"$scratch/$build.log" 2>&1 ||
        fail "the $build build failed; its log ends: $(tail -n 20 "$scratch/$build.log")"
done

count=0
for deb in "$scratch"/one/*.deb; do
    other=$scratch/second-build/${deb##*/}
    [[ -f $other ]] || fail "the second build made no ${deb##*/}"
    if ! cmp -s "$deb" "$other"; then
        # Name what differs, member by member.
        for side in "$deb" "$other"; do
            mkdir -p "$side.x" && dpkg-deb -R "$side" "$side.x"
        done
        fail "${deb##*/} differs between the builds: $(diff -rq "$deb.x" "$other.x" | head -n 10)"
    fi
    count=$((count + 1))
done
((count >= 1)) || fail "no package was built"

out=$(lintian --pedantic --fail-on error,warning,pedantic "$scratch"/one/*.changes 2>&1) ||
    fail "lintian: $out"
echo "ok: $count packages, the same bytes from both builds; lintian: ${out:-nothing to say}"

name=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Source)
unpacked=$scratch/unpacked
dpkg-deb -x "$(ls "$scratch"/one/"${name}"_*.deb)" "$unpacked"
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$unpacked/usr/bin:$PATH" "$source_dir/debian/tests/save-sheet" >"$scratch/save-sheet.log" 2>&1 ||
    fail "debian/tests/save-sheet: $(tail -n 20 "$scratch/save-sheet.log")"
tail -n 1 "$scratch/save-sheet.log"
