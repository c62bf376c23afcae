#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop shell and a user would:
# the desktop entry and metadata validate, the Debian package (built by dpkg-buildpackage in the
# package test) carries everything, and the installed program, started from a folder it may not
# write, finds its help page and keeps its settings in the user's configuration folder. Purging
# the package, installed into a root of its own, takes the settings a run as root left beside
# the program. Everything runs with a private HOME and XDG folders, no print server and an X
# server of its own.
# Usage: install_test.sh BUILD_DIR DEB
set -euo pipefail
build=$(cd "$1" && pwd)
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# No tool below may read or write the user's files or reach the machine's print system.
export HOME=$work/tools-home XDG_CONFIG_HOME=$work/tools-home/.config \
    XDG_CACHE_HOME=$work/tools-home/.cache XDG_DATA_HOME=$work/tools-home/.local/share \
    XDG_STATE_HOME=$work/tools-home/.local/state CUPS_SERVER=$work/no-print-server
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY XAUTHORITY
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need dpkg-shlibdeps dpkg-dev
need Xvfb xvfb
need openbox openbox
need xdotool xdotool
need xprop x11-utils
need setpriv util-linux

app_id=org.tarnel.Tarnel
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/tarnel share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/16x16/apps/$app_id.png share/icons/hicolor/24x24/apps/$app_id.png \
         share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/scalable/apps/$app_id.svg \
         share/doc/tarnel/help.html share/man/man6/tarnel.6; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry invalid"
# The application menu lists it under Games: a valid entry may name any other category.
categories=$(sed -n 's/^Categories=//p' "$prefix/share/applications/$app_id.desktop")
[ "$categories" = "Game;LogicGame;" ] || fail "desktop entry not under Game;LogicGame;: $categories"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo invalid"
echo "ok: install tree and metadata"

# The Debian package: its files and its dependencies on the Qt libraries.
[ -s "$deb" ] || fail "no package $deb"
contents=$(dpkg-deb --contents "$deb")
package=$work/package
dpkg-deb -x "$deb" "$package"
for f in usr/games/tarnel usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/$app_id.png usr/share/doc/tarnel/help.html \
         usr/share/doc/tarnel/copyright usr/share/doc/tarnel/changelog.gz \
         usr/share/man/man6/tarnel.6.gz; do
    grep -q "\./$f\$" <<<"$contents" || fail "package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6; do
    grep -q "$lib" <<<"$depends" || fail "package does not depend on $lib: $depends"
