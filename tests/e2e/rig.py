"""The desktop the end-to-end suite runs the program on: a private X server with a window manager
(or a Wayland compositor inside it) and a private CUPS scheduler with a cups-pdf queue.
Everything here is started and stopped by process id, with bounded waits, and leaves nothing
behind."""

import ctypes
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

# Each tool the rig calls, with the Debian package that provides it.
TOOLS = [
    ("Xvfb", "xvfb"),
    ("xdotool", "xdotool"),
    ("xclip", "xclip"),
    ("xwininfo", "x11-utils"),
    ("xprop", "x11-utils"),
    ("xsm", "x11-session-utils"),
    ("iceauth", "x11-xserver-utils"),  # xsm writes its clients' keys with it
    ("/usr/bin/convert", "imagemagick"),
    ("/usr/bin/import", "imagemagick"),
    ("/usr/bin/display", "imagemagick"),
    ("pdftoppm", "poppler-utils"),
    ("pdftotext", "poppler-utils"),
    ("pdfinfo", "poppler-utils"),
    ("/usr/sbin/cupsd", "cups"),
    ("/usr/sbin/lpadmin", "cups"),
    ("lpstat", "cups"),
    ("lp", "cups"),
    ("/usr/lib/cups/backend/cups-pdf", "printer-driver-cups-pdf"),
]
PPD = "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"
CUPS_PDF_CONF = "/etc/cups/cups-pdf.conf"
QUEUE = "PDF"


def missing_tools(extra=()):
    """Names every tool (of TOOLS and extra) that is not installed, with its Debian package."""
    gone = []
    for tool, package in TOOLS + list(extra):
        if tool.endswith(".so"):  # a plugin: read, not run
            found = os.access(tool, os.R_OK)
        else:
            found = os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool)
        if not found:
            gone.append(f"{tool} (Debian package {package})")
    return gone


# Timeouts below are written for an idle machine; every wait allows this many times as long, so
# that a loaded machine with two cores still passes. A wait ends as soon as its condition holds,
# so the allowance costs time only when a case is about to fail. TARNEL_E2E_SLOWNESS overrides it.
SLOWNESS = float(os.environ.get("TARNEL_E2E_SLOWNESS", "3"))


def patience(timeout):
    """A nominal timeout in seconds, scaled for a loaded machine."""
    return timeout * SLOWNESS


def wait_until(check, timeout, what, interval=0.02):
    """Polls check() until it returns a true value and returns that value, or raises after
    timeout seconds (scaled by SLOWNESS)."""
    limit = patience(timeout)
    deadline = time.monotonic() + limit
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {limit:g} s waiting for {what}")
        time.sleep(interval)


def run(args, env=None, check=True, timeout=20, text=True, **kw):
    """Runs a short command and returns its CompletedProcess."""
    return subprocess.run(args, env=env, check=check, timeout=timeout, capture_output=True,
                          text=text, **kw)


