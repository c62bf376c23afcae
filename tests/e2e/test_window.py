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
        shown = self.start_with_maze()
        program, pic, size, background = shown.program, shown.surface, shown.size, shown.background
        self.assertEqual(program.frame_rect(), (100, 100, 490, 350), "outer frame on screen")
        self.assertEqual((pic.width, pic.height), (shown.width, shown.height - case.TOOLBAR_BAND),
                         "graphic area")
        self.assertNotIn(background, DEFAULT_COLOURS.values(), "margin in the dialog colour")
        self.assertSeenSize(pic, 10, size, background)
        if SCREENSHOT:
            x, y, w, h = program.frame_rect()
            picture.grab(case.RIG.x.env, x, y, w, h).save_png(SCREENSHOT)

        self.assertEqual(program.close(), 0, "exit code after Alt+F4")
        saved = program.settings_text()
        self.assertEqual(settings_lines(saved), default_file((100, 100, 490, 350), size))

        # Started again from that file: the same place and size, and the file unchanged.
        program.start()
        program.wait_caption(caption_for(10))
        self.assertEqual(program.frame_rect(), (100, 100, 490, 350), "no drift or growth")
        self.assertEqual(program.close(), 0)
        self.assertEqual(program.settings_text(), saved, "the file after a second run")


class Keys(ProgramCase):
    """One run through New, Lock, Increase Border Size and resizing, each step checked on the
    screen before the next."""

    def test_new_lock_border_size_and_resize(self):
        shown = self.start_with_maze()
        program, size, background = shown.program, shown.size, shown.background
        first, toolbar_unlocked, maze_a = shown.surface, shown.band, shown.cells

        # Ctrl+N: a new maze of the same size.
        program.key("ctrl+n")
        second = program.wait_surface(lambda p: p != first, 5, "a new maze after Ctrl+N")
        maze_b = self.read_maze(second, 10, size, background=background)
        self.assertNotEqual(maze_a, maze_b, "Ctrl+N makes a different maze")

        # Keys with no meaning do nothing; Ctrl+L locks, so Ctrl+N and a resize keep the maze.
        program.key("Escape", "Return", "Tab", "ctrl+l")
        # The buttons part of the toolbar, as wide as the window at start (it grows below).
        buttons = lambda b: b.crop(0, 0, toolbar_unlocked.width, toolbar_unlocked.height)
        program.wait_toolbar(lambda b: buttons(b) != toolbar_unlocked, 5,
                             "the Lock button to show checked")
        program.key("ctrl+n")
        program.resize(640, 480)
        grown = case.wait_maze(program, 10, size, "the graphic area to follow the window",
                               background, shape=(640, 420))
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
        program.wait_toolbar(lambda b: buttons(b) == toolbar_unlocked, 5,
                             "the Lock button to show unchecked again")
        program.resize(560, 400)
        size = maze_read.fit(560, 400, 11)
        resized = case.wait_maze(program, 11, size, "a new maze fitted to the window",
                                 background, shape=(560, 340))
        self.assertSeenSize(resized, 11, size, background)
        self.read_maze(resized, 11, size, background=background)

        # Ctrl+W unlocked: a new maze fitted with 12-pixel cells.
        program.key("ctrl+w")
        program.wait_caption(caption_for(12))
        size = maze_read.fit(560, 400, 12)
        last = case.wait_maze(program, 12, size, "a maze of 12-pixel cells", background)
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
        # A double click on the title bar the window manager draws (the middle of the frame's
        # top): maximise. The outer rectangle Windows gives a program under Wine is not that
        # frame: under Wine 10 it reaches 10 pixels above it.
        x, y, w, _ = program.client_rect()
        program.click(x + w // 2, y - program.frame_extents()[2] // 2, times=2)
        wait_until(lambda: self.maximised(program), 5, "the window to be maximised")
        # The client fills the screen's width less at most the frame's sides (some window
        # managers move the side borders off the screen when maximising).
        left, right = program.frame_extents()[:2]
        screen_width = int(program.x(["xdotool", "getdisplaygeometry"]).stdout.split()[0])
        filled = wait_until(lambda: (lambda w: w if screen_width - left - right <= w <=
                                     screen_width else None)(program.client_rect()[2]), 5,
                            "the window to fill the screen's width")
        shot = case.wait_fitted_maze(program, 10, "a maze fitted to the maximised window",
                                     width=filled)
        width, height = program.client_rect()[2:]
        self.assertEqual((shot.width, shot.height), (width, height), "the window holds still")
        size = maze_read.fit(width, height, 10)
        pic = case.split(shot)[1]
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
        shown = self.start_with_maze()
        program, size, background = shown.program, shown.size, shown.background
        lock, settings = shown.items[3], shown.items[4]
        swapped = dict(DEFAULT_COLOURS, wall=DEFAULT_COLOURS["open"], open=DEFAULT_COLOURS["wall"])

        program.click(*shown.at(lock))
        program.key("ctrl+n")
        program.click(*shown.at(settings))  # swaps the colours, done after New
        program.park_pointer()  # no tooltip over the maze
        recoloured = program.wait_surface(lambda p: p != shown.surface, 5, "swapped colours")
        self.assertEqual(self.read_maze(recoloured, 10, size, swapped, background), shown.cells,
                         "New does nothing while the Lock button is down")

        program.click(*shown.at(lock))
        program.park_pointer()
        program.key("ctrl+n")
        renewed = program.wait_surface(lambda p: p != recoloured, 5, "a new maze once unlocked")
        self.assertNotEqual(self.read_maze(renewed, 10, size, swapped, background), shown.cells)
        self.assertEqual(program.close(), 0)
        self.assertIn("LockSize= 0", settings_lines(program.settings_text()))
