#!/usr/bin/env bash
# ./scripts/run as a new user runs it, in a fresh copy of the source tree (the files git knows,
# as a clone has them): it builds the program and nothing else (no test, benchmark or
# GoogleTest), then starts it. The program runs headless and is stopped by its process id.
# Usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=
# The program saves its settings beside itself when it is ended: wait for that before removing
# the tree, or the save may add a file to a folder that rm is removing.
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v git >/dev/null || fail "git is missing (Debian package git)"

tree=$work/tree
source "$(dirname "$0")/../support/copy_tree.sh"
copy_tree "$source_dir" "$tree"
[ ! -e "$tree/build" ] || fail "the copy has a build folder already"

QT_QPA_PLATFORM=offscreen "$tree/scripts/run" >"$work/run.log" 2>&1 &
pid=$!
# scripts/run ends by becoming the program: wait for that, as long as a slow build may take.
program=$tree/build/tarnel
for _ in $(seq 6000); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && break
    kill -0 "$pid" 2>/dev/null || fail "scripts/run ended before starting the program: $(tail -20 "$work/run.log")"
    sleep 0.2
done
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "scripts/run did not start $program in 20 minutes"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended at start: $(tail -20 "$work/run.log")"

built=$(cd "$tree/build" && find . -path ./CMakeFiles -prune -o -type f -perm -u+x -print | sort)
[ "$built" = "./tarnel" ] || fail "scripts/run built programs it does not run: $(echo $built)"
libraries=$(cd "$tree/build" && find . -name 'libgtest*' -o -name 'libgmock*' -o -name 'libbenchmark*')
[ -z "$libraries" ] || fail "scripts/run built GoogleTest or Google Benchmark: $libraries"
echo "ok: scripts/run built only $program and started it"
