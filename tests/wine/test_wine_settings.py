"""The settings file of tarnel.exe under Wine: a hand-written file (the Linux case, unchanged),
a damaged one, a linked one, and the save when the session ends."""

import ctypes
import os
import re
import shutil
import struct
import subprocess

import case
import maze_read
import test_settings
from case import CAPTION, caption_for, drawn, split
from rig import patience
from test_settings import key_lines
from wine_case import WineCase, crlf_lines
from wine_program import WineProgram

# CRLF lines as Windows editors write them, with values no run of the program would store and
# lines that are not settings at all.
DAMAGED = ("[All]\r\n"
           "this line has no equals sign\r\n"
           "=a value without a key\r\n"
           "Left= 50000\r\n"  # on no screen
           "Top= 120\r\n"
           "Width= 520\r\n"
           "Height= 420\r\n"
           "LockSize= 7\r\n"
           "WallSize=\r\n"
           "WallColor= &H8000\r\n"
           "MazeX= 20\r\n"
           "MazeY= -4\r\n"
           "StartColor= lots\r\n"
           f"Long= {'x' * 1000}\r\n")
GREEN_WALL, BLACK = (0, 128, 0), (0, 0, 0)


class HandWrittenFile(WineCase, test_settings.HandWrittenFile):
    pass


class DamagedFile(WineCase):
    """Each damaged value is replaced by one the program can work with, as on Linux: a lock
    flag other than 0 or 1 is 1, an empty cell size the smallest (5), maze sizes odd and at
    least 3, a frame on no screen brought back to (100, 100); the foreign lines stay."""

    def test_damaged_values_are_made_usable_and_foreign_lines_kept(self):
        program = self.start(DAMAGED)
        self.assertEqual(program.frame_rect(), (100, 100, 520, 420), "frame brought on screen")
        blank = split(program.wait_screen(lambda s: drawn(split(s)[0]), 5,
                                          "the window drawn"))[1]
        self.assertIsNotNone(blank.uniform(0, 0, blank.width, blank.height), "locked: blank")
        self.assertEqual(program.caption(), CAPTION)

        program.key("ctrl+l")  # 7 was read as 1, so one toggle unlocks
        program.wait_caption(caption_for(5))
        walls = program.wait_surface(lambda p: p != blank, 5, "the grid to be drawn")
        background = blank.pixel(0, 0)
        self.assertSeenSize(walls, 5, (19, 3), background)
        colours = {"wall": GREEN_WALL, "open": (255, 255, 0), "start": BLACK, "stop": (255, 0, 0)}
        cells = maze_read.open_cells(maze_read.read_cells(walls, 5, 19, 3), colours)
        self.assertEqual(sum(cells.values()), 0, "every cell a wall")

        self.assertEqual(program.close(), 0)
        with open(program.settings_path, "rb") as f:
            lines = crlf_lines(f.read())
        for foreign in DAMAGED.split("\r\n")[1:3] + [f"Long= {'x' * 1000}"]:
            self.assertIn(foreign, lines, "a line the program does not own is kept")
        saved = dict(key_lines("\n".join(lines)))
        expected = {"Left": " 100", "Top": " 100", "LockSize": " 0", "WallSize": " 5",
                    "WallColor": " 32768", "MazeX": " 19", "MazeY": " 3", "StartColor": " 0"}
        self.assertEqual({k: saved.get(k) for k in expected}, expected)


class ColourDialog(WineCase, test_settings.ColourDialog):
    """ChooseColor, which Wine titles "Color", with the stored custom colours."""

    def choose_wall_colour(self, shown):
        test_settings.open_menu(shown.program, shown.at(shown.items[5]))
        shown.program.key("Down", "Down", "Return")  # the second item: Wall Color
        return shown.program.wait_new_window("Color")

    def test_the_dialog_opens_200_pixels_right_of_and_below_the_window(self):
        shown = self.start_with_maze(self.FILE)
        dialog = self.choose_wall_colour(shown)
        # Client areas compared: the two frames differ only in their borders, by a few pixels.
        main_x, main_y, _, _ = shown.program.client_rect()
        x, y, _, _ = shown.program.client_rect(dialog)
        self.assertLessEqual(abs(x - main_x - 200), 8, f"dialog at x {x}, window at {main_x}")
        self.assertLessEqual(abs(y - main_y - 200), 8, f"dialog at y {y}, window at {main_y}")
        self.close_dialog(shown.program, dialog)
        self.assertEqual(shown.program.close(), 0)


