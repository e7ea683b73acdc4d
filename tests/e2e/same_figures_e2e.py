#!/usr/bin/env python3
"""The window and the tool are one calculator: the same request typed into the window
(through assistive technology) and given to loancalc-cli shows the same figures, and is
refused with the same message. Rates of the shipped document, as both have them with no
feed set.

usage: same_figures_e2e.py PATH/TO/loancalc
"""

import json
import os
import subprocess
import sys
import unittest

from desktop import Desktop, wait_for
from tree import AssistedDesktop


# The prepayment figures: the tool's names and the window's labels.
PREPAYMENT_ROWS = [("scheduledPayment", "原月还款额"), ("paidBefore", "已还款总额"),
                   ("interestPaidBefore", "已还利息额"), ("paidThisMonth", "该月一次还款额"),
                   ("paymentFromNextMonth", "下月起月还款额"), ("interestSaved", "节省利息支出"),
                   ("scheduledLastMonth", "原最后还款期"), ("newLastMonth", "新的最后还款期")]


def reading(text):
    """An amount ("3,113.1", "3,113.10 元") as its number, a month text as it is."""
    plain = text.replace(" 元", "").replace(",", "")
    try:
        return round(float(plain), 2)
    except ValueError:
        return text


class SameFigures(AssistedDesktop):
    @classmethod
    def before_start(cls):
        os.remove(os.path.join(cls.env["XDG_CONFIG_HOME"], "loancalc", "settings.ini"))

    def setUp(self):
        self.assertTrue(wait_for(self.app, 15), "the calculator joined the accessibility bus")
        self.find(self.atspi.ROLE_PUSH_BUTTON, "开始计算", 15)

    def tool(self, *args):
        cli = os.path.join(os.path.dirname(self.PROGRAM), "loancalc-cli")
        env = dict(self.env, LANG="C.UTF-8")
        return subprocess.run([cli, *args], capture_output=True, text=True, env=env, timeout=30)

    def tool_figures(self, *args):
        """The tool's figures by the window's labels: amounts as numbers, months as texts."""
        p = self.tool(*args, "--json")
        self.assertEqual(p.returncode, 0, p.stderr)
        figures = json.loads(p.stdout)["figures"]
        return {label: reading(figures[key]) for key, label in PREPAYMENT_ROWS}

    def window_figures(self, labels):
        """The result side's rows as {label: "figure unit"}, once every label has one."""
        def read():
            shown = {}
            for a in self.all_of(self.atspi.ROLE_LABEL):
                if ": " in a.name:
                    label, value = a.name.split(": ", 1)
                    shown[label] = value
            return shown if all(label in shown for label in labels) else None
        shown = wait_for(read, 10)
        self.assertTrue(shown, [a.name for a in self.all_of(self.atspi.ROLE_LABEL)])
        return shown

    def message(self):
        alert = wait_for(lambda: self.all_of(self.atspi.ROLE_ALERT), 5)
        self.assertTrue(alert, "the message window opened")
        text = alert[0].name or " ".join(a.name for a in self.walk(alert[0]) if a.name)
        ok = next((a for a in self.walk(alert[0]) if a.getRole() == self.atspi.ROLE_PUSH_BUTTON), None)
        if ok is not None:
            self.press(ok)
        return text

    def test_1_a_prepayment(self):
        A = self.atspi
        self.press(self.find(A.ROLE_PAGE_TAB, "提前还款"))
        self.set_text(self.find(A.ROLE_TEXT, "贷款总额"), "1000000")
        self.set_text(self.find(A.ROLE_TEXT, "年利率"), "3.05")
        first = self.text_of(self.find(A.ROLE_COMBO_BOX, "首次还款时间"))
        # Eight years on instead of ten: the picker's first year.
        prepay_field = self.find(A.ROLE_COMBO_BOX, "预计提前还款时间")
        self.press(prepay_field)
        picker = self.find(A.ROLE_DIALOG, "选择月份")
        years = [c for c in self.walk(picker) if c.name.isdigit()]
        self.press(years[0])
        self.press(next(a for a in self.walk(picker) if a.name == "关闭"))
        prepay = self.text_of(prepay_field)
        self.press(self.find(A.ROLE_RADIO_BUTTON, "部分提前还款"))
        self.set_text(self.find(A.ROLE_TEXT, "部分提前还款额"), "200000")
        self.press(self.find(A.ROLE_RADIO_BUTTON, "减少月还款额，还款期不变"))
        self.press(self.find(A.ROLE_PUSH_BUTTON, "开始计算"))

        month = lambda text: text.replace("年", "-").rstrip("月")
        want = self.tool_figures("prepay", "--loan", "1000000", "--months", "120", "--rate", "3.05",
                                 "--first", month(first), "--prepay", month(prepay), "--kind", "partial",
                                 "--amount", "200000", "--handling", "reduce")
        shown = self.window_figures(want)
        self.assertEqual({k: reading(shown[k]) for k in want}, want)
        self.assertGreater(want["节省利息支出"], 0)

    def test_1b_an_equal_principal_prepayment_with_a_penalty_and_the_other_handling(self):
        """On the form of the first test: the method and the penalty changed, the tool's plan
        gives the chosen handling, the other one beside it and the penalty as the window."""
        A = self.atspi
        self.set_text(self.find(A.ROLE_TEXT, "违约金"), "1")
        # Late in a ten-year equal-principal loan less is owed than on equal installments.
        self.set_text(self.find(A.ROLE_TEXT, "部分提前还款额"), "100000")
        method = self.find(A.ROLE_COMBO_BOX, "原还款方式")
        self.press(method)
        item = wait_for(lambda: next((a for a in self.walk(self.app()) if a.name == "等额本金"
                                      and a.getRole() != A.ROLE_COMBO_BOX), None), 5)
        self.assertIsNotNone(item, "the method list offers 等额本金")
        self.press(item)
        self.assertTrue(wait_for(lambda: self.text_of(method) == "等额本金", 5), self.text_of(method))
        first = self.text_of(self.find(A.ROLE_COMBO_BOX, "首次还款时间"))
        prepay = self.text_of(self.find(A.ROLE_COMBO_BOX, "预计提前还款时间"))
        self.press(self.find(A.ROLE_PUSH_BUTTON, "开始计算"))

        month = lambda text: text.replace("年", "-").rstrip("月")
        p = self.tool("prepay", "--loan", "1000000", "--months", "120", "--rate", "3.05", "--first", month(first),
                      "--method", "debj", "--prepay", month(prepay) + ":100000", "--handling", "reduce",
                      "--penalty", "1", "--json")
        self.assertEqual(p.returncode, 0, p.stderr)
        plan = json.loads(p.stdout)
        self.assertFalse(plan["messages"], p.stdout[:400])
        other = "另一种处理方式："
        want = {"原月还款额": plan["figures"]["scheduledPayment"],
                "下月起月还款额": plan["chosen"]["paymentAfter"][0],
                "节省利息支出": plan["chosen"]["interestSaved"],
                "新的最后还款期": plan["chosen"]["newLastMonth"],
                other + "下月起月还款额": plan["other"]["paymentAfter"][0],
                other + "节省利息支出": plan["other"]["interestSaved"],
                other + "新的最后还款期": plan["other"]["newLastMonth"],
                "违约金": plan["chosen"]["penalty"],
                "扣除违约金后节省利息": plan["chosen"]["savedNetOfPenalty"]}
        want = {k: round(v, 2) if isinstance(v, float) or isinstance(v, int) else v for k, v in want.items()}
        shown = wait_for(lambda: (lambda s: s if reading(s.get("违约金", "")) == want["违约金"] else None)(
            self.window_figures(want)), 10)
        self.assertTrue(shown, "the penalty shows")
        self.assertEqual({k: reading(shown[k]) for k in want}, want)
        self.assertEqual(shown["另一种处理方式"], "缩短还款年限")

    def test_1c_a_plan_of_three_prepayments(self):
        """On the form of the test before: two further prepayments added in the plan's list,
        their months picked in the picker that opens above it, the tool given the same three."""
        A = self.atspi
        self.press(self.find(A.ROLE_PUSH_BUTTON, "多次提前还款，共1笔"))
        self.find(A.ROLE_DIALOG, "提前还款计划")
        months = []
        # A new row comes a year after the latest; the ten-year loan ends in two, so the
        # rows go back to the picker's first and second years.
        for n, amount, year_cell in ((2, "50000", 0), (3, "30000", 1)):
            self.press(self.find(A.ROLE_PUSH_BUTTON, "添加一笔"))
            self.set_text(self.find(A.ROLE_TEXT, "第%d笔提前还款额（元）" % n), amount)
            field = self.find(A.ROLE_COMBO_BOX, "第%d笔提前还款时间" % n)
            self.press(field)
            picker = self.find(A.ROLE_DIALOG, "选择月份")
            self.press([c for c in self.walk(picker) if c.name.isdigit()][year_cell])
            self.press(next(a for a in self.walk(picker) if a.name == "关闭"))
            self.find(A.ROLE_DIALOG, "提前还款计划")
            months.append(self.text_of(field))
        handling = self.text_of(self.find(A.ROLE_COMBO_BOX, "第2笔处理方式"))
        self.assertEqual(handling, "减少月供", "a new row takes the form's handling")
        self.press(self.find(A.ROLE_PUSH_BUTTON, "确定"))
        self.find(A.ROLE_PUSH_BUTTON, "多次提前还款，共3笔")
        first = self.text_of(self.find(A.ROLE_COMBO_BOX, "首次还款时间"))
        prepay = self.text_of(self.find(A.ROLE_COMBO_BOX, "预计提前还款时间"))
        self.press(self.find(A.ROLE_PUSH_BUTTON, "开始计算"))

        month = lambda text: text.replace("年", "-").rstrip("月")
        p = self.tool("prepay", "--loan", "1000000", "--months", "120", "--rate", "3.05", "--first", month(first),
                      "--method", "debj", "--prepay", month(prepay) + ":100000",
                      "--prepay", month(months[0]) + ":50000", "--prepay", month(months[1]) + ":30000",
                      "--handling", "reduce", "--penalty", "1", "--json")
        self.assertEqual(p.returncode, 0, p.stderr)
        plan = json.loads(p.stdout)
        self.assertFalse(plan["messages"], p.stdout[:400])
        want = {"下月起月还款额": plan["chosen"]["paymentAfter"][0],
                "节省利息支出": plan["chosen"]["interestSaved"],
                "新的最后还款期": plan["chosen"]["newLastMonth"],
                "违约金": plan["chosen"]["penalty"]}
        want = {k: round(v, 2) if isinstance(v, (int, float)) else v for k, v in want.items()}
        self.assertAlmostEqual(want["违约金"], 1800, places=2)
        shown = wait_for(lambda: (lambda s: s if reading(s.get("违约金", "")) == want["违约金"] else None)(
            self.window_figures(want)), 10)
        self.assertTrue(shown, "the plan's penalty shows: %s" % self.window_figures(want))
        self.assertEqual({k: reading(shown[k]) for k in want}, want)

    def test_2_a_provident_fund_loan_above_the_limit(self):
        A = self.atspi
        self.press(self.find(A.ROLE_PAGE_TAB, "公积金贷款"))
        by_total = self.find(A.ROLE_RADIO_BUTTON, "根据贷款总额计算")
        self.press(by_total)
        self.assertTrue(wait_for(lambda: by_total.getState().contains(A.STATE_CHECKED), 5))
        self.set_text(self.find(A.ROLE_TEXT, "贷款总额"), "600000")
        self.press(self.find(A.ROLE_PUSH_BUTTON, "开始计算"))
        said = self.message()
        p = self.tool("schedule", "--principal", "600000", "--rate", "2.6", "--months", "120", "--fund")
        self.assertEqual(p.returncode, 2)
        self.assertIn("公积金贷款最大限额为50万元!", said)
        self.assertEqual(p.stderr, "loancalc-cli schedule: 公积金贷款最大限额为50万元! (--principal)\n")


if __name__ == "__main__":
    Desktop.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
