"""A user's keyboard and pointer on a GNOME Shell session, through mutter's RemoteDesktop D-Bus
interface (the session lives as long as this process). Runs under Debian's own python3, which
has PyGObject (python3-gi). Reads one command a line and answers each with "ok" or "error ...":

    key SYM[+SYM...]   presses the keysyms (numbers) together, then lets them go in reverse
    move X Y           puts the pointer at screen point (X, Y)
    click BUTTON       presses and lets go a button (evdev code: 272 left, 273 right)
    overview           answers "ok true" while the Activities overview shows, else "ok false"
    scale S            sets the monitor's scale to the supported one nearest S, as GNOME's
                       Displays settings do; answers "ok APPLIED SUPPORTED,SUPPORTED..."

    gnome_input.py SCREEN_WIDTH SCREEN_HEIGHT
"""

import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

REMOTE = "org.gnome.Mutter.RemoteDesktop"
DISPLAY_CONFIG = "org.gnome.Mutter.DisplayConfig"
SESSION = REMOTE + ".Session"
TIMEOUT_MS = 10000


# The shell's services the suite uses: this one, and the screenshots of gnome-screenshot.
NEEDED_NAMES = (REMOTE, "org.gnome.Shell.Screenshot")
START_SECONDS = 60


class Desktop:
    def __init__(self, width, height):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.width, self.height = width, height
        self.wait_for_names()
        self.path = self.call(REMOTE, "/org/gnome/Mutter/RemoteDesktop", REMOTE,
                              "CreateSession")[0]
        self.session("Start")

    def wait_for_names(self):
        """Waits until the shell offers the services (it starts them after its sockets)."""
        deadline = time.monotonic() + START_SECONDS
        while not all(self.owned(n) for n in NEEDED_NAMES):
            if time.monotonic() > deadline:
                raise TimeoutError(f"the shell offers none of {NEEDED_NAMES}")
            time.sleep(0.05)

    def owned(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", (name,), "(s)")[0]

    def call(self, name, path, interface, method, args=None, signature=None):
        params = GLib.Variant(signature, args) if signature else None
        return self.bus.call_sync(name, path, interface, method, params, None,
                                  Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()

    def session(self, method, args=None, signature=None):
        return self.call(REMOTE, self.path, SESSION, method, args, signature)

    def key(self, combo):
        syms = [int(s, 0) for s in combo.split("+")]
        for sym in syms:
            self.session("NotifyKeyboardKeysym", (sym, True), "(ub)")
        for sym in reversed(syms):
            self.session("NotifyKeyboardKeysym", (sym, False), "(ub)")

    def move(self, x, y):
        # Relative motion only (absolute motion needs a screen cast): first into the bottom-right
        # corner, where the pointer stops whatever it was, then back to the point. The top-left
        # corner would open the overview.
        far = 4.0 * (self.width + self.height)
        self.session("NotifyPointerMotionRelative", (far, far), "(dd)")
        self.session("NotifyPointerMotionRelative",
                     (float(x - (self.width - 1)), float(y - (self.height - 1))), "(dd)")

    def click(self, button):
        self.session("NotifyPointerButton", (button, True), "(ib)")
        self.session("NotifyPointerButton", (button, False), "(ib)")

    def overview(self):
        value = self.call("org.gnome.Shell", "/org/gnome/Shell",
                          "org.freedesktop.DBus.Properties", "Get",
                          ("org.gnome.Shell", "OverviewActive"), "(ss)")[0]
        return "true" if value else "false"

    def display_config(self, method, args=None, signature=None):
        return self.call(DISPLAY_CONFIG, "/org/gnome/Mutter/DisplayConfig", DISPLAY_CONFIG,
                         method, args, signature)

    def scale(self, wanted):
        """The one monitor at the supported scale nearest wanted, for this session (method 1:
        temporary, as the Displays panel applies before it is confirmed)."""
        serial, monitors, _, _ = self.display_config("GetCurrentState")
        connector, modes = monitors[0][0][0], monitors[0][1]
        mode = next(m for m in modes if m[6].get("is-current"))
        supported = mode[5]
        scale = min(supported, key=lambda s: abs(s - wanted))
        self.display_config("ApplyMonitorsConfig",
                            (serial, 1, [(0, 0, scale, 0, True, [(connector, mode[0], {})])], {}),
                            "(uua(iiduba(ssa{sv}))a{sv})")
        return f"{scale:g} " + ",".join(f"{s:g}" for s in supported)

    def run(self, words):
        if words[0] == "key":
            for combo in words[1:]:
                self.key(combo)
        elif words[0] == "move":
            self.move(int(words[1]), int(words[2]))
        elif words[0] == "click":
            self.click(int(words[1]))
        elif words[0] == "overview":
            return self.overview()
        elif words[0] == "scale":
            return self.scale(float(words[1]))
        else:
            raise ValueError(f"unknown command {words[0]!r}")
        return ""


def main():
    desktop = Desktop(int(sys.argv[1]), int(sys.argv[2]))
    print("ok ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            answer = desktop.run(words)
            print(f"ok {answer}".rstrip(), flush=True)
        except (GLib.Error, ValueError, IndexError) as e:
            print(f"error {e}".replace("\n", " "), flush=True)


if __name__ == "__main__":
    main()
