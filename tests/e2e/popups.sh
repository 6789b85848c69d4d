#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A user's walk through the highlight popups: hovering a circle opens its
# popup and leaving it for the photograph closes it again; a click pins it;
# the address typed into the pinned popup sets the drawn jumpers; the two
# "Filters" circles share one popup; the Settings menu opens a popup pinned
# and its "Next" button walks on to the following entry.
#   popups.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: popups.sh SETTINGS_BINARY}

e2e_init popups
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"


# A leave is handled as soon as the program reads it; a second without a
# close is a popup that stays. That nothing happens takes a set time to see.
stays() {
    for _ in {1..10}; do
        (($(shown "$1") == 1)) || e2e_fail "the window titled '$1' did not stay: $2"
        sleep 0.1
    done
}

# The help window opens by itself at start-up; the walk starts without it.
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"
read -r px py < <(e2e_find_photo "$win") || e2e_fail "no photograph"

# The mouse to a point of the photograph, or to the middle of a circle
# given as left top width height on it.
point() { xdotool mousemove $((px + $1)) $((py + $2)); }
circle() { point $(($1 + $3 / 2)) $(($2 + $4 / 2)); }
base=(63 296 66 29)
filter2=(72 32 113 17)
filter1=(232 32 97 17)
# The middle of the card: chips, no circle.
bare=(200 189)

# The client area of the window titled $1, as x y w h on the screen.
popup_geometry() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    [[ -n $id ]] || e2e_fail "no window titled '$1' to measure"
    e2e_geometry "$id"
}

# Text as its darkest pixels, cut to their bounding box: the same glyphs in
# the same font give the same picture whatever the background.
glyphs() { # FILE X Y W H OUT
    e2e_im "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 20% -trim +repage "$6"
}

# shows LABEL JUMPERS: a fresh screenshot, popups-LABEL.png, shows the
# popup's jumpers so.
shows() { e2e_screenshot "$1" && [[ $(e2e_base_jumpers "$E2E_ARTIFACTS/popups-$1.png" "$cx" "$cy") == "$2" ]]; }

# 1. Hovering the base-address circle opens its popup.
circle "${base[@]}"
wait_shown "Base Address" "after hovering the base-address circle"
read -r cx cy _ _ < <(popup_geometry "Base Address")
hover=$E2E_ARTIFACTS/popups-hover-base.png
# 300 leaves A8 and A9 open, the five below closed.
e2e_until shows hover-base cccccoo ||
    e2e_fail "the popup shows jumpers $(e2e_base_jumpers "$hover" "$cx" "$cy") for 300, not cccccoo"
# The edit box's "300" is the reference for the feedback later; beside it
# there is no feedback yet.
glyphs "$hover" $((cx + 23)) $((cy + 18)) 52 16 "$E2E_TMP/edit-300.png"
(($(e2e_im "$hover" -crop "66x18+$((cx + 88))+$((cy + 17))" -format '%k' info:) == 1)) ||
    e2e_fail "the feedback beside the edit box is not empty before typing"

# 1b. Keys pressed while the mouse alone opened the popup set nothing: Space
# and an address typed then leave A3 and the text alone. An arrow starts
# the keyboard's work, and the Space after it removes A4; once that shows,
# the keys before it have been handled too. Space again puts A4 back.
xdotool key space
xdotool type --delay 30 2F8
xdotool key Right space
e2e_until shows hover-keys cocccoo ||
    e2e_fail "after Space, 2F8, Right and Space over a hovered popup the jumpers show $(e2e_base_jumpers "$E2E_ARTIFACTS/popups-hover-keys.png" "$cx" "$cy"), not cocccoo"
xdotool key space
e2e_until shows hover-keys-back cccccoo || e2e_fail "Space did not put A4 back"

# 2. Leaving the circle for the photograph closes it.
point "${bare[@]}"
wait_hidden "Base Address" "after the mouse left the circle for the photograph"
e2e_screenshot left-base

# 3. A click pins it: it stays when the mouse leaves for the photograph.
circle "${base[@]}"
wait_shown "Base Address" "after hovering the base-address circle again"
xdotool click 1
point "${bare[@]}"
stays "Base Address" "the clicked popup closed when the mouse left the circle"
e2e_screenshot pinned-base

# 4. Typing an address sets the jumpers: 3F8 opens all seven; 305 cannot
# be set exactly, so the feedback reads 300 and A3 to A7 close again.
read -r cx cy _ _ < <(popup_geometry "Base Address")
typed=$E2E_ARTIFACTS/popups-typed-305.png
type_address() {
    xdotool mousemove $((cx + 48)) $((cy + 25)) click 1
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
}
type_address 3F8
e2e_until shows typed-3f8 ooooooo ||
    e2e_fail "after typing 3F8 the jumpers show $(e2e_base_jumpers "$E2E_ARTIFACTS/popups-typed-3f8.png" "$cx" "$cy"), not all open"
type_address 305
feedback_is_300() {
    glyphs "$typed" $((cx + 88)) $((cy + 17)) 66 18 "$E2E_TMP/feedback.png"
    [[ $(e2e_im "$E2E_TMP/feedback.png" -format '%wx%h' info:) == \
        $(e2e_im "$E2E_TMP/edit-300.png" -format '%wx%h' info:) ]] || return 1
    (($(e2e_im "$E2E_TMP/feedback.png" "$E2E_TMP/edit-300.png" -compose difference -composite \
        -format '%[fx:round(mean*w*h)]' info:) <= 4))
}
reads_300() { shows typed-305 cccccoo && feedback_is_300; }
e2e_until reads_300 || true
[[ $(e2e_base_jumpers "$typed" "$cx" "$cy") == cccccoo ]] ||
    e2e_fail "after typing 305 the jumpers show $(e2e_base_jumpers "$typed" "$cx" "$cy"), not cccccoo"
feedback_is_300 || e2e_fail "after typing 305 the feedback does not read 300 like the edit box did"

# 5. Both "Filters" circles are served by one popup.
circle "${filter2[@]}"
wait_shown Filters "after hovering the left filter circle"
stays Filters "one popup for the left filter circle"
circle "${filter1[@]}"
wait_shown Filters "after hovering the right filter circle"
stays Filters "one popup for the right filter circle"
e2e_screenshot filters

# 6. Settings > IRQ from the keyboard opens the IRQ popup pinned.
e2e_open_menu "$win" "$app" alt+s Settings
xdotool key i
wait_shown IRQ "after choosing Settings > IRQ"
point "${bare[@]}"
# The filter circles were left too, so their popup goes.
wait_hidden Filters "after the mouse left the filter circle"
stays IRQ "the popup opened from the menu closed when the mouse moved over the photograph"
e2e_screenshot irq-pinned

# 7. Its "Next" button, centred in the bottom row, walks on to Filters.
read -r cx cy cw ch < <(popup_geometry IRQ)
xdotool mousemove $((cx + cw / 2)) $((cy + ch - 31)) click 1
wait_hidden IRQ "after its Next button was clicked"
wait_shown Filters "after Next in the IRQ popup"
stays Filters "the popup opened by Next"
e2e_screenshot next-filters

e2e_log "ok"
