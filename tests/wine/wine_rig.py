"""Wine on the end-to-end desktop: one private prefix per suite run, made with wineboot in the
rig's folder on a wineserver the rig starts and ends (wineserver -k), so no Wine state outside
the run is read or left."""

import glob
import os
import shutil
import stat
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
    made for Start-menu shortcuts. No TMPDIR: Debian's Wine makes the wineserver's socket folder
    in TMPDIR and names it in the prefix, so every program of the prefix must see the same one,
    and Debian 13's wineserver aborts whenever TMPDIR is set ("free(): invalid pointer"). The
    folder is then a new one of mode 0700 in /tmp, which the rig removes (socket_folder)."""
    env = dict(base, WINEPREFIX=prefix, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
    for name in ("WINESERVER", "WINELOADER", "TMPDIR"):
        env.pop(name, None)
    return env


def socket_folder(prefix):
    """The folder of the prefix's wineserver socket, which Debian's Wine made in /tmp under a new
    name and wrote into the prefix's file "wineserver"; checked to be private to this user."""
    with open(os.path.join(prefix, "wineserver")) as f:
        folder = os.path.join("/tmp", f.read().strip())
    info = os.lstat(folder)
    if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid() or info.st_mode & 0o077:
        raise RuntimeError(f"the wineserver's socket folder {folder} is not private: mode "
                           f"{stat.filemode(info.st_mode)}, owner {info.st_uid}")
    return folder


class WinePrefix:
    """A Wine prefix (its C: drive, registry and wineserver) private to one run.

    Its wineserver is started by the rig and kept up for the whole run, with the prefix's own
    processes (services, the desktop) started once beside it: left to itself, a wineserver ends
    as soon as its last program has ended, and a program started while it is ending could fail at
    once with no output. The server's and the prefix's processes write to log files, never to a
    pipe of a case's command, which they would hold open for as long as they run."""

    def __init__(self, root, base_env, persistence):
        self.path = os.path.join(root, "wineprefix")
        self.env = wine_environment(base_env, self.path)
        # Seconds the server stays up after its last program: no gap between two programs of a
        # run is that long, and a run killed before it could stop the server leaves it behind for
        # no longer.
        self.persistence = persistence
        self.server = None  # the process id of the server the rig started
        self.socket_folder = None  # removed once the server has ended
        self.server_log = os.path.join(root, "wineserver.log")
        self.boot_log = os.path.join(root, "wineboot.log")

    def start(self, timeout=60):
        os.mkdir(self.path)
        self.start_server()
        self.boot(["wineboot", "-i"], timeout)
        if not os.path.isdir(self.drive_c):
            raise RuntimeError(f"wineboot -i made no drive C: {tail(self.boot_log)}")
        # A new prefix opens web addresses with winebrowser but, unlike Windows, has no program
        # for .html files; give them the one Windows gives them (the browser), so opening a
        # local page goes the way it goes on Windows: to the browser, here through xdg-open.
        added = self.wine(["reg", "add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f"])
        if added.returncode != 0:
            raise RuntimeError(f"cannot register .html pages in the prefix: {failure(added)}")
        return self

    def start_server(self):
        """Starts the prefix's wineserver; it is listening when wineserver returns."""
        code = self.logged(["wineserver", f"-p{self.persistence}"], self.server_log, 30)
        if code != 0:  # 2: another server of the prefix still runs
            raise RuntimeError(f"wineserver -p{self.persistence} failed (exit code {code}): "
                               f"{tail(self.server_log)}")
        servers = self.servers()
        if len(servers) != 1:
            raise RuntimeError(f"wineservers on the prefix after wineserver -p: {servers}")
        self.server = servers[0]
        self.socket_folder = socket_folder(self.path)

    def servers(self):
        """The process ids of the prefix's running wineservers."""
        return [pid for pid, name in processes_of(self.path).items()
                if name.startswith("wineserver")]

    def boot(self, command=("wineboot",), timeout=60):
        """Starts the prefix's own processes (wineboot -i: makes the prefix first)."""
        code = self.logged(list(command), self.boot_log, timeout)
        if code != 0:
            raise RuntimeError(f"{' '.join(command)} failed (exit code {code}): "
                               f"{tail(self.boot_log)}")

    def restart(self):
        """Ends every process of the prefix and its wineserver, then starts them anew, so that
        the next program reads the registry afresh."""
        self.end_server(running=True)
        self.start_server()
        self.boot()

    def end_server(self, running=False):
        """Ends every process of the prefix, then waits for its wineserver to be gone (wineserver
        -k returns once the server has ended, or has been sent SIGKILL after about 10 s). When
        running, a server that had already ended is an error."""
        killed = run(["wineserver", "-k"], env=self.env, check=False, timeout=rig.patience(30))
        if killed.returncode not in ((0,) if running else (0, 1)):  # 1: no server was running
            raise RuntimeError(f"wineserver -k failed: {failure(killed)}")
        waited = run(["wineserver", "-w"], env=self.env, check=False, timeout=rig.patience(30))
        if waited.returncode != 0:
            raise RuntimeError(f"wineserver -w failed: {failure(waited)}")

    def logged(self, command, log, timeout):
        """Runs command to its end with its output appended to log; returns its exit code."""
        with open(log, "ab") as out:
            return subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.STDOUT,
                                  timeout=rig.patience(timeout)).returncode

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
        """Ends every process of the prefix and its wineserver; raises if any outlives it, or if
        the server the rig started had been replaced (a program then started on a prefix with
        no server, racing with the end of the last one)."""
        serving = self.servers()
        if os.path.isdir(self.path):
            self.end_server()
        left = processes_of(self.path)
        if left:
            raise RuntimeError(f"Wine processes of the prefix outlived its wineserver: {left}")
        if self.socket_folder:
            shutil.rmtree(self.socket_folder)
        if self.server and serving != [self.server]:
            raise RuntimeError(f"the rig's wineserver (process {self.server}) ended during the "
                               f"run; at its end the prefix's servers were {serving}")


def processes_of(prefix):
    """The processes (pid: name) whose environment points Wine at prefix."""
    marker = b"\0WINEPREFIX=" + prefix.encode() + b"\0"
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = b"\0" + f.read()
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
        except OSError:  # ended meanwhile, or not ours to read
            continue
        if marker in environ:
            found[int(pid)] = name
    return found


def failure(result):
    """How a Wine command failed: its exit code (or signal) and the end of its error output."""
    how = (f"killed by signal {-result.returncode}" if result.returncode < 0
           else f"exit code {result.returncode}")
    return f"{how}, error output {result.stderr[-1000:]!r}"


def tail(path, limit=2000):
    """The last limit characters of a log file."""
    try:
        with open(path, errors="replace") as f:
            return f.read()[-limit:]
    except OSError:
        return ""


class WineRig(rig.Rig):
    """The end-to-end desktop (X server, window manager, print queue) with a Wine prefix made
    on it. Wine's printing reaches the private print queue through CUPS_SERVER."""

    def __init__(self, persistence):
        super().__init__()
        self.wine = None
        self.persistence = persistence

    def start(self):
        super().start()
        env = dict(self.x.env, CUPS_SERVER=self.queue.socket)
        self.wine = WinePrefix(self.root, env, self.persistence)  # stop() ends what start began
        self.wine.start()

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
