#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the source tree the way Debian does
# (dpkg-buildpackage -us -uc -b, its unit tests included), checks it with lintian --pedantic and
# checks that the build used nothing beyond its declared build dependencies. The packages are
# left in OUT_DIR for the install and reproducibility tests.
# Usage: build_package.sh SOURCE_DIR OUT_DIR VERSION
set -euo pipefail
source_dir=$(cd "$1" && pwd)
out=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../reproducible/vary.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Some unit tests run the program as another user, who must reach the build folder.
chmod 755 "$work"

copy_tree "$source_dir" "$work/tarnel"
unset SOURCE_DATE_EPOCH
# The build finds only the programs of the packages it may use.
"$here/check_build_deps.py" path-dir "$work/tarnel" "$work/path"
(cd "$work/tarnel" && DEB_BUILD_OPTIONS="parallel=$(nproc)" \
    run_plain "PATH=$work/path dpkg-buildpackage -us -uc -b >../build.log 2>&1") ||
    fail "dpkg-buildpackage failed: $(tail -n 30 "$work/build.log")"
ran=$(grep -Eo 'tests passed, 0 tests failed out of [0-9]+' "$work/build.log") ||
    fail "the build ran no unit tests"
echo "ok: dpkg-buildpackage built the package; its unit tests: ${ran#tests passed, 0 tests failed out of } passed"

deb=$work/tarnel_${version}_amd64.deb
dbgsym=$work/tarnel-dbgsym_${version}_amd64.deb
[ -s "$deb" ] && [ -s "$dbgsym" ] || fail "no tarnel_${version}_amd64.deb (changelog and project version differ?): $(ls "$work")"
# lintian as Debian's archive would run it, its own configuration files ignored; any error,
# warning or pedantic remark fails.
findings=$(lintian --no-cfg --pedantic --fail-on error,warning,pedantic --tag-display-limit 0 \
    "$deb" "$dbgsym" 2>&1) || fail "lintian --pedantic: $(grep -v '^running with root' <<<"$findings")"
echo "ok: $(basename "$deb") and its debug symbols are lintian --pedantic clean"

"$here/check_build_deps.py" files "$work/tarnel" "$work/tarnel/obj-x86_64-linux-gnu"

mkdir -p "$out"
rm -f "$out"/*.deb
cp "$deb" "$dbgsym" "$out/"
