# Sourced by the tests that work on a fresh copy of the source tree.

# copy_tree SOURCE_DIR DEST: the tracked files as they are in the work tree (uncommitted changes
# included), as a clone has them, and no build folder.
copy_tree() {
    mkdir -p "$2"
    git -C "$1" ls-files -z --cached --others --exclude-standard | (cd "$1" && tar --null -T - --ignore-failed-read -cf - \
        2>/dev/null) | tar -xf - -C "$2"
}
