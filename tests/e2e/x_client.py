"""A bare X client for the cases that need what no command-line tool does: owning a selection
and never answering for it (a clipboard manager that hangs), asking for a selection many times
at once, and a window of another program. Talks to the X server through libX11 (which xdotool
already needs)."""

import ctypes
import ctypes.util


class XClient:
    """One connection to the X server with a window of its own, closed by close()."""

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XCreateSimpleWindow.restype = ctypes.c_ulong
        self.lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                                ctypes.c_ulong]
        self.lib.XGetSelectionOwner.restype = ctypes.c_ulong
        self.lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
        self.lib.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.c_int] * 2 + [ctypes.c_uint] * 2
        self.lib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")
        root = self.lib.XDefaultRootWindow(self.display)
        self.window = self.lib.XCreateSimpleWindow(self.display, root, 0, 0, 1, 1, 0, 0, 0)

    def atom(self, name):
        return self.lib.XInternAtom(self.display, name.encode(), 0)

    def own(self, selection):
        """Takes the selection and never answers a request for it."""
        self.lib.XSetSelectionOwner(self.display, self.atom(selection), self.window, 0)
        self.lib.XSync(self.display, 0)
        return self.lib.XGetSelectionOwner(self.display, self.atom(selection)) == self.window

    def request(self, selection, target, times):
        """Asks the selection's owner for target that many times, all at once; the answers are
        never read."""
        selection, target = self.atom(selection), self.atom(target)
        into = self.atom("TARNEL_E2E_REQUEST")
        for _ in range(times):
            self.lib.XConvertSelection(self.display, selection, target, into, self.window, 0)
        self.lib.XFlush(self.display)

    def show(self, x, y, width, height):
        """Maps the client's window at that screen place and size; returns its id as xdotool
        gives it."""
        self.lib.XMoveResizeWindow(self.display, self.window, x, y, width, height)
        self.lib.XMapWindow(self.display, self.window)
        self.lib.XSync(self.display, 0)
        return str(self.window)

    def close(self):
        if self.display:
            self.lib.XCloseDisplay(self.display)
            self.display = None
