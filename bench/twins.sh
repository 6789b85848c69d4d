# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034 # sets the caller's variables
# The arguments both start-up scripts take, [-n COUNT] [SETTINGS_TWIN
# BARE_TWIN], into count, settings and bare. Sourced; the caller sets here
# (its folder), count (the default) and usage.
if [[ ${1:-} == -n ]]; then
    count=${2:?usage: $usage}
    shift 2
fi
settings=${1:-$here/../build/bench/bin/bench_startup_settings}
bare=${2:-$here/../build/bench/bin/bench_startup_bare}
for bin in "$settings" "$bare"; do
    [[ -x $bin ]] || { echo "no executable $bin; build bench_startup_settings and bench_startup_bare" >&2; exit 2; }
done
