"""The program as a screen reader has it: the tree Orca reads, the actions it runs and the events
it speaks from, each checked against what the program really did."""

import re
import time
import unittest

import screen_reader as sr
from pyatspi import (DESKTOP_COORDS, ROLE_FILLER, ROLE_FRAME, ROLE_IMAGE, ROLE_LIST,
                     ROLE_LIST_ITEM, ROLE_MENU, ROLE_MENU_ITEM, ROLE_POPUP_MENU, ROLE_PUSH_BUTTON,
                     ROLE_PUSH_BUTTON_MENU, ROLE_TOGGLE_BUTTON, ROLE_TOOL_BAR)

EXECUTABLE = None  # set by run_a11y.py
ROOT = None
FAULTS = None  # which of Qt's faults the program works around with this Qt, by name

# Roles are compared as AT-SPI's numbers, not their names, which at-spi2-core 2.56 changed ("push
# button" is "button" there). Each button's roles allowed: Qt 6.8 makes Settings, a button with a
# menu, a "push button menu".
BUTTON_ROLES = {ROLE_PUSH_BUTTON, ROLE_PUSH_BUTTON_MENU}
BUTTONS = [("New", {ROLE_PUSH_BUTTON}), ("Copy", {ROLE_PUSH_BUTTON}), ("Print", {ROLE_PUSH_BUTTON}),
           ("Lock", {ROLE_TOGGLE_BUTTON}), ("Settings", BUTTON_ROLES),
           ("Settings menu", BUTTON_ROLES), ("Help", {ROLE_PUSH_BUTTON})]
DESCRIPTION = re.compile(
    r"Maze of (\d+) by (\d+) cells, (\d+) pixels each\. Entrance at the top left, exit at the "
    r"bottom right(?:, the way through (\d+) cells long)?\. ([\w ]+) walls on ([\w ]+)\. "
    r"(Locked|Not locked)\.")
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
NAME_CHANGED = "object:property-change:accessible-name"


def facts(description):
    m = DESCRIPTION.fullmatch(description)
    if not m:
        raise AssertionError(f"not a maze description: {description!r}")
    return m.groups()


class Case(unittest.TestCase):
    settings = None
    env = {}  # added to the program's environment

    def setUp(self):
        self.program = sr.Program(EXECUTABLE, ROOT, self.settings)
        self.addCleanup(self.program.stop)
        self.program.start(drawn=self.settings is None, **self.env)
        self.events = sr.Events(DESCRIPTION_CHANGED, NAME_CHANGED)
        self.addCleanup(self.events.close)

    def description(self):
        return self.program.maze.description

    def wait_description(self, unlike):
        return sr.wait_until(lambda: self.description() != unlike and self.description(), 2,
                             f"a description other than {unlike!r}")


