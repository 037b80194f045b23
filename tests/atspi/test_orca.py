#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a real screen reader, Orca, says while the calculator is used.

Run inside a private D-Bus session (dbus-run-session) with the path of the
scicalc program. The test starts the session's AT-SPI bus, an Xvfb server
of its own, the Openbox window manager on it (Orca's mouse review asks the
window manager which window lies under the pointer), Orca with mouse
review on and its debug log, and then the calculator. It works the
calculator with real pointer moves and clicks (XTest, through xdotool) and
reads from Orca's log what Orca spoke: every "SPEECH OUTPUT" line is there
whether or not a speech synthesiser is installed, and none is asked for.

Exit status 77 (reported to CTest as Skipped) when Orca, Openbox or
xdotool is missing, or another Orca of the same user keeps running (Orca
will not start beside one). Every wait is bounded, and everything started is
stopped again.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import warnings

# The session helpers lie beside this script, which CTest runs from the
# build folder; no bytecode of theirs is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_session import (BUS_LAUNCHER, TestSession, application_of,  # noqa: E402
                          bridge_complaints, children, read_command_line, skip)

NEEDED = ["orca", "openbox", "xdotool", "Xvfb"]
TIMEOUT = 30.0  # seconds for any one thing to happen, on a loaded machine too

missing = [tool for tool in NEEDED if shutil.which(tool) is None]
if not os.access(BUS_LAUNCHER, os.X_OK):
    missing.append(BUS_LAUNCHER)
if missing and __name__ == "__main__":
    skip("skipped: missing " + ", ".join(missing))

# Before gi.repository is loaded: libatspi reads the environment this sets.
session = TestSession("scicalc-orca-", TIMEOUT)
work_dir, log_dir = session.work_dir, session.log_dir
wait_for = session.wait_for
# Orca and Openbox keep their settings and caches here, not in the home of
# whoever runs the test.
os.environ["HOME"] = os.path.join(work_dir, "home")
os.mkdir(os.environ["HOME"])
for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
    os.environ.pop(variable, None)

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

PROGRAM = None
TITLE = "scicalc"
ORCA_LOG = os.path.join(log_dir, "orca-debug.log")
EXPECTED = None  # the system's texts, from the file the build writes (expected_texts.json)
# One line of the log per utterance: the text Orca speaks in quotes, then
# whatever it tells of the voice, which each release writes its own way
# (Orca 43 "'7'{...}" or "'7' voice=...", Orca 48 "'7' {...}"). Only the
# quoted text is read; the voice may follow with or without a space.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\{.*\}|\s+voice=\S*)?\s*$", re.MULTILINE)

