"""What a screen reader has of the program: a private session bus with the accessibility bus
beside it, the program started on them with Qt's accessibility on, and pyatspi to walk its
tree, read names, descriptions, states and key bindings, run actions and hear events, as Orca
does. Every process is started here and stopped by its id."""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Waits end as soon as their condition holds; the allowance costs time only when a case fails.
SLOWNESS = float(os.environ.get("TARNEL_E2E_SLOWNESS", "3"))


def patience(seconds):
    return seconds * SLOWNESS


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Buses:
    """A session bus of its own and the accessibility bus its launcher starts on it."""

    def __init__(self, folder):
        self.folder = folder
        self.session = self.launcher = None

    def start(self):
        self.session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = self.session.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon gave no address (Debian package dbus-daemon)")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # The launcher takes org.a11y.Bus on the session bus and starts the accessibility bus
        # (and, on it, the registry) at once; both end with it.
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        stop(self.launcher)
        stop(self.session)


class WindowManager:
    """openbox on the display the run was given, so that windows are activated, take keys and
    close on Alt+F4 as on a desktop."""

    def __init__(self, folder):
        self.folder = folder
        self.process = None

    def start(self):
        ready = os.path.join(self.folder, "openbox-ready")
        self.process = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", f"touch {ready}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(ready), 5, "openbox")
        # The first synthetic key switches the server's keyboard, and openbox then reads its
        # bindings anew: a harmless key first, so that no case's Alt+F4 is lost.
        xdotool("key", "shift")

    def stop(self):
        stop(self.process)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=patience(5)).stdout.strip()


def pump(seconds=0.0):
    """Lets the events that have arrived reach their listeners, for at least seconds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.005)


def wait_until(condition, seconds, what):
    end = time.monotonic() + patience(seconds)
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.01)


class Events:
    """The events of the given types, as a screen reader registers for them."""

    def __init__(self, *types):
        self.types = types
        self.seen = []
        for kind in types:
            pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            source, role = event.source.name, event.source.getRole()
        except Exception:  # the source may be gone already
            source, role = None, None
        self.seen.append((event.type, source, role, event.any_data, event.detail1))

    def close(self):
        for kind in self.types:
            pyatspi.Registry.deregisterEventListener(self._heard, kind)

    def clear(self):
        pump()
        self.seen.clear()

    def of(self, kind, role=None):
        return [e for e in self.seen if e[0] == kind and (role is None or e[2] == role)]

    def wait(self, kind, role=None, seconds=2):
        return wait_until(lambda: self.of(kind, role), seconds, f"{kind} from {role}")


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find(node, role, name=None):
    for item in walk(node):
        if item.getRole() == role and (name is None or item.name == name):
            return item
    return None


def extents(node):
    """The node's place and size on the screen, in screen pixels."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def actions(node):
    action = node.queryAction()
    return {action.getName(i): i for i in range(action.nActions)}


def do_action(node, name):
    node.queryAction().doAction(actions(node)[name])


def key_bindings(node):
    action = node.queryAction()
    return [action.getKeyBinding(i) for i in range(action.nActions)]


class Program:
    """One run of the program from a copy in a folder of its own (its settings file beside it),
    on the rig's display and buses, found in the accessibility tree by its name."""

    def __init__(self, executable, root, settings=None):
        self.dir = tempfile.mkdtemp(prefix="run-", dir=root)
        self.exe = os.path.join(self.dir, "tarnel")
        shutil.copy2(executable, self.exe)
        if settings is not None:
            with open(self.settings_path, "w") as f:
                f.write(settings)
        self.process = None
        self.app = None

    @property
    def settings_path(self):
        return os.path.join(self.dir, "tarnel.ini")

    def settings(self):
        with open(self.settings_path) as f:
            return {k.strip(): v.strip() for k, v in (line.split("=", 1) for line in f if "=" in line)}

    def start(self, drawn=True, **env_vars):
        """Starts the program and waits until its window is open: with drawn, until its first
        maze is drawn, after which the window takes every command. env_vars are added to its
        environment."""
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   **env_vars)
        for name in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP"):
            env.pop(name, None)
        self.process = subprocess.Popen([self.exe], env=env, cwd=self.dir)
        self.app = wait_until(self._application, 5, "the program in the accessibility tree")
        self.window = wait_until(lambda: self.app.childCount and self.app.getChildAtIndex(0),
                                 5, "the main window")
        self.maze = wait_until(lambda: self._maze_area(), 5, "the maze area")
        if drawn:
            wait_until(lambda: "the way through" in self.maze.description, 5, "the first maze")
        return self

    def _application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def _maze_area(self):
        return next((n for n in walk(self.window) if n.name == "Maze"), None)

    def button(self, name):
        bar = find(self.window, pyatspi.ROLE_TOOL_BAR)
        return next(b for b in children(bar) if b.name == name)

    def window_id(self):
        return wait_until(lambda: xdotool("search", "--onlyvisible", "--pid",
                                          str(self.process.pid), "--name", "^Tarnel"),
                          5, "the main window on the display").split()[0]

    def key(self, *keys):
        """Presses keys in the main window, activated first."""
        xdotool("windowactivate", "--sync", self.window_id())
        xdotool("key", "--clearmodifiers", *keys)

    def close(self):
        """Closes the window with Alt+F4 and waits for the process to end."""
        self.key("alt+F4")
        try:
            return self.process.wait(timeout=patience(5))
        except subprocess.TimeoutExpired:
            stop(self.process)
            raise AssertionError("the program did not end when its window was closed")

    def stop(self):
        stop(self.process)
        shutil.rmtree(self.dir, ignore_errors=True)
