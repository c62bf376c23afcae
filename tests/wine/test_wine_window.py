"""The main window of tarnel.exe under Wine: the first start with its settings file, then the
Linux cases that hold for both editions (keys, maximising, the Lock and Settings buttons), run
unchanged."""

import os
import subprocess

import case
import wine_case
import picture
import test_settings
import test_window
from case import DEFAULT_COLOURS
from rig import wait_until
from wine_case import WineCase, crlf_lines, probe

SCREENSHOT = os.environ.get("TARNEL_WINE_SCREENSHOT")  # where to save a picture of the window


class FirstStart(WineCase):

    def test_first_start_writes_the_28_keys_in_order_with_crlf(self):
        shown = self.start_with_maze()  # the caption and a perfect maze with markers, margins
        program, pic = shown.program, shown.surface
        self.assertEqual(program.frame_rect(), (100, 100, 490, 350), "outer rectangle")
        self.assertEqual((pic.width, pic.height), (shown.width, shown.height - case.TOOLBAR_BAND),
                         "graphic area")
        self.assertNotIn(shown.background, DEFAULT_COLOURS.values(), "margin in the face colour")
        self.assertSeenSize(pic, 10, shown.size, shown.background)
        items, lines = shown.items, shown.separators
        self.assertEqual(len(items), 7,
                         f"New, Copy, Print, Lock, Settings, its arrow, Help: {items}")
        self.assertEqual([next(i for i, item in enumerate(items) if item[0] > line[0])
                          for line in lines], [1, 3, 4],
                         f"separator lines after New, Print and Lock: {lines}, items {items}")
        if SCREENSHOT:
            x, y, w, h = program.client_rect()
            left, right, top, bottom = program.frame_extents()
            picture.grab(case.RIG.x.env, x - left, y - top, w + left + right,
                         h + top + bottom).save_png(SCREENSHOT)

        self.assertEqual(program.close(), 0, "exit code after Alt+F4")
        with open(program.settings_path, "rb") as f:
            lines = crlf_lines(f.read())
        self.assertEqual(lines, test_window.default_file((100, 100, 490, 350), shown.size))


class Keys(WineCase, test_window.Keys):
    """Ctrl+N; Escape, Enter and Tab inert; Ctrl+L lock with New and resizing refused; Ctrl+W
    locked and unlocked."""


class Maximised(WineCase, test_window.Maximised):
    pass


class LockButton(WineCase, test_window.LockButton):
    pass


class SettingsButton(WineCase, test_settings.SettingsButton):
    """The main part swaps the colours; the arrow opens the menu below the button."""


def way_through(cells, width, height):
    """The cells on the way from the entrance (2, 1) to the exit (width - 1, height) through the
    open cells read from the screen, both ends included."""
    start, goal = (2, 1), (width - 1, height)
    steps, front = {start: 1}, [start]
    while front:
        x, y = front.pop(0)
        if (x, y) == goal:
            return steps[goal]
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n not in steps and (n == goal or cells.get(n)):
                steps[n] = steps[(x, y)] + 1
                front.append(n)
    return 0


class MazeAreaName(WineCase):
    """What a screen reader asks of the graphic control: its accessible name, the maze it
    shows in words, following the lock and the cell size."""

    def test_the_name_tells_the_maze_on_the_screen(self):
        probe("screen-reader", "on")  # as a screen reader says when it starts
        self.addCleanup(probe, "screen-reader", "off")
        shown = self.start_with_maze()
        program, (columns, rows) = shown.program, shown.size
        way = way_through(shown.cells, columns, rows)
        self.assertEqual(probe("maze-name"),
                         f"Maze of {columns} by {rows} cells, 10 pixels each. Entrance at the top "
                         f"left, exit at the bottom right, the way through {way} cells long. "
                         "Blue walls on yellow. Not locked.")
        # The change of name is announced, as screen readers hear of it.
        listener = subprocess.Popen(["wine", wine_case.PROBE, "name-changes", "3000"],
                                    env=case.RIG.wine.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(listener.kill)
        self.assertEqual(listener.stdout.readline().strip(), "listening")
        program.key("ctrl+l")
        wait_until(lambda: probe("maze-name").endswith(" Locked."), 5, "the lock named")
        heard = listener.communicate(timeout=30)[0].split("\n")
        # Once for the one change, not again at each message after it (Wine 10 may announce the
        # new window text itself beside the program's own announcement).
        announced = heard.count("Static 1 0 0")
        self.assertTrue(1 <= announced <= 2,
                        f"{announced} name changes of the graphic control announced: {heard}")
        program.key("ctrl+w")
        wait_until(lambda: "11 pixels each" in probe("maze-name"), 5, "larger cells named")
        self.assertEqual(program.close(), 0)
