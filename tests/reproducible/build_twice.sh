#!/usr/bin/env bash
# Builds one edition twice from clean copies of the source tree and checks that the outputs are
# the same bytes. The second build differs from the first wherever a careless build would leak
# into its outputs: a folder path of another length, other file dates, a clock some days ahead,
# another time zone, locale and umask. The Windows packages of both get the last commit's date,
# as every build of that commit does, through the CMake option rather than the environment, which
# scripts/build-windows does not set either.
# Usage: build_twice.sh SOURCE_DIR linux|windows
set -euo pipefail
source_dir=$(cd "$1" && pwd)
edition=$2
source "$(dirname "$0")/vary.sh"
case "$edition" in
    linux)
        options=(-DTARNEL_WERROR=ON -DTARNEL_BENCH=OFF -DTARNEL_TESTS=OFF)
        target=tarnel
        outputs=(tarnel)
        ;;
    windows)
        options=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
                 -DTARNEL_WERROR=ON -DTARNEL_TESTS=OFF
                 -DTARNEL_SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct)")
        target=windows-packages
        outputs=(tarnel.exe tarnel-1.10-windows.zip tarnel-1.10-setup.exe)
        ;;
    *) echo "usage: build_twice.sh SOURCE_DIR linux|windows" >&2; exit 2 ;;
esac
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v faketime >/dev/null || fail "faketime is missing (Debian package faketime)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
first=$work/a
second=$work/$SECOND_FOLDER_NAME
copy_tree "$source_dir" "$first"
copy_tree "$source_dir" "$second"
redate_tree "$second"

build="cmake -S . -B build -G Ninja $(printf '%q ' "${options[@]}") >build.log 2>&1 &&
    cmake --build build --target $target -j $(nproc) >>build.log 2>&1"
(cd "$first" && run_plain "$build") || fail "the first build failed: $(tail -n 20 "$first/build.log")"
(cd "$second" && run_varied "$build") || fail "the second build failed: $(tail -n 20 "$second/build.log")"

status=0
for output in "${outputs[@]}"; do
    same_bytes "$first/build/$output" "$second/build/$output" "$output" || status=1
done
exit $status