class Tree(Case):
    def test_window_toolbar_and_maze_as_read(self):
        window = self.program.window
        self.assertEqual(window.getRole(), ROLE_FRAME)
        self.assertTrue(window.name.startswith("Tarnel   v1.10"), window.name)
        self.assertEqual([c.getRole() for c in sr.children(window)], [ROLE_TOOL_BAR, ROLE_IMAGE])
        bar = sr.find(window, ROLE_TOOL_BAR)
        self.assertEqual(bar.name, "Commands")
        buttons = sr.children(bar)
        self.assertEqual([b.name for b in buttons], [name for name, _ in BUTTONS])
        for button, (name, roles) in zip(buttons, BUTTONS):
            self.assertIn(button.getRole(), roles, f"{name}: {button.getRoleName()}")
        # Settings is a button with a menu: the menu, named, is its child.
        menu = sr.children(self.program.button("Settings"))
        self.assertEqual([(m.name, m.getRole()) for m in menu], [("Settings", ROLE_MENU)])
        for node in list(sr.walk(self.program.app))[1:]:
            self.assertNotEqual(node.getRole(), ROLE_FILLER, node.name)
            self.assertEqual(sr.children(node.parent)[node.getIndexInParent()], node)
            if "showing" not in sr.states(node):
                continue  # the closed menu
            size = node.queryComponent().getSize()
            self.assertTrue(node.name and min(size) > 0,
                            f"unnamed or empty: {node.getRoleName()} {node.name!r} {size}")
        # The arrow lies at the right end of Settings, beside its main part.
        main = sr.extents(self.program.button("Settings"))
        arrow = sr.extents(self.program.button("Settings menu"))
        self.assertEqual((arrow[0], arrow[1], arrow[3]), (main[0] + main[2], main[1], main[3]))
        self.assertTrue(5 <= arrow[2] < main[2], arrow)
        maze = self.program.maze
        self.assertEqual(maze.name, "Maze")
        self.assertIn("focused", sr.states(maze))

    def test_description_tells_what_is_drawn(self):
        columns, rows, cell, way, wall, background, lock = facts(self.description())
        self.assertEqual((wall, background, lock), ("Blue", "yellow", "Not locked"))
        self.assertGreater(int(way), 0)
        self.assertEqual(self.program.close(), 0)
        saved = self.program.settings()
        self.assertEqual((columns, rows, cell), (saved["MazeX"], saved["MazeY"], saved["WallSize"]))

    def test_toolbar_actions_and_menu_items_tell_their_keys(self):
        expected = {"New": ";;<Control>n", "Copy": ";;<Control>c", "Print": ";;<Control>p",
                    "Help": ";;F1", "Lock": ";;<Control>l", "Settings": "", "Settings menu": ""}
        for name, binding in expected.items():
            with self.subTest(button=name):
                self.assertEqual(sr.key_bindings(self.program.button(name))[0], binding)
        menu = sr.children(self.program.button("Settings"))[0]
        keys = {i.name: sr.key_bindings(i)[0] for i in sr.children(menu) if i.name}
        self.assertEqual(keys, {"Background Color": "", "Wall Color": "", "Default Colors": "",
                                "Increase Border Size": ";;<Control>w"})


class LockedAtStart(Case):
    settings = "[All]\nLockSize=1\nMazeX=41\nMazeY=21\nWallSize=11\n"

    def test_empty_then_the_untouched_grid(self):
        self.assertEqual(self.description(), "The maze area is empty. Locked.")
        # New and Copy while locked: nothing changes, and nothing else is said.
        for keys in ("ctrl+n", "ctrl+c"):
            self.program.key(keys)
        sr.pump(0.3)
        self.assertEqual(self.description(), "The maze area is empty. Locked.")
        self.assertEqual(self.events.of(DESCRIPTION_CHANGED), [])
        self.assertEqual(self.program.app.childCount, 1, "a window other than the main one")
        # Ctrl+L unlocks and draws what the grid holds: all walls, no way through.
        self.program.key("ctrl+l")
        heard = self.events.wait(DESCRIPTION_CHANGED, ROLE_IMAGE)
        self.assertEqual(heard[-1][3],
                         "Grid of 41 by 21 cells, 11 pixels each, all walls, with no way through. "
                         "Entrance at the top left, exit at the bottom right. Blue walls on "
                         "yellow. Not locked.")


