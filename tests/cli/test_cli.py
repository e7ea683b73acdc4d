"""loancalc-cli end to end.

Usage: test_cli.py PATH/TO/loancalc-cli [unittest names...]
"""
import csv
import io
import json
import math
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import unittest

import jsonschema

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
             ["4,046.33", "242,779.79", "177,670.17", "104,046.33", "3,113.1", "67,047.97",
              "2027年12月", "2027年12月", ""]),
            (["--kind", "partial", "--amount", "100000"],  # shorten is the default
             ["4,046.33", "242,779.79", "177,670.17", "104,046.33", "4,038.45", "151,794.83",
              "2027年12月", "2022年10月", ""]),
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
        # Short of the payoff (437,630.19) by 4,783.86 after the month's 4,046.33: in one
        # month that would be 4,814.00, above the payment kept, so two months of 2,414.56.
        d = run_json(*self.BASE, "--prepay", "2013-1", "--kind", "partial", "--amount", "428800")
        self.assertEqual((d["result"][4], d["result"][7]), ("2,414.56", "2013年3月"))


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
        # 90 m² is a small home: deed tax 1 % of 900,000, no stamp duty.
        self.assertEqual(d["lists"][0][:3] + d["lists"][0][7:], [9000, 0, 225, 9435])
        self.assertEqual(d["lists"][3], [9000, 0, 9580])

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
PREPAY_PLAN = PrepayTest.BASE + ["--prepay", "2013-1:100000:reduce", "--prepay", "2015-6:payoff", "--method", "debj"]


def replaced(args, option, value):
    out = list(args)
    out[out.index(option) + 1] = value
    return out


