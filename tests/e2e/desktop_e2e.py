#!/usr/bin/env python3
"""The real calculator on a real X server: what a user meets when starting it.

usage: desktop_e2e.py PATH/TO/loancalc
"""

import http.server
import os
import sys
import time
import unittest

from desktop import FEED_DELAY, Desktop, SlowFeed, wait_for


class StartAndTray(Desktop):
    # ---- the run ----------------------------------------------------------------------
    def test_a_user_meets_the_calculator(self):
        program = self.start([self.PROGRAM])

        # Loading: only the box in the middle of the screen; all else is what lies beneath.
        window = wait_for(lambda: self.windows(), 5)
        self.assertTrue(window, "the window did not appear")
        window = window[0]
        wx, wy, ww, wh = self.geometry(window)
        self.assertEqual((ww, wh), (706, 448))
        self.assertEqual((wx, wy), ((1280 - 706) // 2, (800 - 448) // 2))
        time.sleep(0.5)
        raw = self.screen()
        self.assertNotEqual(self.pixel(raw, wx + 352, wy + 210), 0x000000, "loading box shown")
        for (px, py) in ((100, 100), (300, 20), (352, 150), (352, 300), (600, 400)):
            self.assertEqual(self.pixel(raw, wx + px, wy + py), 0x000000, f"window pixel {px},{py} is see-through")

        # The feed answers: the input panel alone.
        panel = lambda: self.pixel(self.screen(), wx + 420, wy + 45) == 0xECF2DF
        self.assertTrue(wait_for(panel, FEED_DELAY + 6), "the input panel did not appear")
        raw = self.screen()
        self.assertEqual(self.pixel(raw, wx + 350, wy + 0), 0x88BB00)   # the panel's top edge
        self.assertEqual(self.pixel(raw, wx + 420, wy + 45), 0xECF2DF)  # its header
        for (px, py) in ((150, 200), (600, 200), (100, 20), (350, 447)):
            self.assertEqual(self.pixel(raw, wx + px, wy + py), 0x000000, f"window pixel {px},{py} is see-through")
        self.assertTrue(os.path.exists(os.path.join(self.env["XDG_DATA_HOME"], "loancalc", "lvData.json")),
                        "the fetched rates were cached")

        # Dragging by the top strip moves the window; elsewhere it does not.
        self.x("xdotool", "mousemove", str(wx + 300), str(wy + 25))
        self.x("xdotool", "mousedown", "1")
        self.x("xdotool", "mousemove", str(wx + 340), str(wy + 45))
        time.sleep(0.1)
        self.x("xdotool", "mousemove", str(wx + 350), str(wy + 55))
        self.x("xdotool", "mouseup", "1")
        time.sleep(0.3)
        self.assertEqual(self.geometry(window)[:2], (wx + 50, wy + 30))
        wx, wy = wx + 50, wy + 30
        self.x("xdotool", "mousemove", str(wx + 300), str(wy + 200))
        self.x("xdotool", "mousedown", "1")
        self.x("xdotool", "mousemove", str(wx + 340), str(wy + 240))
        self.x("xdotool", "mouseup", "1")
        time.sleep(0.3)
        self.assertEqual(self.geometry(window)[:2], (wx, wy))

        # The close button hides the window; a second start brings it back and ends.
        self.click(wx + 484, wy + 15)
        self.assertTrue(wait_for(lambda: not self.windows(), 3), "close hid the window")
        self.assertIsNone(program.poll())
        second = self.start([self.PROGRAM])
        self.assertEqual(second.wait(10), 0)
        self.assertTrue(wait_for(lambda: self.windows(), 3), "the second start showed the first window")
        self.assertEqual(len(self.windows(visible_only=False)), 1, "still one window")

        self.quit_from_tray(program)

    def test_b_without_the_feed_the_cache_serves(self):
        # The first run cached the feed's lists; now the feed cannot be reached.
        cache = os.path.join(self.env["XDG_DATA_HOME"], "loancalc", "lvData.json")
        self.assertTrue(os.path.exists(cache))
        with open(cache, "rb") as f:
            cached = f.read()
        closed = http.server.HTTPServer(("127.0.0.1", 0), SlowFeed)
        port = closed.server_address[1]
        closed.server_close()
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "loancalc", "settings.ini"), "w") as f:
            f.write(f"[rates]\nfeedHost=http://127.0.0.1:{port}\n")

        program = self.start([self.PROGRAM])
        window = wait_for(lambda: self.windows(), 5)
        self.assertTrue(window, "the window did not appear")
        wx, wy, _, _ = self.geometry(window[0])
        panel = lambda: self.pixel(self.screen(), wx + 420, wy + 45) == 0xECF2DF
        self.assertTrue(wait_for(panel, 6), "the input panel did not appear")
        with open(cache, "rb") as f:
            self.assertEqual(f.read(), cached, "a failed fetch leaves the cache as it was")
        self.quit_from_tray(program)


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
