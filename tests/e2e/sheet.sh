#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Saving the jumper sheet as a person does: Ctrl+S in the main window opens
# the save dialog, a typed path and Enter save it, and the file is a
# one-page PDF; the program then offers to open it, and No leaves it be.
# Ctrl+P opens the print dialog above the popup, and Escape prints nothing.
#   sheet.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: sheet.sh SETTINGS_BINARY}

e2e_init sheet
# No print server: the print dialog opens all the same, and nothing is sent.
export CUPS_SERVER=$E2E_TMP/no-print-server.sock
# The dialog opens in the documents folder: a private one.
export HOME=$E2E_TMP/home
mkdir -p "$HOME/Documents"
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"

# A popup open, which stays on top of other windows: the dialog and every
# question must come above it.
e2e_open_menu "$win" "$app" alt+s Settings
xdotool key b
popup=$(e2e_wait_window "Base Address" "$app") || e2e_fail "Settings > Base Address opened no popup"

# stacked_above ID: the window is above the popup in the window manager's
# stacking order (bottom to top).
stacked_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' |
        while read -r id; do printf '%d\n' "$id"; done)
    awk -v a="$1" -v p="$popup" '$0 == a { at = NR } $0 == p { under = NR } END { exit !(at && under && at > under) }' \
        <<<"$order"
}
# above_popup TITLE WHAT [NOT]: waits for a shown window so titled (other
# than NOT) and for it to be stacked above the popup; its id in shown_id.
another_shown() {
    shown_id=$(xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1)
    [[ -n $shown_id ]]
}
above_popup() {
    e2e_until another_shown "$1" "${3:-}" || e2e_fail "no $2"
    e2e_until stacked_above "$shown_id" || {
        e2e_log "stacking: $(xprop -root _NET_CLIENT_LIST_STACKING); window $shown_id, popup $popup"
        e2e_fail "the $2 is under the Base Address popup"
    }
}

target="$E2E_TMP/my card.pdf"
: >"$target"
xdotool windowactivate --sync "$win" key ctrl+s
above_popup "Save Jumper Sheet" "save dialog"
dialog=$shown_id
e2e_screenshot dialog
# The suggested name is selected in the name box: typing replaces it.
xdotool windowactivate --sync "$dialog" key ctrl+a
xdotool type --delay 20 "$target"
xdotool key Return
# The file is there already: the dialog asks before replacing it.
above_popup "Save Jumper Sheet" "question whether to replace the file" "$dialog"
e2e_screenshot replace
xdotool windowactivate --sync "$shown_id" key y

e2e_until test -s "$target" || e2e_fail "no file at $target"
info=$(pdfinfo "$target") || e2e_fail "not a PDF: $(head -c 64 "$target" | od -c | head -2)"
grep -Eq '^Pages: +1$' <<<"$info" || e2e_fail "not one page: $info"
pdftotext "$target" - | grep -q "Jumper settings" || e2e_fail "the PDF does not say what it is"

# The program offers to open the file; No closes the offer.
wait_hidden_id() { ! xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$dialog"; }
e2e_until wait_hidden_id || e2e_fail "the save dialog stayed open"
above_popup "Save Jumper Sheet" "word that the sheet was saved"
box=$shown_id
e2e_screenshot saved
xdotool windowactivate --sync "$box" key n
wait_hidden "Save Jumper Sheet" "No did not close the offer to open the sheet"
[[ -z $(find "$E2E_TMP" -maxdepth 1 -name '*.pdf' ! -name 'my card.pdf') ]] || e2e_fail "stray files beside the sheet"

xdotool windowactivate --sync "$win" key ctrl+p
above_popup "Print Jumper Sheet" "print dialog"
e2e_screenshot print
xdotool windowactivate --sync "$shown_id" key Escape
wait_hidden "Print Jumper Sheet" "Escape did not close the print dialog"
e2e_log "ok"
