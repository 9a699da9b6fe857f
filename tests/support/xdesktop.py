"""A virtual X display for the tests that run the game on a desktop of their own, and the ending
of the processes they start."""

import os
import signal
import subprocess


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
