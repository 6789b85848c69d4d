#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A staged install holds exactly the expected files, and the desktop's own
# checkers find nothing wrong with them.
#   files.sh STAGE COMMAND APP_ID
set -euo pipefail
stage=${1:?usage: files.sh STAGE COMMAND APP_ID}
command=${2:?}
id=${3:?}
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=(
    "bin/$command"
    "libexec/$command/run-headless"
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/man/man1/$command.1.gz"
    "share/bash-completion/completions/$command"
    "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
want=$(printf '%s\n' "${expected[@]}" | sort)
have=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort)
[[ $have == "$want" ]] || fail "installed files differ from the expected set:
$(diff <(echo "$want") <(echo "$have") || true)"

for program in "bin/$command" "libexec/$command/run-headless"; do
    [[ -x $stage/$program ]] || fail "$program is not executable"
done

out=$(desktop-file-validate "$stage/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate has remarks: $out"
out=$(appstreamcli validate --no-net --pedantic "$stage/share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $out"
grep -E '^[EWI]: ' <<<"$out" && fail "appstreamcli validate has remarks"

# The entry points at what was installed: outside /usr and /usr/local by
# its full path, which a session's PATH need not hold.
grep -qx "Exec=$stage/bin/$command" "$stage/share/applications/$id.desktop" || fail "Exec is not $stage/bin/$command"
grep -qx "Icon=$id" "$stage/share/applications/$id.desktop" || fail "Icon is not $id"
grep -q "<binary>$command</binary>" "$stage/share/metainfo/$id.metainfo.xml" || fail "metainfo does not provide $command"

# Each PNG has the size its folder names.
for size in 16 24 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$stage/share/icons/hicolor/${size}x$size/apps/$id.png")
    [[ $got == "${size}x$size" ]] || fail "the ${size}x$size icon is $got"
done

# The manual page renders without a warning, and has its sections.
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stage/share/man/man1/$command.1.gz" 2>"$stage.man-warnings")
[[ ! -s $stage.man-warnings ]] || fail "man warns: $(cat "$stage.man-warnings")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS" EXAMPLES FILES "SEE ALSO"; do
    grep -q "^$section" <<<"$page" || fail "the manual page has no $section section"
done
for variable in DISPLAY WAYLAND_DISPLAY QT_SCALE_FACTOR LC_PAPER PAPERSIZE; do
    grep -q "^ *$variable" <<<"$page" || fail "the manual page does not explain $variable"
done
# What the page says of files, keys and exit statuses, and the test that
# holds the program to each:
#   saves a PDF or PNG, the chosen kind      template.JumperSheet.TheBytesAreAlwaysWhatTheNameSays
#   paper from LC_PAPER, libpaper, A4        JumperSheet.TwoGroupSheet.ThePageIsTheUsersPaper
#   replaced only once complete              JumperSheet.JumperSheetFile.*
#   Ctrl+S                                   template.JumperSheet.TheFileMenuOffersItAboveExit
#   arrows, Home, End, Space, Ctrl+Up        template.PanelKeys.*, template.PageKeyboard.*, e2e.keyboard
#   Enter, Escape, Ctrl+Tab, F6              template.PageKeyboard.EnterEscapeAndTheWalkThroughTheWindows
#   1: cannot open the display               packaging.no_display
#   1: the platform plugin is not installed  packaging.no_display
#   1: no display, packages missing          packaging.no_display
#   Ctrl+P, a stopped or refusing printer    template.PrintJumperSheet.*OnAPrintServer
#   --sheet, --print and their values; 2     app.RefusedCommandLine.*, app.SheetFromTheCommandLine.*,
#                                            app.SheetCommand.*
flat=$(tr -s ' \n' ' ' <<<"$page")
for statement in "Ctrl+S" "Ctrl+P" "PDF" "PNG" "Ctrl+Up" "Escape" "cannot be opened" "writes nothing" \
    "--sheet file" "--print [printer]" "--base hex" "--irq n|none" "--filters list" "exit status 2"; do
    grep -qF -- "$statement" <<<"$flat" || fail "the manual page no longer says \"$statement\""
done
grep -qF "reads and writes no files" <<<"$flat" && fail "the manual page says the program writes no files"
echo "ok: ${#expected[@]} files, validators and manual page clean"
