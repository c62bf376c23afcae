"""xsm, the X session manager, on the rig's display with a folder of its own for its sessions
and its ICE authority file, driven through its buttons as a user does: Checkpoint, or Shutdown
then With Checkpoint, each confirmed in the save dialog at its default save type, Both (every
client commits its data and saves its state)."""

import os
import re
import tempfile

from rig import Child, run, wait_until

SESSION_NAME = "tarnel-e2e"
# A window line of `xwininfo -tree`: its id, then its size and its place on the screen.
WINDOW_LINE = re.compile(r"^(\s+)(0x[0-9a-f]+) .*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+"
                         r"\+(-?\d+)\+(-?\d+)$")


class SessionManager:
    """One xsm with a fresh session, stopped by stop(). Its startup list runs a single command,
    which writes down the address xsm gives the clients it starts (SESSION_MANAGER)."""

    def __init__(self, rig, root):
        self.env = rig.x.env
        self.home = tempfile.mkdtemp(prefix="xsm-", dir=root)
        self.address_file = os.path.join(self.home, "address")
        # Where xsm writes its clients' keys, and where they read them (libICE would take
        # XDG_RUNTIME_DIR, or HOME, of each one otherwise).
        self.ice_authority = os.path.join(self.home, "ICEauthority")
        with open(os.path.join(self.home, ".xsmstartup"), "w") as f:
            f.write("""sh -c 'printf "%s\\n" "$SESSION_MANAGER" > "$HOME/address"'\n""")
        self.child = None

    def start(self):
        self.child = Child(["xsm"], env=dict(self.env, HOME=self.home,
                                             ICEAUTHORITY=self.ice_authority),
                           log=os.path.join(self.home, "xsm.log"))
        self.address = wait_until(self._address, 10, "xsm to give its address")
        self.window = wait_until(lambda: self._visible("xsm: Default"), 10, "xsm's window")
        return self

    def _address(self):
        if not self.child.running():
            raise AssertionError(f"xsm ended at start: {self.log()}")
        try:
            with open(self.address_file) as f:
                return f.read().strip()
        except FileNotFoundError:
            return None

    def client_env(self):
        """What a client started by this session manager finds in its environment."""
        return {"SESSION_MANAGER": self.address, "ICEAUTHORITY": self.ice_authority}

    def log(self):
        with open(os.path.join(self.home, "xsm.log"), errors="replace") as f:
            return f.read(4000)

    def stop(self):
        if self.child:
            self.child.stop()

    # --- what a user does ---------------------------------------------------------------------

    def checkpoint(self):
        """Checkpoint, then the dialog's Checkpoint: the clients save and go on."""
        self._raise(self.window)
        checkpoint, _ = self._bottom_row(self.window)
        self._click(checkpoint)
        self._confirm("Checkpoint")

    def shut_down(self):
        """Shutdown, With Checkpoint, then the dialog's Shutdown: the clients save, then they
        are told to end."""
        self._raise(self.window)
        _, shutdown = self._bottom_row(self.window)
        before = self._top_levels()
        self._x(["xdotool", "mousemove", *map(str, centre(shutdown)), "mousedown", "1"])
        menu = wait_until(lambda: self._menu(before), 5, "xsm's Shutdown menu")
        x, y, width, height = menu
        # "With Checkpoint", the first of the menu's two entries.
        self._x(["xdotool", "mousemove", str(x + width // 2), str(y + height // 4),
                 "mouseup", "1"])
        self._confirm("Shutdown")

    def _confirm(self, title):
        """Names the session in the save dialog and presses its first button."""
        dialog = wait_until(lambda: self._visible(title), 5, f"xsm's {title} dialog")
        self._raise(dialog)
        top_row = sorted(leaves(self._tree(dialog)), key=lambda r: (r[1], r[0]))[:2]
        self._x(["xdotool", "mousemove", *map(str, centre(top_row[-1]))])  # the name field
        self._x(["xdotool", "type", "--delay", "20", SESSION_NAME])
        self._click(self._bottom_row(dialog)[0])

    # --- xsm's windows ------------------------------------------------------------------------

    def _x(self, args, check=True):
        return run(args, env=self.env, check=check)

    def _visible(self, title):
        """xsm's visible window of that title (no other program here has one so named)."""
        ids = self._x(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                      check=False).stdout.split()
        return ids[0] if ids else None

    def _raise(self, window):
        """Brings the window to the front and gives it the keyboard, where the window manager
        allows (there may be none)."""
        self._x(["xdotool", "windowactivate", "--sync", window], check=False)
        self._x(["xdotool", "windowraise", window], check=False)

    def _tree(self, window):
        return self._x(["xwininfo", "-tree", "-id", window]).stdout

    def _bottom_row(self, window):
        """The buttons of a window's lowest row, left to right."""
        buttons = leaves(self._tree(window))
        lowest = max(r[1] for r in buttons)
        return sorted((r for r in buttons if r[1] == lowest), key=lambda r: r[0])

    def _top_levels(self):
        return set(self._x(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name",
                            "^"], check=False).stdout.split())

    def _menu(self, before):
        """(x, y, width, height) of a menu popped up since before (the visible top-level
        windows then): a new visible window the window manager does not frame."""
        for window in self._top_levels() - before:
            out = self._x(["xwininfo", "-id", window], check=False).stdout
            if "Override Redirect State: yes" in out:
                field = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
                return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                        field("Width"), field("Height"))
        return None

    def _click(self, button):
        self._x(["xdotool", "mousemove", *map(str, centre(button)), "click", "1"])


def leaves(tree):
    """(x, y, width, height) on the screen of each window in an `xwininfo -tree` listing that
    has no windows inside it: an Athena widget's button, label or text field."""
    lines = [m for m in map(WINDOW_LINE.match, tree.splitlines()) if m]
    found = []
    for i, match in enumerate(lines):
        deeper = i + 1 < len(lines) and len(lines[i + 1].group(1)) > len(match.group(1))
        if not deeper:
            width, height, x, y = (int(match.group(k)) for k in range(3, 7))
            found.append((x, y, width, height))
    return found


def centre(r):
    x, y, width, height = r
    return x + width // 2, y + height // 2
