#!/usr/bin/env python3
"""The desktop entry passes desktop-file-validate without a word and says what the menus
need: the Chinese name, the program to start, the icon and the Office/Finance categories.

usage: desktop_entry.py PATH/TO/THE.desktop
"""

import subprocess
import sys
import unittest

ENTRY = None


def entry_keys(path):
    keys, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


class DesktopEntry(unittest.TestCase):
    def test_validates_without_errors_warnings_or_hints(self):
        run = subprocess.run(["desktop-file-validate", ENTRY], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertEqual(run.stdout + run.stderr, "")

    def test_names_starts_and_files_the_calculator(self):
        keys = entry_keys(ENTRY)
        self.assertEqual(keys.get("Type"), "Application")
        self.assertEqual(keys.get("Name"), "房贷计算器")
        self.assertEqual(keys.get("Exec"), "loancalc")
        self.assertEqual(keys.get("Icon"), "loancalc")
        categories = [c for c in keys.get("Categories", "").split(";") if c]
        self.assertIn("Office", categories)
        self.assertIn("Finance", categories)
        keywords = [k for k in keys.get("Keywords", "").split(";") if k]
        for word in ("贷款", "房贷", "按揭", "计算器", "提前还款", "loan", "mortgage"):
            self.assertIn(word, keywords)


if __name__ == "__main__":
    ENTRY = sys.argv.pop(1)
    unittest.main()
