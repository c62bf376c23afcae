"""Self-checks of the rig itself, run first: if one of these fails, the program's cases cannot
be trusted either way."""

import os
import random
import unittest

import case
import maze_read
import picture
from case import ProgramCase
from program import Clipboard
from rig import Child, run, wait_until


def known_picture(width=64, height=40):
    """A picture whose every pixel differs from its neighbours."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data += bytes(((x * 4) & 0xFF, (y * 6) & 0xFF, ((x + y) * 3) & 0xFF))
    return picture.Picture(width, height, data)


class RigSelfCheck(unittest.TestCase):

    def test_screen_and_window_manager(self):
        env = case.RIG.x.env
        self.assertEqual(run(["xdotool", "getdisplaygeometry"], env=env).stdout.split(),
                         ["1280", "1024"])
        self.assertTrue(case.RIG.x.window_manager_running(), "openbox manages the screen")

    def test_screenshot_shows_a_window_pixel_for_pixel(self):
        known = known_picture()
        path = os.path.join(case.RIG.root, "known.png")
        known.save_png(path)
        viewer = Child(["/usr/bin/display", "-title", "e2e-known", path], env=case.RIG.x.env)
        self.addCleanup(viewer.stop)
        env = case.RIG.x.env
        wid = wait_until(lambda: run(["xdotool", "search", "--onlyvisible", "--name",
                                      "^e2e-known$"], env=env, check=False).stdout.split(),
                         10, "the ImageMagick viewer")[0]
        out = run(["xwininfo", "-id", wid], env=env).stdout
        field = lambda name: int(out.split(name + ":")[1].split()[0])
        x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        shot = wait_until(lambda: (lambda p: p if p == known else None)(
            picture.grab(env, x, y, known.width, known.height)), 5, "the viewer to paint")
        self.assertEqual(shot.first_difference(known), None)

    def test_clipboard_round_trip(self):
        path = os.path.join(case.RIG.root, "clip.png")
        known_picture(17, 9).save_png(path)
        with open(path, "rb") as f:
            data = f.read()
        board = Clipboard(case.RIG)
        self.addCleanup(board.release)
        board.offer(data, "image/png")
        self.assertIn("image/png", board.targets())
        self.assertEqual(board.read("image/png"), data)
        self.assertEqual(picture.decode(board.read("image/png")), known_picture(17, 9))

    def test_print_queue_turns_a_job_into_a_pdf(self):
        if case.RIG.queue_failure:
            self.fail(case.RIG.queue_failure)
        queue = case.RIG.queue
        self.assertIn("system default destination: PDF", queue.default_destination())
        text = os.path.join(case.RIG.root, "job.txt")
        with open(text, "w") as f:
            f.write("rig self-check heading\n")
        before = queue.pdfs()
        job = run(["lp", text], env=queue.env).stdout.split()[3]
        pdf = queue.wait_for_pdf(before, 20)
        self.assertGreater(os.path.getsize(pdf), 0)
        with open(queue.spooled_document(job)) as f:
            self.assertIn("rig self-check heading", f.read())
        pages = run(["pdfinfo", pdf]).stdout
        self.assertRegex(pages, r"Pages:\s+1\b")


class ThemeSelfCheck(ProgramCase):
    """The program runs on the desktop the rig means to give it."""

    def test_gtk_theme_loaded_exactly_on_a_gnome_desktop(self):
        program = self.start()
        program.wait_caption(case.caption_for(10))
        with open(f"/proc/{program.child.pid}/maps") as f:
            loaded = "libqgtk3.so" in f.read()
        gnome = case.RIG.program_env.get("XDG_CURRENT_DESKTOP") == "GNOME"
        self.assertEqual(loaded, gnome, "Qt's GTK platform theme loaded")
        self.assertEqual(program.close(), 0)


def carve(width, height, seed):
    """A perfect maze of width x height cells by a depth-first walk: {(x, y): 0 or 1}."""
    rng = random.Random(seed)
    cells = {(x, y): 0 for y in range(1, height + 1) for x in range(1, width + 1)}
    cells[(2, 2)], stack = 1, [(2, 2)]
    while stack:
        x, y = stack[-1]
        steps = [(dx, dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))
                 if cells.get((x + dx, y + dy)) == 0 and 1 < x + dx < width and
                 1 < y + dy < height]
        if not steps:
            stack.pop()
            continue
        dx, dy = rng.choice(steps)
        cells[(x + dx // 2, y + dy // 2)] = cells[(x + dx, y + dy)] = 1
        stack.append((x + dx, y + dy))
    return cells


def paint(cells, width, height, wall, colours, background, extra=3):
    """The surface picture the program would show for cells."""
    w, h = wall * (width + 1) + extra, wall * (height + 1) + extra
    data = bytearray(bytes(background) * (w * h))
    for (x, y), value in cells.items():
        colour = colours["open" if value else "wall"]
        if (x, y) == (2, 1):
            colour = colours["start"]
        if (x, y) == (width - 1, height):
            colour = colours["stop"]
        for py in range(y * wall, (y + 1) * wall):
            start = (py * w + x * wall) * 3
            data[start:start + wall * 3] = bytes(colour) * wall
    return picture.Picture(w, h, data)


class MazeReadingSelfCheck(unittest.TestCase):
    """The maze reader accepts a perfect maze and finds each kind of fault."""

    W, H, WALL, GREY = 11, 9, 4, (239, 239, 239)

    def problems(self, cells, pic=None):
        pic = pic or paint(cells, self.W, self.H, self.WALL, case.DEFAULT_COLOURS, self.GREY)
        grid = maze_read.read_cells(pic, self.WALL, self.W, self.H)
        seen = maze_read.open_cells(grid, case.DEFAULT_COLOURS)
        return (maze_read.tree_problems(seen, self.W, self.H) +
                maze_read.margin_problems(pic, self.WALL, self.W, self.H, self.GREY))

    def test_fit_worked_examples(self):
        table = [((400, 360, 10), (37, 27)), ((385, 355, 10), (35, 27)),
                 ((395, 345, 10), (37, 25)), ((394, 344, 10), (37, 25)),
                 ((0, 0, 10), (3, 3)), ((1000, 760, 5), (197, 137)),
                 ((400, 360, 5), (77, 57)), ((400, 360, 40), (7, 5))]
        for args, size in table:
            self.assertEqual(maze_read.fit(*args), size, args)

    def test_a_perfect_maze_passes(self):
        cells = carve(self.W, self.H, 1)
        self.assertEqual(self.problems(cells), [])
        pic = paint(cells, self.W, self.H, self.WALL, case.DEFAULT_COLOURS, self.GREY)
        self.assertEqual(maze_read.extent(pic, self.WALL, self.GREY), (self.W, self.H))

    def test_each_fault_is_found(self):
        cells = carve(self.W, self.H, 2)
        closed = next(k for k, v in cells.items() if not v and (k[0] + k[1]) % 2 and
                      1 < k[0] < self.W and 1 < k[1] < self.H)
        opened = next(k for k, v in cells.items() if v and (k[0] + k[1]) % 2)
        faults = {"loop": {closed: 1}, "cut": {opened: 0}, "pillar": {(3, 3): 1},
                  "border": {(1, 4): 1}, "room": {(4, 4): 0}}
        for name, change in faults.items():
            with self.subTest(name):
                self.assertNotEqual(self.problems({**cells, **change}), [])
        pic = paint(cells, self.W, self.H, self.WALL, case.DEFAULT_COLOURS, self.GREY)
        spotted = bytearray(pic.data)
        spotted[(5 * pic.width + 9) * 3] ^= 0x40  # one pixel inside cell (2, 1)
        with self.assertRaises(maze_read.CellError):
            self.problems(cells, picture.Picture(pic.width, pic.height, spotted))
        margin = bytearray(pic.data)
        margin[(1 * pic.width + 1) * 3] = 0
        self.assertNotEqual(
            self.problems(cells, picture.Picture(pic.width, pic.height, margin)), [])
