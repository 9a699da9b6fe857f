#!/usr/bin/python3
"""A notice opens over the game's main window, under openbox, at start and in play.

`settings`: the settings file is a folder, so the game starts on its defaults and says so at once.
`scores`: the score table in the game's folder is a folder; the game says so when the first game
starts (F2). Either way the notice must be a window of the game's main window (transient for it),
and stand over it: its centre inside the main window, never in a corner of the screen.

Usage: notice_over_window.py <tavlora executable> settings|scores
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesktop import Failure, checked, run, display_in, game_env, wait_for  # noqa: E402

SIZE = "1280x1024"
SECONDS = 30



def windows(env):
    """The game's shown windows: the main window and its boxes are all titled Tavlora."""
    return run(["xdotool", "search", "--onlyvisible", "--name", "^Tavlora$"], env).split()


def transient_for(env, wid):
    match = re.search(r"window id # (0x[0-9a-fA-F]+)",
                      run(["xprop", "-id", wid, "WM_TRANSIENT_FOR"], env))
    return int(match.group(1), 16) if match else None


def rect(env, wid):
    """(x, y, width, height) of the window's client area on the screen."""
    info = run(["xwininfo", "-id", wid], env)
    return [int(re.search(r"%s:\s+(-?\d+)" % label, info).group(1))
            for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]


def wait_for_window_manager(env, deadline):
    wait_for("openbox did not come up",
             lambda: re.search(r"window id # 0x[0-9a-fA-F]+",
                               run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env)),
             deadline)


def check(game, case):
    def body(work, procs):
        display = display_in(procs, SIZE)
        home = os.path.join(work, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "Vestrel Co"))
        if case == "settings":
            os.makedirs(os.path.join(config, "Vestrel Co", "Tavlora.conf"))
        else:
            os.makedirs(os.path.join(work, "Scores.dat"))
        env = game_env(display, home, config, work, "ru")
        deadline = time.monotonic() + SECONDS
        procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True))
        wait_for_window_manager(env, deadline)
        procs.append(subprocess.Popen([game], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True))
        if case == "scores":
            main = wait_for("the main window did not show", lambda: windows(env), deadline)[0]
            run(["xdotool", "windowactivate", "--sync", main], env)
            run(["xdotool", "key", "--window", main, "F2"], env)

        def notice():
            for wid in windows(env):
                parent = transient_for(env, wid)
                if parent:
                    return wid, parent
            return None

        box, parent = wait_for("no notice showed as a window of the game's", notice, deadline)
        mains = [wid for wid in windows(env) if int(wid) == parent or transient_for(env, wid)
                 is None]
        if not mains:
            raise Failure("the notice belongs to no shown window of the game")
        main = mains[0]
        if int(main) != parent:
            raise Failure("the notice belongs to window %#x, not the main window %#x"
                          % (parent, int(main)))
        # The window manager may still be placing it: wait until the box's centre settles over
        # the main window, and fail with what was seen last.
        seen = None

        def over_main():
            nonlocal seen
            seen = (rect(env, box), rect(env, main))
            (bx, by, bw, bh), (mx, my, mw, mh) = seen
            cx, cy = bx + bw // 2, by + bh // 2
            return mx <= cx < mx + mw and my <= cy < my + mh

        try:
            wait_for("", over_main, deadline)
        except Failure:
            raise Failure("the notice (x, y, width, height %r) is not over the main window (%r)"
                          % tuple(seen))
        print("PASS: the %s notice %r stands over the main window %r" % (case, seen[0], seen[1]))
        return 0
    return checked("tavlora-notice-", body)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in ("settings", "scores"):
        print(__doc__)
        sys.exit(2)
    sys.exit(check(os.path.abspath(sys.argv[1]), sys.argv[2]))