# Orca itself, unchanged, save that its debug file is written line by line:
# Python would otherwise hold the lines in a buffer of several kilobytes,
# and the test, which waits for each thing said, would wait for the buffer
# instead.
ORCA_LINE_BY_LINE = """
import builtins, runpy, sys
debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def line_by_line(file, mode="r", *args, **kwargs):
    if file == debug_file and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_by_line
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""

app = None
calculator = None
display_name = None


def run(args):
    """A short helper command, itself bounded."""
    return subprocess.run(args, env=dict(os.environ, DISPLAY=display_name), check=True,
                          capture_output=True, timeout=TIMEOUT).stdout.decode()


def window_manager_running():
    """Whether a window manager has named its check window on the root
    window: the property holds a window id, whatever words xprop puts
    around it."""
    try:
        said = run(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"])
    except subprocess.CalledProcessError:
        return False
    return re.search(r"\b0x[0-9a-fA-F]+\b", said) is not None


def other_orca_running():
    """Whether another Orca of this user runs, as Orca itself tells: a
    process of this user that names itself orca, other than those this
    test started."""
    ours = {str(p.pid) for p in session.processes}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if pid in ours or os.stat("/proc/" + pid).st_uid != os.getuid():
                continue
            with open("/proc/%s/comm" % pid, "rb") as file:
                if file.read().strip() == b"orca":
                    return True
        except OSError:
            continue  # gone meanwhile
    return False


def write_orca_settings(prefs_dir):
    # Mouse review on; no speech server (the log is what is read, and no
    # synthesiser is started for it), no braille display to look for.
    settings = {"enableMouseReview": True, "speechServerFactory": "",
                "enableBraille": False, "profile": ["Default", "default"]}
    os.mkdir(prefs_dir)
    with open(os.path.join(prefs_dir, "user-settings.conf"), "w") as file:
        json.dump({"general": settings, "profiles": {"default": settings},
                   "pronunciations": {}, "keybindings": {}}, file)


def spoken():
    """Everything Orca has spoken so far, in order."""
    try:
        with open(ORCA_LOG, "rb") as log:
            text = log.read().decode(errors="replace")
    except FileNotFoundError:
        return []
    return [m.group(1) for m in SPOKEN.finditer(text)]


def speech_after(mark, wanted, what, timeout=TIMEOUT, whole=False):
    """Waits until an utterance after the first `mark` ones contains wanted
    (is wanted, with `whole`)."""
    def found():
        said = spoken()[mark:]
        return [s for s in said if (is_utterance(s, wanted) if whole else wanted in s)] and said
    return wait_for(found, "Orca to say %r (%s)" % (wanted, what), timeout)


def main_window():
    for window in children(app):
        if window.get_name() == TITLE and window.get_role() == Atspi.Role.FRAME:
            return window
    return None


def part(name=None, role=None):
    for candidate in children(main_window()):
        if (name is None or candidate.get_name() == name) and \
                (role is None or candidate.get_role() == role):
            return candidate
    raise AssertionError("no part named %r" % name)


def display():
    return part(role=Atspi.Role.TEXT)


def display_text():
    # Through the Text interface by name: newer libatspi gives Accessible a
    # get_text of its own, which returns the interface rather than the text.
    return Atspi.Text.get_text(display().get_text_iface(), 0, -1)


def role_said(role):
    """The words Orca says for a role (an Atspi.Role), as this release names it.

    Releases name the same role differently: AT-SPI 2.46 calls PUSH_BUTTON
    "push button", 2.56 "button". Orca 48 asks libatspi for the role's
    localized name; Orca 43, whose libatspi has none, speaks ATK's name for
    the role, which is AT-SPI's own name. The test names the role and asks
    for its words as Orca does, rather than keeping one release's.
    """
    localized = getattr(Atspi, "role_get_localized_name", None)
    return localized(role) if localized else Atspi.role_get_name(role)


def is_utterance(said, wanted):
    """Whether said is the utterance wanted, with or without a closing full
    stop: Orca 43 ends "scicalc frame." with one and says a new value bare
    ("7"), Orca 48 the other way round ("scicalc frame", "7.")."""
    def bare(text):
        return text[:-1] if text.endswith(".") else text
    return bare(said) == bare(wanted)


def centre(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


def point_at(accessible):
    x, y = centre(accessible)
    run(["xdotool", "mousemove", str(x), str(y)])


def orca_events(verb, kind):
    """How many events of the kind (e.g. "mouse:button:1r") Orca's event
    manager has queued ("Queueing") or taken from its queue to handle
    ("Dequeued") so far.

    Each is counted by the one line the event manager writes as it queues
    or takes it, in both releases ("EVENT MANAGER: Queueing mouse:button:1r
    ..."). Orca 48 names each event on several lines more (as it hears it,
    gives it a priority, has queued it, is taking it), so a count of every
    line naming the event would count each several times over.
    """
    pattern = re.compile(rb"EVENT MANAGER: %s %s\b" % (verb, re.escape(kind)))
    try:
        with open(ORCA_LOG, "rb") as log:
            return len(pattern.findall(log.read()))
    except FileNotFoundError:
        return 0


def queued(kind):
    return orca_events(b"Queueing", kind)


def dequeued(kind):
    return orca_events(b"Dequeued", kind)


def click(accessible):
    """A left click with a real pointer, each half of it taken in by Orca.

    The accessibility registry, from which Orca hears of the buttons, looks
    at them from time to time; a quick click could slip between two looks,
    and Orca would never hear of it (on a loaded machine it does). The
    button therefore stays down until Orca has queued the press, and the
    release is awaited in the same way.
    """
    x, y = centre(accessible)
    presses, releases = queued(b"mouse:button:1p"), queued(b"mouse:button:1r")
    run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"])
    wait_for(lambda: queued(b"mouse:button:1p") > presses, "Orca to hear the press")
    run(["xdotool", "mouseup", "1"])
    wait_for(lambda: queued(b"mouse:button:1r") > releases, "Orca to hear the release")


def orca_caught_up():
    """Waits until Orca has taken up every button release it has queued.

    Orca handles each button event in turn with everything else; a click
    still waiting in its queue when a window opens makes Orca take that
    window for the active one without a word, and pass over its activation.
    """
    wait_for(lambda: dequeued(b"mouse:button:1r") >= queued(b"mouse:button:1r"),
             "Orca to handle every click's release")


def park_pointer():
    # On the bare background below the keys, where no part is.
    box = main_window().get_extents(Atspi.CoordType.SCREEN)
    run(["xdotool", "mousemove", str(box.x + 8), str(box.y + box.height - 12)])


def press(accessible):
    """What a switch device or a reader's "activate" does: the part's action."""
    action = accessible.get_action_iface()
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    action.do_action(names.index("press"))


def click_keys(*names):
    """Clicks each key, and waits for Orca to speak what the key shows.

    Keys that leave the display as it was ("divide" after "7") are awaited
    through Orca alone.
    """
    said = []
    for name in names:
        key = part(name, Atspi.Role.PUSH_BUTTON)
        # Pointed at first, as a person's hand moves before it clicks, and
        # named by Orca before the click: Orca 48 hears a move that comes
        # with a click only after the click's change of the display, and
        # then leaves out a digit key's name, which the display now shows.
        mark = len(spoken())
        point_at(key)
        said += speech_after(mark, "%s %s" % (name, role_said(Atspi.Role.PUSH_BUTTON)),
                             "the key %r named" % name)
        before = display_text()
        mark = len(spoken())
        click(key)
        orca_caught_up()
        shown = wait_for(display_text, "the display")
        if shown != before:
            # Orca says the display's new name with its role, and its new
            # value on its own: the number a reader hears. Wait for that.
            said += speech_after(mark, shown, "the key %r" % name, whole=True)
        else:
            said += spoken()[mark:]
    return said


heard = {}  # what each case heard, printed at the end for the reader
skipped = None  # why the cases could not run


def start_orca(prefs_dir):
    """Starts Orca and waits for it to come up.

    Orca refuses to start while any other process named orca of this user
    runs, on any display: another run of this test, or a reader in use. It
    is tried again for a while; if the other stays, the test is skipped.
    """
    global skipped
    end = time.monotonic() + 3 * TIMEOUT
    while True:
        # Looked for as Orca starts and again once it has ended: the other
        # may end meanwhile, after Orca has seen it.
        other_at_start = other_orca_running()
        orca = session.start([sys.executable, "-c", ORCA_LINE_BY_LINE, shutil.which("orca"),
                      "-u", prefs_dir, "--debug-file", ORCA_LOG], "orca.log")
        wait_for(lambda: orca.poll() is not None or "Screen reader on" in " ".join(spoken()),
                 "Orca to start")
        if orca.poll() is None:
            return
        # Orca ends at once beside another; anything else is a failure.
        if not (other_at_start or other_orca_running()):
            raise AssertionError("Orca ended at start: " + session.read_log("orca.log"))
        if time.monotonic() > end:
            skipped = "another Orca of this user keeps running"
            raise unittest.SkipTest(skipped)
        time.sleep(1)


def setUpModule():
    global app, calculator, display_name
    with session.stopped_on_failure():
        # The X server first: the accessibility registry, which the bus
        # starts, watches the pointer on the display it is started with, and
        # mouse review hears of the pointer's moves from it alone.
        display_name = session.start_x_server()
        os.environ["DISPLAY"] = display_name
        session.start_accessibility_bus()
        session.start(["openbox", "--sm-disable"], "openbox.log")
        wait_for(window_manager_running, "Openbox to manage the screen")

        prefs_dir = os.path.join(work_dir, "orca")
        write_orca_settings(prefs_dir)
        start_orca(prefs_dir)

        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_QPA_PLATFORM="xcb")
        mark = len(spoken())
        calculator = session.start(PROGRAM, "scicalc.log", env=environment)
        app = wait_for(lambda: application_of(calculator.pid), "the calculator on the bus")
        app.set_cache_mask(Atspi.Cache.NONE)
        wait_for(main_window, "the main window on the bus")
        heard["window activated"] = speech_after(mark, "read only " + role_said(Atspi.Role.TEXT),
                                                 "the window activated")


def tearDownModule():
    session.stop_all()
    for case, said in heard.items():
        print("%s: %s" % (case, " | ".join(said)), file=sys.stderr)
    if os.environ.get("SCICALC_KEEP_ORCA_LOG"):
        print("logs kept in " + log_dir, file=sys.stderr)
    else:
        session.remove()


class OrcaSays(unittest.TestCase):
    # In name order, each on the calculator as the one before left it.

    def test_1_the_window_and_its_display_when_activated(self):
        said = heard["window activated"]
        for wanted in ["%s %s" % (TITLE, role_said(Atspi.Role.FRAME)),
                       "0 read only " + role_said(Atspi.Role.TEXT)]:
            self.assertTrue(any(is_utterance(s, wanted) for s in said), (wanted, said))

    def test_2_the_part_under_the_pointer(self):
        button, text = role_said(Atspi.Role.PUSH_BUTTON), role_said(Atspi.Role.TEXT)
        for name, part_of, wanted in [
                ("pointer on 7", lambda: part("7", Atspi.Role.PUSH_BUTTON), "7 " + button),
                ("pointer on ÷", lambda: part("divide", Atspi.Role.PUSH_BUTTON),
                 "divide " + button),
                ("pointer on the display", display, "0 read only " + text)]:
            park_pointer()
            mark = len(spoken())
            point_at(part_of())
            heard[name] = speech_after(mark, wanted, name)
            self.assertNotIn("filler", " ".join(heard[name]))
        park_pointer()

    def test_3_the_result_of_a_computation_unasked(self):
        heard["7 ÷ 3 ="] = click_keys("7", "divide", "3", "equals")
        self.assertEqual(display_text(), EXPECTED["seven_thirds"])
        self.assertTrue(any(is_utterance(s, EXPECTED["seven_thirds"]) for s in heard["7 ÷ 3 ="]),
                        heard["7 ÷ 3 ="])

    def test_4_the_message_of_the_error_box(self):
        # After equals a digit is appended to the result, which already has
        # all its digits: all clear first.
        click_keys("all clear", "1", "divide", "0")
        # Equals by its action rather than a click. Orca handles a click's
        # release after the window it opened has come up, takes that window
        # for the active one without a word and passes over its activation:
        # all it says is "OK push button." That is Orca's way with any click
        # that opens a window; the activation is what the box gives a
        # reader, and with no click in the way Orca speaks it.
        mark = len(spoken())
        press(part("equals", Atspi.Role.PUSH_BUTTON))
        heard["1 ÷ 0 ="] = speech_after(mark, EXPECTED["zero_divide_box"], "the error box")
        alert = role_said(Atspi.Role.ALERT)
        self.assertTrue(any(alert in s for s in heard["1 ÷ 0 ="]), heard["1 ÷ 0 ="])
        mark = len(spoken())
        run(["xdotool", "key", "Return"])  # its OK button holds the focus
        # Closed is no longer showing: the box is kept, hidden, for the next.
        wait_for(lambda: not any(w.get_role() == Atspi.Role.ALERT
                                 and w.get_state_set().contains(Atspi.StateType.SHOWING)
                                 for w in children(app)),
                 "the error box closed")
        # Orca back in the main window before the next case opens another:
        # a window opened while Orca still handles this one's return is
        # passed over in silence, the one activation obsoleting the other.
        speech_after(mark, "read only " + role_said(Atspi.Role.TEXT), "the main window again")

    def test_5_the_about_window_when_opened(self):
        orca_caught_up()
        mark = len(spoken())
        press(part(EXPECTED["icons"][2], Atspi.Role.PUSH_BUTTON))  # not clicked, as above
        # A frame as the main window is, and named by its role as that one.
        heard["About opened"] = speech_after(
            mark, "%s %s" % (EXPECTED["about_name"], role_said(Atspi.Role.FRAME)),
            "the About window")
        about = wait_for(lambda: next((w for w in children(app) if w.get_name() == EXPECTED["about_name"]
                                       and w.get_state_set().contains(Atspi.StateType.SHOWING)),
                                      None), "the About window on the bus")
        ok = next(c for c in children(about) if c.get_name() == EXPECTED["ok"])
        click(ok)
        wait_for(lambda: not about.get_state_set().contains(Atspi.StateType.SHOWING),
                 "the About window closed")
        orca_caught_up()

    def test_6_nothing_said_on_standard_error(self):
        # All of the above heard by a reader listening to everything: Qt's
        # bridge would complain on standard error of an event it cannot
        # deliver.
        press(part(EXPECTED["icons"][0], Atspi.Role.PUSH_BUTTON))
        wait_for(lambda: calculator.poll() is not None, "the calculator to end")
        said = session.read_log("scicalc.log")
        self.assertEqual(bridge_complaints(said), [], said)


if __name__ == "__main__":
    EXPECTED, PROGRAM = read_command_line()
    Atspi.set_timeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))
    result = unittest.main(verbosity=2, warnings=False, exit=False).result
    if skipped:
        skip("skipped: " + skipped)
    sys.exit(0 if result.wasSuccessful() else 1)
