#!/usr/bin/env bash
# Builds the Debian package a second time, as another builder would (a folder of another length,
# other file dates, a clock days ahead, another time zone, locale and umask, no tests), and
# checks that the package and its debug symbols are the same bytes as the package test's.
# Usage: rebuild_package.sh SOURCE_DIR FIRST_DIR VERSION
set -euo pipefail
source_dir=$(cd "$1" && pwd)
first=$(cd "$2" && pwd)
version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../reproducible/vary.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v faketime >/dev/null || fail "faketime is missing (Debian package faketime)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree=$work/$SECOND_FOLDER_NAME/tarnel
copy_tree "$source_dir" "$tree"
redate_tree "$tree"
unset SOURCE_DATE_EPOCH
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" DEB_BUILD_PROFILES=nocheck \
    run_varied "dpkg-buildpackage -us -uc -b >../build.log 2>&1") ||
    fail "dpkg-buildpackage failed: $(tail -n 30 "$tree/../build.log")"
status=0
for name in tarnel tarnel-dbgsym; do
    deb=${name}_${version}_amd64.deb
    same_bytes "$first/$deb" "$tree/../$deb" "$deb" || status=1
done
exit $status