class SessionEnd(WineCase):
    """A log-off or shutdown (wineboot --end-session --shutdown) sends WM_QUERYENDSESSION and
    WM_ENDSESSION, then ends the process without destroying the window: the settings are saved
    on WM_ENDSESSION."""

    def test_a_change_survives_the_end_of_the_session(self):
        program = self.start_with_maze().program
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        ended = case.RIG.wine.run_tool(["wineboot", "--end-session", "--shutdown"])
        self.assertEqual(ended.returncode, 0, ended.stderr)
        self.assertIsNotNone(program.child.wait(patience(10)), "the program ended")
        saved = dict(key_lines(program.settings_text()))
        self.assertEqual(saved.get("WallSize"), " 11", "the change made before the session ended")


class LinkedFile(WineCase):
    """A tarnel.ini that is a Unix symbolic link or has a second hard link is never replaced
    (Wine shows neither as a link; replacing would delete the link's target or split the
    names): it gives the first values, and the settings go to %APPDATA%\\Tarnel."""

    TEXT = b"[All]\r\nWallSize= 12\r\n"

    def test_links_are_left_whole_and_the_settings_go_to_the_user_folder(self):
        user_file = case.RIG.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        for kind in ("symbolic", "hard"):
            with self.subTest(link=kind):
                self.addCleanup(lambda: os.path.exists(user_file) and os.remove(user_file))
                program = WineProgram(case.RIG, case.EXECUTABLE)
                self.addCleanup(program.kill)
                other = os.path.join(program.dir, "elsewhere", "kept.ini")
                os.mkdir(os.path.dirname(other))
                with open(other, "wb") as f:
                    f.write(self.TEXT)
                link = os.symlink if kind == "symbolic" else os.link
                link(other, program.settings_path)
                program.start()
                program.wait_caption(caption_for(12))
                program.key("ctrl+w")
                program.wait_caption(caption_for(13))
                self.assertEqual(program.close(), 0)

                with open(other, "rb") as f:
                    self.assertEqual(f.read(), self.TEXT, "the linked file is left as it was")
                if kind == "symbolic":
                    self.assertEqual(os.readlink(program.settings_path), other, "still a link")
                else:
                    self.assertTrue(os.path.samefile(program.settings_path, other),
                                    "both names still one file")
                with open(user_file, "rb") as f:
                    self.assertIn(b"WallSize= 13\r\n", f.read(), "settings in %APPDATA%")
                os.remove(user_file)


