#!/usr/bin/env python3
"""The real calculator when things go wrong around it: a rate feed that is down, slow,
talking nonsense or sending too much; a rate cache that is damaged, unreadable or cannot
be written; a settings file full of junk; and a user who presses and types whatever. Each
time the program must come up, stay usable, and keep the last good cache.

usage: faults_e2e.py PATH/TO/loancalc
"""

import http.server
import json
import os
import shutil
import stat
import subprocess
import sys
import time
import unittest

import desktop
from desktop import Desktop, wait_for
from form import AREA, HELP_LINK, OPEN_SHIFT, SUBMIT, Form, orange

SLOW = 10.0
# The feed's whole fetch is given three seconds; the panel must follow soon after, and
# never wait for a feed that answers much later.
TIMEOUT_EARLIEST, TIMEOUT_LATEST = 2.5, 5.0
# The same document with other rates: a cache holding them was written by this fetch.
OTHER_FEED = desktop.FEED.replace(b'lv1="6.12"', b'lv1="5.55"')
NOBODY = 65534


class FaultyFeed(http.server.BaseHTTPRequestHandler):
    mode = "good"

    def do_GET(self):
        mode = FaultyFeed.mode
        try:
            if mode == "slow":
                time.sleep(SLOW)
            if mode == "redirect-loop":
                self.send_response(302)
                self.send_header("Location", self.path)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if mode == "server-error":
                self.send_error(500)
                return
            if mode == "trickle":
                # Answers at once, then sends the body a byte at a time.
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(desktop.FEED)))
                self.end_headers()
                end = time.monotonic() + SLOW
                for byte in desktop.FEED:
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(SLOW / len(desktop.FEED))
                    if time.monotonic() > end:
                        break
                return
            if mode == "garbage":
                body = b"\x89PNG this is { not: xml ]]> at all \x00\xff" * 10
            elif mode == "other":
                body = OTHER_FEED
            elif mode.startswith("oversize"):
                # A valid start, then more than a mebibyte of filler inside the document.
                body = desktop.FEED[:-5] + b"<!--" + b"x" * (1024 * 1024 + 100) + b"-->" + b"</lv>"
            else:
                body = desktop.FEED
            if mode == "oversize-streamed":
                # No length announced: only what is read can tell the size.
                self.protocol_version = "HTTP/1.0"
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.end_headers()
                for i in range(0, len(body), 64 * 1024):
                    self.wfile.write(body[i:i + 64 * 1024])
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the program gave up on us, as it should

    def log_message(self, *args):
        pass


