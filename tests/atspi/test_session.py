# SPDX-License-Identifier: GPL-3.0-or-later
"""The private desktop session the screen-reader tests run the calculator in.

What test_screen_reader.py and test_orca.py share: their own folder and
runtime folder, the child processes they start (each logged, each ended
with the test), the X server, the accessibility bus and the bounded waits
on either.

Order matters: TestSession() must be made before the script imports
gi.repository, since libatspi and the bus launcher read the environment it
sets when they start. This module therefore loads nothing of gi at import;
the helpers that need GLib or Atspi load it when first called.
"""

import contextlib
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(message):
    """Tells CTest (SKIP_RETURN_CODE) that the test cannot run here.

    Rather than failing on the first missing piece or passing with nothing
    checked.
    """
    print(message)
    sys.exit(int(os.environ.get("SCICALC_SKIPPED_EXIT_CODE", "77")))


def read_command_line():
    """(expected texts, command that runs scicalc) from the script's arguments.

    The expected texts come from the file the build writes from the string
    table and the key table; in a cross build the program comes after the
    emulator's words that run it on this machine. The arguments are taken
    off sys.argv so that unittest does not read them as its own.
    """
    import json

    if len(sys.argv) < 3:
        sys.exit("usage: %s <expected_texts.json> [emulator...] <scicalc program>"
                 % os.path.basename(sys.argv[0]))
    with open(sys.argv[1], encoding="utf-8") as expected:
        texts = json.load(expected)
    program = sys.argv[2:]
    del sys.argv[1:]
    return texts, program


# What Qt 6.8's accessibility bridge notes on standard error of no doing
# of ours: a reader (Orca 48) asks for an event kind the bridge does not
# know (window:destroy), or after objects of a closed box that are gone;
# a QLabel of Qt's own message box has its text document send text events
# while the box is still being laid out.
QT_OWN_NOTES = ("subscription string not handled", "could not find accessible on path",
                "received text event for invalid interface")


def bridge_complaints(output):
    """The lines of the program's output in which Qt's accessibility bridge
    complains of an event of the program's that it cannot deliver."""
    return [line for line in output.splitlines() if "accessib" in line.lower()
            and not any(note in line.lower() for note in QT_OWN_NOTES)]


def die_with_the_test():
    # Run in the child before it starts its program: should the test itself
    # be killed (a timeout, a client library aborting), what it started
    # goes with it rather than living on.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def pump(seconds=0.0):
    """Lets the client's main loop deliver the events that have arrived."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def name_has_owner(name):
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
        Gio.DBusCallFlags.NONE, 2000, None)
    return reply.unpack()[0]


def children(accessible):
    """Its children on the bus, less those that went away while asked."""
    found = []
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            found.append(child)
    return found


def application_of(pid):
    """The application object on the bus of the process pid, or None."""
    from gi.repository import Atspi

    desktop = Atspi.get_desktop(0)
    for candidate in children(desktop):
        if candidate.get_process_id() == pid:
            return candidate
    return None


class TestSession:
    """A folder of its own for one run, and what the run starts in it.

    Nothing of a desktop this may run in takes part: the client finds the
    accessibility bus through the private D-Bus session alone (libatspi
    would ask the X display named in DISPLAY, or AT_SPI_BUS_ADDRESS,
    first), and the bus keeps its socket in a runtime folder of this run,
    where a bus of another run cannot take its place.
    """

    def __init__(self, prefix, timeout):
        self.timeout = timeout  # seconds for any one thing to happen
        for variable in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS"):
            os.environ.pop(variable, None)
        self.work_dir = tempfile.mkdtemp(prefix=prefix)  # private to this user
        self.log_dir = os.path.join(self.work_dir, "logs")
        os.mkdir(self.log_dir)
        os.environ["XDG_RUNTIME_DIR"] = os.path.join(self.work_dir, "runtime")
        os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
        self.processes = []  # started here, stopped at the end in reverse order

    def log_path(self, log_name):
        return os.path.join(self.log_dir, log_name)

    def read_log(self, log_name):
        """What a child started under log_name has written so far."""
        with open(self.log_path(log_name), "rb") as log:
            return log.read().decode(errors="replace")

    def start(self, args, log_name, **kwargs):
        """Starts a child, its output and errors in the log log_name."""
        with open(self.log_path(log_name), "wb") as log:
            process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                       preexec_fn=die_with_the_test, **kwargs)
        self.processes.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)

    @contextlib.contextmanager
    def stopped_on_failure(self):
        """Stops everything started should the block fail.

        A set-up that fails half-way leaves nothing of its own running.
        """
        try:
            yield
        except BaseException:
            self.stop_all()
            raise

    def remove(self):
        shutil.rmtree(self.work_dir, ignore_errors=True)

    def wait_for(self, condition, what, timeout=None):
        """Polls condition until it gives something true; fails after timeout."""
        from gi.repository import GLib

        end = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            pump()
            try:
                value = condition()
            except GLib.Error:
                value = None  # the object is not there yet, or went away
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.05)

    def start_accessibility_bus(self):
        """Starts the session's AT-SPI bus and waits until it is on D-Bus."""
        self.start([BUS_LAUNCHER, "--launch-immediately"], "bus-launcher.log")
        self.wait_for(lambda: name_has_owner("org.a11y.Bus"), "the accessibility bus")

    def start_x_server(self):
        """Starts an Xvfb server on a free display; the display's name."""
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        end = time.monotonic() + self.timeout
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > end:
                raise AssertionError("Xvfb named no display")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not chunk:
                raise AssertionError("Xvfb ended before naming a display")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()
