#!/usr/bin/env python3
"""The real calculator through assistive technology alone: with a private session bus and
the accessibility bus, the controls are found by role and name over AT-SPI, a loan is
typed in through the text interface, 开始计算 is pressed through its action, and the
result's figures are read from the tree. No pointer and no key is used.

usage: accessibility_e2e.py PATH/TO/loancalc [SCALE]
"""

import os
import sys
import unittest

from desktop import Desktop, wait_for
from tree import AssistedDesktop


class ThroughAssistiveTechnology(AssistedDesktop):
    # ---- the path ----------------------------------------------------------------------
    def test_a_loan_calculated_through_the_tree_alone(self):
        A = self.atspi
        # The pointer rests in a corner of the screen, away from anything its hover could
        # open over the figures (a help tip covers what lies under it).
        self.x("xdotool", "mousemove", "0", str(self.SCREEN[1] - 1))
        self.assertTrue(wait_for(self.app, 15), "the calculator joined the accessibility bus")
        calculate = self.find(A.ROLE_PUSH_BUTTON, "开始计算", 15)
        tabs = [t.name for t in self.all_of(A.ROLE_PAGE_TAB)]
        self.assertEqual(tabs, ["商业贷款", "公积金贷款", "组合贷款", "税费计算", "提前还款"],
                         "the five input tabs, and no result tab before the result panel shows")
        self.assertTrue(self.find(A.ROLE_PAGE_TAB, "商业贷款").getState().contains(A.STATE_SELECTED))
        for name in ("面积", "单价", "年利率"):
            self.find(A.ROLE_TEXT, name)
        term = self.find(A.ROLE_COMBO_BOX, "贷款期数")
        self.assertEqual(self.text_of(term), "10年(120期)")
        by_area = self.find(A.ROLE_RADIO_BUTTON, "根据面积单价计算")
        by_total = self.find(A.ROLE_RADIO_BUTTON, "根据贷款总额计算")
        self.assertTrue(by_area.getState().contains(A.STATE_CHECKED))

        # The calculator's boxes lie on its window, where the screen shows them.
        extents = calculate.queryComponent().getExtents(A.DESKTOP_COORDS)
        (window,) = self.windows()
        wx, wy, ww, wh = self.geometry(window)
        self.assertTrue(wx <= extents.x and extents.x + extents.width <= wx + ww, extents)
        self.assertTrue(wy <= extents.y and extents.y + extents.height <= wy + wh, extents)
        self.assertEqual((extents.width, extents.height), (round(79 * self.SCALE), round(23 * self.SCALE)))
        # Where the calculator draws the button: stage (312.5, 391) from the window's corner.
        self.assertLessEqual(abs(extents.x - (wx + 312.5 * self.SCALE)), 1, extents)
        self.assertLessEqual(abs(extents.y - (wy + 391 * self.SCALE)), 1, extents)

        self.press(by_total)
        self.assertTrue(wait_for(lambda: by_total.getState().contains(A.STATE_CHECKED), 5))
        total = self.find(A.ROLE_TEXT, "贷款总额")
        self.set_text(total, "1000000")
        self.assertTrue(wait_for(lambda: self.text_of(total) == "1,000,000", 3),
                        f"the amount rule grouped it: {self.text_of(total)!r}")
        rate = self.find(A.ROLE_TEXT, "年利率")
        self.set_text(rate, "7.20")
        self.assertEqual(self.text_of(rate), "7.20")

        self.press(calculate)
        # For a moment after the figures are written the result side is still settling (a
        # figure may drop out of the tree for a frame or two): wait for one read with both.
        wanted = {"还款总额: 1,363,000.00 元", "贷款总额: 1,000,000.00 元"}

        def figures():
            shown = [f.name for f in self.all_of(A.ROLE_LABEL) if ": " in f.name]
            return shown if wanted <= set(shown) else None
        self.assertTrue(wait_for(figures, 10), [f.name for f in self.all_of(A.ROLE_LABEL)])
        panels = [p.name for p in self.all_of(A.ROLE_PANEL) if p.name.startswith("本息总计")]
        self.assertEqual(panels, ["本息总计（等额本金）"])
        tabs = [t.name for t in self.all_of(A.ROLE_PAGE_TAB)]
        self.assertEqual(len(tabs), 9, tabs)
        self.assertIn("每月本息", tabs, "the result tabs show once the result panel does")


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    # A scale runs the same on a screen scaled that much (200 %: the boxes then count the
    # screen's own pixels, where a magnifier looks for them). One scale per run: the
    # bindings stay with the bus they first met.
    if len(sys.argv) > 1:
        ThroughAssistiveTechnology.SCALE = float(sys.argv.pop(1))
        ThroughAssistiveTechnology.SCREEN = (1600, 1000)
    unittest.main(verbosity=2)
