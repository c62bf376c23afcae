"""The program under test, run from a copy in its own folder on the rig's desktop, and what a
user can do with it and see of it."""

import os
import re
import shutil
import stat
import subprocess
import tempfile

import maze_read
import picture
from rig import WAYLAND_OUTPUT, Child, patience, run, wait_until

SETTINGS_NAME = "tarnel.ini"
PARKED = (1279, 1023)  # the pointer when it must be over nothing
TOOLBAR_BAND = maze_read.TOOLBAR_BAND  # pixels above the graphic area
# Lines a sanitizer build writes when it finds a fault.
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


class Program:
    """One run of the program: a private folder with a copy of the executable (so the settings
    file is that folder's tarnel.ini), a private XDG_RUNTIME_DIR and HOME, and a stand-in
    xdg-open first on PATH that records the addresses it is asked to open."""

    EXE_NAME = "tarnel"  # of the copy; the settings file is named after it

    def __init__(self, rig, executable, settings=None):
        self.rig = rig
        self.dir = tempfile.mkdtemp(prefix="case-", dir=rig.root)
        self.exe = os.path.join(self.dir, self.EXE_NAME)
        shutil.copy2(executable, self.exe)
        help_page = os.path.join(os.path.dirname(executable), "help.html")
        if os.path.exists(help_page):
            shutil.copy2(help_page, self.dir)
        if settings is not None:
            with open(self.settings_path, "w", newline="") as f:
                f.write(settings)
        self.opened_log = os.path.join(self.dir, "xdg-open.log")
        self.env = self._environment()
        self.child = None
        self.wid = None

    @property
    def settings_path(self):
        return os.path.join(self.dir, SETTINGS_NAME)

    def settings_text(self):
        with open(self.settings_path, newline="") as f:
            return f.read()

    def _environment(self):
        runtime = os.path.join(self.dir, "runtime")
        home = os.path.join(self.dir, "home")
        stubs = os.path.join(self.dir, "bin")
        for d in (runtime, home, stubs):
            os.mkdir(d)
        os.chmod(runtime, 0o700)
        stub = os.path.join(stubs, "xdg-open")
        with open(stub, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{self.opened_log}"\n')
        os.chmod(stub, stat.S_IRWXU)
        env = dict(self.rig.x.env)
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                     "QT_STYLE_OVERRIDE", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP",
                     "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GTK_THEME", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.dir, "cache"),
                   XDG_DATA_HOME=os.path.join(self.dir, "data"),
                   PATH=stubs + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
                   CUPS_SERVER=self.rig.queue.socket)
        env.update(self.rig.program_env)
        if env["QT_QPA_PLATFORM"] == "wayland":
            env.pop("DISPLAY")  # nothing of the program may fall back to the X server
        return env

    # --- life cycle -------------------------------------------------------------------------

    def start(self, timeout=15):
        """Starts the program, with the pointer away from where its window opens, and waits
        until the window is mapped and active."""
        self.park_pointer()
        self.child = Child(self.command(), env=self.env, cwd=self.dir,
                           log=os.path.join(self.dir, "program.log"))
        self.wid = wait_until(self._find_window, timeout, "the main window")
        self.activate()
        return self

    def command(self):
        """The command line that runs the copy."""
        return [self.exe]

    def _find_window(self):
        if not self.child.running():
            raise AssertionError(f"the program ended at start with code "
                                 f"{self.child.proc.returncode}: {self.log()}")
        for wid in self.windows_of_program():
            if self.caption_of(wid).startswith("Tarnel"):
                return wid
        return None

    def windows_of_program(self):
        """Ids of the program's visible windows, as xdotool gives them."""
        return self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.child.pid)],
                      check=False).stdout.split()

    def close(self, timeout=10):
        """Alt+F4, then the exit code."""
        self.key("alt+F4")
        code = self.child.wait(patience(timeout))
        if code is None:
            active = self.x(["xdotool", "getactivewindow"], check=False).stdout.strip()
            raise AssertionError(
                f"the program did not end within {patience(timeout):g} s of Alt+F4 (main "
                f"window {int(self.wid)}, active window {active}, visible windows of the "
                f"program {self.windows_of_program()}); its output: {self.log()}")
        log = self.log(None)
        for report in SANITIZER_REPORTS:
            if report in log:
                at = log.index(report)
                raise AssertionError(f"the program reported: {log[at:at + 2000]}")
        return code

    def kill(self):
        if self.child and self.child.running():
            self.child.stop()

    def log(self, limit=2000):
        """The program's output, at most its first limit characters (None: all)."""
        try:
            with open(os.path.join(self.dir, "program.log"), errors="replace") as f:
                return f.read(limit) if limit else f.read()
        except OSError:
            return ""

    # --- talking to the X server ------------------------------------------------------------

    def x(self, args, check=True):
        return run(args, env=self.rig.x.env, check=check)

    def activate(self, wid=None):
        wid = wid or self.wid
        self.x(["xdotool", "windowactivate", "--sync", wid], check=False)
        wait_until(lambda: self.x(["xdotool", "getactivewindow"], check=False).stdout.strip()
                   == str(int(wid)), 5, f"window {wid} to become active")

    def key(self, *keys, wid=None):
        """Presses keys in the active window (the main window unless wid is given)."""
        target = wid or self.wid
        active = self.x(["xdotool", "getactivewindow"], check=False).stdout.strip()
        if active != str(int(target)):
            self.activate(target)
        self.x(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def point_at(self, x, y):
        """Moves the pointer to a screen point. (mousemove --sync would wait for a motion that
        never comes when the pointer is already there.)"""
        self.x(["xdotool", "mousemove", str(x), str(y)])
        wait_until(lambda: self.pointer() == (x, y), 5, f"the pointer at ({x}, {y})")

    def park_pointer(self):
        """Moves the pointer to the screen's far corner, away from every window."""
        self.point_at(*PARKED)

    def click(self, x, y, button=1, times=1):
        """Clicks at a screen point."""
        self.point_at(x, y)
        self.x(["xdotool", "click", "--repeat", str(times), "--delay", "80", str(button)])

    def pointer(self):
        out = self.x(["xdotool", "getmouselocation", "--shell"]).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def caption_of(self, wid):
        return self.x(["xdotool", "getwindowname", str(wid)], check=False).stdout.rstrip("\n")

    def caption(self):
        return self.caption_of(self.wid)

    def wait_caption(self, text, timeout=5):
        return wait_until(lambda: self.caption() == text, timeout,
                          f"the caption {text!r} (it reads {self.caption()!r})")

    def client_rect(self, wid=None):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.x(["xwininfo", "-id", str(wid or self.wid)]).stdout
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame."""
        out = self.x(["xprop", "-id", self.wid, "_NET_FRAME_EXTENTS"]).stdout
        numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])]
        if len(numbers) != 4:
            raise AssertionError(f"no frame extents on the main window: {out!r}")
        return tuple(numbers)

    def frame_rect(self):
        """(x, y, width, height) of the outer frame on the screen."""
        x, y, w, h = self.client_rect()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def resize(self, width, height):
        """Gives the client area a new size, as a user dragging the border would."""
        self.x(["xdotool", "windowsize", "--sync", self.wid, str(width), str(height)])
        wait_until(lambda: self.client_rect()[2:] == (width, height), 5, "the new size")

    # --- what the window shows --------------------------------------------------------------

    def screenshot(self):
        """The client area as a Picture."""
        x, y, w, h = self.client_rect()
        return picture.grab(self.rig.x.env, x, y, w, h)

    def surface(self):
        """The graphic area: the client area below the toolbar band."""
        shot = self.screenshot()
        return shot.crop(0, TOOLBAR_BAND, shot.width, shot.height - TOOLBAR_BAND)

    def toolbar(self):
        """The toolbar band at the top of the client area."""
        shot = self.screenshot()
        return shot.crop(0, 0, shot.width, TOOLBAR_BAND)

    def surface_of(self, wid):
        """The client area of another window of the program, such as a dialog."""
        x, y, w, h = self.client_rect(wid)
        return picture.grab(self.rig.x.env, x, y, w, h)

    def files_in_home(self):
        """Files the program left in its private HOME (where Qt keeps its own settings)."""
        home = self.env["HOME"]
        return sorted(os.path.relpath(os.path.join(d, f), home)
                      for d, _, files in os.walk(home) for f in files)

    def wait_steady(self, grab, check, timeout, what, explain=None, interval=0.05):
        """Polls grab() until check(picture) is true of two equal pictures in a row (so a
        half-finished repaint is not taken); returns that picture. On a timeout, explain(last
        picture), when given, says what was seen instead."""
        last = [None]

        def settled():
            pic = grab()
            ok = last[0] == pic and check(pic)
            last[0] = pic
            return pic if ok else None
        try:
            return wait_until(settled, timeout, what, interval)
        except TimeoutError as e:
            if explain is None or last[0] is None:
                raise
            raise TimeoutError(f"{e}; the screen shows {explain(last[0])}") from None

    def wait_screen(self, check, timeout, what, explain=None):
        """The whole client area, once steady and check(picture) holds."""
        return self.wait_steady(self.screenshot, check, timeout, what, explain)

    def wait_surface(self, check, timeout, what, explain=None):
        """The graphic area, once steady and check(picture) holds."""
        return self.wait_steady(self.surface, check, timeout, what, explain)

    def wait_toolbar(self, check, timeout, what):
        """The toolbar band, once steady and check(picture) holds."""
        return self.wait_steady(self.toolbar, check, timeout, what)

    def wait_new_window(self, name, timeout=5):
        """A visible window titled name, from this program."""
        def find():
            return next((w for w in self.windows_of_program() if self.caption_of(w) == name),
                        None)
        return wait_until(find, timeout, f"a window titled {name!r}")

    def windows(self):
        """Ids of every mapped top-level window on the screen (menus included)."""
        out = self.x(["xwininfo", "-root", "-children"]).stdout
        ids = re.findall(r"^\s+(0x[0-9a-f]+)", out, re.M)
        return [w for w in ids
                if "IsViewable" in self.x(["xwininfo", "-id", w], check=False).stdout]

    def opened_addresses(self):
        if not os.path.exists(self.opened_log):
            return []
        with open(self.opened_log) as f:
            return [line.strip() for line in f if line.strip()]


class Clipboard:
    """The CLIPBOARD selection as another program sees it, through xclip."""

    def __init__(self, rig):
        self.rig = rig
        self.holder = None

    def targets(self):
        result = run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                     env=self.rig.x.env, check=False, timeout=10)
        return result.stdout.split() if result.returncode == 0 else []

    def read(self, target):
        return run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                   env=self.rig.x.env, text=False, timeout=10).stdout

    def offer(self, data, target):
        """Makes xclip own the clipboard with data under target, as another program would."""
        self.release()
        self.holder = subprocess.Popen(
            ["xclip", "-selection", "clipboard", "-t", target, "-i", "-quiet"],
            env=self.rig.x.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self.holder.stdin.write(data)
        self.holder.stdin.close()
        wait_until(lambda: target in self.targets(), 5, "xclip to own the clipboard")

    def release(self):
        """Stops the xclip that held the clipboard (it ends by itself once it loses it)."""
        if self.holder and self.holder.poll() is None:
            self.holder.terminate()
        if self.holder:
            self.holder.wait(5)
        self.holder = None


class WaylandProgram(Program):
    """The program on the rig's Wayland compositor, seen through the compositor's window on the
    X server: the compositor places the window, and the window draws its own title bar."""

    def start(self, timeout=15):
        """Starts the program and waits for its first steady maze; returns self."""
        self.park_pointer()
        self.child = Child([self.exe], env=self.env, cwd=self.dir,
                           log=os.path.join(self.dir, "program.log"))
        self.wait_maze_box(timeout)
        return self

    def park_pointer(self):
        """Moves the pointer out of the compositor's output through its far corner, where the
        compositor keeps drawing its pointer once the pointer has left."""
        super().park_pointer()
        self.point_at(WAYLAND_OUTPUT[0] - 1, WAYLAND_OUTPUT[1] - 1)
        super().park_pointer()

    def output(self):
        """The compositor's output as a Picture."""
        return picture.grab(self.rig.x.env, 0, 0, *WAYLAND_OUTPUT)

    def key(self, *keys, wid=None):
        """Presses keys; the compositor hands them to the window it has focused."""
        self.x(["xdotool", "windowfocus", "--sync", self.rig.x.compositor_window()])
        self.x(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def wait_maze_box(self, timeout=5, unlike=None):
        """(output picture, box) once the output shows a steady maze in the default wall colour
        (and differs from the picture unlike, when given); box is (left, top, right, bottom) of
        the maze's wall pixels."""
        def seen():
            if not self.child.running():
                raise AssertionError(f"the program ended with code "
                                     f"{self.child.proc.returncode}: {self.log()}")
            pic = self.output()
            box = colour_box(pic, maze_read.BLUE)
            return (pic, box) if box and pic != unlike else None
        last = [None]

        def steady():
            now = seen()
            ok = now and last[0] and now[0] == last[0][0]
            last[0] = now
            return now if ok else None
        return wait_until(steady, timeout, "a steady maze on the compositor's output",
                          interval=0.05)

    def close(self, timeout=10):
        """Clicks the close button of the window's own title bar; returns the exit code."""
        pic, box = self.wait_maze_box()
        self.click(*close_button(pic, box))
        code = self.child.wait(patience(timeout))
        self.park_pointer()
        if code is None:
            raise AssertionError(f"the program did not end within {patience(timeout):g} s of "
                                 f"a click on its close button; its output: {self.log()}")
        return code


def colour_box(pic, colour):
    """(left, top, right, bottom) of the pixels of one colour, or None."""
    needle = bytes(colour)
    rows = []
    for y in range(pic.height):
        row = pic.row(y)
        first = aligned_find(row, needle, row.find)
        if first is not None:
            rows.append((y, first, aligned_find(row, needle, row.rfind)))
    if not rows:
        return None
    return (min(r[1] for r in rows) // 3, rows[0][0], max(r[2] for r in rows) // 3,
            rows[-1][0])


def aligned_find(row, needle, find):
    """The byte offset of a whole pixel equal to needle found by row.find or row.rfind."""
    forward = find == row.find
    at = find(needle)
    while at != -1 and at % 3:
        at = row.find(needle, at + 1) if forward else row.rfind(needle, 0, at + len(needle) - 1)
    return None if at == -1 else at


def close_button(pic, box, wall=10):
    """The screen point of the close button on the title bar above a maze box: the rightmost
    dark mark between the top of the window and its client area."""
    client_top = box[1] - wall - TOOLBAR_BAND
    background = pic.pixel(0, 0)
    top = client_top
    while top > 0 and pic.pixel(box[0], top - 1) != background:
        top -= 1
    right = box[2]
    while right + 1 < pic.width and pic.pixel(right + 1, client_top) != background:
        right += 1
    dark = [(x, y) for y in range(top, client_top) for x in range(right - 60, right)
            if max(pic.pixel(x, y)) < 100]
    if not dark:
        raise AssertionError(f"no close button on the title bar from ({box[0]}, {top}) to "
                             f"({right}, {client_top})")
    rightmost = max(x for x, _ in dark)
    mark = [(x, y) for x, y in dark if rightmost - x < 14]
    xs, ys = [p[0] for p in mark], [p[1] for p in mark]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2
