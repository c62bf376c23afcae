#!/usr/bin/env python3
"""One step of a border drag in the real programs, side by side in one run: the Linux program
and the Windows program under Wine, each on the same private X server (Xvfb, no window manager),
with 5-pixel cells. For each step the CPU time the program's process spent (all its threads, from
/proc/PID/task/*/schedstat) from the resize until it is idle again, and the X server's and
wineserver's beside it.

Two kinds of step, each between W x H and a smaller size: one within the 32-pixel size Wine
rounds a window's picture surface up to (a few pixels less, as most steps of a drag are), and
one that crosses such a size (32 pixels less), where Wine makes a new surface and copies the old
picture into it, whatever the program does. With --wine-own, a window of Tarnel's style that
draws nothing (tests/wine's probe, "plain-window") takes the same steps under Wine: what Wine
itself spends on the resize (SetWindowPos and the surface), shown as its share of each program.

    bench/resize_step.py --program linux=build/tarnel --program windows=build-windows/tarnel.exe
                         [--wine-own build-windows/tests/wine/tarnel_probe.exe]
                         [--size 3840x2160] [--size 7680x4320] [--steps 20]

A program whose file name ends in .exe runs under Wine. Prints per program, size and kind of step
the median CPU per step and, for every program after the first, the median of its per-step ratios
to the first (the steps interleaved, so that the load of a shared machine falls on all alike)."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from private_display import sealed_env, start_xvfb

IDLE_POLL = 0.02   # seconds between looks at a process's CPU time
IDLE_QUIET = 3     # polls without CPU use that make a process idle
STEP_TIMEOUT = 10.0
# Both programs start at the top-left corner with 5-pixel cells.
SETTINGS = "[All]\nLeft=0\nTop=0\nWidth=640\nHeight=480\nWallSize=5\n"
SURFACE_ROUNDING = 32  # Wine's window surfaces are sized up to a multiple of this
WITHIN_STEP = 10       # pixels a step within one surface takes off each side, at most


def cpu_ns(pid):
    """CPU time of every thread of pid so far, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def wait_until_idle(pids):
    """Waits until none of pids uses CPU for IDLE_QUIET polls in a row; returns the time the last
    CPU use was seen."""
    deadline = time.monotonic() + STEP_TIMEOUT
    last = [cpu_ns(p) for p in pids]
    busy_until, quiet = time.monotonic(), 0
    while quiet < IDLE_QUIET and time.monotonic() < deadline:
        time.sleep(IDLE_POLL)
        now = [cpu_ns(p) for p in pids]
        if now != last:
            busy_until, quiet = time.monotonic(), 0
        else:
            quiet += 1
        last = now
    return busy_until


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                          timeout=30).stdout.split()


def find_window(env, pid, timeout=60.0):
    """The visible top-level window whose _NET_WM_PID is pid."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for wid in xdotool(env, "search", "--onlyvisible", "--name", "Tarnel"):
            if xdotool(env, "getwindowpid", wid) == [str(pid)]:
                return wid
        time.sleep(0.1)
    raise RuntimeError(f"no window of process {pid}")


def program_pid(launcher, name):
    """The process that runs the program: the launcher itself, or for Wine the process of its
    own that it started under the program's file name."""
    if name is None:
        return launcher.pid
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/comm") as f:
                    comm = f.read().strip()
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
            except OSError:
                continue
            if comm == name[:15] and launcher.args_env_mark in environ:  # comm is cut at 15
                return int(entry)
        time.sleep(0.1)
    raise RuntimeError(f"no process {name}")


