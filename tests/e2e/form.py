"""Using the calculator's window once it is up: pressing and typing at window pixels and
reading regions of it back, for the tests that run their own sequences of steps."""

import hashlib
import os
import tempfile
import time

from desktop import Desktop, QuickFeed, wait_for

# The input panel's header, shown once the rates are loaded.
HEADER, HEADER_COLOUR = (420, 45), 0xECF2DF
SUBMIT = (350, 402)
# The commercial form by area and unit price, before the result panel opens.
AREA, PRICE = (358, 190), (358, 214)
# Its figures, what the first calculation shows on the result side.
SUMMARY_FIGURES = (420, 210, 560, 320)
RESULT_PANEL = (600, 300)
# Once the result panel is open, the input panel has moved this far left.
OPEN_SHIFT = -209
# The footer's help link, while the input panel stands in the middle.
HELP_LINK = (335, 433)
MESSAGE_BUTTON = (352, 238, 430, 262)
MESSAGE_OK = (391, 249)


def orange(rgb):
    r, g, b = rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF
    return r > 220 and 70 < g < 170 and b < 110


class Region(bytes):
    """The RGB bytes of a box of the screen. A failed comparison names the box and where a
    picture of what was seen lies, rather than printing kilobytes of pixels."""

    def __new__(cls, data, box, size):
        region = super().__new__(cls, data)
        region.box, region.size = box, size
        return region

    def __repr__(self):
        width, height = self.size
        colours = len({self[i:i + 3] for i in range(0, len(self), 3)})
        digest = hashlib.sha1(self).hexdigest()[:10]
        folder = os.environ.get("LOANCALC_SHOTS") or os.path.join(tempfile.gettempdir(), "loancalc-e2e-regions")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"region-{digest}.ppm")
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (width, height) + bytes(self))
        return f"<box {self.box} of the window, {width}x{height} screen pixels, {colours} colours, seen in {path}>"


class Form:
    """Mixed into a Desktop test; self.wx and self.wy are the window's corner. Points and
    boxes are the window's own pixels, found on the screen at the program's scale."""

    def on_screen(self, x, y):
        """The screen pixel that shows the centre of window pixel (x, y)."""
        return self.wx + int((x + 0.5) * self.SCALE), self.wy + int((y + 0.5) * self.SCALE)

    def screen_box(self, box):
        """Window box (x0, y0, x1, y1), ends excluded, in screen pixels."""
        x0, y0, x1, y1 = box
        s = self.SCALE
        return self.wx + int(x0 * s), self.wy + int(y0 * s), self.wx + int(x1 * s), self.wy + int(y1 * s)

    def find_window(self, timeout=10):
        windows = wait_for(lambda: self.windows(), timeout)
        self.assertTrue(windows, "the window is there")
        self.window = windows[0]
        self.wx, self.wy, _, _ = self.geometry(self.window)
        return self.window

    def panel_shown(self):
        return self.pixel(self.screen(), *self.on_screen(*HEADER)) == HEADER_COLOUR

    def press(self, point, button=1):
        x, y = self.on_screen(*point)
        self.x("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.08)
        self.x("xdotool", "click", str(button))
        time.sleep(0.15)

    def type_into(self, point, text):
        self.press(point)
        self.x("xdotool", "key", "ctrl+a", "BackSpace")
        if text:
            self.x("xdotool", "type", "--delay", "30", text)

    def region(self, box, raw=None):
        raw = raw or self.screen()
        x0, y0, x1, y1 = self.screen_box(box)
        width = self.SCREEN[0]
        return Region(b"".join(raw[(y * width + x0) * 3:(y * width + x1) * 3] for y in range(y0, y1)), box,
                      (x1 - x0, y1 - y0))

    def count(self, box, test, raw=None):
        raw = raw or self.screen()
        x0, y0, x1, y1 = self.screen_box(box)
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(self.pixel(raw, x, y)))

    def changes(self, box, before, timeout=3):
        return wait_for(lambda: self.region(box) != before, timeout)

    def settles(self, box, timeout=3):
        """The region once two looks a moment apart agree: animations have ended."""
        last = [self.region(box)]

        def same():
            time.sleep(0.2)
            now = self.region(box)
            stable, last[0] = now == last[0], now
            return stable
        wait_for(same, timeout, step=0)
        return last[0]

    def message_shown(self):
        # Its green button, where the result panel has nothing green.
        greenish = lambda c: ((c >> 8) & 0xFF) > (c >> 16) + 40 and ((c >> 8) & 0xFF) > (c & 0xFF) + 60
        return self.count(MESSAGE_BUTTON, greenish) > 200

    def dismiss_message(self):
        self.press(MESSAGE_OK)
        self.assertTrue(wait_for(lambda: not self.message_shown(), 3), "the message window closed")

    def result_panel_open(self):
        return self.pixel(self.screen(), *self.on_screen(*RESULT_PANEL)) != (self.ROOT or 0)

    def first_commercial_loan(self):
        """Area and price in, calculated: the result panel opens with its figures."""
        self.type_into(AREA, "100")
        self.type_into(PRICE, "5000")
        self.press(SUBMIT)
        self.assertTrue(wait_for(self.result_panel_open, 5), "the result panel slid open")
        self.assertTrue(wait_for(lambda: self.count(SUMMARY_FIGURES, orange) > 100, 3),
                        "the summary's figures are shown")


class RunningCalculator(Form, Desktop):
    """One calculator started for the whole class, its rates answered at once: the test
    methods run in name order and carry on where the one before left off."""
    FEED = QuickFeed

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.program = cls.start([cls.PROGRAM])
