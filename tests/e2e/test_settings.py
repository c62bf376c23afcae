"""A settings file written by hand, and the Settings button with its menu."""

import os
import re
import subprocess
import urllib.parse

import case
import maze_read
import rig
from case import (CAPTION, DEFAULT_COLOURS, TOOLBAR_BAND, ProgramCase, caption_for, drawn,
                  number_text, split)
from program import Program
from rig import wait_until
from x_client import XClient

HAND_WRITTEN = """; Tarnel settings, edited by hand
[Other]
Owner= someone else
[all]
left=150
top =  120
WIDTH= 520
height\t=\t420
LockSize= 1
wallsize =  12
wallcolor= &HFF
BGColor=&hFFFFFF
mazex= 21
mazey= 15
startcolor= &HFF00FF
StopColor= &HFFFF00
customcolorc03= &H123456
CustomColorC5= 99
Note= kept by hand
"""
FOREIGN = ["; Tarnel settings, edited by hand", "[Other]", "Owner= someone else",
           "CustomColorC5= 99", "Note= kept by hand"]
HAND_COLOURS = {"wall": (255, 0, 0), "open": (255, 255, 255), "start": (255, 0, 255),
                "stop": (0, 255, 255)}
SAVED = {"Left": 150, "Top": 120, "Width": 520, "Height": 420, "LockSize": 0, "WallSize": 12,
         "WallColor": 0xFF, "BGColor": 0xFFFFFF, "MazeX": 21, "MazeY": 15,
         "StartColor": 0xFF00FF, "StopColor": 0xFFFF00,
         **{f"CustomColorC{i:02d}": 0x123456 if i == 3 else 0 for i in range(16)}}


def key_lines(text, section="all"):
    """(key, value) of every key line inside section, in file order."""
    lines, inside = [], False
    for line in text.splitlines():
        m = re.match(r"\s*\[(.*)\]\s*$", line)
        if m:
            inside = m.group(1).strip().lower() == section
        elif inside and "=" in line and not line.lstrip().startswith(";"):
            key, value = line.split("=", 1)
            lines.append((key.strip(), value))
    return lines


class HandWrittenFile(ProgramCase):

    def test_hand_written_file_is_honoured_and_its_foreign_lines_kept(self):
        program = self.start(HAND_WRITTEN)
        self.assertEqual(program.frame_rect(), (150, 120, 520, 420), "outer frame on screen")
        # Locked at start: no maze is made, the graphic area stays blank.
        blank = split(program.wait_screen(lambda s: drawn(split(s)[0]), 5,
                                          "the window drawn"))[1]
        background = blank.pixel(0, 0)
        self.assertIsNotNone(blank.uniform(0, 0, blank.width, blank.height), "blank surface")
        self.assertEqual(program.caption(), CAPTION)

        # Ctrl+L unlocks and draws the untouched grid: all walls, with the two markers.
        program.key("ctrl+l")
        program.wait_caption(caption_for(12))
        walls = program.wait_surface(lambda p: p != blank, 5, "the grid to be drawn")
        self.assertSeenSize(walls, 12, (21, 15), background)
        grid = maze_read.read_cells(walls, 12, 21, 15)
        cells = maze_read.open_cells(grid, HAND_COLOURS)
        self.assertEqual(sum(cells.values()), 0, "every cell a wall")
        self.assertEqual(maze_read.margin_problems(walls, 12, 21, 15, background), [])

        # Ctrl+N, now unlocked: a maze of the stored size in the stored colours.
        program.key("ctrl+n")
        maze = program.wait_surface(lambda p: p != walls, 5, "a new maze")
        self.read_maze(maze, 12, (21, 15), HAND_COLOURS, background)

        self.assertEqual(program.close(), 0)
        text = program.settings_text()
        lines = text.splitlines()
        for foreign in FOREIGN:
            self.assertIn(foreign, lines, "a line the program does not own is kept")
        saved = key_lines(text)
        names = [k.lower() for k, _ in saved]
        for key, value in SAVED.items():
            self.assertEqual(names.count(key.lower()), 1, f"{key} once in [All]")
            stored = next(v for k, v in saved if k.lower() == key.lower())
            self.assertEqual(stored, number_text(value), f"{key} saved")


def open_menu(program, arrow):
    """Clicks the Settings button's arrow at that screen point; the window that then appears:
    the menu (the tallest, should the button's tooltip appear with it on a slow machine)."""
    known = program.windows()
    program.click(*arrow)
    appeared = wait_until(lambda: [w for w in program.windows() if w not in known], 5,
                          "the Settings menu")
    if len(appeared) > 2:
        raise AssertionError(f"{len(appeared)} windows appeared for the menu")
    return max(appeared, key=lambda w: program.client_rect(w)[3])


