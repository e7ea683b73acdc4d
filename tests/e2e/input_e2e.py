#!/usr/bin/env python3
"""The calculator as people type into it, through the real window: a click into "0",
full-width digits and the ideographic full stop, regrouping as one types, Enter and
Escape, a combo box by the arrow keys, a rate that survives the month picker, and the
figures and the month table copied to the clipboard and checked against an independent
computation.

usage: input_e2e.py PATH/TO/loancalc
"""

import math
import subprocess
from fractions import Fraction
import sys
import time
import unittest

from desktop import wait_for
from form import AREA, OPEN_SHIFT, PRICE, RunningCalculator

RATE = (380, 286)
TERM = (360, 261)
# Once the result panel is open.
DETAIL_TAB = (422, 37)
PREPAY_TAB = (384, 66)
TQ_RATE, TQ_FIRST_MONTH = (158 + 40, 200), (158, 174)


def equal_principal(loan, rate, months):
    """Every month of an equal-principal loan, exactly: payment, principal, interest, balance."""
    m = Fraction(str(rate)) / 1200
    part, rows, left = Fraction(loan) / months, [], Fraction(loan)
    for _ in range(months):
        interest = left * m
        left -= part
        rows.append((part + interest, part, interest, left))
    return rows


def money(x):
    """To the fen, halves up, grouped."""
    return grouped(math.floor(Fraction(x) * 100 + Fraction(1, 2)))


def grouped(fen):
    return f"{fen // 100:,}.{fen % 100:02d}"


def fen_texts(x):
    """What the calculator may show for an exact amount: rounded to the fen, halves up;
    an amount exactly halfway between two fen may come out either way from its
    floating-point arithmetic."""
    cents = Fraction(x) * 100
    if cents - math.floor(cents) == Fraction(1, 2):
        return {grouped(math.floor(cents)), grouped(math.ceil(cents))}
    return {money(x)}


class Input(RunningCalculator):
    opened = False

    def setUp(self):
        self.find_window()
        if not Input.opened:
            self.assertTrue(wait_for(self.panel_shown, 10), "the input panel is there")

    def at(self, point):
        return (point[0] + OPEN_SHIFT, point[1]) if Input.opened else point

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "60", *keys)
        time.sleep(0.2)

    def clipboard(self):
        return self.x("xclip", "-o", "-selection", "clipboard").stdout

    def put_on_clipboard(self, text):
        # xclip stays behind to serve the clipboard: nothing may wait for its output.
        p = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=self.env)
        p.communicate(text.encode())
        self.procs.append(p)

    def field_text(self, point):
        """What a field shows, read back through the clipboard."""
        self.press(self.at(point))
        self.key("ctrl+a", "ctrl+c")
        return self.clipboard()

    def test_1_a_click_into_zero_then_typing_replaces_it(self):
        self.press(AREA)
        self.x("xdotool", "type", "--delay", "40", "100")
        self.assertEqual(self.field_text(AREA), "100")

    def test_2_full_width_text_and_regrouping(self):
        # Typed as an input method in full-width mode gives it, then pasted.
        self.press(PRICE)
        self.key("ctrl+a", "BackSpace")
        self.x("xdotool", "type", "--delay", "40", "１０００")
        self.assertEqual(self.field_text(PRICE), "1,000")
        self.put_on_clipboard("２００００。５")
        self.press(PRICE)
        self.key("ctrl+a", "ctrl+v")
        self.assertEqual(self.field_text(PRICE), "20,000.5")
        self.press(PRICE)
        self.key("ctrl+a", "BackSpace")
        self.x("xdotool", "type", "--delay", "40", "5000")
        self.assertEqual(self.field_text(PRICE), "5,000")

    def test_3_enter_with_a_field_empty_shows_the_message_and_escape_closes_it(self):
        self.press(RATE)
        self.key("ctrl+a", "BackSpace")
        self.key("Return")
        self.assertTrue(wait_for(self.message_shown, 3), "the message window opened")
        self.key("Escape")
        self.assertTrue(wait_for(lambda: not self.message_shown(), 3), "Escape closed it")

    def test_4_the_term_by_arrow_keys_and_escape_closes_its_list(self):
        self.press(TERM)  # opens the list at the current choice, 10年(120期)
        before = self.region((300, 270, 480, 420))
        self.key("Escape")
        self.assertNotEqual(self.region((300, 270, 480, 420)), before, "the list closed")
        self.key("Down", "Down")  # 12年(144期), as two picks would, with its band's rate
        self.press(RATE)
        self.key("ctrl+a")
        self.x("xdotool", "type", "--delay", "40", "4.9")
        self.key("Return")
        self.assertTrue(wait_for(self.result_panel_open, 5), "Enter calculated")
        Input.opened = True
        time.sleep(1.0)

    def test_5_the_summary_copies_with_independent_figures(self):
        self.key("ctrl+c")
        lines = self.clipboard().splitlines()
        loan, months, rate = 350000, 144, 4.9
        rows = equal_principal(loan, rate, months)
        total = sum(r[0] for r in rows)
        self.assertEqual(lines[0], "本息总计（等额本金）")
        figures = dict(line.split("\t") for line in lines[1:])
        self.assertEqual(figures["贷款总额"], money(loan) + " 元")
        self.assertEqual(figures["贷款期数"], "144.00 月")
        self.assertEqual(figures["还款总额"], money(total) + " 元")
        self.assertEqual(figures["支付利息款"], money(total - loan) + " 元")
        self.assertEqual(figures["首期付款"], money(rows[0][0]) + " 元")

    def test_6_the_month_table_copies_as_tab_separated_rows(self):
        self.press(DETAIL_TAB)
        time.sleep(0.5)
        self.key("ctrl+c")
        lines = self.clipboard().splitlines()
        rows = equal_principal(350000, 4.9, 144)
        self.assertEqual(len(lines), 1 + len(rows))
        self.assertGreater(len(lines[0].split("\t")), 4, "the header's columns")
        for line, figures in zip(lines[1:], rows):
            cells = line.split("\t")[-4:]
            for cell, exact in zip(cells, figures):
                self.assertIn(cell, fen_texts(exact), line)

    def test_7_a_typed_rate_survives_the_month_picker(self):
        self.press(self.at(PREPAY_TAB))
        time.sleep(0.5)
        self.press(TQ_RATE)
        self.key("ctrl+a", "BackSpace")
        self.x("xdotool", "type", "--delay", "40", "4.5")
        self.press(TQ_FIRST_MONTH)
        time.sleep(0.3)
        self.key("Escape")
        self.press(TQ_RATE)
        self.key("ctrl+a", "ctrl+c")
        self.assertEqual(self.clipboard(), "4.5")


if __name__ == "__main__":
    Input.PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
