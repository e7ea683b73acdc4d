#!/usr/bin/env python3
"""The Debian package, built as `make package` builds it: what it holds, what it depends
on, its metadata, and the programs run from an unpacked copy; the shell completions it
carries complete in bash and fish and read in zsh; lintian finds nothing to say about it,
and its copyright file and changelog say what the project says.

usage: package.py BUILD_DIR VERSION
"""

import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from shipped_files import gzip_problems, named_paths, read_page

BUILD = VERSION = FONT_PROBE = None
# What the screens write, in the faces they write it in: labels, a message, figures,
# full-width brackets.
SCREEN_TEXT = "房贷计算器 商业贷款 公积金贷款 组合贷款 等额本金 等额本息 开始计算 确 定 提示 了解房贷计算器的使用及房贷知识 " \
              "公积金贷款最大限额为80万元! 还款总额: 1,363,000.00 元（ 满5年 ） 2027年1月"
# The Latin face every Debian system with fontconfig has (fontconfig-config's first
# choice), so the only fonts a minimal system brings along.
BASE_FONTS = ("fonts-dejavu-core",)
APP_ID = "cn.loancalc.LoanCalc"
COMPLETIONS = ("usr/share/bash-completion/completions/loancalc-cli", "usr/share/zsh/vendor-completions/_loancalc-cli",
               "usr/share/fish/vendor_completions.d/loancalc-cli.fish")


def run(*argv, **kwargs):
    return subprocess.run(list(argv), capture_output=True, text=True, **kwargs)


