#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program opens maximised on a real X display under a window manager, and
# File > Exit chosen from the keyboard ends it with exit code 0.
# The six highlight circles glow over the photograph in their colours.
#   startup.sh SETTINGS_BINARY PHOTOGRAPH
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: startup.sh SETTINGS_BINARY PHOTOGRAPH}
photo=${2:?usage: startup.sh SETTINGS_BINARY PHOTOGRAPH}

e2e_init startup
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"

# Maximised means the frame fills the work area, not the screen: panels and
# struts are the window manager's to keep.
area=$(e2e_work_area)
fills_area() { frame=$(e2e_frame_geometry "$win"); [[ $frame == "$area" ]]; }
e2e_until fills_area || e2e_fail "window frame is '$frame' (x y w h), work area is '$area'"
state=$(xprop -id "$win" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] ||
    e2e_fail "window manager does not see the window as maximised: $state"

# The help window opens by itself shortly after start-up, over the page.
help=$(e2e_wait_window "Instructions for Settings utility" "$app") || e2e_fail "the help window did not open by itself"
e2e_screenshot help
e2e_close "Instructions for Settings utility" || e2e_fail "the help window's close box did not hide it"

# The photograph: 400 x 378 on the white page, centred on the window's
# outer size (frame included), below the menu bar.
read -r wx wy ww wh < <(e2e_geometry "$win")
read -r _ _ fw fh <<<"$frame"
expect_x=$((wx + (fw - 400) / 2))
expect_y=$((wy + (fh - 378) / 2))
read -r px py < <(e2e_find_photo "$win") || e2e_fail "no photograph of 400x378 on the page"
shot=$E2E_TMP/page.png
import -display "$DISPLAY" -window root "$shot" 2>/dev/null
((px == expect_x)) || e2e_fail "photograph starts at x $px, centred would be $expect_x"
((py >= expect_y && py <= expect_y + 40)) || e2e_fail "photograph starts at y $py, centred would be $expect_y plus the menu bar"
# The header: dark text across the top of the page, centred.
read -r hw hh hx _ < <(e2e_im "$shot" -crop "${ww}x60+$wx+$((wy + 20))" +repage -fuzz 30% -trim -format '%w %h %X %Y\n' info:)
((hw > 200 && hx > ww / 4 && hx < ww / 2)) || e2e_fail "no centred header at the top (text ${hw}x$hh at $hx)"
e2e_log "photograph at $px,$py"
[[ $(e2e_pixel "$shot" $((px + 200)) $((py + 189))) != ffffff ]] || e2e_fail "the photograph's middle is white"
[[ $(e2e_pixel "$shot" $((px - 20)) $((py + 189))) == ffffff ]] || e2e_fail "the page left of the photograph is not white"

# Each idle ring at its peak (radius 0.875 on the middle row) is the plain
# photograph blended with the ring colour at the idle strength: half yellow
# for settings, a quarter blue for options. The plain photograph is the
# JPEG scaled here; its scaling differs a little from the program's, hence
# the tolerance, which is still far below the ring's own contribution.
plain=$E2E_TMP/plain.png
e2e_im "$photo" -resize '400x378!' "$plain"
# name left top width height ring-rgb strength
rings=(
    "BaseHighlight 63 296 66 29 255,255,0 0.5"
    "IRQHighlight 234 296 103 22 255,255,0 0.5"
    "filterHighLight2 72 32 113 17 255,255,0 0.5"
    "filterHighLight1 232 32 97 17 255,255,0 0.5"
    "port0Highlight 8 56 57 241 0,0,255 0.25"
    "port1Highlight 344 56 57 241 0,0,255 0.25"
)
for ring in "${rings[@]}"; do
    read -r name left top width height rgb strength <<<"$ring"
    # The peak column: u = x * 2 / (width - 1) - 1 = -0.875.
    x=$(awk -v w="$width" 'BEGIN { printf "%d", 0.0625 * (w - 1) + 0.5 }')
    y=$(((height - 1) / 2))
    shown=$(e2e_pixel "$shot" $((px + left + x)) $((py + top + y)))
    base=$(e2e_pixel "$plain" $((left + x)) $((top + y)))
    verdict=$(awk -v s="$shown" -v b="$base" -v rgb="$rgb" -v st="$strength" -v w="$width" -v x="$x" '
        function hex(h) { return index("0123456789abcdef", substr(h, 1, 1)) * 16 + index("0123456789abcdef", substr(h, 2, 1)) - 17 }
        BEGIN {
            split(rgb, ring, ",")
            u = x * 2 / (w - 1) - 1; r = (u < 0 ? -u : u)
            wt = 1 - (r > 0.875 ? r - 0.875 : 0.875 - r) * 8
            a = wt * st; bad = ""
            for (i = 0; i < 3; i++) {
                c = hex(substr(s, 2 * i + 1, 2)); p = hex(substr(b, 2 * i + 1, 2))
                want = p * (1 - a) + ring[i + 1] * a
                if (c - want > 24 || want - c > 24) bad = bad sprintf(" channel %d is %d, about %d expected", i, c, want)
            }
            print (bad == "" ? "ok" : bad)
        }')
    [[ $verdict == ok ]] || e2e_fail "$name at its ring shows #$shown over #$base:$verdict"
done
e2e_log "six rings in their colours"

e2e_exit_from_menu "$win" "$app"
e2e_log "ok"
