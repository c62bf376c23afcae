"""The program through Orca itself, with Orca's own keys: flat review (KP_7/8/9 lines, KP_4/5/6
words) to reach a button, Orca's left click (KP_Divide) on it, the menu's own keys inside the
open menu, and what Orca says each time, read from its debug log.

Orca 43 judges its click by whether the pointer moved before the registry's answer came back;
when it had not yet, Orca clicks a second time at the object's centre (the log says "Pointer
didn't move"), which toggles a button twice. An Orca user first routes the pointer to the item
(Insert+KP_Divide) to be sure of one click, and so do these cases."""

import re
import unittest

import orca_reader
import screen_reader as sr

EXECUTABLE = None  # set by run_a11y.py
ROOT = None

TOOLBAR = ["New", "Copy", "Print", "Lock", "Settings", "Settings menu", "Help"]
DESCRIPTION = re.compile(r"(?:Maze|Grid) of \d+ by \d+ cells.*?(?:Not locked|Locked)\.")
COLOR = re.compile(r"(?:near )?[a-z ]+, #[0-9A-F]{6}")


# Orca 43 speaks a focused object's name, role and description as utterances of their own, each
# ending in a full stop; Orca 48 (Debian 13) as one. What was said is read as one text.
def text(said):
    return " ".join(s.strip() for s in said)


def descriptions(said):
    return DESCRIPTION.findall(text(said))


def heard_in(words):
    return lambda said: words in text(said)


class OrcaCase(unittest.TestCase):
    settings = None

    def setUp(self):
        self.program = sr.Program(EXECUTABLE, ROOT, self.settings)
        self.addCleanup(self.program.stop)
        self.program.start(drawn=self.settings is None)
        sr.xdotool("windowactivate", "--sync", self.program.window_id())
        self.orca = orca_reader.Orca(self.program.dir).start()
        self.addCleanup(self.orca.stop)
        # Orca reads the window and the focused maze area as it starts.
        self.orca.wait_heard(0, heard_in("Maze image"), 10, "the maze read")

    def review_to(self, name):
        """Flat review up from the maze to the toolbar's line (read whole), then word by word
        to the named item; from an item of the toolbar, word by word."""
        # Where an item's zone is on the line; Lock's state is a zone of its own before it.
        place = {zone: i for i, zone in enumerate(TOOLBAR)} | {"": TOOLBAR.index("Lock") - 0.5}
        line = None
        if self.orca.zone() not in place:
            mark = self.orca.mark()
            self.orca.press("KP_Home")
            line = text(self.orca.wait_heard(mark, heard_in("New Copy Print"), 5,
                                             "the toolbar's line"))
        for _ in range(12):
            at = self.orca.zone()
            if at == name:
                return line
            step = self.orca.mark()
            self.orca.press("KP_Right" if place[at] < place[name] else "KP_Left")
            self.orca.wait_heard(step, lambda said: said, 5, "the next word")
        raise AssertionError(f"flat review never reached {name}: at {self.orca.zone()}")

    def click(self):
        """Orca's left click on the reviewed item, the pointer routed there first."""
        self.orca.press("Insert+KP_Divide")
        sr.pump(0.5)
        self.orca.press("KP_Divide")

    def read_object(self):
        """What Orca says of the reviewed item's object, its role and state and key."""
        mark = self.orca.mark()
        self.orca.press("Insert+KP_Begin")
        return text(self.orca.wait_heard(mark, heard_in("button"), 5, "the object read"))

    def description(self):
        return self.program.maze.description


