"""Wine on the end-to-end desktop: one private prefix per suite run, made with wineboot in the
rig's folder and ended with wineserver -k, so no Wine state outside the run is read or left."""

import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import rig  # noqa: E402
from rig import run  # noqa: E402

WINE_TOOLS = [("wine", "wine"), ("wineboot", "wine"), ("wineserver", "wine"),
              ("/usr/lib/wine/wine64", "wine64")]


def missing_wine_tools():
    """Names every Wine tool that is not installed, with its Debian package."""
    gone = []
    for tool, package in WINE_TOOLS:
        found = os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool)
        if not found:
            gone.append(f"{tool} (Debian package {package})")
    return gone


def windows_path(path):
    """A Linux path as Wine's programs see it: Z: is the Linux root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_environment(base, prefix):
    """base with Wine pointed at prefix: no debug output, no offer to install Mono or Gecko
    (which would open a window of its own on the suite's desktop), and no desktop menu entries
    made for Start-menu shortcuts."""
    env = dict(base, WINEPREFIX=prefix, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
    env.pop("WINESERVER", None)
    env.pop("WINELOADER", None)
    return env


class WinePrefix:
    """A Wine prefix (its C: drive, registry and wineserver) private to one run."""

    def __init__(self, root, base_env):
        self.path = os.path.join(root, "wineprefix")
        self.env = wine_environment(base_env, self.path)

    def start(self, timeout=60):
        result = run(["wineboot", "-i"], env=self.env, check=False, timeout=rig.patience(timeout))
        if result.returncode != 0 or not os.path.isdir(self.drive_c):
            raise RuntimeError(f"wineboot -i failed ({result.returncode}): {result.stderr[-2000:]}")
        # A new prefix opens web addresses with winebrowser but, unlike Windows, has no program
        # for .html files; give them the one Windows gives them (the browser), so opening a
        # local page goes the way it goes on Windows: to the browser, here through xdg-open.
        added = self.wine(["reg", "add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f"])
        if added.returncode != 0:
            raise RuntimeError(f"cannot register .html pages in the prefix: {added.stderr}")
        return self

    @property
    def drive_c(self):
        return os.path.join(self.path, "drive_c")

    def user_folder(self, *names):
        """A folder of the prefix's user profile, such as AppData/Roaming."""
        users = [u for u in glob.glob(os.path.join(self.drive_c, "users", "*"))
                 if os.path.basename(u) != "Public"]
        if len(users) != 1:
            raise AssertionError(f"expected one user profile in the prefix, found {users}")
        return os.path.join(users[0], *names)

    def program_files(self, *names):
        return os.path.join(self.drive_c, "Program Files", *names)

    def wine(self, args, timeout=60, env=None):
        """Runs a Windows program of the prefix to its end (wine returns its exit code)."""
        return run(["wine"] + args, env=env or self.env, check=False,
                   timeout=rig.patience(timeout))

    def run_tool(self, args, timeout=60):
        """Runs one of Wine's own tools (wineboot, wineserver) on the prefix to its end."""
        return run(args, env=self.env, check=False, timeout=rig.patience(timeout))

    def stop(self):
        """Ends every process of the prefix, then waits for its wineserver to go."""
        if os.path.isdir(self.path):
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=30)
            subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=30)


class WineRig(rig.Rig):
    """The end-to-end desktop (X server, window manager, print queue) with a Wine prefix made
    on it. Wine's printing reaches the private print queue through CUPS_SERVER."""

    def __init__(self):
        super().__init__()
        self.wine = None

    def start(self):
        super().start()
        env = dict(self.x.env, CUPS_SERVER=self.queue.socket)
        self.wine = WinePrefix(self.root, env).start()

    def stop(self):
        errors = []
        try:
            if self.wine:
                self.wine.stop()
        except Exception as e:  # the desktop is stopped all the same
            errors.append(e)
        super().stop()
        if errors:
            raise errors[0]
