"""What leaves the program: the maze on the clipboard, the printed page, the help page."""

import datetime
import html
import os
import re
import urllib.parse
import urllib.request

import picture
from case import ProgramCase, caption_for
from rig import run, wait_until

DPI = 100  # the printed page is read back at this resolution


def paper(colour):
    """White paper, allowing for rasterising; the printed margin's face colour (as light as 245
    under Wine) is not paper."""
    return min(colour) >= 250


def dark(colour):
    return max(colour) < 110


def near(a, b, tolerance=48):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def rasterise(pdf):
    prefix = pdf[:-4] + "-page"
    run(["pdftoppm", "-q", "-r", str(DPI), "-singlefile", pdf, prefix], timeout=60)
    with open(prefix + ".ppm", "rb") as f:
        return picture.parse_ppm(f.read())


def heading_words(document):
    """(text, left, right) of each word on the first line of a PDF, as pdftotext places it."""
    out = run(["pdftotext", "-bbox", "-l", "1", document, "-"]).stdout
    words = [(html.unescape(t), float(x0), float(x1), float(y0)) for x0, y0, x1, t in
             re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                        r'yMax="[\d.]+">([^<]*)</word>', out)]
    if not words:
        return []
    top = min(w[3] for w in words)
    return [(t, x0, x1) for t, x0, x1, y0 in words if abs(y0 - top) < 2]


