#!/usr/bin/env python3
"""Crash consistency of the settings file: the real program, on a private X server with a window
manager, is closed with Alt+F4 and killed (SIGKILL) at a random moment around its save, many
times, in the normal folder and in each place where the settings go elsewhere. After every kill
each settings file must hold its old content or the new one, whole.

    crash_settings.py --tarnel build/tarnel [--runs N] [--seed S]

Prints the counts per place: old, new, torn, the kills inside the save (after its first trace on
disk, before its rename), and temporary files left behind by a kill. Fails when a file is torn,
a temporary file outlives the next save, or no kill lands inside a place's save even after
--more-kills further kills at its first trace. The save's traces are seen
through inotify, so that a kill can follow the first one within a fraction of a millisecond.
"""

import argparse
import ctypes
import os
import random
import select
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rig  # noqa: E402
from rig import Child, wait_until  # noqa: E402

NOBODY = 65534
NAME = "tarnel.ini"
# Big enough that writing and flushing it takes a while, so that kills land inside the save.
PADDING = "; a line of the user's own, kept by every save\n" * 80000
OLD = PADDING + "[All]\nWallSize=12\nMazeX=21\nMazeY=15\nLockSize=1\n"


class Place:
    """One place the program runs in: a folder with a copy of the executable, what lies beside
    it, the files a save may change (with their old content; None: absent) and what must never
    change at all."""

    def __init__(self, root, name, executable, as_user=False):
        self.name = name
        self.as_user = as_user
        self.dir = os.path.join(root, name)
        self.home = os.path.join(root, name + "-home")
        for d in (self.dir, self.home, os.path.join(self.home, "runtime")):
            os.makedirs(d)
        self.exe = os.path.join(self.dir, "tarnel")
        shutil.copy2(executable, self.exe)
        self.beside = os.path.join(self.dir, NAME)
        self.per_user = os.path.join(self.home, ".config", "tarnel", NAME)
        self.watched = {}  # path: old content or None
        self.fixed = []    # paths whose node must stay exactly as it was
        # The per-user folder is there from the start, so that its changes can be watched.
        config = os.path.dirname(self.per_user)
        os.makedirs(config)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        if as_user:
            for d in (self.home, os.path.join(self.home, "runtime"), os.path.dirname(config),
                      config):
                os.chown(d, NOBODY, NOBODY)

    def restore(self):
        """Puts every watched file back to its old state."""
        for path, old in self.watched.items():
            if old is None:
                if os.path.lexists(path):
                    os.remove(path)
            else:
                write_keeping_node(path, old)
        self.nodes = {path: node(path) for path in self.fixed}

    log = None  # the program's output goes nowhere

    def content(self):
        """What each watched file holds now (None: absent)."""
        return {path: read(path) for path in self.watched}

    def command(self):
        prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
        return (prefix if self.as_user else []) + [self.exe]

    def environment(self, x_env):
        env = dict(x_env)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update(QT_QPA_PLATFORM="xcb", HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"),
                   CUPS_SERVER="/nonexistent")
        return env

    def temporaries(self):
        """Temporary files a killed save left beside any watched file."""
        found = []
        for folder in {os.path.dirname(p) for p in self.watched}:
            if os.path.isdir(folder):
                found += [os.path.join(folder, n) for n in os.listdir(folder)
                          if n.startswith(".") and n.endswith(".tmp")]
        return found


IN_MODIFY, IN_MOVED_TO, IN_CREATE, IN_DELETE = 0x2, 0x80, 0x100, 0x200
LIBC = ctypes.CDLL(None, use_errno=True)


class Watch:
    """inotify on the folders of a place's watched files: each change there as it happens."""

    def __init__(self, place):
        self.seen = []
        self.fd = LIBC.inotify_init1(os.O_CLOEXEC | os.O_NONBLOCK)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        for folder in {os.path.dirname(p) for p in place.watched}:
            mask = IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_DELETE
            if LIBC.inotify_add_watch(self.fd, folder.encode(), mask) < 0:
                raise OSError(ctypes.get_errno(), f"inotify_add_watch {folder}")

    def events(self, timeout):
        """(mask, name) of the changes within timeout seconds; empty when there were none.
        Every change read is kept in seen as well."""
        if not select.select([self.fd], [], [], max(0.0, timeout))[0]:
            return []
        data, found = os.read(self.fd, 65536), []
        while data:
            _, mask, _, length = struct.unpack("iIII", data[:16])
            found.append((mask, data[16:16 + length].rstrip(b"\0").decode()))
            data = data[16 + length:]
        self.seen += found
        return found

    def close(self):
        os.close(self.fd)


