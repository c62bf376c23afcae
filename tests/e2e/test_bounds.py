"""Bounds on what other programs can make the program wait for: many requests for the copied
picture at once, and a clipboard manager that never answers when the program ends."""

import time

import case
import rig
from case import ProgramCase, caption_for
from x_client import XClient

REQUESTS = 2000
LARGE = "[All]\nLeft= 0\nTop= 0\nWidth= 1200\nHeight= 900\nWallSize= 5\n"


class Bounds(ProgramCase):

    def x_client(self):
        client = XClient(case.RIG.x.env["DISPLAY"])
        self.addCleanup(client.close)
        return client

    def test_many_requests_for_the_copied_picture_leave_the_window_answering(self):
        program = self.start(LARGE)
        program.wait_caption(caption_for(5))
        program.key("ctrl+c")
        board = self.clipboard()
        rig.wait_until(lambda: "image/png" in board.targets(), 5, "the picture on the clipboard")
        self.x_client().request("CLIPBOARD", "image/png", REQUESTS)
        asked = time.monotonic()
        program.key("ctrl+w")
        program.wait_caption(caption_for(6), timeout=30)
        answered = time.monotonic() - asked
        print(f"    answered {answered:.2f} s after {REQUESTS} requests")
        self.assertLess(answered, rig.patience(1), f"the window answered after {answered:.1f} s")
        self.assertEqual(program.close(), 0)

    def test_a_clipboard_manager_that_never_answers_delays_the_end_little(self):
        manager = self.x_client()
        self.assertTrue(manager.own("CLIPBOARD_MANAGER"), "the stand-in manager holds its selection")
        program = self.start()
        program.key("ctrl+c")
        board = self.clipboard()
        rig.wait_until(lambda: "image/png" in board.targets(), 5, "the picture on the clipboard")
        closed = time.monotonic()
        self.assertEqual(program.close(), 0)
        took = time.monotonic() - closed
        print(f"    ended {took:.2f} s after Alt+F4")
        # The toolkit alone waits 5 s for the manager.
        self.assertLess(took, 4.5, f"the program took {took:.1f} s to end")

