"""The main window as a user meets it: the first start, the keys that make, lock and enlarge the
maze, resizing, and what the window leaves in its settings file."""

import os

import case
import maze_read
import picture
from case import DEFAULT_COLOURS, ProgramCase, caption_for
from rig import wait_until

SCREENSHOT = os.environ.get("TARNEL_E2E_SCREENSHOT")  # where to save a picture of the window


def settings_lines(text):
    return [line for line in text.splitlines() if line.strip()]


def default_file(frame, maze, lock=0, wall=10):
    """The settings file that a run with default colours writes."""
    left, top, width, height = frame
    values = [("Left", left), ("Top", top), ("Width", width), ("Height", height),
              ("LockSize", lock), ("WallSize", wall), ("WallColor", 16711680),
              ("BGColor", 65535), ("MazeX", maze[0]), ("MazeY", maze[1]),
              ("StartColor", 65280), ("StopColor", 255)]
    values += [(f"CustomColorC{i:02d}", 0) for i in range(16)]
    return ["[All]"] + [f"{key}={case.number_text(value)}" for key, value in values]


class FirstStart(ProgramCase):

    def test_first_start_without_a_settings_file(self):
        program = self.start()
        program.wait_caption(caption_for(10))
        self.assertEqual(program.frame_rect(), (100, 100, 490, 350), "outer frame on screen")
        width, height = program.client_rect()[2:]
        size = maze_read.fit(width, height, 10)
        pic = program.wait_surface(lambda p: True, 5, "a steady picture")
        self.assertEqual((pic.width, pic.height), (width, height - 60), "graphic area")
        background = pic.pixel(0, 0)
        self.assertNotIn(background, DEFAULT_COLOURS.values(), "margin in the dialog colour")
        self.assertSeenSize(pic, 10, size, background)
        self.read_maze(pic, 10, size, background=background)
        if SCREENSHOT:
            x, y, w, h = program.frame_rect()
            picture.grab(case.RIG.x.env, x, y, w, h).save_png(SCREENSHOT)

        self.assertEqual(program.close(), 0, "exit code after Alt+F4")
        self.assertEqual(settings_lines(program.settings_text()),
                         default_file((100, 100, 490, 350), size))


class Keys(ProgramCase):
    """One run through New, Lock, Increase Border Size and resizing, each step checked on the
    screen before the next."""

    def test_new_lock_border_size_and_resize(self):
        program = self.start()
        program.x(["xdotool", "mousemove", "1270", "1010"])  # keep hover off the toolbar
        program.wait_caption(caption_for(10))
        width, height = program.client_rect()[2:]
        size = maze_read.fit(width, height, 10)
        first = program.wait_surface(lambda p: True, 5, "a steady picture")
        background = first.pixel(0, 0)
        toolbar_unlocked = program.screenshot().crop(0, 0, width, 60)
        maze_a = self.read_maze(first, 10, size, background=background)

        # Ctrl+N: a new maze of the same size.
        program.key("ctrl+n")
        second = program.wait_surface(lambda p: p != first, 5, "a new maze after Ctrl+N")
        maze_b = self.read_maze(second, 10, size, background=background)
        self.assertNotEqual(maze_a, maze_b, "Ctrl+N makes a different maze")

        # Keys with no meaning do nothing; Ctrl+L locks, so Ctrl+N and a resize keep the maze.
        toolbar = lambda: program.screenshot().crop(0, 0, width, 60)
        program.key("Escape", "Return", "Tab", "ctrl+l")
        wait_until(lambda: toolbar() != toolbar_unlocked, 5, "the Lock button to show checked")
        program.key("ctrl+n")
        program.resize(640, 480)
        grown = program.wait_surface(lambda p: (p.width, p.height) == (640, 420), 5,
                                     "the graphic area to follow the window")
        self.assertEqual(self.read_maze(grown, 10, size, background=background), maze_b,
                         "locked: Ctrl+N and resizing keep the maze")
        self.assertEqual(program.caption(), caption_for(10))

        # Ctrl+W while locked: the same maze in cells one pixel larger.
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        larger = program.wait_surface(lambda p: p != grown, 5, "larger cells")
        self.assertEqual(self.read_maze(larger, 11, size, background=background), maze_b,
                         "locked Ctrl+W keeps the maze and enlarges its cells")

        # Ctrl+L unlocks; resizing then makes a new maze fitted to the new size.
        program.key("ctrl+l")
        wait_until(lambda: toolbar() == toolbar_unlocked, 5,
                   "the Lock button to show unchecked again")
        program.resize(560, 400)
        resized = program.wait_surface(lambda p: (p.width, p.height) == (560, 340), 5,
                                       "the graphic area to follow the window")
        size = maze_read.fit(560, 400, 11)
        self.assertSeenSize(resized, 11, size, background)
        self.read_maze(resized, 11, size, background=background)

        # Ctrl+W unlocked: a new maze fitted with 12-pixel cells.
        program.key("ctrl+w")
        program.wait_caption(caption_for(12))
        size = maze_read.fit(560, 400, 12)
        last = program.wait_surface(lambda p: maze_read.extent(p, 12, background) == size, 5,
                                    "a maze of 12-pixel cells")
        self.read_maze(last, 12, size, background=background)

        frame = program.frame_rect()
        self.assertEqual(program.close(), 0)
        self.assertEqual(settings_lines(program.settings_text()),
                         default_file(frame, size, lock=0, wall=12))