def node(path):
    st = os.lstat(path)
    return (st.st_mode, st.st_ino, st.st_uid, st.st_rdev)


def write_keeping_node(path, text):
    """Rewrites a file's content without changing its inode, mode or owner."""
    with open(path, "r+" if os.path.exists(path) else "w") as f:
        f.write(text)
        f.truncate()


def read(path):
    if not os.path.lexists(path):
        return None
    with open(path) as f:
        return f.read()


def normal_folder(root, exe):
    place = Place(root, "normal-folder", exe)
    place.watched[place.beside] = OLD
    return place


def link_to_file(root, exe):
    place = Place(root, "link-to-file", exe)
    target = os.path.join(root, "link-target.ini")
    write_keeping_node(target, OLD)
    os.chmod(target, 0o640)
    os.symlink(target, place.beside)
    place.watched[target] = OLD
    place.fixed.append(place.beside)
    return place


def read_only_folder(root, exe):
    """A writable file in a folder the user may not write: the per-user file is written."""
    place = Place(root, "read-only-folder", exe, as_user=True)
    write_keeping_node(place.beside, OLD)
    os.chmod(place.beside, 0o666)
    place.watched[place.beside] = OLD
    place.watched[place.per_user] = None
    return place


def unwritable_file(root, exe):
    """A file the user may read but not write, in the user's own folder."""
    place = Place(root, "unwritable-file", exe, as_user=True)
    os.chown(place.dir, NOBODY, NOBODY)
    write_keeping_node(place.beside, OLD)
    os.chmod(place.beside, 0o644)
    place.watched[place.beside] = OLD
    place.watched[place.per_user] = None
    return place


def link_to_device(root, exe):
    """A link to a null device of the test's own: never replaced; the per-user file is."""
    place = Place(root, "link-to-device", exe)
    device = os.path.join(root, "null-device")
    os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))
    os.symlink(device, place.beside)
    place.fixed += [place.beside, device]
    place.watched[place.per_user] = OLD  # as large as the others, so that kills land inside
    return place


PLACES = [normal_folder, link_to_file, read_only_folder, unwritable_file, link_to_device]


class Runner:
    """Starts a place's program on the display whose environment it is given, closes it with
    Alt+F4 and kills it around its save."""

    def __init__(self, env, start_wait=15):
        self.env = env
        self.start_wait = start_wait  # seconds for the window to appear (wait_until scales it)

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                              text=True, timeout=20).stdout.split()

    def start(self, place):
        child = Child(place.command(), env=place.environment(self.env), cwd=place.dir,
                      log=place.log)

        def window():
            if not child.running():
                raise AssertionError(f"{place.name}: the program ended at start")
            found = self.xdo("search", "--onlyvisible", "--pid", str(child.pid),
                             "--name", "^Tarnel")
            return found[0] if found else None
        wid = wait_until(window, self.start_wait, f"the window in {place.name}")
        self.xdo("windowactivate", "--sync", wid)
        wait_until(lambda: self.xdo("getactivewindow") == [wid], 5, "the window active")
        return child

    def close(self):
        """Presses Alt+F4; the moment just before."""
        pressed = time.monotonic()
        self.xdo("key", "--clearmodifiers", "alt+F4")
        return pressed

    def clean_run(self, place):
        """One run closed normally: the place's new content, how long after the save's first
        trace on disk the program ended, and how long after it the file was renamed into
        place. A window manager under load may drop the first Alt+F4; it is pressed once more
        if nothing happened."""
        place.restore()
        child = self.start(place)
        watch = Watch(place)
        try:
            self.close()
            began = wait_for_save(watch, child, rig.patience(2))
            if began is None and child.running():
                self.close()
                began = wait_for_save(watch, child, rig.patience(10))
            renamed = wait_for_rename(watch, child, place, rig.patience(10))
        finally:
            watch.close()
        if child.wait(rig.patience(10)) is None:
            state = what_it_does(child)
            child.proc.kill()
            raise AssertionError(f"{place.name}: the program did not end after Alt+F4 ({state})")
        if began is None or renamed is None:
            raise AssertionError(f"{place.name}: a clean close saved nothing")
        ended = time.monotonic()
        return place.content(), ended - began, renamed - began

    def killed_run(self, place, delay, from_save, slow_rename=False):
        """A run killed delay seconds after Alt+F4, or after the save's first trace on disk;
        True when the kill came after that trace while the program still ran. With slow_rename
        the renames are held back (strace), so that the save lasts long enough for the kill to
        land inside it on a busy machine too."""
        place.restore()
        child = self.start(place)
        tracer = self.hold_renames(child) if slow_rename else None
        watch = Watch(place)
        try:
            start = self.close()
            began = wait_for_save(watch, child, rig.patience(2) if from_save else 0)
            if from_save:
                start = began or time.monotonic()
            time.sleep(max(0.0, start + delay - time.monotonic()))
            saving = child.running() and (began is not None or bool(watch.events(0)))
            child.proc.send_signal(signal.SIGKILL)  # nothing when it has already ended
        finally:
            watch.close()
        child.wait(10)
        if tracer:
            self.release(tracer)
        return saving

    def hold_renames(self, child):
        return hold_renames(child.pid)

    def release(self, tracer):
        try:
            tracer.wait(10)  # it ends with the program it traces
        except subprocess.TimeoutExpired:
            tracer.kill()
            tracer.wait()