class WindowRefusalTest(unittest.TestCase):
    """What the window's forms refuse, the tool refuses with the window's message and
    exit status 2: the provident-fund limit of the settings file, an empty or zero field."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="loancalc-cli-limit-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.env = {"XDG_CONFIG_HOME": self.home, "XDG_DATA_HOME": self.home}

    def limit(self, yuan):
        os.makedirs(os.path.join(self.home, "loancalc"), exist_ok=True)
        with open(os.path.join(self.home, "loancalc", "settings.ini"), "w") as f:
            f.write(f"[limits]\nprovidentFund={yuan}\n")

    def test_the_same_refusals_as_the_window(self):
        fund = ["schedule", "--principal", "600000", "--rate", "2.6", "--months", "240"]
        combo = ["combo", "--sy-principal", "1000000", "--sy-rate", "3.05", "--sy-months", "360",
                 "--gjj-principal", "900000", "--gjj-rate", "2.6", "--gjj-months", "360"]
        cases = [
            (fund + ["--fund"], None, "公积金贷款最大限额为50万元! (--principal)"),
            (fund, None, None),  # a commercial loan has no limit
            (combo, None, "公积金贷款最大限额为50万元! (--gjj-principal)"),
            (combo, 1200000, None),  # the city's own limit
            (fund + ["--fund"], 550000, "公积金贷款最大限额为55万元! (--principal)"),
            (replaced(combo, "--gjj-rate", "0"), 1200000, "请填写完整信息! (--gjj-rate)"),
            (replaced(fund, "--principal", "0"), None, "请填写完整信息! (--principal)"),
            (PREPAY[:2] + ["0"] + PREPAY[3:], None, "请填写完整信息! (--loan)"),
            # An amount below a fen is no money: every figure would show 0.00.
            (replaced(fund, "--principal", "5e-324"), None, "请填写完整信息! (--principal)"),
            (replaced(fund, "--principal", "0.009"), None, "请填写完整信息! (--principal)"),
            (replaced(fund, "--principal", "0.01"), None, None),
            (replaced(combo, "--gjj-principal", "0.001"), 1200000, "请填写完整信息! (--gjj-principal)"),
            (replaced(combo, "--sy-principal", "1e-300"), 1200000, "请填写完整信息! (--sy-principal)"),
            (PREPAY[:2] + ["0.009"] + PREPAY[3:], None, "请填写完整信息! (--loan)"),
            (PREPAY[:2] + ["0.01"] + PREPAY[3:], None, None),
        ]
        for args, limit, message in cases:
            with self.subTest(args=" ".join(args), limit=limit):
                if limit:
                    self.limit(limit)
                elif os.path.exists(os.path.join(self.home, "loancalc", "settings.ini")):
                    os.remove(os.path.join(self.home, "loancalc", "settings.ini"))
                p = run(*args, "--json", env=self.env)
                if message is None:
                    self.assertEqual(p.returncode, 0, p.stderr.decode())
                    continue
                self.assertEqual((p.returncode, p.stdout), (2, b""))
                self.assertEqual(p.stderr.decode(), f"loancalc-cli {args[0]}: {message}\n")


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


# --- The output for people and the named fields -----------------------------------------

SCHEMA_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "cli.schema.json")


def run_tty(*args, env=None):
    """Runs the tool with its standard output on a pseudo-terminal; returns (status, text)."""
    full_env = dict(os.environ)
    for var in ("LC_ALL", "LC_MESSAGES", "LANG"):
        full_env.pop(var, None)
    full_env["LANG"] = "C.UTF-8"
    full_env.update(env or {})
    master, slave = pty.openpty()
    p = subprocess.Popen([CLI, *args], stdout=slave, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, env=full_env)
    os.close(slave)
    out = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the other side closed
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    p.wait(timeout=30)
    return p.returncode, out.decode("utf-8").replace("\r\n", "\n")


def shown(x):
    """An amount as the window shows it: rounded to fen, grouped, two decimals."""
    return "{:,.2f}".format(fen(x))


def cut(x):
    """A fee as the tax panels show it: at most 15 significant digits, cut to two decimals."""
    text = "%.15g" % x
    whole, _, frac = text.partition(".")
    return "{:,}".format(int(whole)) + "." + (frac + "00")[:2]


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def lines_with(text, label):
    return [line for line in text.splitlines() if line.startswith(label)]


def validate(document, command):
    with open(SCHEMA_FILE, encoding="utf-8") as f:
        schema = json.load(f)
    schema["$ref"] = "#/$defs/" + command
    jsonschema.Draft202012Validator(schema).validate(document)


class JsonSchemaTest(unittest.TestCase):
    """Every command's document against the documented schema, and the named fields
    against the positional ones they stand beside."""

    def test_schedule(self):
        d = run_json(*SCHEDULE)
        validate(d, "schedule")
        for name, method in (("debj", "等额本金"), ("debx", "等额本息")):
            self.assertEqual(d[name]["method"], method)
            self.assertEqual([[r["payment"], r["interest"], r["principal"], r["balance"]] for r in d[name]["table"]],
                             d[name]["rows"])
            self.assertEqual([r["period"] for r in d[name]["table"]], list(range(1, 13)))

    def test_combo(self):
        for sy_months, gjj_months in (("12", "6"), ("6", "12"), ("12", "12")):
            with self.subTest(sy=sy_months, gjj=gjj_months):
                args = replaced(replaced(COMBO, "--sy-months", sy_months), "--gjj-months", gjj_months)
                d = run_json(*args)
                validate(d, "combo")
                for name in ("debj", "debx"):
                    c = d[name]
                    figures = ["loan", "total", "interest", "first", "average"]
                    self.assertEqual(list(c["totals"]), figures)
                    self.assertEqual([[c["totals"][f][p] for p in ("combined", "commercial", "providentFund")]
                                      for f in figures], c["texts"])
                    for month, named in zip(c["months"], c["table"]):
                        for part, row in zip(("combined", "commercial", "providentFund"), month):
                            got = named.get(part)
                            self.assertEqual(None if got is None else
                                             [got["payment"], got["interest"], got["principal"], got["balance"]], row)

    def test_prepay(self):
        keys = ["scheduledPayment", "paidBefore", "interestPaidBefore", "paidThisMonth", "paymentFromNextMonth",
                "interestSaved", "scheduledLastMonth", "newLastMonth"]
        for prepay, kind in (("2013-1", "full"), ("2013-1", "partial"), ("2007-12", "full")):
            with self.subTest(prepay=prepay, kind=kind):
                d = run_json(*PrepayTest.BASE, "--prepay", prepay, "--kind", kind, "--amount", "100000")
                validate(d, "prepay")
                self.assertEqual([d["figures"][k] for k in keys], d["result"][:8])

    def test_no_negative_zero(self):
        """A zero typed with a sign is still zero: no output prints "-0"."""
        negative_zero = re.compile(rb"(?<![\d.])-0(\.0+)?(?![\d.])")
        for args in (["taxes", "--area", "-0", "--price", "10000"], ["taxes", "--area", "100", "--price", "-0"],
                     ["taxes", "--area", "-0", "--price", "-0"]):
            for output in ("--json", "--csv"):
                with self.subTest(args=" ".join(args), output=output):
                    p = run(*args, output)
                    self.assertEqual(p.returncode, 0, p.stderr.decode())
                    self.assertIsNone(negative_zero.search(p.stdout), p.stdout.decode()[:300])
            status, text = run_tty(*args)
            self.assertEqual(status, 0)
            self.assertIsNone(negative_zero.search(text.encode()), text[:300])

    def test_taxes(self):
        for area in ("100", "90", "0"):
            with self.subTest(area=area):
                d = run_json("taxes", "--area", area, "--price", "10000")
                validate(d, "taxes")
                a = float(area)
                price = a * 10000
                small = a <= 90
                k = d["kinds"]
                self.assertEqual(k["secondHandOrdinaryBuyer"]["items"]["deedTax"],
                                 {"label": "契税", "value": price * (0.01 if small else 0.015)})
                self.assertEqual(k["secondHandNonOrdinaryBuyer"]["items"]["deedTax"]["value"],
                                 price * (0.01 if small else 0.03))
                self.assertEqual(k["secondHandSeller"]["items"]["businessTax"]["value"], price * 0.0555)
                for kind, list_index in (("secondHandOrdinaryBuyer", 0), ("secondHandNonOrdinaryBuyer", 2),
                                         ("newOrdinary", 3), ("newNonOrdinary", 4)):
                    items = k[kind]["items"]
                    numbers = [i["value"] for i in items.values() if not isinstance(i["value"], str)]
                    # The buyer's texts count as 100 and 5, as the window's total counts them.
                    texts = 105 if "mortgageRegistrationFee" in items else 0
                    self.assertAlmostEqual(sum(numbers) + texts, k[kind]["total"], places=6)
                    self.assertEqual(k[kind]["total"], d["lists"][list_index][-1])
                self.assertNotIn("total", k["secondHandSeller"])

    def test_format(self):
        validate(run_json("format", "1234.5", "0.1"), "format")

    def test_documented_examples(self):
        """Each example in docs/cli.md is what its command prints, and fits the schema."""
        with open(os.path.join(os.path.dirname(SCHEMA_FILE), "cli.md"), encoding="utf-8") as f:
            text = f.read()
        examples = re.findall(r"`(loancalc-cli [^`]+)`\n\n```json\n(.*?)```", text, re.S)
        # The prepayment twice: a single one and a plan.
        self.assertEqual(sorted(e[0].split()[1] for e in examples),
                         ["combo", "format", "prepay", "prepay", "schedule", "taxes"])
        for command, document in examples:
            with self.subTest(command=command):
                want = json.loads(document)
                self.assertEqual(run_json(*command.split()[1:]), want)
                validate(want, command.split()[1])


class TerminalTest(unittest.TestCase):
    """On a terminal: labelled, aligned figures as the window writes them; --json and
    --csv still choose; piped, JSON stays the default (every test above pipes)."""

    def test_schedule_summary_and_table(self):
        status, text = run_tty("schedule", "--principal", "987654.32", "--rate", "6.55", "--months", "360", "--table",
                               "--start", "2024-11")
        self.assertEqual(status, 0)
        j, x = debj(987654.32, 0.0655, 360), debx(987654.32, 0.0655, 360)
        self.assertIn(f"贷款总额  {shown(987654.32)} 元", text)
        for label, index in (("还款总额", 2), ("支付利息款", 3), ("首期付款", 4), ("月均还款", 5)):
            line, = lines_with(text, label)
            self.assertEqual(line.split()[1:], [shown(j[index]), "元", shown(x[index]), "元"], label)
        block = [line for line in text.splitlines()[3:8]]
        self.assertEqual(len({width(line) for line in block}), 1, block)  # right-aligned columns
        head = [line for line in text.splitlines() if line.startswith("月份")]
        self.assertEqual(head[0].split(), ["月份", "期数", "本月应还", "本月本金", "本月利息", "贷款余额"])
        rows = [line.split() for line in text.splitlines() if re.match(r"\d{4}\.\d\d ", line)]
        self.assertEqual(len(rows), 720)
        self.assertEqual(rows[2][:2], ["2025.01", "第3期"])
        self.assertEqual(rows[359][:2], ["2054.10", "第360期"])
        for i in (0, 1, 359):
            r = j[6][i]
            self.assertEqual(rows[i][2:], [shown(r[0]), shown(r[2]), shown(r[1]), shown(r[3])])
            r = x[6][i]
            self.assertEqual(rows[360 + i][2:], [shown(r[0]), shown(r[2]), shown(r[1]), shown(r[3])])

    def test_combo_summary(self):
        status, text = run_tty(*COMBO, "--method", "debx", "--table")
        self.assertEqual(status, 0)
        self.assertNotIn("等额本金", text)
        sy, gjj = debx(120000.0, 0.06, 12), debx(60000.0, 0.045, 6)
        line, = lines_with(text, "还款总额")
        self.assertEqual(line.split()[1:], [shown(fen(sy[2]) + fen(gjj[2])), shown(sy[2]), shown(gjj[2])])
        periods = [line.split() for line in text.splitlines() if line.startswith("第")]
        self.assertEqual([p[0] for p in periods], [f"第{i}期" for i in range(1, 13)])
        self.assertEqual(periods[0][1:], ["合计", shown(sy[6][0][0] + gjj[6][0][0]), shown(sy[6][0][2] + gjj[6][0][2]),
                                          shown(sy[6][0][1] + gjj[6][0][1]), shown(sy[6][0][3] + gjj[6][0][3])])
        parts = [line.split() for line in text.splitlines() if line.strip().startswith(("商业", "公积金"))]
        self.assertEqual(len(parts), 12 + 6)  # the provident-fund part ends after 6 months

    def test_prepay_summary(self):
        status, text = run_tty(*PrepayTest.BASE, "--prepay", "2013-1", "--kind", "partial", "--amount", "100000",
                               "--handling", "reduce")
        self.assertEqual(status, 0)
        want = [("原月还款额", "4,046.33 元"), ("该月一次还款额", "104,046.33 元"), ("原最后还款期", "2027年12月"),
                ("下月起月还款额", "3,113.10 元"), ("已还款总额", "242,779.79 元"), ("已还利息额", "177,670.17 元"),
                ("新的最后还款期", "2027年12月"), ("节省利息支出", "67,047.97 元")]
        self.assertEqual([(line.split()[0], " ".join(line.split()[1:])) for line in text.splitlines()], want)
        status, text = run_tty(*PrepayTest.BASE, "--prepay", "2007-12", "--kind", "full")
        self.assertEqual((status, text), (0, "预计提前还款时间与第一次还款时间有矛盾，请查实!\n"))

    def test_taxes_summary_cuts_to_two_decimals(self):
        status, text = run_tty("taxes", "--area", "123.45", "--price", "6789.1")
        self.assertEqual(status, 0)
        price = 123.45 * 6789.1
        deeds = [line.split()[1] for line in lines_with(text, "  契税")]
        self.assertEqual(deeds, [cut(price * 0.015), cut(price * 0.03), cut(price * 0.015), cut(price * 0.03)])
        self.assertEqual(lines_with(text, "  营业税")[0].split()[1], cut(price * 0.0555))
        totals = [line.split()[1] for line in lines_with(text, "  合计约人民币")]
        fees = 123.45 * 2.5 + 80 + 25 + 105
        self.assertEqual(totals, [cut(price * 0.015 + price * 0.0005 + fees), cut(price * 0.03 + price * 0.0005 + fees),
                                  cut(price * 0.015 + price * 0.0003 + 580), cut(price * 0.03 + price * 0.0003 + 580)])

    def test_rates_tables(self):
        with tempfile.TemporaryDirectory() as tmp:
            args = ["rates", "--feed", "http://127.0.0.1:9/flash/lv.xml", "--store", os.path.join(tmp, "lv.json"),
                    "--timeout-ms", "2000"]
            data = run_json(*args)
            status, text = run_tty(*args)
        self.assertEqual(status, 0)
        commercial, fund = text.split("公积金贷款利率")
        for section, items, bands in ((commercial, data["defaultSylvDate"], ("limit15", "limit35", "limit5")),
                                      (fund, data["defaultGjjlvDate"], ("limit15", "limit5"))):
            rows = [line.split() for line in section.splitlines() if re.match(r"\d{4}\.", line)]
            self.assertEqual(rows, [[item["label"]] + [item[k] or "--" for k in bands] for item in items])

    def test_json_and_csv_on_a_terminal(self):
        status, text = run_tty(*SCHEDULE, "--json")
        self.assertEqual(json.loads(text)["debj"]["rows"][0][0], 10600)
        status, text = run_tty(*SCHEDULE, "--csv", "debj")
        self.assertEqual(text.splitlines()[1], "1,10600.00,600.00,10000.00,110000.00")
        p = run(*SCHEDULE, "--json", "--csv")
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"--json", p.stderr)


class CsvTest(unittest.TestCase):
    """Every table as CSV, read back by a CSV reader."""

    def read(self, *args):
        p = run(*args)
        self.assertEqual(p.returncode, 0, p.stderr)
        return list(csv.reader(io.StringIO(p.stdout.decode("utf-8"))))

    def test_schedule_both_methods_and_dates(self):
        rows = self.read(*SCHEDULE, "--csv", "--start", "2024-11")
        self.assertEqual(rows[0], ["还款方式", "期数", "月份", "本月还款", "本月利息", "本月本金", "贷款余额"])
        self.assertEqual(len(rows), 25)
        for method, ref, body in (("等额本金", debj, rows[1:13]), ("等额本息", debx, rows[13:])):
            want = ref(120000.0, 0.06, 12)[6]
            for i, row in enumerate(body):
                self.assertEqual(row[:2], [method, str(i + 1)])
                self.assertEqual(row[3:], ["%.2f" % fen(v) for v in want[i]])
        self.assertEqual([r[2] for r in rows[1:4]], ["2024.11", "2024.12", "2025.01"])
        self.assertEqual(self.read(*SCHEDULE, "--csv", "--method", "debx"), self.read(*SCHEDULE, "--csv", "debx"))

    def test_combo_merged_months_and_parts(self):
        rows = self.read(*COMBO, "--csv")
        self.assertEqual(rows[0], ["还款方式", "期数", "类型", "本月还款", "本月利息", "本月本金", "贷款余额"])
        sy, gjj = debj(120000.0, 0.06, 12)[6], debj(60000.0, 0.045, 6)[6]
        body = [r for r in rows[1:] if r[0] == "等额本金"]
        self.assertEqual(len(body), 12 + 12 + 6)
        self.assertEqual(body[0:3], [
            ["等额本金", "1", "合计"] + ["%.2f" % fen(a + b) for a, b in zip(sy[0], gjj[0])],
            ["等额本金", "1", "商业"] + ["%.2f" % fen(v) for v in sy[0]],
            ["等额本金", "1", "公积金"] + ["%.2f" % fen(v) for v in gjj[0]],
        ])
        self.assertEqual(body[-2:], [["等额本金", "12", "合计"] + ["%.2f" % fen(v) for v in sy[11]],
                                     ["等额本金", "12", "商业"] + ["%.2f" % fen(v) for v in sy[11]]])
        self.assertEqual(len([r for r in rows[1:] if r[0] == "等额本息"]), 30)

    def test_prepay_figures(self):
        rows = self.read(*PrepayTest.BASE, "--prepay", "2013-1", "--kind", "full", "--csv")
        self.assertEqual(rows, [["原月还款额", "该月一次还款额", "原最后还款期", "下月起月还款额", "已还款总额",
                                 "已还利息额", "新的最后还款期", "节省利息支出"],
                                ["4046.33", "437630.19", "2027年12月", "0.00", "242779.79", "177670.17", "2013年1月",
                                 "290709.17"]])
        p = run(*PrepayTest.BASE, "--prepay", "2007-12", "--kind", "full", "--csv")
        self.assertEqual(list(csv.reader(io.StringIO(p.stdout.decode())))[1], [""] * 8)
        self.assertIn("请查实".encode(), p.stderr)

    def test_taxes_every_item_of_every_kind(self):
        rows = self.read("taxes", "--area", "100", "--price", "10000", "--csv")
        self.assertEqual(rows[0], ["类型", "项目", "金额"])
        kinds = {}
        for kind, item, amount in rows[1:]:
            kinds.setdefault(kind, []).append((item, amount))
        self.assertEqual(len(kinds), 5)
        buyer = dict(kinds["二手房 普通居住用房 买方"])
        self.assertEqual(buyer["契税"], "15000.00")
        self.assertEqual(buyer["抵押登记费"], "公积金贷款:100元/套;组合贷款或其它贷款:200元/套")  # a comma-free text
        self.assertEqual(buyer["合计"], "15960.00")
        self.assertEqual(dict(kinds["二手房 卖方"]), {"营业税（不满5年）": "55500.00", "合同印花税": "500.00",
                                                  "交易手续费": "250.00"})
        new = dict(kinds["一手房 非普通居住用房"])
        self.assertEqual(sum(float(v) for k, v in new.items() if k != "合计"), float(new["合计"]))


class HelpTest(unittest.TestCase):
    OPTIONS = {
        "schedule": ["--principal", "--rate", "--months", "--method", "--table", "--start", "--json", "--csv"],
        "combo": ["--sy-principal", "--sy-rate", "--sy-months", "--gjj-principal", "--gjj-rate", "--gjj-months",
                  "--table", "--json", "--csv"],
        "prepay": ["--loan", "--months", "--rate", "--first", "--prepay", "--kind", "--amount", "--handling", "--method",
                   "--penalty", "--table", "--json", "--csv"],
        "taxes": ["--area", "--price", "--json", "--csv"],
        "format": ["--json"],
        "rates": ["--feed", "--store", "--timeout-ms", "--json"],
    }

    def test_every_command(self):
        for command, options in self.OPTIONS.items():
            for flag in ("--help", "-h"):
                with self.subTest(command=command, flag=flag):
                    # Help wins over whatever else is on the line, even options that are wrong.
                    p = run(command, "--bogus", "x", flag)
                    self.assertEqual((p.returncode, p.stderr), (0, b""))
                    text = p.stdout.decode()
                    self.assertTrue(text.startswith(f"usage: loancalc-cli {command} "), text)
                    for option in options:
                        self.assertRegex(text, rf"\n  (-h, )?{option}\b", option)
                    example = text.split("example")[1]
                    self.assertIn(f"loancalc-cli {command}", example)
                    # The examples run as they are written (to the shell's redirection).
                    lines = [l.strip() for l in example.splitlines() if l.strip().startswith("loancalc-cli")]
                    for line in lines if command != "rates" else []:
                        self.assertEqual(run(*line.split(" > ")[0].split()[1:]).returncode, 0, line)

    def test_rates_time_out_is_the_one_the_help_and_the_docs_give(self):
        import socket
        import time
        text = run("rates", "--help").stdout.decode()
        default_ms = int(re.search(r"--timeout-ms N .*\(default (\d+)\)", text).group(1))
        with open(os.path.join(os.path.dirname(SCHEMA_FILE), "cli.md"), encoding="utf-8") as f:
            docs = re.search(r"`rates --timeout-ms N`[^.]*\(default (\d+)\)", f.read())
        self.assertEqual(int(docs.group(1)), default_ms)
        # A feed that takes the connection and never answers: the tool waits the default.
        with socket.socket() as server, tempfile.TemporaryDirectory() as home:
            server.bind(("127.0.0.1", 0))
            server.listen()
            url = f"http://127.0.0.1:{server.getsockname()[1]}/flash/lv.xml"
            env = {"XDG_DATA_HOME": home, "XDG_CONFIG_HOME": home}
            start = time.monotonic()
            p = run("rates", "--feed", url, "--store", os.path.join(home, "lv.json"), "--json", env=env)
            elapsed_ms = (time.monotonic() - start) * 1000
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(json.loads(p.stdout)["source"], "builtin")
        self.assertGreaterEqual(elapsed_ms, default_ms)
        self.assertLess(elapsed_ms, default_ms + 2000)

    def test_units_are_named(self):
        text = run("schedule", "--help").stdout.decode()
        self.assertRegex(text, r"--principal YUAN +loan amount in yuan")
        self.assertRegex(text, r"--rate PERCENT +annual interest rate in percent")

    def test_tool(self):
        for args in (["--help"], ["-h"], ["help"]):
            p = run(*args)
            self.assertEqual(p.returncode, 0)
            for command in self.OPTIONS:
                self.assertIn(f"\n  {command} ", p.stdout.decode())
        p = run("--version")
        self.assertEqual(p.returncode, 0)
        self.assertRegex(p.stdout.decode(), r"^loancalc-cli \d+\.\d+")
        p = run("taxes", "--area", "1", "--price", "1", "--weight", "3")
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"unknown option --weight", p.stderr)
        for command in ("prepay", "taxes"):
            p = run(command, "--table")
            self.assertEqual(p.returncode, 2)
            self.assertIn(b"--table", p.stderr)


# --- "--option value" and "--option=value" -----------------------------------------------

SHIPPED_RATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "rates", "lv.xml")


def valued_options(command):
    """The options of `command` that take a value, read from its --help."""
    text = run(command, "--help").stdout.decode()
    options = text.split("\noptions:\n")[1].split("\n\n")[0]
    return {m.group(1) for m in re.finditer(r"^  (--[\w-]+) [\[A-Z|a-z]", options, re.M)}


def attached(pairs):
    return [f"{o}={v}" for o, v in pairs]


def separate(pairs):
    return [w for pair in pairs for w in pair]


class OptionValueTest(unittest.TestCase):
    """Every option that takes a value takes it as the next word or after "=", alike."""

    @classmethod
    def setUpClass(cls):
        import http.server
        import threading
        with open(SHIPPED_RATES, "rb") as f:
            document = f.read()

        class Feed(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Length", str(len(document)))
                self.end_headers()
                self.wfile.write(document)

            def log_message(self, *args):
                pass

        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Feed)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.home = tempfile.TemporaryDirectory()
        cls.env = {"XDG_DATA_HOME": cls.home.name, "XDG_CONFIG_HOME": cls.home.name}
        cls.blocked = os.path.join(cls.home.name, "a-file")
        with open(cls.blocked, "w"):
            pass
        feed = f"http://127.0.0.1:{cls.server.server_address[1]}/flash/lv.xml"
        # Each command with a value for every option of it that takes one.
        cls.lines = {
            "schedule": ([("--principal", "120000"), ("--rate", "6"), ("--months", "12"), ("--method", "debx"),
                          ("--start", "2025-1"), ("--csv", "debx")], []),
            "combo": ([("--sy-principal", "120000"), ("--sy-rate", "6"), ("--sy-months", "12"),
                       ("--gjj-principal", "60000"), ("--gjj-rate", "4.5"), ("--gjj-months", "6"),
                       ("--method", "debj"), ("--start", "2025-3")], ["--json"]),
            "prepay": ([("--loan", "500000"), ("--months", "240"), ("--rate", "7.56"), ("--first", "2008-1"),
                        ("--prepay", "2013-1"), ("--kind", "partial"), ("--amount", "100000"),
                        ("--handling", "reduce")], ["--json"]),
            "prepay plan": ([("--loan", "500000"), ("--months", "240"), ("--rate", "7.56"), ("--first", "2008-1"),
                             ("--prepay", "2013-1:100000:reduce"), ("--prepay", "2015-6:payoff"), ("--method", "debj"),
                             ("--handling", "shorten"), ("--penalty", "1")], ["--json", "--table"]),
            "taxes": ([("--area", "100"), ("--price", "10000")], ["--csv"]),
            "rates": ([("--feed", feed), ("--store", os.path.join(cls.home.name, "lv.json")),
                       ("--timeout-ms", "5000")], ["--json"]),
            "rates --check": ([("--check", SHIPPED_RATES), ("--timeout-ms", "5000")], ["--json"]),
        }

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.home.cleanup()

    def both(self, command, pairs, flags):
        words = command.split()[:1]
        return (run(*words, *separate(pairs), *flags, env=self.env), run(*words, *attached(pairs), *flags, env=self.env))

    def test_every_option_that_takes_a_value(self):
        covered = {}
        for command, (pairs, flags) in self.lines.items():
            covered.setdefault(command.split()[0], set()).update(o for o, _ in pairs)
        for command in HelpTest.OPTIONS:
            if command != "format":
                self.assertEqual(covered[command], valued_options(command), command)
        self.assertEqual(valued_options("format"), set())

    def test_the_same_answer_either_way(self):
        answers = {}
        for command, (pairs, flags) in self.lines.items():
            with self.subTest(command=command):
                spaced, joined = self.both(command, pairs, flags)
                self.assertEqual(spaced.returncode, 0, spaced.stderr)
                self.assertEqual((joined.returncode, joined.stdout, joined.stderr),
                                 (spaced.returncode, spaced.stdout, spaced.stderr))
                answers[command] = joined
        # The feed was read, and the rates stored where --store=FILE said.
        self.assertEqual(json.loads(answers["rates"].stdout)["source"], "feed")
        self.assertTrue(json.loads(answers["rates"].stdout)["cached"])
        self.assertTrue(os.path.exists(os.path.join(self.home.name, "lv.json")))

    def test_each_value_is_read_after_the_equals_sign(self):
        """A wrong value written after "=" is refused as it is when written apart: so each
        value is the option's, not lost or taken for another word."""
        for command, (pairs, flags) in self.lines.items():
            for i, (option, _) in enumerate(pairs):
                # A cache file under a file cannot be written: the run says so and goes on.
                wrong = os.path.join(self.blocked, "lv.json") if option == "--store" else "bogus"
                changed = pairs[:i] + [(option, wrong)] + pairs[i + 1:]
                with self.subTest(command=command, option=option):
                    spaced, joined = self.both(command, changed, flags)
                    self.assertEqual((joined.returncode, joined.stdout, joined.stderr),
                                     (spaced.returncode, spaced.stdout, spaced.stderr))
                    if option == "--store":
                        self.assertIsNotNone(json.loads(joined.stdout)["cacheFailure"])
                    else:
                        self.assertEqual(joined.returncode, 2)
                        self.assertIn(b"bogus", joined.stderr)

    def test_values_that_look_like_options_or_are_empty(self):
        # After "=" a value may start with "-": it is still the value, and refused as one.
        refused(self, ["schedule", "--principal=-1", "--rate=5", "--months=12"], "--principal")
        refused(self, ["schedule", "--principal=", "--rate=5", "--months=12"], "--principal")
        refused(self, SCHEDULE + ["--csv="], "--csv")
        # An option whose value may be left out does not take the next option for its value,
        # "=" or not: --method=debj chooses the method.
        p = run(*SCHEDULE, "--csv", "--method=debj")
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.decode().splitlines()[:2],
                         ["期数,本月还款,本月利息,本月本金,贷款余额", "1,10600.00,600.00,10000.00,110000.00"])

    def test_flags_take_no_value_and_unknown_options_stay_unknown(self):
        for args, named in ((SCHEDULE + ["--json=yes"], b"--json takes no value"),
                            (SCHEDULE + ["--table="], b"--table takes no value"),
                            (["taxes", "--area=1", "--price=1", "--csv=debx"], b"--csv takes no value"),
                            (SCHEDULE + ["--weight=3"], b"unknown option --weight"),
                            (["format", "--json=1", "12"], b"--json takes no value")):
            with self.subTest(args=args):
                p = run(*args)
                self.assertEqual((p.returncode, p.stdout), (2, b""))
                self.assertIn(named, p.stderr)

    def test_completion_shell_either_way(self):
        for shell in ("bash", "zsh", "fish"):
            with self.subTest(shell=shell):
                spaced, joined = run("--completion", shell), run(f"--completion={shell}")
                self.assertEqual((joined.returncode, joined.stdout), (0, spaced.stdout))
        p = run("--completion=ksh")
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"bash, zsh or fish", p.stderr)