class Actions(Case):
    def test_lock_toggle_runs_the_lock_command(self):
        lock = self.program.button("Lock")
        for checked in (True, False, True):
            sr.do_action(lock, "Toggle")
            sr.wait_until(lambda: ("checked" in sr.states(lock)) == checked, 2,
                          f"Lock {'checked' if checked else 'unchecked'}")
        locked = self.description()
        sr.do_action(self.program.button("New"), "Press")
        sr.pump(0.3)
        self.assertEqual(self.description(), locked, "New made a maze while locked")
        self.assertEqual(self.program.close(), 0)
        self.assertEqual(self.program.settings()["LockSize"], "1")

    def test_settings_menu_opens_after_answering_and_closes_on_an_item(self):
        settings = self.program.button("Settings")
        self.assertTrue({"has popup", "expandable", "collapsed"} <= sr.states(settings))
        for opener, action in ((self.program.button("Settings menu"), "Press"),
                               (settings, "ShowMenu")):
            with self.subTest(opener=opener.name, action=action):
                self.check_menu_opens(opener, action)

    def test_a_right_click_on_the_settings_arrow_does_nothing(self):
        before = self.description()
        x, y, width, height = sr.extents(self.program.button("Settings menu"))
        sr.xdotool("windowactivate", "--sync", self.program.window_id())
        sr.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        sr.xdotool("click", "3")
        sr.pump(0.5)
        self.assertIsNone(self.open_menu())
        self.assertEqual(self.description(), before)
        # The left click there opens the menu, so the place was the arrow's.
        sr.xdotool("click", "1")
        sr.wait_until(lambda: self.open_menu(), 2, "the menu opened by a left click")
        sr.xdotool("key", "Escape")

    def check_menu_opens(self, opener, action):
        settings = self.program.button("Settings")
        events = sr.Events("object:state-changed:expanded", "focus:")
        self.addCleanup(events.close)
        started = time.monotonic()
        sr.do_action(opener, action)
        self.assertLess(time.monotonic() - started, 1.0, f"{action} did not answer at once")
        menu = sr.wait_until(lambda: self.open_menu(), 2, "the open menu in the tree")
        self.assertEqual(menu.name, "Settings")
        self.assertIn("expanded", sr.states(settings))
        first = sr.wait_until(lambda: events.of("focus:"), 2, "a focused item")[0]
        self.assertEqual((first[1], first[2]), ("Background Color", ROLE_MENU_ITEM))
        expanded = [(e[1], e[4]) for e in events.of("object:state-changed:expanded")]
        self.assertIn(("Settings", 1), expanded)
        parent = menu.parent
        self.assertEqual(sr.children(parent)[menu.getIndexInParent()], menu,
                         f"{parent.getRoleName()} {parent.name!r} {menu.getIndexInParent()} "
                         f"{[(c.getRoleName(), c.name) for c in sr.children(parent)]}")
        names = [item.name for item in sr.children(menu) if item.getRole() == ROLE_MENU_ITEM]
        self.assertEqual(names, ["Background Color", "Wall Color", "Default Colors",
                                 "Increase Border Size"])
        sr.do_action(settings, "Press")  # swaps the colours: yellow walls on blue
        sr.wait_until(lambda: facts(self.description())[4] == "Yellow", 2, "swapped colours")
        item = next(i for i in sr.children(menu) if i.name == "Default Colors")
        sr.do_action(item, "Press")
        sr.wait_until(lambda: not self.open_menu(), 2, "the menu closed")
        self.assertIn("collapsed", sr.states(settings))
        sr.wait_until(lambda: facts(self.description())[4] == "Blue", 2, "the default colours")
        sr.wait_until(lambda: ("Settings", 0) in [(e[1], e[4]) for e in events.of(
            "object:state-changed:expanded")], 2, "Settings collapsed")
        sr.wait_until(lambda: "focused" in sr.states(self.program.maze), 2, "the maze focused")

    def open_menu(self):
        for node in sr.walk(self.program.app):
            if node.getRole() in (ROLE_MENU, ROLE_POPUP_MENU) and "showing" in sr.states(node):
                return node
        return None


