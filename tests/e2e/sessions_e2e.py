#!/usr/bin/env python3
"""One calculator per desktop session: the same user on two X displays gets a window on
each, with the user's runtime folder shared by both sessions and without one; a later
start on either display brings back that display's window and says so.

usage: sessions_e2e.py PATH/TO/loancalc
"""

import hashlib
import os
import stat
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import TITLE, Desktop, QuickFeed, stop_all, wait_for

PANEL = 0xECF2DF  # the input panel's header, once the rates have come


class TwoDisplays(Desktop):
    FEED = QuickFeed

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.other = cls.start_x_server()
        # A notification area there too: without one, closing the window ends the program.
        cls.procs.append(subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
             "--SetDockType", "true"], env=dict(cls.env, DISPLAY=cls.other),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.0)  # let it claim its selection

    def setUp(self):
        self.programs = []

    def tearDown(self):
        stop_all(self.programs)

    def env_on(self, display, runtime=True):
        env = dict(self.env, DISPLAY=display)
        if not runtime:
            env.pop("XDG_RUNTIME_DIR")
            # Where the program looks instead: a temporary folder of this test's own, open
            # to all as /tmp is.
            env["TMPDIR"] = os.path.join(self.tmp, "tmp")
            os.makedirs(env["TMPDIR"], exist_ok=True)
            os.chmod(env["TMPDIR"], 0o1777)
        return env

    def start_on(self, display, runtime=True):
        p = subprocess.Popen([self.PROGRAM], env=self.env_on(display, runtime), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        self.programs.append(p)
        return p

    def windows_on(self, display, visible_only=True):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{TITLE}$"]
        env = dict(self.env, DISPLAY=display)
        found = subprocess.run(args, env=env, capture_output=True, text=True).stdout.split()
        sized = []
        for w in found:
            out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], env=env, capture_output=True,
                                 text=True).stdout
            values = dict(line.split("=", 1) for line in out.split() if "=" in line)
            if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == (706, 448):
                sized.append((w, int(values["X"]), int(values["Y"])))
        return sized

    def panel_shown_on(self, display):
        """The calculator's window on `display` has drawn its input panel."""
        windows = self.windows_on(display)
        if len(windows) != 1:
            return False
        _, wx, wy = windows[0]
        raw = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                              "-crop", f"1x1+{wx + 420}+{wy + 45}", "rgb:-"], capture_output=True).stdout
        return len(raw) == 3 and (raw[0] << 16 | raw[1] << 8 | raw[2]) == PANEL

    def second_start(self, display, runtime=True, argv=()):
        """A later start on `display`: its exit status and what it said on standard error."""
        env = self.env_on(display, runtime)
        p = subprocess.run([self.PROGRAM, *argv], env=env, capture_output=True, timeout=20)
        return p.returncode, p.stderr.decode()

    def check_one_calculator_per_display(self, runtime):
        displays = (self.display, self.other)
        first = self.start_on(self.display, runtime)
        self.assertTrue(wait_for(lambda: self.panel_shown_on(self.display), 10),
                        f"no calculator drawn on {self.display}")
        second = self.start_on(self.other, runtime)
        self.assertTrue(wait_for(lambda: self.panel_shown_on(self.other), 10),
                        f"the start on {self.other} showed nothing there while {self.display} had a calculator")
        self.assertIsNone(first.poll())
        self.assertIsNone(second.poll(), f"the start on {self.other} ended")

        for display in displays:
            with self.subTest(display=display):
                status, said = self.second_start(display, runtime)
                self.assertEqual(status, 0, said)
                lines = [line for line in said.splitlines() if line.startswith("loancalc:")]
                self.assertEqual(len(lines), 1, said)
                self.assertIn("already running", lines[0])
                self.assertIn(f"X display {display}", lines[0])
                self.assertEqual(len(self.windows_on(display, visible_only=False)), 1, "still one window there")
        self.assertIsNone(first.poll())
        self.assertIsNone(second.poll())

        # A start that names the display on its command line belongs to that display too,
        # whatever $DISPLAY says; a screen number names the same server.
        status, said = self.second_start(self.display, runtime, ["-display", self.other + ".0"])
        self.assertEqual(status, 0, said)
        self.assertIn(f"X display {self.other}", said)
        for display in displays:
            self.assertEqual(len(self.windows_on(display, visible_only=False)), 1)

    def test_a_shared_runtime_folder(self):
        self.check_one_calculator_per_display(runtime=True)

    def test_no_runtime_folder(self):
        self.check_one_calculator_per_display(runtime=False)
        # The folder in its place is the user's own, and no one else may enter it.
        folder = os.path.join(self.tmp, "tmp", f"loancalc-{os.getuid()}")
        st = os.lstat(folder)
        self.assertTrue(stat.S_ISDIR(st.st_mode))
        self.assertEqual(st.st_uid, os.getuid())
        self.assertEqual(stat.S_IMODE(st.st_mode), 0o700)
        self.assertEqual(len([n for n in os.listdir(folder) if n.endswith(".lock")]), 2, os.listdir(folder))

    def test_a_hidden_window_on_the_other_display_comes_back_there(self):
        first = self.start_on(self.display)
        other = self.start_on(self.other)
        for display in (self.display, self.other):
            self.assertTrue(wait_for(lambda: self.panel_shown_on(display), 10), f"no calculator drawn on {display}")
        # The close button hides the window on the second display only.
        w, wx, wy = self.windows_on(self.other)[0]
        env = dict(self.env, DISPLAY=self.other)
        subprocess.run(["xdotool", "mousemove", str(wx + 484), str(wy + 15), "click", "1"], env=env)
        self.assertTrue(wait_for(lambda: not self.windows_on(self.other), 3), "close hid the window")
        self.assertTrue(self.windows_on(self.display))
        status, said = self.second_start(self.other)
        self.assertEqual(status, 0, said)
        self.assertTrue(wait_for(lambda: self.windows_on(self.other), 3), "the hidden window came back")
        self.assertIsNone(first.poll())
        self.assertIsNone(other.poll())

    def test_a_socket_that_cannot_be_made(self):
        """Something that is no socket where the first start's socket belongs: the first
        says so, and a later start, which cannot reach it, shows a window of its own."""
        key = f"{TITLE}\nX display {self.other}".encode() + b"/" + str(os.getuid()).encode()
        name = "loancalc-" + hashlib.sha256(key).hexdigest()[:16]
        blocked = os.path.join(self.env["XDG_RUNTIME_DIR"], name + ".sock")
        if os.path.exists(blocked):
            os.unlink(blocked)  # the socket a copy stopped by an earlier test left
        os.mkdir(blocked)
        self.addCleanup(os.rmdir, blocked)
        said = []
        for _ in range(2):
            err = tempfile.TemporaryFile()
            said.append(err)
            self.programs.append(subprocess.Popen([self.PROGRAM], env=self.env_on(self.other),
                                                  stdout=subprocess.DEVNULL, stderr=err))
            count = len(said)
            self.assertTrue(wait_for(lambda: len(self.windows_on(self.other)) == count, 15),
                            f"start {count} showed no window of its own")
        for p in self.programs:
            self.assertIsNone(p.poll())
        first, second = (self.read_back(err) for err in said)
        self.assertIn("cannot listen at " + blocked, first)
        self.assertIn("does not answer; showing a window of its own", second)

    @staticmethod
    def read_back(f):
        f.seek(0)
        return f.read().decode()


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