class NearlyFullFile(WineCase):
    """A tarnel.ini with less than 1 KiB of room below the 4 MiB the program reads gives its
    values but is not written (a save adds up to about 800 bytes and would take it past what
    the next start reads): the settings go to %APPDATA%, with as many of the large file's own
    lines as leave that file room for every later save, so that the next change is saved too."""

    MAX_SIZE = 4 << 20
    ROOM = 1024

    def test_the_save_goes_to_the_user_file_and_every_later_one_too(self):
        user_file = case.RIG.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        self.addCleanup(lambda: os.path.exists(user_file) and os.remove(user_file))
        keys = b"[All]\r\nWallSize= 12\r\n"
        for short in (100, 1000):
            with self.subTest(short_of_the_bound=short):
                padding = b"; padding\r\n" * ((self.MAX_SIZE - short - len(keys)) // 11)
                program = WineProgram(case.RIG, case.EXECUTABLE)
                self.addCleanup(program.kill)
                with open(program.settings_path, "wb") as f:
                    f.write(padding + keys)
                program.start()
                program.wait_caption(caption_for(12))
                for wall in (13, 14):
                    program.key("ctrl+w")
                    program.wait_caption(caption_for(wall))
                    self.assertEqual(program.close(), 0)
                    with open(user_file, "rb") as f:
                        saved = f.read()
                    self.assertIn(f"\r\nWallSize= {wall}\r\n".encode(), saved,
                                  "settings in %APPDATA%")
                    self.assertLessEqual(len(saved), self.MAX_SIZE - self.ROOM,
                                         "room for the next save")
                    program.start()
                    program.wait_caption(caption_for(wall))
                self.assertEqual(program.close(), 0)
                with open(program.settings_path, "rb") as f:
                    self.assertTrue(f.read() == padding + keys, "the large file left as it was")
                os.remove(user_file)


class UnusableUserEntry(WineCase):
    """With the program's folder closed to new files (mode 555) the settings go to %APPDATA%;
    an entry there that cannot take them whole is left as it was. A folder or a link loop holds
    no text and hides nothing; a link to a file gives that file's values and is not replaced,
    as a linked file beside the program is not."""

    KEPT = b"[All]\r\nWallSize= 30\r\n"

    def test_the_entry_is_left_whole_and_hides_no_readable_file(self):
        user_file = case.RIG.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        os.makedirs(os.path.dirname(user_file), exist_ok=True)
        self.addCleanup(self.remove_entry, user_file)
        for entry, wall in (("folder", 12), ("link loop", 12), ("link to a file", 30)):
            with self.subTest(entry=entry):
                self.remove_entry(user_file)
                program = WineProgram(case.RIG, case.EXECUTABLE, "[All]\r\nWallSize= 12\r\n")
                self.addCleanup(program.kill)
                kept = os.path.join(program.dir, "kept.ini")
                with open(kept, "wb") as f:
                    f.write(self.KEPT)
                target = kept if entry == "link to a file" else user_file
                if entry == "folder":
                    os.mkdir(user_file)
                else:
                    os.symlink(target, user_file)
                os.chmod(program.dir, 0o555)
                self.addCleanup(os.chmod, program.dir, 0o755)
                with open(program.settings_path, "rb") as f:
                    beside = f.read()
                program.start()
                program.wait_caption(caption_for(wall))
                program.key("ctrl+w")
                program.wait_caption(caption_for(wall + 1))
                self.assertEqual(program.close(), 0)

                if entry == "folder":
                    self.assertTrue(os.path.isdir(user_file), "still a folder")
                else:
                    self.assertTrue(os.path.islink(user_file), "the link was replaced")
                    self.assertEqual(os.readlink(user_file), target, "still the same link")
                with open(kept, "rb") as f:
                    self.assertEqual(f.read(), self.KEPT, "the linked file is left as it was")
                with open(program.settings_path, "rb") as f:
                    self.assertEqual(f.read(), beside, "the file beside the program kept")

    @staticmethod
    def remove_entry(path):
        if os.path.isdir(path) and not os.path.islink(path):
            os.rmdir(path)
        elif os.path.lexists(path):
            os.remove(path)

def created_in(folder):
    """Starts watching folder with inotify; the returned function gives the names of the files
    made or moved into it since."""
    libc = ctypes.CDLL(None, use_errno=True)
    watch = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
    in_create, in_moved_to = 0x100, 0x80
    if watch < 0 or libc.inotify_add_watch(watch, folder.encode(), in_create | in_moved_to) < 0:
        raise OSError(ctypes.get_errno(), "inotify")

    def names():
        found = []
        try:
            data = os.read(watch, 65536)
        except BlockingIOError:
            data = b""
        at = 0
        while at < len(data):
            length = struct.unpack_from("iIII", data, at)[3]
            found.append(data[at + 16:at + 16 + length].rstrip(b"\0").decode())
            at += 16 + length
        os.close(watch)
        return found
    return names


class FolderChoice(WineCase):
    """Whether the program's folder takes the settings is decided by its access rights and by
    trying the save's own steps there, which leaves no file behind; the save's scratch and new
    files are the only files made."""

    def test_no_file_but_the_settings_and_the_saves_new_one_is_made(self):
        program = WineProgram(case.RIG, case.EXECUTABLE)
        self.addCleanup(program.kill)
        made = created_in(program.dir)
        program.start()
        program.wait_caption(caption_for(10))
        self.assertEqual(program.close(), 0)
        names = [n for n in made() if n != "program.log"]  # the suite's log of the run
        self.assertIn("tarnel.ini", names)
        made_by_save = r"tarnel\.ini(\.\d+\.\d+\.(tmp|new))?"  # its scratch and new file
        strays = [n for n in names if not re.fullmatch(made_by_save, n)]
        self.assertEqual(strays, [], "files made beside the program")

    def test_a_folder_that_refuses_new_files_sends_the_settings_to_the_user_folder(self):
        user_file = case.RIG.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        self.addCleanup(lambda: os.path.exists(user_file) and os.remove(user_file))
        program = WineProgram(case.RIG, case.EXECUTABLE)
        self.addCleanup(program.kill)
        os.chmod(program.dir, 0o555)  # Wine reads the rights from the mode, also as root
        self.addCleanup(os.chmod, program.dir, 0o755)
        program.start()
        program.wait_caption(caption_for(10))
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        self.assertEqual(program.close(), 0)
        self.assertFalse(os.path.exists(program.settings_path), "nothing beside the program")
        with open(user_file, "rb") as f:
            self.assertIn(b"WallSize= 11\r\n", f.read(), "settings in %APPDATA%")


class PlaceRule(WineCase):
    """Whether the program's folder takes the settings is found out by trying the save's own
    steps there, so that the file read at the next start is the one the last save wrote; a copy
    with no file of its own starts from the defaults, whatever another copy left in %APPDATA%."""

    def user_file(self):
        path = case.RIG.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        self.addCleanup(lambda: os.path.exists(path) and os.remove(path))
        return path

    def test_a_read_only_mount_sends_the_settings_to_the_user_folder_for_good(self):
        """Wine reports a read-only bind mount as a writable volume with writable rights."""
        if os.geteuid() != 0:
            self.skipTest("needs root (a bind mount)")
        user_file = self.user_file()
        program = WineProgram(case.RIG, case.EXECUTABLE)
        self.addCleanup(program.kill)
        mounted = os.path.join(program.dir, "read-only")  # the suite's log stays writable
        os.mkdir(mounted)
        program.exe = os.path.join(mounted, "tarnel.exe")
        shutil.copy2(case.EXECUTABLE, program.exe)
        kept = b"[All]\r\nWallSize= 12\r\n"
        with open(os.path.join(mounted, "tarnel.ini"), "wb") as f:
            f.write(kept)
        for step in (["mount", "--bind", mounted, mounted],
                     ["mount", "-o", "remount,bind,ro", mounted]):
            done = subprocess.run(step, capture_output=True, text=True)
            if done.returncode != 0:
                self.skipTest(f"{' '.join(step)}: {done.stderr.strip()}")
            if step[1] == "--bind":
                self.addCleanup(subprocess.run, ["umount", "-l", mounted], check=False)
        for wall in (12, 13, 14):
            program.start()
            program.wait_caption(caption_for(wall))
            if wall < 14:
                program.key("ctrl+w")
                program.wait_caption(caption_for(wall + 1))
            self.assertEqual(program.close(), 0)
        with open(user_file, "rb") as f:
            self.assertIn(b"WallSize= 14\r\n", f.read(), "settings in %APPDATA%")
        with open(os.path.join(mounted, "tarnel.ini"), "rb") as f:
            self.assertEqual(f.read(), kept)
        self.assertEqual(sorted(os.listdir(mounted)), ["tarnel.exe", "tarnel.ini"])

    def test_a_fresh_copy_starts_from_the_defaults(self):
        user_file = self.user_file()
        os.makedirs(os.path.dirname(user_file), exist_ok=True)
        another = b"; another copy's own line\r\n[All]\r\nWallSize= 12\r\n"
        with open(user_file, "wb") as f:
            f.write(another)
        program = self.start()
        program.wait_caption(caption_for(10))
        self.assertEqual(program.close(), 0)
        self.assertNotIn("another copy", program.settings_text())
        self.assertIn("WallSize= 10\r\n", program.settings_text())
        with open(user_file, "rb") as f:
            self.assertEqual(f.read(), another, "the other copy's file is left as it was")