def complete_in_shell(argv, setup, lines):
    """Each of `lines` typed into an interactive shell, completed with Tab and run: what
    the command line was once completed (a stand-in for the tool prints its words)."""
    import select
    import time
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)

    def read(until=None, quiet=0.3, timeout=10.0):
        out, end, last = b"", time.monotonic() + timeout, time.monotonic()
        while time.monotonic() < end:
            if until is None and out and time.monotonic() - last > quiet:
                break
            if not select.select([fd], [], [], 0.05)[0]:
                continue
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            out, last = out + chunk, time.monotonic()
            if until is not None and until in out:
                break
        return out

    try:
        os.write(fd, setup.encode() + b"\n")
        read(until=b"READY")
        completed = []
        for line in lines:
            os.write(fd, line.encode() + b"\t")
            read()
            os.write(fd, b"\n")
            found = re.search(rb"LINE\[(.*?)\]LINE", read(until=b"]LINE"))
            completed.append(found.group(1).decode().rstrip() if found else None)
        return completed
    finally:
        os.write(fd, b"exit\n")
        os.waitpid(pid, 0)
        os.close(fd)


class CompletionTest(unittest.TestCase):
    """The completions the tool makes, in the shells themselves: a value after "=" is
    completed as a value after a space is."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        for shell, name in (("bash", "loancalc-cli"), ("zsh", "_loancalc-cli"), ("fish", "loancalc-cli.fish")):
            with open(os.path.join(cls.dir.name, name), "wb") as f:
                f.write(run("--completion", shell).stdout)
        cls.file = os.path.join(cls.dir.name, "lvData.json")
        with open(cls.file, "w"):
            pass
        partial = os.path.join(cls.dir.name, "lvD")
        # What is typed, and the line once Tab has completed it.
        cls.cases = [
            ("prepay --kind=pa", "prepay --kind=partial"),
            ("prepay --kind pa", "prepay --kind partial"),
            ("prepay --handling=sh", "prepay --handling=shorten"),
            ("prepay --method=debj --penalty=1 --prepay=2025-1:5 --prep", "prepay --method=debj --penalty=1 --prepay=2025-1:5 --prepay"),
            ("prepay --prepay 2025-1:5 --prepay 2025-3:payoff --pen", "prepay --prepay 2025-1:5 --prepay 2025-3:payoff --penalty"),
            ("schedule --method=de", "schedule --method=deb"),
            (f"rates --store={partial}", f"rates --store={cls.file}"),
            (f"rates --check {partial}", f"rates --check {cls.file}"),
            # Nothing follows a flag's "=".
            ("schedule --json=", "schedule --json="),
            # A value that may be left out: after it, or without it, the next option.
            ("schedule --csv=debj --met", "schedule --csv=debj --method"),
            ("schedule --csv --js", "schedule --csv --json"),
        ]

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def check(self, got):
        for (typed, want), line in zip(self.cases, got):
            self.assertEqual(line, want, typed)

    def test_bash(self):
        setup = (f"loancalc-cli() {{ printf 'LINE[%s]LINE\\n' \"$*\"; }}; "
                 f"source {self.dir.name}/loancalc-cli; echo READ''Y")
        typed = ["loancalc-cli " + t for t, _ in self.cases]
        with self.subTest(words="broken at ="):
            self.check(complete_in_shell(["bash", "--norc", "--noprofile", "-i"], setup, typed))
        with self.subTest(words="not broken at ="):
            self.check(complete_in_shell(["bash", "--norc", "--noprofile", "-i"],
                                         "COMP_WORDBREAKS=${COMP_WORDBREAKS//=}; " + setup, typed))

    def test_zsh(self):
        setup = (f"fpath=({self.dir.name} $fpath); autoload -Uz compinit; compinit -u -D; "
                 "loancalc-cli() { print -r -- \"LINE[$*]LINE\" }; echo READ''Y")
        self.check(complete_in_shell(["zsh", "-f", "-i"], setup, ["loancalc-cli " + t for t, _ in self.cases]))

    def test_fish(self):
        # fish completes a line given to it and prints the candidates of its last word.
        script = os.path.join(self.dir.name, "loancalc-cli.fish")
        for typed, want in self.cases:
            with self.subTest(typed=typed):
                p = subprocess.run(["fish", "--no-config", "-c", f"source {script}; complete -C 'loancalc-cli {typed}'"],
                                   capture_output=True, timeout=30)
                self.assertEqual(p.returncode, 0, p.stderr)
                candidates = {line.split("\t")[0] for line in p.stdout.decode().splitlines()}
                last = want.split(" ")[-1]
                if last == typed.split(" ")[-1]:
                    # Nothing completes it, or only what is typed already.
                    self.assertLessEqual(candidates, {last}, typed)
                elif last.endswith("deb"):
                    self.assertEqual(candidates, {last + "j", last + "x"}, typed)
                else:
                    self.assertEqual(candidates, {last}, typed)


class ManualTest(unittest.TestCase):
    """The pages installed by `cmake --install`, read with man -l."""

    def test_installed_pages(self):
        build = os.environ["LOANCALC_BUILD_DIR"]
        with tempfile.TemporaryDirectory() as prefix:
            p = subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--component", "man"],
                               capture_output=True, timeout=60)
            self.assertEqual(p.returncode, 0, p.stderr)
            pages = {name: os.path.join(prefix, "share", "man", "man1", name + ".gz")
                     for name in ("loancalc-cli.1", "loancalc.1")}
            # Each page names the files it sends its reader to where this install keeps them.
            named = {"loancalc-cli.1": ["share/doc/loancalc/cli.md", "share/doc/loancalc/cli.schema.json"],
                     "loancalc.1": ["share/doc/loancalc/rates.md", "share/loancalc/rates/lv.xml"]}
            for name, path in pages.items():
                with self.subTest(page=name):
                    r = subprocess.run(["man", "-l", path], capture_output=True, timeout=30,
                                       env={**os.environ, "MANPAGER": "cat", "MANWIDTH": "100", "LANG": "C.UTF-8"})
                    self.assertEqual(r.returncode, 0, r.stderr)
                    text = re.sub(r".\x08", "", r.stdout.decode("utf-8"))
                    self.assertIn("NAME", text)
                    self.assertEqual(r.stderr, b"")
                    for file in named[name]:
                        self.assertIn(os.path.join(prefix, file), text)
                    self.assertNotIn("docs/", text)
                    if name == "loancalc-cli.1":
                        for command, options in HelpTest.OPTIONS.items():
                            self.assertIn(command, text)
                            for option in options:
                                self.assertIn(option, text)
                    else:
                        for words in ("settings.ini", "lvData.json", "feedHost", "/flash/lv.xml", "--help",
                                      "--version", "-platform", "-display", "XDG_RUNTIME_DIR", "EXIT STATUS"):
                            self.assertIn(words, text)


# --- Output that cannot be written and figures too large to be amounts -------------------

# Every way the tool writes to standard output, help and version included.
WRITERS = [
    ["--help"], ["help", "taxes"], ["--version"], ["--man"],
    ["schedule", "--help"], ["rates", "-h"],
    SCHEDULE + ["--json"], SCHEDULE + ["--csv"], COMBO + ["--json"], COMBO + ["--csv"],
    PREPAY + ["--json"], PREPAY + ["--csv"], PREPAY_PLAN + ["--json"], PREPAY_PLAN + ["--csv"],
    PREPAY_PLAN + ["--csv", "--table"], ["taxes", "--area", "100", "--price", "10000", "--csv"],
    ["format", "1234.5"],
]


def one_line(testcase, stderr):
    text = stderr.decode()
    testcase.assertTrue(text.startswith("loancalc-cli"), text)
    testcase.assertEqual(text.count("\n"), 1, text)
    testcase.assertTrue(text.endswith("\n"), text)


def without_signal(sig, limit_file_size=None):
    """A preexec_fn: the child ignores `sig` and may write at most `limit_file_size` bytes to a file."""
    import resource
    import signal

    def setup():
        signal.signal(sig, signal.SIG_IGN)
        if limit_file_size is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
    return setup


LONG_CSV = ["schedule", "--principal", "120000", "--rate", "6", "--months", "360", "--csv"]


class OutputErrorTest(unittest.TestCase):
    """Output that does not arrive is an error: exit 1 and one line on standard error."""

    def test_full_device(self):
        for args in WRITERS:
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                p = subprocess.run([CLI, *args], stdout=full, stderr=subprocess.PIPE, timeout=30,
                                   env={**os.environ, "LANG": "zh_CN.UTF-8"})
                self.assertEqual(p.returncode, 1)
                one_line(self, p.stderr)

    def test_file_that_stops_growing(self):
        # A nearly full disk: the file takes 4096 bytes, the next write fails with EFBIG.
        import signal
        whole = run(*LONG_CSV).stdout
        self.assertGreater(len(whole), 4096)
        with tempfile.TemporaryFile() as f:
            p = subprocess.run([CLI, *LONG_CSV], stdout=f, stderr=subprocess.PIPE, timeout=30,
                               preexec_fn=without_signal(signal.SIGXFSZ, 4096))
            self.assertEqual(p.returncode, 1)
            one_line(self, p.stderr)
            f.seek(0)
            self.assertTrue(whole.startswith(f.read()))

    def test_reader_that_goes_away(self):
        # More than a pipe holds, so the tool is still writing when the reader closes.
        import signal
        args = ["schedule", "--principal", "120000", "--rate", "6", "--months", "6000", "--csv"]
        for ignored in (False, True):
            with self.subTest(sigpipe_ignored=ignored):
                with subprocess.Popen([CLI, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      preexec_fn=without_signal(signal.SIGPIPE) if ignored else None) as p:
                    p.stdout.read(100)
                    p.stdout.close()
                    err = p.stderr.read()
                    p.wait(timeout=30)
                if ignored:
                    self.assertEqual(p.returncode, 1)
                    one_line(self, err)
                else:
                    # As other tools in a pipeline: ended by the signal, nothing said.
                    self.assertEqual(p.returncode, -signal.SIGPIPE)
                    self.assertEqual(err, b"")

    def test_usage_errors_keep_their_status(self):
        with open("/dev/full", "wb") as full:
            p = subprocess.run([CLI, "taxes", "--area", "100"], stdout=full, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"--price", p.stderr)


EXPONENT = re.compile(r"\d\.?\d*[eE][+-]?\d")


class LargeFigureTest(unittest.TestCase):
    """A result of 10^15 yuan or more is no amount: the options are refused. Whatever is
    printed, no figure takes an exponent form."""

    def test_results_of_1e15_yuan_or_more_are_refused(self):
        cases = [
            (["taxes", "--area", "1e17", "--price", "5000"], "--area"),
            (["taxes", "--area", "100", "--price", "2e14"], "--price"),  # a seller's tax of 1.1e15
            (replaced(SCHEDULE, "--principal", "1e15"), "--principal"),
            # A loan below the limit whose interest takes the total beyond it.
            (replaced(replaced(SCHEDULE, "--principal", "9e14"), "--rate", "100"), "--rate"),
            (replaced(COMBO, "--sy-principal", "1e18"), "--sy-principal"),
            (replaced(PREPAY, "--loan", "1e17"), "--loan"),
        ]
        for args, option in cases:
            for mode in ([], ["--json"], ["--csv"]):
                with self.subTest(args=args, mode=mode):
                    refused(self, args + mode, option)
                    self.assertIn(b"10^15", run(*args, *mode).stderr)
            with self.subTest(args=args, mode="terminal"):
                status, text = run_tty(*args)
                self.assertEqual((status, text), (2, ""))

    def test_largest_accepted_figures_are_written_out(self):
        cases = [
            ["taxes", "--area", "3e8", "--price", "9e4"],
            ["schedule", "--principal", "9.9e14", "--rate", "0.0001", "--months", "1"],
            # Tiny interest: fractions of a fen, far below 10^-6.
            ["schedule", "--principal", "1", "--rate", "1e-9", "--months", "2"],
            ["format", "1e17", "123456789012345678", "1e-7", "-2.5e-12"],
        ]
        for args in cases:
            for mode in (["--json"], ["--csv"]):
                if args[0] == "format" and mode == ["--csv"]:
                    continue
                with self.subTest(args=args, mode=mode):
                    p = run(*args, *mode)
                    self.assertEqual(p.returncode, 0, p.stderr)
                    self.assertIsNone(EXPONENT.search(p.stdout.decode()), p.stdout[:300])
            with self.subTest(args=args, mode="terminal"):
                status, text = run_tty(*args)
                self.assertEqual(status, 0)
                self.assertIsNone(EXPONENT.search(text), text[:300])

    def test_format_writes_every_digit(self):
        words = ["1e17", "123456789012345678", "1e-7", "-2.5e-12", "1.7976931348623157e308"]
        for word, text in zip(words, run_json("format", *words)):
            with self.subTest(word=word):
                self.assertIsNone(EXPONENT.search(text), text)
                # Fifteen significant digits, as for every other figure (in Decimal: those of
                # the largest double round up beyond it).
                from decimal import Decimal
                self.assertAlmostEqual(float(Decimal(text.replace(",", "")) / Decimal(word)), 1, places=13)


# --- Plans of prepayments ---------------------------------------------------------------

def month_index(text):
    year, month = text.split("-")
    return int(year) * 12 + int(month) - 1


def month_text(index):
    return f"{index // 12}年{index % 12 + 1}月"


def annuity(balance, monthly, n):
    grown = (1 + monthly) ** n
    return balance * monthly * grown / (grown - 1)


OUTSIDE = "预计提前还款时间与第一次还款时间有矛盾，请查实!"
PAYS_ALL = "您的提前还款额已足够还清所欠贷款！"
TOO_MANY = "提前还款最多11次！"


def bank_book(principal, rate, months, equal_principal, steps):
    """The loan booked month by month as a bank books it: each month the interest on the
    balance, the payment, then the month's prepayments. `steps` are (k, amount or None for
    the payoff, shorten) with k the payment a prepayment follows (0: the first), in month
    order. 减少月还款额 spreads the balance over the months left; 缩短还款年限 takes the
    fewest whole months whose payment is not above the one paid so far (等额本息), or keeps
    the monthly principal, the last month taking the rest (等额本金). Returns the rows
    (payment, interest, principal, prepaid, balance), the payment from the month after
    each prepayment and the index of the last month; or the refusal."""
    m = rate / 100 / 12
    balance, left = principal, months
    payment, part = annuity(balance, m, left), balance / left
    todo = list(steps)
    payoff_after_the_term = False
    if todo and todo[-1][0] == months:
        # After the last payment nothing is owed: a payoff there pays nothing, once.
        if todo[-1][1] is not None or (len(todo) > 1 and todo[-2][0] == months):
            return PAYS_ALL
        payoff_after_the_term = True
        todo.pop()
    rows = []
    while left > 0:
        month = len(rows)
        interest = balance * m
        principal_part = balance if left == 1 else part if equal_principal else payment - interest
        balance = 0 if left == 1 else balance - principal_part
        left -= 1
        prepaid = 0
        while todo and todo[0][0] == month:
            _, amount, shorten = todo.pop(0)
            if left == 0 or (amount is not None and amount >= balance):
                return PAYS_ALL
            paid = balance if amount is None else amount
            prepaid += paid
            balance -= paid
            if amount is None:
                left = 0
            elif not shorten:
                if equal_principal:
                    part = balance / left
                else:
                    payment = annuity(balance, m, left)
            elif equal_principal:
                left = max(1, min(left, math.ceil(balance / part - 1e-9)))
            else:
                n = 1
                while n < left and annuity(balance, m, n) > payment * (1 + 1e-12):
                    n += 1
                left, payment = n, annuity(balance, m, n)
        rows.append((principal_part + interest, interest, principal_part, prepaid, balance))
    if todo or (payoff_after_the_term and len(rows) < months):
        return OUTSIDE
    after = [rows[k + 1][0] if k + 1 < len(rows) else 0 for k, _, _ in steps]
    return {"rows": rows, "after": after, "last": months if payoff_after_the_term else len(rows) - 1}


def bank_plan(principal, rate, months, equal_principal, first, prepayments, penalty):
    """What a plan comes to: (figures, chosen, other or None, rows of the chosen plan) by
    the names of the tool's JSON, or the refusal. `prepayments` are (YYYY-M, amount or None,
    shorten) in any order; `penalty` in percent."""
    start = month_index(first)
    steps = sorted(((month_index(m) - start, a, s) for m, a, s in prepayments), key=lambda step: step[0])
    if not steps or len(steps) > 11:
        return TOO_MANY
    if any(k < 0 or k > months for k, _, _ in steps):
        return OUTSIDE
    planned = bank_book(principal, rate, months, equal_principal, [])["rows"]
    planned_interest = sum(r[1] for r in planned)
    chosen = bank_book(principal, rate, months, equal_principal, steps)
    if isinstance(chosen, str):
        return chosen
    other = bank_book(principal, rate, months, equal_principal, [(k, a, not s) for k, a, s in steps])

    def outcome(book):
        interest = sum(r[1] for r in book["rows"])
        prepaid = sum(r[3] for r in book["rows"])
        return {"paymentAfter": book["after"], "newLastMonth": month_text(start + book["last"]),
                "interestSaved": planned_interest - interest, "penalty": penalty / 100 * prepaid,
                "savedNetOfPenalty": planned_interest - interest - penalty / 100 * prepaid,
                "paid": sum(r[0] + r[3] for r in book["rows"]), "interest": interest, "prepaid": prepaid,
                "payments": len(book["rows"])}

    k = steps[0][0]
    figures = {"scheduledPayment": planned[min(k, months - 1)][0],
               "paidBefore": sum(r[0] for r in planned[:k]), "interestPaidBefore": sum(r[1] for r in planned[:k]),
               "paidThisMonth": chosen["rows"][k][0] + chosen["rows"][k][3] if k < len(chosen["rows"]) else 0,
               "scheduledLastMonth": month_text(start + months - 1)}
    return figures, outcome(chosen), None if isinstance(other, str) else outcome(other), chosen["rows"]


class Plan:
    """A plan as the tool is given it: the loan, the prepayments (YYYY-M, amount or None
    for the payoff, their own handling or None), --handling, --penalty and --method."""

    def __init__(self, loan, months, rate, first, prepayments, method=None, handling=None, penalty=None):
        self.loan, self.months, self.rate, self.first = loan, months, rate, first
        self.prepayments, self.method, self.handling, self.penalty = prepayments, method, handling, penalty

    def args(self, *extra):
        words = ["prepay", "--loan", str(self.loan), "--months", str(self.months), "--rate", str(self.rate),
                 "--first", self.first]
        for month, amount, own in self.prepayments:
            words += ["--prepay", f"{month}:{'payoff' if amount is None else amount}" + (f":{own}" if own else "")]
        for option, value in (("--method", self.method), ("--handling", self.handling), ("--penalty", self.penalty)):
            if value is not None:
                words += [option, str(value)]
        return words + list(extra)

    def shortens(self, own):
        return (own or self.handling or "shorten") == "shorten"

    def bank(self):
        return bank_plan(self.loan, self.rate, self.months, self.method == "debj", self.first,
                         [(m, a, self.shortens(h)) for m, a, h in self.prepayments], float(self.penalty or 0))

    def in_month_order(self):
        return sorted(self.prepayments, key=lambda p: month_index(p[0]))


HANDLING = {True: "缩短还款年限", False: "减少月还款额"}

# Both methods, one and several prepayments in and out of month order, two in one month,
# payoffs (in the term and in the month after it), each prepayment's own handling and
# --handling for the rest, penalties, a prepayment of 0, eleven prepayments, and a plan
# whose other handling ends before a later prepayment.
PLANS = {
    "one, a shorter term, method by default": Plan(1000000, 360, 3.05, "2024-1", [("2027-1", 200000, None)]),
    "equal principal, one, a lower payment": Plan(1000000, 360, 3.05, "2024-1", [("2027-1", 200000, "reduce")],
                                                  method="debj"),
    "equal installment, several, mixed, a penalty": Plan(
        500000, 240, 4.9, "2020-3", [("2021-6", 50000, None), ("2023-1", 80000, "shorten"), ("2025-12", 30000, None)],
        method="debx", handling="reduce", penalty=1),
    "equal principal, several ending in a payoff, a penalty": Plan(
        800000, 300, 3.95, "2022-7", [("2023-7", 100000, "shorten"), ("2024-1", 50000, "reduce"), ("2026-5", None, None)],
        method="debj", penalty=0.5),
    "equal principal, out of order, two in one month": Plan(
        1200000, 360, 4.2, "2019-1", [("2030-4", 10000, None), ("2021-2", 150000, "reduce"), ("2021-2", 20000, None)],
        method="debj", handling="shorten"),
    "equal installment, a payoff in the term": Plan(300000, 120, 5.4, "2021-9", [("2022-9", 20000, "reduce"),
                                                                                 ("2024-2", None, None)]),
    "eleven, alternating, a penalty of 2 %": Plan(
        2000000, 360, 3.3, "2023-1",
        [(f"{2023 + i}-{1 + i}", 20000 * (i + 1), "reduce" if i % 2 else "shorten") for i in range(11)], penalty=2),
    "equal principal, eleven in one year": Plan(
        600000, 120, 4.65, "2024-4", [(f"2025-{1 + i}", 5000 + 1000 * i, None) for i in range(11)], method="debj",
        handling="reduce", penalty=1.5),
    "a prepayment of 0": Plan(300000, 120, 5, "2024-5", [("2025-5", 0, None)]),
    "a payoff in the month after the term": Plan(100000, 12, 6, "2024-1", [("2024-6", 10000, "reduce"),
                                                                         ("2025-1", None, None)]),
    "the other plan ends before a later prepayment": Plan(
        500000, 24, 4, "2026-1", [("2026-3", 300000, None), ("2027-10", 1000, None)], method="debj", handling="reduce"),
}


class PrepayPlanTest(unittest.TestCase):
    """A plan's figures, both handlings and the new plan month by month, against the bank
    arithmetic worked out here, to the fen."""

    def assert_fen(self, got, want, what):
        self.assertTrue(fen(got) == fen(want) or abs(got - want) < 1e-6, f"{what}: {got} against {want}")

    def assert_outcome(self, got, want, handlings):
        self.assertEqual(got["handlings"], handlings)
        self.assertEqual(got["newLastMonth"], want["newLastMonth"])
        self.assertEqual(got["payments"], want["payments"])
        self.assertEqual(len(got["paymentAfter"]), len(want["paymentAfter"]))
        for i, (a, b) in enumerate(zip(got["paymentAfter"], want["paymentAfter"])):
            self.assert_fen(a, b, f"payment after prepayment {i + 1}")
        for key in ("interestSaved", "penalty", "savedNetOfPenalty", "paid", "interest", "prepaid"):
            self.assert_fen(got[key], want[key], key)

    def test_plans_against_the_bank_arithmetic(self):
        for name, plan in PLANS.items():
            with self.subTest(plan=name):
                want = plan.bank()
                self.assertNotIsInstance(want, str, "the case is meant to be a plan the bank books")
                figures, chosen, other, rows = want
                d = run_json(*plan.args())
                validate(d, "prepay")
                self.assertEqual(d["method"], "等额本金" if plan.method == "debj" else "等额本息")
                self.assertEqual(d["penaltyPercent"], float(plan.penalty or 0))
                ordered = plan.in_month_order()
                self.assertEqual(d["prepayments"], [{"month": month_text(month_index(m)), "amount": a,
                                                     "handling": HANDLING[plan.shortens(h)]} for m, a, h in ordered])
                self.assertEqual(d["messages"], [])
                for key, value in figures.items():
                    if isinstance(value, str):
                        self.assertEqual(d["figures"][key], value, key)
                    else:
                        self.assert_fen(d["figures"][key], value, key)
                self.assert_outcome(d["chosen"], chosen, [HANDLING[plan.shortens(h)] for _, _, h in ordered])
                if other is None:
                    self.assertIsNone(d["other"])
                else:
                    self.assert_outcome(d["other"], other, [HANDLING[not plan.shortens(h)] for _, _, h in ordered])
                self.assertEqual(len(d["table"]), len(rows))
                start = month_index(plan.first)
                for i, (got, row) in enumerate(zip(d["table"], rows)):
                    self.assertEqual((got["period"], got["month"]), (i + 1, month_text(start + i)))
                    for key, value in zip(("payment", "interest", "principal", "prepaid", "balance"), row):
                        self.assert_fen(got[key], value, f"{key} of month {i + 1}")
        self.assertIsNone(PLANS["the other plan ends before a later prepayment"].bank()[2])

    def test_the_rows_add_up_to_the_totals(self):
        for name, plan in PLANS.items():
            with self.subTest(plan=name):
                d = run_json(*plan.args())
                table, chosen = d["table"], d["chosen"]
                self.assert_fen(sum(r["payment"] + r["prepaid"] for r in table), chosen["paid"], "paid")
                self.assert_fen(sum(r["interest"] for r in table), chosen["interest"], "interest")
                self.assert_fen(sum(r["prepaid"] for r in table), chosen["prepaid"], "prepaid")
                self.assert_fen(sum(r["principal"] + r["prepaid"] for r in table), plan.loan, "principal")
                self.assertEqual(table[-1]["balance"], 0)

    def test_a_shorter_term_against_a_lower_payment(self):
        # 1,000,000 yuan, 30 years, 3.05 %, 200,000 after 37 payments: an equal-principal
        # loan saves about 146,000 yuan by a shorter term and about 82,000 by a lower payment.
        plan = Plan(1000000, 360, 3.05, "2024-1", [("2027-1", 200000, "shorten")], method="debj")
        d = run_json(*plan.args())
        _, shorter, lower, _ = plan.bank()
        self.assertEqual((round(shorter["interestSaved"], -3), round(lower["interestSaved"], -3)), (146000, 82000))
        self.assert_fen(d["chosen"]["interestSaved"], shorter["interestSaved"], "shorter term")
        self.assert_fen(d["other"]["interestSaved"], lower["interestSaved"], "lower payment")
        for method in ("debj", "debx"):
            with self.subTest(method=method):
                d = run_json(*Plan(1000000, 360, 3.05, "2024-1", [("2027-1", 200000, None)], method=method).args())
                self.assertGreater(d["chosen"]["interestSaved"], d["other"]["interestSaved"])
                self.assertGreater(d["chosen"]["paymentAfter"][0], d["other"]["paymentAfter"][0])

    def test_the_order_given_does_not_matter(self):
        plan = PLANS["equal installment, several, mixed, a penalty"]
        reversed_plan = Plan(plan.loan, plan.months, plan.rate, plan.first, plan.prepayments[::-1], plan.method,
                             plan.handling, plan.penalty)
        self.assertEqual(run_json(*reversed_plan.args()), run_json(*plan.args()))

    def test_a_single_prepayment_as_a_plan_has_the_single_figures(self):
        single = PrepayTest.BASE + ["--prepay", "2013-1"]
        for plan_value, old, handling in (("2013-1:100000:reduce", ["--kind", "partial", "--amount", "100000"], 1),
                                          ("2013-1:100000", ["--kind", "partial", "--amount", "100000"], 0),
                                          ("2013-1:payoff", ["--kind", "full"], 0)):
            with self.subTest(plan=plan_value):
                words = old + ["--handling", ("shorten", "reduce")[handling]]
                texts = run_json(*single, *words)["figures"]
                d = run_json(*PrepayTest.BASE, "--prepay", plan_value)
                f, c = d["figures"], d["chosen"]
                for key, value in (("scheduledPayment", f["scheduledPayment"]), ("paidBefore", f["paidBefore"]),
                                   ("interestPaidBefore", f["interestPaidBefore"]),
                                   ("paidThisMonth", f["paidThisMonth"]),
                                   ("paymentFromNextMonth", c["paymentAfter"][0]),
                                   ("interestSaved", c["interestSaved"])):
                    self.assertEqual(float(texts[key].replace(",", "")), fen(value), key)
                self.assertEqual((texts["scheduledLastMonth"], texts["newLastMonth"]),
                                 (f["scheduledLastMonth"], c["newLastMonth"]))

    def test_a_prepayment_of_0_changes_nothing(self):
        for method in ("debj", "debx"):
            for handling in ("shorten", "reduce"):
                with self.subTest(method=method, handling=handling):
                    d = run_json(*Plan(120000, 12, 6, "2025-1", [("2025-4", 0, handling)], method=method).args())
                    schedule = run_json(*SCHEDULE)[method]["rows"]
                    for outcome in (d["chosen"], d["other"]):
                        self.assertLess(abs(outcome["interestSaved"]), 1e-6)
                        self.assertEqual(outcome["newLastMonth"], "2025年12月")
                    self.assertEqual(len(d["table"]), 12)
                    for got, (payment, interest, principal, balance) in zip(d["table"], schedule):
                        for key, value in (("payment", payment), ("interest", interest), ("principal", principal),
                                           ("balance", balance)):
                            self.assert_fen(got[key], value, key)

    def test_a_larger_amount_saves_more(self):
        for method in ("debj", "debx"):
            for handling in ("shorten", "reduce"):
                with self.subTest(method=method, handling=handling):
                    saved = [run_json(*Plan(500000, 240, 4.1, "2024-1", [("2026-1", amount, handling)],
                                            method=method).args())["chosen"]["interestSaved"]
                             for amount in (1000, 50000, 200000, 400000)]
                    self.assertEqual(saved, sorted(saved))
                    self.assertEqual(len(set(saved)), len(saved))


def amount_cells(line):
    """The amounts of a summary line, without their unit."""
    return [cell for cell in line.split()[1:] if cell != "元"]


class PrepayPlanOutputTest(unittest.TestCase):
    """A plan on a terminal and as CSV: the same figures, rounded to fen as the window
    writes them."""

    def test_terminal_side_by_side_and_month_table(self):
        plan = PLANS["equal installment, several, mixed, a penalty"]
        figures, chosen, other, rows = plan.bank()
        status, text = run_tty(*plan.args("--table"))
        self.assertEqual(status, 0)
        self.assertEqual(lines_with(text, "还款方式")[0].split(), ["还款方式", "等额本息"])
        for label, key in (("原月还款额", "scheduledPayment"), ("该月一次还款额", "paidThisMonth"),
                           ("已还款总额", "paidBefore"), ("已还利息额", "interestPaidBefore")):
            line, = lines_with(text, label)
            self.assertEqual(amount_cells(line), [shown(figures[key])], label)
        self.assertEqual(lines_with(text, "原最后还款期")[0].split()[1:], [figures["scheduledLastMonth"]])
        self.assertEqual(lines_with(text, "违约金比例")[0].split()[1:], ["1", "%"])
        listed = [line.split() for line in text.splitlines() if re.match(r"第\d+次 ", line)]
        self.assertEqual(listed, [["第1次", "2021年6月", "50,000.00", "元", "减少月还款额"],
                                  ["第2次", "2023年1月", "80,000.00", "元", "缩短还款年限"],
                                  ["第3次", "2025年12月", "30,000.00", "元", "减少月还款额"]])
        self.assertEqual(lines_with(text, "处理方式")[-1].split(), ["处理方式", "各次所选", "各次换成另一种"])
        for i in range(3):
            line, = lines_with(text, f"下月起月还款额（第{i + 1}次）")
            self.assertEqual(amount_cells(line), [shown(chosen["paymentAfter"][i]), shown(other["paymentAfter"][i])])
        self.assertEqual(lines_with(text, "新的最后还款期")[0].split()[1:], [chosen["newLastMonth"], other["newLastMonth"]])
        for label, key in (("节省利息支出", "interestSaved"), ("违约金", "penalty"),
                           ("扣除违约金后节省", "savedNetOfPenalty")):
            line, = [line for line in lines_with(text, label) if not line.startswith("违约金比例")]
            self.assertEqual(amount_cells(line), [shown(chosen[key]), shown(other[key])], label)
        head, = [line for line in text.splitlines() if line.startswith("月份")]
        self.assertEqual(head.split(), ["月份", "期数", "本月应还", "本月本金", "本月利息", "提前还款", "贷款余额"])
        months = [line for line in text.splitlines() if re.match(r"\d{4}\.\d\d ", line)]
        self.assertEqual(len(months), len(rows))
        self.assertEqual(len({width(line) for line in months + [head]}), 1)  # right-aligned columns
        start = month_index(plan.first)
        for i, (line, (payment, interest, principal, prepaid, balance)) in enumerate(zip(months, rows)):
            self.assertEqual(line.split(), ["%d.%02d" % ((start + i) // 12, (start + i) % 12 + 1), f"第{i + 1}期",
                                            shown(payment), shown(principal), shown(interest), shown(prepaid),
                                            shown(balance)])

    def test_terminal_without_a_penalty_or_the_other_plan(self):
        plan = PLANS["the other plan ends before a later prepayment"]
        _, chosen, _, _ = plan.bank()
        status, text = run_tty(*plan.args())
        self.assertEqual(status, 0)
        self.assertEqual(lines_with(text, "违约金"), [])
        self.assertNotIn("每月本息", text)  # no month table without --table
        self.assertEqual(lines_with(text, "处理方式")[-1].split(), ["处理方式", "减少月还款额", "—"])
        line, = lines_with(text, "节省利息支出")
        self.assertEqual(line.split()[1:], [shown(chosen["interestSaved"]), "元", "—"])
        self.assertIn("另一种方式下，之后的提前还款超出了所欠贷款或还款期", text)

    def test_csv_of_both_handlings(self):
        plan = PLANS["equal principal, several ending in a payoff, a penalty"]
        figures, chosen, other, _ = plan.bank()
        p = run(*plan.args("--csv"))
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        rows = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"))))
        self.assertEqual(rows[0], ["方案", "处理方式", "原月还款额", "该月一次还款额", "已还款总额", "已还利息额",
                                   "原最后还款期", "下月起月还款额（第1次）", "下月起月还款额（第2次）",
                                   "下月起月还款额（第3次）", "新的最后还款期", "节省利息支出", "违约金",
                                   "扣除违约金后节省"])
        money = lambda v: "%.2f" % fen(v)
        before = [money(figures[k]) for k in ("scheduledPayment", "paidThisMonth", "paidBefore",
                                              "interestPaidBefore")] + [figures["scheduledLastMonth"]]
        for row, name, handlings, outcome in ((rows[1], "所选方式", "缩短还款年限、减少月还款额、缩短还款年限", chosen),
                                              (rows[2], "另一种方式", "减少月还款额、缩短还款年限、减少月还款额", other)):
            self.assertEqual(row, [name, handlings] + before + [money(v) for v in outcome["paymentAfter"]] +
                             [outcome["newLastMonth"]] +
                             [money(outcome[k]) for k in ("interestSaved", "penalty", "savedNetOfPenalty")])
        self.assertEqual(len(rows), 3)

    def test_csv_of_the_new_plan(self):
        plan = PLANS["equal installment, a payoff in the term"]
        _, _, _, want = plan.bank()
        p = run(*plan.args("--csv", "--table"))
        self.assertEqual((p.returncode, p.stderr), (0, b""))
        rows = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"))))
        self.assertEqual(rows[0], ["期数", "月份", "本月还款", "本月利息", "本月本金", "提前还款", "贷款余额"])
        start = month_index(plan.first)
        self.assertEqual(rows[1:], [[str(i + 1), "%d.%02d" % ((start + i) // 12, (start + i) % 12 + 1)] +
                                    ["%.2f" % fen(v) for v in row] for i, row in enumerate(want)])
        self.assertEqual(rows[-1][-2:], ["%.2f" % fen(want[-1][3]), "0.00"])  # the payoff closes the plan

    def test_documented_terminal_example(self):
        with open(os.path.join(os.path.dirname(SCHEMA_FILE), "cli.md"), encoding="utf-8") as f:
            examples = re.findall(r"`(loancalc-cli [^`]+)` on a terminal:\n\n```text\n(.*?)```", f.read(), re.S)
        self.assertEqual(len(examples), 1)
        command, text = examples[0]
        self.assertEqual(run_tty(*command.split()[1:]), (0, text))


# The plan every refusal below changes one option of.
PLAN = PLANS["equal installment, several, mixed, a penalty"].args()


class PrepayPlanRefusalTest(unittest.TestCase):
    """What a plan refuses: options it cannot read (exit 2, the option named), what the
    window refuses (exit 2, its message), what the engine refuses (exit 0, its message, as
    for a single prepayment), results that are no amounts (exit 2)."""

    def test_options_that_do_not_read(self):
        first_prepay = PLAN.index("--prepay") + 1
        with_prepay = lambda value: PLAN[:first_prepay] + [value] + PLAN[first_prepay + 1:]
        cases = [
            (with_prepay("2021-6:abc"), "--prepay"),
            (with_prepay("2021-6:-5"), "--prepay"),
            (with_prepay("2021-6:nan"), "--prepay"),
            (with_prepay("2021-13:5"), "--prepay"),
            (with_prepay("2021/6:5"), "--prepay"),
            (with_prepay("2021-6:5:longer"), "--prepay"),
            (with_prepay("2021-6:5:reduce:x"), "--prepay"),
            (with_prepay("2021-6:"), "--prepay"),
            (with_prepay("2021-6"), "--prepay"),  # several: each a prepayment of the plan
            (replaced(PLAN, "--penalty", "-1"), "--penalty"),
            (replaced(PLAN, "--penalty", "abc"), "--penalty"),
            (replaced(PLAN, "--penalty", "1e400"), "--penalty"),
            (replaced(PLAN, "--method", "debq"), "--method"),
            (replaced(PLAN, "--handling", "longer"), "--handling"),
            (PLAN + ["--kind", "partial"], "--kind"),
            (PLAN + ["--amount", "1000"], "--amount"),
            (replaced(PLAN, "--first", "2020-0"), "--first"),
            (PLAN[:PLAN.index("--first")] + PLAN[PLAN.index("--first") + 2:], "--first"),
            (replaced(PLAN, "--months", "12.5"), "--months"),
            (PLAN + ["extra"], "extra"),
            (PLAN + ["--json", "--csv"], "--json"),
            # What only a plan shows is no option of a single prepayment.
            (PREPAY + ["--table"], "--table"),
            (PREPAY + ["--penalty", "1"], "--penalty"),
            (PREPAY + ["--method", "debj"], "--method debj"),
        ]
        for args, option in cases:
            with self.subTest(args=" ".join(args[9:])):
                refused(self, args, option)

    def test_what_the_window_refuses(self):
        # Zero, and a loan below a fen, which no field holds.
        cases = [(o, v) for o in ("--loan", "--rate") for v in ("0", "-0")] + [("--loan", "0.009")]
        for option, value in cases:
            with self.subTest(option=option, value=value):
                p = run(*replaced(PLAN, option, value))
                self.assertEqual((p.returncode, p.stdout), (2, b""))
                self.assertEqual(p.stderr.decode(), f"loancalc-cli prepay: 请填写完整信息! ({option})\n")

    def test_what_the_engine_refuses(self):
        eleven = [(f"2024-{1 + i}", 1000, None) for i in range(11)]
        cases = [
            (Plan(120000, 12, 6, "2025-1", [("2025-3", 1000, None), ("2024-12", 1000, None)]), OUTSIDE),
            (Plan(120000, 12, 6, "2025-1", [("2026-2", None, None)], method="debj"), OUTSIDE),
            (Plan(120000, 12, 6, "2025-1", [("2025-3", 1000, None), ("2025-6", 120000, None)]), PAYS_ALL),
            (Plan(120000, 12, 6, "2025-1", [("2026-1", 1, None)]), PAYS_ALL),
            (Plan(120000, 12, 6, "2025-1", [("2025-3", None, None), ("2025-6", 1000, None)]), OUTSIDE),
            # A shorter term ends before the month after the term, where a payoff stood.
            (Plan(120000, 12, 6, "2025-1", [("2025-3", 50000, "shorten"), ("2026-1", None, None)]), OUTSIDE),
            (Plan(120000, 12, 6, "2025-1", [("2026-1", None, None), ("2026-1", None, None)]), PAYS_ALL),
            (Plan(500000, 240, 4.9, "2024-1", eleven + [("2025-1", 1000, None)], method="debj"), TOO_MANY),
        ]
        for plan, message in cases:
            with self.subTest(prepayments=plan.prepayments, method=plan.method):
                self.assertEqual(plan.bank(), message)
                d = run_json(*plan.args())
                validate(d, "prepay")
                self.assertEqual(d["messages"], [message])
                self.assertEqual((d["figures"], d["chosen"], d["other"], d["table"]), (None, None, None, []))
                self.assertEqual(len(d["prepayments"]), len(plan.prepayments))
                self.assertEqual(run_tty(*plan.args()), (0, message + "\n"))
                p = run(*plan.args("--csv"))
                self.assertEqual((p.returncode, p.stderr.decode()), (0, f"loancalc-cli prepay: {message}\n"))
                rows = list(csv.reader(io.StringIO(p.stdout.decode())))
                self.assertEqual([row[1:] for row in rows[1:]], [[""] * (len(rows[0]) - 1)] * 2)
                p = run(*plan.args("--csv", "--table"))
                self.assertEqual((p.returncode, len(p.stdout.decode().splitlines())), (0, 1))
        self.assertEqual(len(run_json(*Plan(500000, 240, 4.9, "2024-1", eleven).args())["prepayments"]), 11)

    def test_results_that_are_no_amounts(self):
        # (1 + m)^n rounds to 1: the payment is no number, as for a single payoff.
        payoff = Plan(500000, 240, "1e-300", "2008-1", [("2013-1", None, None)]).args()
        for args, named in ((payoff, "no finite result for --loan 500000 --months 240 --rate 1e-300"),
                            (replaced(PLAN, "--loan", "1e308"), "10^15 yuan for --loan 1e308"),
                            (replaced(PLAN, "--loan", "1e17"), "10^15 yuan for --loan 1e17")):
            for mode in (["--json"], ["--csv"], ["--csv", "--table"]):
                with self.subTest(args=args[1:3] + args[5:7], mode=mode):
                    refused(self, args + mode, named)

    def test_only_finite_figures_with_exit_0(self):
        for principal in ("0.01", "1e14", "1e300"):
            for rate in ("1e-300", "1e-9", "0.01", "6", "1e6"):
                for months in ("1", "360"):
                    args = ["prepay", "--loan", principal, "--months", months, "--rate", rate, "--first", "2008-1",
                            "--prepay", "2008-1:0.01", "--prepay", "2008-2:payoff", "--method", "debj"]
                    with self.subTest(args=args):
                        p = run(*args)
                        self.assertIn(p.returncode, (0, 2))
                        if p.returncode == 2:
                            self.assertEqual(p.stdout, b"")
                            continue
                        d = json.loads(p.stdout, parse_constant=float)
                        validate(d, "prepay")
                        numbers = [d["penaltyPercent"]] + [r[k] for r in d["table"] for k in r if k != "month"]
                        if d["figures"]:
                            numbers += [v for v in d["figures"].values() if not isinstance(v, str)]
                        for outcome in (d["chosen"], d["other"]):
                            if outcome:
                                numbers += outcome["paymentAfter"] + [v for v in outcome.values()
                                                                      if isinstance(v, (int, float))]
                        self.assertTrue(all(math.isfinite(v) for v in numbers), numbers)

    def test_the_single_prepayment_is_as_it_was(self):
        # A single --prepay without ":" is the single prepayment, whatever else may be
        # given that it always took; the default method is its own.
        for extra in (["--kind", "partial", "--amount", "100000", "--handling", "reduce"], ["--kind", "full"]):
            single = PrepayTest.BASE + ["--prepay", "2013-1"] + extra
            for mode in (["--json"], ["--csv"]):
                with self.subTest(extra=extra, mode=mode):
                    self.assertEqual(run(*single, "--method", "debx", *mode).stdout, run(*single, *mode).stdout)
            with self.subTest(extra=extra, mode="terminal"):
                self.assertEqual(run_tty(*single, "--method=debx"), run_tty(*single))


if __name__ == "__main__":
    CLI = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=1)
