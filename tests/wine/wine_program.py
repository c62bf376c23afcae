"""The Windows program under test: a copy of tarnel.exe in its own folder, run by Wine in the
rig's prefix on the rig's desktop. Everything a case reads of it (window, screen, clipboard,
settings file, opened addresses) comes through the same helpers as for the Linux program."""

from program import Program
from wine_rig import wine_environment

# Wine's default non-client frame of a standard overlapped window (sizing border 4 pixels, caption
# 19 more): what GetWindowRect adds to the client area. The window manager's own frame around
# Wine's window is another, so the outer rectangle the program stores is measured with these.
FRAME_LEFT, FRAME_RIGHT, FRAME_TOP, FRAME_BOTTOM = 4, 4, 23, 4


class WineProgram(Program):
    """One run of tarnel.exe. Wine's browser (winebrowser, which ShellExecute uses for web
    addresses and web pages) hands addresses to xdg-open, so the stand-in xdg-open of the
    Linux cases records them here too."""

    EXE_NAME = "tarnel.exe"

    def _environment(self):
        env = super()._environment()
        return wine_environment(env, self.rig.wine.path)

    def command(self):
        return ["wine", self.exe]

    def park_pointer(self):
        """Moves the pointer to the far corner, by way of the toolbar's empty end: a Win32
        tooltip hides when its toolbar sees the pointer leave the button, not when the pointer
        leaves the window."""
        if self.child and self.child.running():
            x, y, w, _ = self.client_rect()
            self.point_at(x + w - 3, y + 20)
        super().park_pointer()

    def frame_rect(self):
        """(x, y, width, height) of the outer rectangle as Windows gives it to the program."""
        x, y, w, h = self.client_rect()
        return (x - FRAME_LEFT, y - FRAME_TOP, w + FRAME_LEFT + FRAME_RIGHT,
                h + FRAME_TOP + FRAME_BOTTOM)
