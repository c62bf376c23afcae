"""The Windows packages under Wine: the installer (silent install, a start of the installed
program, silent uninstall) and the portable zip."""

import os
import tempfile
import zipfile

import case
import wine_case
from case import caption_for
from rig import wait_until
from wine_case import WineCase
from wine_program import WineProgram
from wine_rig import windows_path
from windows_files import icon_groups, shell_link

INSTALLED = ["README.txt", "help.html", "tarnel.exe", "uninstall.exe"]
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel"
PORTABLE = ["tarnel.exe", "help.html", "README.txt"]


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


class InstalledProgram(WineProgram):
    """The installed tarnel.exe, run where the installer put it."""

    def __init__(self, rig, installed):
        super().__init__(rig, installed)
        self.exe = installed


class Installer(WineCase):
    """Under Wine the suite runs as an administrator who may write Program Files, so the
    installed program keeps its settings beside itself; a read-only settings file there stands
    in for a folder the user cannot write, and sends the settings to %APPDATA%\\Tarnel."""

    def setUp(self):
        self.wine = case.RIG.wine
        self.folder = self.wine.program_files("Tarnel")
        self.beside = os.path.join(self.folder, "tarnel.ini")
        self.user_file = self.wine.user_folder("AppData", "Roaming", "Tarnel", "tarnel.ini")
        self.link = os.path.join(self.wine.drive_c, "ProgramData", "Microsoft", "Windows",
                                 "Start Menu", "Programs", "Tarnel.lnk")

    def registered(self):
        return self.wine.wine(["reg", "query", UNINSTALL_KEY]).returncode == 0

    def check_installed(self):
        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED)
        exe = os.path.join(self.folder, "tarnel.exe")
        self.assertTrue(same_bytes(exe, case.EXECUTABLE), "the built tarnel.exe")
        help_page = os.path.join(os.path.dirname(case.EXECUTABLE), "help.html")
        self.assertTrue(same_bytes(os.path.join(self.folder, "help.html"), help_page))
        target = r"C:\Program Files\Tarnel\tarnel.exe"
        self.assertEqual(shell_link(self.link), (target, target, 0),
                         "Start-menu entry: the program, with its first icon")
        self.assertEqual(icon_groups(exe)[:1], ["LOGO"], "the program's first icon is LOGO")
        self.assertTrue(self.registered(), "listed among the installed programs")
        return exe

    def run_installed(self, exe, wall):
        program = InstalledProgram(case.RIG, exe)
        self.addCleanup(program.kill)
        program.start()
        program.wait_caption(caption_for(wall))
        self.assertEqual(program.close(), 0)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_silent_install_start_and_uninstall(self):
        self.addCleanup(lambda: os.path.exists(self.user_file) and os.remove(self.user_file))
        self.assertEqual(self.wine.wine([wine_case.SETUP, "/S"]).returncode, 0, "install")
        exe = self.check_installed()

        self.run_installed(exe, 10)
        self.assertFalse(os.path.exists(self.user_file))
        settings = self.read(self.beside).replace(b"WallSize= 10\r\n", b"WallSize= 12\r\n")
        self.assertIn(b"WallSize= 12\r\n", settings, "settings written beside the program")
        with open(self.beside, "wb") as f:
            f.write(settings)
        os.chmod(self.beside, 0o444)  # Wine shows it as a read-only file
        self.run_installed(exe, 12)
        self.assertEqual(self.read(self.beside), settings, "the read-only file is kept as it was")
        in_user_folder = self.read(self.user_file)
        self.assertIn(b"WallSize= 12\r\n", in_user_folder, "settings kept in %APPDATA%")

        uninstaller = os.path.join(self.folder, "uninstall.exe")
        self.assertEqual(self.wine.wine([windows_path(uninstaller), "/S"]).returncode, 0)
        # The uninstaller runs on from a copy of itself and removes the original last.
        wait_until(lambda: not os.path.exists(uninstaller), 10, "the uninstaller to finish")
        self.assertEqual(os.listdir(self.folder), ["tarnel.ini"], "only the settings are left")
        self.assertFalse(os.path.exists(self.link), "Start-menu entry removed")
        self.assertFalse(self.registered(), "no longer listed among the installed programs")
        self.assertEqual(self.read(self.beside), settings, "the user's settings are left")
        self.assertEqual(self.read(self.user_file), in_user_folder)


class PortableZip(WineCase):

    def test_zip_holds_the_program_its_help_page_and_readme(self):
        folder = tempfile.mkdtemp(prefix="portable-", dir=case.RIG.root)
        with zipfile.ZipFile(wine_case.ZIP) as z:
            self.assertEqual(z.namelist(), PORTABLE)
            z.extractall(folder)
        self.assertTrue(same_bytes(os.path.join(folder, "tarnel.exe"), case.EXECUTABLE))
        with open(os.path.join(folder, "README.txt"), "rb") as f:
            readme = f.read()
        self.assertIn(b"Tarnel 1.10 for Windows\r\n", readme)
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "CRLF lines")
        help_page = os.path.join(os.path.dirname(case.EXECUTABLE), "help.html")
        self.assertTrue(same_bytes(os.path.join(folder, "help.html"), help_page))
