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

    def background(self, program):
        """The dialog-face colour: the graphic area's top-left pixel, which lies in the margin."""
        return program.surface().pixel(0, 0)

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
