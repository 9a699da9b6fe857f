"""A virtual X display for the tests that run the game on a desktop of their own, and the ending
of the processes they start."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time


def slowness():
    """How much longer than usual things take here: TAVLORA_TEST_SLOWDOWN when set (the sanitizer
    pass), otherwise the load of the machine per core, from 1 to 4."""
    try:
        return max(1.0, float(os.environ["TAVLORA_TEST_SLOWDOWN"]))
    except (KeyError, ValueError):
        return min(4.0, max(1.0, os.getloadavg()[0] / (os.cpu_count() or 1)))


class Failure(Exception):
    """What a desktop test found wrong, in words for its output."""


def checked(prefix, body):
    """Runs body(work, procs) with a new work folder named from `prefix` and an empty list for the
    processes it starts: gives body's exit code, or 1 after printing a Failure. The processes are
    ended, the last started first, and the folder removed, however body ends."""
    work = tempfile.mkdtemp(prefix=prefix)
    procs = []
    try:
        return body(work, procs)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        for proc in reversed(procs):
            stop(proc)
        shutil.rmtree(work, ignore_errors=True)


def start_xvfb(size):
    """Starts Xvfb on a free display with one screen of `size` ("1280x1024"); returns the
    process and the display's name (":5"), or the process and None when it did not start."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    os.close(write_fd)
    with os.fdopen(read_fd) as displayfd:
        display = displayfd.readline().strip()
    return xvfb, ":" + display if display else None


def display_in(procs, size):
    """Starts Xvfb with one screen of `size`, adds it to `procs` and gives its display's name; a
    Failure where it does not start."""
    xvfb, display = start_xvfb(size)
    procs.append(xvfb)
    if not display:
        raise Failure("Xvfb did not start")
    return display


def stop(proc):
    """Ends a process started in a session of its own, with everything it started there."""
    if proc is None or proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


def run(argv, env):
    """The output of a short command on the display of `env`."""
    return subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=10).stdout


def game_window(env):
    """The id of the game's visible main window, or None."""
    ids = run(["xdotool", "search", "--onlyvisible", "--name", "^Tavlora$"], env).split()
    return ids[0] if ids else None


def placement(env, wid):
    """(client x, client y, client width, client height, frame extents or None) in pixels; the
    extents are (left, right, top, bottom)."""
    info = run(["xwininfo", "-id", wid], env)
    numbers = [int(re.search(r"%s:\s+(-?\d+)" % label, info).group(1))
               for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    extents = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)",
                        run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env))
    return numbers + [tuple(int(e) for e in extents.groups()) if extents else None]


def game_env(display, home, config, work, language):
    """The environment of a game on `display`: its own home, settings and runtime folders, the
    X11 platform, the given interface language, no session bus, and none of the caller's
    scaling."""
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=config,
               XDG_RUNTIME_DIR=work, QT_QPA_PLATFORM="xcb", LANGUAGE=language,
               DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"):
        env.pop(name, None)
    return env


def wait_for(what, probe, deadline):
    """Polls `probe` until it gives something, and returns that; fails naming `what` once
    time.monotonic() passes `deadline`."""
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("%s in time" % what)
        time.sleep(0.1)


def wait_for_window_manager(env, seconds):
    """Waits until a window manager runs on the display: one that follows the desktop's
    conventions names its check window on the root window once it manages the screen. Returns
    whether one came within `seconds`."""
    deadline = time.monotonic() + seconds
    while not re.search(r"window id # 0x[0-9a-fA-F]+",
                        run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env)):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True
