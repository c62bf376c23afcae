"""The program on GNOME's Wayland session at monitor scales above 1, on the platform it picks by
itself there (Xwayland), with GNOME's settings daemon telling X programs the scale as in a real
session. At every scale the window must have its stored place and outer size in the desktop's
units, and be drawn at the scale X programs are given, which is the monitor's at scale 2 (the
screen then shows the maze pixel for pixel) and above the monitor's at 1.25 and 1.5 with mutter's
Xwayland native scaling (shown reduced, never enlarged). GNOME 43 has no such option: at its
fractional scales Xwayland enlarges windows drawn at scale 1, so those cases skip there."""

import math
import os
import time

import case
from case import ProgramCase
from gnome_program import GnomeProgram
from gnome_shell import X_DPI
from rig import Child, wait_until
from test_settings import key_lines

WALL = 10
# The stored outer frame, in the desktop's units: clear of the screen's edges at every scale
# (at scale 2 the screen is 960 x 600 of them), so that the shell has no reason to move it.
FRAME = (200, 100, 690, 400)
STORED = "[All]\nLeft= %d\nTop= %d\nWidth= %d\nHeight= %d\n" % FRAME
FRACTIONAL_FEATURES = ("scale-monitor-framebuffer", "xwayland-native-scaling")


def colours_in(pic, box):
    """The set of (R, G, B) colours of the pixels inside box (left, top, right, bottom)."""
    left, top, right, bottom = box
    seen = set()
    for y in range(top, bottom + 1):
        row = pic.row(y, left, right + 1)
        seen.update(zip(row[0::3], row[1::3], row[2::3]))
    return seen


class ScaledWindow(ProgramCase):

    def test_stored_frame_drawn_at_the_scale_x_programs_are_given(self):
        shell = case.RIG.x
        native = shell.native_scaling_known()
        for scale, features in ((2, ()), (1.25, FRACTIONAL_FEATURES),
                                (1.5, FRACTIONAL_FEATURES)):
            with self.subTest(scale=scale):
                if scale != int(scale) and not native:
                    self.skipTest("this mutter (GNOME 43) has no Xwayland native scaling: at "
                                  "fractional scales X windows are drawn at scale 1 and "
                                  "enlarged, blurred (the README says so)")
                program = GnomeProgram(case.RIG, case.EXECUTABLE, STORED)
                try:
                    self.at_scale(shell, program, scale, features)
                finally:
                    program.kill()  # the next scale's screen must show only its own window

    def at_scale(self, shell, program, scale, features):
        shell.set_features(features)
        # Mutter offers fractional scales once the settings file it follows has the features.
        wait_until(lambda: scale in shell.set_scale(1)[1], 10, f"scale {scale} offered")
        applied, _ = shell.set_scale(scale)
        self.assertEqual(applied, scale, "the monitor's scale")
        x_scale = math.ceil(scale)  # Xwayland's scale: the monitor's, rounded up
        wait_until(lambda: shell.x_dpi() == X_DPI * x_scale, 10,
                   f"the settings daemon's Xft.dpi of {X_DPI * x_scale}")

        program.child = Child([program.exe], env=program.env, cwd=program.dir,
                              log=os.path.join(program.dir, "program.log"))
        program.wait_maze_box(15)
        windows = program.x_windows()
        self.assertEqual(len(windows), 1, "one X window: the program runs on Xwayland")

        def outer():
            x, y, width, height = program.client_rect(windows[0])
            left, _, top, _ = program.frame_extents_of(windows[0])
            return (x - left, y - top, width + left, height + top)
        # The first maze may show before the window has its frame and its stored size, and GNOME
        # 48 may draw the frame again a moment later (its title bar told at scale 1 first), after
        # which the program places the window again: the frame and the screen must hold still.
        expected = tuple(v * x_scale for v in FRAME)

        def held():
            now = (outer(), program.wait_maze_box())
            before, last[0] = last[0], now
            same = before and now[0] == before[0] and now[1][0] == before[1][0]
            return now if same and now[0] == expected else None
        last = [(outer(), program.wait_maze_box())]
        time.sleep(1)
        try:
            wait_until(held, 10, "the stored frame, held for a second", interval=1)
        except TimeoutError:
            pass
        frame, (pic, box) = last[0]
        self.assertEqual(frame, expected,
                         "the outer frame in X pixels: the stored one at Xwayland's scale")
        program.kill()  # ended by a signal, the program saves as it does at log-out
        saved = dict(key_lines(program.settings_text()))
        self.assertEqual(tuple(saved[k] for k in ("Left", "Top", "Width", "Height")),
                         tuple(case.number_text(v) for v in FRAME), "the frame saved")
        cells = (int(saved["MazeX"]), int(saved["MazeY"]))

        shown = (box[2] - box[0] + 1, box[3] - box[1] + 1)
        if x_scale == scale:
            self.assertEqual(shown, (cells[0] * WALL * scale, cells[1] * WALL * scale),
                             "the maze on screen: each cell WALL * scale pixels")
            self.assertEqual(colours_in(pic, box) - set(case.DEFAULT_COLOURS.values()), set(),
                             "the maze's own colours only: drawn pixel for pixel, not scaled")
        else:
            for got, n in zip(shown, cells):
                self.assertAlmostEqual(got, n * WALL * scale, delta=2,
                                       msg="the maze on screen: each cell WALL * scale pixels")
