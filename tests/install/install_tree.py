#!/usr/bin/env python3
"""An install of the build into a staging folder (DESTDIR) and back out again: every file
lands where a desktop and the programs look for it, the installed tool runs, and the
uninstall removes exactly what the install wrote.

usage: install_tree.py BUILD_DIR SOURCE_DIR VERSION

The install rewrites BUILD_DIR/install_manifest.txt and install_destdir.txt; those that
were there before (from a real `make install`) are put back afterwards, so `make uninstall`
still takes back that install.
"""

import json
import os
import shlex
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from desktop_entry import entry_keys
from shipped_files import gzip_problems, named_paths, read_page

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import start_xvfb, stop_all, wait_for  # noqa: E402

BUILD = SOURCE = VERSION = None
PREFIX = "/opt/loancalc"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
APP_ID = "cn.loancalc.LoanCalc"
# The documents the manual pages send their readers to.
DOCUMENTS = ("share/doc/loancalc/cli.md", "share/doc/loancalc/cli.schema.json", "share/doc/loancalc/rates.md")
MAN_PAGES = ("share/man/man1/loancalc.1.gz", "share/man/man1/loancalc-cli.1.gz")
# Where bash, zsh and fish look for a program's completions.
COMPLETIONS = ("share/bash-completion/completions/loancalc-cli", "share/zsh/vendor-completions/_loancalc-cli",
               "share/fish/vendor_completions.d/loancalc-cli.fish")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class InstallTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="loancalc-install-")
        cls.destdir = os.path.join(cls.tmp, "stage")
        cls.manifest = os.path.join(BUILD, "install_manifest.txt")
        cls.notes = [cls.manifest, os.path.join(BUILD, "install_destdir.txt")]
        os.makedirs(os.path.join(cls.tmp, "saved"))
        for note in cls.notes:
            if os.path.exists(note):
                shutil.copy2(note, os.path.join(cls.tmp, "saved"))
        cls.env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
        cls.install = subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX],
                                     env=dict(cls.env, DESTDIR=cls.destdir), capture_output=True, text=True)
        cls.root = cls.destdir + PREFIX
        with open(cls.manifest, encoding="utf-8") as f:
            cls.listed = [line.strip() for line in f if line.strip()]

    @classmethod
    def tearDownClass(cls):
        for note in cls.notes:
            saved = os.path.join(cls.tmp, "saved", os.path.basename(note))
            if os.path.exists(saved):
                shutil.copy2(saved, note)
            elif os.path.exists(note):
                os.remove(note)
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def expected(self):
        help_dir = os.path.join(SOURCE, "docs", "help")
        pages = {os.path.join("share/loancalc/help", p) for p in files_under(help_dir)}
        icons = {f"share/icons/hicolor/{n}x{n}/apps/loancalc.png" for n in ICON_SIZES}
        return {"bin/loancalc", "bin/loancalc-cli", f"share/applications/{APP_ID}.desktop",
                f"share/metainfo/{APP_ID}.metainfo.xml",
                "share/loancalc/rates/lv.xml", "share/doc/loancalc/copyright", "share/doc/loancalc/changelog.gz"} | \
            pages | icons | set(COMPLETIONS) | set(DOCUMENTS) | set(MAN_PAGES)

    def test_1_installs_exactly_the_calculators_files(self):
        self.assertEqual(self.install.returncode, 0, self.install.stdout + self.install.stderr)
        self.assertEqual(files_under(self.root), self.expected())
        self.assertEqual(files_under(self.destdir), {os.path.join(PREFIX[1:], f) for f in self.expected()},
                         "nothing lands outside the prefix")

    def test_2_the_manifest_lists_every_file(self):
        # By its name on the target system, without the staging folder.
        self.assertEqual(sorted(self.listed), sorted(os.path.join(PREFIX, f) for f in self.expected()))

    def test_3_the_programs_run_from_the_prefix(self):
        for program in ("bin/loancalc", "bin/loancalc-cli"):
            self.assertTrue(os.access(self.path(program), os.X_OK), program)
        run = subprocess.run([self.path("bin/loancalc-cli"), "--version"], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, f"loancalc-cli {VERSION}\n"), run.stderr)
        run = subprocess.run([self.path("bin/loancalc-cli"), "taxes", "--area", "100", "--price", "10000",
                              "--json"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("{", run.stdout)

    def test_3b_the_installed_tool_reads_the_installed_rate_document(self):
        # A fresh user: no settings, no cache. The rates come from share/loancalc/rates.
        home = tempfile.mkdtemp(dir=self.tmp)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        run = subprocess.run([self.path("bin/loancalc-cli"), "rates", "--json"], env=env, capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        rates = json.loads(run.stdout)
        self.assertEqual((rates["source"], rates["failure"]), ("shipped", None))
        with open(os.path.join(SOURCE, "data", "rates", "lv.xml"), "rb") as f:
            shipped = f.read()
        with open(self.path("share/loancalc/rates/lv.xml"), "rb") as f:
            self.assertEqual(f.read(), shipped)

    def test_4_the_program_finds_its_help_page_beside_it(self):
        # The help link's default: ../share/loancalc/help/index.html from the program's folder.
        page = os.path.join(os.path.dirname(self.path("bin/loancalc")), "..", "share", "loancalc", "help",
                            "index.html")
        self.assertTrue(os.path.isfile(page))

    def test_4b_the_manual_pages_send_their_readers_to_files_this_install_holds(self):
        """Written for this prefix: every path under it that a page names is installed, and
        the pages name the documents and the rate document (not a path in the sources)."""
        named = set()
        for page in MAN_PAGES:
            self.assertEqual(gzip_problems(self.path(page)), [])
            text, errors = read_page(self.path(page))
            self.assertEqual(errors, "", page)
            self.assertNotIn("docs/", text, page)
            named |= named_paths(text, PREFIX)
        self.assertEqual({p for p in named if not os.path.isfile(self.destdir + p)}, set(), "named, not installed")
        wanted = {os.path.join(PREFIX, f) for f in DOCUMENTS + ("share/loancalc/rates/lv.xml",)}
        self.assertEqual(wanted - named, set(), "installed, not named")
        for document in DOCUMENTS:
            with open(os.path.join(SOURCE, "docs", os.path.basename(document)), "rb") as source, \
                    open(self.path(document), "rb") as installed:
                self.assertEqual(installed.read(), source.read(), document)

    def test_5_the_icons_are_drawn_at_their_sizes(self):
        for n in ICON_SIZES:
            icon = self.path(f"share/icons/hicolor/{n}x{n}/apps/loancalc.png")
            self.assertEqual(png_size(icon), (n, n), icon)
            # The house covers most of the square: a blank or failed drawing does not.
            mean_alpha = subprocess.run(["convert", icon, "-alpha", "extract", "-format", "%[fx:mean]", "info:"],
                                        capture_output=True, text=True).stdout
            self.assertGreater(float(mean_alpha), 0.4, icon)

    def test_6_the_installed_desktop_entry_is_valid_and_starts_the_installed_program(self):
        entry = self.path(f"share/applications/{APP_ID}.desktop")
        run = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout + run.stderr), (0, ""))
        with open(entry, encoding="utf-8") as f:
            keys = dict(line.strip().split("=", 1) for line in f if "=" in line)
        self.assertTrue(os.access(self.path(os.path.join("bin", keys["Exec"].split()[0])), os.X_OK))
        self.assertTrue(os.path.isfile(self.path(f"share/icons/hicolor/48x48/apps/{keys['Icon']}.png")))

    def test_6b_the_metadata_validates_and_names_the_desktop_entry(self):
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        run = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>", text)
        self.assertIn(f'<release version="{VERSION}"', text)

    def test_7_the_desktop_entry_starts_the_installed_calculator_with_its_help(self):
        """Started as a menu starts it, the Exec line looked up in PATH: the installed
        program opens its window, under the window class the entry names, and its help link
        opens the installed help page (through xdg-open, here one that notes the address).
        Without a notification area, its close button ends it."""
        keys = entry_keys(self.path(f"share/applications/{APP_ID}.desktop"))
        argv = [a for a in shlex.split(keys["Exec"]) if not (len(a) == 2 and a[0] == "%")]
        home = os.path.join(self.tmp, "home")
        fake_bin = os.path.join(self.tmp, "fake-bin")
        for folder in (fake_bin, os.path.join(home, "config", "loancalc")):
            os.makedirs(folder)
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        opened = os.path.join(home, "opened")
        with open(os.path.join(fake_bin, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> {shlex.quote(opened)}\n')
        os.chmod(os.path.join(fake_bin, "xdg-open"), 0o755)
        with socket.socket() as closed:  # the feed's connection is refused: built-in rates
            closed.bind(("127.0.0.1", 0))
            port = closed.getsockname()[1]
        with open(os.path.join(home, "config", "loancalc", "settings.ini"), "w") as f:
            f.write(f"[rates]\nfeedHost=http://127.0.0.1:{port}\n")
        x_server, display = start_xvfb()
        env = {k: v for k, v in self.env.items()
               if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
        env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                   PATH=os.pathsep.join([fake_bin, self.path("bin"), env.get("PATH", "/usr/bin:/bin")]))
        x = lambda *a: subprocess.run(list(a), env=env, capture_output=True, text=True)
        procs = [x_server]
        try:
            self.assertTrue(wait_for(lambda: x("xdpyinfo").returncode == 0, 10), "Xvfb started")
            program = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            procs.append(program)
            self.assertEqual(os.path.realpath(f"/proc/{program.pid}/exe"), os.path.realpath(self.path("bin/loancalc")))

            def window():
                for w in x("xdotool", "search", "--onlyvisible", "--name", "^Varnel房贷计算器$").stdout.split():
                    out = x("xdotool", "getwindowgeometry", "--shell", w).stdout
                    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
                    if (values.get("WIDTH"), values.get("HEIGHT")) == ("706", "448"):
                        return w, int(values["X"]), int(values["Y"])
                return None

            found = wait_for(window, 15)
            self.assertTrue(found, "the installed calculator's window opened")
            w, wx, wy = found
            wm_class = x("xprop", "-id", w, "WM_CLASS").stdout
            self.assertIn(f'"{keys["StartupWMClass"]}"', wm_class)
            time.sleep(1.5)  # the rates settle
            # The help link under the input panel, which stands in the middle while no
            # result is shown.
            x("xdotool", "mousemove", str(wx + 335), str(wy + 433))
            time.sleep(0.1)
            x("xdotool", "click", "1")
            self.assertTrue(wait_for(lambda: os.path.exists(opened), 5), "the help link opened an address")
            page = os.path.realpath(self.path("share/loancalc/help/index.html"))
            with open(opened) as f:
                self.assertEqual(f.read().split(), ["file://" + page])
            # No notification area here: the close button ends the program rather than
            # hiding a window nothing could bring back.
            x("xdotool", "mousemove", str(wx + 483), str(wy + 15))
            time.sleep(0.1)
            x("xdotool", "click", "1")
            self.assertEqual(program.wait(5), 0, "the close button ended the program")
        finally:
            stop_all(procs)

    def test_8_uninstall_removes_what_was_installed_and_nothing_else(self):
        strangers = [self.path("bin/someone-else"), self.path("share/applications/someone-else.desktop"),
                     self.path("share/loancalc/help/notes.txt")]
        for stranger in strangers:
            with open(stranger, "w") as f:
                f.write("not ours\n")
        # No DESTDIR given: the uninstall takes the one the install was made with.
        run = subprocess.run(["cmake", "--build", BUILD, "--target", "uninstall"], env=self.env,
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        for stranger in strangers:
            self.assertTrue(os.path.isfile(stranger), stranger)
            os.remove(stranger)
        self.assertEqual(files_under(self.destdir), set(), "every installed file is gone")


if __name__ == "__main__":
    BUILD, SOURCE, VERSION = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
