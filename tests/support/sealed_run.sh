#!/bin/sh
# Runs one test sealed off from the machine it runs on: a fresh private HOME with its own XDG
# folders, a print server address that leads nowhere, no session bus and no display of the user.
# With --own-display the test gets an X server of its own (Xvfb picks a free display number and
# reports it); the server is stopped by its process id afterwards.
#   sealed_run.sh [--own-display] COMMAND [ARGS...]
set -u
own_display=no
if [ "${1:-}" = "--own-display" ]; then
    own_display=yes
    shift
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-test.XXXXXX") || exit 1
mkdir -p "$dir/home/.config" "$dir/home/.local/share" "$dir/home/.local/state" \
    "$dir/home/.cache" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$dir/runtime"
export CUPS_SERVER="$dir/no-print-server"
export GSETTINGS_BACKEND=memory
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER

server=
if [ $own_display = yes ]; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
        >"$dir/xvfb.log" 2>&1 &
    server=$!
    tries=0
    until [ -s "$dir/display" ] || [ $tries -ge 200 ]; do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
        tries=$((tries + 1))
    done
    if [ ! -s "$dir/display" ]; then
        echo "sealed_run: Xvfb did not start (Debian package xvfb):" >&2
        cat "$dir/xvfb.log" >&2
        kill "$server" 2>/dev/null
        rm -rf "$dir"
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$dir/display")"
fi

"$@"
status=$?
if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
fi
rm -rf "$dir"
exit $status
