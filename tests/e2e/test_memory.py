"""Out of memory: with its address space cut to 300 MiB, a resize too large for the memory left
shows the error box or a blank area, never ends the program; OK goes on, and a later close
still saves. With no room left at all the box is still built, with its icon; a signal while it
is open saves and ends the program, at start-up too. With the address space cut to a little
above what the program holds once it has copied a large maze, a request for the picture in a
type that needs more memory to encode gets nothing, the program goes on answering the others,
and a later close still saves."""

import os
import signal
import subprocess
import time

import case
import rig
from case import ProgramCase, caption_for, wait_fitted_maze
from program import Program
from test_settings import key_lines

ADDRESS_SPACE = 300 << 20
GRID_LIMIT = 150 << 20   # room for a start (some 100 MiB), not for a grid of 64 MiB beside it
OUT_OF_MEMORY = "Untrapped Error #7 (Out of memory)"
COPY_ROOM = 80 << 20     # above what the copy of the picture below needs (some 45 MiB)
REQUEST_ROOM = 4 << 20   # below what its PPM encoding needs (some 10 MiB), above PNG's
PICTURE = (2000, 1500)   # a client area that holds a picture of 11 MiB


def address_space(pid):
    """The process's address space in bytes, once it holds still for a moment."""
    def size():
        with open(f"/proc/{pid}/status") as f:
            return next(int(line.split()[1]) << 10 for line in f if line.startswith("VmSize:"))
    last = [None]

    def steady():
        now = size()
        held, last[0] = now == last[0], now
        return now if held else None
    return rig.wait_until(steady, 5, "the address space to hold still", interval=0.2)


def limit_address_space(pid, room):
    """Cuts the running process's address space to what it holds now and room more. On a busy
    machine it may give memory back only after it seemed to hold still, and that memory would be
    room beyond the given: the limit is set again, lower, until a look half a second after
    setting it finds the process holding no less."""
    held = address_space(pid)
    while True:
        subprocess.run(["prlimit", "--pid", str(pid), f"--as={held + room}"], check=True)
        time.sleep(0.5)
        now = address_space(pid)
        if now >= held:
            return
        held = now


def warning_pixels(pic):
    """Pixels in a warning icon's yellow or orange: a box's grey, black and white have none."""
    return sum(1 for y in range(pic.height) for x in range(pic.width)
               if (lambda r, g, b: r >= 200 and g >= 110 and b <= 110)(*pic.pixel(x, y)))


class LimitedProgram(Program):
    """The program with its address space limited."""

    def __init__(self, rig_, executable, settings=None, limit=ADDRESS_SPACE):
        super().__init__(rig_, executable, settings)
        self.limit = limit

    def command(self):
        return ["prlimit", f"--as={self.limit}", "--", self.exe]

    def launch(self):
        """Starts the program without waiting for its main window."""
        self.park_pointer()
        self.child = rig.Child(self.command(), env=self.env, cwd=self.dir,
                               log=os.path.join(self.dir, "program.log"))


