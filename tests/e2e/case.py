"""What every end-to-end case shares: the running rig, the executable under test, and helpers
that start the program and read its maze the way a user sees it."""

import unittest

import maze_read
from maze_read import BLUE, GREEN, RED, YELLOW
from program import Clipboard, Program

RIG = None        # set by run_e2e.py for the whole suite
EXECUTABLE = None

DEFAULT_COLOURS = {"wall": BLUE, "open": YELLOW, "start": GREEN, "stop": RED}
CAPTION = "Tarnel   v1.10"


def number_text(value):
    """A number as the program writes it: one blank before a value of zero or more."""
    return f" {value}" if value >= 0 else str(value)


def caption_for(wall):
    return f"{CAPTION}            Border Size: {number_text(wall)}"


def toolbar_items(band, background):
    """(left, right, top, bottom) of each group of drawn pixels on the toolbar band, left to
    right: a button's icon and label, or the drop-down arrow."""
    columns = [x for x in range(band.width)
               if band.uniform(x, 0, 1, band.height) != background]
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= 2:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    items = []
    for left, right in runs:
        rows = [y for y in range(band.height)
                if band.uniform(left, y, right - left + 1, 1) != background]
        items.append((left, right, rows[0], rows[-1]))
    return items


def centre(item, origin):
    left, right, top, bottom = item
    return origin[0] + (left + right) // 2, origin[1] + (top + bottom) // 2


class ProgramCase(unittest.TestCase):
    """A case that runs the program; whatever it started is stopped after it."""

    def start(self, settings=None):
        program = Program(RIG, EXECUTABLE, settings)
        self.addCleanup(program.kill)
        return program.start()

    def require_queue(self):
        if RIG.queue_failure:
            self.fail(RIG.queue_failure)
        return RIG.queue

    def clipboard(self):
        board = Clipboard(RIG)
        self.addCleanup(board.release)
        return board

    def read_maze(self, pic, wall, size, colours=DEFAULT_COLOURS, background=None):
        """Reads a maze of size (x, y) cells from a graphic-area picture and checks that it is
        a perfect maze with its markers and margins; returns the open cells."""
        width, height = size
        grid = maze_read.read_cells(pic, wall, width, height)
        cells = maze_read.open_cells(grid, colours)
        problems = maze_read.tree_problems(cells, width, height)
        if background is not None:
            problems += maze_read.margin_problems(pic, wall, width, height, background)
        self.assertEqual(problems, [], f"maze of {width} x {height} cells of {wall} px")
        return cells

    def assertSeenSize(self, pic, wall, size, background):
        """The maze on the picture spans size cells, no more, no fewer."""
        self.assertEqual(maze_read.extent(pic, wall, background), size,
                         f"maze size in cells of {wall} px seen on the screen")
