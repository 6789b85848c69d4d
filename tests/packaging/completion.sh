#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed bash completion, loaded as bash-completion loads it: Tab
# offers the options, the IRQs the card has, none for the filters, and PDF
# and PNG files for the sheet.
#   completion.sh STAGE COMMAND
set -uo pipefail
stage=${1:?usage: completion.sh STAGE COMMAND}
command=${2:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "skipped: no $framework (scripts/install-deps test)" >&2; exit 77; }
file=$stage/share/bash-completion/completions/$command
[[ -r $file ]] || fail "no completion at $file"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/card.pdf" "$tmp/card.png" "$tmp/notes.txt"
mkdir "$tmp/cards"

# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1090
source "$file"
function=$(complete -p "$command" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[[ -n $function ]] || fail "the file completes no $command"

# offered LINE: what Tab offers at the end of LINE, sorted, one a line.
offered() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

check() {
    local got
    got=$(offered "$1" | tr '\n' ' ')
    [[ $got == "$2 " ]] || fail "after '$1' Tab offers '$got', not '$2'"
}
check "$command --" "--base --filters --help --irq --print --sheet --version"
check "$command --s" "--sheet"
check "$command --sheet a.pdf --i" "--irq"
check "$command --sheet a.pdf --irq " "10 11 12 14 15 3 4 5 6 7 9 none"
check "$command --sheet a.pdf --irq 1" "10 11 12 14 15"
check "$command --sheet a.pdf --filters " "none"
check "$command --sheet a.pdf --base " ""
check "$command --sheet $tmp/" "$tmp/card.pdf $tmp/card.png $tmp/cards"
echo "ok: the completion offers what the command takes"