def image_box(page):
    """(left, top, width, height) of the printed picture: where the page's middle row and a
    column near the picture's right edge leave the paper colour."""
    row = [x for x in range(page.width) if not paper(page.pixel(x, page.height // 2))]
    if not row:
        raise AssertionError("the middle of the printed page is blank")
    left, right = row[0], row[-1]
    column = [y for y in range(page.height) if not paper(page.pixel(right - 2, y))]
    top, bottom = column[0], column[-1]
    return left, top, right - left + 1, bottom - top + 1


def dark_box(page, x0, y0, x1, y1):
    """Bounding box (left, top, right, bottom) of the dark pixels in a region, or None."""
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if dark(page.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class Clipboard(ProgramCase):

    def copy(self, program, board):
        """Ctrl+C after another program owned the clipboard; the targets it then offers."""
        board.offer(b"not the maze", "text/plain")
        program.key("ctrl+c")
        return wait_until(lambda: (lambda t: t if "image/png" in t else None)(board.targets()),
                          5, "the program to own the clipboard")

    def check_copy(self, program, board, size, wall=10):
        surface = program.surface()
        targets = self.copy(program, board)
        self.assertIn("image/bmp", targets)
        maze = surface.crop(wall, wall, wall * size[0], wall * size[1])
        png = picture.decode(board.read("image/png"), "png")
        self.assertEqual((png.width, png.height), (wall * size[0], wall * size[1]),
                         "image size WallSize*MazeX x WallSize*MazeY")
        self.assertIsNone(png.first_difference(maze), "image/png against the screen")
        bmp = picture.decode(board.read("image/bmp"), "bmp")
        self.assertIsNone(bmp.first_difference(maze), "image/bmp against the screen")

    def test_copy_puts_the_maze_cells_on_the_clipboard(self):
        shown = self.start_with_maze()
        program, size = shown.program, shown.size
        board = self.clipboard()
        self.check_copy(program, board, size)
        # Locked, after a new maze: the copy is allowed and replaces the first one.
        program.key("ctrl+n")
        program.wait_surface(lambda p: p != shown.surface, 5, "a new maze")
        program.key("ctrl+l")
        self.check_copy(program, board, size)
        self.assertEqual(program.close(), 0)


class Printing(ProgramCase):
    PRINTER_DPI = 1200  # Qt's high resolution on the queue

    def open_print_dialog(self, program):
        program.key("ctrl+p")
        return program.wait_new_window("Print", timeout=10)

    def test_print_sends_the_maze_scaled_and_centred_with_its_heading(self):
        queue = self.require_queue()
        shown = self.start_with_maze()
        program, surface = shown.program, shown.surface
        jobs, pdfs = queue.jobs(), queue.pdfs()
        dialog = self.open_print_dialog(program)
        before = datetime.datetime.now().replace(microsecond=0)
        program.key("Return", wid=dialog)
        wait_until(lambda: dialog not in program.windows_of_program(), 5,
                   "the print dialog to close on Return")
        pdf = queue.wait_for_pdf(pdfs, 30)
        after = datetime.datetime.now()
        new_jobs = [j for j in queue.jobs() if j not in jobs]
        self.assertEqual(len(new_jobs), 1, "one print job")

        words = self.heading_words(queue, new_jobs[0], pdf)
        self.assertEqual([w for w, _, _ in words[:2]], ["Tarnel", "v1.10"], f"heading {words}")
        self.assertEqual(len(words), 4, f"heading {words}")
        printed = datetime.datetime.strptime(f"{words[2][0]} {words[3][0]}", "%m-%d-%Y %H:%M:%S")
        self.assertTrue(before - datetime.timedelta(seconds=1) <= printed <= after,
                        f"heading time {printed} while printing ({before} to {after})")
        # The blanks between the words: 3, 8 and 2 of them, all of one width.
        gaps = [(words[i + 1][1] - words[i][2]) / n for i, n in enumerate((3, 8, 2))]
        self.assertLess(max(gaps) - min(gaps), 0.1 * max(gaps), f"blank widths {gaps}")

        self.check_page(rasterise(pdf), surface)
        self.assertEqual(program.close(), 0)

    def heading_words(self, queue, job, pdf):
        """The heading's words; read from the document the program handed to CUPS, whose text
        (unlike that of the cups-pdf file) pdftotext can read."""
        return heading_words(queue.spooled_document(job))

    def check_page(self, page, surface):
        left, top, width, height = image_box(page)
        right_gap = page.width - left - width
        bottom_gap = page.height - top - height
        self.assertAlmostEqual(width / height, surface.width / surface.height, delta=0.02,
                               msg="proportions kept")
        self.assertLessEqual(abs(left - right_gap), 2, "centred across")
        self.assertLessEqual(abs(top - bottom_gap), 2, "centred down")
        self.assertLessEqual(min(left, top), 0.3 * DPI, "as large as the printable area allows")
        scale = width / surface.width
        wall = 10
        for y in range(0, surface.height - wall // 2, wall):
            for x in range(0, surface.width - wall // 2, wall):
                screen = surface.pixel(x + wall // 2, y + wall // 2)
                printed = page.pixel(left + int((x + wall / 2) * scale),
                                     top + int((y + wall / 2) * scale))
                if not near(screen, printed):
                    self.fail(f"surface cell at ({x}, {y}) is {screen} on the screen and "
                              f"{printed} on paper")
        heading = dark_box(page, 0, 0, page.width // 2, top)
        self.assertIsNotNone(heading, "dark heading text above the picture")
        h_left, h_top, h_right, h_bottom = heading
        # At (100, 100) printer pixels; the picture starts at the printable area's left edge.
        indent = 100 * DPI / self.PRINTER_DPI
        self.assertTrue(left + indent - 2 <= h_left <= left + indent + 0.1 * DPI,
                        f"heading starts at x {h_left}, picture at {left}")
        self.assertLessEqual(h_top, 0.5 * DPI, "heading near the top")
        self.assertTrue(6 <= h_bottom - h_top + 1 <= 20, "heading height of a 12-point line")
        self.assertGreater(h_right - h_left, 1.5 * DPI, "heading length")

    def test_escape_in_the_print_dialog_prints_nothing(self):
        queue = self.require_queue()
        program = self.start()
        program.wait_caption(caption_for(10))
        jobs, pdfs = queue.jobs(), queue.pdfs()
        dialog = self.open_print_dialog(program)
        program.key("Escape", wid=dialog)
        wait_until(lambda: dialog not in program.windows_of_program(), 5, "the dialog to close")
        program.key("ctrl+w")  # answered only once the print command has returned
        program.wait_caption(caption_for(11))
        self.assertEqual(queue.jobs(), jobs, "no print job")
        self.assertEqual(queue.pdfs(), pdfs, "no printed page")
        self.assertEqual(program.close(), 0)


class Help(ProgramCase):

    def test_f1_opens_the_help_page(self):
        program = self.start()
        program.wait_caption(caption_for(10))
        program.key("F1")
        addresses = wait_until(program.opened_addresses, 5, "xdg-open to be called")
        self.assertEqual(len(addresses), 1, f"one address opened: {addresses}")
        address = urllib.parse.urlsplit(addresses[0])
        if address.scheme == "file":
            path = urllib.parse.unquote(address.path)
            self.assertTrue(os.path.isfile(path), f"help page {path} exists")
            with open(path, errors="replace") as f:
                self.assertRegex(f.read(4096).lower(), r"<html|<!doctype html")
        elif address.scheme in ("http", "https"):
            try:
                with urllib.request.urlopen(addresses[0], timeout=5) as reply:
                    self.assertEqual(reply.status, 200)
            except OSError as e:
                self.skipTest(f"no network to check {addresses[0]}: {e}")
        else:
            self.fail(f"help address {addresses[0]} is neither a file nor a web page")
        self.assertEqual(program.close(), 0)
