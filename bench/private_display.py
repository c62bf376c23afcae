"""An X server of the benchmarks' own and an environment that reaches nothing of the machine's:
no files of the user, no print server, no session bus, no other display."""

import os
import subprocess


def start_xvfb(root, width, height):
    """Xvfb with one screen of width x height on a free display; returns it and the display."""
    read_end, write_end = os.pipe()
    log = open(os.path.join(root, "xvfb.log"), "w")
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                            stdout=log, stderr=log, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start; see " + log.name)
        number += chunk
    os.close(read_end)
    return xvfb, f":{int(number)}"


def sealed_env(root, display):
    """The environment with HOME, the XDG folders and the runtime folder inside root, Qt on
    the X server display and a Wine prefix of its own."""
    home = os.path.join(root, "home")
    runtime = os.path.join(root, "runtime")
    for d in (home, runtime):
        os.makedirs(d, mode=0o700, exist_ok=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ("XAUTHORITY", "WAYLAND_DISPLAY", "SESSION_MANAGER", "WINESERVER",
                        "WINELOADER", "XDG_CURRENT_DESKTOP")}
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               CUPS_SERVER=os.path.join(root, "no-print-server"),
               DBUS_SESSION_BUS_ADDRESS="disabled:", QT_QPA_PLATFORM="xcb",
               WINEPREFIX=os.path.join(root, "wineprefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
    return env
