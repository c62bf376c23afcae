# Debian packages the build, the tests and the end-to-end rig need, on Debian 12 and 13 alike;
# sourced by the scripts. BUILD_PACKAGES build and run the program; the tests and benchmarks need
# TEST_PACKAGES as well. A name ending in "?" is installed where the release has that package:
# Qt's SVG image and icon plugins are qt6-svg-plugins on Debian 13 (libqt6gui6 only recommends
# it), part of libqt6svg6 on Debian 12, which has no such package.
BUILD_PACKAGES="qt6-base-dev qt6-svg-dev qt6-svg-plugins? libcups2-dev libacl1-dev libxcb1-dev libwayland-dev cmake ninja-build g++ fonts-dejavu-core"
WINDOWS_PACKAGES="cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 nsis zip googletest"
TEST_PACKAGES="googletest strace acl libbenchmark-dev git build-essential dpkg-dev debhelper lintian faketime file clang libclang-rt-dev xvfb openbox x11-utils x11-session-utils x11-xserver-utils xdotool xclip imagemagick poppler-utils cups printer-driver-cups-pdf desktop-file-utils appstream python3 qt6-gtk-platformtheme icewm weston qt6-wayland dbus-daemon at-spi2-core python3-pyatspi orca gnome-shell gnome-screenshot xwayland python3-gi"

package_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Whether the package lists know a version of the package to install. (grep reads all, where -q
# would stop early and so end apt-cache with SIGPIPE, which pipefail takes for a failure.)
package_available() {
    apt-cache policy "$1" 2>/dev/null | grep "Candidate: [^(]" >/dev/null
}

# Installs whichever of the named packages are missing (apt-get update first; sudo when not root).
# A name ending in "?" is left out where the release has no such package.
ensure_packages() {
    local missing=() optional=()
    for pkg in "$@"; do
        case $pkg in
            *\?) package_installed "${pkg%\?}" || optional+=("${pkg%\?}") ;;
            *) package_installed "$pkg" || missing+=("$pkg") ;;
        esac
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # Waits for another package manager run to finish rather than failing on its lock.
    local wait_lock=(-o DPkg::Lock::Timeout=600)
    # Fresh lists when something is to be installed; with none at all (a new machine, a container)
    # the lists cannot tell whether the release has an optional package either.
    local available=()
    for pkg in "${optional[@]}"; do package_available "$pkg" && available+=("$pkg"); done
    if [ ${#missing[@]} -gt 0 ] || [ ${#available[@]} -gt 0 ] ||
        ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
        $sudo apt-get "${wait_lock[@]}" update -qq
        available=()
        for pkg in "${optional[@]}"; do package_available "$pkg" && available+=("$pkg"); done
    fi
    missing+=("${available[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Configures and builds one build folder: configure_and_build DIR [cmake options...]
# A folder already configured is only reconfigured when options are given (quick when unchanged).
configure_and_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    elif [ $# -gt 0 ]; then
        cmake -S . -B "$dir" "$@" >/dev/null
    fi
    cmake --build "$dir"
}