def paragraphs(text):
    """The paragraphs of a Debian control-style file, each a dict of its fields (a field's
    continuation lines joined to it by newlines)."""
    found = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        found.append(fields)
    return found


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="loancalc-package-")
        # Packaged into a folder of its own, so the build tree keeps no trace of the test.
        cls.cpack = run("cpack", "-G", "DEB", "-B", cls.tmp, cwd=BUILD)
        debs = [f for f in os.listdir(cls.tmp) if f.endswith(".deb")]
        cls.deb = os.path.join(cls.tmp, debs[0]) if len(debs) == 1 else None
        cls.root = os.path.join(cls.tmp, "root")
        if cls.deb:
            subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.assertIsNotNone(self.deb, self.cpack.stdout + self.cpack.stderr)

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.strip()

    def test_1_holds_the_programs_and_everything_a_desktop_and_a_shell_look_for(self):
        listed = {line.split()[-1][2:] for line in run("dpkg-deb", "-c", self.deb).stdout.splitlines()}
        wanted = {"usr/bin/loancalc", "usr/bin/loancalc-cli", f"usr/share/applications/{APP_ID}.desktop",
                  f"usr/share/metainfo/{APP_ID}.metainfo.xml", "usr/share/icons/hicolor/48x48/apps/loancalc.png",
                  "usr/share/icons/hicolor/256x256/apps/loancalc.png", "usr/share/man/man1/loancalc.1.gz",
                  "usr/share/man/man1/loancalc-cli.1.gz", "usr/share/loancalc/rates/lv.xml",
                  "usr/share/loancalc/help/index.html", "usr/share/doc/loancalc/cli.md",
                  "usr/share/doc/loancalc/cli.schema.json", "usr/share/doc/loancalc/rates.md"} | set(COMPLETIONS)
        self.assertEqual(wanted - listed, set())
        self.assertEqual({f for f in listed if not f.startswith("usr/")}, set(), "everything under /usr")

    def test_2_names_itself_and_the_qt_runtime_it_needs(self):
        self.assertEqual(self.field("Package"), "loancalc")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertTrue(self.field("Section"))
        self.assertTrue(self.field("Maintainer"))
        description = self.field("Description")
        self.assertIn("housing-loan calculator", description)
        self.assertIn("房贷计算器", description)
        depends = self.field("Depends")
        for library in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libc6"):
            self.assertIn(library, depends)

    def test_3_its_metadata_validates(self):
        metainfo = os.path.join(self.root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        check = run("appstreamcli", "validate", "--no-net", metainfo)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        entry = os.path.join(self.root, f"usr/share/applications/{APP_ID}.desktop")
        check = run("desktop-file-validate", entry)
        self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))

    def test_4_the_unpacked_tool_runs_with_the_shipped_rates(self):
        tool = os.path.join(self.root, "usr/bin/loancalc-cli")
        self.assertEqual(run(tool, "--version").stdout, f"loancalc-cli {VERSION}\n")
        schedule = run(tool, "schedule", "--principal", "1000000", "--rate", "3.5", "--months", "360", "--json")
        self.assertEqual(schedule.returncode, 0, schedule.stderr)
        m = 0.035 / 12
        payment = 1000000 * m * (1 + m) ** 360 / ((1 + m) ** 360 - 1)
        self.assertAlmostEqual(json.loads(schedule.stdout)["debx"]["average"], payment, places=6)
        home = os.path.join(self.tmp, "home")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        rates = run(tool, "rates", "--json", env=env)
        self.assertEqual(rates.returncode, 0, rates.stderr)
        self.assertEqual(json.loads(rates.stdout)["source"], "shipped")

    def test_5_the_completions_complete(self):
        bash, zsh, fish = (os.path.join(self.root, path) for path in COMPLETIONS)
        script = (f"source {bash}; COMP_WORDS=(loancalc-cli schedule --method ''); COMP_CWORD=3; _loancalc_cli; "
                  "echo ${COMPREPLY[@]}; COMP_WORDS=(loancalc-cli pre); COMP_CWORD=1; _loancalc_cli; "
                  "echo ${COMPREPLY[@]}")
        self.assertEqual(run("bash", "-c", script).stdout.split("\n")[:2], ["debj debx", "prepay"])
        self.assertEqual(run("zsh", "-n", zsh).returncode, 0)
        with open(zsh, encoding="utf-8") as f:
            text = f.read()
        for option in ("--principal", "--rate", "--months", "--kind", "--handling", "--check", "--feed"):
            self.assertIn(option, text)
        completed = run("fish", "-c", f"source {fish}; complete -C 'loancalc-cli prepay --kind '").stdout
        self.assertEqual([line.split("\t")[0] for line in completed.splitlines()], ["full", "partial"])

    def probe_fonts(self, packages):
        """The faces the calculator's text is drawn in when these font packages are all the
        system has (their files, as installed here, the only fonts fontconfig sees)."""
        work = tempfile.mkdtemp(dir=self.tmp)
        fonts = os.path.join(work, "fonts")
        os.makedirs(fonts)
        for package in packages:
            listed = run("dpkg", "-L", package)
            self.assertEqual(listed.returncode, 0, f"{package} is not installed here: {listed.stderr}")
            files = [f for f in listed.stdout.split() if f.endswith((".ttf", ".ttc", ".otf"))]
            self.assertTrue(files, f"{package} ships no font")
            for f in files:
                os.symlink(f, os.path.join(fonts, f"{package}-{os.path.basename(f)}"))
        config = os.path.join(work, "fonts.conf")
        with open(config, "w") as f:
            f.write(f'<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>'
                    f'<dir>{fonts}</dir><cachedir>{work}/cache</cachedir>'
                    f'<include ignore_missing="yes">/etc/fonts/conf.d</include></fontconfig>\n')
        os.makedirs(os.path.join(work, "run"), mode=0o700)
        env = dict(os.environ, FONTCONFIG_FILE=config, QT_QPA_PLATFORM="offscreen", HOME=work,
                   XDG_RUNTIME_DIR=os.path.join(work, "run"))
        probe = run(FONT_PROBE, SCREEN_TEXT, env=env)
        self.assertEqual(probe.returncode, 0, probe.stderr)
        return [json.loads(line) for line in probe.stdout.splitlines()]

    def test_6_depends_on_a_chinese_font_the_calculator_draws_with_and_recommends_the_rest(self):
        depends = [[a.strip().split()[0] for a in group.split("|")] for group in self.field("Depends").split(",")]
        recommends = [r.strip().split()[0] for r in self.field("Recommends").split(",")]
        self.assertIn("xdg-utils", recommends, "the help link's opener")
        font_groups = [g for g in depends if any(p.startswith("fonts-") for p in g)]
        self.assertEqual(len(font_groups), 1, depends)
        # The probe sees boxes: without a Chinese face, the labels are missing glyphs.
        self.assertTrue(all(line["missing"] > 0 for line in self.probe_fonts(BASE_FONTS)))
        for package in font_groups[0]:
            with self.subTest(only=package):
                drawn = self.probe_fonts(BASE_FONTS + (package,))
                self.assertEqual([(d["family"], d["bold"], d["faces"]) for d in drawn if d["missing"]], [],
                                 f"with {package} alone some labels are boxes")
        # Everything installed as apt installs it: each text in a face the surface names
        # for it, none borrowed from a face it does not know.
        fonts = [r for r in recommends if r.startswith("fonts-")]
        for d in self.probe_fonts(BASE_FONTS + (font_groups[0][0],) + tuple(fonts)):
            self.assertEqual(d["missing"], 0, d)
            self.assertEqual([f for f in d["faces"] if f not in d["wanted"]], [], d)
        # And no font package is there for nothing: each holds a face the surface names.
        named = {face for d in self.probe_fonts(BASE_FONTS) for face in d["wanted"]}
        for package in font_groups[0] + fonts:
            files = [f for f in run("dpkg", "-L", package).stdout.split() if f.endswith((".ttf", ".ttc", ".otf"))]
            families = {name for f in files
                        for line in run("fc-scan", "--format", "%{family}\n", f).stdout.splitlines()
                        for name in line.split(",")}
            self.assertTrue(families & named, f"{package} holds {sorted(families)}, the surface names {sorted(named)}")

    def test_6b_lintian_has_nothing_to_say(self):
        check = run("lintian", "--fail-on", "error,warning", self.deb)
        # As root lintian says so on stderr; that is about the test's machine, not the package.
        said = [line for line in (check.stdout + check.stderr).splitlines()
                if line.strip() and "running with root privileges" not in line]
        self.assertFalse(said, "lintian:\n" + "\n".join(said))
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_7_the_copyright_file_names_the_projects_licence_in_debians_format(self):
        with open(os.path.join(self.root, "usr/share/doc/loancalc/copyright"), encoding="utf-8") as f:
            header, *rest = paragraphs(f.read())
        self.assertEqual(header.get("Format"), "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        self.assertEqual(header.get("Upstream-Name"), "loancalc")
        files = {p["Files"]: p for p in rest if "Files" in p}
        texts = {p["License"].split("\n")[0]: p["License"] for p in rest if "Files" not in p}
        self.assertIn("*", files)
        for paragraph in files.values():
            self.assertTrue(paragraph.get("Copyright"), paragraph)
            # Every licence a file is under is written out (or pointed to) once.
            self.assertIn(paragraph["License"], texts)
        # The licence the software centres show is the licence of the whole.
        with open(os.path.join(self.root, f"usr/share/metainfo/{APP_ID}.metainfo.xml"), encoding="utf-8") as f:
            project_license = re.search(r"<project_license>(.*?)</project_license>", f.read()).group(1)
        self.assertEqual(files["*"]["License"], project_license)
        self.assertEqual(project_license, "GPL-3.0-or-later")
        self.assertIn("/usr/share/common-licenses/GPL-3", texts[project_license])

    def test_8_the_changelog_and_the_manual_pages_are_compressed_as_debian_ships_them(self):
        changelog = os.path.join(self.root, "usr/share/doc/loancalc/changelog.gz")
        pages = [os.path.join(self.root, "usr/share/man/man1", p) for p in ("loancalc.1.gz", "loancalc-cli.1.gz")]
        for path in [changelog] + pages:
            self.assertEqual(gzip_problems(path), [])
        plain = os.path.join(self.tmp, "changelog")
        with gzip.open(changelog) as source, open(plain, "wb") as target:
            target.write(source.read())
        latest = run("dpkg-parsechangelog", "-l", plain, "-S", "Version")
        self.assertEqual((latest.returncode, latest.stdout.strip()), (0, VERSION), latest.stderr)
        # The pages name the documents where the package puts them.
        for page in pages:
            text, errors = read_page(page)
            self.assertEqual(errors, "", page)
            named = named_paths(text, "/usr/share")
            self.assertTrue(named, page)
            self.assertEqual({p for p in named if not os.path.isfile(self.root + p)}, set(), page)


if __name__ == "__main__":
    BUILD, VERSION, FONT_PROBE = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
