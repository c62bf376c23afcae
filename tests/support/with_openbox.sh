#!/bin/sh
# Runs a command on the display it is given with openbox managing its windows, as on a desktop:
# some of Qt's X11 behaviour shows only under a window manager. openbox is stopped by its process
# id afterwards.
#   with_openbox.sh COMMAND [ARGS...]
set -eu
config=$(mktemp -d)
HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$config"' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "with_openbox.sh: openbox did not start" >&2
        cat "$config/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
