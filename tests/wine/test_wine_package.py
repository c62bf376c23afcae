"""The Windows packages under Wine: the installer for all users and for the current user alone
(silent install, the installed-programs entry, a start of the installed program, silent
uninstall) and the portable zip."""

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
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel"
PORTABLE = ["tarnel.exe", "help.html", "README.txt"]


def registry_values(wine, key):
    """The values under a registry key as {name: text}, or None when there is no such key."""
    listed = wine.wine(["reg", "query", key])
    if listed.returncode != 0:
        return None
    values = {}
    for line in listed.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) == 3 else ""
    return values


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

    ROOT = "HKLM"  # where the installed-programs entry of an install for all users lies

    def entry(self):
        return registry_values(self.wine, self.ROOT + "\\" + UNINSTALL_KEY)

    def registered(self):
        return self.entry() is not None

    def check_entry(self, windows_folder):
        """The installed-programs entry: name, version, publisher, icon, size, uninstaller."""
        entry = self.entry()
        self.assertIsNotNone(entry, "listed among the installed programs")
        expected = {"DisplayName": "Tarnel", "DisplayVersion": "1.10", "Publisher": "Tarnel",
                    "DisplayIcon": windows_folder + "\\tarnel.exe,0",
                    "InstallLocation": windows_folder}
        self.assertEqual({k: entry.get(k) for k in expected}, expected)
        size_kib = int(entry.get("EstimatedSize", "0"), 0)
        installed = sum(os.path.getsize(os.path.join(self.folder, f)) for f in INSTALLED)
        self.assertLessEqual(abs(size_kib * 1024 - installed), 8 * 1024, "EstimatedSize in KiB")
        return entry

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
        self.check_entry(r"C:\Program Files\Tarnel")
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
        title, underline = readme.split(b"\r\n")[:2]
        self.assertEqual(title, b"Tarnel 1.10 for Windows")
        self.assertEqual(underline, b"=" * len(title), "an underline as long as the title")
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "CRLF lines")
        help_page = os.path.join(os.path.dirname(case.EXECUTABLE), "help.html")
        self.assertTrue(same_bytes(os.path.join(folder, "help.html"), help_page))
        with open(help_page, "rb") as f:
            page = f.read()
        for windows in (b"%APPDATA%\\Tarnel\\tarnel.ini", b"<code>maze.ini</code>",
                        b"%LOCALAPPDATA%\\Programs\\Tarnel", b"Increase Border Size"):
            self.assertIn(windows, page, "the Windows help page")
        for linux in (b"~/.config", b"/usr/games", b"FIFO"):
            self.assertNotIn(linux, page, "nothing of Linux on the Windows help page")


class PerUserInstaller(Installer):
    """/CurrentUser installs without administrator rights into %LOCALAPPDATA%\\Programs\\Tarnel,
    lists the program for the current user (HKCU), and the installed program keeps its settings
    beside itself there; the uninstall command the entry gives removes it and leaves them."""

    ROOT = "HKCU"

    def setUp(self):
        self.wine = case.RIG.wine
        self.folder = self.wine.user_folder("AppData", "Local", "Programs", "Tarnel")
        self.beside = os.path.join(self.folder, "tarnel.ini")
        self.link = self.wine.user_folder("AppData", "Roaming", "Microsoft", "Windows",
                                          "Start Menu", "Programs", "Tarnel.lnk")
        user = os.path.basename(self.wine.user_folder())
        self.windows_folder = f"C:\\users\\{user}\\AppData\\Local\\Programs\\Tarnel"

    def test_silent_install_start_and_uninstall(self):
        self.assertEqual(self.wine.wine([wine_case.SETUP, "/S", "/CurrentUser"]).returncode, 0)
        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED)
        exe = os.path.join(self.folder, "tarnel.exe")
        self.assertTrue(same_bytes(exe, case.EXECUTABLE), "the built tarnel.exe")
        target = self.windows_folder + "\\tarnel.exe"
        self.assertEqual(shell_link(self.link), (target, target, 0), "the user's Start menu")
        entry = self.check_entry(self.windows_folder)
        self.assertIsNone(registry_values(self.wine, "HKLM\\" + UNINSTALL_KEY), "not for all")

        self.run_installed(exe, 10)
        self.assertIn(b"WallSize= 10\r\n", self.read(self.beside), "settings beside the program")

        quiet = entry["QuietUninstallString"]
        program, arguments = quiet[1:].split('" ', 1)
        self.assertEqual(self.wine.wine([program] + arguments.split()).returncode, 0, quiet)
        uninstaller = os.path.join(self.folder, "uninstall.exe")
        wait_until(lambda: not os.path.exists(uninstaller), 10, "the uninstaller to finish")
        self.assertEqual(os.listdir(self.folder), ["tarnel.ini"], "only the settings are left")
        self.assertFalse(os.path.exists(self.link), "Start-menu entry removed")
        self.assertFalse(self.registered(), "no longer listed among the installed programs")
