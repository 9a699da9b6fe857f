#!/usr/bin/python3
"""The main window keeps its title bar in view on a small screen scaled by 2, under openbox.

The game places its window before the window manager has framed it, guessing the frame. On a
busy machine the frame may come well after that, and without the window itself moving, so that
the frame's title bar grows above the screen. With `late` that is made certain: openbox comes up
only once the window shows, and takes the window as it stands. With `early` openbox runs first,
as on a desktop. Either way the frame must start inside the screen, and, where it fits, stay
wholly inside it.

Usage: frame_in_view.py <tavlora executable> <width>x<height> early|late
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xdesktop  # noqa: E402
from xdesktop import Failure, checked, game_window, placement, display_in  # noqa: E402

SECONDS = 20
# How long openbox may take to come up on the display.
WM_SECONDS = 10


def wait_for_window_manager(env):
    if not xdesktop.wait_for_window_manager(env, WM_SECONDS):
        raise Failure("openbox did not come up within %d s" % WM_SECONDS)


def in_view(seen, width, height):
    """Whether the frame starts inside the screen and, along each axis where it fits, ends there."""
    x, y, w, h, extents = seen
    if extents is None:
        return False
    left, right, top, bottom = extents
    fx, fy, fw, fh = x - left, y - top, w + left + right, h + top + bottom
    return (fx >= 0 and fy >= 0 and (fw > width or fx + fw <= width)
            and (fh > height or fy + fh <= height))


def check(game, size, when):
    width, height = (int(n) for n in size.split("x"))

    def body(work, procs):
        display = display_in(procs, size)
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ, DISPLAY=display, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=work, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="2",
                   LANGUAGE="ru", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        for name in ("QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"):
            env.pop(name, None)
        openbox = ["openbox", "--sm-disable"]
        if when == "early":
            procs.append(subprocess.Popen(openbox, env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, start_new_session=True))
            wait_for_window_manager(env)
        procs.append(subprocess.Popen([game], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True))
        deadline = time.monotonic() + SECONDS
        wid = None
        while wid is None:
            if time.monotonic() > deadline:
                raise Failure("the window did not show")
            time.sleep(0.2)
            wid = game_window(env)
        if when == "late":
            # The game has placed its window with no frame around it; now the frame comes.
            time.sleep(0.5)
            procs.append(subprocess.Popen(openbox, env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, start_new_session=True))
            wait_for_window_manager(env)
        seen = None
        settled = False
        while time.monotonic() < deadline:
            time.sleep(0.2)
            seen = placement(env, wid)
            if not in_view(seen, width, height):
                continue
            if settled:
                print("PASS: on %s the frame stands in view: client x, y, width, height and "
                      "frame extents %r" % (size, seen))
                return 0
            # The window manager may still carry out an earlier move: look again later.
            settled = True
            time.sleep(2)
        raise Failure("on %s the frame is not in view: client x, y, width, height and frame "
                      "extents %r" % (size, seen))
    return checked("tavlora-frame-", body)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[3] not in ("early", "late"):
        print(__doc__)
        sys.exit(2)
    sys.exit(check(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]))
