"""What every Wine case shares: the Linux cases' helpers with tarnel.exe under Wine in place of
the Linux program. A Linux case class whose assertions hold for both editions runs here
unchanged as a subclass of WineCase."""

import case
from wine_program import WineProgram

SETUP = None  # the installer and the portable zip, set by run_wine_e2e.py
ZIP = None


class WineCase(case.ProgramCase):
    """A case that runs tarnel.exe under Wine; whatever it started is stopped after it."""

    def start(self, settings=None):
        program = WineProgram(case.RIG, case.EXECUTABLE, settings)
        self.addCleanup(program.kill)
        return program.start()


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