# The last extra kills of a place hold each rename back this long (microseconds).
SLOW_KILLS = 5
RENAME_HOLD_US = 300000


def hold_renames(pid, what="the program"):
    """strace attached to process pid, holding each of its renames back before it is made;
    returns once it is attached."""
    renames = "rename,renameat,renameat2"
    tracer = subprocess.Popen(["strace", "-qq", "-o", "/dev/null", "-p", str(pid),
                               "-e", f"trace={renames}",
                               "-e", f"inject={renames}:delay_enter={RENAME_HOLD_US}"],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)

    def attached():
        with open(f"/proc/{pid}/status") as f:
            return any(line.startswith("TracerPid:") and line.split()[1] != "0" for line in f)
    wait_until(attached, 10, f"strace attached to {what}")
    return tracer


def wake_first():
    """Lets this process run as soon as inotify reports a change, ahead of a busy machine's
    other work, so that its kill follows the save's first trace at once. Its children run at
    the ordinary priority. Said and skipped where the system refuses it."""
    try:
        os.sched_setscheduler(0, os.SCHED_FIFO | os.SCHED_RESET_ON_FORK, os.sched_param(1))
    except OSError as e:
        print(f"crash_settings: runs at the ordinary priority ({e.strerror})")


def wait_for_save(watch, child, timeout):
    """Waits for the first change in the watched folders (a temporary file appears, the file is
    replaced or created); the moment it came, or None when the program ended first or timeout
    seconds passed."""
    deadline = time.monotonic() + timeout
    while True:
        if watch.events(min(0.05, deadline - time.monotonic())):
            return time.monotonic()
        if not child.running() or time.monotonic() >= deadline:
            return None


def wait_for_rename(watch, child, place, timeout):
    """Waits until a file is renamed to one of the watched names (each save renames one); the
    moment it was, or None."""
    names = {os.path.basename(p) for p in place.watched}
    deadline = time.monotonic() + timeout
    events = watch.seen
    while time.monotonic() < deadline:
        if any(mask & IN_MOVED_TO and name in names for mask, name in events):
            return time.monotonic()
        events = watch.events(min(0.05, deadline - time.monotonic()))
        if not events and not child.running():
            return None
    return None


def what_it_does(child):
    """Where a process that does not end waits: its kernel wait channel and system call."""
    try:
        with open(f"/proc/{child.pid}/wchan") as f:
            wchan = f.read().strip()
        with open(f"/proc/{child.pid}/syscall") as f:
            syscall = f.read().split()[0]
        return f"waiting in {wchan or 'user space'}, system call {syscall}"
    except OSError:
        return "its state unknown"


