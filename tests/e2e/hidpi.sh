#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a dense screen, under Qt's scale factor 2, the page keeps its layout at
# twice the size and draws in the screen's own pixels: the glow of the
# base-address ring and the photograph beneath it change within every 2 x 2
# block, where a picture made at the logical size and enlarged repeats each
# pixel four times; the popup's jumpers have round pins of the dense pixels.
# The page and an open popup are kept as screenshots at both densities.
#   hidpi.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: hidpi.sh SETTINGS_BINARY}

e2e_init hidpi

# The base-address circle on the photograph: left top width height.
base=(63 296 66 29)

# uniform_blocks FILE X Y W H [ring]: "uniform total" over the 2 x 2 blocks of
# the area from X Y on. With ring, only the blocks on the slopes of the
# ellipse filling the area, away from its peak at radius 0.875: there the
# glow changes by several levels from one device pixel to the next.
uniform_blocks() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 mode=${6:-all}
    e2e_im "$file" -crop "${w}x$h+$x+$y" +repage -depth 8 txt:- | awk -v w="$w" -v h="$h" -v mode="$mode" '
        NR > 1 { split($1, at, /[,:]/); p[at[1], at[2]] = $3 }
        END {
            for (y = 0; y + 1 < h; y += 2)
                for (x = 0; x + 1 < w; x += 2) {
                    if (mode == "ring") {
                        u = (x + 0.5) * 2 / (w - 1) - 1; v = (y + 0.5) * 2 / (h - 1) - 1
                        r = sqrt(u * u + v * v); d = r - 0.875
                        if (r < 0.79 || r > 0.98 || (d < 0 ? -d : d) < 0.02) continue
                    }
                    total++
                    c = p[x, y]
                    if (p[x + 1, y] == c && p[x, y + 1] == c && p[x + 1, y + 1] == c) uniform++
                }
            print uniform + 0, total + 0
        }'
}

# visit SCALE SCREEN: the program on a screen of that size under that scale
# factor, up to the page and the base-address popup; screenshots named after
# the scale. Leaves px py (the photograph) and cx cy (the popup's client
# area) on the screen, and the program running as $app.
visit() {
    local scale=$1 win
    e2e_start_display "$2"
    QT_SCALE_FACTOR=$scale e2e_spawn "$settings"
    app=$E2E_PID
    win=$(e2e_wait_window Setup "$app") || e2e_fail "no window titled Setup appeared at scale $scale"
    e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed at scale $scale"
    read -r px py < <(e2e_find_photo "$win" "$scale") ||
        e2e_fail "no photograph of $((400 * scale))x$((378 * scale)) at scale $scale"
    e2e_screenshot "${scale}x-page"
    xdotool mousemove $((px + (base[0] + base[2] / 2) * scale)) $((py + (base[1] + base[3] / 2) * scale))
    wait_shown "Base Address" "after hovering the base-address circle at scale $scale"
    local id
    id=$(xdotool search --onlyvisible --name '^Base Address$' | head -n 1)
    read -r cx cy _ _ < <(e2e_geometry "$id")
    e2e_until jumpers_drawn || e2e_fail "the popup's jumpers were not drawn at scale $scale"
}

# The jumpers are drawn once the panel is: A8 open, its pins yellow.
jumpers_drawn() {
    e2e_screenshot "${scale}x-popup" &&
        [[ $(e2e_pixel "$E2E_ARTIFACTS/hidpi-${scale}x-popup.png" $((cx + 149 * scale)) $((cy + 60 * scale))) == ffff00 ]]
}

# Ends the program, then its display, before the next visit.
leave() {
    local pid
    kill -TERM -- "-$app" 2>/dev/null || true
    e2e_wait_exit "$app" || e2e_fail "the program did not end at TERM"
    e2e_forget "$app"
    for pid in "${E2E_PIDS[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
    # A grace before SIGKILL, not a check.
    e2e_until -t 10 e2e_sessions_ended || true
    for pid in "${E2E_PIDS[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    E2E_PIDS=()
    unset DISPLAY
}

# For comparison by eye, the page and the popup as they have always been.
visit 1 1280x1024x24
leave

visit 2 2560x2048x24
page=$E2E_ARTIFACTS/hidpi-2x-page.png
popup=$E2E_ARTIFACTS/hidpi-2x-popup.png

# The idle ring, 132 x 58 device pixels, and the photograph's middle.
read -r uniform total < <(uniform_blocks "$page" $((px + base[0] * 2)) $((py + base[1] * 2)) $((base[2] * 2)) $((base[3] * 2)) ring)
((total > 300)) || e2e_fail "only $total blocks on the ring's slopes"
((uniform == 0)) || e2e_fail "$uniform of $total blocks on the base-address ring's slopes are one colour: an enlarged ring"
e2e_log "ring: none of $total blocks on its slopes is one colour"
read -r uniform total < <(uniform_blocks "$page" $((px + 200)) $((py + 200)) 400 300)
((uniform * 4 < total)) || e2e_fail "$uniform of $total blocks of the photograph are one colour: an enlarged photograph"
e2e_log "photograph: $uniform of $total blocks one colour"

# BaseJumper5 at (88, 48), 18 x 34 in the panel: two pins of radius 3,
# each filled by the 112 device pixels whose centres lie within 6 of its
# middle; an enlarged pin would fill 4 x 32.
pins=$(e2e_im "$popup" -crop "36x68+$((cx + 176))+$((cy + 96))" +repage -depth 8 txt:- | grep -ci '#FFFF00' || true)
((pins == 224)) || e2e_fail "BaseJumper5 shows $pins yellow pixels, not the 224 of two round pins"
e2e_log "jumpers: round pins"
e2e_log "ok"
