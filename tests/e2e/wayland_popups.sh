#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The highlight popups with the program a native Wayland client, where it
# may not place its windows and keeps each popup inside the main window: the
# base-address popup opens at the place in the client area that it takes on
# the screen under X11, both measured here; moving from its circle into it
# keeps it open and leaving both closes it; a click pins it and makes its
# ring glow until a click on the photograph; a click on a jumper changes the
# address; Previous and Next walk to the neighbouring popups; the window
# made smaller brings a shown and a hidden popup back inside it; under Qt's
# scale factor 2 a hovered circle opens its popup and leaving it closes it.
# The popups are no windows of their own there, so what shows is read from
# the screen.
#   wayland_popups.sh SETTINGS_BINARY WLPOINTER
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland.sh"
settings=${1:?usage: wayland_popups.sh SETTINGS_BINARY WLPOINTER}
wlpointer=${2:?usage: wayland_popups.sh SETTINGS_BINARY WLPOINTER}

e2e_init wayland_popups
help_title="Instructions for Settings utility"

# Circles on the photograph as left top width height, and the middle of
# the card: chips, no circle.
base=(63 296 66 29)
filter1=(232 32 97 17)
bare=(200 189)

# ---- Where the popup opens under X11 ---------------------------------------

e2e_start_display 1280x1024x24
e2e_start_settings "$settings"
e2e_close "$help_title" || e2e_fail "the help window could not be closed on X11"
read -r px py < <(e2e_find_photo "$win") || e2e_fail "no photograph on X11"
xdotool mousemove $((px + base[0] + base[2] / 2)) $((py + base[1] + base[3] / 2))
wait_shown "Base Address" "after hovering the base-address circle on X11"
id=$(xdotool search --onlyvisible --name '^Base Address$' | head -n 1)
# The frame is where the window manager says it is, once it says so.
framed() { xprop -id "$id" _NET_FRAME_EXTENTS | grep -q ' = '; }
e2e_until framed || e2e_fail "openbox gave the popup no frame"
read -r x11_x x11_y _ _ < <(e2e_frame_geometry "$id")
read -r _ _ client_w client_h < <(e2e_geometry "$id")
e2e_log "X11: the popup's frame at $x11_x $x11_y on the screen, $((x11_x - px - base[0])) $((x11_y - py - base[1])) from its circle"

# The X server goes before the compositor comes.
kill -TERM -- "-$app" 2>/dev/null || true
e2e_wait_exit "$app" || e2e_fail "the program did not end at TERM on X11"
for pid in "${E2E_PIDS[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
# A grace before SIGKILL, not a check.
e2e_until -t 10 e2e_sessions_ended || true
for pid in "${E2E_PIDS[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
wait 2>/dev/null || true
E2E_PIDS=()

# ---- Reading the popups off the screen -------------------------------------

# Coordinates on the photograph are in logical pixels; s is Qt's scale.
s=1
point() { wl_move $((px + $1 * s)) $((py + $2 * s)); }
circle() { point $(($1 + $3 / 2)) $(($2 + $4 / 2)); }
# In the header, where the drawn pointer covers nothing that is read.
park() { wl_move $((wx + 5)) $((wy + 40)); }

grab() { grim -t ppm "$1" 2>/dev/null; }

# The page with nothing open and the pointer parked: what "hidden" returns to.
page=$E2E_TMP/page.ppm

# changed X Y W H: the percentage of that area of the output that differs
# from the page.
changed() {
    local now=$E2E_TMP/area.ppm
    wl_grab_area "$now" "$@" || return 1
    e2e_im "$page" -crop "$3x$4+$1+$2" +repage "$now" -compose difference -composite \
        -colorspace gray -threshold 0 -format '%[fx:floor(100*mean)]' info:
}
# A little leeway for what the glow of a circle near the area touches.
is_page() { (($(changed "$@") <= 1)); }

