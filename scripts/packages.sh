# Debian packages the build, the tests and the end-to-end rig need; sourced by the scripts.
# BUILD_PACKAGES build the program; the tests and benchmarks need TEST_PACKAGES as well.
BUILD_PACKAGES="qt6-base-dev qt6-svg-dev libcups2-dev cmake ninja-build g++ fonts-dejavu-core"
WINDOWS_PACKAGES="cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 nsis zip googletest"
TEST_PACKAGES="googletest strace libbenchmark-dev git build-essential dpkg-dev debhelper lintian faketime file clang libclang-rt-14-dev xvfb openbox x11-utils x11-session-utils x11-xserver-utils xdotool xclip imagemagick poppler-utils cups printer-driver-cups-pdf desktop-file-utils appstream python3 qt6-gtk-platformtheme icewm weston qt6-wayland dbus-daemon at-spi2-core python3-pyatspi gnome-shell gnome-screenshot xwayland python3-gi"

# Installs whichever of the named packages are missing (apt-get update first; sudo when not root).
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # Waits for another package manager run to finish rather than failing on its lock.
    local wait_lock=(-o DPkg::Lock::Timeout=600)
    $sudo apt-get "${wait_lock[@]}" update -qq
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
