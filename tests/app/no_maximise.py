#!/usr/bin/python3
"""Under openbox, the windows that cannot grow offer no maximising, as openbox itself decides it.

openbox works out from a window's hints which functions its frame gets, and publishes them in
_NET_WM_ALLOWED_ACTIONS: maximising is among them unless the minimum size equals the maximum.
The main window, the High Scores window and About are looked at once openbox has taken each in;
none may be maximised, and the main window keeps its minimising.

(openbox 3.6 still draws a maximise button, an inert one, wherever the minimise button stands
between that place and the title: the title layout NLIMC shows it on every window with a minimise
button, and openbox gives one to dialogs too. Nothing a window asks for takes it away.)

Usage: no_maximise.py <tavlora executable>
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
MAXIMISE = ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")



def shown(env, title):
    ids = run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env).split()
    return ids[0] if ids else None


def allowed_actions(env, wid):
    """The actions openbox allows on the window, once it has taken the window in (framed it and
    published them); None before that."""
    framed = re.search(r"=\s*\d+", run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env))
    actions = re.search(r"=\s*(.*)", run(["xprop", "-id", wid, "_NET_WM_ALLOWED_ACTIONS"], env))
    if not framed or not actions:
        return None
    return [a.strip() for a in actions.group(1).split(",")]


def check_window(env, title, deadline, keeps_minimising=False):
    wid = wait_for("%s did not show" % title, lambda: shown(env, title), deadline)
    actions = wait_for("openbox did not take %s in" % title,
                       lambda: allowed_actions(env, wid), deadline)
    offered = [a for a in MAXIMISE if a in actions]
    if offered:
        raise Failure("openbox offers %s on %s: %s" % (" and ".join(offered), title, actions))
    if keeps_minimising and "_NET_WM_ACTION_MINIMIZE" not in actions:
        raise Failure("%s can no longer be minimised: %s" % (title, actions))
    print("%s: %s" % (title, ", ".join(actions)))
    return wid


def check(game):
    def body(work, procs):
        display = display_in(procs, SIZE)
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = game_env(display, home, os.path.join(home, ".config"), work, "en")
        deadline = time.monotonic() + SECONDS
        procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True))
        wait_for("openbox did not come up",
                 lambda: re.search(r"window id # 0x[0-9a-fA-F]+",
                                   run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env)),
                 deadline)
        procs.append(subprocess.Popen([game], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True))
        main = check_window(env, "Tavlora", deadline, keeps_minimising=True)
        # Tools > High Scores, then Help > About, each closed again with Esc.
        for keys, title in ((["alt+t", "h"], "High Scores"), (["alt+h", "a"], "About Tavlora")):
            run(["xdotool", "windowactivate", "--sync", main], env)
            for key in keys:
                run(["xdotool", "key", "--clearmodifiers", key], env)
            window = check_window(env, title, deadline)
            run(["xdotool", "windowactivate", "--sync", window], env)
            run(["xdotool", "key", "--clearmodifiers", "Escape"], env)
            wait_for("%s did not close" % title, lambda: not shown(env, title), deadline)
        print("PASS: openbox offers no maximising on the main window, High Scores or About")
        return 0
    return checked("tavlora-maximise-", body)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(os.path.abspath(sys.argv[1])))
