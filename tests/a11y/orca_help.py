#!/usr/bin/python3
"""Reads the About window and the help with the Orca screen reader, and checks what Orca says.

On the desktop of orca_play.py (a virtual display, a private session bus, openbox, the
accessibility bus, Orca speaking into its debug log), in Russian: the About window is opened from
the menu and must be read with its version; the help is opened by F1 and must be read line by
line by the arrows and Page Down, and link by link by Tab.

Usage: orca_help.py <tavlora executable>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_play  # noqa: E402
from orca_play import activate, key, open_menu_bar, walk  # noqa: E402


def read_help_and_about(speech):
    orca_play.Board().find_field()
    activate()
    speech.wait_until_settled(active_since=0)

    # Справка is the last menu of the bar; its second item opens About.
    open_menu_bar(speech)
    walk(speech, [
        (["Left"], r"^Справка", "the help menu"),
        (["Down", "Down"], r"^О программе", "the About item"),
        (["Return"], r"Версия программы: 1\.3\.1ru", "the version, as the About window opens"),
    ])
    speech.wait_until_settled()
    key("Escape")
    speech.wait_until_settled()

    # F1 on the start button opens the page on the game, with the keys in its text.
    activate()
    speech.wait_until_settled()
    key("F1")
    speech.wait_for(r"справка", "the help window")
    speech.wait_until_settled()
    walk(speech, [
        (["Down"], r"^Игра\s*$", "the next line by Down"),
        (["Down"], r"^Поле и фигуры", "the line after it"),
        (["Page_Down"], r"\w{3,}", "a line by Page Down"),
    ])
    speech.wait_until_settled()
    key("ctrl+Home")
    speech.wait_until_settled()
    speech.read()
    speech.seen = len(speech.said)  # what the caret's move to the start said is passed over
    walk(speech, [
        (["Tab"], r"^← Содержание$", "the first link by Tab"),
        (["Tab"], r"^сложности$", "the next link by Tab"),
    ])


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        return orca_play.inner(sys.argv[2], sys.argv[3], read_help_and_about)
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    # The outer run starts this script again, on the private session bus.
    orca_play.__file__ = os.path.abspath(__file__)
    return orca_play.outer(os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