class OutOfMemory(ProgramCase):

    def grown_past_its_memory(self):
        """The program under its limit, its cells made larger (WallSize 11), then its window
        resized to 6000 x 4500, more than the memory left allows."""
        program = LimitedProgram(case.RIG, case.EXECUTABLE, "[All]\nWallSize= 10\n")
        self.addCleanup(program.kill)
        program.start()
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        program.x(["xdotool", "windowsize", program.wid, "6000", "4500"])
        return program

    def test_a_resize_beyond_the_memory_left_goes_on_and_the_close_saves(self):
        program = self.grown_past_its_memory()
        deadline = time.monotonic() + rig.patience(3)
        while time.monotonic() < deadline and program.child.running():
            boxes = [w for w in program.windows_of_program() if w != program.wid]
            if boxes:
                program.key("Return", wid=boxes[0])  # OK
            time.sleep(0.1)
        self.assertTrue(program.child.running(), f"the program ended: {program.log()}")
        self.assertNotIn("terminate called", program.log(None))
        rig.wait_until(lambda: program.windows_of_program() == [program.wid], 5,
                       "no box left open")
        program.resize(600, 450)
        wait_fitted_maze(program, 11, "a maze again at a size the memory allows")
        self.assertEqual(program.close(), 0)
        saved = {k: v for k, v in key_lines(program.settings_text())}
        self.assertEqual(saved["WallSize"], " 11", "the change saved")

    def test_with_no_room_left_the_error_box_shows_with_its_icon(self):
        """The address space cut to what the program holds: a resize whose maze grid needs more
        fails, and the box is built all the same, its warning icon drawn; OK goes on."""
        program = self.start("[All]\nLeft= 0\nTop= 0\nWallSize= 5\n")
        program.key("ctrl+w")
        program.wait_caption(caption_for(6))
        pid = program.child.pid
        # The soft limit alone, so that it can be lifted again.
        subprocess.run(["prlimit", "--pid", str(pid), f"--as={address_space(pid)}:"], check=True)
        program.x(["xdotool", "windowsize", program.wid, "6000", "4500"])
        box = rig.wait_until(lambda: next(
            (w for w in program.windows_of_program() if w != program.wid), None),
            rig.patience(5), "the error box")
        rig.wait_until(lambda: warning_pixels(program.surface_of(box)) >= 30, rig.patience(5),
                       "the box's warning icon")
        program.key("Return", wid=box)  # OK
        rig.wait_until(lambda: program.windows_of_program() == [program.wid], 5,
                       "no box left open")
        subprocess.run(["prlimit", "--pid", str(pid), "--as=unlimited:"], check=True)
        program.resize(600, 450)
        wait_fitted_maze(program, 6, "a maze again once the memory is back")
        self.assertEqual(program.close(), 0)
        self.assertEqual(dict(key_lines(program.settings_text()))["WallSize"], " 6")

    def test_a_window_the_toolkit_cannot_draw_is_told_of_once(self):
        """At this limit a window of 6000 x 4500 pixels gets no backing store from the toolkit
        (it cannot map one of 103 MiB) and would stay blank: the error box says so, once,
        however often the window is exposed at such a size; OK goes on, a size the memory
        allows is drawn again and the close saves."""
        program = self.grown_past_its_memory()
        box = rig.wait_until(lambda: next(
            (w for w in program.windows_of_program() if w != program.wid), None),
            rig.patience(5), "the error box")
        program.key("Return", wid=box)  # OK
        rig.wait_until(lambda: program.windows_of_program() == [program.wid], 5,
                       "no box left open")
        program.x(["xdotool", "windowsize", program.wid, "5990", "4490"])
        time.sleep(rig.patience(2))
        self.assertEqual(program.windows_of_program(), [program.wid], "told of once")
        program.resize(600, 450)
        wait_fitted_maze(program, 11, "a maze again at a size the memory allows")
        self.assertEqual(program.close(), 0)
        self.assertEqual(dict(key_lines(program.settings_text()))["WallSize"], " 11")

    def test_a_signal_while_the_error_box_is_open_at_start_saves_and_ends(self):
        """A locked maze of 4095 x 4095 cells needs a grid of 64 MiB, more than the limit leaves:
        the box opens while the window is still being opened, before the close could save."""
        stored = "[All]\nLockSize= 1\nMazeX= 4095\nMazeY= 4095\nWallSize= 7\n"
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                program = LimitedProgram(case.RIG, case.EXECUTABLE, stored, GRID_LIMIT)
                self.addCleanup(program.kill)
                program.launch()
                rig.wait_until(program.windows_of_program, rig.patience(10), "the error box")
                program.child.proc.send_signal(number)
                self.assertEqual(program.child.wait(rig.patience(10)), 0, program.log())
                saved = dict(key_lines(program.settings_text()))
                self.assertEqual(saved["WallSize"], " 7", "the values loaded")
                self.assertEqual(saved.get("CustomColorC15"), " 0", "the settings saved")


class ThreadStacks(ProgramCase):

    def test_the_toolkits_threads_take_little_address_space(self):
        """Each thread the toolkit starts (the display's events, D-Bus) has a stack of at most
        1 MiB: under an address-space limit a thread it cannot start leaves it waiting for good,
        with no window, and 8 MiB stacks made that happen some 8 MiB higher."""
        program = self.start()
        pid = program.child.pid
        with open(f"/proc/{pid}/maps") as f:
            areas = [tuple(int(a, 16) for a in line.split()[0].split("-")) for line in f]
        threads = [t for t in os.listdir(f"/proc/{pid}/task") if int(t) != pid]
        checked = 0
        for tid in threads:
            with open(f"/proc/{pid}/task/{tid}/syscall") as f:
                fields = f.read().split()
            if fields[0] == "running":
                continue
            sp = int(fields[-2], 16)
            start, end = next((a, b) for a, b in areas if a <= sp < b)
            self.assertLessEqual(end - start, 1 << 20, f"the stack of thread {tid}")
            checked += 1
        self.assertGreater(checked, 0, f"no waiting thread of the toolkit among {threads}")
        self.assertEqual(program.close(), 0)


class ClipboardShortOfMemory(ProgramCase):
    """The copy is made with room for it; then the room shrinks to a little, as when other
    programs take the memory, and other programs ask for the picture."""

    def request(self, target):
        """What another program gets for the target; None when nothing answers."""
        try:
            return rig.run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                           env=case.RIG.x.env, text=False, timeout=10).stdout
        except subprocess.TimeoutExpired:
            return None

    def test_a_request_beyond_the_memory_left_gets_nothing_and_the_program_goes_on(self):
        program = self.start("[All]\nLeft= 0\nTop= 0\nWallSize= 10\n")
        program.resize(*PICTURE)
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        pid = program.child.pid
        limit_address_space(pid, COPY_ROOM)
        program.key("ctrl+c")
        board = self.clipboard()
        rig.wait_until(lambda: "image/ppm" in board.targets(), 5, "the picture on the clipboard")
        limit_address_space(pid, REQUEST_ROOM)
        self.assertEqual(self.request("image/png")[:4], b"\x89PNG")
        self.assertEqual(self.request("image/bmp")[:2], b"BM")
        ppm = self.request("image/ppm")
        self.assertTrue(program.child.running(), f"the program ended: {program.log()}")
        self.assertEqual(ppm, b"", "the PPM is larger than the memory left")
        self.assertEqual(self.request("image/png")[:4], b"\x89PNG", "PNG after the short request")
        self.assertEqual(program.windows_of_program(), [program.wid], "no box")
        self.assertEqual(program.close(), 0, program.log())
        self.assertNotIn("terminate called", program.log(None))
        self.assertEqual(dict(key_lines(program.settings_text()))["WallSize"], " 11",
                         "the change saved")
