#!/usr/bin/env python3
"""The real calculator used as a person uses it: every kind of calculation typed and
clicked in, the result side read off the screen, and the window's shape along the way.

usage: calculate_e2e.py PATH/TO/loancalc
"""

import os
import sys
import time
import unittest

from desktop import Desktop, wait_for
from form import AREA, OPEN_SHIFT, PRICE, RESULT_PANEL, SUBMIT, SUMMARY_FIGURES, RunningCalculator, orange

# Where things are, in window pixels (see form.py for the ones every suite uses).
# Input tabs: the row of the selected tab stands in front (y 87), the other behind (y 66).
INPUT_TABS_X = {1: 250, 2: 339, 3: 428, 4: 250, 5: 384}
# Result tabs, once the result panel is open.
RESULT_TABS = {1: (333, 37), 2: (422, 37), 3: (511, 37), 4: (600, 37)}
# The commercial form's term list (before the result panel opens).
TERM_ARROW = (408, 261)
# Its term list scrolled to the end: 20年(240期) is the third row from the bottom.
TERM_20_YEARS = (360, 361)
# The loan summary's equal-installment option.
SUMMARY_DEBX = (460, 133)
# The detail table: its first-column toggle, its expand-all box and its rows.
TABLE_TOGGLE, TABLE_EXPAND_ALL = (333, 73), (311, 74)
TABLE_ROWS = (310, 90, 670, 380)
# Measured with the result panel open: the combination form's two amounts,
ZH_COMMERCIAL, ZH_PROVIDENT = (168, 152), (168, 244)
# the taxes form's area and its 二手房 option, the prepayment form's fields,
SF_AREA, SF_SECOND_HAND = (143, 181), (156, 141)
TQ_LOAN, TQ_FIRST_MONTH, TQ_PREPAY_MONTH = (158, 127), (158, 174), (196, 224)
TQ_PARTIAL, TQ_PARTIAL_AMOUNT = (31, 304), (168, 301)
# and January in the month picker under the first month field.
PICKER_JANUARY = (116, 229)


