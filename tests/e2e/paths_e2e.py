#!/usr/bin/env python3
"""The calculator's remaining ways of use, each through the pointer and keyboard: a rate
taken from the rate table, the purchase taxes of every kind of purchase, the early
repayment in each of its modes with both month pickers, and the window hidden to the
tray and brought back.

usage: paths_e2e.py PATH/TO/loancalc
"""

import os
import sys
import unittest

from desktop import Desktop, wait_for
from form import OPEN_SHIFT, SUBMIT, RunningCalculator, orange

# The rate field's text, the button right of it, and the table that button opens: its
# close mark and the 1-3 year rate of its second row (6.12 from the test feed).
RATE_TEXT = (300, 277, 415, 295)
RATE_TABLE_BUTTON = (444, 285)
RATE_TABLE_CLOSE = (455, 118, 470, 133)
RATE_CELL = (354, 203)
# Input tabs once the result panel is open: 税费计算 and 提前还款 in the lower row.
TAXES_TAB_BEHIND = (250 + OPEN_SHIFT, 66)
PREPAY_TAB_FRONT = (384 + OPEN_SHIFT, 89)
OPEN_SUBMIT = (SUBMIT[0] + OPEN_SHIFT, SUBMIT[1])
# The taxes form's options.
NEW_HOME, SECOND_HAND = (56, 141), (156, 141)
ORDINARY, NOT_ORDINARY = (56, 257), (156, 257)
BUYER, SELLER = (50, 281), (151, 281)
# The prepayment form: its fields, its two month pickers and its options.
TQ_LOAN = (158, 127)
FIRST_MONTH, FIRST_MONTH_TEXT = (158, 174), (100, 165, 205, 183)
PREPAY_MONTH, PREPAY_MONTH_TEXT = (196, 224), (135, 215, 240, 233)
# The first-month picker opens below its field, the prepayment one above its own.
FIRST_PICKER_JANUARY, FIRST_PICKER_FEBRUARY = (116, 229), (144, 229)
PREPAY_PICKER_FIRST_YEAR, PREPAY_PICKER_JUNE = (119, 171), (249, 200)
OUTSIDE = (250, 390)  # a press here closes a picker
ONCE, PARTIAL, PARTIAL_AMOUNT = (31, 283), (31, 304), (168, 301)
SHORTER_TERM, LOWER_PAYMENT = (88, 348), (88, 370)
# The result side's figures, whichever tab shows them.
RESULTS = (330, 100, 670, 345)
CLOSE_BUTTON = (484 + OPEN_SHIFT, 15)


def greenish(c):
    return ((c >> 8) & 0xFF) > (c >> 16) + 40 and ((c >> 8) & 0xFF) > (c & 0xFF) + 40


