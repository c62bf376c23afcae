"""What leaves tarnel.exe under Wine: the maze on the clipboard (CF_DIB, which Wine offers to X
as image/bmp), the printed page through Wine's CUPS printing, the help page through
ShellExecute; the Linux cases, where they hold for both editions."""

import os
import struct
import urllib.parse

import picture
import test_output
from case import caption_for
from rig import wait_until
from wine_case import WineCase, probe


class Clipboard(WineCase, test_output.Clipboard):
    """Wine offers the CF_DIB block to X as image/bmp, with a file header; not as image/png."""

    def check_copy(self, program, board, size, wall=10):
        surface = program.surface()
        board.offer(b"not the maze", "text/plain")
        program.key("ctrl+c")
        wait_until(lambda: "image/bmp" in board.targets(), 5, "the program to own the clipboard")
        maze = surface.crop(wall, wall, wall * size[0], wall * size[1])
        data = board.read("image/bmp")
        self.assertEqual(data[:2], b"BM", "a BMP file header before the DIB")
        self.assertEqual(int.from_bytes(data[2:6], "little"), len(data), "file size field")
        self.assertEqual(struct.unpack_from("<IiiHHI", data, 14),
                         (40, wall * size[0], wall * size[1], 1, 32, 0),
                         "the DIB: 40-byte header, bottom-up rows, 32 bits a pixel, no compression")
        bmp = picture.decode(data, "bmp")
        self.assertEqual((bmp.width, bmp.height), (wall * size[0], wall * size[1]),
                         "image size WallSize*MazeX x WallSize*MazeY")
        self.assertIsNone(bmp.first_difference(maze), "image/bmp against the screen")

    def test_the_main_window_owns_what_it_copied(self):
        """Windows may refuse SetClipboardData on a clipboard emptied without an owner."""
        program = self.start_with_maze().program
        board = self.clipboard()
        board.offer(b"not the maze", "text/plain")
        program.key("ctrl+c")
        wait_until(lambda: "image/bmp" in board.targets(), 5, "the program to own the clipboard")
        self.assertEqual(probe("clipboard-owner"), "TarnelMainWindow")
        self.assertEqual(program.close(), 0)


class Printing(WineCase, test_output.Printing):
    """Wine's printer driver hands CUPS PostScript, not PDF; the heading is read from the page
    cups-pdf made of it, whose text pdftotext can read."""

    PRINTER_DPI = 300  # the queue's default resolution, which Wine's driver prints at

    def heading_words(self, queue, job, pdf):
        return test_output.heading_words(pdf)


class Help(WineCase):
    """ShellExecute opens help.html beside the program; the prefix's browser (winebrowser)
    passes it on to xdg-open as a file address."""

    def test_f1_opens_the_help_page_beside_the_program(self):
        program = self.start()
        program.wait_caption(caption_for(10))
        program.key("F1")
        addresses = wait_until(program.opened_addresses, 5, "xdg-open to be called")
        page = os.path.join(program.dir, "help.html")
        self.assertEqual(addresses, ["file://" + urllib.parse.quote(page)])
        self.assertEqual(program.close(), 0)
