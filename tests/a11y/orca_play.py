#!/usr/bin/python3
"""Plays two games by keys with the Orca screen reader listening, and checks what Orca says.

Everything runs on a desktop of its own: a virtual X display, a private session bus, the openbox
window manager, the accessibility bus and Orca, whose speech goes to its debug log (speech-
dispatcher gets a null sound device, so no sound card is needed), all in a process space of their
own, where no other Orca can be seen (Orca starts only once per user and looks for others by
name). The game runs in Russian. The first game has the pieces coming only by Add, so that
nothing arrives on its own; the test reads the board through the accessibility bus, as a screen
reader does, and plans its moves from it, so it needs no fixed layout. The second is timed play at
the high level, pieces arriving at random times, with a key every second: every phrase the game
handed to Orca must be in Orca's log, and no answer to the player may be cut short by an arrival
before it could be heard at 175 words a minute. Every wait has a deadline, scaled up on a busy
machine, and every process the test starts is ended at the finish.

Usage: orca_play.py <tavlora executable>
"""

import codecs
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import pty
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdesktop import slowness, start_xvfb, stop  # noqa: E402


SLOW = slowness()
TOTAL_SECONDS = int(420 * SLOW)
SPEECH_SECONDS = 20 * SLOW
# The timed game: this long, a key every second.
TIMED_SECONDS = 40
# The pace at which an answer is taken to be heard whole.
WORDS_PER_MINUTE = 175
# How long Orca must have had nothing left to handle before a key that depends on the timing of
# the game's events goes out (wait_until_settled).
QUIET_SECONDS = 1.5
# The exit code that ctest counts as a skipped test.
SKIPPED = 77

KINDS = {"ферзь": "Q", "слон": "B", "конь": "N", "ладья": "R"}


class Failure(Exception):
    pass


# ------------------------------------------------------------------------------------------------
# The outer run: the display and the private session bus, with a deadline over everything.


