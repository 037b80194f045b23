#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The calculator as a screen reader meets it, on a real accessibility bus.

Run inside a private D-Bus session (dbus-run-session) with the file of the
texts it expects (expected_texts.json, written by the build from the string
table and the key table) and the path of the scicalc program. The test starts the AT-SPI bus of that session, an Xvfb
server of its own and the calculator on it with its accessibility bridge
on, then reads and works the program through AT-SPI alone, as Orca or a
switch-access tool would: the tree of roles and names, the display's text
and its change events, the "press" action of every key and icon, the
error box and the About window. Every wait is bounded, and everything
started is stopped again.
"""

import importlib.util
import os
import random
import shutil
import sys
import time
import unittest
import warnings

# The session helpers lie beside this script, which CTest runs from the
# build folder; no bytecode of theirs is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_session import (BUS_LAUNCHER, TestSession, application_of,  # noqa: E402
                          bridge_complaints, children, pump, read_command_line, skip)

TIMEOUT = 15.0  # seconds for any one thing to happen


def missing_prerequisite():
    """What this machine lacks to run the test at all, or None."""
    if shutil.which("Xvfb") is None:
        return "Xvfb is not installed (package xvfb)"
    if not os.access(BUS_LAUNCHER, os.X_OK):
        return BUS_LAUNCHER + " is not installed (package at-spi2-core)"
    # Looked for, not loaded: the client library reads the environment
    # set up below when it starts.
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        if importlib.util.find_spec("pyatspi") is None:
            raise ImportError("no module named pyatspi")
    except (ImportError, ValueError) as error:
        return "no AT-SPI client library (package python3-pyatspi): " + str(error)
    return None


if __name__ == "__main__":
    missing = missing_prerequisite()
    if missing:
        skip("SKIPPED: " + missing)

# Before gi.repository is loaded: libatspi reads the environment this sets.
session = TestSession("scicalc-atspi-", TIMEOUT)
wait_for = session.wait_for

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# pyatspi's own wrappers call the Atspi functions it has since deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning)

PROGRAM = None  # the command that runs scicalc, from the command line

# What the window's task-bar entry is called: the program file's name.
TITLE = "scicalc"
# The keys are told apart and found by their spoken names (each key's own,
# checked key by key in tests/ui); these few are pressed or must be there.
SOME_KEYS = {"0", "1", "3", "7", "9", "add", "subtract", "multiply", "divide", "equals",
             "decimal separator", "inverse", "all clear"}
EXPECTED = None  # the system's texts and the key count, from the command line's file
# The roles the parts are told apart by.
BUTTON, TEXT, LABEL, FRAME, ALERT = (Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.LABEL,
                                     Atspi.Role.FRAME, Atspi.Role.ALERT)

# The displays whose text is queried: what the keys show, and the keys.
def displays():
    return [([], "0"), (["3", "change sign"], "-3"),
            (["1", "exponent", "change sign", "5"], "1E-5"),
            (["7", "divide", "3", "equals"], EXPECTED["seven_thirds"])]
# Every text query a reader makes, with each boundary it can name.
TEXT_QUERIES = [(query, boundary) for query in ("before", "at", "after")
                for boundary in ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START",
                                 "SENTENCE_END", "LINE_START", "LINE_END")] + \
               [("string", granularity)
                for granularity in ("CHAR", "WORD", "SENTENCE", "LINE", "PARAGRAPH")]
TEXT_QUERY_TIMEOUT = 5.0  # seconds; an answer takes milliseconds
ERROR_ANSWER = (None, None, None)

app = None  # the calculator's application object on the bus
text_changes = []  # (source, type, text) of every text-changed event heard
announcements = []  # (source, text) of every announcement heard
calculator = None  # its child process


def start_calculator(display):
    environment = dict(os.environ)
    environment.update(DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb")
    return session.start(PROGRAM, "scicalc.log", env=environment)


def setUpModule():
    global app, calculator
    with session.stopped_on_failure():
        # Started before the program: Qt's bridge looks for the bus when the
        # application starts and does not have it started for it.
        session.start_accessibility_bus()
        display = session.start_x_server()
        calculator = start_calculator(display)
        listen_for_text_changes()
        app = wait_for(lambda: application_of(calculator.pid), "the calculator on the bus")
        # Every question goes to the program itself rather than to what the
        # client remembers of earlier answers.
        app.set_cache_mask(Atspi.Cache.NONE)
        wait_for(lambda: main_window(), "the main window on the bus")


def tearDownModule():
    session.stop_all()
    # What the program said, for the reader of a failed run.
    text = session.read_log("scicalc.log").strip()
    if text:
        print("--- scicalc's output\n" + text, file=sys.stderr)
    session.remove()


def toolkit_release():
    """(major, minor) of the Qt the program runs on, as it tells the bus."""
    return tuple(int(n) for n in app.get_toolkit_version().split(".")[:2])


def windows():
    return children(app)


def main_window():
    # Found by its name alone: its role is one of the things checked.
    for window in windows():
        if window.get_name() == TITLE and role(window) != ALERT:
            return window
    return None


def role(accessible):
    # The role itself, never its English name, which releases spell their
    # own way (AT-SPI 2.46 "push button", 2.56 "button").
    return accessible.get_role()


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def parts(wanted_role):
    return [c for c in children(main_window()) if role(c) == wanted_role]


def part(wanted_role, name):
    for candidate in parts(wanted_role):
        if candidate.get_name() == name:
            return candidate
    raise AssertionError("no %s named %r" % (wanted_role.value_nick, name))


def display():
    for candidate in parts(TEXT):
        return candidate
    raise AssertionError("no text part in the main window")


def text_of(accessible):
    """The content of its Text interface, or None when it has none."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def display_text():
    return text_of(display())


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(accessible):
    names = action_names(accessible)
    if "press" not in names:
        raise AssertionError("%r offers no press action: %r" % (accessible.get_name(), names))
    accessible.queryAction().doAction(names.index("press"))


