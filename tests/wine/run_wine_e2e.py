#!/usr/bin/env python3
"""Runs the Windows edition's end-to-end suite: tarnel.exe under Wine in a private prefix, on a
private X server with a window manager, real keys, the real clipboard and a real print queue;
then its installer and portable zip.

    run_wine_e2e.py --tarnel build-windows/tarnel.exe --setup SETUP.EXE --zip ZIP
                    --probe PROBE.EXE [-k PATTERN] [--budget SECONDS]
"""

import argparse
import os
import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "e2e"))

import case  # noqa: E402
import rig  # noqa: E402
import run_e2e  # noqa: E402
import wine_case  # noqa: E402
import wine_rig  # noqa: E402

MODULES = ["test_wine_window", "test_wine_output", "test_wine_settings", "test_wine_package",
           "test_wine_dpi"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarnel", required=True, help="the built tarnel.exe")
    parser.add_argument("--setup", required=True, help="the built installer")
    parser.add_argument("--zip", required=True, help="the built portable zip")
    parser.add_argument("--probe", required=True, help="the built probe of the suite")
    parser.add_argument("-k", action="append", default=[], help="run only matching cases")
    parser.add_argument("--budget", type=int, default=150,
                        help="seconds the cases may take in all")
    args = parser.parse_args()

    missing = rig.missing_tools() + wine_rig.missing_wine_tools()
    if missing:
        print("Wine end-to-end suite cannot run; missing tools:\n  " + "\n  ".join(missing),
              file=sys.stderr)
        return 1
    for path in (args.tarnel, args.setup, args.zip, args.probe):
        if not os.path.isfile(path):
            print(f"Wine end-to-end suite: no file at {path}", file=sys.stderr)
            return 1

    signal.signal(signal.SIGTERM, lambda s, f: sys.exit(143))
    signal.signal(signal.SIGALRM, run_e2e.out_of_time(args.budget))
    signal.alarm(args.budget)
    started = time.monotonic()
    desk = wine_rig.WineRig(persistence=args.budget)
    try:
        desk.start()
        case.RIG, case.EXECUTABLE = desk, os.path.abspath(args.tarnel)
        wine_case.SETUP, wine_case.ZIP = os.path.abspath(args.setup), os.path.abspath(args.zip)
        wine_case.PROBE = os.path.abspath(args.probe)
        print(f"rig and Wine prefix up in {time.monotonic() - started:.1f} s on "
              f"{desk.x.env['DISPLAY']}")
        result = unittest.TextTestRunner(resultclass=run_e2e.TimedResult, verbosity=2,
                                         stream=sys.stdout).run(suite(args.k))
    finally:
        signal.alarm(0)
        desk.stop()
    print(f"Wine end-to-end suite: {time.monotonic() - started:.1f} s in all")
    return 0 if result.wasSuccessful() else 1


def suite(patterns):
    loader = unittest.TestLoader()
    if patterns:
        loader.testNamePatterns = [f"*{p}*" for p in patterns]
    return unittest.TestSuite(loader.loadTestsFromName(name) for name in MODULES)


if __name__ == "__main__":
    sys.exit(main())
