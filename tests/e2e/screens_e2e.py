#!/usr/bin/env python3
"""The calculator on different screens: at the program's scale 1, 1.5 and 2, and on a
desktop with a compositing manager. Each run calculates a loan by pointer and keyboard at
the scaled positions and reads the window's edges off the screen, over a dark desktop.

usage: screens_e2e.py PATH/TO/loancalc
"""

import os
import sys
import unittest

from desktop import X11, Desktop, wait_for
from form import RunningCalculator

# The border's own green is the greenest an edge may be; the key's green, even half
# blended into an edge, is greener.
def bright_green(rgb):
    r, g = rgb >> 16, (rgb >> 8) & 0xFF
    return g - r > 75 and g > 150


DARK = 0x202020
# The title, while the input panel stands alone.
TITLE_TEXT = (225, 18, 352, 40)
# Once the result panel is open: above it, and just outside the input panel's rounded
# corner (inside the window's shape), nothing is drawn; inside it, its page.
SEE_THROUGH, OUTSIDE_CORNER, RESULT_PAGE = (400, 5), (1, 0), (500, 100)
# The input panel's rounded top-left corner, once it has moved left.
CORNER = (0, 0, 10, 10)


class ScreenChecks:
    """The run each screen gets; mixed into a RunningCalculator with its own scale."""
    SCREEN = (1600, 1000)
    ROOT = DARK

    def setUp(self):
        self.find_window()

    def window_box(self, margin):
        x0, y0, x1, y1 = self.screen_box((0, 0, 706, 448))
        return x0 - margin, y0 - margin, x1 + margin, y1 + margin

    def edge_pixels(self, raw):
        """Drawn pixels beside one the desktop shows through, in and just around the
        window: what the window's edges look like."""
        x0, y0, x1, y1 = self.window_box(2)
        edges = []
        for y in range(y0, y1):
            for x in range(x0, x1):
                c = self.pixel(raw, x, y)
                if c != DARK and any(self.pixel(raw, x + dx, y + dy) == DARK
                                     for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))):
                    edges.append((x - self.wx, y - self.wy, c))
        return edges

    def assert_edges_clean(self, raw):
        edges = self.edge_pixels(raw)
        self.assertGreater(len(edges), 1000, "the window's outline is found against the desktop")
        greener = [(x, y, f"{c:06x}") for x, y, c in edges if bright_green(c)]
        self.assertEqual(greener[:10], [], "no edge pixel is greener than the border")

    def test_1_the_window_at_its_scale(self):
        self.assertEqual(self.geometry(self.window)[2:], self.window_size())
        self.assertTrue(wait_for(self.panel_shown, 10), "the input panel is there")

    def test_2_a_loan_calculated_at_the_scaled_positions(self):
        self.first_commercial_loan()
        self.assert_edges_clean(self.screen())


class AtScaleOne(ScreenChecks, RunningCalculator):
    SCALE = 1


class AtScaleOneAndAHalf(ScreenChecks, RunningCalculator):
    SCALE = 1.5


class AtScaleTwo(ScreenChecks, RunningCalculator):
    SCALE = 2

    def test_1_the_window_at_its_scale(self):
        super().test_1_the_window_at_its_scale()
        self.assertEqual(self.window_size(), (1412, 896))
        # Drawn at the screen's resolution, the title's strokes and edges fall within
        # window pixels; a picture drawn at 1 and blown up would repeat each pixel 2 x 2.
        raw = self.screen()
        x0, y0, x1, y1 = self.screen_box(TITLE_TEXT)
        detailed = sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2)
                       if len({self.pixel(raw, x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)}) > 1)
        self.assertGreater(detailed, 50, "the title has detail inside its 2 x 2 blocks")


class Composited(ScreenChecks, RunningCalculator):
    """A compositing manager runs before the calculator starts: edges blend with the
    desktop by their coverage, clicks still pass where nothing is drawn, and the window
    follows the manager going and coming back."""
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        Desktop.setUpClass.__func__(cls)
        cls.compositor = cls.start_compositor()
        cls.program = cls.start([cls.PROGRAM])

    @classmethod
    def start_compositor(cls):
        manager = cls.start(["xcompmgr"])
        x11 = X11(cls.display)
        try:
            if not wait_for(x11.compositing, 5):
                raise RuntimeError("the compositing manager did not start")
        finally:
            x11.close()
        return manager

    def assert_no_green_around(self, raw):
        x0, y0, x1, y1 = self.window_box(20)
        green = [(x - self.wx, y - self.wy) for y in range(y0, y1) for x in range(x0, x1)
                 if bright_green(self.pixel(raw, x, y))]
        self.assertEqual(green[:10], [], "no bright green in or around the window")

    def under_pointer(self, point):
        self.x("xdotool", "mousemove", *map(str, self.on_screen(*point)))
        out = self.x("xdotool", "getmouselocation", "--shell").stdout
        return dict(line.split("=", 1) for line in out.split())["WINDOW"]

    def test_2_a_loan_calculated_at_the_scaled_positions(self):
        super().test_2_a_loan_calculated_at_the_scaled_positions()
        raw = self.screen()
        self.assert_no_green_around(raw)
        type(self).soft_corner = self.region(CORNER, raw)

    def test_3_clicks_pass_where_nothing_is_drawn(self):
        raw = self.screen()
        for point in (SEE_THROUGH, OUTSIDE_CORNER):
            self.assertEqual(self.pixel(raw, *self.on_screen(*point)), DARK, f"the desktop shows at {point}")
            self.assertNotEqual(self.under_pointer(point), self.window, f"the pointer is over the desktop at {point}")
        self.assertEqual(self.under_pointer(RESULT_PAGE), self.window, "the pointer is over the window")

    def test_4_the_window_follows_the_manager(self):
        type(self).compositor.terminate()
        type(self).compositor.wait(5)
        self.assertTrue(self.changes(CORNER, type(self).soft_corner), "the corner turned hard-edged")
        raw = self.screen()
        self.assert_edges_clean(raw)
        for point in (SEE_THROUGH, OUTSIDE_CORNER):
            self.assertNotEqual(self.under_pointer(point), self.window, f"clicks still pass at {point}")

        type(self).compositor = self.start_compositor()
        soft_again = lambda: self.region(CORNER) == type(self).soft_corner
        self.assertTrue(wait_for(soft_again, 3), "a manager coming back softens the corner again")
        self.assert_no_green_around(self.screen())


class CompositedAtScaleTwo(Composited):
    """The same at scale 2, where the input shape is set in the screen's pixels."""
    SCALE = 2


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
