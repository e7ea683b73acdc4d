"""What the install and the package tests both look for in the files they ship: how a
compressed file was compressed, and which files a manual page sends its reader to."""

import os
import re
import subprocess


def gzip_problems(path):
    """What keeps the gzip file at `path` from being one a Debian package ships: made with
    gzip -9n, so that the same text always gives the same bytes. Empty when none."""
    with open(path, "rb") as f:
        head = f.read(10)
    if head[:3] != b"\x1f\x8b\x08":
        return [f"{path} is not a gzip file (starts {head[:3].hex()})"]
    problems = []
    if head[3] & 0x08:
        problems.append(f"{path} keeps the name of the file it was made from (gzip without -n)")
    if head[4:8] != b"\0\0\0\0":
        problems.append(f"{path} keeps a time stamp (gzip without -n)")
    if head[8] != 2:
        problems.append(f"{path} is not compressed at the best level (gzip without -9)")
    return problems


def read_page(path):
    """The manual page at `path` (compressed or not) as man prints it, and man's stderr."""
    env = dict(os.environ, MANPAGER="cat", MANWIDTH="200", LANG="C.UTF-8", MAN_DISABLE_SECCOMP="1")
    run = subprocess.run(["man", "-l", path], capture_output=True, env=env, timeout=30)
    return re.sub(r".\x08", "", run.stdout.decode("utf-8")), run.stderr.decode("utf-8", "replace")


def named_paths(text, prefix):
    """The paths under `prefix` that a page's text names (sentence marks after them dropped)."""
    found = re.findall(re.escape(prefix.rstrip("/")) + r"/[^\s()]+", text)
    return {p.rstrip(".,;:") for p in found}