# popup_found: the largest patch of the output that differs from the page
# is a popup's size; what differs around it is that popup, whose frame line
# may stand apart by the white inside it. Its x y w h into fx fy fw fh.
popup_found() {
    local now=$E2E_TMP/now.ppm diff=$E2E_TMP/diff.pgm m=$((10 * s)) x y w h
    grab "$now" || return 1
    e2e_im "$page" "$now" -compose difference -composite -colorspace gray -threshold 0 "$diff"
    read -r x y w h < <(e2e_im "$diff" -define connected-components:verbose=true \
        -connected-components 8 null: |
        awk '$NF ~ /255/ && $4 > best { best = $4; split($2, g, /[x+]/); at = g[3] " " g[4] " " g[1] " " g[2] }
            END { print at }') || return 1
    ((${w:-0} >= 100 * s && ${h:-0} >= 100 * s)) || return 1
    w=$((w + 2 * m)) h=$((h + 2 * m)) x=$((x - m)) y=$((y - m))
    ((x >= 0)) || { w=$((w + x)); x=0; }
    ((y >= 0)) || { h=$((h + y)); y=0; }
    # -trim reports offsets within the bordered crop.
    read -r fw fh fx fy < <(e2e_im "$diff" -crop "${w}x$h+$x+$y" +repage -bordercolor black -border 1 \
        -trim -format '%w %h %X %Y\n' info:)
    fx=$((x + fx - 1)) fy=$((y + fy - 1))
}

# The menu bar ends where the client area's white begins, at the right end.
menu_height() {
    menu=$(e2e_im "$page" -crop "1x100+$((wx + ww - 3))+$wy" +repage -depth 8 txt:- |
        awk 'NR > 1 && /#FFFFFF/ { split($1, at, /[,:]/); print at[2]; exit }')
    ((menu > 10)) || e2e_fail "no menu bar found above the client area (${menu:-none})"
}

# The outermost ring of pixels of an image: a popup's frame line, the same
# whether it is active or not.
outline() { # IN OUT
    local w h
    read -r w h < <(e2e_im "$1" -format '%w %h\n' info:)
    e2e_im "$1" -fill black -draw "rectangle 1,1 $((w - 2)),$((h - 2))" "$2"
}
# popup_at X Y W H OUTLINE: a popup's frame lies exactly there.
popup_at() {
    local now=$E2E_TMP/popup.ppm
    wl_grab_area "$now" "$1" "$2" "$3" "$4" || return 1
    outline "$now" "$now.outline.ppm"
    (($(e2e_im "$now.outline.ppm" "$5" -compose difference -composite -colorspace gray \
        -threshold 0 -format '%[fx:round(mean*w*h)]' info:) == 0))
}

# A leave is handled as soon as the program reads it; a second without a
# close is a popup that stays. That nothing happens takes a set time to see.
stays() { # WHY CHECK...
    local until=$((${EPOCHREALTIME/[.,]/} + 1000000))
    while "${@:2}" || e2e_fail "$1"; do
        ((${EPOCHREALTIME/[.,]/} < until)) || return 0
        sleep 0.1
    done
}

# The caption takes the palette's active title colours, Fusion's blue,
# while the popup has the keyboard focus.
caption_active() {
    local rgb
    wl_grab_area "$E2E_TMP/caption.ppm" $((bx + inset + 8)) $((by + inset + 4)) 1 1 || return 1
    rgb=$(e2e_pixel "$E2E_TMP/caption.ppm" 0 0)
    ((0x${rgb:4:2} - 0x${rgb:0:2} > 64))
}

# The address in the edit box as its darkest pixels, cut to their bounding
# box.
address() { # FILE OUT
    e2e_im "$1" -crop "52x16+$((cx + 23))+$((cy + 18))" +repage -colorspace gray -threshold 20% -trim +repage "$2"
}
same_picture() {
    [[ $(e2e_im "$1" -format '%wx%h' info:) == $(e2e_im "$2" -format '%wx%h' info:) ]] &&
        (($(e2e_im "$1" "$2" -compose difference -composite -format '%[fx:round(mean*w*h)]' info:) == 0))
}
base_shows() { # JUMPERS
    grab "$E2E_TMP/base.ppm" && [[ $(e2e_base_jumpers "$E2E_TMP/base.ppm" "$cx" "$cy") == "$1" ]]
}

# ---- On Wayland ------------------------------------------------------------

wl_start_session 1280x1024
wl_start_pointer "$wlpointer"
wl_start_settings "$settings"
wl_close "$help_title" || e2e_fail "the help window could not be closed"
read -r wx wy ww wh < <(wl_geometry "$win")
park
read -r px py < <(wl_find_photo "$win") || e2e_fail "no photograph"
grab "$page" || e2e_fail "no screenshot of the page"
menu_height

# 1. Hovering the base-address circle opens its popup at the X11 place,
# taken in the client area.
circle "${base[@]}"
e2e_until popup_found || e2e_fail "no popup showed after hovering the base-address circle"
bx=$fx by=$fy bw=$fw bh=$fh
wl_screenshot hover-base
e2e_log "Wayland: the popup's frame at $((bx - wx)) $((by - wy - menu)) in the client area (menu bar $menu high), $((bx - px - base[0])) $((by - py - base[1])) from its circle"
dx=$((bx - wx - x11_x)) dy=$((by - wy - menu - x11_y))
((dx * dx <= 1 && dy * dy <= 1)) ||
    e2e_fail "the popup opened at $((bx - wx)) $((by - wy - menu)) in the client area, not at $x11_x $x11_y as on X11"
# Its frame is as wide at the bottom and the sides; the caption is the rest.
inset=$(((bw - client_w) / 2))
cx=$((bx + inset)) cy=$((by + bh - client_h - inset))
e2e_log "frame $inset, caption $((cy - by - inset)) high around the ${client_w}x$client_h of X11"
base_outline=$E2E_TMP/base-outline.ppm
wl_grab_area "$E2E_TMP/base-first.ppm" "$bx" "$by" "$bw" "$bh" || e2e_fail "no picture of the popup's frame"
outline "$E2E_TMP/base-first.ppm" "$base_outline"
base_at() { popup_at "$bx" "$by" "$bw" "$bh" "$base_outline"; }
base_gone() { is_page "$bx" "$by" "$bw" "$bh"; }
# 300 leaves A8 and A9 open, the five below closed; its text is kept to
# compare with later.
e2e_until base_shows cccccoo ||
    e2e_fail "the popup shows jumpers $(e2e_base_jumpers "$E2E_TMP/base.ppm" "$cx" "$cy") for 300, not cccccoo"
address "$E2E_TMP/base.ppm" "$E2E_TMP/address-300.png"

# 2. Straight from the circle into the popup: it stays; then onto the
# photograph: it closes.
inside() { wl_move $((cx + 10)) $((cy + 70)); }
inside
stays "the popup closed when the pointer moved from its circle into it" base_at
point "${bare[@]}"
e2e_until base_gone || e2e_fail "the popup stayed when the pointer left it for the photograph"

# 3. A click pins it: it stays when the pointer leaves for the photograph,
# and the ring glows, until a click on bare photograph. The glow's core is
# near white, where the ring otherwise, lit or not, is yellow at most.
ring=($((px + base[0])) $((py + base[1])) "${base[2]}" "${base[3]}")
hot() {
    wl_grab_area "$E2E_TMP/ring.ppm" "${ring[@]}" &&
        e2e_im "$E2E_TMP/ring.ppm" -fx 'min(r,min(g,b))' -threshold 80% -format '%[fx:round(mean*w*h)]' info:
}
glows() { (($(hot) >= 20)); }
(($(hot) == 0)) || e2e_fail "the idle ring has $(hot) near-white pixels"
circle "${base[@]}"
e2e_until base_at || e2e_fail "the popup did not show again after hovering its circle"
wl_click
point "${bare[@]}"
stays "the clicked popup closed when the pointer left its circle" base_at
e2e_until glows || e2e_fail "the ring of the pinned popup does not glow: $(hot) near-white pixels"
caption_active || e2e_fail "the pinned popup's caption does not show the active colours"
wl_screenshot pinned-base
wl_click
unfocused() { (($(hot) == 0)) && ! caption_active; }
e2e_until unfocused ||
    e2e_fail "a click on the photograph left the ring glowing ($(hot) near-white pixels) or the caption active"
base_at || e2e_fail "the pinned popup closed at a click on the photograph"

# 4. A click on the jumper A3 opens it: the address reads 308 now.
wl_move $((cx + 65)) $((cy + 65))
wl_click
inside
address_changed() {
    base_shows occccoo && address "$E2E_TMP/base.ppm" "$E2E_TMP/address.png" &&
        ! same_picture "$E2E_TMP/address.png" "$E2E_TMP/address-300.png"
}
e2e_until address_changed ||
    e2e_fail "after a click on A3 the jumpers show $(e2e_base_jumpers "$E2E_TMP/base.ppm" "$cx" "$cy") (not occccoo), or the address still reads 300"
wl_screenshot jumper-a3

# 5. Previous, at the bottom left, walks back to Filters in the main window;
# its Next, in the middle, walks on to the base address again.
wl_move $((cx + 34)) $((cy + client_h - 31))
wl_click
park
walked() { base_gone && popup_found; }
e2e_until walked || e2e_fail "after Previous the base-address popup stayed or no other popup showed"
filters=("$fx" "$fy" "$fw" "$fh")
filters_place="$((fx - wx)) $((fy - wy - menu))"
filters_outline=$E2E_TMP/filters-outline.ppm
wl_grab_area "$E2E_TMP/filters-first.ppm" "${filters[@]}" || e2e_fail "no picture of the Filters popup's frame"
outline "$E2E_TMP/filters-first.ppm" "$filters_outline"
wl_screenshot previous
wl_move $((fx + fw / 2)) $((fy + fh - inset - 31))
wl_click
park
back() { is_page "${filters[@]}" && base_at; }
e2e_until back || e2e_fail "after Next in the popup at ${filters[*]} it stayed or the base-address popup did not show"
wl_screenshot next

# 6. The window made smaller, as a tiling desktop or a snap to half the
# screen does: the base-address popup, shown, and the Filters popup, hidden,
# both cut off by its new edges, come back wholly inside it, moved just as
# far as they must; the hidden one shows there when opened again. Made
# larger, neither moves.
# inside_at X Y W H: where a popup there ends up in the window now.
inside_at() {
    local x=$1 y=$2
    ((x + $3 <= wx + ww)) || x=$((wx + ww - $3))
    ((y + $4 <= wy + wh)) || y=$((wy + wh - $4))
    echo "$x $y"
}
wl_stop_pointer
wl_set_output 960x800
wl_start_pointer "$wlpointer"
narrow() { read -r wx wy ww wh < <(wl_geometry "$win") && ((ww == 960 && wh == 800)); }
e2e_until narrow || e2e_fail "the main window did not take the output's new size 960x800"
((bx + bw > wx + ww)) || e2e_fail "the base-address popup at $bx..$((bx + bw)) is not cut off by 960 pixels"
((filters[0] + filters[2] > wx + ww || filters[1] + filters[3] > wy + wh)) ||
    e2e_fail "the Filters popup at ${filters[*]} is not cut off by 960x800"
read -r nbx nby < <(inside_at "$bx" "$by" "$bw" "$bh")
e2e_until popup_at "$nbx" "$nby" "$bw" "$bh" "$base_outline" ||
    e2e_fail "the shown base-address popup is not wholly inside the smaller window at $nbx $nby"
wl_screenshot narrow-base
wl_key alt+s
wl_key Down Down Return
read -r nfx nfy < <(inside_at "${filters[@]}")
e2e_until popup_at "$nfx" "$nfy" "${filters[2]}" "${filters[3]}" "$filters_outline" ||
    e2e_fail "the hidden Filters popup did not show wholly inside the smaller window at $nfx $nfy"
wl_screenshot narrow-filters
wl_stop_pointer
wl_set_output 1280x1024
wl_start_pointer "$wlpointer"
wide() { read -r wx wy ww wh < <(wl_geometry "$win") && ((ww == 1280)); }
e2e_until wide || e2e_fail "the main window did not take the output's size 1280x1024 again"
e2e_until popup_at "$nbx" "$nby" "$bw" "$bh" "$base_outline" ||
    e2e_fail "the base-address popup moved when the window got larger"
popup_at "$nfx" "$nfy" "${filters[2]}" "${filters[3]}" "$filters_outline" ||
    e2e_fail "the Filters popup moved when the window got larger"

wl_exit_from_menu "$app"
e2e_forget "$app"

# 7. Under Qt's scale factor 2, on a screen twice the size: a hovered
# filter circle opens its popup and leaving it for the photograph closes it.
wl_stop_pointer
wl_set_output 2560x2048
wl_start_pointer "$wlpointer"
s=2
QT_SCALE_FACTOR=2 wl_start_settings "$settings"
wl_close "$help_title" || e2e_fail "the help window could not be closed at scale 2"
read -r wx wy ww wh < <(wl_geometry "$win")
park
read -r px py < <(wl_find_photo "$win" 2) || e2e_fail "no photograph of 800x756 at scale 2"
grab "$page" || e2e_fail "no screenshot of the page at scale 2"
menu_height
circle "${filter1[@]}"
e2e_until popup_found || e2e_fail "no popup showed after hovering the filter circle at scale 2"
e2e_log "the filter popup's frame at $((fx - wx)) $((fy - wy - menu)) in the client area at scale 2, at $filters_place at scale 1"
wl_screenshot 2x-filters
point "${bare[@]}"
e2e_until is_page "$fx" "$fy" "$fw" "$fh" || e2e_fail "the filter popup stayed when the pointer left for the photograph at scale 2"

wl_exit_from_menu "$app"
e2e_log "ok"
