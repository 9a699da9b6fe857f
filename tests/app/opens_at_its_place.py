#!/usr/bin/python3
"""The main window opens at its place, start after start, at a fractional scale under openbox.

The stored position puts the window partly below the screen, so the game moves it up before the
window shows. While openbox then takes the window in, the game can hear of passing positions (the
frame at the screen's corner before openbox moves it where the window asked to be). A game that
fitted its window from such a position left it in the corner in most starts at
QT_SCALE_FACTOR=1.5 with QT_FONT_DPI=144 (2.25 device pixels to the game's pixel). Each start
here must end with the frame wholly in view at the stored left edge, seen from outside by the X
server, and the game must store that place when it quits. The starts are independent, so a game
that fails most of them cannot pass them all by luck.

Usage: opens_at_its_place.py <tavlora executable> <scale factor> <font dpi> <starts>
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesktop import (Failure, checked, game_window, placement, run,  # noqa: E402
                      display_in, stop, wait_for_window_manager)

# A wide screen on which the window fits at the stored left edge but not at the stored top, at
# every scale tried.
WIDTH, HEIGHT = 2560, 1024
LEFT, TOP = 300, 400
SECONDS = 20
WM_SECONDS = 10


def stored(settings):
    try:
        with open(settings, encoding="utf-8") as f:
            values = dict(re.findall(r"^(\w+)=(-?\d+)$", f.read(), re.M))
    except OSError:
        return None
    return int(values.get("Left", -1)), int(values.get("Top", -1))


def frame(seen):
    """The frame's (x, y, width, height) from what placement() saw, or None without a frame."""
    x, y, w, h, extents = seen
    if extents is None:
        return None
    left, right, top, bottom = extents
    return x - left, y - top, w + left + right, h + top + bottom


def at_its_place(seen, ratio):
    """Whether a frame stands at the stored left edge (the game's pixels convert to the X
    server's with rounding) and wholly inside the screen."""
    return (seen is not None and abs(seen[0] - LEFT * ratio) <= 2 and seen[1] >= 0
            and seen[0] + seen[2] <= WIDTH and seen[1] + seen[3] <= HEIGHT)


def one_start(game, env, home, ratio, number):
    config = os.path.join(home, ".config", "Vestrel Co")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(config)
    settings = os.path.join(config, "Tavlora.conf")
    with open(settings, "w", encoding="utf-8") as f:
        f.write("[General]\nLeft=%d\nTop=%d\n" % (LEFT, TOP))
    proc = subprocess.Popen([game], env=env, cwd=home, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + SECONDS
        wid = None
        while wid is None:
            if time.monotonic() > deadline:
                raise Failure("start %d: the window did not show" % number)
            time.sleep(0.1)
            wid = game_window(env)
        seen = None
        confirmed = False
        while not confirmed:
            if time.monotonic() > deadline:
                raise Failure("start %d: the frame (x, y, width, height) is %r, not in view at "
                              "x = %g" % (number, seen, LEFT * ratio))
            time.sleep(0.2)
            seen = frame(placement(env, wid))
            if not at_its_place(seen, ratio):
                continue
            # Openbox may still carry out a move the game asked for earlier: look again later.
            time.sleep(1.5)
            confirmed = frame(placement(env, wid)) == seen
        # Quits as the player does, from the keyboard of the active window.
        run(["xdotool", "windowactivate", "--sync", wid, "key", "ctrl+q"], env)
        try:
            proc.wait(timeout=SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("start %d: the game did not quit on Ctrl+Q" % number) from None
        kept = stored(settings)
        # The game's pixels and the X server's convert with rounding, both ways.
        if kept is None or abs(kept[0] - LEFT) > 1 or abs(kept[1] * ratio - seen[1]) > 3:
            raise Failure("start %d: the game stored %r for a frame at %r"
                          % (number, kept, seen))
        print("start %d: frame (x, y, width, height) %r, stored %r" % (number, seen, kept))
    finally:
        stop(proc)


def check(game, scale, font_dpi, starts):
    def body(work, procs):
        display = display_in(procs, "%dx%d" % (WIDTH, HEIGHT))
        home = os.path.join(work, "home")
        env = dict(os.environ, DISPLAY=display, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=work,
                   QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale, QT_FONT_DPI=font_dpi,
                   LANGUAGE="ru", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        for name in ("QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"):
            env.pop(name, None)
        procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True))
        if not wait_for_window_manager(env, WM_SECONDS):
            raise Failure("openbox did not come up within %d s" % WM_SECONDS)
        # Qt scales by the scale factor and, above 96 dpi, by the font resolution too.
        ratio = float(scale) * max(1.0, int(font_dpi) / 96.0)
        for number in range(1, starts + 1):
            one_start(game, env, home, ratio, number)
        print("PASS: %d starts at scale %s, %s dpi, each at its place" % (starts, scale, font_dpi))
        return 0
    return checked("tavlora-place-", body)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])))