class Paths(RunningCalculator):
    def setUp(self):
        self.find_window()
        # The header moves left once the result panel has opened.
        self.assertTrue(wait_for(lambda: self.panel_shown() or self.result_panel_open(), 10),
                        "the input panel is there")

    def tearDown(self):
        shots = os.environ.get("LOANCALC_SHOTS")
        if shots:
            self.x("import", "-window", "root", "-crop", f"706x448+{self.wx}+{self.wy}", "+repage",
                   os.path.join(shots, "paths_" + self._testMethodName + ".png"))

    def calculated(self, what):
        """Presses 开始计算 and returns the result side once it shows new figures."""
        before = self.region(RESULTS)
        self.press(OPEN_SUBMIT)
        self.assertFalse(self.message_shown(), f"{what}: refused with a message")
        self.assertTrue(self.changes(RESULTS, before), f"{what}: the result side changed")
        shown = self.settles(RESULTS)
        self.assertGreater(self.count(RESULTS, orange), 100, f"{what}: figures are shown")
        return shown

    def test_1_a_rate_picked_from_the_rate_table(self):
        table_open = lambda: self.count(RATE_TABLE_CLOSE, greenish) > 20
        self.assertFalse(table_open())
        rate = self.region(RATE_TEXT)
        self.press(RATE_TABLE_BUTTON)
        self.assertTrue(wait_for(table_open, 3), "the rate table opened")
        self.press(RATE_CELL)
        self.assertTrue(wait_for(lambda: not table_open(), 3), "picking a rate closed the table")
        self.assertNotEqual(self.settles(RATE_TEXT), rate, "the picked rate is in the field")
        # The picked rate is what the calculation uses: the result panel opens with figures.
        self.first_commercial_loan()

    def test_2_taxes_for_each_kind_of_purchase(self):
        self.press(TAXES_TAB_BEHIND)
        self.press(NEW_HOME)
        self.press(ORDINARY)
        new_ordinary = self.calculated("一手房 普通")
        self.press(NOT_ORDINARY)
        new_other = self.calculated("一手房 非普通")
        self.press(SECOND_HAND)
        self.press(BUYER)
        buyer_other = self.calculated("二手房 非普通 买方")
        self.press(ORDINARY)
        buyer_ordinary = self.calculated("二手房 普通 买方")
        self.press(SELLER)
        seller_ordinary = self.calculated("二手房 普通 卖方")
        self.press(NOT_ORDINARY)
        seller_other = self.calculated("二手房 非普通 卖方")
        self.assertEqual(len({new_ordinary, new_other, buyer_other, buyer_ordinary, seller_ordinary,
                              seller_other}), 6, "each kind of purchase has figures of its own")

    def test_3_early_repayment_in_each_mode(self):
        self.press(PREPAY_TAB_FRONT)
        self.type_into(TQ_LOAN, "300000")
        # The field starts at the month the test runs in, so one pick may leave it as it
        # was; two different months picked in turn must read differently.
        picked = []
        for cell in (FIRST_PICKER_JANUARY, FIRST_PICKER_FEBRUARY):
            self.press(FIRST_MONTH)
            self.press(cell)
            self.press(OUTSIDE)
            picked.append(self.settles(FIRST_MONTH_TEXT))
        self.assertNotEqual(picked[0], picked[1], "January, then February, picked as the first month")
        prepay = self.region(PREPAY_MONTH_TEXT)
        self.press(PREPAY_MONTH)
        self.press(PREPAY_PICKER_FIRST_YEAR)
        self.press(PREPAY_PICKER_JUNE)
        self.press(OUTSIDE)
        self.assertNotEqual(self.settles(PREPAY_MONTH_TEXT), prepay, "the prepayment month is another one")

        self.press(ONCE)
        whole = self.calculated("一次提前还款")
        self.press(PARTIAL)
        self.type_into(PARTIAL_AMOUNT, "50000")
        self.press(SHORTER_TERM)
        shorter = self.calculated("部分提前还款, 缩短还款年限")
        self.press(LOWER_PAYMENT)
        lower = self.calculated("部分提前还款, 减少月还款额")
        self.assertEqual(len({whole, shorter, lower}), 3, "each mode has figures of its own")

    def test_4_hidden_to_the_tray_and_brought_back(self):
        # The result side and the input tabs: not the fields, where a caret may blink.
        kept = lambda: (self.settles(RESULTS), self.settles((0, 55, 280, 100)))
        shown = kept()
        for restore in ("menu", "left click"):
            self.press(CLOSE_BUTTON)
            self.assertTrue(wait_for(lambda: not self.windows(), 3), "close hid the window")
            self.assertIsNone(self.program.poll(), "hiding keeps the program running")
            icon = wait_for(self.tray_icon, 3)
            self.assertTrue(icon, "the tray icon stays")
            ix, iy, iw, ih = self.geometry(icon)
            if restore == "menu":
                # The menu's first item, 显示界面, shows the window.
                # The menu opens by the icon, over what lay there.
                near = lambda: self.screen()[(iy + ih) * 1280 * 3:(iy + ih + 60) * 1280 * 3]
                under = near()
                self.click(ix + iw // 2, iy + ih // 2, button=3)
                self.assertTrue(wait_for(lambda: near() != under, 3), "the tray menu opened")
                self.x("xdotool", "key", "Down")
                self.x("xdotool", "key", "Return")
            else:
                self.click(ix + iw // 2, iy + ih // 2)
            self.assertTrue(wait_for(lambda: self.windows(), 3), f"the {restore} brought the window back")
            self.assertEqual(self.windows(), [self.window], "the same window, not a new one")
            self.assertEqual(self.geometry(self.window)[:2], (self.wx, self.wy), "where it was")
            self.assertEqual(kept(), shown, "as it was: forms and results kept")
        self.quit_from_tray(self.program)


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
