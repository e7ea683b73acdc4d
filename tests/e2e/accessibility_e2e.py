#!/usr/bin/env python3
"""The real calculator through assistive technology alone: with a private session bus and
the accessibility bus, the controls are found by role and name over AT-SPI, a loan is
typed in through the text interface, 开始计算 is pressed through its action, and the
result's figures are read from the tree. No pointer and no key is used.

usage: accessibility_e2e.py PATH/TO/loancalc
"""

import importlib
import os
import subprocess
import sys
import unittest

from desktop import Desktop, QuickFeed, wait_for

APP = "loancalc"


class ThroughAssistiveTechnology(Desktop):
    FEED = QuickFeed

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=cls.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        cls.procs.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        cls.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The bindings find the accessibility bus through the session bus when they load.
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, DISPLAY=cls.display)
        os.environ.pop("NO_AT_BRIDGE", None)
        cls.atspi = importlib.import_module("pyatspi")
        cls.atspi.Registry.getDesktop(0).childCount  # starts the accessibility bus and its registry
        cls.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        cls.program = cls.start([cls.PROGRAM])

    # ---- the tree -------------------------------------------------------------------
    def app(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == APP:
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
        return [a for a in self.walk(app) if a.getRole() == role and (name is None or a.name == name)]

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

    # ---- the path ----------------------------------------------------------------------
    def test_a_loan_calculated_through_the_tree_alone(self):
        A = self.atspi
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
        self.assertEqual((extents.width, extents.height), (79, 23))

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
        def figures():
            return [f.name for f in self.all_of(A.ROLE_LABEL) if ": " in f.name]
        wait_for(lambda: "还款总额: 1,363,000.00 元" in figures(), 10)
        figures = figures()
        self.assertIn("还款总额: 1,363,000.00 元", figures)
        self.assertIn("贷款总额: 1,000,000.00 元", figures)
        panels = [p.name for p in self.all_of(A.ROLE_PANEL) if p.name.startswith("本息总计")]
        self.assertEqual(panels, ["本息总计（等额本金）"])
        tabs = [t.name for t in self.all_of(A.ROLE_PAGE_TAB)]
        self.assertEqual(len(tabs), 9, tabs)
        self.assertIn("每月本息", tabs, "the result tabs show once the result panel does")


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