class FlatReview(OrcaCase):
    def test_every_command_reached_and_each_change_heard_once(self):
        # The toolbar's line lists every button and the Settings arrow, in their order.
        line = self.review_to("Settings")
        for earlier, later in zip(TOOLBAR, TOOLBAR[1:]):
            self.assertLess(line.index(earlier), line.index(later, line.index(earlier) + 1),
                            line)
        # Orca's review of the object itself (Insert+KP_5) reads Settings as a button with a
        # menu: Orca 43 "Settings collapsed menu button", Orca 48 with Qt 6.8 "Settings push
        # button menu".
        self.assertRegex(self.read_object(),
                         r"Settings (collapsed )?(menu button|push button menu)")
        # Settings' main part swaps the colours: the new description heard once.
        mark = self.orca.mark()
        self.click()
        said = self.orca.wait_heard(mark, lambda said: descriptions(said), 10, "the swap")
        self.assertIn("Yellow walls on blue", descriptions(said)[0])
        sr.pump(1.5)
        self.assertEqual(len(descriptions(self.orca.heard(mark))), 1, self.orca.heard(mark))

        # Its arrow opens the menu on its first item, read at once.
        self.review_to("Settings menu")
        mark = self.orca.mark()
        self.click()
        self.orca.wait_heard(mark, heard_in("Background Color"), 10, "the menu")
        self.assertIn("Settings menu", text(self.orca.heard(mark)))  # the menu, by its name
        self.assertIn("expanded", sr.states(self.program.button("Settings")))
        # Inside the menu its own keys: Default Colors, and the focus back on the maze, whose
        # new description is heard once.
        mark = self.orca.mark()
        self.orca.press("Down", "Down")
        self.orca.wait_heard(mark, heard_in("Default Colors"), 5, "Default Colors")
        mark = self.orca.mark()
        self.orca.press("Return")
        said = self.orca.wait_heard(mark, lambda said: descriptions(said), 10, "the maze again")
        self.assertIn("Maze image", text(said))
        self.assertIn("Blue walls on yellow", descriptions(said)[0])
        sr.pump(1.5)
        self.assertEqual(len(descriptions(self.orca.heard(mark))), 1, self.orca.heard(mark))
        self.assertIn("focused", sr.states(self.program.maze))
        self.assertIn("collapsed", sr.states(self.program.button("Settings")))

    def test_lock_toggled_by_orcas_click(self):
        self.review_to("Lock")
        # Orca 43 says its key too ("Lock toggle button not pressed Ctrl+L").
        self.assertRegex(self.read_object(), r"Lock toggle button not pressed")
        lock = self.program.button("Lock")
        for checked in (True, False):
            self.click()
            sr.wait_until(lambda: ("checked" in sr.states(lock)) == checked, 10,
                          f"Lock {'on' if checked else 'off'}")
        self.click()
        sr.wait_until(lambda: "checked" in sr.states(lock), 10, "Lock on")
        self.assertEqual(self.program.close(), 0)
        self.assertEqual(self.program.settings()["LockSize"], "1")


class Dialogs(OrcaCase):
    def test_the_description_heard_once_when_a_dialog_closes(self):
        self.review_to("Settings menu")
        mark = self.orca.mark()
        self.click()
        self.orca.wait_heard(mark, heard_in("Background Color"), 10, "the menu")
        # The colour dialog opens on the basic colours, the colour shown chosen and read; the
        # keys move to another, which is read, and Space and OK choose it. The print dialog is
        # cancelled.
        mark = self.orca.mark()
        self.orca.press("Return")
        said = self.orca.wait_heard(mark, heard_in("yellow, #FFFF00"), 10,
                                    "the colour dialog on yellow")
        self.assertIn("Select Color dialog", text(said))
        mark = self.orca.mark()
        self.orca.press("Left")
        said = self.orca.wait_heard(mark, lambda said: COLOR.search(text(said)), 5,
                                    "the next colour")
        moved = COLOR.search(text(said)).group(0)
        self.assertNotIn("yellow", moved)
        self.orca.press("space")
        for what, opens, heard, closes in (
                ("colour dialog", None, None, ("Return",)),
                ("print dialog", "ctrl+p", "Print dialog", ("Escape",))):
            with self.subTest(dialog=what):
                if opens:
                    mark = self.orca.mark()
                    self.orca.press(opens)
                    self.orca.wait_heard(mark, heard_in(heard), 10, f"the {what}")
                mark = self.orca.mark()
                self.orca.press(*closes)
                said = self.orca.wait_heard(mark, lambda said: descriptions(said), 10,
                                            "the maze again")
                self.assertEqual(descriptions(said)[0], self.description())
                if what == "colour dialog":
                    background = moved.split(", ")[0].removeprefix("near ")
                    self.assertIn(f"walls on {background}.", self.description())
                sr.pump(1.5)
                said = self.orca.heard(mark)
                self.assertEqual(len(descriptions(said)), 1, said)


class LockedAtStart(OrcaCase):
    settings = "[All]\nLockSize=1\n"

    def test_empty_then_new_and_copy_silent(self):
        self.assertIn("The maze area is empty. Locked.", text(self.orca.heard(0)))
        mark = self.orca.mark()
        self.program.key("ctrl+n")
        self.program.key("ctrl+c")
        sr.pump(1.5)
        # Orca echoes the keys; the program itself says nothing.
        said = text(self.orca.heard(mark)).lower()
        for words in ("maze", "locked", "copied", "clipboard", "dialog"):
            self.assertNotIn(words, said)
