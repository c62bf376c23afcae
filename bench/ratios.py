#!/usr/bin/env python3
"""The speed targets as ratios measured in one run: each step of the program against its
yardstick, from tarnel_bench run on an X server of its own (Xvfb, so that RESIZESTEP flushes to
a real display through Qt's xcb platform).

    bench/ratios.py [--bench build/tarnel_bench] [--bench before=/path/to/old/tarnel_bench]
                    [--rounds 5]

Each round runs every step right after its yardstick, so that the load of a shared machine falls
on both alike; the ratio printed is the median of the rounds' ratios. With several benchmark
programs (the program before and after a change, say) each one's step runs in turn beside the
yardstick of the first."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from private_display import sealed_env, start_xvfb

# (step, yardstick): the steps the targets speak of and what each is measured against.
PAIRS = [
    ("DRAWMAZE/5/3840/2100", "FILLFLOOR/3840/2100"),
    ("GENERATE/765/417", "PLAINMAZE/765/417"),
    ("GENERATE/3071/1727", "PLAINMAZE/3071/1727"),
    ("RESIZESTEP/5/3840/2160", "FLOOR/5/3840/2160"),
    ("RESIZESTEP/10/3840/2160", "FLOOR/10/3840/2160"),
    ("RESIZESTEP/5/7680/4320", "FLOOR/5/7680/4320"),
]


def run_once(program, env, name, repetitions):
    """Median time in ms of benchmark name in one run of program: process CPU for a step
    measured so, else the time the benchmark gives (manual or wall); None if it did not run."""
    out = subprocess.run([program, f"--benchmark_filter=^{name}(/[a-z_]+)?$",
                          f"--benchmark_repetitions={repetitions}", "--benchmark_format=json"],
                         env=env, capture_output=True, text=True, check=True).stdout
    times = []
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        value = b["cpu_time"] if b["run_name"].endswith("/process_time") else b["real_time"]
        times.append(value * scale)
    return statistics.median(times) if times else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", action="append", metavar="[LABEL=]PATH")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--repetitions", type=int, default=3)
    options = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    benches = []
    for text in options.bench or [os.path.join(here, "..", "build", "tarnel_bench")]:
        label, _, path = text.rpartition("=")
        benches.append((label or f"bench{len(benches) + 1}", path))
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (Debian package xvfb)")

    root = tempfile.mkdtemp(prefix="tarnel-ratios.")
    xvfb = None
    try:
        xvfb, display = start_xvfb(root, 7720, 4400)
        env = sealed_env(root, display)
        # times[label][name]: one median a round; each step beside its yardstick, in turn.
        times = {label: {} for label, _ in benches}
        for _ in range(options.rounds):
            for step, yardstick in PAIRS:
                runs = [(benches[0], yardstick)] + [(b, step) for b in benches]
                for (label, path), name in runs:
                    value = run_once(path, env, name, options.repetitions)
                    if value is not None:
                        times[label].setdefault(name, []).append(value)
        report(benches, times)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait(10)
        shutil.rmtree(root, ignore_errors=True)


def report(benches, times):
    """Each step's median time, its yardstick's, and the median of the ratios of the rounds."""
    first = benches[0][0]
    print("medians over the rounds, in ms")
    for step, yardstick in PAIRS:
        floors = times[first].get(yardstick, [])
        for label, _ in benches:
            steps = times[label].get(step, [])
            if not steps or len(steps) != len(floors):
                print(f"  {label:8} {step:26} not measured")
                continue
            ratios = [s / f for s, f in zip(steps, floors)]
            print(f"  {label:8} {step:26} {statistics.median(steps):8.2f}   {yardstick:22} "
                  f"{statistics.median(floors):8.2f}   ratio {statistics.median(ratios):5.2f} "
                  f"({min(ratios):.2f}-{max(ratios):.2f})")


if __name__ == "__main__":
    main()
