#!/usr/bin/env python3
"""Runs the program under a screen reader's eyes: on the display it is given (sealed_run.sh
--own-display starts one), with openbox, a session bus of its own and the accessibility bus,
the cases of test_screen_reader.py drive it through AT-SPI as Orca does.

    run_a11y.py --tarnel build/tarnel [--faults build/tests/a11y/qt_faults_print]
                [--cases test_orca] [-k PATTERN]

The cases are those of test_screen_reader.py, or with --cases those of another module here
(test_orca.py drives the program through Orca itself). --faults names the program that prints
which of Qt's faults the program works around with this Qt, which test_screen_reader.py needs.
"""

import argparse
import importlib
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screen_reader  # noqa: E402


def qt_faults(program):
    """Which of Qt's faults the program works around with the Qt in use, by name."""
    lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    return {name: value == "1" for name, value in (line.split() for line in lines.splitlines())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarnel", required=True, help="the built executable")
    parser.add_argument("--faults", help="the program that prints which of Qt's faults are "
                        "worked around")
    parser.add_argument("--cases", default="test_screen_reader", help="the module of cases")
    parser.add_argument("-k", action="append", default=[], help="run only matching cases")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        print("run_a11y.py needs a display of its own (run it under sealed_run.sh "
              "--own-display)", file=sys.stderr)
        return 1
    started = time.monotonic()
    root = tempfile.mkdtemp(prefix="tarnel-a11y-")
    buses, wm = screen_reader.Buses(root), screen_reader.WindowManager(root)
    try:
        buses.start()
        wm.start()
        cases = importlib.import_module(args.cases)
        cases.EXECUTABLE = os.path.abspath(args.tarnel)
        cases.ROOT = root
        cases.FAULTS = qt_faults(args.faults) if args.faults else None
        loader = unittest.TestLoader()
        if args.k:
            loader.testNamePatterns = [f"*{k}*" for k in args.k]
        suite = loader.loadTestsFromModule(cases)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    finally:
        wm.stop()
        buses.stop()
    print(f"screen reader cases: {time.monotonic() - started:.1f} s in all")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
