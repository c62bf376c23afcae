"""GNOME as Debian 12 sets it up, headless: gnome-shell as a Wayland compositor on a virtual
monitor, with its Xwayland, a session bus and a system bus of its own, driven through mutter's
RemoteDesktop interface and seen through gnome-screenshot.

gnome-shell starts Xwayland on display :0 (or the next free one) and offers no option for it,
so the suite runs it in mount and network namespaces of its own (enter_private_namespace) with
a private /tmp, where :0 is always free and nothing of it reaches the machine's displays."""

import glob
import os
import re
import select
import subprocess
import sys

import picture
from rig import Child, Session, patience, run, wait_until

SCREEN = (1280, 1024)
WAYLAND_NAME = "wayland-e2e"
X_DISPLAY = ":0"  # the first display of the private /tmp
DEBIAN_PYTHON = "/usr/bin/python3"  # with PyGObject, whatever python3 runs the suite
INPUT_HELPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_input.py")
SESSION = Session("gnome-shell", ["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                  f"{SCREEN[0]}x{SCREEN[1]}", "--wayland-display", WAYLAND_NAME],
                  [("gnome-shell", "gnome-shell"), ("Xwayland", "xwayland"),
                   ("gnome-screenshot", "gnome-screenshot"), ("dbus-daemon", "dbus-daemon"),
                   ("unshare", "util-linux"),
                   ("/usr/lib/python3/dist-packages/gi", "python3-gi"),
                   ("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so",
                    "qt6-wayland")])
# What GNOME's settings hold for the session: no notification banners over the windows and
# no animations (windows take their place at once, screenshots do not flash).
SETTINGS_KEYFILE = """[org/gnome/desktop/notifications]
show-banners=false
[org/gnome/desktop/interface]
enable-animations=false
"""
# Keysyms of the key names the cases use (single characters are their own keysym).
KEYSYMS = {"ctrl": 0xffe3, "shift": 0xffe1, "alt": 0xffe9, "super": 0xffeb, "Escape": 0xff1b,
           "Return": 0xff0d, "Tab": 0xff09, "Up": 0xff52, "Down": 0xff54, "Left": 0xff51,
           "Right": 0xff53, "space": 0x20, "F1": 0xffbe,
           "F4": 0xffc1}
LEFT_BUTTON = 272  # evdev BTN_LEFT
IN_NAMESPACE = "TARNEL_E2E_PRIVATE_NAMESPACE"


def enter_private_namespace(keep):
    """Runs this script again in private mount and network namespaces (unless it already runs
    there), with tmpfs over /tmp and /run/systemd; the folders in keep that lie below /tmp are
    bound back into the new /tmp. Returns only inside the namespace."""
    if os.environ.get(IN_NAMESPACE) == "1":
        make_private_tmp(keep)
        return
    os.environ[IN_NAMESPACE] = "1"
    command = ["unshare", "-m", "-n", "--propagation", "private", sys.executable] + sys.argv
    os.execvp(command[0], command)


def make_private_tmp(keep):
    """In the private mount namespace: a fresh /tmp (with the folders of keep bound back) and
    a /run/systemd that shows no systemd, so the shell starts no user services of the machine."""
    held = "/run/systemd/tarnel-keep"
    os.makedirs("/run/systemd", exist_ok=True)
    run(["mount", "-t", "tmpfs", "-o", "mode=755", "tmpfs", "/run/systemd"])
    kept = sorted({os.path.realpath(k) for k in keep if os.path.realpath(k).startswith("/tmp/")})
    for n, path in enumerate(kept):
        os.makedirs(f"{held}/{n}")
        run(["mount", "--bind", path, f"{held}/{n}"])
    run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", "/tmp"])
    for n, path in enumerate(kept):
        os.makedirs(path, exist_ok=True)
        run(["mount", "--move", f"{held}/{n}", path])
    os.makedirs("/tmp/.X11-unix")
    os.chmod("/tmp/.X11-unix", 0o1777)


def keysyms(combo):
    """'ctrl+n' as the input helper's '0xffe3+0x6e'."""
    return "+".join(hex(KEYSYMS[k] if k in KEYSYMS else ord(k)) for k in combo.split("+"))


class GnomeShell:
    """The shell and its buses, with the same face as rig.XServer: start, stop, env, session."""

    session = SESSION
    size = SCREEN  # of the virtual monitor, in its pixels

    def __init__(self, root):
        self.root = root
        self.screen = self.size
        self.env = None
        self.children = []
        self.helper = None
        self.shots = 0

    def start(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        os.makedirs(runtime, mode=0o700)
        self.keyfile = os.path.join(config, "glib-2.0", "settings", "keyfile")
        self.set_features(())
        session_bus = os.path.join(self.root, "session-bus")
        system_bus = os.path.join(self.root, "system-bus")
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config,
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        GSETTINGS_BACKEND="keyfile",
                        DBUS_SESSION_BUS_ADDRESS=f"unix:path={session_bus}",
                        DBUS_SYSTEM_BUS_ADDRESS=f"unix:path={system_bus}")
        for name in ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                     "SESSION_MANAGER", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        for bus in (session_bus, system_bus):
            self.children.append(Child(["dbus-daemon", "--session", "--nofork",
                                        f"--address=unix:path={bus}"], env=self.env,
                                       log=os.path.join(self.root, "dbus.log")))
        for bus in (session_bus, system_bus):
            wait_until(lambda: os.path.exists(bus), 10, f"the bus at {bus}")
        args = list(self.session.args)
        args[args.index("--virtual-monitor") + 1] = f"{self.screen[0]}x{self.screen[1]}"
        shell = Child(args, env=self.env,
                      log=os.path.join(self.root, "gnome-shell.log"))
        self.children.append(shell)
        wayland = os.path.join(runtime, WAYLAND_NAME)
        x_socket = "/tmp/.X11-unix/X" + X_DISPLAY[1:]

        def up():
            if not shell.running():
                raise RuntimeError(f"gnome-shell ended at start: {self.log()}")
            return os.path.exists(wayland) and os.path.exists(x_socket)
        wait_until(up, 20, "gnome-shell with its Xwayland")
        # Xwayland admits the clients that hold the cookie mutter wrote for the session.
        cookie = wait_until(lambda: glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*")),
                            10, "Xwayland's authority file")[0]
        self.env.update(WAYLAND_DISPLAY=WAYLAND_NAME, DISPLAY=X_DISPLAY, XAUTHORITY=cookie)
        self._start_input()
        # The shell starts in its overview, shown once its start is complete, which may be a
        # moment after it answers (GNOME 48 then showed it over a case's first window); Escape
        # leaves it.
        try:
            wait_until(lambda: self.command("overview") == "true", 10, "the overview at start")
        except TimeoutError:
            pass
        wait_until(lambda: self._leave_overview(), 10, "the overview to close")

    def _leave_overview(self):
        if self.command("overview") == "false":
            return True
        self.command("key " + keysyms("Escape"))
        return False

    def _start_input(self):
        self.helper = subprocess.Popen([DEBIAN_PYTHON, INPUT_HELPER, str(self.screen[0]),
                                        str(self.screen[1])], env=self.env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                       text=True, start_new_session=True)
        self._answer(60)

    def _answer(self, timeout):
        ready, _, _ = select.select([self.helper.stdout], [], [], patience(timeout))
        if not ready:
            raise TimeoutError("the input helper did not answer")
        line = self.helper.stdout.readline()
        if not line:
            raise RuntimeError(f"the input helper ended (code {self.helper.poll()})")
        if not line.startswith("ok"):
            raise RuntimeError(f"the input helper: {line.strip()}")
        return line[2:].strip()

    def set_features(self, features):
        """GNOME's settings with mutter's experimental features (names) set; the shell follows
        a change of the file as it runs."""
        text = SETTINGS_KEYFILE + "[org/gnome/mutter]\nexperimental-features=[%s]\n" % (
            ", ".join(f"'{f}'" for f in features))
        with open(self.keyfile + ".new", "w") as f:
            f.write(text)
        os.replace(self.keyfile + ".new", self.keyfile)

    def command(self, line):
        """Sends one command to the input helper and returns its answer."""
        self.helper.stdin.write(line + "\n")
        self.helper.stdin.flush()
        return self._answer(10)

    def key(self, *combos):
        self.command("key " + " ".join(keysyms(c) for c in combos))

    def move(self, x, y):
        self.command(f"move {x} {y}")

    def click(self, x, y, button=LEFT_BUTTON):
        self.move(x, y)
        self.command(f"click {button}")

    def screenshot(self):
        """The whole screen as a Picture."""
        self.shots += 1
        path = os.path.join(self.root, f"shot-{self.shots % 2}.png")
        run(["gnome-screenshot", "-f", path], env=self.env, timeout=30)
        with open(path, "rb") as f:
            return picture.decode(f.read(), "png")

    def log(self, limit=3000):
        try:
            with open(os.path.join(self.root, "gnome-shell.log"), errors="replace") as f:
                return f.read()[-limit:]
        except OSError:
            return ""

    def stop(self):
        if self.helper and self.helper.poll() is None:
            self.helper.stdin.close()
            try:
                self.helper.wait(3)
            except subprocess.TimeoutExpired:
                self.helper.kill()
                self.helper.wait(3)
        for child in reversed(self.children):
            child.stop()


MUTTER_SCHEMA = "/usr/share/glib-2.0/schemas/org.gnome.mutter.gschema.xml"
XSETTINGS = "/usr/libexec/gsd-xsettings"
X_DPI = 96  # what Xft.dpi is at scale 1


class ScaledGnomeShell(GnomeShell):
    """The shell on a larger virtual monitor whose scale a case sets, with GNOME's settings
    daemon for X programs (gsd-xsettings) running as in a real session: it tells them the scale
    through Xft.dpi in the root window's resources, which Qt reads at start."""

    session = Session(SESSION.name, SESSION.args,
                      SESSION.tools + [(XSETTINGS, "gnome-settings-daemon")])
    size = (1920, 1200)  # supports scale 2 (a logical 960 x 600) as well as 1.25 and 1.5

    def start(self):
        super().start()
        self.children.append(Child([XSETTINGS], env=self.env,
                                   log=os.path.join(self.root, "gsd-xsettings.log")))

    @staticmethod
    def native_scaling_known():
        """Whether this mutter has the Xwayland native-scaling option (GNOME 47 on)."""
        with open(MUTTER_SCHEMA) as f:
            return "xwayland-native-scaling" in f.read()

    def set_scale(self, scale):
        """The monitor at the supported scale nearest scale; returns (applied, supported)."""
        applied, supported = self.command(f"scale {scale}").split()
        return float(applied), [float(s) for s in supported.split(",")]

    def x_dpi(self):
        """Xft.dpi of the root window's resources, or None."""
        out = run(["xprop", "-root", "RESOURCE_MANAGER"], env=self.env, check=False).stdout
        found = re.search(r"Xft\.dpi:\\t(\d+)", out)
        return int(found.group(1)) if found else None
