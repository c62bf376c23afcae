# Fresh minimal Debian roots, each run as the whole file system of a mount namespace of its own;
# sourced by scripts/test-in-fresh-root and scripts/build-package-in-fresh-root. Needs root.

# The URI of this machine's Debian archive (main) or security mirror (security), from its deb822
# sources, else Debian's own: debian_mirror main|security
debian_mirror() {
    local uri="" file=/etc/apt/sources.list.d/debian.sources
    [ ! -r "$file" ] || uri=$(awk -v want="$1" '
        function flush() {
            if (!found && uris != "" && ((suites ~ /-security/) == (want == "security"))) {
                print uris; found = 1
            }
            uris = ""; suites = ""
        }
        /^[ \t]*$/ { flush(); next }
        tolower($1) == "uris:" { uris = $2 }
        tolower($1) == "suites:" { $1 = ""; suites = $0 }
        END { flush() }' "$file")
    if [ -n "$uri" ]; then
        echo "$uri"
    elif [ "$1" = security ]; then
        echo http://deb.debian.org/debian-security
    else
        echo http://deb.debian.org/debian
    fi
}

# A minimal root of a release made by debootstrap (VARIANT minbase or buildd), with the package
# sources, updates and security updates a machine of that release has, and this machine's name
# servers; its debootstrap output goes to LOG, shown when it fails:
# make_fresh_root RELEASE VARIANT DIR LOG
make_fresh_root() {
    local release=$1 variant=$2 dir=$3 log=$4 mirror security
    mirror=$(debian_mirror main)
    security=$(debian_mirror security)
    rm -rf "$dir"
    debootstrap --variant="$variant" "$release" "$dir" "$mirror" >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; return 1; }
    rm -f "$dir/etc/apt/sources.list"
    cat >"$dir/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

# Runs a command with the environment given (and PATH, HOME, LANG and TERM) as the whole file
# system of a mount namespace (and a process and IPC namespace) of its own made of ROOT (pivot_root,
# not chroot: a test there that reads its program's path after making a mount namespace of its
# own still finds the program), with its own /proc, /sys, /dev, /dev/shm, /run and /tmp, the last
# on tmpfs as Debian 13 has it; with --tmp-on-disk /tmp is the root's own folder, as Debian 12
# has it. Every process started in there ends with the command.
#   in_root [--tmp-on-disk] ROOT [NAME=VALUE...] COMMAND...
in_root() {
    local tmp=tmpfs
    [ "$1" != --tmp-on-disk ] || { tmp=disk; shift; }
    local dir=$1
    shift
    unshare --mount --pid --ipc --propagation private --fork sh -ec '
        root=$1
        tmp=$2
        shift 2
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys" 2>/dev/null || mount --rbind /sys "$root/sys"
        mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
        for node in null zero full random urandom tty; do
            touch "$root/dev/$node"
            mount --bind "/dev/$node" "$root/dev/$node"
        done
        mkdir -m 755 "$root/dev/pts"
        mkdir -m 1777 "$root/dev/shm"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
        ln -s pts/ptmx "$root/dev/ptmx"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
        ln -s /proc/self/fd "$root/dev/fd"
        ln -s /proc/self/fd/0 "$root/dev/stdin"
        ln -s /proc/self/fd/1 "$root/dev/stdout"
        ln -s /proc/self/fd/2 "$root/dev/stderr"
        [ "$tmp" = disk ] || mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
        mount -t tmpfs -o mode=755,nosuid,nodev tmpfs "$root/run"
        mkdir -m 1777 "$root/run/lock"
        cd "$root"
        mkdir -p .old-root
        pivot_root . .old-root
        umount -l /.old-root
        rmdir /.old-root
        cd /
        exec /usr/bin/env -i "$@"' sh "$dir" "$tmp" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        TERM="${TERM:-dumb}" "$@"
}
