"""loancalc-cli end to end.

Usage: test_cli.py PATH/TO/loancalc-cli [unittest names...]
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import unittest

CLI = None


def run(*args, env=None):
    full_env = dict(os.environ)
    # The texts carry grouping symbols of the host's language: pin one with "," and ".".
    for var in ("LC_ALL", "LC_MESSAGES", "LANG"):
        full_env.pop(var, None)
    full_env["LANG"] = "zh_CN.UTF-8"
    full_env.update(env or {})
    return subprocess.run([CLI, *args], capture_output=True, env=full_env, timeout=30)


def run_json(*args, env=None):
    p = run(*args, env=env)
    if p.returncode != 0:
        raise AssertionError(f"{args}: exit {p.returncode}: {p.stderr.decode()}")
    return json.loads(p.stdout.decode("utf-8"))


def fen(x):
    return math.floor(x * 100 + 0.5) / 100


# The two schedules computed here in plain double arithmetic, in the defined order of
# operations: the tool must agree to the last bit (and print numbers that read back exactly).
def debj(bj, lv, ys):
    m = lv / 12
    p = bj / ys
    repaid = 0.0
    total_i = 0.0
    rows = []
    for i in range(ys):
        bylx = (bj - repaid) * m
        byhk = p + bylx
        repaid = repaid + p
        dkye = 0 if i == ys - 1 else bj - repaid
        total_i = total_i + bylx
        rows.append([byhk, bylx, p, dkye])
    return [bj, ys, total_i + p * ys, total_i, p + bj * m, (total_i + p * ys) / ys, rows]


def debx(bj, lv, ys):
    m = lv / 12
    a = (bj * m) * (1 + m) ** ys / ((1 + m) ** ys - 1)
    bal = bj
    total_i = 0.0
    rows = []
    for i in range(ys):
        last = i == ys - 1
        if not last:
            bylx = bal * m
            bybj = a - bylx
        else:
            bylx = a - bal
            bybj = bal
        bal = bal - bybj
        total_i = total_i + bylx
        rows.append([a, bylx, bybj, 0 if last else bal])
    return [bj, ys, a * ys, total_i, a, a, rows]


KEYS = ["loan", "months", "total", "interest", "first", "average", "rows"]


class ScheduleTest(unittest.TestCase):
    def test_worked_example(self):
        d = run_json("schedule", "--principal", "120000", "--rate", "6", "--months", "12")
        j, x = d["debj"], d["debx"]
        # The older keys come first, in their order; named fields follow them.
        self.assertEqual(list(j.keys())[:len(KEYS)], KEYS)
        self.assertEqual([fen(j[k]) for k in KEYS[2:6]], [123900, 3900, 10600, 10325])
        self.assertEqual([fen(x[k]) for k in KEYS[2:6]], [123935.66, 3935.66, 10327.97, 10327.97])
        self.assertEqual([fen(v) for v in j["rows"][0]], [10600, 600, 10000, 110000])
        self.assertEqual([fen(v) for v in j["rows"][11]], [10050, 50, 10000, 0])
        self.assertEqual([fen(v) for v in x["rows"][0]], [10327.97, 600, 9727.97, 110272.03])
        self.assertEqual([fen(v) for v in x["rows"][11]], [10327.97, 51.38, 10276.59, 0])

    def test_bit_exact_against_plain_double_arithmetic(self):
        for principal, rate, months in [("1000000", "4.9", 240), ("987654.32", "6.55", 360),
                                        ("350000", "3.25", 1), ("123456.78", "5.94", 97)]:
            with self.subTest(principal=principal, rate=rate, months=months):
                d = run_json("schedule", "--principal", principal, "--rate", rate, "--months", str(months))
                lv = float(rate) / 100
                for name, ref in (("debj", debj), ("debx", debx)):
                    want = ref(float(principal), lv, months)
                    got = [d[name][k] for k in KEYS]
                    self.assertEqual(got[:6], want[:6], name)
                    self.assertEqual(got[6], want[6], name)

    def test_csv(self):
        for method, ref in (("debx", debx), ("debj", debj)):
            with self.subTest(method=method):
                p = run("schedule", "--principal", "120000", "--rate", "6", "--months", "12", "--csv", method)
                self.assertEqual(p.returncode, 0, p.stderr)
                rows = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"))))
                self.assertEqual(rows[0], ["期数", "本月还款", "本月利息", "本月本金", "贷款余额"])
                self.assertEqual(len(rows), 13)
                want = ref(120000.0, 0.06, 12)[6]
                for i, row in enumerate(rows[1:]):
                    self.assertEqual(row, [str(i + 1)] + ["%.2f" % fen(v) for v in want[i]])
        p = run("schedule", "--principal", "120000", "--rate", "6", "--months", "12", "--csv", "debx")
        self.assertEqual(p.stdout.decode().splitlines()[1], "1,10327.97,600.00,9727.97,110272.03")
        self.assertEqual(p.stdout.decode().splitlines()[12], "12,10327.97,51.38,10276.59,0.00")


class ComboTest(unittest.TestCase):
    ARGS = ["combo", "--sy-principal", "120000", "--sy-rate", "6", "--sy-months", "12",
            "--gjj-principal", "60000", "--gjj-rate", "4.5", "--gjj-months", "6"]

    def test_worked_example(self):
        d = run_json(*self.ARGS)
        self.assertEqual(d["debj"]["texts"], [
            ["180,000", "120,000", "60,000"],
            ["184,687.5", "123,900", "60,787.5"],
            ["4,687.5", "3,900", "787.5"],
            ["20,825", "10,600", "10,225"],
            ["20,456.25", "10,325", "10,131.25"],
        ])
        months = d["debj"]["months"]
        self.assertEqual(len(months), 12)
        self.assertEqual(months[0][0], [20825, 825, 20000, 160000])
        self.assertEqual(months[5][0], [20387.5, 387.5, 20000, 60000])
        self.assertEqual(months[5][2][3], 0)
        self.assertEqual(months[6][0], [10300, 300, 10000, 50000])
        for t in months[6:]:
            self.assertIsNone(t[2])
            self.assertEqual(t[0], t[1])

    def test_equal_installment_part_rows_are_the_schedules(self):
        d = run_json(*self.ARGS)["debx"]
        sy = debx(120000.0, 0.06, 12)
        gjj = debx(60000.0, 0.045, 6)
        for i, (c, s, g) in enumerate(d["months"]):
            self.assertEqual(s, sy[6][i])
            self.assertEqual(g, gjj[6][i] if i < 6 else None)
        total = fen(sy[2]) + fen(gjj[2])
        self.assertEqual(d["texts"][1][0].replace(",", ""), ("%.2f" % total).rstrip("0").rstrip("."))


class PrepayTest(unittest.TestCase):
    BASE = ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008-1"]

    def test_worked_example(self):
        cases = [
            (["--kind", "partial", "--amount", "100000", "--handling", "reduce"],
             ["4,046.33", "242,779.79", "177,670.17", "104,046.33", "3,078.26", "70,206.86",
              "2027年12月", "2027年12月", ""]),
            (["--kind", "partial", "--amount", "100000"],  # shorten is the default
             ["4,046.33", "242,779.79", "177,670.17", "104,046.33", "4,052.49", "158,257.25",
              "2027年12月", "2022年7月", ""]),
            (["--kind", "full"],
             ["4,046.33", "242,779.79", "177,670.17", "437,630.19", "0", "290,709.17",
              "2027年12月", "2013年1月", ""]),
        ]
        for extra, want in cases:
            with self.subTest(extra=extra):
                d = run_json(*self.BASE, "--prepay", "2013-1", *extra)
                self.assertEqual((d["result"], d["messages"]), (want, []))

    def test_messages(self):
        d = run_json(*self.BASE, "--prepay", "2007-12", "--kind", "full")
        self.assertEqual((d["result"], d["messages"]), ([""] * 9, ["预计提前还款时间与第一次还款时间有矛盾，请查实!"]))
        d = run_json(*self.BASE, "--prepay", "2013-1", "--kind", "partial", "--amount", "440000")
        self.assertEqual((d["result"], d["messages"]), ([""] * 9, ["您的提前还款额已足够还清所欠贷款！"]))

    def test_partial_amount_defaults_to_zero(self):
        d = run_json(*self.BASE, "--prepay", "2013-1", "--kind", "partial", "--handling", "reduce")
        self.assertEqual(d["result"][3], "4,046.33")

    def test_less_than_one_payment_left(self):
        d = run_json(*self.BASE, "--prepay", "2013-1", "--kind", "partial", "--amount", "428800")
        self.assertEqual(d["result"][4], "2,056.93")
        self.assertEqual(d["result"][7], "2013年2月")


class TaxesTest(unittest.TestCase):
    def test_worked_example(self):
        mortgage = "公积金贷款:100元/套;组合贷款或其它贷款:200元/套"
        d = run_json("taxes", "--area", "100", "--price", "10000")
        self.assertEqual(d["lists"], [
            [15000, 500, 250, 80, mortgage, 25, "5元/本", 15960],
            [55500, 500, 250],
            [30000, 500, 250, 80, mortgage, 25, "5元/本", 30960],
            [15000, 300, 15880],
            [30000, 300, 30880],
        ])
        d = run_json("taxes", "--area", "90", "--price", "10000")
        self.assertEqual(d["lists"][0][:3] + d["lists"][0][7:], [900, 0, 225, 1335])
        self.assertEqual(d["lists"][3], [900, 0, 1480])

    def test_unrounded(self):
        d = run_json("taxes", "--area", "123.45", "--price", "6789.1")
        price = 123.45 * 6789.1
        self.assertEqual(d["lists"][0][0], price * 0.015)
        self.assertEqual(d["lists"][1][0], price * 0.0555)


class FormatTest(unittest.TestCase):
    def test_texts(self):
        d = run_json("format", "0.30000000000000004", "319.99679999999995", "1234567.891", "180000",
                     "0.5", "999", "1000", "-1234")
        self.assertEqual(d, ["0.3", "319.9968", "1,234,567.891", "180,000", "0.5", "999", "1,000", "-1,234"])

    def test_host_language(self):
        self.assertEqual(run_json("format", "1234.5", env={"LANG": "fr"}), ["1.234,5"])
        self.assertEqual(run_json("format", "1234.5", env={"LANG": "fr_FR.UTF-8"}), ["1,234.5"])
        self.assertEqual(run_json("format", "1234.5", env={"LANG": "fr", "LC_MESSAGES": "sv"}), ["1 234.5"])
        self.assertEqual(run_json("format", "1234.5", env={"LANG": "fr", "LC_ALL": "C"}), ["1,234.5"])


class UsageTest(unittest.TestCase):
    def test_errors_exit_2_with_a_message(self):
        cases = [
            ["schedule", "--principal", "1", "--rate", "5", "--months", "12", "--bogus", "1"],
            ["schedule", "--principal", "1", "--rate", "5", "--months"],
            ["schedule", "--principal", "abc", "--rate", "5", "--months", "12"],
            ["schedule", "--principal", "1", "--rate", "5"],
            ["schedule", "--principal", "1", "--rate", "5", "--months", "12.5"],
            ["schedule", "--principal", "-1", "--rate", "5", "--months", "12"],
            ["schedule", "--principal", "1", "--rate", "5", "--months", "1e9"],
            ["schedule", "--principal", "1", "--rate", "5", "--months", "12", "--csv", "both"],
            ["schedule", "--principal", "1", "--rate", "5", "--months", "12", "extra"],
            ["combo", "--sy-principal", "1", "--sy-rate", "5", "--sy-months", "12"],
            ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008-13",
             "--prepay", "2013-1", "--kind", "full"],
            ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008/1",
             "--prepay", "2013-1", "--kind", "full"],
            ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008-1",
             "--prepay", "2013-1", "--kind", "some"],
            ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008-1",
             "--prepay", "2013-1", "--kind", "partial", "--handling", "longer"],
            ["prepay", "--loan", "500000", "--months", "240", "--rate", "7.56", "--first", "2008-1",
             "--prepay", "2013-1"],
            ["taxes", "--area", "100"],
            ["taxes", "--area", "100", "--price", "1e400"],
            ["format"],
            ["format", "12", "twelve"],
            ["format", "nan"],
            ["nosuchcommand"],
        ]
        for args in cases:
            with self.subTest(args=args):
                p = run(*args)
                self.assertEqual(p.returncode, 2)
                self.assertEqual(p.stdout, b"")
                self.assertNotEqual(p.stderr.strip(), b"")


def refused(testcase, args, option):
    """The tool refuses `args` with exit status 2, prints nothing and names `option`."""
    p = run(*args)
    testcase.assertEqual(p.returncode, 2, p.stdout[:200])
    testcase.assertEqual(p.stdout, b"")
    testcase.assertIn(option.encode(), p.stderr)


SCHEDULE = ["schedule", "--principal", "120000", "--rate", "6", "--months", "12"]
COMBO = ComboTest.ARGS
PREPAY = PrepayTest.BASE + ["--prepay", "2013-1", "--kind", "full"]


def replaced(args, option, value):
    out = list(args)
    out[out.index(option) + 1] = value
    return out


class RefusalTest(unittest.TestCase):
    """What the calculator's own checks refuse (zero amounts, rates and terms; terms in
    whole months), and results that are not finite, exit 2 with the option named."""

    def test_zero_amounts_rates_and_terms(self):
        cases = [(SCHEDULE, o) for o in ("--principal", "--rate", "--months")]
        cases += [(COMBO, o) for o in ("--sy-principal", "--sy-rate", "--sy-months",
                                       "--gjj-principal", "--gjj-rate", "--gjj-months")]
        cases += [(PREPAY, o) for o in ("--loan", "--rate", "--months")]
        for args, option in cases:
            for value in ("0", "0.0", "-0"):
                with self.subTest(command=args[0], option=option, value=value):
                    refused(self, replaced(args, option, value), option)

    def test_missing_amounts_rates_and_terms(self):
        for args in (SCHEDULE, COMBO, PREPAY):
            for option in [a for a in args if a.startswith("--") and a not in ("--first", "--prepay", "--kind")]:
                with self.subTest(command=args[0], option=option):
                    i = args.index(option)
                    refused(self, args[:i] + args[i + 2:], option)

    def test_terms_are_whole_months(self):
        for args, option in ((SCHEDULE, "--months"), (COMBO, "--gjj-months"), (PREPAY, "--months")):
            for value in ("12.5", "1e-3", "100001"):
                with self.subTest(command=args[0], value=value):
                    refused(self, replaced(args, option, value), option)

    def test_results_that_are_not_finite(self):
        cases = [
            replaced(SCHEDULE, "--rate", "1e-300"),  # (1 + m)^n rounds to 1
            replaced(SCHEDULE, "--rate", "1e300"),
            replaced(SCHEDULE, "--principal", "1e308") + ["--csv", "debj"],  # fen rounding overflows
            replaced(COMBO, "--sy-principal", "1e308"),
            replaced(COMBO, "--gjj-rate", "1e-300"),
            replaced(PREPAY, "--rate", "1e-300"),
            replaced(PREPAY, "--loan", "1e308"),
            ["taxes", "--area", "1e300", "--price", "1e300"],
        ]
        for args in cases:
            with self.subTest(args=args):
                refused(self, args, "no finite result for")

    def test_never_null_nan_or_infinity_with_exit_0(self):
        # Extreme but accepted inputs: each run either prints only finite figures or is refused.
        runs = []
        for principal in ("0.01", "1e15", "1e300"):
            for rate in ("1e-300", "1e-9", "0.01", "6", "1e6"):
                for months in ("1", "360"):
                    runs.append(["schedule", "--principal", principal, "--rate", rate, "--months", months])
                    runs.append(["prepay", "--loan", principal, "--months", months, "--rate", rate,
                                 "--first", "2008-1", "--prepay", "2008-1", "--kind", "partial", "--amount", "0.01"])
            runs.append(replaced(replaced(COMBO, "--sy-principal", principal), "--gjj-principal", principal))
        runs.append(["schedule", "--principal", "1e300", "--rate", "1e6", "--months", "100000", "--csv", "debx"])
        for args in runs:
            with self.subTest(args=args):
                p = run(*args)
                self.assertIn(p.returncode, (0, 2))
                if p.returncode == 2:
                    self.assertEqual(p.stdout, b"")
                elif "--csv" in args:
                    for row in list(csv.reader(io.StringIO(p.stdout.decode())))[1:]:
                        for cell in row:
                            self.assertTrue(math.isfinite(float(cell)), row)
                else:
                    self.assert_only_finite_figures(json.loads(p.stdout, parse_constant=float), args[0])

    def assert_only_finite_figures(self, value, command, path=()):
        """Numbers finite, figure texts not Infinity; null only for a combination's part
        after the end of its term (an absent row, not a figure)."""
        if isinstance(value, dict):
            for key, item in value.items():
                self.assert_only_finite_figures(item, command, path + (key,))
        elif isinstance(value, list):
            for i, item in enumerate(value):
                self.assert_only_finite_figures(item, command, path + (i,))
        elif value is None:
            self.assertTrue(command == "combo" and len(path) == 4 and path[1] == "months" and path[3] in (1, 2), path)
        elif isinstance(value, float):
            self.assertTrue(math.isfinite(value), path)
        elif isinstance(value, str):
            self.assertNotIn(value, ("Infinity", "-Infinity", "NaN"), path)


if __name__ == "__main__":
    CLI = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=1)
