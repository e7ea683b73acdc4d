"""What the end-to-end tests share: an X server of their own with a notification area,
a rate feed on loopback, the program started in a private home, and ways to read the
screen and to use the pointer and keyboard. Every process started is ended when the
tests finish, whatever happens."""

import ctypes
import ctypes.util
import http.server
import os
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest

TITLE = "Varnel房贷计算器"
# Three commercial items at least: fewer leave the initial commercial rate unset, and
# such a document is a failed fetch.
FEED = (b'<?xml version="1.0" encoding="utf-8"?><lv>'
        b'<sy><p start="2007.7.21"><l lv1="7.02" lv2="7.38" lv35="7.20"/></p>'
        b'<p start="2007.8.22"><l lv1="7.20" lv2="7.56" lv35="7.38"/>'
        b'<l lv1="6.12" lv2="6.43" lv35="6.27"/></p></sy>'
        b'<gjj><p start="2007.8.22"><l lv1="4.59" lv2="5.04"/></p></gjj>'
        b'<note title="note"/></lv>')
FEED_DELAY = 2.0  # long enough to see the loading box


class SlowFeed(http.server.BaseHTTPRequestHandler):
    delay = FEED_DELAY

    def do_GET(self):
        time.sleep(self.delay)
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(FEED)))
        self.end_headers()
        self.wfile.write(FEED)

    def log_message(self, *args):
        pass


class QuickFeed(SlowFeed):
    delay = 0.0


def stop_all(procs):
    """Ends the processes, last started first: politely, then for good after 3 s."""
    for p in reversed(procs):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(3)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def start_xvfb(screen=(1280, 800), env=None):
    """An X server that picks its own free display number and tells it: tests started
    side by side would otherwise see the same number free and share one server. Returns
    the process (already ended when it failed to start) and the display."""
    read_end, write_end = os.pipe()
    try:
        p = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "{}x{}x24".format(*screen), "-br",
                              "-nolisten", "tcp"], pass_fds=(write_end,), env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        write_end = None
        number = b""
        ready = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < ready:
            if not select.select([read_end], [], [], max(0.0, ready - time.monotonic()))[0]:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)
    if not number.strip().isdigit():
        stop_all([p])
        raise RuntimeError("Xvfb did not start")
    return p, f":{number.strip().decode()}"


