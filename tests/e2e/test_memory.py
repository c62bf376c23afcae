"""Out of memory: with its address space cut to 300 MiB, a resize too large for the memory left
shows the error box or a blank area, never ends the program; OK goes on, and a later close
still saves."""

import time

import case
import rig
from case import ProgramCase, caption_for, wait_fitted_maze
from program import Program
from test_settings import key_lines

ADDRESS_SPACE = 300 << 20
OUT_OF_MEMORY = "Untrapped Error #7 (Out of memory)"


class LimitedProgram(Program):
    """The program with its address space limited."""

    def command(self):
        return ["prlimit", f"--as={ADDRESS_SPACE}", "--", self.exe]


class OutOfMemory(ProgramCase):

    def test_a_resize_beyond_the_memory_left_goes_on_and_the_close_saves(self):
        program = LimitedProgram(case.RIG, case.EXECUTABLE, "[All]\nWallSize= 10\n")
        self.addCleanup(program.kill)
        program.start()
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        program.x(["xdotool", "windowsize", program.wid, "6000", "4500"])
        deadline = time.monotonic() + rig.patience(3)
        while time.monotonic() < deadline and program.child.running():
            boxes = [w for w in program.windows_of_program() if w != program.wid]
            if boxes:
                program.key("Return", wid=boxes[0])  # OK
            time.sleep(0.1)
        self.assertTrue(program.child.running(), f"the program ended: {program.log()}")
        self.assertNotIn("terminate called", program.log(None))
        rig.wait_until(lambda: program.windows_of_program() == [program.wid], 5,
                       "no box left open")
        program.resize(600, 450)
        wait_fitted_maze(program, 11, "a maze again at a size the memory allows")
        self.assertEqual(program.close(), 0)
        saved = {k: v for k, v in key_lines(program.settings_text())}
        self.assertEqual(saved["WallSize"], " 11", "the change saved")

