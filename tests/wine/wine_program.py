"""The Windows program under test: a copy of tarnel.exe in its own folder, run by Wine in the
rig's prefix on the rig's desktop. Everything a case reads of it (window, screen, clipboard,
settings file, opened addresses) comes through the same helpers as for the Linux program."""

from program import Program
from wine_rig import wine_environment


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
        """(x, y, width, height) of the outer rectangle as Windows gives it to the program: the
        client area where X shows it, with the non-client frame around it that Windows reports
        for the window (Wine's own; the window manager's frame around Wine's window is another).
        Wine 10 makes the caption 7 pixels taller than Wine 8 does."""
        x, y, w, h = self.client_rect()
        left, top, right, bottom = self.non_client_frame()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def non_client_frame(self):
        """The widths (left, top, right, bottom) that the main window's outer rectangle adds to
        its client area, as the probe reads them from Windows."""
        from wine_case import probe  # wine_case builds on this module
        outer_left, outer_top, outer_right, outer_bottom, left, top, right, bottom = (
            int(n) for n in probe("frame").split())
        return left - outer_left, top - outer_top, outer_right - right, outer_bottom - bottom
