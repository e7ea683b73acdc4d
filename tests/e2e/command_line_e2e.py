#!/usr/bin/env python3
"""The program's command line as a user types it: --help and --version print and end
without a display and without a window; a wrong option ends with a message; Qt's own
options still reach Qt.

usage: command_line_e2e.py PATH/TO/loancalc
"""

import os
import subprocess
import sys
import time
import unittest

from desktop import Desktop, QuickFeed, stop_all, wait_for


def without_display(env):
    env = dict(env)
    for key in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(key, None)
    return env


class CommandLine(Desktop):
    FEED = QuickFeed

    def setUp(self):
        self.programs = []

    def tearDown(self):
        stop_all(self.programs)

    def run_program(self, *argv, env=None):
        return subprocess.run([self.PROGRAM, *argv], env=env if env is not None else self.env, capture_output=True,
                              timeout=20)

    def test_help_and_version_need_no_display(self):
        cli = os.path.join(os.path.dirname(self.PROGRAM), "loancalc-cli")
        version = subprocess.run([cli, "--version"], capture_output=True, text=True).stdout.split()[-1]
        self.assertRegex(version, r"^\d+\.\d+")
        bare = without_display(self.env)
        for argv in (["--version"], ["-v"]):
            with self.subTest(argv=argv):
                p = self.run_program(*argv, env=bare)
                self.assertEqual((p.returncode, p.stdout.decode(), p.stderr.decode()), (0, f"loancalc {version}\n", ""))
        for argv in (["--help"], ["-h"], ["--help-all"]):
            with self.subTest(argv=argv):
                p = self.run_program(*argv, env=bare)
                self.assertEqual((p.returncode, p.stderr.decode()), (0, ""))
                text = p.stdout.decode()
                self.assertTrue(text.startswith("Usage: loancalc [options]\n"), text)
                for option in ("--help", "--version"):
                    self.assertIn(option, text)
                self.assertEqual("--platform <name[:options]>" in text, argv == ["--help-all"], text)

    def test_a_wrong_word_ends_with_a_message_and_no_window(self):
        bare = without_display(self.env)
        cases = [(["--bogus"], "bogus"), (["--principal=1000000"], "principal"), (["notes.txt"], "notes.txt"),
                 (["-display"], "-display")]
        for argv, named in cases:
            for env in (bare, self.env):
                with self.subTest(argv=argv, display=env.get("DISPLAY")):
                    p = self.run_program(*argv, env=env)
                    self.assertEqual(p.returncode, 2, p.stderr)
                    self.assertEqual(p.stdout, b"")
                    said = p.stderr.decode()
                    self.assertTrue(said.startswith("loancalc: "), said)
                    self.assertIn(named, said)
        self.assertEqual(self.windows(visible_only=False), [])

    def test_version_on_a_desktop_opens_no_window(self):
        # Even where a window could open, none does; and the calculator can still start after.
        for argv in (["--version"], ["--help"]):
            p = self.run_program(*argv)
            self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(self.windows(visible_only=False), [])
        program = subprocess.Popen([self.PROGRAM], env=self.env, stderr=subprocess.DEVNULL)
        self.programs.append(program)
        self.assertTrue(wait_for(lambda: self.windows(), 10), "the calculator did not start after --version")

    def test_qts_own_options_reach_qt(self):
        # -display with no $DISPLAY at all: the window is on the display named; -name gives
        # it the instance name the window manager sees.
        program = subprocess.Popen([self.PROGRAM, "-display", self.display, "-name", "loancalc-e2e"],
                                   env=without_display(self.env), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.programs.append(program)
        window = wait_for(lambda: self.windows(), 10)
        self.assertTrue(window, "no window on the display -display named")
        named = self.x("xdotool", "search", "--classname", "^loancalc-e2e$").stdout.split()
        self.assertIn(window[0], named, "the window does not carry the -name given")
        self.assertIsNone(program.poll())
        stop_all(self.programs)
        self.assertTrue(wait_for(lambda: not self.windows(visible_only=False), 5))

        # -platform: a calculator no one sees runs, and puts nothing on the X display.
        program = subprocess.Popen([self.PROGRAM, "-platform", "offscreen"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.programs.append(program)
        time.sleep(2)
        self.assertIsNone(program.poll(), "the offscreen calculator ended")
        self.assertEqual(self.windows(visible_only=False), [])


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
