"""The main window of tarnel.exe under Wine: the first start with its settings file, then the
Linux cases that hold for both editions (keys, maximising, the Lock and Settings buttons), run
unchanged."""

import os

import case
import picture
import test_settings
import test_window
from case import DEFAULT_COLOURS
from wine_case import WineCase, crlf_lines

SCREENSHOT = os.environ.get("TARNEL_WINE_SCREENSHOT")  # where to save a picture of the window


class FirstStart(WineCase):

    def test_first_start_writes_the_28_keys_in_order_with_crlf(self):
        shown = self.start_with_maze()  # the caption and a perfect maze with markers, margins
        program, pic = shown.program, shown.surface
        self.assertEqual(program.frame_rect(), (100, 100, 490, 350), "outer rectangle")
        self.assertEqual((pic.width, pic.height), (shown.width, shown.height - case.TOOLBAR_BAND),
                         "graphic area")
        self.assertNotIn(shown.background, DEFAULT_COLOURS.values(), "margin in the face colour")
        self.assertSeenSize(pic, 10, shown.size, shown.background)
        items, lines = shown.items, shown.separators
        self.assertEqual(len(items), 7,
                         f"New, Copy, Print, Lock, Settings, its arrow, Help: {items}")
        self.assertEqual([next(i for i, item in enumerate(items) if item[0] > line[0])
                          for line in lines], [1, 3, 4],
                         f"separator lines after New, Print and Lock: {lines}, items {items}")
        if SCREENSHOT:
            x, y, w, h = program.client_rect()
            left, right, top, bottom = program.frame_extents()
            picture.grab(case.RIG.x.env, x - left, y - top, w + left + right,
                         h + top + bottom).save_png(SCREENSHOT)

        self.assertEqual(program.close(), 0, "exit code after Alt+F4")
        with open(program.settings_path, "rb") as f:
            lines = crlf_lines(f.read())
        self.assertEqual(lines, test_window.default_file((100, 100, 490, 350), shown.size))


class Keys(WineCase, test_window.Keys):
    """Ctrl+N; Escape, Enter and Tab inert; Ctrl+L lock with New and resizing refused; Ctrl+W
    locked and unlocked."""


class Maximised(WineCase, test_window.Maximised):
    pass


class LockButton(WineCase, test_window.LockButton):
    pass


class SettingsButton(WineCase, test_settings.SettingsButton):
    """The main part swaps the colours; the arrow opens the menu below the button."""
