#!/usr/bin/python3
"""The real game runs natively on Wayland, through Qt's Wayland plugin, under weston.

Weston runs with its X11 back-end inside a virtual X display of its own, so that keys typed
into its window with xdotool reach the game; the game itself sees only Wayland (no DISPLAY).
What the game says to the compositor is read from the protocol log the Wayland client library
writes with WAYLAND_DEBUG=1. The game must open its main window at its fixed size (drawn at the
output's scale), open the Game menu on Alt+G as a popup of its own, quit on Ctrl+Q with exit code
0 (with "own", on a click on the frame's close button instead), and leave no window position in
its settings: on Wayland a position is not the player's.

Its frame, seen in a screenshot of weston's output: with "own", the game's own frame, with close
and minimise buttons and no maximise button, as the window cannot grow. With "qt", the player has
chosen Qt's own frame (QT_WAYLAND_DECORATION=bradient), which the game keeps; that frame has a
maximise button, and the game must live through a click on it and come back to its size (weston
drops a client whose maximised window keeps another size).

Usage: wayland_play.py <tavlora executable> <output scale> own|qt
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesktop import Failure, checked, run, display_in  # noqa: E402

# The main window's size in the game's pixels; Qt's own decorations add a title bar and borders.
WIDTH, HEIGHT = 497, 350
MAX_DECORATION = (16, 48)
# The buttons of the title bar, in Qt 6.4's frame and the game's alike: 18 pixels square, 6
# pixels down, 5 apart, the first 8 pixels in from the right. Qt's frame has its maximise
# button second from the right.
BUTTON, BUTTON_TOP, BUTTON_GAP, BUTTONS_RIGHT = 18, 6, 5, 8
MAXIMISE_FROM_RIGHT = BUTTONS_RIGHT + BUTTON + BUTTON_GAP + BUTTON // 2
# The middle of the menu bar, below the frame's title bar of 30 pixels.
MENU_BAR_Y = 30 + 10
SECONDS = 20
GEOMETRY = r"set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)"
SOCKET = "tavlora-test"


def wait_for(what, why, seconds=SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        found = what()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(why() if callable(why) else why)
        time.sleep(0.1)


def log_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def find_window(xenv, output, scale, width, height, protocol):
    """Where the game's window with its frame stands on weston's output, in the output window's
    pixels: the shell put it there. The pointer goes over the output until the game's surface
    says it came in, and at which point of the surface."""
    size = re.search(r"Width:\s+(\d+).*?Height:\s+(\d+)", run(["xwininfo", "-id", output], xenv),
                     re.S)
    out_width, out_height = int(size.group(1)), int(size.group(2))

    def said(pattern):
        return re.findall(pattern, log_text(protocol))

    # Where the pointer is on the game's surface, as the surface is told when it comes in or moves.
    pointer = r"wl_pointer@\d+\.(?:enter\(\d+, wl_surface@\d+, |motion\(\d+, )([\d.]+), ([\d.]+)\)"

    def point_to(x, y, seconds):
        told = len(said(pointer))
        run(["xdotool", "mousemove", "--window", output, str(x), str(y)], xenv)
        try:
            return wait_for(lambda: said(pointer)[told:], "", seconds=seconds)[-1]
        except Failure:
            return None

    origin = None
    for y in range(10, out_height, 60 * scale):
        for x in range(10, out_width, 60 * scale):
            first = point_to(x, y, 0.3)
            if first:
                # Told late, the point may be one passed before, or where the pointer stood when
                # the window came: a second look, a little further into the window.
                x += 4 * scale if float(first[0]) < width / 2 else -4 * scale
                y += 4 * scale if float(first[1]) < height / 2 else -4 * scale
                local = point_to(x, y, 1)
                if local is None:
                    continue  # the first was old news: the window is elsewhere
                origin = (x - float(local[0]) * scale, y - float(local[1]) * scale)
                break
        if origin:
            break
    if origin is None:
        raise Failure("the pointer found the game's window nowhere on weston's output")
    return origin


def frame_buttons(xenv, output, scale, width, origin, work):
    """How many of the three places for buttons, from the right of the title bar, hold anything
    but the bar's ground: Qt's own frame fills all three (minimise, maximise, close)."""
    shot = os.path.join(work, "output.png")
    run(["import", "-window", output, shot], xenv)
    held = []
    for slot in range(3):
        left = width - BUTTONS_RIGHT - BUTTON * (slot + 1) - BUTTON_GAP * slot
        crop = "%dx%d+%d+%d" % (BUTTON * scale, BUTTON * scale, origin[0] + left * scale,
                                origin[1] + BUTTON_TOP * scale)
        colours = run(["convert", shot, "-crop", crop, "+repage", "-format", "%k", "info:"], xenv)
        held.append(int(colours or 0) > 1)
    return held


def maximise(xenv, output, scale, width, height, game_proc, protocol, origin):
    """Clicks the maximise button of Qt's own frame. The game must still run after, and its
    window must have been back at its own size after the compositor let it go again."""
    def said(pattern):
        return re.findall(pattern, log_text(protocol))

    maximised = len(said(r"\.set_maximized\(\)"))
    run(["xdotool", "mousemove", "--window", output,
         str(int(origin[0] + (width - MAXIMISE_FROM_RIGHT) * scale)),
         str(int(origin[1] + (BUTTON_TOP + BUTTON // 2) * scale)), "click", "1"], xenv)
    wait_for(lambda: len(said(r"\.set_maximized\(\)")) > maximised,
             "a click on the maximise button did not ask to maximise the window")

    def back_at_its_size():
        if game_proc.poll() is not None:
            raise Failure("the game ended (code %d) when its window was maximised"
                          % game_proc.returncode)
        text = log_text(protocol)
        since = text.rfind("unset_maximized()")
        sizes = re.findall(GEOMETRY, text[since:]) if since >= 0 else []
        return sizes and sizes[-1][2:] == (str(width), str(height))

    wait_for(back_at_its_size, lambda: "the window did not come back to %d x %d: %r"
             % (width, height, re.findall(r"(?:set_window_geometry|maximized)\(.*\)",
                                          log_text(protocol))[-6:]))


def check(game, scale, frame):
    def body(work, procs):
        display = display_in(procs, "2560x1600")
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        home = os.path.join(work, "home")
        os.makedirs(home)
        xenv = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        weston_log = os.path.join(work, "weston.log")
        with open(weston_log, "w") as out:
            procs.append(subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--socket=" + SOCKET, "--width=1024",
                 "--height=768", "--scale=" + scale, "--idle-time=0"],
                env=xenv, stdout=out, stderr=subprocess.STDOUT, start_new_session=True))
        wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET)),
                 lambda: "weston did not open its Wayland socket: " + log_text(weston_log)[-500:])
        output = wait_for(
            lambda: re.search(r"(0x[0-9a-f]+) \"Weston Compositor",
                              run(["xwininfo", "-root", "-children"], xenv)),
            "weston's window did not appear on the X display").group(1)

        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                            "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME",
                            "QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION")}
        if frame == "qt":
            # The player's own choice of frame comes before the game's.
            env["QT_WAYLAND_DECORATION"] = "bradient"
        env.update(WAYLAND_DISPLAY=SOCKET, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland",
                   WAYLAND_DEBUG="1", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   LANGUAGE="en", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        protocol = os.path.join(work, "protocol.log")
        with open(protocol, "w") as err:
            game_proc = subprocess.Popen([game], env=env, cwd=home, stdout=subprocess.DEVNULL,
                                         stderr=err, start_new_session=True)
        procs.append(game_proc)

        def said(pattern):
            return re.findall(pattern, log_text(protocol))

        geometry = wait_for(
            lambda: game_proc.poll() is None and said(GEOMETRY),
            lambda: "the main window did not show: " + log_text(protocol)[-800:])
        width, height = (int(n) for n in geometry[-1][2:])
        if not (0 <= width - WIDTH <= MAX_DECORATION[0] and 0 <= height - HEIGHT <= MAX_DECORATION[1]):
            raise Failure("the window is %d x %d with its decorations, not %d x %d and a title bar"
                          % (width, height, WIDTH, HEIGHT))
        # The window is drawn at the output's scale: a buffer of that many device pixels per
        # pixel of the window, declared as such.
        wanted = (width * int(scale), height * int(scale))

        def drawn_at_scale():
            scales = said(r"set_buffer_scale\((\d+)\)")
            buffers = said(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),")
            return (scales and scales[-1] == scale
                    and any((int(w), int(h)) == wanted for w, h in buffers))

        wait_for(drawn_at_scale,
                 lambda: "the game did not draw at scale %s: buffer scales %r, buffers %r"
                 % (scale, said(r"set_buffer_scale\((\d+)\)"),
                    said(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),")))

        # Weston passes the keys typed into its window to the surface with the keyboard focus,
        # which the game's window gets once the shell has activated it.
        wait_for(lambda: said(r"wl_keyboard@\d+\.enter\("), "the game never had the keyboard")
        origin = find_window(xenv, output, int(scale), width, height, protocol)
        buttons = frame_buttons(xenv, output, int(scale), width, origin, work)
        if frame == "qt":
            if buttons != [True, True, True]:
                raise Failure("Qt's frame shows not its three buttons: %r" % buttons)
            maximise(xenv, output, int(scale), width, height, game_proc, protocol, origin)
        elif buttons != [True, True, False]:
            raise Failure("the game's frame shows not close and minimise alone (places from "
                          "the right holding a button: %r)" % buttons)
        popups = len(said(r"\.get_popup\("))
        run(["xdotool", "windowfocus", "--sync", output], xenv)
        # A click on the empty end of the menu bar, as a player's, makes sure weston has given the
        # game's window the keyboard, whatever the pointer passed over before.
        run(["xdotool", "mousemove", "--window", output,
             str(int(origin[0] + (width - 60) * int(scale))),
             str(int(origin[1] + MENU_BAR_Y * int(scale))), "click", "1"], xenv)
        # Weston may still be taking in the X focus of its window when the first key comes and
        # drop it; a menu that never opens fails all the tries.
        for attempt in range(1, 4):
            run(["xdotool", "key", "alt+g"], xenv)
            try:
                wait_for(lambda: len(said(r"\.get_popup\(")) > popups, "", seconds=3)
                break
            except Failure:
                if attempt == 3:
                    raise Failure("Alt+G opened no menu popup in 3 tries") from None
        if frame == "qt":
            run(["xdotool", "key", "Escape", "ctrl+q"], xenv)
            how = "on Ctrl+Q"
        else:
            # The game's frame closes the window as the compositor's close would.
            run(["xdotool", "key", "Escape"], xenv)
            run(["xdotool", "mousemove", "--window", output,
                 str(int(origin[0] + (width - BUTTONS_RIGHT - BUTTON // 2) * int(scale))),
                 str(int(origin[1] + (BUTTON_TOP + BUTTON // 2) * int(scale))), "click", "1"],
                xenv)
            how = "on a click on its frame's close button"
        try:
            code = game_proc.wait(timeout=SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit " + how) from None
        if code != 0:
            raise Failure("the game ended with code %d" % code)

        settings = os.path.join(home, ".config", "Vestrel Co", "Tavlora.conf")
        if not os.path.exists(settings):
            raise Failure("the game wrote no settings when it quit")
        position = re.findall(r"^(Left|Top)=.*$", log_text(settings), re.M)
        if position:
            raise Failure("the settings hold a window position: %r" % position)
        print("PASS: on weston at scale %s the window is %d x %d in %s, the menu opened and the "
              "game quit leaving no position"
              % (scale, width, height, "Qt's frame, back from maximised" if frame == "qt"
                 else "the game's frame without a maximise button"))
        return 0
    return checked("tavlora-wayland-", body)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[3] not in ("own", "qt"):
        print(__doc__)
        sys.exit(2)
    sys.exit(check(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]))