def check(place, new, counts, saving):
    """Classifies a run after its kill: every file the save changes is old or new, whole, and
    together all old or all new; every other file is as it was. Counts the temporary files a kill
    left (the next save removes them)."""
    kinds = set()
    for path, old in place.watched.items():
        now = read(path)
        kind = "old" if now == old else "new" if now == new[path] else "torn"
        if kind == "torn":
            counts["torn files"].append(f"{path}: {len(now or '')} characters")
        if kind == "torn" or old != new[path]:
            kinds.add(kind)
    kind = "torn" if "torn" in kinds or len(kinds) != 1 else kinds.pop()
    counts[kind] += 1
    # Inside the save: after its first trace on disk, before its rename.
    counts["inside"] += saving and kind == "old"
    for path in place.fixed:
        if node(path) != place.nodes[path]:
            counts["torn"] += 1
            counts["torn files"].append(f"{path} was replaced")
    left = set(place.temporaries())
    counts["temporaries"] += len(left - counts["seen"])
    counts["seen"] |= left


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarnel", required=True)
    parser.add_argument("--runs", type=int, default=8, help="kills per place")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--more-kills", type=int, default=60,
                        help="most kills added for a place whose kills all missed its save")
    args = parser.parse_args()
    if os.geteuid() != 0:
        print("crash_settings: needs root (device nodes, acting as an ordinary user); skipped")
        return 0
    missing = [t for t in ("Xvfb", "openbox", "xdotool", "setpriv") if not shutil.which(t)]
    if missing:
        print(f"crash_settings: missing tools: {missing}", file=sys.stderr)
        return 1
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    chance = random.Random(seed)
    root = tempfile.mkdtemp(prefix="tarnel-crash-")
    os.chmod(root, 0o755)
    x = rig.XServer(root, rig.SESSIONS["openbox"])
    failed = False
    try:
        x.start()
        wake_first()
        runner = Runner(x.env)
        for make in PLACES:
            place = make(root, os.path.abspath(args.tarnel))
            try:
                new, took, saving = runner.clean_run(place)
            except AssertionError as e:
                print(f"{place.name}: {e}")
                failed = True
                continue
            counts = {"old": 0, "new": 0, "torn": 0, "inside": 0, "temporaries": 0,
                      "torn files": [], "seen": set()}
            for run in range(args.runs):
                # Every other kill is timed from the save's first trace on disk to its rename,
                # the rest from the key press to after the program's end.
                from_save = run % 2 == 0
                # The first at the trace itself: the surest to land inside the save.
                delay = chance.uniform(0, saving if from_save else took * 1.2) if run else 0.0
                check(place, new, counts, runner.killed_run(place, delay, from_save))
            # A loaded machine may run a whole save before the test wakes: more kills at the
            # save's first trace until one lands inside it, up to a generous bound.
            extra = 0
            # The last of them hold the save's rename back, which no machine's load can outrun.
            while not counts["inside"] and extra < args.more_kills:
                extra += 1
                slow = extra > args.more_kills - SLOW_KILLS
                check(place, new, counts, runner.killed_run(place, 0.0, True, slow))
            print(f"{place.name}: {args.runs + extra} kills (program ended {took * 1000:.0f} ms "
                  f"after its save began, renamed it into place after {saving * 1000:.1f} ms): "
                  f"old {counts['old']}, new {counts['new']}, torn {counts['torn']}, "
                  f"inside the save {counts['inside']}, "
                  f"temporary files left {counts['temporaries']}")
            if not counts["inside"]:
                print(f"  no kill landed inside the save, {extra} more kills at its first trace "
                      "included")
            for torn in counts["torn files"]:
                print(f"  torn: {torn}")
            # A save after the kills removes every temporary file they left.
            runner.clean_run(place)
            left = place.temporaries()
            if left:
                print(f"  temporary files still there after a clean save: {left}")
            failed = failed or counts["torn"] > 0 or bool(left) or not counts["inside"]
    finally:
        x.stop()
        shutil.rmtree(root, ignore_errors=True)
    print(f"crash_settings: seed {seed}: " + ("FAILED" if failed else
                                               "every file whole, every place killed in its save"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
