"""The program on GNOME's Wayland session, on both platforms a user there may get: the one the
program picks by itself (Xwayland, where GNOME draws the title bar) and Qt's own Wayland client
(QT_QPA_PLATFORM=wayland, with Qt's title bar). The screen must show the maze the program holds
(its copy on the clipboard), the stored size and place must survive runs, and F1 without a
launcher must leave the program working."""

import os

import case
import picture
from case import ProgramCase, toolbar_items
from gnome_program import GnomeProgram
from rig import Child, wait_until
from test_settings import key_lines

WALL = 10
STORED = "[All]\nLeft= 200\nTop= 150\nWidth= 690\nHeight= 450\n"
PLATFORMS = [("the program's choice", None), ("Qt's Wayland client", "wayland")]
WHITE = (255, 255, 255)
# Qt's Adwaita title bar for its Wayland client (Qt 6.8's qtwayland on; Debian 13's qt6-wayland).
ADWAITA_DECORATION = ("/usr/lib/x86_64-linux-gnu/qt6/plugins/wayland-decoration-client/"
                      "libadwaita.so")
TITLE_BAND = 20
# Qt's colour dialog offers pure magenta among its basic colours; nothing else on this desktop
# shows it, so it tells that the dialog is up.
MAGENTA = bytes((255, 0, 255))


def shows(pic, colour):
    """True when some pixel of the picture has the colour (R, G, B bytes)."""
    at = pic.data.find(colour)
    while at != -1 and at % 3:
        at = pic.data.find(colour, at + 1)
    return at != -1


