"""What every end-to-end case shares: the running rig, the executable under test, and helpers
that start the program and read its maze the way a user sees it."""

import dataclasses
import unittest

import maze_read
from maze_read import BLUE, GREEN, RED, TOOLBAR_BAND, YELLOW
from picture import Picture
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


def toolbar_items(band, background, join=2):
    """(left, right, top, bottom) of each group of drawn pixels on the toolbar band, left to
    right: a button's icon and label, or the drop-down arrow. Columns at most join pixels apart
    are one group."""
    columns = [x for x in range(band.width)
               if band.uniform(x, 0, 1, band.height) != background]
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= join:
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


def drawn(pic):
    """True once a picture shows more than one colour: something has been painted there."""
    return pic.uniform(0, 0, pic.width, pic.height) is None


def split(shot):
    """A client area picture as its toolbar band and its graphic area."""
    return (shot.crop(0, 0, shot.width, TOOLBAR_BAND),
            shot.crop(0, TOOLBAR_BAND, shot.width, shot.height - TOOLBAR_BAND))


def maze_problems(pic, wall, size, background=None):
    """What keeps a graphic area from showing a whole maze of size cells of wall pixels with
    clean margins (background: that of the top-left corner unless given); empty once it does.
    The cells themselves are read by read_maze."""
    background = background or pic.pixel(0, 0)
    seen = maze_read.extent(pic, wall, background)
    if seen != size:
        return [f"a {pic.width} x {pic.height} area with a maze of {seen} cells, not {size}"]
    return maze_read.margin_problems(pic, wall, size[0], size[1], background)


def wait_maze(program, wall, size, what, background=None, shape=None):
    """The graphic area once it shows a whole maze of size cells (and has shape (width,
    height), when given)."""
    def problems(pic):
        if shape and (pic.width, pic.height) != shape:
            return [f"a {pic.width} x {pic.height} area, not {shape[0]} x {shape[1]}"]
        return maze_problems(pic, wall, size, background)
    return program.wait_surface(lambda p: not problems(p), 5, what,
                                lambda p: "; ".join(problems(p)))


def wait_fitted_maze(program, wall, what, width=None):
    """The client area once it shows a whole maze fitted to its size (and has that width, when
    given)."""
    def problems(shot):
        if width and shot.width != width:
            return [f"a client area {shot.width} pixels wide, not {width}"]
        return maze_problems(split(shot)[1], wall, maze_read.fit(shot.width, shot.height, wall))
    return program.wait_screen(lambda s: not problems(s), 5, what,
                               lambda s: "; ".join(problems(s)))


@dataclasses.dataclass
class FirstMaze:
    """The window once its first maze is on the screen, as a case reads it."""
    program: Program
    origin: tuple     # the client area's top-left corner on the screen
    width: int        # of the client area
    height: int
    size: tuple       # of the maze in cells
    surface: Picture  # the graphic area
    background: tuple  # the margin colour around the maze
    cells: dict       # the maze's open cells, checked to be a perfect maze
    band: Picture     # the toolbar band, with nothing under the pointer
    items: list       # toolbar_items() of the band

    def at(self, item):
        """The screen point at the centre of a toolbar item."""
        return centre(item, self.origin)


class ProgramCase(unittest.TestCase):
    """A case that runs the program; whatever it started is stopped after it."""

    def start(self, settings=None):
        program = Program(RIG, EXECUTABLE, settings)
        self.addCleanup(program.kill)
        return program.start()

    def start_with_maze(self, settings=None, wall=10):
        """Starts the program with settings where it makes a maze in the default colours at
        start-up; waits for that maze on the screen and checks it."""
        program = self.start(settings)
        program.wait_caption(caption_for(wall))
        shot = wait_fitted_maze(program, wall, "the first maze on the screen")
        x0, y0, width, height = program.client_rect()
        self.assertEqual((shot.width, shot.height), (width, height), "the window holds still")
        size = maze_read.fit(width, height, wall)
        band, surface = split(shot)
        background = surface.pixel(0, 0)
        cells = self.read_maze(surface, wall, size, background=background)
        items = toolbar_items(band, band.pixel(width - 1, TOOLBAR_BAND // 2))
        return FirstMaze(program, (x0, y0), width, height, size, surface, background, cells,
                         band, items)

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
