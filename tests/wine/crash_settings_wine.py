#!/usr/bin/env python3
"""Crash consistency of the Windows edition's settings file: tarnel.exe under Wine, on a private
X server with a window manager, is closed with Alt+F4 and killed (SIGKILL) at a random moment
around its save, many times, beside the program and in %APPDATA%\\Tarnel (the program's folder
closed to new files). After every kill the settings file must hold its old content or the new
one, whole: never missing, never torn.

    crash_settings_wine.py --tarnel build-windows/tarnel.exe [--runs N] [--seed S]

Prints the counts per place: old, new, missing, torn, the kills inside the save (after its first
trace on disk, before the rename that puts the new file in place), and the files a kill left
beside the settings file. Fails when a file is missing or torn, a file a kill left outlives the
next save, or no kill lands inside a place's save even after --more-kills further kills at its
first trace (the last of which hold the wineserver's renames back, where Wine renames files).
"""

import argparse
import os
import random
import shutil
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "e2e"))

import crash_settings  # noqa: E402
import rig  # noqa: E402
import wine_rig  # noqa: E402

NAME = "tarnel.ini"
# Big enough that writing and flushing it takes a while, so that kills land inside the save.
PADDING = "; a line of the user's own, kept by every save\r\n" * 80000
OLD = PADDING + "[All]\r\nWallSize= 12\r\nMazeX= 21\r\nMazeY= 15\r\nLockSize= 1\r\n"
SLOW_DELAY = 0.1  # seconds after the save's first trace, for a kill with the renames held


class Place:
    """A folder with a copy of tarnel.exe and the one settings file its saves replace."""

    def __init__(self, root, name, wine, beside):
        self.name = name
        self.dir = os.path.join(root, name)
        os.makedirs(self.dir)
        self.exe = os.path.join(self.dir, "tarnel.exe")
        shutil.copy2(EXECUTABLE, self.exe)
        user = wine.user_folder("AppData", "Roaming", "Tarnel", NAME)
        if not beside:
            os.chmod(self.dir, 0o555)  # Wine reads the rights from the mode, also as root
            os.makedirs(os.path.dirname(user), exist_ok=True)
        self.path = os.path.join(self.dir, NAME) if beside else user
        self.watched = {self.path: OLD}  # as crash_settings.Watch takes it
        self.log = self.dir + ".log"

    def restore(self):
        if os.path.lexists(self.path):
            os.chmod(self.path, 0o644)
        with open(self.path, "w", newline="") as f:
            f.write(OLD)

    def left(self):
        """What killed saves left beside the settings file: scratch and new files."""
        folder, name = os.path.split(self.path)
        return sorted(n for n in os.listdir(folder) if n != name and n.startswith(name + ".")
                      or n.startswith("rf") and n.endswith(".tmp"))

    def command(self):
        return ["wine", self.exe]

    def environment(self, wine_env):
        return wine_env

    def content(self):
        return self.read()

    def read(self):
        if not os.path.exists(self.path):
            return None
        with open(self.path, newline="") as f:
            return f.read()


class Runner(crash_settings.Runner):
    """The Linux crash test's runner for tarnel.exe under Wine, whose renames the wineserver
    makes: that is the process whose renames are held back."""

    def __init__(self, desk):
        env = wine_rig.wine_environment(dict(desk.x.env, CUPS_SERVER="/nonexistent"),
                                        desk.wine.path)
        super().__init__(env, start_wait=rig.patience(15))
        self.server = desk.wine.server

    def hold_renames(self, child):
        # The wineserver makes Wine's renames.
        return crash_settings.hold_renames(self.server, "the wineserver")

    def release(self, tracer):
        tracer.send_signal(signal.SIGINT)  # strace lets the server go on
        tracer.wait(10)


def check(place, new, counts, saving, since):
    """Classifies a run after its kill: the file old or new, whole. A kill counts as inside the
    save when it came after the save's first trace, left the old file and left a scratch or new
    file made since the run began (the save had begun writing and not yet renamed)."""
    now = place.read()
    kind = ("missing" if now is None else "old" if now == OLD else "new" if now == new
            else "torn")
    counts[kind] += 1
    if kind in ("missing", "torn"):
        counts["lost"].append(f"{place.path}: {kind}, {len(now or '')} characters, beside it "
                              f"{place.left()}")
    left = set(place.left())
    folder = os.path.dirname(place.path)
    written = [n for n in left if os.stat(os.path.join(folder, n)).st_mtime_ns >= since]
    counts["inside"] += saving and kind == "old" and bool(written)
    counts["left"] += len(left - counts["seen"])
    counts["seen"] |= left


def run_place(runner, place, args, chance):
    new, took, saving = runner.clean_run(place)
    counts = {"old": 0, "new": 0, "missing": 0, "torn": 0, "inside": 0, "left": 0, "lost": [],
              "seen": set()}
    for run in range(args.runs):
        from_save = run % 2 == 0
        delay = chance.uniform(0, saving if from_save else took * 1.2) if run else 0.0
        since = time.time_ns()
        check(place, new, counts, runner.killed_run(place, delay, from_save), since)
    extra = 0
    while not counts["inside"] and extra < args.more_kills:
        extra += 1
        slow = extra > args.more_kills - crash_settings.SLOW_KILLS
        # With the renames held back, the kill waits for the writing to be under way.
        since = time.time_ns()
        in_save = runner.killed_run(place, SLOW_DELAY if slow else 0.0, True, slow)
        check(place, new, counts, in_save, since)
    print(f"{place.name}: {args.runs + extra} kills (program ended {took * 1000:.0f} ms after "
          f"its save began, renamed it into place after {saving * 1000:.1f} ms): "
          f"old {counts['old']}, new {counts['new']}, missing {counts['missing']}, "
          f"torn {counts['torn']}, inside the save {counts['inside']}, "
          f"files left by kills {counts['left']}")
    for lost in counts["lost"]:
        print(f"  {lost}")
    if not counts["inside"]:
        print(f"  no kill landed inside the save, {extra} more kills at its first trace included")
    runner.clean_run(place)
    left = place.left()
    if left:
        print(f"  files still there after a clean save: {left}")
    return not (counts["lost"] or left or not counts["inside"])


def main():
    global EXECUTABLE
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarnel", required=True)
    parser.add_argument("--runs", type=int, default=12, help="kills per place")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--more-kills", type=int, default=30,
                        help="most kills added for a place whose kills all missed its save")
    args = parser.parse_args()
    missing = rig.missing_tools([("strace", "strace")]) + wine_rig.missing_wine_tools()
    if missing:
        print("crash_settings_wine: missing tools:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    EXECUTABLE = os.path.abspath(args.tarnel)
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    chance = random.Random(seed)
    desk = wine_rig.WineRig(persistence=300)
    ok = True
    try:
        desk.start()
        crash_settings.wake_first()
        runner = Runner(desk)
        root = tempfile.mkdtemp(prefix="crash-", dir=desk.root)
        for name, beside in (("beside-the-program", True), ("per-user", False)):
            place = Place(root, name, desk.wine, beside)
            try:
                ok = run_place(runner, place, args, chance) and ok
            except AssertionError as e:
                print(f"{name}: {e}")
                ok = False
            os.chmod(place.dir, 0o755)
    finally:
        desk.stop()
    print(f"crash_settings_wine: seed {seed}: " +
          ("every file whole, every place killed in its save" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