def private_process_space():
    """The command that runs what follows it in a process space of its own, which ends with
    everything in it when the command is ended; or None, with the reason, where none can be
    made. Orca will not start while it sees another Orca of the same user, such as the screen
    reader of the desktop the tests run from, or that of another test run."""
    reasons = []
    for command in (["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"],
                    ["unshare", "--user", "--map-root-user", "--pid", "--fork", "--kill-child",
                     "--mount-proc"]):
        try:
            trial = subprocess.run(command + ["true"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired) as error:
            reasons.append(str(error))
            continue
        if trial.returncode == 0:
            return command, None
        reasons.append(trial.stderr.strip())
    return None, "; ".join(reasons)


def outer(game):
    namespace, why = private_process_space()
    if namespace is None:
        namespace = []
        running = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                 stdout=subprocess.PIPE, text=True).stdout.split()
        if running:
            print("SKIPPED: Orca is already running for this user (pid %s), and no process space "
                  "of the test's own could be made for another (%s)" % (", ".join(running), why))
            return SKIPPED
    work = tempfile.mkdtemp(prefix="tavlora-orca-")
    xvfb = None
    inner_run = None
    try:
        xvfb, display = start_xvfb("1280x1024")
        if not display:
            raise Failure("Xvfb did not start")
        env = dict(os.environ)
        home = os.path.join(work, "home")
        env.update({
            "DISPLAY": display,
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(work, "run"),
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        })
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("LANGUAGE", None)
        env.pop("QT_QPA_PLATFORM", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        prepare_home(home)
        inner_run = subprocess.Popen(
            namespace + ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                         "--inner", game, work], env=env, start_new_session=True)
        try:
            return inner_run.wait(timeout=TOTAL_SECONDS)
        except subprocess.TimeoutExpired:
            print("FAIL: the run took longer than %d s" % TOTAL_SECONDS)
            return 1
    finally:
        for proc in (inner_run, xvfb):
            stop(proc)
        # TAVLORA_ORCA_KEEP=1 keeps the logs of Orca, the game and the rest for a look.
        if os.environ.get("TAVLORA_ORCA_KEEP") == "1":
            print("logs kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def prepare_home(home):
    config = os.path.join(home, ".config")
    # Add-only play: neither insertion mode, so that the board changes only by the test's keys.
    os.makedirs(os.path.join(config, "Vestrel Co"))
    with open(os.path.join(config, "Vestrel Co", "Tavlora.conf"), "w") as f:
        f.write("[General]\nAIMode=0\nLeft=40\nTop=40\n")
    # Speech goes through espeak-ng to a null sound device.
    os.makedirs(os.path.join(config, "speech-dispatcher"))
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    # Orca without its echo of the keys pressed. Qt hands every key of the game to the
    # accessibility bus and waits 100 ms for Orca to pass it back; speaking the key can take Orca
    # longer, and a key that comes back late reaches the game out of step (Alt then opens the menu
    # bar and closes it again at once: "QSpiApplication::keyEventError" in the game's output).
    orca = os.path.join(home, ".local", "share", "orca")
    os.makedirs(orca)
    with open(os.path.join(orca, "user-settings.conf"), "w") as f:
        json.dump({"general": {"enableKeyEcho": False},
                   "profiles": {"default": {"profile": ["Default", "default"],
                                            "enableKeyEcho": False}},
                   "pronunciations": {}, "keybindings": {}}, f)


# ------------------------------------------------------------------------------------------------
# The inner run, on the private session bus.


# A phrase in Orca's debug output, with the time of day Orca gives it.
SAID = re.compile(r"(?:(?P<h>\d\d):(?P<m>\d\d):(?P<s>\d\d(?:\.\d+)?) - )?"
                  r"SPEECH OUTPUT: '(?P<phrase>.*?)'")


def stamp(said):
    """The time Orca says it spoke, in seconds of the day, or None."""
    if said.group("h") is None:
        return None
    return int(said.group("h")) * 3600 + int(said.group("m")) * 60 + float(said.group("s"))


class Speech:
    """What Orca has said, from its debug output. Orca writes that output to a file it opens
    itself and flushes only when it is a terminal, so it is given a terminal whose every line is
    copied into the log here as it comes."""

    def __init__(self, path):
        self.path = path
        self.seen = 0
        self.said = []
        # (when, phrase): every phrase Orca said, at the time of day its log gives (or else when
        # its line came, where the log gives none)
        self.timed = []
        self.lock = threading.Lock()
        self.text = ""
        self.partial = ""
        self.terminal = None

    def start_orca(self):
        master, slave = pty.openpty()
        tty.setraw(slave)
        proc = subprocess.Popen(["orca", "--debug-file", "/dev/stdout"], stdin=subprocess.DEVNULL,
                                stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        self.terminal = master
        threading.Thread(target=self._copy, daemon=True).start()
        return proc

    def _copy(self):
        # A letter may be split between two reads.
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        with open(self.path, "wb") as log:
            while True:
                try:
                    data = os.read(self.terminal, 65536)
                except OSError:
                    return
                if not data:
                    return
                log.write(data)
                log.flush()
                now = time.monotonic()
                with self.lock:
                    chunk = decoder.decode(data)
                    self.text += chunk
                    lines = (self.partial + chunk).split("\n")
                    self.partial = lines.pop()
                    for line in lines:
                        said = SAID.search(line)
                        if said:
                            self.timed.append((stamp(said) or now, said.group("phrase")))

    def read(self):
        with self.lock:
            self.said = [phrase for _, phrase in self.timed]

    def mark(self):
        """The place in the log reached so far, for wait_until_settled."""
        with self.lock:
            return len(self.text)

    def wait_until_settled(self, active_since=None, seconds=SPEECH_SECONDS):
        """Waits until Orca has been through every event it queued and has queued no other for
        QUIET_SECONDS (the clock's ticks it ignores); with `active_since` (a place in its log),
        also until it has seen the game's window become active after that place. Orca handles a
        key only between events, and a key it passes back late reaches the game out of step (see
        prepare_home)."""
        deadline = time.monotonic() + seconds
        quiet = None  # (since when, events queued by then) while no event comes
        while time.monotonic() < deadline:
            with self.lock:
                log = self.text
            active = active_since is None or re.search(
                r"OBJECT EVENT: object:state-changed:active \(1, 0, \[frame \| Tavlora\]\)",
                log[active_since:])
            queued = log.count("EVENT MANAGER: Queueing ")
            idle = queued == log.count("^^^^^ PROCESS OBJECT EVENT ")
            if not (active and idle) or (quiet and quiet[1] != queued):
                quiet = None
            elif quiet is None:
                quiet = (time.monotonic(), queued)
            elif time.monotonic() - quiet[0] >= QUIET_SECONDS:
                return
            time.sleep(0.05)
        raise Failure("Orca did not %s within %d s"
                      % ("settle" if active_since is None
                         else "see the game's window become active and settle", seconds))

    def wait_for(self, pattern, what, seconds=SPEECH_SECONDS):
        """Waits for a phrase said after the last one waited for; returns its match."""
        match = self.listen_for(pattern, what, seconds)
        if match is None:
            raise Failure("Orca did not say %s (/%s/); it said last: %r"
                          % (what, pattern, self.said[self.seen:][-8:]))
        return match

    def listen_for(self, pattern, what, seconds=SPEECH_SECONDS):
        """As wait_for, but None when the phrase did not come in time."""
        deadline = time.monotonic() + seconds
        regex = re.compile(pattern)
        while time.monotonic() < deadline:
            self.read()
            for i in range(self.seen, len(self.said)):
                match = regex.search(self.said[i])
                if match:
                    self.seen = i + 1
                    print("heard %s: %r" % (what, self.said[i]))
                    return match
            time.sleep(0.1)
        return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(keys), check=True, timeout=30)


class Board:
    """The field as the accessibility bus shows it."""

    def __init__(self):
        import pyatspi
        self.pyatspi = pyatspi
        self.field = None

    def find_field(self, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "Tavlora":
                    found = self.pyatspi.findDescendant(app, lambda o: o.name == "Игровое поле")
                    if found is not None:
                        self.field = found
                        return
            time.sleep(0.5)
        raise Failure("the field is not on the accessibility bus")

    def read(self):
        """(pieces, cursor): pieces maps (col, row) from the top left to 'тёмный конь', the cursor
        is the focused cell."""
        pieces = {}
        cursor = None
        for index in range(100):
            cell = self.field.getChildAtIndex(index)
            col, row = index % 10, index // 10
            name, _, rest = cell.name.partition(",")
            if name not in ("пусто", "взрыв"):
                pieces[(col, row)] = name
            if cursor is None and cell.getState().contains(self.pyatspi.STATE_FOCUSED):
                cursor = (col, row)
        return pieces, cursor


def kind(name):
    return KINDS[name.split()[1]]


def legal(pieces, src, dst):
    """The game's move rules for the piece on src to the free cell dst."""
    if dst in pieces or src == dst:
        return False
    k = kind(pieces[src])
    dc, dr = dst[0] - src[0], dst[1] - src[1]
    if k == "N":
        return sorted((abs(dc), abs(dr))) == [1, 2]
    straight = dc == 0 or dr == 0
    diagonal = abs(dc) == abs(dr)
    if (k == "R" and not straight) or (k == "B" and not diagonal) or \
            (k == "Q" and not (straight or diagonal)):
        return False
    sc, sr = (dc > 0) - (dc < 0), (dr > 0) - (dr < 0)
    c, r = src
    while (c, r) != dst:
        c, r = c + sc, r + sr
        if (c, r) in pieces:
            return False
    return True


def route(pieces, src, dst):
    """The shortest list of moves that takes the piece on src to dst, or None."""
    others = dict(pieces)
    name = others.pop(src)
    previous = {src: None}
    queue = [src]
    while queue:
        at = queue.pop(0)
        if at == dst:
            path = []
            while previous[at] is not None:
                path.append((previous[at], at))
                at = previous[at]
            return path[::-1]
        trial = dict(others)
        trial[at] = name
        for target in ((c, r) for c in range(10) for r in range(10)):
            if target not in previous and legal(trial, at, target):
                previous[target] = at
                queue.append(target)
    return None


def plan_line(pieces):
    """Moves that put five identical pieces in a row or column, simulated on the board."""
    best = None
    lines = [[(c0 + i, r) for i in range(5)] for r in range(10) for c0 in range(6)]
    lines += [[(c, r0 + i) for i in range(5)] for c in range(10) for r0 in range(6)]
    for name in set(pieces.values()):
        if list(pieces.values()).count(name) < 5:
            continue
        for line in lines:
            if any(cell in pieces and pieces[cell] != name for cell in line):
                continue
            board = dict(pieces)
            moves = []
            for target in line:
                if board.get(target) == name:
                    continue
                found = None
                for src in sorted((p for p, n in board.items() if n == name and p not in line),
                                  key=lambda p: abs(p[0] - target[0]) + abs(p[1] - target[1])):
                    path = route(board, src, target)
                    if path is not None and (found is None or len(path) < len(found)):
                        found = path
                if found is None:
                    moves = None
                    break
                for a, b in found:
                    board[b] = board.pop(a)
                moves += found
            if moves is not None and (best is None or len(moves) < len(best)):
                best = moves
    return best


def go_to(cursor, cell):
    dc, dr = cell[0] - cursor[0], cell[1] - cursor[1]
    keys = ["Right" if dc > 0 else "Left"] * abs(dc) + ["Down" if dr > 0 else "Up"] * abs(dr)
    if keys:
        key(*keys)
    return cell


def position(cell):
    return "ABCDEFGHIJ"[cell[0]] + str(10 - cell[1])


def activate():
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tavlora$",
                    "windowactivate", "--sync"], timeout=10, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def open_menu_bar(speech):
    """Alt alone takes the keyboard to the menu bar, once Orca is through with what came before.
    On a loaded machine Orca may hand Alt back to the game too late, which then drops it (or
    opens the menu bar and closes it at once): Orca says nothing, and Alt is pressed again."""
    for _ in range(3):
        speech.wait_until_settled()
        key("alt")
        if speech.listen_for(r"^Игра", "the menu bar", 10 * SLOW):
            return
        print("Orca said no menu bar; Alt again")
    raise Failure("Orca did not say the menu bar after Alt three times; it said last: %r"
                  % speech.said[-8:])


def close_menu(speech, keys):
    """Presses the keys that close the open menus, and waits until Orca has seen the window become
    active again."""
    since = speech.mark()
    key(*keys)
    speech.wait_until_settled(active_since=since)


def walk(speech, steps):
    """Presses each step's keys and waits for what Orca should say then; a step without keys
    listens on."""
    for keys, pattern, what in steps:
        if keys:
            key(*keys)
        speech.wait_for(pattern, what)


def menus(speech):
    """Insertion modes read as check items and levels as radio items, checked or not. The level
    menu is open only while an insertion mode is on, so random insertion is switched on for a
    look at the levels and off again, for the add-only game that follows."""
    open_menu_bar(speech)
    walk(speech, [
        (["Right"], r"^Сложность", "the difficulty menu"),
        (["Down"], r"^Уровень grayed", "the level submenu, closed with no insertion mode"),
        (["Down"], r"^Добавка", "the insertion submenu"),
        (["Right"], r"^Случайно check box not checked", "an insertion mode that is off"),
    ])
    close_menu(speech, ["Return"])
    open_menu_bar(speech)
    # Orca pauses after a radio item's name. AIMode 0 in the settings: no insertion mode, the
    # high level.
    walk(speech, [
        (["Right"], r"^Сложность", "the difficulty menu"),
        (["Down"], r"^Уровень", "the level submenu"),
        (["Right"], r"^Слабый", "a level"),
        ([], r"^not selected radio button", "that the level is not chosen"),
        (["Down"], r"^Средний", "a level"),
        ([], r"^not selected radio button", "that the level is not chosen"),
        (["Down"], r"^Сильный", "the level of the settings"),
        ([], r"^selected radio button", "that the level is chosen"),
        (["Escape"], r"^Уровень", "the level submenu again"),
        (["Down"], r"^Добавка", "the insertion submenu"),
        (["Right"], r"^Случайно check box checked", "an insertion mode that is on"),
    ])
    close_menu(speech, ["Return"])


def closed_menus(speech):
    """During a game the difficulty items are closed; they are read as such, and Esc gives the
    keyboard back to the field."""
    open_menu_bar(speech)
    walk(speech, [
        (["Right"], r"^Сложность", "the difficulty menu"),
        (["Down"], r"^Уровень.*grayed", "the closed level submenu"),
        (["Down"], r"^Добавка.*grayed", "the closed insertion submenu"),
    ])
    close_menu(speech, ["Escape", "Escape"])
    speech.wait_for(r"^(пусто|тёмн|светл)\S*.*, [A-J]([1-9]|10)", "the field again")


def play(speech):
    board = Board()
    board.find_field()
    activate()
    speech.wait_until_settled(active_since=0)
    # Between games the field takes no focus: Tab from Start says so.
    key("Tab")
    speech.wait_for(r"^Игровое поле: игра не идёт, нажмите Старт", "Tab between games")
    menus(speech)
    key("F2")
    start = speech.wait_for(r"^Игра началась, фигур: (\d+)\.?$", "the start")
    # Pieces come only by Add in this game, so the board holds exactly what the start said.
    on_board = len(board.read()[0])
    if int(start.group(1)) != on_board:
        raise Failure("the start said %s pieces, the board holds %d" % (start.group(1), on_board))
    closed_menus(speech)

    # An arrow that cannot move the cursor on says so.
    cursor = board.read()[1]
    if cursor is None:
        raise Failure("the field shows no cursor")
    if cursor[0] > 0:
        go_to(cursor, (0, cursor[1]))
        speech.wait_for(r", A([1-9]|10)\.?$", "the cell at the left edge")
    key("Left")
    speech.wait_for(r"^край\.?$", "the edge")

    key("plus")
    speech.wait_for(r"^новая: (тёмн|светл)\S+ (ферзь|слон|конь|ладья), [A-J]([1-9]|10)\.?$",
                    "an arrival")

    moves = None
    for _ in range(40):
        pieces, cursor = board.read()
        moves = plan_line(pieces)
        if moves is not None and len(moves) <= 12:
            break
        key("plus")
        speech.wait_for(r"^новая: (тёмн|светл)\S+ \S+, [A-J]\d+", "an arrival")
    if moves is None:
        raise Failure("no line could be planned")
    if cursor is None:
        raise Failure("the field shows no cursor")

    score = None
    for src, dst in moves:
        name = pieces.pop(src)
        pieces[dst] = name
        cursor = go_to(cursor, src)
        key("space")
        speech.wait_for("^выбран[а]? %s, %s" % (name, position(src)), "the selection")
        cursor = go_to(cursor, dst)
        key("space")
        speech.wait_for("^%s с %s на %s" % (name, position(src), position(dst)), "the move")
        # The move phrase and the line's phrase are said together.
        speech.read()
        line = re.search(r"линия взорвана, \+(\d+), очки: (\d+)", speech.said[speech.seen - 1])
        if line:
            print("heard the line and the score in it")
            score = int(line.group(2))
            break
    if score is None:
        raise Failure("the planned moves made no line")

    key("F3")
    speech.wait_for(r"^очки: %d, время: \d+, свободно: \d+, далее: \S+ \S+, \S+ \S+, \S+ \S+" % score,
                    "the summary key")
    key("ctrl+shift+F2")
    over = speech.wait_for(r"^ИГРА ЗАКОНЧЕНА, очки: %d, время: (\d+)" % score, "the game over")
    speech.wait_for(r"Имя игрока", "the labelled name field")
    speech.wait_for(r"место 1, очки: %d, время: %s" % (score, over.group(1)), "the result")
    key("M", "i", "r", "a", "Return")
    speech.wait_for(r"^Выход", "the Close button after the name")
    # The clear question, from the keyboard: it is said once, and «Нет» keeps the table.
    key("Tab")
    speech.wait_for(r"^Очистить", "the Clear button")
    key("space")
    speech.wait_for(r"^Нет", "the question's default answer")
    key("Escape")
    speech.wait_for(r"^Выход", "the Close button again")
    # Said in Cyrillic letters: the Latin look-alikes of the shown text would garble a Russian voice.
    asked = [said for said in speech.said if "очистить таблицу результатов" in said]
    if len(asked) != 1:
        raise Failure("the question was said %d times: %r" % (len(asked), asked))
    return board


# What the game says on its own; everything else it says answers the player.
NEWS = re.compile(r"^(новая:|новые:|линия взорвана(, выбор снят)?\.?$)")


def words(phrase):
    return len(phrase.split())


def heard_at_pace(phrase):
    """How long `phrase` takes to say at WORDS_PER_MINUTE."""
    return words(phrase) * 60.0 / WORDS_PER_MINUTE


def flat(phrase):
    return " ".join(phrase.split()).rstrip(".")


def handed(game_output):
    """The phrases the game handed to the screen reader, in order, from its own log."""
    with open(game_output, encoding="utf-8", errors="replace") as f:
        return re.findall(r"tavlora\.speech: said: (.*)$", f.read(), re.M)


def nearest(cursor, cells):
    return min(cells, key=lambda c: abs(c[0] - cursor[0]) + abs(c[1] - cursor[1]), default=None)


def timed_play(speech, board):
    """The high level with pieces arriving at random times, a key every second: a selection, a
    move of the selected piece, the summary key, over and over, planned on the board as it is."""
    since = speech.mark()
    key("Return")  # «Выход» closes the score window
    speech.wait_until_settled(active_since=since)
    # «Случайно» on; the level is «Сильный» from the settings.
    open_menu_bar(speech)
    walk(speech, [
        (["Right"], r"^Сложность", "the difficulty menu"),
        (["Down"], r"^Уровень", "the level submenu"),
        (["Down"], r"^Добавка", "the insertion submenu"),
        (["Right"], r"^Случайно check box not checked", "random insertion, off"),
    ])
    close_menu(speech, ["Return"])
    key("F2")
    speech.wait_for(r"^Игра началась, фигур: \d+", "the start of the timed game")
    started = time.monotonic()
    selected = None
    answered = 0
    step = 0
    while time.monotonic() - started < TIMED_SECONDS:
        beat = time.monotonic()
        pieces, cursor = board.read()
        if cursor is None:
            raise Failure("the field shows no cursor")
        heard = None
        if step % 3 == 2:
            key("F3")
            heard = speech.listen_for(r"^очки: \d+, время: \d+", "the summary key", 5 * SLOW)
        elif selected not in pieces:
            movable = [p for p in pieces if any(legal(pieces, p, (c, r))
                                                for c in range(10) for r in range(10))]
            src = nearest(cursor, movable)
            if src is not None:
                go_to(cursor, src)
                key("space")
                heard = speech.listen_for(r"^выбран", "a selection", 5 * SLOW)
                selected = src if heard else None
        else:
            dst = nearest(cursor, [(c, r) for c in range(10) for r in range(10)
                                   if legal(pieces, selected, (c, r))])
            if dst is None:
                selected = None
            else:
                go_to(cursor, dst)
                key("space")
                heard = speech.listen_for(r"^(\S+ \S+ с [A-J]\d+ на [A-J]\d+|выбран)",
                                          "a move", 5 * SLOW)
                selected = dst if heard and "выбор снят" not in heard.string else None
        answered += heard is not None
        step += 1
        time.sleep(max(0.0, beat + 1.0 - time.monotonic()))
    key("ctrl+shift+F2")
    speech.wait_for(r"^ИГРА ЗАКОНЧЕНА, очки: \d+", "the end of the timed game")
    if answered < step // 2:
        raise Failure("only %d of %d keys were answered" % (answered, step))


def check_every_phrase_heard_whole(speech, game_output):
    """Every phrase the game handed to Orca is in Orca's log, in order; and no answer to the
    player is followed by an arrival before it could be heard whole at WORDS_PER_MINUTE."""
    phrases = handed(game_output)
    if not phrases:
        raise Failure("the game's log holds no phrase (QT_LOGGING_RULES not honoured?)")
    # The last phrases may still be on their way to Orca.
    deadline = time.monotonic() + SPEECH_SECONDS
    while True:
        speech.read()
        with speech.lock:
            timed = list(speech.timed)
        said = [flat(p) for _, p in timed]
        matched = []  # (index in Orca's log, phrase handed)
        missing = []
        at = 0
        for phrase in phrases:
            found = next((i for i in range(at, len(said)) if said[i] == flat(phrase)), None)
            if found is None:
                missing.append(phrase)
            else:
                matched.append((found, phrase))
                at = found + 1
        if not missing or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    if missing:
        raise Failure("Orca did not say %d of the %d phrases the game handed it: %r"
                      % (len(missing), len(phrases), missing[:8]))
    cut = []
    timed_start = max(n for n, phrase in enumerate(phrases) if phrase.startswith("Игра началась"))
    arrivals = sum(phrase.count("новая:") + phrase.count("новые:")
                   for phrase in phrases[timed_start:])
    for n, (i, phrase) in enumerate(matched):
        if NEWS.search(phrase):
            continue
        # A later answer cuts it short at the player's own word; only news may not.
        later = matched[n + 1] if n + 1 < len(matched) else None
        if later is None or not NEWS.search(later[1]):
            continue
        gap = (timed[later[0]][0] - timed[i][0]) % 86400  # over midnight too
        if gap < heard_at_pace(phrase):
            cut.append("%r cut after %.2f s of %.2f s by %r"
                       % (phrase, gap, heard_at_pace(phrase), later[1]))
    if cut:
        raise Failure("arrivals cut %d answers short: %s" % (len(cut), "; ".join(cut[:5])))
    if arrivals < 5:
        raise Failure("only %d arrivals were told in timed play" % arrivals)
    print("Orca said all %d phrases the game handed it; %d arrivals in timed play cut no answer "
          "short" % (len(phrases), arrivals))


def inner(game, work, steps=None):
    """Runs the desktop and the game, then `steps(speech)` where given, else the whole game."""
    processes = []
    log = os.path.join(work, "orca.log")
    speech = Speech(log)

    def start(argv, **kwargs):
        out = open(os.path.join(work, os.path.basename(argv[0]) + ".out"), "w")
        proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True, **kwargs)
        processes.append(proc)
        return proc

    try:
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        start(["openbox", "--sm-disable"])
        processes.append(speech.start_orca())
        speech.wait_for(r"Screen reader on", "that it is on", seconds=30)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LANGUAGE="ru", QT_LOGGING_RULES="tavlora.speech.debug=true",
                   QT_MESSAGE_PATTERN="%{time hh:mm:ss.zzz} %{category}: %{message}")
        start([game], env=env, cwd=work)
        if steps is not None:
            steps(speech)
        else:
            board = play(speech)
            timed_play(speech, board)
            check_every_phrase_heard_whole(
                speech, os.path.join(work, os.path.basename(game) + ".out"))
        print("PASS")
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        for proc in reversed(processes):
            stop(proc)
        pid_file = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