class GnomeCase(ProgramCase):

    def start_on(self, platform, settings=STORED):
        program = GnomeProgram(case.RIG, case.EXECUTABLE, settings, platform)
        self.addCleanup(program.kill)
        program.start()
        return program

    def each_platform(self, check, *variants):
        """check(platform, *variant) for every platform and variant, each a subtest whose
        program is ended before the next starts (a window left open would take the focus)."""
        for name, platform in PLATFORMS:
            for variant in variants or [()]:
                with self.subTest(platform=name, variant=variant):
                    programs = []
                    try:
                        check(platform, programs, *variant)
                    finally:
                        for program in programs:
                            program.kill()

    def copy(self, program):
        """Ctrl+C: the new picture on the clipboard, as a Picture."""
        data = wait_until(lambda: program.copy_changed(1), 3, "Ctrl+C to copy a new picture",
                          interval=0)
        return picture.decode(data, "bmp")

    def assertScreenShows(self, program, box, held, what):
        """The maze area at box shows the held picture, pixel for pixel, within a few seconds."""
        def area(pic):
            return pic.crop(box[0], box[1], held.width, held.height)
        try:
            wait_until(lambda: area(program.output()) == held, 3, what)
            return
        except TimeoutError:
            seen = area(program.output())
        self.fail(f"{what}: the screen does not show the maze the program holds; first "
                  f"difference at {seen.first_difference(held)}")

    def toolbar_arrow(self, program, box):
        """The screen point of the Settings drop-down arrow, the toolbar's narrow item, once
        the toolbar shows no button under the pointer."""
        program.park_pointer()
        left, top = box[0] - WALL, box[1] - WALL - case.TOOLBAR_BAND

        def arrow():
            band = program.output().crop(left, top, box[2] - left, case.TOOLBAR_BAND)
            items = toolbar_items(band, band.pixel(band.width - 1, case.TOOLBAR_BAND // 2))
            narrow = [i for i in items if i[1] - i[0] < 12]
            return case.centre(narrow[0], (left, top)) if len(narrow) == 1 else None
        return wait_until(arrow, 5, "the toolbar with its Settings arrow")

    def choose_white_background(self, program, box):
        """Settings arrow, Background Color, the white basic colour, OK, with the keyboard in
        the dialog (its basic colours have the focus)."""
        x, y = self.toolbar_arrow(program, box)
        below = (x - 50, box[1] + WALL, 100, 50)  # where the menu opens, over the maze
        before = program.output().crop(*below)
        program.click(x, y)
        wait_until(lambda: program.output().crop(*below) != before, 5, "the Settings menu")
        program.key("Down", "Return")
        wait_until(lambda: shows(program.output(), MAGENTA), 5, "the colour dialog")
        program.key(*(["Down"] * 3 + ["Right"] * 7 + ["space", "Return"]))
        wait_until(lambda: not shows(program.output(), MAGENTA), 5, "the dialog to close")


class StaleBand(GnomeCase):

    def test_colour_change_then_new_shows_the_maze_held(self):
        self.each_platform(self.colour_change_then_new, ("normal",), ("maximised",))

    def colour_change_then_new(self, platform, programs, state):
        program = self.start_on(platform)
        programs.append(program)
        maximised = state == "maximised"
        pic, box = program.wait_maze_box()
        if maximised:
            program.key("super+Up")
            pic, box = program.wait_maze_box(unlike=pic)
        self.choose_white_background(program, box)
        held = self.copy(program)
        self.assertTrue(shows(held, bytes(WHITE)), "the maze has the white colour")
        self.assertScreenShows(program, box, held, "after the colour change")
        program.key("ctrl+n")
        self.assertScreenShows(program, box, self.copy(program), "after Ctrl+N")
        self.assertEqual(program.close(), 0)


class KeptFrame(GnomeCase):

    def test_two_runs_keep_the_stored_size_and_place(self):
        self.each_platform(self.two_runs)

    def two_runs(self, platform, programs):
        program = GnomeProgram(case.RIG, case.EXECUTABLE, STORED, platform)
        programs.append(program)
        saved = []
        for _ in range(2):
            program.start()
            self.assertEqual(program.close(), 0)
            values = dict(key_lines(program.settings_text()))
            saved.append(tuple(values[k] for k in ("Left", "Top", "Width", "Height", "MazeX",
                                                    "MazeY")))
        self.assertEqual([s[:4] for s in saved], [(" 200", " 150", " 690", " 450")] * 2,
                         "Left, Top, Width and Height after each run")
        self.assertEqual(saved[0][4:], saved[1][4:], "the same maze size in each run")


class DefaultPlatform(GnomeCase):

    def test_xwayland_with_gnome_title_bar_unless_the_user_chose(self):
        program = self.start_on(None)
        windows = program.x_windows()
        self.assertEqual(len(windows), 1, "one X window: the program runs on Xwayland")
        left, right, top, bottom = program.frame_extents_of(windows[0]) or (0, 0, 0, 0)
        self.assertGreater(top, 20, "GNOME's window manager frames the window with a title bar")
        self.assertEqual(program.close(), 0)

        chosen = self.start_on("wayland")
        self.assertEqual(chosen.x_windows(), [], "QT_QPA_PLATFORM=wayland is followed")
        self.assertEqual(chosen.close(), 0)


class QtTitleBar(GnomeCase):

    def test_wayland_client_has_the_adwaita_title_bar_where_qt_has_it(self):
        if not os.path.exists(ADWAITA_DECORATION):
            self.skipTest("this Qt's Wayland client (Qt 6.4) has no Adwaita title bar, only "
                          "its own 'bradient' one")
        bands = {}
        for decoration in (None, "adwaita", "bradient"):
            program = GnomeProgram(case.RIG, case.EXECUTABLE, STORED, "wayland")
            self.addCleanup(program.kill)
            if decoration:
                program.env["QT_WAYLAND_DECORATION"] = decoration
            program.park_pointer()
            program.child = Child([program.exe], env=program.env, cwd=program.dir,
                                  log=os.path.join(program.dir, "program.log"))
            pic, box = program.wait_maze_box(15)
            # The title bar's lower part, where its title is, just above the toolbar.
            top = box[1] - WALL - case.TOOLBAR_BAND - TITLE_BAND
            bands[decoration] = pic.crop(box[0] - WALL, top, box[2] - box[0] + 1 + 2 * WALL,
                                         TITLE_BAND)
            program.kill()
        self.assertIsNone(bands[None].first_difference(bands["adwaita"]),
                          "the title bar is Qt's Adwaita one")
        self.assertIsNotNone(bands[None].first_difference(bands["bradient"]),
                             "the Adwaita title bar differs from Qt's 'bradient' one")


class ClipboardAndHelp(GnomeCase):

    def test_copy_and_f1_without_a_launcher(self):
        self.each_platform(self.copy_and_help)

    def copy_and_help(self, platform, programs):
        program = GnomeProgram(case.RIG, case.EXECUTABLE, STORED, platform)
        programs.append(program)
        # No URL launcher anywhere on PATH (the stand-in xdg-open removed).
        os.remove(os.path.join(program.dir, "bin", "xdg-open"))
        program.env["PATH"] = os.path.join(program.dir, "bin")
        for name in ("BROWSER", "DEFAULT_BROWSER"):
            program.env.pop(name, None)
        program.start()
        pic, box = program.wait_maze_box()
        held = picture.decode(program.copied, "bmp")  # the copy start() made
        width, height = (box[2] - box[0] + 1), (box[3] - box[1] + 1)
        self.assertEqual((held.width, held.height), (width, height), "the maze's cells")
        self.assertIsNone(pic.crop(box[0], box[1], width, height).first_difference(held),
                          "image/bmp against the screen")
        png = picture.decode(program.clipboard("image/png"), "png")
        self.assertIsNone(png.first_difference(held), "image/png against image/bmp")

        program.key("F1")
        program.key("ctrl+n")
        self.assertScreenShows(program, box, self.copy(program),
                               "a new maze after F1 found no launcher")
        self.assertEqual(program.close(), 0)