def surface_size(pixels):
    return -(-pixels // SURFACE_ROUNDING) * SURFACE_ROUNDING


def step_sizes(w, h):
    """The smaller size of each kind of step from w x h: (kind, width, height)."""
    def within(pixels):
        return max(pixels - WITHIN_STEP, surface_size(pixels) - SURFACE_ROUNDING + 1)
    steps = [("within one surface", within(w), within(h)),
             ("crossing a 32-px size", w - SURFACE_ROUNDING, h - SURFACE_ROUNDING)]
    for kind, sw, sh in steps:
        crosses = surface_size(sw) != surface_size(w) or surface_size(sh) != surface_size(h)
        assert crosses == kind.startswith("crossing"), (kind, w, h, sw, sh)
    return steps


class Program:
    def __init__(self, label, args, env, process_name=None):
        self.label = label
        self.mark = f"TARNEL_BENCH_RUN={label}-{os.getpid()}".encode()
        env = dict(env, TARNEL_BENCH_RUN=f"{label}-{os.getpid()}")
        self.launcher = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        self.launcher.args_env_mark = self.mark
        self.pid = program_pid(self.launcher, process_name)
        self.window = find_window(env, self.pid)
        self.env = env
        xdotool(env, "windowmove", self.window, "0", "0")

    def step(self, width, height, watched):
        """Resizes the window and returns the CPU seconds of the program and of each watched
        process until all are idle, and the time until the program last used CPU."""
        pids = [self.pid] + watched
        # The program and the X server end the step; wineserver may keep busy with others.
        settled = pids[:2]
        wait_until_idle(settled)
        before = [cpu_ns(p) for p in pids]
        start = time.monotonic()
        xdotool(self.env, "windowsize", self.window, str(width), str(height))
        busy_until = wait_until_idle(settled)
        after = [cpu_ns(p) for p in pids]
        return [(a - b) / 1e9 for a, b in zip(after, before)], busy_until - start

    def stop(self):
        self.launcher.terminate()
        try:
            self.launcher.wait(10)
        except subprocess.TimeoutExpired:
            self.launcher.kill()


def report_steps(everyone, programs, wine_own, kind, large, small, watched, names, steps):
    cpu = {p.label: [] for p in everyone}
    latency = {p.label: [] for p in everyone}
    for k in range(steps + 2):
        size = small if k % 2 == 0 else large
        for p in everyone:
            seconds, took = p.step(*size, watched)
            if k >= 2:  # the first two steps reach the size and settle the memory
                cpu[p.label].append(seconds)
                latency[p.label].append(took)
    print(f"\n{large[0]} x {large[1]} <-> {small[0]} x {small[1]}, {kind}, {steps} steps, "
          f"medians in ms per step ({', '.join(names)}; latency):")
    for p in everyone:
        columns = [statistics.median(s[i] for s in cpu[p.label]) for i in range(len(names))]
        print(f"  {p.label:8}" + "".join(ms(c) for c in columns) +
              "   " + ms(statistics.median(latency[p.label])))
    first = programs[0].label
    for p in programs[1:]:
        print(f"  {p.label} / {first}, program CPU: {ratio_text(cpu[p.label], cpu[first])}")
    if wine_own:
        for p in programs:
            if p.launcher.args[0] == "wine":
                print(f"  wine-own / {p.label}, program CPU: "
                      f"{ratio_text(cpu[wine_own.label], cpu[p.label])}")


def ratio_text(numerators, denominators):
    """The median and range of the per-step ratios of the programs' own CPU time."""
    ratios = [a[0] / b[0] for a, b in zip(numerators, denominators) if b[0] > 0]
    if not ratios:
        return "no steps"
    return f"median {statistics.median(ratios):.2f}x (range {min(ratios):.2f}-{max(ratios):.2f})"


def wineserver_pid(env):
    """The wineserver of the run's own prefix."""
    prefix = env["WINEPREFIX"].encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as f:
                if not f.read().strip().startswith("wineserver"):
                    continue
            with open(f"/proc/{entry}/environ", "rb") as f:
                if b"WINEPREFIX=" + prefix in f.read().split(b"\0"):
                    return int(entry)
        except OSError:
            continue
    return None


def parse_size(text):
    w, h = text.lower().split("x")
    return int(w), int(h)


def ms(seconds):
    return f"{seconds * 1000:8.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", action="append", required=True, metavar="LABEL=PATH")
    parser.add_argument("--size", action="append", type=parse_size)
    parser.add_argument("--steps", type=int, default=20)
    parser.add_argument("--wine-own", metavar="PROBE",
                        help="tests/wine's probe program, whose plain window shows Wine's own part")
    options = parser.parse_args()
    sizes = options.size or [(3840, 2160)]
    for tool in ("Xvfb", "xdotool", "wine", "wineboot", "wineserver"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")

    root = tempfile.mkdtemp(prefix="tarnel-resize-step.")
    xvfb = None
    programs = []
    wine_own = None
    try:
        width = max(w for w, _ in sizes) + 40
        height = max(h for _, h in sizes) + 40
        xvfb, display = start_xvfb(root, width, height)
        env = sealed_env(root, display)
        subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=180)
        # Each program in a folder of its own, where it keeps its settings file.
        for label, path in (p.split("=", 1) for p in options.program):
            folder = os.path.join(root, label)
            os.makedirs(folder)
            copy = shutil.copy(path, folder)
            with open(os.path.join(folder, "tarnel.ini"), "w", newline="\r\n") as f:
                f.write(SETTINGS)
            if copy.endswith(".exe"):
                programs.append(Program(label, ["wine", copy], env, os.path.basename(copy)))
            else:
                programs.append(Program(label, [copy], env))
        if options.wine_own:
            copy = shutil.copy(options.wine_own, root)
            wine_own = Program("wine-own", ["wine", copy, "plain-window"], env,
                               os.path.basename(copy))
        server = wineserver_pid(env)
        watched = [xvfb.pid] + ([server] if server else [])
        names = ["program", "X server", "wineserver"][:1 + len(watched)]
        everyone = programs + ([wine_own] if wine_own else [])
        for w, h in sizes:
            for kind, sw, sh in step_sizes(w, h):
                report_steps(everyone, programs, wine_own, kind, (w, h), (sw, sh), watched,
                             names, options.steps)
    finally:
        for p in programs + ([wine_own] if wine_own else []):
            p.stop()
        subprocess.run(["wineserver", "-k"], env=sealed_env(root, ""), capture_output=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait(10)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