class Calculate(RunningCalculator):
    def setUp(self):
        self.find_window()
        if not Calculate.opened:
            self.assertTrue(wait_for(self.panel_shown, 10), "the input panel is there")

    def tearDown(self):
        # For a person to look at what each step left on the screen.
        shots = os.environ.get("LOANCALC_SHOTS")
        if shots:
            self.x("import", "-window", "root", "-crop", f"706x448+{self.wx}+{self.wy}", "+repage",
                   os.path.join(shots, self._testMethodName + ".png"))

    # What the previous steps left: the result panel open, the tab row in front.
    opened = False
    first_row_in_front = True

    # ---- using it -----------------------------------------------------------------------
    def at(self, point):
        """A point of the input side measured before the result panel opened: the input
        panel has moved left since."""
        x, y = point
        return (x + (OPEN_SHIFT if Calculate.opened else 0), y)

    def input_tab(self, n):
        in_first_row = n <= 3
        y = 87 if in_first_row == Calculate.first_row_in_front else 66
        self.press(self.at((INPUT_TABS_X[n], y)))
        Calculate.first_row_in_front = in_first_row

    def calculate(self):
        self.press(self.at(SUBMIT))

    # ---- the runs, in order ---------------------------------------------------------------
    def test_1_a_commercial_loan_opens_the_result_panel(self):
        raw = self.screen()
        self.assertEqual(self.pixel(raw, self.wx + RESULT_PANEL[0], self.wy + RESULT_PANEL[1]), 0x000000,
                         "the result panel is closed: the desktop shows through")
        self.type_into(self.at(AREA), "100")
        self.type_into(self.at(PRICE), "5000")
        self.press(self.at(TERM_ARROW))
        for _ in range(30):
            self.press((360, 340), button=5)
        self.press(self.at(TERM_20_YEARS))
        self.calculate()
        Calculate.opened = True
        self.assertTrue(wait_for(self.result_panel_open, 5), "the result panel slid open")
        self.assertEqual(self.geometry(self.window)[2:], (706, 448))
        figures = lambda: self.count(SUMMARY_FIGURES, orange) > 100
        self.assertTrue(wait_for(figures, 3), "the orange figures of the summary are shown")

    def test_2_switching_the_method_and_reading_the_table(self):
        before = self.region(SUMMARY_FIGURES)
        self.press(SUMMARY_DEBX)
        self.assertTrue(self.changes(SUMMARY_FIGURES, before), "equal installment shows other figures")

        self.press(RESULT_TABS[2])
        tinted = lambda: self.count(TABLE_ROWS, lambda c: c == 0xFFF1D9) > 200
        self.assertTrue(wait_for(tinted, 3), "the detail table shows its striped rows")
        rows = self.region(TABLE_ROWS)
        self.press((450, 250), button=5)
        self.assertTrue(self.changes(TABLE_ROWS, rows), "the wheel scrolls the table")
        rows = self.region(TABLE_ROWS)
        self.press(TABLE_TOGGLE)
        self.assertTrue(self.changes(TABLE_ROWS, rows), "the toggle turns months into periods")

    def test_3_a_provident_fund_loan_over_the_limit_is_refused(self):
        self.press(RESULT_TABS[1])
        figures = lambda: self.count(SUMMARY_FIGURES, orange) > 100
        self.assertTrue(wait_for(figures, 3), "the last loan's figures are there")
        self.press(RESULT_TABS[2])
        self.input_tab(2)
        self.type_into(self.at(AREA), "100")
        self.type_into(self.at(PRICE), "10000")
        self.calculate()
        self.assertTrue(wait_for(self.message_shown, 3), "the limit is reported in the message window")
        self.dismiss_message()
        # The summary is made anew before the request is checked: the refusal leaves it
        # empty, on the tab 本息总计.
        empty = lambda: self.count(SUMMARY_FIGURES, orange) == 0
        self.assertTrue(wait_for(empty, 3), "a refused request leaves an empty summary")
        self.assertGreater(self.count((300, 28, 370, 48), orange), 10, "本息总计 is selected again")

    def test_4_a_combination_loan_with_its_months_opened(self):
        self.input_tab(3)
        self.type_into(ZH_COMMERCIAL, "700000")
        self.type_into(ZH_PROVIDENT, "500000")
        self.calculate()
        figures = lambda: self.count((330, 150, 700, 380), orange) > 300
        self.assertTrue(wait_for(figures, 3), "the combination summary shows its figures")
        self.press(RESULT_TABS[2])
        time.sleep(0.3)
        rows = self.region(TABLE_ROWS)
        self.press(TABLE_EXPAND_ALL)
        self.assertTrue(self.changes(TABLE_ROWS, rows), "expand-all opens every month")

    def test_5_taxes_for_a_second_hand_home(self):
        self.input_tab(4)
        red = lambda: self.count((480, 28, 550, 48), orange) > 10
        self.assertTrue(wait_for(red, 3), "the taxes tab of the result side is selected")
        self.press(SF_SECOND_HAND)
        self.type_into(SF_AREA, "90")
        before = self.region((330, 100, 700, 380))
        self.calculate()
        self.assertTrue(self.changes((330, 100, 700, 380), before), "the tax panel shows the second-hand figures")
        self.assertGreater(self.count((330, 100, 700, 380), orange), 100)

    def test_6_an_early_repayment_with_a_month_picked(self):
        self.input_tab(5)
        self.type_into(TQ_LOAN, "300000")
        form = (5, 100, 280, 390)
        before = self.region(form)
        self.press(TQ_FIRST_MONTH)
        self.assertTrue(self.changes(form, before), "the month picker opened")
        self.press(PICKER_JANUARY)
        self.press((250, 390))  # a press outside closes it
        self.press(TQ_PARTIAL)
        self.type_into(TQ_PARTIAL_AMOUNT, "50000")
        before = self.region((330, 100, 700, 380))
        self.calculate()
        self.assertTrue(self.changes((330, 100, 700, 380), before), "the prepayment figures are shown")
        self.assertGreater(self.count((330, 100, 700, 380), orange), 100)

    def test_7_an_empty_field_is_refused(self):
        self.input_tab(1)
        self.press(RESULT_TABS[1])
        figures = lambda: self.count((330, 100, 700, 380), orange) > 100
        self.assertTrue(wait_for(figures, 3), "the combination's figures are there")
        self.type_into(self.at(AREA), "")
        self.calculate()
        self.assertTrue(wait_for(self.message_shown, 3), "请填写完整信息! is shown")
        self.dismiss_message()
        empty = lambda: self.count((330, 100, 700, 380), orange) == 0
        self.assertTrue(wait_for(empty, 3), "an empty loan summary in place of the combination's")


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