class SettingsButton(ProgramCase):

    def test_main_part_swaps_colours_and_arrow_opens_the_menu_below(self):
        shown = self.start_with_maze()
        program, band, items, size = shown.program, shown.band, shown.items, shown.size
        x0, y0 = shown.origin

        # New, gap, Copy, Print, gap, Lock, gap, Settings, its arrow, Help.
        self.assertEqual(len(items), 7, f"toolbar items seen: {items}")
        arrow = items[5]
        self.assertLessEqual(arrow[1] - arrow[0], 12, "a narrow drop-down arrow")
        gaps = [items[i + 1][0] - items[i][1] for i in range(6)]
        for after in (0, 2, 3):
            self.assertGreaterEqual(gaps[after] - gaps[1], 10, f"separator gap: {gaps}")

        program.click(*shown.at(items[4]))
        program.park_pointer()
        swapped = program.wait_surface(lambda p: p != shown.surface, 5, "swapped colours")
        swap = dict(DEFAULT_COLOURS, wall=DEFAULT_COLOURS["open"], open=DEFAULT_COLOURS["wall"])
        self.assertEqual(self.read_maze(swapped, 10, size, swap, shown.background), shown.cells,
                         "the same maze with wall and background colours exchanged")

        program.wait_toolbar(lambda b: b == band, 5, "the toolbar to show no hover")
        # The button's outline is its hover frame, taken before the press: while the menu is
        # open the button is drawn pressed, which changes the same pixels and more.
        program.point_at(*shown.at(arrow))
        hovered = program.wait_toolbar(lambda b: b != band, 5, "the Settings button's hover frame")
        mx, my, mw, mh = program.client_rect(open_menu(program, shown.at(arrow)))
        top = min(my - y0, TOOLBAR_BAND)
        changed = [(x, y) for y in range(top) for x in range(shown.width)
                   if hovered.pixel(x, y) != band.pixel(x, y)]
        self.assertTrue(changed, "the hover frame lies above the menu")
        button_left = min(x for x, _ in changed)
        self.assertLessEqual(abs(mx - x0 - button_left), 1, "menu aligned with the button")
        self.assertLessEqual(button_left, items[4][0], "the hover frame holds the button")
        self.assertTrue(items[4][3] < my - y0 <= items[4][3] + 12,
                        f"menu top {my - y0} directly below the button (label ends at "
                        f"{items[4][3]})")
        self.assertIn(top - 1, [y for _, y in changed], "button reaches down to the menu")

        program.key("Down", "Down", "Down", "Return")  # the third item: Default Colors
        program.park_pointer()  # no tooltip of the button over the maze
        restored = program.wait_surface(lambda p: p != swapped, 5, "default colours")
        self.assertEqual(self.read_maze(restored, 10, size, background=shown.background),
                         shown.cells)
        self.assertEqual(program.close(), 0)


