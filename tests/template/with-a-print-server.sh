#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command beside a print server of its own: cupsd with its own
# configuration folder, socket and port, holding a PDF printer (cups-pdf)
# that writes into a folder of this run, a second one whose queue is
# stopped and a third that refuses every job. The command sees CUPS_SERVER
# set to this server alone, and SETTINGS_TEST_PRINTER (the default),
# SETTINGS_TEST_STOPPED_PRINTER, SETTINGS_TEST_FORBIDDEN_PRINTER and
# SETTINGS_TEST_PRINTED (the folder the printed files land in). The system's
# own print server, if any, is neither used nor touched.
#   with-a-print-server.sh COMMAND [ARGUMENT...]
# Exits 77 (skipped) where the server cannot be had: cups-pdf runs as root
# only.
set -euo pipefail
(($# > 0)) || { echo "usage: with-a-print-server.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
skip() { echo "skipped: $*" >&2; exit 77; }
((EUID == 0)) || skip "the PDF printer's backend runs only for root"
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[[ -x $cupsd && -x /usr/lib/cups/backend/cups-pdf && -x $(command -v lpadmin || echo none) ]] ||
    skip "cupsd, lpadmin or cups-pdf is missing (scripts/install-deps test)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[[ -r $ppd ]] || skip "no $ppd"

tmp=$(mktemp -d /tmp/settings-cups.XXXXXX)
chmod 755 "$tmp"
queue=settings-test-$$
# cups-pdf reads its settings for the device cups-pdf:/QUEUE from a file of
# that name in /etc/cups only; this one is ours alone and goes with us.
pdfconf=/etc/cups/cups-pdf-$queue.conf
pid=
cleanup() {
    [[ -z $pid ]] || { kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; }
    rm -f "$pdfconf"
    rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -p "$tmp/root" "$tmp/spool" "$tmp/cache" "$tmp/state" "$tmp/log" "$tmp/out" "$tmp/pdfspool" "$tmp/gstmp"
chmod 1777 "$tmp/out" "$tmp/gstmp"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
socket=$tmp/cups.sock
cat >"$tmp/root/cups-files.conf" <<EOF
ServerRoot $tmp/root
RequestRoot $tmp/spool
CacheDir $tmp/cache
StateDir $tmp/state
TempDir $tmp/spool
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
EOF
cat >"$tmp/root/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
Listen $socket
LogLevel info
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Location /admin>
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$pdfconf" <<EOF
Out $tmp/out
Spool $tmp/pdfspool
GSTmp $tmp/gstmp
Log $tmp/log
AnonDirName $tmp/out
UserPrefix
Grp root
EOF

"$cupsd" -f -c "$tmp/root/cupsd.conf" -s "$tmp/root/cups-files.conf" &
pid=$!
export CUPS_SERVER=$socket
for _ in $(seq 600); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/log/error_log" >&2 || true; skip "cupsd did not start"; }
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { cat "$tmp/log/error_log" >&2 || true; echo "cupsd never answered" >&2; exit 1; }

# The PostScript that cups-pdf takes is made with Cairo, as Debian advises
# for its PDF queue: the other renderers keep the page's look but lose its
# words.
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o media=A4 -o pdftops-renderer-default=pdftocairo
lpadmin -p "$queue-stopped" -E -v "cups-pdf:/$queue" -P "$ppd"
cupsdisable -r "paper jam in tray 2" "$queue-stopped"
# Looks ready, and refuses the job itself when it comes: over its quota of
# one kilobyte a day with the held job it has.
lpadmin -p "$queue-forbidden" -E -v "cups-pdf:/$queue" -P "$ppd" -o job-k-limit=1 -o job-quota-period=86400
head -c 4096 /dev/zero | tr '\0' x | lp -d "$queue-forbidden" -H hold -t "a held job" >/dev/null
lpadmin -d "$queue"

export SETTINGS_TEST_PRINTER=$queue SETTINGS_TEST_STOPPED_PRINTER=$queue-stopped \
    SETTINGS_TEST_FORBIDDEN_PRINTER=$queue-forbidden SETTINGS_TEST_PRINTED=$tmp/out
rc=0
"$@" || rc=$?
if ((rc != 0 && rc != 77)); then
    echo "--- the print server's log:" >&2
    tail -n 40 "$tmp/log/error_log" >&2 || true
fi
exit "$rc"
