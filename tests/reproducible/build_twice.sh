#!/usr/bin/env bash
# Builds one edition twice from clean copies of the source tree and checks that the outputs are
# the same bytes. The second build differs from the first wherever a careless build would leak
# into its outputs: a folder path of another length, other file dates, a clock some days ahead,
# another time zone, locale and umask. Both get the last commit's date as SOURCE_DATE_EPOCH, as
# every build of that commit does, through the CMake option rather than the environment, which
# scripts/build-windows and scripts/run do not set either.
# Usage: build_twice.sh SOURCE_DIR linux|windows
set -euo pipefail
source_dir=$(cd "$1" && pwd)
edition=$2
case "$edition" in
    linux)
        options=(-DTARNEL_WERROR=ON -DTARNEL_TESTS=OFF -DTARNEL_BENCH=OFF)
        target=tarnel
        outputs=(tarnel)
        ;;
    windows)
        options=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
                 -DTARNEL_WERROR=ON -DTARNEL_TESTS=OFF)
        target=windows-packages
        outputs=(tarnel.exe tarnel-1.10-windows.zip tarnel-1.10-setup.exe)
        ;;
    *) echo "usage: build_twice.sh SOURCE_DIR linux|windows" >&2; exit 2 ;;
esac
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v faketime >/dev/null || fail "faketime is missing (Debian package faketime)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tracked files as they are in the work tree (uncommitted changes included), no build folder.
copy_tree() {
    mkdir -p "$1"
    git -C "$source_dir" ls-files -z --cached | (cd "$source_dir" && tar --null -T - \
        --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
}
options+=(-DTARNEL_SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct)")
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CCACHE_DIR
first=$work/a
second=$work/second-build-in-a-folder-with-a-longer-name
copy_tree "$first"
copy_tree "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +

build() {
    cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER= "${options[@]}" >build.log 2>&1 &&
        cmake --build build --target "$target" -j "$(nproc)" >>build.log 2>&1 ||
        fail "the build in $PWD failed: $(tail -n 20 build.log)"
}
(cd "$first" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 build)
# The clock runs ahead; the files' dates as they are (NO_FAKE_STAT).
(cd "$second" && umask 077 && TZ=Pacific/Auckland LC_ALL=C NO_FAKE_STAT=1 \
    faketime -f '+3d' bash -c "$(declare -p options target; declare -f fail build); build")

for output in "${outputs[@]}"; do
    a=$first/build/$output b=$second/build/$output
    [ -s "$a" ] && [ -s "$b" ] || fail "$output was not built"
    cmp -s "$a" "$b" ||
        fail "$output differs between the two builds ($(cmp -l "$a" "$b" | wc -l) bytes; first at $(cmp "$a" "$b" | awk '{print $5}'))"
    echo "ok: $output is the same in both builds ($(stat -c %s "$a") bytes)"
done
