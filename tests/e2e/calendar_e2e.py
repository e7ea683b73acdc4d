#!/usr/bin/env python3
"""What the calculator takes from the calendar, read through assistive technology on
whatever day the suite runs (`make test-dates` runs it on chosen days): the prepayment
form's two months and its month picker's years, the rate of a month after the newest
period of the shipped rate document, and the months of the repayment table.

usage: calendar_e2e.py PATH/TO/loancalc
"""

import datetime
import os
import sys
import unittest

from desktop import Desktop, wait_for
from tree import AssistedDesktop


def this_month():
    today = datetime.date.today()
    return today.year, today.month


def months_on(month, n):
    year, m = month
    return year + (m - 1 + n) // 12, (m - 1 + n) % 12 + 1


class Calendar(AssistedDesktop):
    @classmethod
    def before_start(cls):
        # No feed: the rates are those of the shipped document, whose newest period began
        # in 2025, so every month the suite runs in lies after it.
        os.remove(os.path.join(cls.env["XDG_CONFIG_HOME"], "loancalc", "settings.ini"))

    def setUp(self):
        # A run may cross midnight at the end of a month: either month is right.
        self.months = {this_month()}
        self.assertTrue(wait_for(self.app, 15), "the calculator joined the accessibility bus")
        self.find(self.atspi.ROLE_PUSH_BUTTON, "开始计算", 15)

    def tearDown(self):
        self.months.add(this_month())

    def the_month(self, text, months, fmt):
        """The month of `months` that `text` shows in format `fmt`, or a failure naming
        what was shown and what was expected."""
        wanted = {fmt.format(y, m): (y, m) for y, m in months}
        self.assertIn(text, wanted, f"shown {text!r}, expected one of {sorted(wanted)}")
        return wanted[text]

    def test_1_the_prepayment_form_counts_from_this_month(self):
        A = self.atspi
        self.press(self.find(A.ROLE_PAGE_TAB, "提前还款"))
        first_field = self.find(A.ROLE_COMBO_BOX, "首次还款时间")
        months = self.months | {this_month()}
        year, month = self.the_month(self.text_of(first_field), months, "{}年{}月")
        prepay_field = self.find(A.ROLE_COMBO_BOX, "预计提前还款时间")
        self.the_month(self.text_of(prepay_field), {(year + 10, month)}, "{}年{}月")

        # The picker opens on the field's year, two years either side of it, with the
        # field's year and month marked.
        self.press(first_field)
        self.find(A.ROLE_DIALOG, "选择月份")
        cells = self.all_of(A.ROLE_PUSH_BUTTON)
        years = [c.name for c in cells if c.name.isdigit()]
        self.assertEqual(years, [str(y) for y in range(year - 2, year + 3)])
        marked = [c.name for c in cells if c.getState().contains(A.STATE_SELECTED)]
        self.assertEqual(marked, [str(year), f"{month}月"])

        # This month lies after the document's newest period (2025.5.20): its
        # preferential rate stands, the long band's for the ten years of the form's term.
        term = self.find(A.ROLE_COMBO_BOX, "贷款期数")
        self.assertEqual(self.text_of(term), "10年(120期)")
        self.press(self.find(A.ROLE_PUSH_BUTTON, f"{month}月"))
        picker = self.find(A.ROLE_DIALOG, "选择月份")
        self.press(next(a for a in self.walk(picker) if a.name == "关闭"))
        rate = self.find(A.ROLE_TEXT, "年利率")
        self.assertTrue(wait_for(lambda: self.text_of(rate) == "3.05", 3),
                        f"the rate of {year}年{month}月 is {self.text_of(rate)!r}, expected 3.05")
        self.the_month(self.text_of(first_field), {(year, month)}, "{}年{}月")

    def test_2_the_repayment_table_begins_this_month(self):
        A = self.atspi
        self.press(self.find(A.ROLE_PAGE_TAB, "商业贷款"))
        by_total = self.find(A.ROLE_RADIO_BUTTON, "根据贷款总额计算")
        self.press(by_total)
        self.assertTrue(wait_for(lambda: by_total.getState().contains(A.STATE_CHECKED), 5))
        self.set_text(self.find(A.ROLE_TEXT, "贷款总额"), "1000000")
        months = self.months | {this_month()}
        self.press(self.find(A.ROLE_PUSH_BUTTON, "开始计算"))
        self.press(self.find(A.ROLE_PAGE_TAB, "每月本息", 10))
        table = self.find(A.ROLE_TABLE, "每月本息", 5)

        def rows():
            # A row reads as its month and its four figures; its cells are in the tree too.
            return [a.name.split()[0] for a in self.walk(table) if a.name and len(a.name.split()) == 5]
        # The table slides its rows in: the top one is in the tree once it has settled.
        starts = {"{}.{:02d}".format(*month) for month in months}
        shown = wait_for(lambda: (lambda r: r if len(r) >= 6 and r[0] in starts else None)(rows()), 5)
        self.assertTrue(shown, f"the table's rows: {rows()}, expected the first of {sorted(starts)}")
        first = self.the_month(shown[0], months, "{}.{:02d}")
        # Month after month from there, into the next year where the window reaches it.
        self.assertEqual(shown, ["{}.{:02d}".format(*months_on(first, i)) for i in range(len(shown))])

if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
