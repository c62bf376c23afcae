"""What every Wine case shares: the Linux cases' helpers with tarnel.exe under Wine in place of
the Linux program. A Linux case class whose assertions hold for both editions runs here
unchanged as a subclass of WineCase."""

import case
from wine_program import WineProgram
from wine_rig import failure

SETUP = None  # the installer and the portable zip, set by run_wine_e2e.py
ZIP = None
PROBE = None  # the suite's probe program (tests/wine/probe.cpp)


def probe(*args):
    """What the probe program prints for args, run in the suite's prefix."""
    result = case.RIG.wine.wine([PROBE] + list(args))
    if result.returncode != 0:
        raise AssertionError(f"probe {' '.join(args)} failed: {failure(result)}")
    return result.stdout.strip()


def toolbar_parts(band, background):
    """The toolbar items on the toolbar band as case.toolbar_items gives them, without what a
    flat Win32 toolbar draws besides its buttons: the divider line along its top edge and the
    one-pixel separator lines. Returns (items, separators)."""
    top = 0
    while top < band.height and band.uniform(0, top, band.width, 1) not in (None, background):
        top += 1
    found = [(left, right, y0 + top, y1 + top) for left, right, y0, y1 in
             case.toolbar_items(band.crop(0, top, band.width, band.height - top), background)]
    separators = [item for item in found if item[1] - item[0] < 2]
    return [item for item in found if item not in separators], separators


class WineCase(case.ProgramCase):
    """A case that runs tarnel.exe under Wine; whatever it started is stopped after it."""

    def start(self, settings=None):
        program = WineProgram(case.RIG, case.EXECUTABLE, settings)
        self.addCleanup(program.kill)
        return program.start()

    def start_with_maze(self, settings=None, wall=10):
        shown = super().start_with_maze(settings, wall)
        background = shown.band.pixel(shown.width - 1, case.TOOLBAR_BAND // 2)
        shown.items, shown.separators = toolbar_parts(shown.band, background)
        return shown


def crlf_lines(data):
    """The lines of a file's bytes, checking that every one ends in CR LF."""
    text = data.decode("ascii")
    if not text.endswith("\r\n"):
        raise AssertionError(f"the file does not end with CR LF: {text[-20:]!r}")
    lines = text[:-2].split("\r\n")
    bare = [line for line in lines if "\n" in line or "\r" in line]
    if bare:
        raise AssertionError(f"lines with a bare CR or LF: {bare[:3]}")
    return lines