def wait_for(predicate, timeout=10.0, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class X11:
    """The few calls of Xlib the tests make that no command-line tool offers."""

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        lib, ptr, ulong = self.lib, ctypes.c_void_p, ctypes.c_ulong
        lib.XOpenDisplay.argtypes, lib.XOpenDisplay.restype = [ctypes.c_char_p], ptr
        for name, args, result in (("XDefaultRootWindow", [ptr], ulong), ("XDefaultScreen", [ptr], ctypes.c_int),
                                   ("XDefaultDepth", [ptr, ctypes.c_int], ctypes.c_int),
                                   ("XDefaultGC", [ptr, ctypes.c_int], ptr),
                                   ("XCreatePixmap", [ptr, ulong, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint], ulong),
                                   ("XSetForeground", [ptr, ptr, ulong], ctypes.c_int),
                                   ("XFillRectangle", [ptr, ulong, ptr, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                                       ctypes.c_uint], ctypes.c_int),
                                   ("XInternAtom", [ptr, ctypes.c_char_p, ctypes.c_int], ulong),
                                   ("XChangeProperty", [ptr, ulong, ulong, ulong, ctypes.c_int, ctypes.c_int, ptr,
                                                        ctypes.c_int], ctypes.c_int),
                                   ("XSetWindowBackgroundPixmap", [ptr, ulong, ulong], ctypes.c_int),
                                   ("XClearWindow", [ptr, ulong], ctypes.c_int),
                                   ("XSetCloseDownMode", [ptr, ctypes.c_int], ctypes.c_int),
                                   ("XGetSelectionOwner", [ptr, ulong], ulong),
                                   ("XCloseDisplay", [ptr], ctypes.c_int)):
            getattr(lib, name).argtypes, getattr(lib, name).restype = args, result
        self.dpy = lib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open {display}")
        self.root = lib.XDefaultRootWindow(self.dpy)

    def close(self):
        self.lib.XCloseDisplay(self.dpy)

    def paint_root(self, rgb):
        """The desktop in one colour, as a root pixmap that a compositing manager also
        paints (it ignores the root's plain background colour)."""
        lib, dpy = self.lib, self.dpy
        screen = lib.XDefaultScreen(dpy)
        pixmap = lib.XCreatePixmap(dpy, self.root, 1, 1, lib.XDefaultDepth(dpy, screen))
        gc = lib.XDefaultGC(dpy, screen)
        lib.XSetForeground(dpy, gc, rgb)
        lib.XFillRectangle(dpy, pixmap, gc, 0, 0, 1, 1)
        value = ctypes.c_ulong(pixmap)
        for name in (b"_XROOTPMAP_ID", b"_XSETROOT_ID"):
            lib.XChangeProperty(dpy, self.root, lib.XInternAtom(dpy, name, 0), 20, 32, 0, ctypes.byref(value), 1)
        lib.XSetWindowBackgroundPixmap(dpy, self.root, pixmap)
        lib.XClearWindow(dpy, self.root)
        lib.XSetCloseDownMode(dpy, 1)  # the pixmap outlives this connection

    def compositing(self):
        return self.lib.XGetSelectionOwner(self.dpy, self.lib.XInternAtom(self.dpy, b"_NET_WM_CM_S0", 0)) != 0


class Desktop(unittest.TestCase):
    PROGRAM = None
    FEED = SlowFeed
    # The X server's screen, the desktop's colour (None: black) and the program's scale.
    SCREEN = (1280, 800)
    ROOT = None
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        cls.procs = []
        cls.tmp = tempfile.mkdtemp(prefix="loancalc-e2e-")
        cls.env = dict(os.environ)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"):
            cls.env.pop(key, None)
        runtime = os.path.join(cls.tmp, "run")
        os.makedirs(runtime, mode=0o700)
        cls.env.update(XDG_RUNTIME_DIR=runtime,
                       XDG_CONFIG_HOME=os.path.join(cls.tmp, "config"),
                       XDG_DATA_HOME=os.path.join(cls.tmp, "data"), HOME=cls.tmp)
        cls.display = cls.start_x_server()
        cls.env["DISPLAY"] = cls.display
        if cls.SCALE != 1:
            cls.env["QT_SCALE_FACTOR"] = str(cls.SCALE)
        if cls.ROOT is not None:
            x11 = X11(cls.display)
            x11.paint_root(cls.ROOT)
            x11.close()
        cls.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                   "--height", "24", "--SetDockType", "true"])
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), cls.FEED)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        config = os.path.join(cls.env["XDG_CONFIG_HOME"], "loancalc")
        os.makedirs(config)
        with open(os.path.join(config, "settings.ini"), "w") as f:
            f.write(f"[rates]\nfeedHost=http://127.0.0.1:{cls.server.server_address[1]}\n")
        time.sleep(1.0)  # let the notification area claim its selection

    @classmethod
    def tearDownClass(cls):
        stop_all(cls.procs)
        cls.server.shutdown()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @classmethod
    def start_x_server(cls):
        p, display = start_xvfb(cls.SCREEN, cls.env)
        cls.procs.append(p)
        return display

    @classmethod
    def start(cls, argv):
        p = subprocess.Popen(argv, env=cls.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.procs.append(p)
        return p

    @classmethod
    def x(cls, *argv):
        return subprocess.run(list(argv), env=cls.env, capture_output=True, text=True)

    # ---- reading the screen -------------------------------------------------------
    def screen(self):
        raw = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True).stdout
        self.assertEqual(len(raw), self.SCREEN[0] * self.SCREEN[1] * 3)
        return raw

    def pixel(self, raw, x, y):
        i = (y * self.SCREEN[0] + x) * 3
        return (raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2]

    def windows(self, visible_only=True):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{TITLE}$"]
        # Qt also names a 1 x 1 helper window after the program; only the 706 x 448 one counts.
        return [w for w in self.x(*args).stdout.split() if w and self.geometry(w)[2:] == self.window_size()]

    def window_size(self):
        """The window's size in the screen's pixels at the program's scale."""
        return round(706 * self.SCALE), round(448 * self.SCALE)

    def geometry(self, window):
        out = self.x("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        self.x("xdotool", "click", str(button))

    def quit_from_tray(self, program):
        # The tray menu's "退出" ends the program and takes the icon away.
        icon = wait_for(self.tray_icon, 3)
        self.assertTrue(icon, "the tray icon is there")
        ix, iy, iw, ih = self.geometry(icon)
        self.click(ix + iw // 2, iy + ih // 2, button=3)
        time.sleep(0.5)
        self.x("xdotool", "key", "Up")
        self.x("xdotool", "key", "Return")
        self.assertEqual(program.wait(5), 0)
        self.assertFalse(self.windows(visible_only=False))
        self.assertIsNone(self.tray_icon())

    def tray_icon(self):
        # Qt's tray icon is a small window of the program docked into the tray.
        ids = self.x("xdotool", "search", "--classname", "loancalc").stdout.split()
        for w in ids:
            try:
                _, _, width, height = self.geometry(w)
            except (KeyError, ValueError):
                continue
            if width <= 64 and height <= 64 and width > 1:
                return w
        return None
