#pragma once

// What the game says to a player who does not see the board: short phrases for a screen reader,
// one for each thing that happens, built from the same words as the cells' names.

#include <QCoreApplication>
#include <QString>
#include <array>

#include "CellCode.h"
#include "GameView.h"

namespace tav::ui {

class TSpoken {
  Q_DECLARE_TR_FUNCTIONS(TSpoken)

 public:
  // When an arrival leaves this many free cells or fewer, its phrase says how many.
  static constexpr int kFewFreeCells = 5;

  // «Игра началась, фигур: 9», «новая: светлый конь, D4» (with «, свободно: 3» when the board is
  // nearly full), «выбран светлый конь, D4», «выбор снят», «ничего не выбрано»,
  // «светлый конь с D4 на F4, выбран», «линия взорвана, +10, очки: 30, выбор снят», «ИГРА
  // ЗАКОНЧЕНА, очки: 30, время: 120».
  static QString News(const GameNews& news);

  // The text as a Russian voice should read it: Latin letters that look like Cyrillic ones, inside
  // words that hold Cyrillic letters, become those Cyrillic letters («Hачать новyю игpy» is said
  // «Начать новую игру»). Words wholly in Latin letters stay as they are. For what a screen reader
  // is given; the screen keeps the program's texts as they are.
  static QString InCyrillic(const QString& text);

  // Arrivals told together: «новые: 3, свободно: 7», the free cells as the last one left them.
  static QString Arrivals(int count, int freeCells);

  // An arrow that cannot move the cursor on: «край».
  static QString Edge();
  // Tab towards the field `field` between games, which cannot take the focus then:
  // «Игровое поле: игра не идёт, нажмите Старт».
  static QString NoGame(const QString& field);

  // The result the score window shows for its name: «место 2, очки: 30, время: 120».
  static QString Result(int place, int score, int seconds);

  // A place of the score table as a screen reader reads it: «место 1, Анна, очки: 100,
  // время: 50», or «место 4, свободно» for a place nobody holds.
  static QString ScoreRow(int place, const QString& name, int score, int seconds);

  // What the information key says: «очки: 30, время: 120, свободно: 42, далее: тёмный ферзь,
  // светлый конь, тёмная ладья».
  static QString Summary(int score, int seconds, int freeCells,
                         const std::array<CellCode, kAnnounceSlots>& next);
};

}  // namespace tav::ui
