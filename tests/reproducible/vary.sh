# Helpers for the tests that build twice and compare, sourced by them.

source "$(dirname "${BASH_SOURCE[0]}")/../support/copy_tree.sh"

# A second folder, of another length, whose files are dated otherwise than the first's.
SECOND_FOLDER_NAME=second-build-in-a-folder-with-a-longer-name
redate_tree() {
    find "$1" -exec touch -h -d '2001-02-03 04:05:06' {} +
}

# run_varied COMMAND...: runs a shell command as a second, different build would: the clock
# three days ahead (the files' dates as they are: NO_FAKE_STAT), another time zone, locale and
# umask. The first build runs with plain_run.
run_varied() {
    (umask 077 && TZ=Pacific/Auckland LC_ALL=C NO_FAKE_STAT=1 faketime -f '+3d' bash -ec "$1")
}
run_plain() {
    (umask 022 && TZ=UTC LC_ALL=C.UTF-8 bash -ec "$1")
}

# same_bytes FIRST SECOND NAME: fails unless the two files are the same bytes.
same_bytes() {
    [ -s "$1" ] && [ -s "$2" ] || { echo "FAIL: $3 was not built" >&2; return 1; }
    if ! cmp -s "$1" "$2"; then
        echo "FAIL: $3 differs between the two builds ($(cmp -l "$1" "$2" | wc -l) bytes;" \
            "first at $(cmp "$1" "$2" | awk '{print $5}'))" >&2
        return 1
    fi
    echo "ok: $3 is the same in both builds ($(stat -c %s "$1") bytes)"
}