def click_default(accessible):
    """What a reader's "activate" does: the first action offered."""
    accessible.queryAction().doAction(0)


def spoken(accessible):
    """Roughly what a screen reader says on reaching the object."""
    words = [accessible.get_name(), accessible.get_role_name()]
    if accessible.get_role() == Atspi.Role.TEXT:
        words.append(text_of(accessible))
    description = accessible.get_description()
    if description:
        words.append(description)
    return ", ".join(w for w in words if w)


def press_keys(*names):
    for name in names:
        press(part(BUTTON, name))
        pump(0.05)


def listen_for_text_changes():
    """From now on every text-changed event lands in text_changes.

    Listening from the start, long before the first press, rather than
    around the presses: the program sends only the events some client has
    asked the registry for, and it learns of the asking a moment later.
    """
    pyatspi.Registry.registerEventListener(heard_text_change, "object:text-changed")
    pyatspi.Registry.registerEventListener(
        lambda event: announcements.append((event.source, event.any_data)), "object:announcement")
    # A reader listens to the properties and states too; the program sends
    # those events only once some client asks for them.
    pyatspi.Registry.registerEventListener(
        lambda event: None, "object:property-change:accessible-name",
        "object:property-change:accessible-value", "object:state-changed")


def heard_text_change(event):
    text_changes.append((event.source, event.type, event.any_data))


