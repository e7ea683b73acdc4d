#!/usr/bin/env python3
"""The real calculator left alone: with nothing focused and nothing moving it does not
wake at all; with a field focused only its caret's blink wakes it.

usage: idle_e2e.py PATH/TO/loancalc
"""

import os
import sys
import time
import unittest

from desktop import Desktop, QuickFeed, wait_for

# A feed the calculator takes, with an empty note: a note scrolls its ticker every frame.
QUIET_FEED = (b'<?xml version="1.0" encoding="utf-8"?><lv>'
              b'<sy><p start="2007.7.21"><l lv1="7.02" lv2="7.38" lv35="7.20"/></p>'
              b'<p start="2007.8.22"><l lv1="7.20" lv2="7.56" lv35="7.38"/>'
              b'<l lv1="6.12" lv2="6.43" lv35="6.27"/></p></sy>'
              b'<gjj><p start="2007.8.22"><l lv1="4.59" lv2="5.04"/></p></gjj>'
              b'<note title=""/></lv>')
AREA = (358, 190)
WINDOW_SECONDS = 3.0
# The caret blinks every 530 ms: a window of 3 s holds up to 7 blinks, counting one at
# each end. Each blink wakes the process a few times: the blink timer, the event thread
# for the X server's answer to the repaint, the main thread for that answer, and one to
# spare (measured: 3.7 a blink, in 2 threads).
CARET_BLINKS = int(WINDOW_SECONDS * 1000 / 530) + 2
WAKE_UPS_PER_BLINK = 4


class QuietFeed(QuickFeed):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(QUIET_FEED)))
        self.end_headers()
        self.wfile.write(QUIET_FEED)


def switches(pid):
    """Context switches of each of the process's threads so far: each is a wake-up."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                counts[task] = sum(int(line.split(":")[1]) for line in f
                                   if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return counts


def wake_ups_between(before, after):
    # A thread that ended took its count along; one that began counts from zero.
    return sum(n - before.get(tid, 0) for tid, n in after.items())


class Idle(Desktop):
    FEED = QuietFeed

    def measure(self, pid):
        before = switches(pid)
        time.sleep(WINDOW_SECONDS)  # the measured window itself
        return wake_ups_between(before, switches(pid))

    def test_an_idle_window_sleeps_and_a_focused_field_wakes_it_for_its_caret_only(self):
        program = self.start([self.PROGRAM])
        windows = wait_for(lambda: self.windows(), 10)
        self.assertTrue(windows, "the window is there")
        wx, wy, _, _ = self.geometry(windows[0])
        panel = lambda: self.pixel(self.screen(), wx + 420, wy + 45) == 0xECF2DF
        self.assertTrue(wait_for(panel, 10), "the input panel is there")
        # What the start-up left moving (the loading box, the first frames) has stopped
        # once a whole frame period passes without a wake-up.
        self.assertTrue(wait_for(lambda: self.quiet_for(program.pid, 0.1), 5), "the start-up settles")

        idle = self.measure(program.pid)
        self.assertLessEqual(idle, 1, f"{idle} wake-ups in {WINDOW_SECONDS} s with nothing to do")

        self.click(wx + AREA[0], wy + AREA[1])
        self.assertTrue(wait_for(lambda: self.quiet_for(program.pid, 0.1), 5), "the click is handled")
        focused = self.measure(program.pid)
        self.assertGreater(focused, 0, "the caret blinks in the focused field")
        self.assertLessEqual(focused, CARET_BLINKS * WAKE_UPS_PER_BLINK,
                             f"{focused} wake-ups in {WINDOW_SECONDS} s for the caret alone")
        self.quit_from_tray(program)

    @staticmethod
    def quiet_for(pid, seconds):
        before = switches(pid)
        time.sleep(seconds)
        return wake_ups_between(before, switches(pid)) == 0


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
