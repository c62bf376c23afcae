#!/usr/bin/env python3
"""The speed targets as ratios measured in one run: each step of the program against its
yardstick, from tarnel_bench run on an X server of its own (Xvfb, so that RESIZESTEP flushes to
a real display through Qt's xcb platform), the benchmarks interleaved at random.

    bench/ratios.py [--bench build/tarnel_bench] [--bench before=/path/to/old/tarnel_bench]
                    [--rounds 5]

With several benchmark programs (the program before and after a change, say) they run in
turn, round after round, and each one's steps are set against the yardsticks of the first,
measured in the same rounds. Prints the median time of each benchmark and each ratio."""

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
FILTER = "^(" + "|".join(sorted({n for pair in PAIRS for n in pair})) + ")(/[a-z_]+)?$"


def run_once(program, env, repetitions):
    """Median time in ms of each benchmark in one run of program: process CPU for the steps
    measured so, else the time the benchmark gives (manual or wall)."""
    out = subprocess.run([program, f"--benchmark_filter={FILTER}",
                          f"--benchmark_repetitions={repetitions}",
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_format=json"],
                         env=env, capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"]
        for suffix in ("/manual_time", "/process_time", "/real_time"):
            name = name.removesuffix(suffix)
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        value = b["cpu_time"] if b["run_name"].endswith("/process_time") else b["real_time"]
        times.setdefault(name, []).append(value * scale)
    return times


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
        samples = {label: {} for label, _ in benches}
        for _ in range(options.rounds):
            for label, path in benches:
                for name, values in run_once(path, env, options.repetitions).items():
                    samples[label].setdefault(name, []).extend(values)
        report(benches, samples)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait(10)
        shutil.rmtree(root, ignore_errors=True)


def report(benches, samples):
    median = {label: {n: statistics.median(v) for n, v in s.items()}
              for label, s in samples.items()}
    first = benches[0][0]
    print(f"medians in ms ({len(next(iter(samples[first].values())))} samples each)")
    for step, yardstick in PAIRS:
        floor = median[first].get(yardstick)
        for label, _ in benches:
            time = median[label].get(step)
            if time is None or floor is None:
                print(f"  {label:8} {step:26} not measured")
                continue
            print(f"  {label:8} {step:26} {time:8.2f}   {yardstick:22} {floor:8.2f}"
                  f"   ratio {time / floor:5.2f}")


if __name__ == "__main__":
    main()
