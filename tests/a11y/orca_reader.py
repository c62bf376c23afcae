"""Orca itself on the rig's buses and display, with its debug log on and no speech server: the
log records every utterance ("SPEECH OUTPUT") and where flat review stands ("ZONE"), which the
cases read while they press Orca's own keys with xdotool. Orca is started from its own script
with three things changed for a test: its log is written line by line (so it can be read while
Orca runs), and it neither looks for nor is seen by the Orca of another user of this machine
(Orca refuses to start beside another of the same user, and its --replace kills them)."""

import os
import re
import subprocess
import time

import screen_reader as sr

ORCA = "/usr/bin/orca"
LAUNCH = """
import builtins, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
source = plain_open("{orca}").read()
names = {{"__name__": "orca_under_test", "__file__": "{orca}"}}
exec(compile(source, "{orca}", "exec"), names)
names["otherOrcas"] = lambda: []
names["setProcessName"] = lambda name: None
sys.exit(names["main"]())
""".format(orca=ORCA)

SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*?)'\s*[\[{]")
# Orca 43 writes the zone's object as [role | name], Orca 48 as <Atspi.Accessible ...>.
ZONE = re.compile(r"ReviewComponent: ZONE: '(.*?)' [\[<]")


class Orca:
    def __init__(self, folder):
        self.folder = folder
        self.log = os.path.join(folder, "orca-debug.log")
        self.process = None
        self._read = ""
        self._offset = 0

    def start(self):
        if not os.path.exists(ORCA):
            raise AssertionError(f"{ORCA} not found (Debian package orca)")
        prefs = os.path.join(self.folder, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.process = subprocess.Popen(
            # -P: nothing from the current folder comes before Orca's own modules.
            ["/usr/bin/python3", "-P", "-c", LAUNCH, "-u", prefs, "--debug-file", self.log],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "orca.err"), "w"))
        self.wait_heard(0, lambda said: "Screen reader on." in said, 15, "Orca started")
        return self

    def stop(self):
        sr.stop(self.process)

    def text(self):
        """The log so far (read on from where the last call stopped)."""
        try:
            with open(self.log, "rb") as f:
                f.seek(self._offset)
                new = f.read()
        except FileNotFoundError:
            return self._read
        # Only whole lines: a line being written is read with the next call.
        whole = new.rfind(b"\n") + 1
        self._offset += whole
        self._read += new[:whole].decode(errors="replace")
        return self._read

    def mark(self):
        """A place in the log: what is heard after it is what the next steps made Orca say."""
        return len(self.text())

    def heard(self, since):
        return SPOKEN.findall(self.text()[since:])

    def wait_heard(self, since, holds, seconds, what):
        """Waits until the utterances since the mark satisfy holds, and returns them."""
        end = time.monotonic() + sr.patience(seconds)
        while True:
            said = self.heard(since)
            if holds(said):
                return said
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}; Orca said {said!r}")
            sr.pump(0.1)

    def zone(self, since=0):
        """The text of the zone flat review last stood on ("Lock", "" for Lock's state), or
        None."""
        zones = ZONE.findall(self.text()[since:])
        return zones[-1] if zones else None

    def press(self, *keys):
        """Presses keys as a user does, one after the other."""
        for key in keys:
            sr.xdotool("key", key)
            time.sleep(0.15)
