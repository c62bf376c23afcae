"""The session ends under the program: a signal (log-out, a closed terminal, Ctrl+C), the X
server or the Wayland compositor gone, the session manager's log-out. A change made just before
is found in the settings file afterwards; a session manager's checkpoint saves it as well, and
the program goes on."""

import os
import signal
import tempfile
import types

import case
import rig
from case import ProgramCase, caption_for
from program import Program, WaylandProgram
from session_manager import SessionManager
from test_settings import key_lines

STORED = "[All]\nLeft= 200\nTop= 150\nWidth= 600\nHeight= 450\nWallSize= 10\n"


def saved(program):
    return {k: int(v) for k, v in key_lines(program.settings_text())}


def own_desktop(test, session):
    """An X server with its session for one case alone, as the suite's rig looks to Program: it
    can be ended under the program without ending the suite's."""
    root = tempfile.mkdtemp(prefix="desk-", dir=case.RIG.root)
    x = rig.XServer(root, rig.SESSIONS[session])
    test.addCleanup(x.stop)
    x.start()
    env = {}
    if x.session.wayland:
        env = dict(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=x.wayland_socket)
    return types.SimpleNamespace(root=root, x=x, queue=types.SimpleNamespace(socket="/nonexistent"),
                                 program_env=env)


class EndingSignals(ProgramCase):

    def test_each_signal_saves_and_ends_as_a_close(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                program = self.start(STORED)
                program.key("ctrl+w")
                program.wait_caption(caption_for(11))
                program.child.proc.send_signal(number)
                self.assertEqual(program.child.wait(rig.patience(10)), 0, program.log())
                self.assertEqual(saved(program)["WallSize"], 11, "the change saved")


class DisplayGone(ProgramCase):

    def test_x_server_ended_under_the_program(self):
        desk = own_desktop(self, "openbox")
        program = Program(desk, case.EXECUTABLE, STORED)
        self.addCleanup(program.kill)
        program.start()
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        program.resize(640, 480)
        frame = program.frame_rect()
        desk.x.xvfb.stop()
        self.assertIsNotNone(program.child.wait(rig.patience(10)), "the program ended")
        values = saved(program)
        self.assertEqual(values["WallSize"], 11, "the change saved")
        self.assertEqual((values["Left"], values["Top"], values["Width"], values["Height"]),
                         frame, "the last place and size saved")

    def test_wayland_compositor_ended_under_the_program(self):
        desk = own_desktop(self, "weston")
        program = WaylandProgram(desk, case.EXECUTABLE, STORED)
        self.addCleanup(program.kill)
        program.start()
        pic, _ = program.wait_maze_box()
        program.key("ctrl+w")
        program.wait_maze_box(unlike=pic)
        desk.x.wm.stop()
        self.assertIsNotNone(program.child.wait(rig.patience(10)), "the program ended")
        values = saved(program)
        self.assertEqual(values["WallSize"], 11, "the change saved")
        self.assertEqual((values["Width"], values["Height"]), (600, 450), "the size kept")


class SessionManagerSave(ProgramCase):
    """The program as a client of xsm. Its Checkpoint asks the clients to commit their data
    while they go on: the settings are saved then, and only then. Its Shutdown with a
    checkpoint, as at log-out, asks the same with the end to follow, and the toolkit closes the
    window at that request: the program ends as a close does, exit code 0, the change saved."""

    def start_in_session(self):
        manager = SessionManager(case.RIG, case.RIG.root)
        self.addCleanup(manager.stop)
        manager.start()
        program = Program(case.RIG, case.EXECUTABLE, STORED)
        program.env.update(manager.client_env())
        self.addCleanup(program.kill)
        program.start()
        program.key("ctrl+w")
        program.wait_caption(caption_for(11))
        return manager, program

    def test_a_checkpoint_saves_and_the_program_goes_on(self):
        manager, program = self.start_in_session()
        manager.checkpoint()
        rig.wait_until(lambda: saved(program)["WallSize"] == 11, 5,
                       f"the change saved (the file reads {program.settings_text()!r})")
        self.assertTrue(program.child.running(), program.log())
        program.key("ctrl+w")
        program.wait_caption(caption_for(12))
        self.assertEqual(program.close(), 0)
        self.assertEqual(saved(program)["WallSize"], 12, "the later change saved at the close")

    def test_a_shutdown_saves_and_ends_the_program(self):
        manager, program = self.start_in_session()
        manager.shut_down()
        self.assertEqual(program.child.wait(rig.patience(10)), 0, program.log())
        self.assertEqual(saved(program)["WallSize"], 11, "the change saved")
