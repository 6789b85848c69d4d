#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed command on a real display: it opens the window with the
# program's icon as its window icon and the window class its desktop entry
# names, and File > Exit ends it with status 0.
#   installed.sh STAGE COMMAND APP_ID
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
stage=${1:?usage: installed.sh STAGE COMMAND APP_ID}
command=${2:?}
id=${3:?}

e2e_init installed
e2e_start_display 1280x1024x24
# A platform chosen beforehand would hide how the command finds its display.
unset QT_QPA_PLATFORM

e2e_start_settings "$stage/bin/$command"

class=$(xprop -id "$win" WM_CLASS)
wmclass=$(sed -n 's/^StartupWMClass=//p' "$stage/share/applications/$id.desktop")
[[ $class == *"\"$wmclass\""* ]] || e2e_fail "WM_CLASS is $class; the desktop entry expects $wmclass"

# _NET_WM_ICON holds each size as width, height, then ARGB words. The 16 and
# 32 pixel ones must be the installed icons, pixel for pixel where opaque
# (the edges' partial alpha may round differently).
# The icon follows the first paint. As plain numbers: xprop otherwise draws
# the icon in text.
has_icon() {
    xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$E2E_TMP/icon.txt" 2>/dev/null &&
        grep -q '=' "$E2E_TMP/icon.txt"
}
e2e_until has_icon || e2e_fail "the window got no icon"
# icon_matches SIZE: the window's icon holds the installed one of that size;
# the verdict in verdict. The window may set its sizes one after another, so
# the property is read again until it does.
icon_matches() {
    has_icon || return 1
    verdict=$(python3 - "$E2E_TMP/icon.txt" "$E2E_TMP/icon-$1.rgba" "$1" <<'PY'
import re, sys
text, rgba, size = open(sys.argv[1]).read(), open(sys.argv[2], 'rb').read(), int(sys.argv[3])
words = [int(w, 0) for w in re.findall(r'0x[0-9a-f]+|\d+', text.split('=', 1)[1])]
i, found = 0, None
while i + 2 <= len(words):
    w, h = words[i], words[i + 1]
    if w == size and h == size:
        found = words[i + 2:i + 2 + w * h]
        break
    i += 2 + w * h
if found is None:
    print(f"no {size}x{size} entry")
    sys.exit()
bad = 0
for n, argb in enumerate(found):
    r, g, b, a = rgba[4 * n:4 * n + 4]
    if a == 255 and argb != (0xff << 24 | r << 16 | g << 8 | b):
        bad += 1
opaque = sum(1 for n in range(size * size) if rgba[4 * n + 3] == 255)
print("ok" if bad == 0 and opaque > size * size // 3 else f"{bad} of {opaque} opaque pixels differ")
PY
)
    [[ $verdict == ok ]]
}
for size in 16 32; do
    png=$stage/share/icons/hicolor/${size}x$size/apps/$id.png
    e2e_im "$png" -depth 8 RGBA:"$E2E_TMP/icon-$size.rgba"
    verdict=
    e2e_until icon_matches "$size" || e2e_fail "window icon at $size px: $verdict"
done
e2e_log "window icon and class as installed"

e2e_exit_from_menu "$win" "$app"
e2e_log "ok"
