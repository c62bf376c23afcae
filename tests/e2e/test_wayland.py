"""The program on a Wayland compositor: it starts with a maze, makes a new one on Ctrl+N, saves
on close, and its stored size comes back (where the window goes is the compositor's choice)."""

import case
import maze_read
from case import ProgramCase
from program import WaylandProgram
from test_settings import key_lines

WALL = 10
STORED = "[All]\nLeft= 200\nTop= 150\nWidth= 600\nHeight= 450\n"


def maze_in(pic, box):
    """The open cells of the maze whose wall pixels span box, and its size in cells."""
    left, top, right, bottom = box
    width, height = (right - left + 1) // WALL, (bottom - top + 1) // WALL
    maze = pic.crop(left, top, right - left + 1, bottom - top + 1)
    grid = maze_read.read_cells(maze, WALL, width, height, origin=(-WALL, -WALL))
    return maze_read.open_cells(grid, case.DEFAULT_COLOURS), (width, height)


class WaylandSession(ProgramCase):

    def start_wayland(self, program):
        self.addCleanup(program.kill)
        return program.start()

    def seen_maze(self, program, unlike=None):
        pic, box = program.wait_maze_box(unlike=unlike)
        cells, size = maze_in(pic, box)
        self.assertEqual(maze_read.tree_problems(cells, *size), [], f"maze of {size} cells")
        return pic, cells, size

    def saved_size(self, program):
        saved = dict(key_lines(program.settings_text()))
        return saved["Width"], saved["Height"], saved["MazeX"], saved["MazeY"]

    def test_start_new_maze_close_and_start_again(self):
        program = self.start_wayland(WaylandProgram(case.RIG, case.EXECUTABLE, STORED))
        pic, cells, size = self.seen_maze(program)
        self.assertTrue(size[0] * WALL < 600 and size[1] * WALL < 450,
                        f"a maze of {size} cells inside a 600 x 450 window")

        program.key("ctrl+n")
        _, renewed, renewed_size = self.seen_maze(program, unlike=pic)
        self.assertEqual(renewed_size, size, "Ctrl+N keeps the maze size")
        self.assertNotEqual(renewed, cells, "Ctrl+N makes a different maze")

        self.assertEqual(program.close(), 0)
        first = self.saved_size(program)
        self.assertEqual(first, (case.number_text(600), case.number_text(450),
                                 case.number_text(size[0]), case.number_text(size[1])),
                         "the stored size kept and the maze size saved")

        program.start()
        _, _, again = self.seen_maze(program)
        self.assertEqual(again, size, "the same maze size from the stored size")
        self.assertEqual(program.close(), 0)
        self.assertEqual(self.saved_size(program), first, "no growth from run to run")
