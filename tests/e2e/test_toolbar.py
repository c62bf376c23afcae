"""The toolbar's icons as the screen shows them: each one stands out from the toolbar's own colour,
on a light toolbar and on a dark one alike."""

import os

import case
from case import ProgramCase

# Graphics a user must make out need a contrast of 3:1 against what is next to them (WCAG 2.1,
# non-text contrast).
LEAST_CONTRAST = 3.0
# An icon stands out when the pixels at that contrast or more are a good part of it (a plain
# one-pixel outline of a 22-pixel shape is about a fifth) and span nearly all of it, so that its
# shape is seen, not only a spot inside it.
LEAST_SHARE = 0.2
LEAST_SPAN = 0.8
BUTTONS = ["New", "Copy", "Print", "Lock", "Settings", "Help"]


def luminance(colour):
    """Relative luminance of an sRGB colour (WCAG 2.1)."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def row_runs(band, item, background):
    """The runs (top, bottom) of rows of an item that hold drawn pixels, top to bottom."""
    left, right, top, bottom = item
    runs = []
    for y in range(top, bottom + 1):
        if band.uniform(left, y, right - left + 1, 1) == background:
            continue
        if runs and runs[-1][1] == y - 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return runs


def icon_box(band, item, background):
    """(left, right, top, bottom) of the drawn pixels of a button's icon: the item without its
    label, which is the last run of rows under the icon."""
    left, right, top, bottom = item
    runs = row_runs(band, item, background)
    if len(runs) < 2:
        raise AssertionError(f"no label below the icon of the toolbar item {item}")
    icon_bottom = runs[-2][1]
    columns = [x for x in range(left, right + 1)
               if band.uniform(x, top, 1, icon_bottom - top + 1) != background]
    return columns[0], columns[-1], top, icon_bottom


def standing_out(band, box, background):
    """How an icon stands out: (share of its drawn pixels at LEAST_CONTRAST or more, the part
    of its width and of its height those pixels span)."""
    left, right, top, bottom = box
    drawn, strong = 0, []
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            colour = band.pixel(x, y)
            if colour == background:
                continue
            drawn += 1
            if contrast(colour, background) >= LEAST_CONTRAST:
                strong.append((x, y))
    if not strong:
        return 0.0, 0.0, 0.0
    xs, ys = [x for x, _ in strong], [y for _, y in strong]
    return (len(strong) / drawn, (max(xs) - min(xs) + 1) / (right - left + 1),
            (max(ys) - min(ys) + 1) / (bottom - top + 1))


def dark_desktop():
    return case.RIG.program_env.get("GTK_THEME", "").endswith(":dark")


class ToolbarIcons(ProgramCase):

    def test_every_icon_stands_out_from_the_toolbar(self):
        shown = self.start_with_maze()
        band = shown.band
        background = band.pixel(shown.width - 1, band.height // 2)
        self.assertEqual(luminance(background) < 0.18, dark_desktop(),
                         f"toolbar colour {background} for the desktop's theme")
        # New, Copy, Print, Lock, Settings, its drop-down arrow, Help.
        self.assertEqual(len(shown.items), 7, f"toolbar items seen: {shown.items}")
        buttons = shown.items[:5] + shown.items[6:]
        weak = []
        for name, item in zip(BUTTONS, buttons):
            box = icon_box(band, item, background)
            share, width, height = standing_out(band, box, background)
            if share < LEAST_SHARE or min(width, height) < LEAST_SPAN:
                weak.append(f"{name}: {share:.0%} of its pixels at {LEAST_CONTRAST}:1, spanning "
                            f"{width:.0%} x {height:.0%} of its {box[1] - box[0] + 1} x "
                            f"{box[3] - box[2] + 1} pixels")
        if os.environ.get("TARNEL_E2E_SHOTS"):  # a folder to keep the toolbar's picture in
            band.save_png(os.path.join(os.environ["TARNEL_E2E_SHOTS"],
                                       f"toolbar-{background[0]:02x}.png"))
        self.assertEqual(weak, [], f"icons that do not stand out from the toolbar {background}")
        self.assertEqual(shown.program.close(), 0)