class Announcements(Case):
    def test_every_change_is_heard(self):
        maze = self.program.maze
        steps = [
            ("a new maze", lambda: sr.do_action(self.program.button("New"), "Press"),
             lambda old, new: True),  # any maze: the event is what is checked
            ("the lock", lambda: self.program.key("ctrl+l"),
             lambda old, new: new[6] == "Locked"),
            ("the colour swap", lambda: sr.do_action(self.program.button("Settings"), "Press"),
             lambda old, new: (new[4], new[5]) == ("Yellow", "blue")),
            ("a larger cell", lambda: self.program.key("ctrl+w"),
             lambda old, new: int(new[2]) == int(old[2]) + 1),
        ]
        for what, act, holds in steps:
            with self.subTest(change=what):
                old = self.description()
                self.events.clear()
                act()
                heard = self.events.wait(DESCRIPTION_CHANGED, ROLE_IMAGE)
                new = maze.description
                # The event carries the new text, which is what Orca speaks.
                self.assertEqual(heard[-1][3], new)
                self.assertTrue(holds(facts(old), facts(new)), f"{old!r} -> {new!r}")
        caption = [e for e in self.events.of(NAME_CHANGED, ROLE_FRAME)]
        self.assertTrue(caption, "the caption's change was not announced")
        self.assertEqual(caption[-1][3], self.program.window.name)
        self.assertTrue(caption[-1][3].endswith("Border Size:  11"), caption[-1][3])

    def test_tab_stays_on_the_maze(self):
        before = self.description()
        for _ in range(3):
            self.program.key("Tab")
        sr.pump(0.2)
        self.assertIn("focused", sr.states(self.program.maze))
        focused = [n for n in sr.walk(self.program.window) if "focused" in sr.states(n)]
        self.assertEqual([n.name for n in focused], ["Maze"])
        self.assertEqual(self.description(), before)


class Scaled(unittest.TestCase):
    """Under a scale factor, positions are screen pixels: a click at Lock's reported centre
    toggles it, as Orca's click there does."""

    def test_a_click_at_locks_centre_toggles_it(self):
        for factor in ("1.5", "2"):
            with self.subTest(scale=factor):
                program = sr.Program(EXECUTABLE, ROOT)
                self.addCleanup(program.stop)
                program.start(QT_SCALE_FACTOR=factor)
                lock = program.button("Lock")
                x, y, width, height = sr.extents(lock)
                component = lock.queryComponent()
                self.assertEqual(tuple(component.getPosition(DESKTOP_COORDS)), (x, y),
                                 "the position, in the same screen pixels as the extents")
                self.assertEqual(tuple(component.getSize()), (width, height), "the size")
                self.assertNotIn("checked", sr.states(lock))
                sr.xdotool("windowactivate", "--sync", program.window_id())
                sr.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
                sr.xdotool("click", "1")
                sr.wait_until(lambda: "checked" in sr.states(lock), 2, "Lock checked")
                self.assertEqual(program.close(), 0)
                self.assertEqual(program.settings()["LockSize"], "1")


