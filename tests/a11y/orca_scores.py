#!/usr/bin/python3
"""Reads the score table by keys with the Orca screen reader listening, and checks what Orca says.

The desktop of its own, Orca and the game are set up as orca_play.py sets them up (this script
runs that file's outer and inner runs with its own steps): the game opens «Рекорды...» from the
menu, Tab reaches the table, each place is heard whole as the arrows go from one to the next, and
clearing the table is confirmed. The score file of the run is new, so every place is empty.

Usage: orca_scores.py <tavlora executable>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_play  # noqa: E402
from orca_play import Board, activate, key, open_menu_bar, walk  # noqa: E402


def read_scores(speech):
    Board().find_field()
    activate()
    open_menu_bar(speech)
    walk(speech, [
        (["Right", "Right"], r"^Сервис", "the tools menu"),
        (["Down"], r"^Рекорды", "the score table's item"),
        (["Return"], r"Рекордные результаты", "the score window"),
        ([], r"^Выход", "the focused Close button"),
    ])
    speech.wait_until_settled()
    walk(speech, [
        (["Tab"], r"^Очистить", "the Clear button"),
        (["Tab"], r"место 1, свободно", "the first place, whole"),
        (["Down"], r"^место 2, свободно", "the second place"),
        (["Next"], r"^место 5, свободно", "the last place, by Page Down"),
        (["Prior"], r"^место 1, свободно", "the first place, by Page Up"),
        (["shift+Tab"], r"^Очистить", "the Clear button again"),
        (["Return"], r"очистить таблицу результатов", "the question"),
        (["shift+Tab"], r"^Да", "the Yes button"),
        (["Return"], r"^Таблица очищена", "that the table is cleared"),
    ])
    key("Escape")


def main():
    # The runs of orca_play.py, with this file as the one they start and these steps as the play.
    orca_play.__file__ = os.path.abspath(__file__)
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        return orca_play.inner(sys.argv[2], sys.argv[3], read_scores)
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return orca_play.outer(os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