class ScreenReader(unittest.TestCase):
    # unittest runs the cases in name order; the program is shared, so each
    # case leaves it as it found it (display "0", no box open).

    def setUp(self):
        if calculator.poll() is not None:
            return  # the cases after the exit read what the program left
        press(part(BUTTON, "all clear"))
        wait_for(lambda: display_text() == "0", 'the display back at "0"')

    def test_1_the_tree_names_and_roles_every_part(self):
        window = main_window()
        print("main window: " + spoken(window))
        self.assertEqual(role(window), FRAME)

        icons = EXPECTED["icons"]
        keys = [k for k in parts(BUTTON) if k.get_name() not in icons]
        self.assertEqual(len(keys), EXPECTED["key_count"])
        names = {k.get_name() for k in keys}
        self.assertEqual(len(names), EXPECTED["key_count"], "two keys share a name")
        self.assertLessEqual(SOME_KEYS, names)
        for key in keys:
            self.assertEqual(action_names(key), ["press"], key.get_name())
            # Worked by its action alone: no keyboard key is bound to it.
            self.assertEqual(key.queryAction().getKeyBinding(0), "", key.get_name())
        print("a key: " + spoken(part(BUTTON, "7")))

        for name in icons:
            icon = part(BUTTON, name)
            self.assertEqual(action_names(icon), ["press"], name)
            self.assertEqual(icon.queryAction().getKeyBinding(0), "", name)

        shown = display()
        self.assertIsNotNone(text_of(shown))
        states = shown.get_state_set()
        self.assertTrue(states.contains(Atspi.StateType.READ_ONLY))
        self.assertFalse(states.contains(Atspi.StateType.EDITABLE))
        self.assertEqual(display_text(), "0")
        # Its value is the number shown, which is how a reader hears it
        # change. Qt's bridge offers Increase and Decrease on every part with
        # a value; on the display they change nothing.
        self.assertNotIn("press", action_names(shown))
        self.assertEqual(shown.queryValue().currentValue, 0.0)
        for name in action_names(shown):
            shown.queryAction().doAction(action_names(shown).index(name))
        pump(0.2)
        self.assertEqual(display_text(), "0")

        labels = {label.get_name(): label for label in parts(LABEL)}
        degrees = labels[EXPECTED["degrees_caption"]]
        self.assertTrue(showing(degrees))
        self.assertEqual(degrees.get_description(), EXPECTED["degrees_hint"])
        self.assertFalse(showing(labels[EXPECTED["inverse_caption"]]))
        self.assertFalse(showing(labels[EXPECTED["memory_caption"]]))

    def test_2_pressing_keys_changes_the_display_and_says_so(self):
        shown = display()
        press_keys("7", "divide", "3", "equals")
        result = EXPECTED["seven_thirds"]
        wait_for(lambda: display_text() == result, "7 ÷ 3 = on the display")
        wait_for(lambda: any(source == shown and kind.endswith(":insert")
                             and text == result
                             for source, kind, text in text_changes),
                 "the display's text-changed event with the result")
        print("the display after 7 ÷ 3 =: " + spoken(display()))
        # With Qt 6.8, which can announce a text, the display also announces
        # its new number; Qt 6.4 tells it as a change of the display's value.
        if toolkit_release() >= (6, 8):
            wait_for(lambda: (shown, result) in announcements,
                     "the display to announce the result")

    def test_2b_every_text_query_is_answered(self):
        # What a reader asks of the display's text, by every boundary, at
        # the offsets where answers go wrong: before the start, at it, at
        # and past the end. Each call has TEXT_QUERY_TIMEOUT to come back
        # in; the UI thread that never answers fails here rather than hangs.
        self.queries_bounded()
        answers, errors, longest = 0, 0, 0.0
        for keys, shown in displays():
            self.show(keys, shown)
            size = len(shown)
            for offset in sorted({-5, -1, 0, 1, size - 1, size, size + 1, 1000}):
                for query, boundary in TEXT_QUERIES:
                    answer, seconds = self.ask(query, boundary, offset)
                    answers += 1
                    errors += answer == ERROR_ANSWER
                    longest = max(longest, seconds)
                    self.check_piece(shown, answer, "%s %s at %d of %r"
                                     % (query, boundary, offset, shown))
                    if query == "at" and boundary.startswith("LINE") and 0 <= offset <= size:
                        self.assertEqual(answer, (shown, 0, size))
                    if query == "at" and boundary == "CHAR" and 0 <= offset < size:
                        self.assertEqual(answer, (shown[offset], offset, offset + 1))
                    if boundary.startswith("WORD") and offset in (-1, size) and query == "at":
                        self.assertEqual(answer, (shown, 0, size))
        print("text queries: %d texts, 8 offsets each (fewer where they meet), %d kinds: "
              "%d answers (%d of them GetStringAtOffset's error), longest %.1f ms"
              % (len(displays()), len(TEXT_QUERIES), answers, errors, longest * 1000))

    def test_2c_random_text_queries_are_answered(self):
        # The same questions at random: random kinds and offsets on the
        # numbers of random keys.
        self.queries_bounded()
        chance = random.Random(18)
        digits = [str(d) for d in range(10)]
        longest = 0.0
        for _ in range(12):
            keys = chance.sample(digits, chance.randint(1, 4))
            keys += chance.choice([[], ["change sign"], ["decimal separator", "5"],
                                   ["exponent", "change sign", "7"], ["divide", "7", "equals"]])
            press(part(BUTTON, "all clear"))
            wait_for(lambda: display_text() == "0", 'the display back at "0"')
            press_keys(*keys)
            pump(0.1)
            shown = display_text()
            for _ in range(25):
                query, boundary = chance.choice(TEXT_QUERIES)
                offset = chance.randint(-3, len(shown) + 3)
                answer, seconds = self.ask(query, boundary, offset)
                longest = max(longest, seconds)
                self.check_piece(shown, answer, "%s %s at %d of %r"
                                 % (query, boundary, offset, shown))
        print("random text queries: 300 answers, longest %.1f ms" % (longest * 1000))

    def test_2d_the_part_under_a_point_is_found(self):
        # As a reader's mouse review finds it: from the window down, at the
        # centre of each part. The background picture, which covers the
        # window, is never what is found.
        window = main_window()
        for wanted_role, name in [(BUTTON, "7"), (BUTTON, "divide"), (BUTTON, "equals"),
                                  (BUTTON, "About.."), (BUTTON, "Exit"), (LABEL, "D")]:
            found = self.under(window, part(wanted_role, name))
            self.assertEqual((role(found), found.get_name()), (wanted_role, name))
        found = self.under(window, display())
        self.assertEqual(role(found), TEXT)
        box = window.get_extents(Atspi.CoordType.SCREEN)
        bare = window.get_component_iface().get_accessible_at_point(
            box.x + 50, box.y + 180, Atspi.CoordType.SCREEN)
        self.assertTrue(bare is None or role(bare) == FRAME, bare and role(bare))

    def queries_bounded(self):
        """From here to the end of the case, each call may take TEXT_QUERY_TIMEOUT."""
        self.text = display().get_text_iface()
        Atspi.set_timeout(int(TEXT_QUERY_TIMEOUT * 1000), int(TIMEOUT * 1000))
        self.addCleanup(Atspi.set_timeout, int(TIMEOUT * 1000), int(TIMEOUT * 1000))

    def show(self, keys, shown):
        press(part(BUTTON, "all clear"))
        wait_for(lambda: display_text() == "0", 'the display back at "0"')
        press_keys(*keys)
        wait_for(lambda: display_text() == shown, "%r on the display" % shown)

    def ask(self, query, boundary, offset):
        """One text query, timed; (text, start, end)."""
        text = self.text
        began = time.monotonic()
        if query == "string":
            # Qt 6.4's bridge has no GetStringAtOffset: it answers at once,
            # with an error, which libatspi raises. Answered all the same.
            try:
                piece = text.get_string_at_offset(offset,
                                                  getattr(Atspi.TextGranularity, boundary))
            except GLib.Error as error:
                return ERROR_ANSWER, time.monotonic() - began
        else:
            ask = {"before": text.get_text_before_offset, "at": text.get_text_at_offset,
                   "after": text.get_text_after_offset}[query]
            piece = ask(offset, getattr(Atspi.TextBoundaryType, boundary))
        return (piece.content, piece.start_offset, piece.end_offset), \
            time.monotonic() - began

    def check_piece(self, shown, answer, what):
        if answer == ERROR_ANSWER:
            self.assertTrue(what.startswith("string"), what)
            return
        text, start, end = answer
        if (start, end) == (-1, -1):
            self.assertEqual(text, "", what)
            return
        self.assertTrue(0 <= start <= end <= len(shown), "%s: %r" % (what, answer))
        self.assertEqual(text, shown[start:end], what)

    def under(self, window, accessible):
        box = accessible.get_extents(Atspi.CoordType.SCREEN)
        found = window.get_component_iface().get_accessible_at_point(
            box.x + box.width // 2, box.y + box.height // 2, Atspi.CoordType.SCREEN)
        self.assertIsNotNone(found, accessible.get_name())
        return found

    def test_3_indicators_follow_the_keys_pressed(self):
        inverse = EXPECTED["inverse_caption"]
        # A power turns the indicator into "Power", inverse mode back into
        # "Inverse": both captions are changed, as well as shown and hidden.
        press_keys("2", "power", "3", "equals")
        wait_for(lambda: display_text() == "8", "2 ^ 3 = on the display")
        press_keys("inverse")
        wait_for(lambda: showing(part(LABEL, inverse)), "the inverse indicator")
        press_keys("inverse")
        wait_for(lambda: not showing(part(LABEL, inverse)), "the inverse indicator gone")

    def test_4_the_error_box_is_an_alert_with_its_message(self):
        press_keys("1", "divide", "0", "equals")
        box = wait_for(lambda: next((w for w in windows() if role(w) == ALERT), None),
                       "the error box")
        texts = [c.get_name() for c in descendants(box) if role(c) == LABEL]
        print("the error box: " + spoken(box) + "; " + "; ".join(texts))
        self.assertEqual(box.get_name(), TITLE)
        self.assertIn(EXPECTED["zero_divide_box"], texts + [box.get_description()])
        ok = next(c for c in descendants(box) if role(c) == BUTTON)
        click_default(ok)
        wait_for(lambda: not any(role(w) == ALERT for w in windows()), "the error box closed")

    def test_5_the_about_window_says_what_its_picture_shows(self):
        press(part(BUTTON, EXPECTED["icons"][2]))
        about = wait_for(lambda: next((w for w in windows()
                                       if w.get_name() == EXPECTED["about_name"]
                                       and showing(w)), None),
                         "the About window")
        print("the About window: " + spoken(about))
        self.assertEqual(about.get_description(), EXPECTED["about_description"])
        ok = next(c for c in descendants(about) if c.get_name() == EXPECTED["ok"])
        self.assertEqual(self.under(about, ok).get_name(), EXPECTED["ok"])
        press(ok)
        wait_for(lambda: not showing(about), "the About window closed")

    def test_6_the_exit_icon_ends_the_program(self):
        press(part(BUTTON, EXPECTED["icons"][0]))
        end = time.monotonic() + TIMEOUT
        while calculator.poll() is None and time.monotonic() < end:
            time.sleep(0.05)
        self.assertEqual(calculator.poll(), 0)

    def test_7_nothing_was_said_on_standard_error(self):
        # After everything above, the program gone: Qt's bridge complains
        # there of events it cannot deliver, which nothing here may send.
        said = session.read_log("scicalc.log")
        self.assertEqual(bridge_complaints(said), [], said)

    def tearDown(self):
        # Nothing of one case may hang the next: a box left open is closed.
        if calculator.poll() is not None:
            return
        for window in windows():
            if role(window) == ALERT and showing(window):
                for c in descendants(window):
                    if role(c) == BUTTON:
                        click_default(c)


def descendants(accessible):
    found = []
    for child in children(accessible):
        found.append(child)
        found.extend(descendants(child))
    return found


if __name__ == "__main__":
    EXPECTED, PROGRAM = read_command_line()
    # Atspi waits this long (ms) for any answer from the program.
    Atspi.set_timeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))
    # warnings=False: the runner keeps the filters set above rather than
    # showing every warning again.
    unittest.main(verbosity=2, warnings=False)
