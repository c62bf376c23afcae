#!/usr/bin/env python3
"""Runs the end-to-end suite: the built program as a black box on a private X server with a
window manager, real keys, the real clipboard and a real print queue, on one of the desktops
users have (see DESKTOPS).

    run_e2e.py --tarnel build/tarnel [--desktop NAME] [-k PATTERN] [--budget SECONDS]
"""

import argparse
import dataclasses
import fnmatch
import os
import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import case  # noqa: E402
import gnome_shell  # noqa: E402
import rig  # noqa: E402

X11_MODULES = ["test_rig", "test_window", "test_output", "test_settings", "test_toolbar",
               "test_session_end", "test_memory", "test_bounds"]
BUDGET = 180  # seconds for the cases by default; CMakeLists.txt passes its own, below ctest's


@dataclasses.dataclass
class Desktop:
    """A desktop as Debian sets it up: the session that manages the windows, what it tells the
    programs it starts, and the cases run there (classes None: every case of the modules).
    known_failures maps a case's class.method to the fault that makes it fail there today: such
    a case must fail (a pass fails the run, so the entry goes once the fault is fixed)."""
    session: str
    modules: list
    classes: list = None
    program_env: dict = dataclasses.field(default_factory=dict)
    tools: list = dataclasses.field(default_factory=list)
    known_failures: dict = dataclasses.field(default_factory=dict)
    server: type = None  # what makes the display, when not an X server running the session

    def session_tools(self):
        return self.server.session.tools if self.server else rig.SESSIONS[self.session].tools


GTK_THEME = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
DESKTOPS = {
    # The test desktop: openbox, no platform theme.
    "openbox": Desktop("openbox", X11_MODULES),
    # GNOME's settings as Qt sees them: the GTK platform theme, its palette and dialogs.
    "gtk": Desktop("openbox", X11_MODULES,
                   ["ThemeSelfCheck", "ColourDialog", "SettingsButton", "SettingsMenuCommand",
                   "Printing", "ToolbarIcons"],
                   program_env={"XDG_CURRENT_DESKTOP": "GNOME"},
                   tools=[(GTK_THEME, "qt6-gtk-platformtheme")]),
    # The same in the theme's dark form, as many GNOME users run it: a dark toolbar.
    "gtk-dark": Desktop("openbox", X11_MODULES, ["ThemeSelfCheck", "ToolbarIcons"],
                        program_env={"XDG_CURRENT_DESKTOP": "GNOME",
                                     "GTK_THEME": "Adwaita:dark"},
                        tools=[(GTK_THEME, "qt6-gtk-platformtheme")]),
    # Another window manager's frames, placement and maximising.
    "icewm": Desktop("icewm", X11_MODULES, ["ThemeSelfCheck", "FirstStart", "Maximised",
                                            "HugeSizes"]),
    # A Wayland compositor: the compositor, not the program, places the window.
    "wayland": Desktop("weston", ["test_wayland"]),
    # Debian's default desktop: GNOME Shell on Wayland, with Xwayland.
    "gnome": Desktop("gnome-shell", ["test_gnome"], server=gnome_shell.GnomeShell),
    # The same at monitor scales above 1, GNOME's settings daemon telling X programs the scale.
    "gnome-scale": Desktop("gnome-shell", ["test_gnome_scale"],
                           server=gnome_shell.ScaledGnomeShell),
}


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


def suite(desktop, patterns):
    """The desktop's cases (those matching patterns, when given), known failures marked."""
    loader = unittest.TestLoader()
    wanted = [f"*.{name}.*" for name in desktop.classes] if desktop.classes else []
    picked = unittest.TestSuite(loader.loadTestsFromName(name) for name in desktop.modules)
    chosen = unittest.TestSuite()
    for test in iterate(picked):
        name = test.id()
        if wanted and not any(fnmatch.fnmatchcase(name, w) for w in wanted):
            continue
        if patterns and not any(p in name for p in patterns):
            continue
        if short_name(test) in desktop.known_failures:
            setattr(test, "__unittest_expecting_failure__", True)
        chosen.addTest(test)
    if not patterns:
        check_names(desktop, [t.id() for t in iterate(chosen)])
    return chosen


def check_names(desktop, ids):
    """Every class and known failure the desktop names must be a case it runs: a renamed case
    must not drop out of a desktop unnoticed."""
    short = {".".join(i.split(".")[-2:]) for i in ids}
    classes = {i.split(".")[-2] for i in ids}
    unknown = [c for c in desktop.classes or [] if c not in classes]
    unknown += [f for f in desktop.known_failures if f not in short]
    if unknown:
        raise SystemExit(f"end-to-end suite: the desktop names cases that do not exist: {unknown}")


def iterate(tests):
    for test in tests:
        if isinstance(test, unittest.TestSuite):
            yield from iterate(test)
        else:
            yield test


def short_name(test):
    """Class.method of a case."""
    return ".".join(test.id().split(".")[-2:])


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
    parser.add_argument("--desktop", choices=sorted(DESKTOPS), default="openbox",
                        help="the desktop to run the cases on")
    parser.add_argument("-k", action="append", default=[], help="run only matching cases")
    parser.add_argument("--budget", type=int, default=BUDGET,
                        help="seconds the cases may take in all")
    args = parser.parse_args()

    desktop = DESKTOPS[args.desktop]
    missing = rig.missing_tools(desktop.session_tools() + desktop.tools)
    if missing:
        print("end-to-end suite cannot run; missing tools:\n  " + "\n  ".join(missing),
              file=sys.stderr)
        return 1
    if not os.access(args.tarnel, os.X_OK):
        print(f"end-to-end suite: no executable at {args.tarnel}", file=sys.stderr)
        return 1

    if desktop.server and issubclass(desktop.server, gnome_shell.GnomeShell):
        # Whatever the suite reads or runs below /tmp stays reachable in the private /tmp.
        gnome_shell.enter_private_namespace([os.path.dirname(os.path.abspath(__file__)),
                                             os.path.dirname(os.path.abspath(args.tarnel))])
    tests = suite(desktop, args.k)
    signal.signal(signal.SIGTERM, lambda s, f: sys.exit(143))
    signal.signal(signal.SIGALRM, out_of_time(args.budget))
    signal.alarm(args.budget)
    started = time.monotonic()
    desk = rig.Rig(desktop.session, desktop.program_env, desktop.server)
    try:
        desk.start()
        case.RIG, case.EXECUTABLE = desk, os.path.abspath(args.tarnel)
        print(f"rig up in {time.monotonic() - started:.1f} s on {desk.x.env.get('DISPLAY')}, "
              f"desktop {args.desktop}")
        for name, reason in desktop.known_failures.items():
            print(f"known to fail on this desktop: {name}: {reason}")
        result = unittest.TextTestRunner(resultclass=TimedResult, verbosity=2,
                                         stream=sys.stdout).run(tests)
    finally:
        signal.alarm(0)
        desk.stop()
    print(f"end-to-end suite on {args.desktop}: {time.monotonic() - started:.1f} s in all")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
