"""tarnel.exe at 96, 144 and 192 dpi (Wine's LogPixels; Wine gives every monitor one
resolution): every size given in pixels at 96 dpi is scaled by the window's resolution. The
toolbar with its images and labels fits in the scaled band above the maze, all nine items
shown at the first-start size and at the minimum size; the maze's cells are scaled."""

import os

import case
import maze_read
import picture
from case import caption_for
from rig import wait_until
from wine_case import WineCase, probe
from wine_rig import failure

DPIS = (96, 144, 192)
# Where to save a picture of the window at 200 % (192 dpi), for the README.
SCREENSHOT = os.environ.get("TARNEL_WINE_SCREENSHOT_200")


def scaled(pixels, dpi):
    """Pixels at 96 dpi at dpi, a half rounded to the even neighbour (as Python's round)."""
    return round(pixels * dpi / 96)


def icons_and_labels(toolbar, background, dpi):
    """The toolbar's icons (with the drop-down arrow, which lies beside them) and its labels,
    each as case.toolbar_items gives them: the rows above the first background row below the
    New button's icon (less the one-pixel separator lines), and those below it. Letters of a label lie up to a few pixels apart at
    the larger fonts."""
    top = 0
    while toolbar.uniform(0, top, toolbar.width, 1) != background:
        top += 1  # the flat toolbar's divider line along its top edge
    body = toolbar.crop(0, top, toolbar.width, toolbar.height - top)
    new_button = case.toolbar_items(body, background)[0]
    split = new_button[2]
    while body.uniform(new_button[0], split, new_button[1] - new_button[0] + 1, 1) != background:
        split += 1
    upper = case.toolbar_items(body.crop(0, 0, body.width, split), background)
    labels = case.toolbar_items(body.crop(0, split, body.width, body.height - split),
                                background, join=scaled(5, dpi))
    return [item for item in upper if item[1] > item[0]], [i for i in labels if i[1] > i[0]]


def set_dpi(dpi):
    """The resolution the next start of a program in the suite's prefix sees."""
    wine = case.RIG.wine
    added = wine.wine(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", str(dpi), "/f"])
    if added.returncode != 0:
        raise AssertionError(f"cannot set LogPixels: {failure(added)}")
    # Restarts the prefix's processes and its server (nothing of a case runs between cases), so
    # the next start reads it anew.
    wine.restart()


class ScaledDisplay(WineCase):

    def test_sizes_follow_the_resolution(self):
        self.addCleanup(set_dpi, 96)
        seen = {}
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                seen[dpi] = self.check_at(dpi)
        if len(seen) < len(DPIS):
            return
        for dpi in DPIS[1:]:
            # The frame's own metrics scale as Wine rounds them; the smallest width is the
            # toolbar's, whose padding and text do not scale exactly (all items are shown there,
            # checked above).
            near = scaled(8, dpi)
            checks = [("first-start client width", 0, 0, near), ("first-start client height", 0, 1, near),
                      ("smallest client height", 1, 1, near), ("New icon height", 2, None, 2)]
            for name, index, part, tolerance in checks:
                base, now = seen[96][index], seen[dpi][index]
                if part is not None:
                    base, now = base[part], now[part]
                self.assertLessEqual(abs(now - scaled(base, dpi)), tolerance,
                                     f"{name} at {dpi} dpi: {now}, at 96 dpi {base}")

    def check_at(self, dpi):
        """Checks the window at one resolution at its first start and at its minimum size;
        returns the first client size, the minimum client size and the New icon's height."""
        program = self.start()
        program.wait_caption(caption_for(10))
        first, icon = self.check_window(program, dpi, "first start")
        if SCREENSHOT and dpi == 192:
            x, y, w, h = program.client_rect()
            left, right, top, bottom = program.frame_extents()
            picture.grab(case.RIG.x.env, x - left, y - top, w + left + right,
                         h + top + bottom).save_png(SCREENSHOT)
        minimum = tuple(int(n) for n in probe("shrink").split())
        wait_until(lambda: program.client_rect()[2:] == minimum[2:], 5, "the smallest window")
        smallest, _ = self.check_window(program, dpi, "smallest size", maze=False)
        self.assertEqual(program.close(), 0)
        return first, smallest, icon

    def check_window(self, program, dpi, when, maze=True):
        """The toolbar's items wholly inside the scaled band and, when maze, a perfect maze of
        scaled cells below it (at the smallest size not even a maze of 3 x 3 cells fits); returns
        the client size and the height of the New button's icon."""
        band, cell = scaled(case.TOOLBAR_BAND, dpi), scaled(10, dpi)

        def problems(shot):
            if not maze:
                return [] if shot.height > band else [f"a client area {shot.height} high"]
            size = maze_read.fit(shot.width, shot.height, cell, band)
            surface = shot.crop(0, band, shot.width, shot.height - band)
            return case.maze_problems(surface, cell, size)
        shot = program.wait_screen(lambda s: not problems(s), 5, f"a maze of {cell}-pixel cells",
                                   lambda s: "; ".join(problems(s)))
        if maze:
            size = maze_read.fit(shot.width, shot.height, cell, band)
            surface = shot.crop(0, band, shot.width, shot.height - band)
            self.read_maze(surface, cell, size, background=surface.pixel(0, 0))
        toolbar = shot.crop(0, 0, shot.width, band)
        background = toolbar.pixel(shot.width - 1, band // 2)
        self.assertEqual(toolbar.uniform(0, band - 2, shot.width, 2), background,
                         f"{when}: the toolbar wholly above the maze")
        icons, labels = icons_and_labels(toolbar, background, dpi)
        self.assertEqual(len(icons), 7, f"{when}: six icons and the Settings arrow: {icons}")
        self.assertEqual(len(labels), 6, f"{when}: New, Copy, Print, Lock, Settings, Help: "
                         f"{labels}")
        self.assertLess(max(item[1] for item in icons + labels), shot.width - 1,
                        f"{when}: Help shown whole")
        new_icon = icons[0]
        return (shot.width, shot.height), new_icon[3] - new_icon[2] + 1
