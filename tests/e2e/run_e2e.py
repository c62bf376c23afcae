#!/usr/bin/env python3
"""Runs the end-to-end suite: the built program as a black box on a private X server with a
window manager, real keys, the real clipboard and a real print queue.

    run_e2e.py --tarnel build/tarnel [-k PATTERN] [--budget SECONDS]
"""

import argparse
import os
import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import case  # noqa: E402
import rig  # noqa: E402

MODULES = ["test_rig", "test_window", "test_output", "test_settings"]
BUDGET = 180  # seconds for the cases by default; CMakeLists.txt passes its own, below ctest's


class TimedResult(unittest.TextTestResult):
    """Prints each case's run time after its outcome."""

    current = None  # the result of the run in progress, for out_of_time

    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        TimedResult.current = self

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        self.stream.writeln(f"    ({time.monotonic() - self._started:.1f} s)")
        self.stream.flush()


def suite(patterns):
    loader = unittest.TestLoader()
    if patterns:
        loader.testNamePatterns = [f"*{p}*" for p in patterns]
    return unittest.TestSuite(loader.loadTestsFromName(name) for name in MODULES)


def out_of_time(budget):
    """A SIGALRM handler: fails the case that runs and skips the rest."""
    def handler(signum, frame):
        if TimedResult.current:
            TimedResult.current.stop()
        raise TimeoutError(f"the suite ran longer than {budget} s")
    return handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarnel", required=True, help="the built executable")
    parser.add_argument("-k", action="append", default=[], help="run only matching cases")
    parser.add_argument("--budget", type=int, default=BUDGET,
                        help="seconds the cases may take in all")
    args = parser.parse_args()

    missing = rig.missing_tools()
    if missing:
        print("end-to-end suite cannot run; missing tools:\n  " + "\n  ".join(missing),
              file=sys.stderr)
        return 1
    if not os.access(args.tarnel, os.X_OK):
        print(f"end-to-end suite: no executable at {args.tarnel}", file=sys.stderr)
        return 1

    signal.signal(signal.SIGTERM, lambda s, f: sys.exit(143))
    signal.signal(signal.SIGALRM, out_of_time(args.budget))
    signal.alarm(args.budget)
    started = time.monotonic()
    desk = rig.Rig()
    try:
        desk.start()
        case.RIG, case.EXECUTABLE = desk, os.path.abspath(args.tarnel)
        print(f"rig up in {time.monotonic() - started:.1f} s on {desk.x.env['DISPLAY']}")
        result = unittest.TextTestRunner(resultclass=TimedResult, verbosity=2,
                                         stream=sys.stdout).run(suite(args.k))
    finally:
        signal.alarm(0)
        desk.stop()
    print(f"end-to-end suite: {time.monotonic() - started:.1f} s in all")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
