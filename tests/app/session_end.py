#!/usr/bin/python3
"""A session that ends without the player loses nothing of the settings.

The real game runs on a virtual X display of its own; its window is moved (the position is a
setting), then the session ends: a signal (SIGTERM, SIGHUP, SIGINT) or the X server killed. The
game must end within a few seconds, and the settings file must hold the new position.

Usage: session_end.py <tavlora executable> TERM|HUP|INT|display
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesktop import slowness, start_xvfb, stop  # noqa: E402

LEFT, TOP = 150, 90


class Failure(Exception):
    pass


def run(argv, env):
    return subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=10).stdout


def wait_for(what, seconds):
    deadline = time.monotonic() + seconds * slowness()
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def stored(settings):
    try:
        with open(settings, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    values = dict(re.findall(r"^(\w+)=(-?\d+)$", text, re.M))
    return int(values.get("Left", -1)), int(values.get("Top", -1))


def check(game, how):
    work = tempfile.mkdtemp(prefix="tavlora-session-")
    procs = []
    try:
        xvfb, display = start_xvfb("1024x768")
        procs.append(xvfb)
        if not display:
            raise Failure("Xvfb did not start")
        home = os.path.join(work, "home")
        os.makedirs(home)
        config = os.path.join(home, ".config")
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=config,
                   XDG_RUNTIME_DIR=work, QT_QPA_PLATFORM="xcb", LANGUAGE="ru",
                   DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        game_proc = subprocess.Popen([game], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, start_new_session=True)
        procs.append(game_proc)
        wid = wait_for(lambda: (run(["xdotool", "search", "--onlyvisible", "--name",
                                     "^Tavlora$"], env).split() or [None])[0], 20)
        if not wid:
            raise Failure("the window did not show")
        # Past the game's own fitting of the window into the screen.
        time.sleep(2)
        run(["xdotool", "windowmove", wid, str(LEFT), str(TOP)], env)
        time.sleep(1)
        settings = os.path.join(config, "Vestrel Co", "Tavlora.conf")
        if how == "display":
            os.killpg(xvfb.pid, signal.SIGKILL)
        else:
            os.kill(game_proc.pid, getattr(signal, "SIG" + how))
        try:
            _, err = game_proc.communicate(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end")
        if stored(settings) != (LEFT, TOP):
            raise Failure("settings hold %s, not the position %s; the game said:\n%s"
                          % (stored(settings), (LEFT, TOP), err))
    finally:
        for proc in reversed(procs):
            stop(proc)
        shutil.rmtree(work, ignore_errors=True)


def main():
    game, how = sys.argv[1:3]
    try:
        check(game, how)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