class Faults(Form, Desktop):
    FEED = FaultyFeed

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Permissions mean nothing to root: the program runs as nobody then, so that an
        # unreadable or unwritable file really is one.
        cls.as_user = []
        if os.geteuid() == 0:
            # By its full name, so that a run with a PATH of its own still finds it.
            cls.as_user = [shutil.which("setpriv"), f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
            os.chmod(cls.tmp, 0o755)
        cls.data = os.path.join(cls.env["XDG_DATA_HOME"], "loancalc")
        cls.cache = os.path.join(cls.data, "lvData.json")
        cls.settings = os.path.join(cls.env["XDG_CONFIG_HOME"], "loancalc", "settings.ini")
        with open(cls.settings, "rb") as f:
            cls.good_settings = f.read()
        closed = http.server.HTTPServer(("127.0.0.1", 0), FaultyFeed)
        cls.closed_port = closed.server_address[1]
        closed.server_close()
        cls.good_cache = None

    def setUp(self):
        if Faults.good_cache is None:
            self.fill_cache()
        FaultyFeed.mode = "good"
        self.write(self.settings, self.good_settings)
        if os.path.isdir(self.data):
            os.chmod(self.data, 0o755)
        if os.path.isdir(self.cache):
            shutil.rmtree(self.cache)
        elif os.path.lexists(self.cache) and not os.path.isfile(self.cache):
            os.remove(self.cache)
        if self.good_cache is not None:
            self.write(self.cache, self.good_cache)

    # ---- the program's surroundings ------------------------------------------------------
    @staticmethod
    def write(path, data):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if os.path.exists(path):
            os.chmod(path, 0o644)
        with open(path, "wb") as f:
            f.write(data)

    def feed_down(self):
        self.write(self.settings, f"[rates]\nfeedHost=http://127.0.0.1:{self.closed_port}\n".encode())

    def cached(self):
        with open(self.cache, "rb") as f:
            return f.read()

    def launch(self, env=None):
        """Starts the program and waits for its input panel; returns it and the seconds
        from its window's appearance to the panel."""
        if self.as_user:
            subprocess.run(["chown", "-R", f"{NOBODY}:{NOBODY}", self.tmp], check=True)
        started = time.monotonic()
        program = subprocess.Popen(self.as_user + [self.PROGRAM], env=env or self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.procs.append(program)
        self.find_window(5)
        # The fetch starts as the window is made: timing from its appearance leaves out
        # the time a busy machine takes to load the program.
        mapped = time.monotonic()
        self.assertTrue(wait_for(self.panel_shown, 8), "the input panel appeared")
        shown = time.monotonic()
        if os.environ.get("LOANCALC_E2E_VERBOSE"):
            print(f"\n  window after {mapped - started:.2f} s, panel {shown - mapped:.2f} s later", file=sys.stderr)
        return program, shown - mapped

    def close(self, program):
        """Quits from the tray, which also shows the program still answers."""
        self.quit_from_tray(program)
        with program.stderr:
            why = program.stderr.read().decode(errors="replace")
        if os.environ.get("LOANCALC_E2E_VERBOSE"):
            print(f"\n  stderr: {why.strip()!r}", file=sys.stderr)
        return why

    def starts_and_keeps_the_cache(self, what):
        before = self.cached()
        program, _ = self.launch()
        self.assertEqual(self.cached(), before, f"{what}: the cache is as it was")
        why = self.close(program)
        self.assertEqual(self.cached(), before, f"{what}: the cache is as it was")
        return why

    def calculation_works(self):
        self.first_commercial_loan()

    # ---- the runs ----------------------------------------------------------------------------
    def fill_cache(self):
        """What the program caches from the good feed, which the other runs start from."""
        FaultyFeed.mode = "good"
        program, _ = self.launch()
        self.close(program)
        Faults.good_cache = self.cached()

    def test_0_a_good_fetch_fills_the_cache(self):
        self.assertTrue(json.loads(self.good_cache.decode()), "the cache is a JSON document with rates")
        self.assertIn(b"6.12", self.good_cache, "with the feed's rates")

    def test_1_a_feed_that_is_down_or_talks_nonsense(self):
        self.feed_down()
        why = self.starts_and_keeps_the_cache("closed port")
        self.assertIn("refused", why)
        self.write(self.settings, self.good_settings)
        for mode in ("garbage", "oversize-announced", "oversize-streamed", "redirect-loop", "server-error"):
            with self.subTest(mode):
                FaultyFeed.mode = mode
                why = self.starts_and_keeps_the_cache(mode)
                self.assertTrue(why.strip(), f"{mode}: the reason is told on stderr")

    def test_2_a_slow_feed_gives_way_after_the_time_out(self):
        # Slow to answer, or quick to answer and slow to send: one time-out for both.
        for mode in ("slow", "trickle"):
            with self.subTest(mode):
                FaultyFeed.mode = mode
                before = self.cached()
                program, elapsed = self.launch()
                self.assertGreaterEqual(elapsed, TIMEOUT_EARLIEST, "the loading box waited for the feed")
                self.assertLessEqual(elapsed, TIMEOUT_LATEST, "the loading box gave way after the time-out")
                self.calculation_works()
                self.assertIn("time-out", self.close(program))
                self.assertEqual(self.cached(), before)

    def test_3_a_damaged_cache(self):
        half = self.good_cache[:len(self.good_cache) // 2]
        damaged = {
            "truncated": half,
            "empty": b"",
            # Starts as the real thing, then runs past the size cap.
            "oversize": half + b" " * (1024 * 1024 + 10) + self.good_cache[len(half):],
        }
        for kind, broken in damaged.items():
            with self.subTest(kind):
                self.write(self.cache, broken)
                self.feed_down()
                program, _ = self.launch()
                self.calculation_works()  # on the built-in tables
                self.close(program)
                self.assertEqual(self.cached(), broken, "nothing was written without a fetch")
                # The next good fetch mends it.
                self.write(self.settings, self.good_settings)
                program, _ = self.launch()
                self.close(program)
                self.assertEqual(self.cached(), self.good_cache)

    def test_4_an_unreadable_cache(self):
        for kind in ("mode 000", "a folder", "a FIFO"):
            with self.subTest(kind):
                self.setUp()
                if kind == "mode 000":
                    os.chmod(self.cache, 0)
                    if not self.as_user and os.access(self.cache, os.R_OK):
                        self.skipTest("permissions are not enforced here")
                elif kind == "a folder":
                    os.remove(self.cache)
                    os.makedirs(self.cache)
                else:
                    # Opened for reading, it would wait for a writer that never comes.
                    os.remove(self.cache)
                    os.mkfifo(self.cache)
                self.feed_down()
                program, _ = self.launch()
                self.calculation_works()
                self.close(program)
                # With the feed up the program still starts, whether or not it can put
                # the fresh rates in place.
                self.write(self.settings, self.good_settings)
                program, _ = self.launch()
                self.close(program)
                if kind == "a folder":
                    self.assertTrue(os.path.isdir(self.cache), "the folder was left alone")
                if kind == "a FIFO":
                    self.assertTrue(stat.S_ISFIFO(os.lstat(self.cache).st_mode), "the FIFO was left alone")

    def test_5_an_unwritable_data_folder(self):
        # The fetched rates differ from the cached ones, yet cannot be stored.
        FaultyFeed.mode = "other"
        os.chmod(self.data, 0o555)
        if not self.as_user and os.access(self.data, os.W_OK):
            self.skipTest("permissions are not enforced here")
        program, _ = self.launch()
        self.calculation_works()
        self.close(program)
        self.assertEqual(self.cached(), self.good_cache, "the old cache is kept")
        # Once writable again, the same fetch is stored: the folder was what stopped it.
        os.chmod(self.data, 0o755)
        program, _ = self.launch()
        self.close(program)
        self.assertIn(b"5.55", self.cached())
        # A data home that is a file: no folder can be made in it.
        env = dict(self.env, XDG_DATA_HOME=os.path.join(self.tmp, "not-a-folder"))
        self.write(env["XDG_DATA_HOME"], b"a file")
        program, _ = self.launch(env)
        self.calculation_works()
        self.close(program)

    def test_6_a_settings_file_of_nonsense(self):
        junk = {
            "not a url": b"[rates]\nfeedHost=not a url\n",
            "junk lines": b"junk\n=\n[[[\nfeedHost\n[rates\n]]]=x\n[rates]\nfeedHost==:/\\\\\n\n;;;\n",
            "binary": bytes(range(256)) * 8,
            "binary host": b"[rates]\nfeedHost=http://\xff\xfe\x00\x01:99999999/\n",
        }
        for name, text in junk.items():
            with self.subTest(name):
                self.write(self.settings, text)
                if name == "binary":
                    # No feed host can be read from it: the shipped rates, cached as any
                    # document that was used.
                    program, _ = self.launch()
                    self.close(program)
                    self.assertIn("2025.5.8后".encode(), self.cached(), name)
                    self.write(self.cache, self.good_cache)
                else:
                    self.starts_and_keeps_the_cache(name)

    def test_7_a_user_who_presses_and_types_whatever(self):
        program, _ = self.launch()
        self.calculation_works()
        submit = (SUBMIT[0] + OPEN_SHIFT, SUBMIT[1])
        area = (AREA[0] + OPEN_SHIFT, AREA[1])
        figures = (330, 100, 700, 380)

        # Fifty presses as fast as the pointer goes: the program keeps up and answers.
        self.x("xdotool", "mousemove", str(self.wx + submit[0]), str(self.wy + submit[1]))
        self.x("xdotool", "click", "--repeat", "50", "--delay", "20", "1")
        self.assertIsNone(program.poll(), "alive after fifty presses")
        shown = self.settles(figures, 10)
        self.type_into(area, "80")
        self.press(submit)
        self.assertTrue(self.changes(figures, shown, 5), "a later calculation still shows")

        # Letters and signs typed into the area: only digits stay, and what the field
        # holds still calculates. Pasted, they are refused whole (a paste that lost its
        # signs would be another number): the field stays empty until digits come.
        for way in ("typed", "pasted"):
            with self.subTest(way):
                shown = self.settles(figures)
                self.press(area)
                self.x("xdotool", "key", "ctrl+a", "BackSpace")
                if way == "typed":
                    self.x("xdotool", "type", "--delay", "30", "abc-1e5")
                else:
                    if not shutil.which("xclip"):
                        self.skipTest("xclip is not installed")
                    # In the foreground, so that it is ours to end once pasted.
                    paster = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                              stdin=subprocess.PIPE, env=self.env,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    self.procs.append(paster)
                    paster.stdin.write(b"x1y2-z3")
                    paster.stdin.close()
                    owned = lambda: self.x("xclip", "-o", "-selection", "clipboard").stdout == "x1y2-z3"
                    self.assertTrue(wait_for(owned, 3), "the clipboard holds the text")
                    self.x("xdotool", "key", "ctrl+v")
                    self.addCleanup(paster.terminate)
                    self.press(submit)
                    self.assertTrue(self.message_shown(), "pasted: nothing went in, the area is missing")
                    self.dismiss_message()
                    self.type_into(area, "123")
                self.press(submit)
                self.assertFalse(self.message_shown(), f"{way}: the digits left calculate")
                self.assertTrue(self.changes(figures, shown, 5), f"{way}: the figures follow the area")
                self.assertGreater(self.count(figures, orange), 100)
                self.assertIsNone(program.poll())

        # Twenty nines: the field keeps what it can show; a result or the message.
        shown = self.settles(figures)
        self.type_into(area, "99999999999999999999")
        self.press(submit)
        answered = wait_for(lambda: self.message_shown() or self.region(figures) != shown, 5)
        self.assertTrue(answered, "a result or 请填写完整信息!")
        if self.message_shown():
            self.dismiss_message()
        self.assertIsNone(program.poll(), "alive after twenty nines")
        self.close(program)

    def test_8_a_help_page_nothing_can_open(self):
        """No xdg-open and no browser, or an xdg-open that gives up (it exits 3 when it finds
        no browser): the message window says so, and stderr tells why in one line."""
        for way, script in (("no xdg-open", None), ("xdg-open gives up", "#!/bin/sh\nexit 3\n")):
            with self.subTest(way):
                tools = os.path.join(self.tmp, "bin-" + way.split()[0])
                os.makedirs(tools, exist_ok=True)
                if script:
                    opener = os.path.join(tools, "xdg-open")
                    self.write(opener, script.encode())
                    os.chmod(opener, 0o755)
                env = {k: v for k, v in self.env.items() if k not in ("BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP")}
                env["PATH"] = tools
                program, _ = self.launch(env)
                self.assertFalse(self.message_shown())
                self.press(HELP_LINK)
                self.assertTrue(wait_for(self.message_shown, 5), f"{way}: the message window says so")
                self.dismiss_message()
                self.assertIsNone(program.poll())
                why = self.close(program)
                lines = [line for line in why.splitlines() if "cannot open" in line]
                self.assertEqual(len(lines), 1, why)
                self.assertIn("file://", lines[0])
                self.assertIn("no xdg-open" if script is None else "exited with status 3", lines[0])


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