class ColourDialog(Case):
    # A custom colour of an earlier run: red (0x0000FF in the stored blue-green-red order).
    settings = "[All]\nCustomColorC03=255\n"

    def setUp(self):
        super().setUp()
        sr.wait_until(lambda: "the way through" in self.description(), 5, "the first maze")
        sr.do_action(self.program.button("Settings menu"), "Press")
        menu = sr.wait_until(lambda: next(
            (n for n in sr.walk(self.program.app) if n.getRole() == ROLE_MENU
             and "showing" in sr.states(n)), None), 2, "the menu")
        self.events = sr.Events("focus:", "object:state-changed:selected",
                                "object:property-change:accessible-name")
        self.addCleanup(self.events.close)
        sr.do_action(next(i for i in sr.children(menu) if i.name == "Background Color"), "Press")
        self.dialog = sr.wait_until(
            lambda: self.program.app.childCount > 1 and self.program.app.getChildAtIndex(1), 5,
            "the colour dialog")
        self.basic = sr.wait_until(lambda: sr.find(self.dialog, ROLE_LIST, "Basic colors"), 2,
                                   "the basic colours")
        self.custom = sr.find(self.dialog, ROLE_LIST, "Custom colors")

    def preview(self):
        return next(n.name for n in sr.walk(self.dialog) if n.getRole() == ROLE_IMAGE
                    and n.name.startswith("Chosen color: "))

    def chosen(self, well):
        return [c.name for c in sr.children(well) if "selected" in sr.states(c)]

    def test_wells_named_chosen_by_pointer_and_keys_and_told(self):
        color = re.compile(r"(near )?[a-z ]+, #[0-9A-F]{6}")
        for well, count in ((self.basic, 48), (self.custom, 16)):
            names = [c.name for c in sr.children(well)]
            self.assertEqual(len(names), count)
            for name in names:
                self.assertRegex(name, color)
        self.assertEqual(sr.children(self.custom)[3].name, "red, #FF0000")
        # The colour shown at start, yellow, is the chosen one, and the focus is on it.
        self.assertEqual(self.chosen(self.basic), ["yellow, #FFFF00"])
        self.assertEqual(self.preview(), "Chosen color: yellow, #FFFF00")
        # A click at a cell's place chooses the colour it is named by.
        cell = sr.children(self.basic)[20]
        x, y, width, height = sr.extents(cell)
        sr.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        sr.xdotool("click", "1")
        sr.wait_until(lambda: self.preview() == "Chosen color: " + cell.name, 2,
                      f"{cell.name} chosen by a click")
        self.assertEqual(self.chosen(self.basic), [cell.name])
        # The keys: the cell they move to is the focus, Space chooses it; both are told.
        self.events.clear()
        sr.xdotool("key", "Left")
        moved = self.events.wait("focus:", ROLE_LIST_ITEM)[-1][1]
        self.assertEqual(moved, sr.children(self.basic)[14].name)
        sr.xdotool("key", "space")
        told = self.events.wait("object:state-changed:selected", ROLE_LIST_ITEM)
        self.assertIn((moved, 1), [(e[1], e[4]) for e in told])
        sr.wait_until(lambda: self.preview() == "Chosen color: " + moved, 2, "the preview")
        self.assertTrue([e for e in self.events.of("object:property-change:accessible-name",
                                                   ROLE_IMAGE) if e[3].endswith(moved)])
        # OK: the maze's background is the colour chosen, and the custom colours are kept.
        sr.xdotool("key", "Return")
        sr.wait_until(lambda: self.program.app.childCount == 1, 5, "the dialog closed")
        background = facts(self.description())[5]
        self.assertEqual(background, moved.split(", ")[0].removeprefix("near "))
        self.assertEqual(self.program.close(), 0)
        self.assertEqual(self.program.settings()["CustomColorC03"], "255")


class QtFaults(Case):
    """Qt's own behaviour, with the program's workarounds off: each fault shows on exactly the Qt
    that the program takes to have it, so that a Qt which mends one (or breaks anew) is noticed."""
    env = {"TARNEL_QT_WORKAROUNDS": "off"}

    def test_has_popup_left_out_where_said(self):
        states = sr.states(self.program.button("Settings"))
        self.assertEqual("has popup" not in states, FAULTS["QtDropsHasPopupState"], states)

    def test_no_text_in_change_events_where_said(self):
        # A change not told may also leave the reader's cached text as it was: the events alone
        # are looked at.
        maze = self.program.maze
        steps = [
            ("a new maze", lambda: sr.do_action(self.program.button("New"), "Press"),
             DESCRIPTION_CHANGED, ROLE_IMAGE, maze.description, "QtSendsObjectForNewDescription"),
            ("the lock", lambda: self.program.key("ctrl+l"),
             DESCRIPTION_CHANGED, ROLE_IMAGE, maze.description, "QtSendsObjectForNewDescription"),
        ]
        for what, act, kind, role, old, fault in steps:
            with self.subTest(change=what):
                self.events.clear()
                act()
                sr.pump(1.0)  # time for the change and its event
                heard = [e[3] for e in self.events.of(kind, role)]
                texts = [t for t in heard if isinstance(t, str) and t and t != old]
                self.assertEqual(not texts, FAULTS[fault], heard)