class Maximised(ProgramCase):
    """Closing while maximised keeps the stored place; the next start opens normal there."""

    STORED = "[All]\nLeft= 200\nTop= 150\nWidth= 600\nHeight= 450\n"

    def maximised(self, program):
        state = program.x(["xprop", "-id", program.wid, "_NET_WM_STATE"]).stdout
        return "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def test_close_while_maximised_then_start_again(self):
        program = self.start(self.STORED)
        self.assertEqual(program.frame_rect(), (200, 150, 600, 450))
        program.wait_caption(caption_for(10))
        x, y, w, _ = program.frame_rect()
        program.click(x + w // 2, y + 8, times=2)  # on the title bar: maximise
        wait_until(lambda: self.maximised(program), 5, "the window to be maximised")
        width, height = program.client_rect()[2:]
        size = maze_read.fit(width, height, 10)
        pic = program.wait_surface(lambda p: (p.width, p.height) == (width, height - 60), 5,
                                   "the graphic area to fill the maximised window")
        self.read_maze(pic, 10, size, background=pic.pixel(0, 0))
        self.assertEqual(program.close(), 0)
        lines = settings_lines(program.settings_text())
        self.assertEqual(lines[:5], self.STORED.split("\n")[:5], "stored place kept")
        self.assertIn(f"MazeX= {size[0]}", lines)
        self.assertEqual(len(lines), 29)

        program.start()
        self.assertFalse(self.maximised(program), "opens in the normal state")
        self.assertEqual(program.frame_rect(), (200, 150, 600, 450))
        self.assertEqual(program.close(), 0)


class LockButton(ProgramCase):
    """The Lock button toggles the lock without redrawing: New then changes nothing until it is
    clicked again."""

    def test_lock_button_stops_and_restarts_new_mazes(self):
        program = self.start()
        program.wait_caption(caption_for(10))
        x0, y0, width, height = program.client_rect()
        size = maze_read.fit(width, height, 10)
        first = program.wait_surface(lambda p: True, 5, "a steady picture")
        background = first.pixel(0, 0)
        cells = self.read_maze(first, 10, size, background=background)
        band = program.screenshot().crop(0, 0, width, 60)
        items = case.toolbar_items(band, band.pixel(width - 1, 30))
        lock, settings = items[3], items[4]
        swapped = dict(DEFAULT_COLOURS, wall=DEFAULT_COLOURS["open"], open=DEFAULT_COLOURS["wall"])

        program.click(*case.centre(lock, (x0, y0)))
        program.key("ctrl+n")
        program.click(*case.centre(settings, (x0, y0)))  # swaps the colours, done after New
        recoloured = program.wait_surface(lambda p: p != first, 5, "swapped colours")
        self.assertEqual(self.read_maze(recoloured, 10, size, swapped, background), cells,
                         "New does nothing while the Lock button is down")

        program.click(*case.centre(lock, (x0, y0)))
        program.key("ctrl+n")
        renewed = program.wait_surface(lambda p: p != recoloured, 5, "a new maze once unlocked")
        self.assertNotEqual(self.read_maze(renewed, 10, size, swapped, background), cells)
        self.assertEqual(program.close(), 0)
        self.assertIn("LockSize= 0", settings_lines(program.settings_text()))
