"""The program on the GNOME desktop of gnome_shell.GnomeShell, as a user there meets it: started
with the session's environment (the platform Qt uses is the program's own choice unless a case
sets one), seen on screenshots of the whole screen, driven by the pointer and keys of mutter's
RemoteDesktop."""

import os
import re

from program import WaylandProgram
from rig import Child, patience, run, wait_until

# What GNOME's Wayland session sets for the programs it starts.
SESSION_ENV = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "wayland",
               "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome"}


class GnomeProgram(WaylandProgram):
    """platform: the QT_QPA_PLATFORM the user set, or None for none."""

    def __init__(self, rig, executable, settings=None, platform=None):
        self.platform = platform
        self.copied = b""  # the last picture Ctrl+C put on the clipboard
        super().__init__(rig, executable, settings)

    def _environment(self):
        env = super()._environment()
        shell = self.rig.x.env
        env.update(SESSION_ENV, DISPLAY=shell["DISPLAY"], XAUTHORITY=shell["XAUTHORITY"],
                   WAYLAND_DISPLAY=os.path.join(shell["XDG_RUNTIME_DIR"],
                                                shell["WAYLAND_DISPLAY"]))
        env.pop("QT_QPA_PLATFORM", None)
        if self.platform:
            env["QT_QPA_PLATFORM"] = self.platform
        return env

    def start(self, timeout=15):
        """Starts the program, waits for its first steady maze and clicks into it until the
        window has the keyboard (the shell may not give it to a new window by itself)."""
        self.park_pointer()
        self.child = Child([self.exe], env=self.env, cwd=self.dir,
                           log=os.path.join(self.dir, "program.log"))
        pic, box = self.wait_maze_box(timeout)
        self.copied = self.clipboard("image/bmp")

        def keyboard_taken():
            self.click(box[0] + 1, box[1] + 1)
            return self.copy_changed(1)
        wait_until(keyboard_taken, 5, "the window to take Ctrl+C", interval=0)
        self.park_pointer()
        return self

    def copy_changed(self, timeout):
        """Ctrl+C; the picture it put on the clipboard (bytes) once that differs from the one
        copied before, or None after timeout seconds."""
        last = self.copied
        self.key("ctrl+c")
        try:
            self.copied = wait_until(lambda: (lambda d: d if d and d != last else None)(
                self.clipboard("image/bmp")), timeout, "the copy")
        except TimeoutError:
            return None
        return self.copied

    def park_pointer(self):
        self.rig.x.move(self.rig.x.screen[0] - 1, self.rig.x.screen[1] - 1)

    def point_at(self, x, y):
        self.rig.x.move(x, y)

    def click(self, x, y, button=1, times=1):
        for _ in range(times):
            self.rig.x.click(x, y)

    def key(self, *keys, wid=None):
        self.rig.x.key(*keys)

    def output(self):
        return self.rig.x.screenshot()

    def close(self, timeout=10):
        """Alt+F4 (the shell asks the window to close); returns the exit code."""
        self.key("alt+F4")
        code = self.child.wait(patience(timeout))
        if code is None:
            raise AssertionError(f"the program did not end within {patience(timeout):g} s of "
                                 f"Alt+F4; its output: {self.log()}")
        return code

    def x_windows(self):
        """Ids of the program's windows on the session's Xwayland display (none when it runs
        as a Wayland client)."""
        return run(["xdotool", "search", "--onlyvisible", "--pid", str(self.child.pid)],
                   env=self.rig.x.env, check=False).stdout.split()

    def frame_extents_of(self, wid):
        """(left, right, top, bottom) of the frame GNOME's window manager draws, or None."""
        out = run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=self.rig.x.env,
                  check=False).stdout
        numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])]
        return tuple(numbers) if len(numbers) == 4 else None

    def clipboard(self, target):
        """What another program pasting target gets from the clipboard, as bytes. An X client
        reads it through mutter's bridge between the two: a Wayland client sees the clipboard
        only while it has the keyboard, which the shell may not give it."""
        result = run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                     env=self.rig.x.env, text=False, check=False, timeout=10)
        return result.stdout if result.returncode == 0 else b""