class SettingsMenuCommand(ProgramCase):
    """A command chosen from the Settings menu with the mouse runs once the menu has closed."""

    def test_button_shows_released_through_the_chosen_command(self):
        shown = self.start_with_maze()
        program = shown.program
        inactive = self.toolbar_of_inactive_window(shown)
        menu = open_menu(program, shown.at(shown.items[5]))
        mx, my, mw, mh = program.client_rect(menu)
        program.click(mx + mw // 2, my + 12)  # the first item, Background Color
        dialog = program.wait_new_window("Select Color")
        # The pointer rests where the menu was, below the toolbar: the button is drawn as before
        # the press, neither pressed nor hovered, while the dialog runs and after Cancel. While
        # the dialog runs the window is not the active one, and is drawn as such.
        program.wait_toolbar(lambda b: b == inactive, 5, "the toolbar as before, dialog open")
        program.key("Escape", wid=dialog)
        wait_until(lambda: dialog not in program.windows_of_program(), 5, "the dialog to close")
        program.wait_toolbar(lambda b: b == shown.band, 5, "the toolbar as before, dialog closed")
        self.assertEqual(program.close(), 0)

    def toolbar_of_inactive_window(self, shown):
        """The toolbar as drawn while another program's window is the active one: some themes
        draw an inactive window's controls in other colours (Qt 6.8's GTK theme draws the
        Settings arrow lighter). The other window sits in the screen's far corner."""
        program = shown.program
        other = XClient(case.RIG.x.env["DISPLAY"])
        self.addCleanup(other.close)
        wid = other.show(1180, 960, 80, 40)
        program.x(["xdotool", "windowmove", "--sync", wid, "1180", "960"], check=False)
        program.activate(wid)
        ox, oy, ow, oh = program.client_rect(wid)
        x0, y0 = shown.origin
        self.assertTrue(ox >= x0 + shown.width or oy >= y0 + TOOLBAR_BAND,
                        f"the other window at {ox},{oy} lies beside the toolbar")
        # Two pictures a quarter of a second apart: the repaint for the lost focus is done.
        band = program.wait_steady(program.toolbar, lambda b: True, 5,
                                   "the toolbar of an inactive window", interval=0.25)
        program.activate()
        program.wait_toolbar(lambda b: b == shown.band, 5, "the toolbar of the active window")
        return band


def colour_box(pic, colour):
    """Bounding box (left, top, right, bottom) of the pixels of one exact colour, or None."""
    line_hits = [(y, [x for x in range(pic.width) if pic.pixel(x, y) == colour])
                 for y in range(pic.height) if bytes(colour) in pic.row(y)]
    points = [(x, y) for y, xs in line_hits for x in xs]
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


class ColourDialog(ProgramCase):
    """Wall Color from the Settings menu: the dialog offers the stored custom colours, Escape
    keeps the colour, choosing a custom colour repaints the walls in it."""

    BROWN = 0x123456  # 0x00BBGGRR
    # The second custom colour holds bits above the 24 the dialog shows: left untouched in the
    # dialog, it is saved as it was.
    HIGH_BITS = 0x1ABCDEF
    FILE = "[All]\ncustomcolorc00= &H123456\ncustomcolorc01= &H1ABCDEF\n"

    def choose_wall_colour(self, shown):
        open_menu(shown.program, shown.at(shown.items[5]))
        shown.program.key("Down", "Down", "Return")  # the second item: Wall Color
        return shown.program.wait_new_window("Select Color")

    def close_dialog(self, program, dialog):
        program.key("Escape", wid=dialog)
        wait_until(lambda: dialog not in program.windows_of_program(), 5, "the dialog to close")

    def test_wall_colour_from_the_dialog(self):
        shown = self.start_with_maze(self.FILE)
        program = shown.program
        brown = maze_read.bgr_to_rgb(self.BROWN)

        self.close_dialog(program, self.choose_wall_colour(shown))
        dialog = self.choose_wall_colour(shown)
        painted = program.wait_steady(lambda: program.surface_of(dialog),
                                      lambda p: colour_box(p, brown), 5,
                                      "the stored custom colour in the dialog")
        box = colour_box(painted, brown)
        left, top, right, bottom = box
        self.assertTrue(4 <= right - left <= 60 and 4 <= bottom - top <= 60,
                        f"one custom colour box: {box}")
        dx, dy, dw, dh = program.client_rect(dialog)
        program.click(dx + (left + right) // 2, dy + (top + bottom) // 2)
        program.key("Return", wid=dialog)
        recoloured = program.wait_surface(lambda p: p != shown.surface, 5,
                                          "walls in the new colour")
        colours = dict(DEFAULT_COLOURS, wall=brown)
        self.assertEqual(self.read_maze(recoloured, 10, shown.size, colours, shown.background),
                         shown.cells,
                         "the same maze with the chosen wall colour (Escape changed nothing)")

        self.assertEqual(program.close(), 0)
        saved = dict(key_lines(program.settings_text()))
        self.assertEqual(saved["WallColor"], number_text(self.BROWN))
        self.assertEqual(saved["CustomColorC00"], number_text(self.BROWN))
        self.assertEqual(saved["CustomColorC01"], number_text(self.HIGH_BITS))
        self.assertEqual(saved["BGColor"], number_text(0x00FFFF))

    def test_colour_dialog_keeps_nothing_outside_the_settings_file(self):
        shown = self.start_with_maze(self.FILE)
        self.close_dialog(shown.program, self.choose_wall_colour(shown))
        self.assertEqual(shown.program.close(), 0)
        self.assertEqual(shown.program.files_in_home(), [],
                         "files written in HOME, where other programs keep their settings")


class HugeSizes(ProgramCase):
    """Sizes far beyond the screen in a settings file, and a copy far beyond any sane bitmap."""

    FILE = ("[All]\nLeft=0\nTop=0\nWidth=16384\nHeight=16384\nLockSize=1\nWallSize=10\n"
            "MazeX=4095\nMazeY=4095\n")

    def test_huge_window_is_held_on_the_screen_and_huge_copy_refused(self):
        program = self.start(self.FILE)
        screen_w, screen_h = 1280, 1024
        x, y, w, h = program.frame_rect()
        self.assertTrue(x >= 0 and y >= 0 and x + w <= screen_w and y + h <= screen_h,
                        f"outer frame {(x, y, w, h)} within the {screen_w} x {screen_h} screen")

        # 4095 x 4095 cells of 10 pixels would be a 6.7 GB bitmap: refused, and the clipboard
        # keeps what another program put there. Ctrl+L after it shows the copy was handled.
        board = self.clipboard()
        board.offer(b"not the maze", "text/plain")
        program.key("ctrl+c")
        program.key("ctrl+l")
        program.wait_caption(caption_for(10))
        self.assertNotIn("image/png", board.targets())
        self.assertEqual(board.read("text/plain"), b"not the maze")

        self.assertEqual(program.close(), 0)
        saved = {k.lower(): int(v) for k, v in key_lines(program.settings_text())}
        self.assertTrue(0 <= saved["left"] and saved["left"] + saved["width"] <= screen_w
                        and 0 <= saved["top"] and saved["top"] + saved["height"] <= screen_h,
                        f"saved frame {saved} within the screen")


class OddFolderName(ProgramCase):
    """A copy in a folder whose name is not UTF-8: its own settings file is read and written
    there, nothing goes elsewhere, and F1 opens the help page beside it."""

    def test_settings_and_help_beside_a_copy_in_a_folder_not_in_utf8(self):
        program = Program(case.RIG, case.EXECUTABLE)
        odd = os.path.join(program.dir, os.fsdecode(b"maze\xff"))
        os.mkdir(odd)
        for name in ("tarnel", "help.html"):
            os.rename(os.path.join(program.dir, name), os.path.join(odd, name))
        program.exe = os.path.join(odd, "tarnel")
        settings = os.path.join(odd, "tarnel.ini")
        with open(settings, "w") as f:
            f.write("[All]\nWallSize=12\n")
        self.addCleanup(program.kill)
        program.start()
        program.wait_caption(caption_for(12))
        program.key("ctrl+w")
        program.wait_caption(caption_for(13))
        program.key("F1")
        wait_until(program.opened_addresses, 5, "the help page to be opened")
        self.assertEqual(program.close(), 0)
        with open(settings) as f:
            saved = dict(key_lines(f.read()))
        self.assertEqual(saved["WallSize"], number_text(13))
        self.assertEqual(program.files_in_home(), [], "nothing saved in HOME")
        self.assertFalse(os.path.exists(os.path.join(program.dir, ".ini")))
        page = "file://" + urllib.parse.quote(os.fsencode(odd)) + "/help.html"
        self.assertEqual(program.opened_addresses(), [page])


class NewPerUserFolder(ProgramCase):
    """A first save into the per-user file makes its folders, and flushes each new folder's
    entry in its parent to the disk before the file is written (seen through strace)."""

    def test_each_new_folder_is_flushed_in_its_parent(self):
        program = Program(case.RIG, case.EXECUTABLE)
        os.mkfifo(program.settings_path)  # never a settings file: the per-user file is written
        config = program.env["XDG_CONFIG_HOME"]
        trace = os.path.join(program.dir, "trace")
        self.addCleanup(program.kill)
        program.start()
        # -y: each file descriptor with the path it stands for.
        tracer = subprocess.Popen(["strace", "-f", "-y", "-e", "trace=mkdir,mkdirat,openat,fsync",
                                   "-o", trace, "-p", str(program.child.pid)],
                                  stderr=subprocess.PIPE, text=True)
        self.addCleanup(tracer.kill)
        self.assertIn("attached", tracer.stderr.readline(), "strace attached to the program")
        self.assertEqual(program.close(), 0)
        tracer.wait(rig.patience(10))
        with open(trace) as f:
            calls = [line.split(None, 1)[1] for line in f if " " in line]
        made = [c for c in calls if c.startswith(("mkdir(", "mkdirat(")) and c.rstrip().endswith("= 0")]
        # Each made inside the folder opened before it: mkdirat(5</its/parent>, "name", 0700).
        places = [re.match(r'mkdirat\(\d+<(.*)>, "(.*)", 0700\)', c) for c in made]
        self.assertTrue(all(places), f"folders made by name, not inside an opened folder: {made}")
        self.assertEqual([os.path.join(*m.groups()) for m in places], [config, config + "/tarnel"])
        for call, place in zip(made, places):
            parent = place.group(1)
            after = calls[calls.index(call):]
            self.assertTrue(any(c.startswith("fsync(") and f"<{parent}>)" in c
                                and c.rstrip().endswith("= 0") for c in after),
                            f"{parent} flushed after making its folder")