done
# The toolbar's icons need Qt's SVG icon plugin, which the program loads rather than links: the
# package depends, with a version, on the package that holds it on this release (Debian 13 moved
# it out of libqt6svg6 into qt6-svg-plugins).
plugin=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/iconengines/libqsvgicon.so
plugin_owner=$(dpkg-query -S "$plugin" | sed 's/[:,].*//')
grep -Eq "(^|, )$plugin_owner \(>= [0-9]" <<<"$depends" ||
    fail "package does not depend on $plugin_owner (>= version), which holds $plugin: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw "xdg-utils" <<<"$recommends" || fail "package does not recommend xdg-utils (F1's launcher): $recommends"
apt-get install --simulate -qq "$deb" >/dev/null 2>&1 || fail "apt-get cannot install $deb"
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "1.10" ] || fail "package version is not 1.10"
# The package and its metadata name one homepage (AppStream 1.0 asks for one), and no
# placeholder that leads nowhere.
homepage=$(dpkg-deb -f "$deb" Homepage)
[[ "$homepage" == https://* ]] || fail "the package names no https homepage: '$homepage'"
metainfo=$package/usr/share/metainfo/$app_id.metainfo.xml
[ "$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")" = "$homepage" ] ||
    fail "the metadata's homepage is not the package's $homepage: $(grep '<url' "$metainfo")"
for f in usr/share/metainfo/$app_id.metainfo.xml usr/share/doc/tarnel/copyright; do
    ! grep -Eiq 'example\.(org|com|net)' "$package/$f" ||
        fail "$f points at a placeholder: $(grep -Ei 'example\.(org|com|net)' "$package/$f")"
done
# The help page and the manual page name only places the package really installs.
packaged=$(awk '{ print $6 }' <<<"$contents")
for page in "$package/usr/share/doc/tarnel/help.html" "$package/usr/share/man/man6/tarnel.6.gz"; do
    for path in $(zcat -f "$page" | grep -Eo '/usr/[A-Za-z0-9_./-]*[A-Za-z0-9_]' | sort -u); do
        grep -qxF -e ".$path" -e ".$path/" <<<"$packaged" ||
            fail "$(basename "$page") names $path, which the package does not install"
    done
done
logged=$(zcat "$package/usr/share/doc/tarnel/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package $version"
echo "ok: package $(basename "$deb")"

# The installed program run by an ordinary user from a folder that user cannot write.
user=nobody
chmod -R a+rX "$work"
home=$work/home
mkdir -p "$home/bin" "$home/config" "$home/runtime"
cat >"$home/bin/xdg-open" <<EOS
#!/bin/sh
echo "\$@" >> "$home/opened"
EOS
chmod +x "$home/bin/xdg-open"
chown -R "$user" "$home"
chmod 700 "$home/runtime"

# Xvfb picks a free display itself and writes its number once it accepts connections. The file
# is made first: the background job opens it only once it runs, maybe after the first look.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
number=
for _ in $(seq 200); do number=$(head -n1 "$work/display"); [ -n "$number" ] && break; sleep 0.05; done
[ -n "$number" ] || fail "Xvfb reported no display number"
display=:$number
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

as_user() {
    setpriv --reuid="$user" --regid=nogroup --clear-groups env -i DISPLAY="$display" \
        HOME="$home" PATH="$home/bin:/usr/bin:/bin" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
        XDG_RUNTIME_DIR="$home/runtime" CUPS_SERVER="$CUPS_SERVER" "$@"
}
as_user "$prefix/games/tarnel" >/dev/null 2>&1 &
app=$!
pids+=($app)
# A loaded machine may take a while to start it; the wait ends once the window is there.
wid=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Tarnel' | head -n1) ||
    fail "the installed program shows no window"
DISPLAY=$display xdotool windowactivate --sync "$wid"
DISPLAY=$display xdotool key F1
for _ in $(seq 100); do [ -s "$home/opened" ] && break; sleep 0.05; done
[ -s "$home/opened" ] || fail "F1 opened nothing"
url=$(head -n1 "$home/opened")
page=${url#file://}
[ "$page" != "$url" ] && [ -f "$page" ] || fail "F1 opened '$url', which is not an existing local page"
case "$page" in "$prefix"/share/doc/tarnel/help.html) ;; *) fail "help page $page is not the installed one";; esac
DISPLAY=$display xdotool windowactivate --sync "$wid" key alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not close on Alt+F4"
wait "$app" || fail "the program exited with code $?"
[ -f "$home/config/tarnel/tarnel.ini" ] || fail "no settings in the user's configuration folder"
grep -q '^WallSize= 10' "$home/config/tarnel/tarnel.ini" || fail "settings file lacks WallSize"
[ ! -e "$prefix/games/tarnel.ini" ] || fail "settings were written beside the installed program"
echo "ok: installed program finds $page and keeps its settings in the configuration folder"

# The package installed into a root of its own, where the program run by root has left its
# settings and a killed save's temporary file beside itself, then removed and purged: what the
# program left goes with the package, the user's own settings stay.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
in_root() {
    HOME="$home" XDG_CONFIG_HOME="$home/config" dpkg --root="$root" --log="$work/dpkg.log" \
        --force-script-chrootless --force-depends "$@" >"$work/dpkg.out" 2>&1 ||
        fail "dpkg $*: $(cat "$work/dpkg.out")"
}
in_root --install "$deb"
[ -x "$root/usr/games/tarnel" ] || fail "dpkg did not install the program into $root"
user_settings=$(cksum <"$home/config/tarnel/tarnel.ini")
printf '[Settings]\nWallSize= 10\n' >"$root/usr/games/tarnel.ini"
stale=$root/usr/games/.tarnel.ini.4194304.0.tmp
: >"$stale"
in_root --remove tarnel
[ ! -e "$stale" ] || fail "removing the package left a killed save's temporary file"
[ -f "$root/usr/games/tarnel.ini" ] || fail "removing (not purging) the package took the settings"
in_root --purge tarnel
[ ! -e "$root/usr/games/tarnel.ini" ] || fail "purging the package left the settings written beside the program"
[ "$(cksum <"$home/config/tarnel/tarnel.ini")" = "$user_settings" ] ||
    fail "purging the package changed the user's settings"
echo "ok: purging the package removes the settings a run as root left beside the program"
