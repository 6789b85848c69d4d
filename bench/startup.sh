#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the program against a bare Qt window, in alternating pairs on
# a private X display with a window manager, as the window tests run it.
#   bench/startup.sh [-n PAIRS] [SETTINGS_TWIN BARE_TWIN]
# The twins are bench_startup_settings and bench_startup_bare, by default
# from build/bench/bin; build them in Release first. Prints each pair and
# the medians of the ratios, which mean the same on a slow or busy machine.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$here/../tests/e2e/lib.sh"

count=15
usage="startup.sh [-n PAIRS] [SETTINGS_TWIN BARE_TWIN]"
# shellcheck source-path=SCRIPTDIR source=twins.sh
source "$here/twins.sh"
pairs=$count

e2e_init startup-bench
e2e_start_display 1280x1024x24

# run NAME BINARY: one start-up; its line of figures on stdout.
run() {
    local line
    # The launch to the microsecond: the kernel notes a process start only
    # to the clock tick, which alone moves a 50 ms figure by 10%.
    line=$(STARTUP_LAUNCHED_US=${EPOCHREALTIME/[.,]/} timeout 60 "$2" 2>>"$E2E_TMP/$1.log") ||
        e2e_fail "$1 ended with an error: '$line'"
    # Let the window manager forget the window before the next start.
    sleep 0.3
    echo "$line"
}

# One pair first, unreported: the first start pays for cold files and fonts.
run settings "$settings" >/dev/null
run bare "$bare" >/dev/null

results=$E2E_TMP/results
for ((i = 1; i <= pairs; i++)); do
    # Alternate which goes first, so that neither always follows the other.
    if ((i % 2)); then
        s=$(run settings "$settings")
        b=$(run bare "$bare")
    else
        b=$(run bare "$bare")
        s=$(run settings "$settings")
    fi
    echo "$i $s $b" >>"$results"
done

# Fields: pair, then settings' first_paint help_shown maxrss main help_paint,
# then bare's first_paint - maxrss main -.
awk '
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function spread(a, n,   i, lo, hi) {
    lo = hi = a[1]
    for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
    return sprintf("%.2f-%.2f", lo, hi)
}
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    printf "%4s %10s %10s %6s %11s %11s %6s %10s %9s %9s\n", "pair", "paint ms", "bare ms", "ratio",
        "mem KiB", "bare KiB", "ratio", "help +ms", "main ms", "bare main"
}
{
    n++
    fp[n] = $2; bfp[n] = $7; r[n] = $2 / $7
    mem[n] = $4; bmem[n] = $9; mr[n] = $4 / $9
    help[n] = $3 - $2; hp[n] = $6 - $3
    sm[n] = $5; bm[n] = $10
    # The same paint from main on: no library loading.
    fm[n] = $2 - $5; bfm[n] = $7 - $10; rm[n] = fm[n] / bfm[n]
    printf "%4d %10.1f %10.1f %6.2f %11d %11d %6.2f %10.1f %9.1f %9.1f\n", $1, fp[n], bfp[n], r[n],
        mem[n], bmem[n], mr[n], help[n], sm[n], bm[n]
}
END {
    # Spreads first: median() sorts in place.
    rs = spread(r, n); mrs = spread(mr, n); hs = spread(help, n); rms = spread(rm, n)
    mfp = median(fp, n); mbfp = median(bfp, n); mmem = median(mem, n); mbmem = median(bmem, n)
    mr_ = median(r, n); mmr = median(mr, n); mh = median(help, n); mhp = median(hp, n)
    msm = median(sm, n); mbm = median(bm, n); mfm = median(fm, n); mbfm = median(bfm, n); mrm = median(rm, n)
    printf "\nmedians of %d pairs (times from the launch, to the microsecond;\n", n
    printf "main ms: when main was reached; help +ms: help window shown after the first paint)\n"

    printf "  first paint       %7.1f ms vs bare %7.1f ms  ratio %.3f (range %s)  target <= 1.12: %s\n",
        mfp, mbfp, mr_, rs, verdict(mr_ <= 1.12)
    printf "  peak memory       %7d KiB vs bare %7d KiB ratio %.3f (range %s)  target <= 1.12: %s\n",
        mmem, mbmem, mmr, mrs, verdict(mmr <= 1.12)
    printf "  help shown        %7.1f ms after the first paint (range %s ms)  target <= 110 ms: %s\n",
        mh, hs, verdict(mh <= 110)
    printf "  help painted      %7.1f ms after it was shown\n", mhp
    printf "  main reached at   %7.1f ms vs bare %7.1f ms\n", msm, mbm
    printf "  first paint from main %5.1f ms vs bare %7.1f ms  ratio %.3f (range %s)\n", mfm, mbfm, mrm, rms
}' "$results"
