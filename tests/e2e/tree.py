"""The calculator reached through assistive technology: a private session bus with its
accessibility bus, the program started on it, and ways to find, read and use its
objects over AT-SPI."""

import atexit
import importlib
import os
import subprocess

from desktop import Desktop, QuickFeed, stop_all, wait_for

APP = "loancalc"
_bus = []


def accessibility_bus(env):
    """One private session bus for the whole run, with the accessibility bus it starts, and
    the AT-SPI bindings connected to it: the bindings connect once, when they load. The bus
    is started without a display, so that it outlives each test class's X server."""
    if not _bus:
        quiet = {k: v for k, v in env.items() if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=quiet,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        atexit.register(lambda: stop_all([bus]))
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("DISPLAY", None)
        os.environ.pop("NO_AT_BRIDGE", None)
        atspi = importlib.import_module("pyatspi")
        atspi.Registry.getDesktop(0).childCount  # starts the accessibility bus and its registry
        _bus.append(atspi)
    return _bus[0]


class AssistedDesktop(Desktop):
    FEED = QuickFeed

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.atspi = accessibility_bus(cls.env)
        cls.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        cls.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        cls.before_start()
        cls.program = cls.start([cls.PROGRAM])

    @classmethod
    def before_start(cls):
        """What a suite changes in the program's home before it starts."""

    # ---- the tree -------------------------------------------------------------------
    def app(self):
        # The bindings keep what they read and learn of changes from events, which only a
        # main loop would deliver: read everything afresh instead.
        GLib = importlib.import_module("gi.repository.GLib")
        while GLib.MainContext.default().iteration(False):
            pass
        desktop = self.atspi.Registry.getDesktop(0)
        desktop.clearCache()
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == APP:
                a.clearCache()
                return a
        return None

    def walk(self, node):
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child)

    def all_of(self, role, name=None):
        app = self.app()
        if app is None:
            return []
        GLib = importlib.import_module("gi.repository.GLib")
        try:
            return [a for a in self.walk(app) if a.getRole() == role and (name is None or a.name == name)]
        except GLib.GError:
            # An object went away while the tree was read (a panel replaced, a row
            # scrolled out): this reading found nothing; the callers read again.
            return []

    def find(self, role, name, timeout=5):
        found = wait_for(lambda: self.all_of(role, name), timeout)
        self.assertTrue(found, f"{name} ({role}) is in the tree")
        return found[0]

    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertIn("Press", names, f"{accessible.name} has a press action")
        action.doAction(names.index("Press"))

    def text_of(self, accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)

    def set_text(self, accessible, value):
        self.assertTrue(accessible.queryEditableText().setTextContents(value))
