/*
 * Checks the texts TSpoken builds for screen readers in Russian and English. These are the news
 * phrases for each GameNews kind, the Latin-to-Cyrillic replacement of look-alike letters, and the
 * short phrases and summaries. Each test checks Russian first, then switches with
 * i18n::UseLanguage and checks English. The tests that switch languages switch back at the end,
 * because the Russian checks depend on Russian being the language in use when a test starts.
 */
#include <gtest/gtest.h>

#include "Language.h"
#include "QStringPrinter.h"
#include "Spoken.h"

namespace tav {
namespace {

using Kind = GameNews::Kind;
using ui::TSpoken;

// One piece of news with its expected wording in each language. The English text also labels a
// failing check.
struct Phrase {
  GameNews news;
  const char* russian;
  const char* english;
};

// Every kind of news in both languages; the language is switched back to Russian at the end.
TEST(Spoken, NewsInBothLanguages) {
  // The cases fix the rules. An arrival names the free cells only when there are 5 or fewer (60
  // and 6 are left out, 5 and 0 are said). Rook words take the feminine form. Points and score are
  // said only for a nonzero gain. Positions count rows from the top, so {0, 9} is A1 and {3, 6} is
  // D4.
  const Phrase phrases[] = {
      {{.kind = Kind::Started, .count = 9}, "Игра началась, фигур: 9", "Game started, pieces: 9"},
      {{.kind = Kind::Arrived, .piece = cell::LightKnight, .to = {3, 6}, .freeCells = 60},
       "новая: светлый конь, D4", "new: light knight, D4"},
      {{.kind = Kind::Arrived, .piece = cell::DarkRook, .to = {0, 0}, .freeCells = 6},
       "новая: тёмная ладья, A10", "new: dark rook, A10"},
      {{.kind = Kind::Arrived, .piece = cell::DarkRook, .to = {0, 0}, .freeCells = 5},
       "новая: тёмная ладья, A10, свободно: 5", "new: dark rook, A10, free: 5"},
      {{.kind = Kind::Arrived, .piece = cell::DarkRook, .to = {0, 0}, .freeCells = 0},
       "новая: тёмная ладья, A10, свободно: 0", "new: dark rook, A10, free: 0"},
      {{.kind = Kind::Selected, .piece = cell::DarkQueen, .to = {0, 9}},
       "выбран тёмный ферзь, A1", "selected dark queen, A1"},
      {{.kind = Kind::Selected, .piece = cell::LightRook, .to = {9, 0}},
       "выбрана светлая ладья, J10", "selected light rook, J10"},
      {{.kind = Kind::Dropped}, "выбор снят", "selection dropped"},
      {{.kind = Kind::Unselected}, "ничего не выбрано", "nothing selected"},
      {{.kind = Kind::Moved, .piece = cell::DarkBishop, .from = {2, 7}, .to = {5, 4}},
       "тёмный слон с C3 на F6", "dark bishop from C3 to F6"},
      {{.kind = Kind::Moved, .piece = cell::DarkBishop, .from = {2, 7}, .to = {5, 4},
        .stillSelected = true},
       "тёмный слон с C3 на F6, выбран", "dark bishop from C3 to F6, still selected"},
      {{.kind = Kind::Moved, .piece = cell::LightRook, .from = {2, 7}, .to = {2, 4},
        .stillSelected = true},
       "светлая ладья с C3 на C6, выбрана", "light rook from C3 to C6, still selected"},
      {{.kind = Kind::Exploded, .points = 10, .score = 30}, "линия взорвана, +10, очки: 30",
       "line exploded, +10, score: 30"},
      {{.kind = Kind::Exploded, .points = 10, .score = 30, .selectionLost = true},
       "линия взорвана, +10, очки: 30, выбор снят",
       "line exploded, +10, score: 30, selection dropped"},
      {{.kind = Kind::Exploded, .points = 0, .score = 30}, "линия взорвана", "line exploded"},
      {{.kind = Kind::Exploded, .points = 0, .score = 30, .selectionLost = true},
       "линия взорвана, выбор снят", "line exploded, selection dropped"},
      {{.kind = Kind::Over, .score = 30, .seconds = 120}, "ИГРА ЗАКОНЧЕНА, очки: 30, время: 120",
       "GAME OVER, score: 30, time: 120"},
  };
  // The Russian texts are checked first, while Russian is still the language in use.
  for (const Phrase& p : phrases)
    EXPECT_EQ(TSpoken::News(p.news), QString::fromUtf8(p.russian)) << p.english;
  // ASSERT stops the test if the switch fails, so the English checks never run against Russian
  // texts.
  ASSERT_TRUE(i18n::UseLanguage(i18n::kEnglish));
  for (const Phrase& p : phrases)
    EXPECT_EQ(TSpoken::News(p.news), QString::fromUtf8(p.english)) << p.english;
  // Restores Russian for the tests that follow; the result is not checked.
  i18n::UseLanguage(i18n::kRussian);
}

// The program's own texts mix Latin look-alikes into Russian words; a Russian voice would spell
// them out in English. What a screen reader is given has them in Cyrillic.
TEST(Spoken, LatinLookAlikesInRussianWordsAreSaidInCyrillic) {
  // Pairs of shown text and spoken text. Only Latin look-alike letters inside Russian words
  // change. English text and Latin words such as "Tavlora" or "1.3.1ru" stay as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"Hачать новyю игpy", "Начать новую игру"},
      {"Закончить игpy", "Закончить игру"},
      {"очистить таблицy pезyльтатов?", "очистить таблицу результатов?"},
      {"Начать игру", "Начать игру"},
      {"Start a new game", "Start a new game"},
      {"Версия 1.3.1ru, Tavlora", "Версия 1.3.1ru, Tavlora"},
  };
  for (const auto& [shown, said] : cases)
    EXPECT_EQ(TSpoken::InCyrillic(QString::fromUtf8(shown)), QString::fromUtf8(said)) << shown;
}

// The three announced pieces feed the summary's "next" list in slot order.
TEST(Spoken, ResultSummaryAndShortPhrasesInBothLanguages) {
  const std::array<CellCode, kAnnounceSlots> next{cell::DarkQueen, cell::LightKnight,
                                                 cell::DarkRook};
  // Arrivals takes the number of new pieces and the free cells left.
  EXPECT_EQ(TSpoken::Arrivals(3, 7), QStringLiteral("новые: 3, свободно: 7"));
  EXPECT_EQ(TSpoken::Edge(), QStringLiteral("край"));
  // NoGame puts the given control name before the phrase.
  EXPECT_EQ(TSpoken::NoGame(QStringLiteral("Игровое поле")),
            QStringLiteral("Игровое поле: игра не идёт, нажмите Старт"));
  // Result takes place, score and seconds, in that order.
  EXPECT_EQ(TSpoken::Result(2, 30, 120), QStringLiteral("место 2, очки: 30, время: 120"));
  EXPECT_EQ(TSpoken::Summary(30, 7, 42, next),
            QStringLiteral("очки: 30, время: 7, свободно: 42, далее: тёмный ферзь, светлый конь, "
                           "тёмная ладья"));
  // An empty array is value-initialised, and each slot is then named as an empty cell.
  EXPECT_EQ(TSpoken::Summary(0, 0, 100, {}),
            QStringLiteral("очки: 0, время: 0, свободно: 100, далее: пусто, пусто, пусто"))
      << "before the first game nothing is announced";
  ASSERT_TRUE(i18n::UseLanguage(i18n::kEnglish));
  EXPECT_EQ(TSpoken::Arrivals(3, 7), QStringLiteral("new: 3, free: 7"));
  EXPECT_EQ(TSpoken::Edge(), QStringLiteral("edge"));
  EXPECT_EQ(TSpoken::NoGame(QStringLiteral("Game board")),
            QStringLiteral("Game board: no game running, press Start"));
  EXPECT_EQ(TSpoken::Result(2, 30, 120), QStringLiteral("place 2, score: 30, time: 120"));
  EXPECT_EQ(TSpoken::Summary(30, 7, 42, next),
            QStringLiteral("score: 30, time: 7, free: 42, next: dark queen, light knight, dark rook"));
  i18n::UseLanguage(i18n::kRussian);
}

}  // namespace
}  // namespace tav
