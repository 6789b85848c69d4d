#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The version a package build gives a tree, on a small git history of its
# own: each build orders after the release and after every build before
# it, clock set back or not, changed files too; a tagged release keeps its
# plain version; a tarball's unpacked tree keeps the tarball's version
# until a file in it changes. And the tarball is the same bytes whatever
# umask the tree was checked out with.
#   version.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: version.sh SOURCE_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
version() { "$source_dir/scripts/package-version" "$1" | cut -d' ' -f1; }
after() { dpkg --compare-versions "$2" gt "$1" || fail "$3: $2 does not order after $1"; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
tree=$tmp/tree
mkdir -p "$tree/debian" "$tree/src"
cp "$source_dir/debian/changelog" "$tree/debian/"
release=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
echo one >"$tree/src/file"
printf '#!/bin/sh\n' >"$tree/run"
chmod +x "$tree/run"
commit() { # commit at the given time
    git -C "$tree" add -A
    GIT_COMMITTER_DATE="@$1 +0000" GIT_AUTHOR_DATE="@$1 +0000" git -C "$tree" commit -qm "$2"
}
git -C "$tree" init -q
commit 1797200000 first
first=$(version "$tree")
after "$release" "$first" "the first commit's build"
[[ $first =~ ^${release%-*}\+git1\.20261213\.[0-9a-f]{7}-1$ ]] || fail "the first commit's build is $first"

sleep 1 # a file changed after the commit
echo two >"$tree/src/file"
changed=$(version "$tree")
after "$first" "$changed" "a changed file"
sleep 1
echo new >"$tree/src/new"
after "$changed" "$(version "$tree")" "a new file after the changed one"

# The second commit in the same second as the first, the third with its
# clock set back a day.
commit 1797200000 second
second=$(version "$tree")
after "$changed" "$second" "the next commit"
echo three >"$tree/src/file"
commit 1797113600 third
third=$(version "$tree")
after "$second" "$third" "a commit dated before its parent"

# A release: its plain version, and the changelog's time for the files.
git -C "$tree" tag "v${release%-*}"
read -r tagged time _ < <("$source_dir/scripts/package-version" "$tree")
[[ $tagged == "$release" ]] || fail "the tagged release is $tagged"
[[ $time == $(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp) ]] || fail "the release's time is $time"
echo four >"$tree/src/file"
after "$release" "$(version "$tree")" "a release with a changed file"
git -C "$tree" checkout -q -- src/file

# The tarball, packed from checkouts made under two umasks, and its tree
# unpacked without git.
git -C "$tree" tag -d "v${release%-*}" >/dev/null
read -r version time _ < <("$source_dir/scripts/package-version" "$tree")
upstream=${version%-*}
for mask in 002 022; do
    (umask $mask && git clone -q "$tree" "$tmp/clone$mask" && mkdir "$tmp/out$mask")
    "$source_dir/scripts/source-tarball" "$tmp/clone$mask" "$tmp/out$mask" name "$upstream" "$time"
done
tarball=name_$upstream.orig.tar.xz
cmp -s "$tmp/out002/$tarball" "$tmp/out022/$tarball" || fail "the tarball differs between umask 002 and 022:
$(diff <(tar -tvJf "$tmp/out002/$tarball") <(tar -tvJf "$tmp/out022/$tarball"))"
modes=$(tar -tvJf "$tmp/out002/$tarball" | awk '{print $1, $6}')
want="-rw-r--r-- name-$upstream/.version
-rwxr-xr-x name-$upstream/run
-rw-r--r-- name-$upstream/src/file
-rw-r--r-- name-$upstream/src/new"
[[ $modes == "$want" ]] || fail "the tarball holds: $modes"

mkdir "$tmp/unpacked"
tar -C "$tmp/unpacked" -xJf "$tmp/out022/$tarball"
unpacked=$tmp/unpacked/name-$upstream
cp -a "$tree/debian" "$unpacked/"
touch -d "@$time" "$unpacked/debian/changelog"
[[ $(version "$unpacked") == "$version" ]] || fail "the unpacked tarball is $(version "$unpacked"), not $version"
echo five >"$unpacked/src/file"
after "$version" "$(version "$unpacked")" "a changed file in the unpacked tarball"
echo "ok: $release < $first < $changed < $second < $third; tarball the same under both umasks"