def _die_with_parent():
    """In the child before exec: end when the suite's process ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Child:
    """A process the suite started, in its own session, stopped by its id."""

    def __init__(self, args, env=None, log=None, **kw):
        self.args = args
        out = open(log, "ab") if log else subprocess.DEVNULL
        self.proc = subprocess.Popen(args, env=env, stdout=out, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True,
                                     preexec_fn=_die_with_parent, **kw)
        if log:
            out.close()

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self, grace=3.0):
        """SIGTERM, then SIGKILL after grace seconds; returns the exit code."""
        if self.running():
            self.proc.send_signal(signal.SIGTERM)
            if self.wait(grace) is None:
                self.proc.kill()
                self.proc.wait(5)
        return self.proc.returncode


class Session:
    """What runs on the X server so that windows get frames and focus: a window manager, or a
    Wayland compositor in a window of its own (the program then talks Wayland to it)."""

    def __init__(self, name, args, tools, wayland=False, startup_option=None):
        self.name, self.args, self.tools, self.wayland = name, args, tools, wayland
        # An option that makes the session run a command once it is fully set up (its key
        # bindings grabbed): the rig waits for that rather than for the first sign of it.
        self.startup_option = startup_option


# The compositor's output leaves a strip of the X screen free, so that the pointer can be parked
# outside it and enter it again (weston follows the pointer only after it has entered).
WAYLAND_OUTPUT = (1200, 960)
WESTON_INI = """[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff404040
locking=false
animation=none
startup-animation=none
"""
SESSIONS = {
    "openbox": Session("openbox", ["openbox", "--sm-disable"], [("openbox", "openbox")],
                       startup_option="--startup"),
    "icewm": Session("icewm", ["icewm"], [("icewm", "icewm")]),
    "weston": Session("weston", ["weston", "--backend=x11-backend.so", "--use-pixman",
                                 f"--width={WAYLAND_OUTPUT[0]}", f"--height={WAYLAND_OUTPUT[1]}",
                                 "--socket=wayland-e2e"],
                      [("weston", "weston"),
                       ("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so",
                        "qt6-wayland")], wayland=True),
}


class XServer:
    """Xvfb on a free display number, with the session that manages its windows."""

    def __init__(self, root, session):
        self.root = root
        self.session = session
        self.xvfb = None
        self.wm = None
        self.env = None
        self.wayland_socket = None
        self.ready_mark = None

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb = Child(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                           "-nolisten", "tcp", "-noreset"],
                          log=os.path.join(self.root, "xvfb.log"), pass_fds=(write_end,))
        os.close(write_end)
        number = self._read_display_number(read_end)
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The session keeps its logs, caches and sockets under the rig's own HOME and runtime
        # folder, and reaches no session bus.
        self.env = dict(os.environ, DISPLAY=f":{number}", HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        for name in ("XAUTHORITY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "SESSION_MANAGER"):
            self.env.pop(name, None)
        wait_until(lambda: self._query(["xdotool", "getdisplaygeometry"]), 10, "Xvfb")
        args = list(self.session.args)
        if self.session.wayland:
            config = os.path.join(self.root, "weston.ini")
            with open(config, "w") as f:
                f.write(WESTON_INI)
            args.append(f"--config={config}")
            self.wayland_socket = os.path.join(runtime, "wayland-e2e")
        self.ready_mark = None
        if self.session.startup_option:
            self.ready_mark = os.path.join(self.root, "session-ready")
            args += [self.session.startup_option, "touch " + shlex.quote(self.ready_mark)]
        self.wm = Child(args, env=self.env, log=os.path.join(self.root, self.session.name + ".log"))
        wait_until(self.session_running, 10, self.session.name)
        # The first synthetic key on a new server switches the keyboard the server reads from,
        # and the window manager then takes its key bindings anew: a key sent meanwhile misses
        # them (a case's first Alt+F4 was lost so, about one run in ten). A key that does
        # nothing makes that switch before any case runs.
        run(["xdotool", "key", "shift"], env=self.env)

    def _read_display_number(self, fd):
        data = b""
        deadline = time.monotonic() + 10
        while not data.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(fd, 16)
            if not chunk:
                break
            data += chunk
        os.close(fd)
        if not data.strip().isdigit():
            raise RuntimeError("Xvfb did not report a display number; see xvfb.log")
        return int(data)

    def _query(self, args):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=10)
        return result.stdout if result.returncode == 0 else ""

    def session_running(self):
        if not self.wm.running():
            raise RuntimeError(f"{self.session.name} ended at start; see its log in "
                               f"{self.root}")
        if self.session.wayland:
            return os.path.exists(self.wayland_socket) and self.compositor_window()
        if self.ready_mark and not os.path.exists(self.ready_mark):
            return False
        return self.window_manager_running()

    def window_manager_running(self):
        return "window id" in self._query(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])

    def compositor_window(self):
        """The X window that shows the Wayland compositor's output, or None."""
        out = self._query(["xwininfo", "-root", "-children"])
        m = re.search(r"^\s+(0x[0-9a-f]+) \"Weston Compositor", out, re.M)
        return m.group(1) if m else None

    def stop(self):
        for child in (self.wm, self.xvfb):
            if child:
                child.stop()


def remove_stale_queue_configs():
    """Removes per-queue cups-pdf files of earlier runs whose process is gone."""
    for name in os.listdir("/etc/cups"):
        m = re.fullmatch(r"cups-pdf-tarnel-e2e-(\d+)\.conf", name)
        if m and not os.path.exists(f"/proc/{m.group(1)}"):
            os.remove(os.path.join("/etc/cups", name))


class PrintQueue:
    """A private cupsd (own configuration, socket, spool) with the cups-pdf queue PDF as the
    default destination. cups-pdf reads its configuration only from /etc/cups; the scheduler
    runs in a private mount namespace where a private copy is bound over cups-pdf.conf, so the
    system file is never changed. Where mount namespaces are not allowed, a per-queue file
    /etc/cups/cups-pdf-<name>.conf (which cups-pdf reads for the device cups-pdf:/<name>) is
    created for the run and removed afterwards."""

    def __init__(self, root):
        self.root = os.path.join(root, "cups")
        self.out = os.path.join(self.root, "out")
        self.spool = os.path.join(self.root, "spool")
        self.socket = os.path.join(self.root, "cups.sock")
        self.env = dict(os.environ, CUPS_SERVER=self.socket)
        self.daemon = None
        self.extra_conf = None

    def start(self):
        if os.geteuid() != 0:
            raise RuntimeError("the print queue needs root: cupsd runs the cups-pdf backend as "
                               "root (run the suite as root, as CI does)")
        self._write_config()
        if self._namespaces_allowed():
            args = ["unshare", "-m", "--propagation", "private", "sh", "-c",
                    'mount --bind "$0" ' + CUPS_PDF_CONF + ' && exec "$@"',
                    os.path.join(self.root, "cups-pdf.conf")] + self._cupsd_args()
            device = "cups-pdf:/"
        else:
            remove_stale_queue_configs()
            name = f"tarnel-e2e-{os.getpid()}"
            self.extra_conf = f"/etc/cups/cups-pdf-{name}.conf"
            shutil.copy(os.path.join(self.root, "cups-pdf.conf"), self.extra_conf)
            args = self._cupsd_args()
            device = f"cups-pdf:/{name}"
        self.daemon = Child(args, log=os.path.join(self.root, "cupsd.log"))
        wait_until(self._scheduler_running, 10, "cupsd")
        run(["/usr/sbin/lpadmin", "-p", QUEUE, "-v", device, "-m", PPD, "-E"], env=self.env)
        run(["/usr/sbin/lpadmin", "-d", QUEUE], env=self.env)

    def _cupsd_args(self):
        etc = os.path.join(self.root, "etc")
        return ["/usr/sbin/cupsd", "-f", "-c", os.path.join(etc, "cupsd.conf"),
                "-s", os.path.join(etc, "cups-files.conf")]

    def _namespaces_allowed(self):
        try:
            return subprocess.run(["unshare", "-m", "--propagation", "private", "true"],
                                  capture_output=True, timeout=10).returncode == 0
        except (OSError, subprocess.TimeoutExpired):
            return False

    def _write_config(self):
        # Filters run as user lp and must reach the spool below this folder.
        for sub in ("", "etc", "spool", "spool/tmp", "cache", "state", "log", "out", "pdfspool"):
            os.makedirs(os.path.join(self.root, sub), exist_ok=True)
            os.chmod(os.path.join(self.root, sub), 0o755)
        os.chmod(os.path.dirname(self.root), 0o755)
        r = self.root
        self._write("etc/cupsd.conf", f"""LogLevel warn
Listen {self.socket}
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobFiles Yes
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")
        self._write("etc/cups-files.conf", f"""SystemGroup root lpadmin
Sandboxing Relaxed
ServerRoot {r}/etc
RequestRoot {r}/spool
TempDir {r}/spool/tmp
CacheDir {r}/cache
StateDir {r}/state
ErrorLog {r}/log/error_log
AccessLog {r}/log/access_log
PageLog {r}/log/page_log
""")
        self._write("cups-pdf.conf", f"""Out {self.out}
Spool {r}/pdfspool
Grp lpadmin
DecodeHexStrings 1
""")

    def _write(self, name, text):
        with open(os.path.join(self.root, name), "w") as f:
            f.write(text)

    def _scheduler_running(self):
        if not self.daemon.running():
            raise RuntimeError("cupsd ended at start; see " + self.root + "/cupsd.log")
        result = subprocess.run(["lpstat", "-r"], env=self.env, capture_output=True, text=True,
                                timeout=10)
        return "scheduler is running" in result.stdout

    def default_destination(self):
        return run(["lpstat", "-d"], env=self.env).stdout

    def jobs(self):
        """Job ids of every job the queue has seen, completed ones included."""
        out = run(["lpstat", "-W", "all", "-o", QUEUE], env=self.env, check=False).stdout
        return [line.split()[0] for line in out.splitlines() if line.strip()]

    def pdfs(self):
        return sorted(os.path.join(self.out, n) for n in os.listdir(self.out)
                      if n.endswith(".pdf"))

    def spooled_document(self, job_id):
        """The document the program handed to CUPS for the job 'PDF-N', kept in the spool."""
        number = int(job_id.rsplit("-", 1)[1])
        return os.path.join(self.spool, f"d{number:05d}-001")

    def wait_for_pdf(self, known, timeout):
        """Waits for a new, complete PDF in the output folder and returns its path."""
        def complete():
            for path in self.pdfs():
                if path not in known and run(["pdfinfo", path], check=False).returncode == 0:
                    return path
            return None
        return wait_until(complete, timeout, "a PDF from the cups-pdf queue", interval=0.05)

    def stop(self):
        if self.daemon:
            self.daemon.stop(grace=5)
        if self.extra_conf and os.path.exists(self.extra_conf):
            os.remove(self.extra_conf)


class Rig:
    """The whole desktop for one suite run, in one temporary folder. program_env holds what the
    desktop sets for the programs it starts (XDG_CURRENT_DESKTOP, for one). server, when given,
    makes the display in place of an XServer running the session."""

    def __init__(self, session="openbox", program_env=None, server=None):
        self.root = tempfile.mkdtemp(prefix="tarnel-e2e-")
        self.x = server(self.root) if server else XServer(self.root, SESSIONS[session])
        self.queue = PrintQueue(self.root)
        self.queue_failure = None
        self.program_env = dict(program_env or {})

    def start(self):
        """Starts the desktop. A print queue that cannot start fails only the cases that
        print; queue_failure says why."""
        self.x.start()
        if self.x.session.wayland:
            self.program_env.update(QT_QPA_PLATFORM="wayland",
                                    WAYLAND_DISPLAY=self.x.wayland_socket)
        try:
            self.queue.start()
        except (OSError, RuntimeError, TimeoutError, subprocess.CalledProcessError) as e:
            self.queue.stop()
            self.queue_failure = f"no print queue: {e}"

    def stop(self):
        errors = []
        for part in (self.queue, self.x):
            try:
                part.stop()
            except Exception as e:  # keep stopping the rest
                errors.append(e)
        shutil.rmtree(self.root, ignore_errors=True)
        if errors:
            raise errors[0]
