#!/bin/sh
# Runs one test with a print server of its own: a private cupsd (own configuration, socket and
# spool in a temporary folder) offering one queue, TarnelQueue, that prints nowhere the test can
# reach. CUPS_SERVER leads to it and TARNEL_TEST_QUEUE names the queue; the server is stopped by
# its process id afterwards. Run inside sealed_run.sh.
#   with_print_queue.sh COMMAND [ARGS...]
set -u
fail() {
    echo "with_print_queue: $*" >&2
    exit 1
}
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin lpstat; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian package cups)"
done
ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
[ -e /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] ||
    fail "the queue's driver is missing (Debian package printer-driver-cups-pdf)"

dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-queue.XXXXXX") || exit 1
mkdir -p "$dir/etc" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
chmod -R 755 "$dir"
socket=$dir/cups.sock
cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel warn
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dir/etc/cups-files.conf" <<EOF
SystemGroup root lpadmin
Sandboxing Relaxed
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
EOF

/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/cupsd.out" 2>&1 &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$dir"
}
export CUPS_SERVER="$socket"
tries=0
until lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
    tries=$((tries + 1))
    if [ $tries -ge 200 ] || ! kill -0 "$server" 2>/dev/null; then
        cat "$dir/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
        stop
        fail "cupsd did not start"
    fi
    sleep 0.05
done
export TARNEL_TEST_QUEUE=TarnelQueue
if ! /usr/sbin/lpadmin -p "$TARNEL_TEST_QUEUE" -v cups-pdf:/ -m "$ppd" -E >"$dir/lpadmin" 2>&1 ||
    ! /usr/sbin/lpadmin -d "$TARNEL_TEST_QUEUE" >>"$dir/lpadmin" 2>&1; then
    cat "$dir/lpadmin" >&2
    stop
    fail "lpadmin could not add the queue"
fi

"$@"
status=$?
stop
exit $status
