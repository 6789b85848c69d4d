#!/usr/bin/env bash
# Saving the jumper sheet as a person does: Ctrl+S in the main window opens
# the save dialog, a typed path and Enter save it, and the file is a
# one-page PDF; the program then offers to open it, and No leaves it be.
#   sheet.sh SETTINGS_BINARY
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
settings=${1:?usage: sheet.sh SETTINGS_BINARY}

e2e_init sheet
# The dialog opens in the documents folder: a private one.
export HOME=$E2E_TMP/home
mkdir -p "$HOME/Documents"
e2e_start_display 1280x1024x24

e2e_start_settings "$settings"
e2e_close "Instructions for Settings utility" || e2e_fail "the help window could not be closed"

target="$E2E_TMP/my card.pdf"
xdotool windowactivate --sync "$win" key ctrl+s
dialog=$(e2e_wait_window "Save Jumper Sheet" "$app") || e2e_fail "Ctrl+S opened no save dialog"
e2e_screenshot dialog
# The suggested name is selected in the name box: typing replaces it.
xdotool windowactivate --sync "$dialog" key ctrl+a
xdotool type --delay 20 "$target"
xdotool key Return

e2e_until test -s "$target" || e2e_fail "no file at $target"
info=$(pdfinfo "$target") || e2e_fail "not a PDF: $(head -c 64 "$target" | od -c | head -2)"
grep -Eq '^Pages: +1$' <<<"$info" || e2e_fail "not one page: $info"
pdftotext "$target" - | grep -q "Jumper settings" || e2e_fail "the PDF does not say what it is"

# The program offers to open the file; No closes the offer.
box=$(e2e_wait_window "Save Jumper Sheet" "$app") || e2e_fail "no word that the sheet was saved"
e2e_screenshot saved
xdotool windowactivate --sync "$box" key n
wait_hidden "Save Jumper Sheet" "No did not close the offer to open the sheet"
[[ -z $(find "$E2E_TMP" -maxdepth 1 -name '*.pdf' ! -name 'my card.pdf') ]] || e2e_fail "stray files beside the sheet"
e2e_log "ok"
