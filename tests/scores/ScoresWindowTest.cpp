// The score window: where a result ranks, how it is entered, stored, dropped and written, and how
// a group is cleared. The store works on a real file in a temporary folder.
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPalette>

#include "AccessibilityRecorder.h"
#include "Cp1251.h"
#include "Language.h"
#include "ScoresWindowRig.h"

namespace scorewin_test {
namespace {

using ::testing::ElementsAre;

// Place numbers in entry mode: six rows, with the new result's mark in its row. Here the result
// ranks third, so the mark stands between "2." and "3.".
const QStringList kEntryNumbers{"1.", "2.", "\u00A4", "3.", "4.", "5."};
// Place numbers in view mode: five rows, one for each place of the group.
const QStringList kViewNumbers{"1.", "2.", "3.", "4.", "5."};

// Five full places with strictly falling scores and times, so every rank boundary in the ranking
// cases has a neighbour on each side.
std::vector<std::string> FiveOfGroup() {
  return {Rec("Anna", 100, 50), Rec("Boris", 80, 40), Rec("Clara", 60, 30), Rec("Dmitri", 40, 20),
          Rec("Eva", 20, 10)};
}

// A new result ranks by score first, then by the shorter time, and a full tie goes below the
// stored place. Each case opens a fresh Rig over the five records of FiveOfGroup, so no case sees
// another's file.
TEST(ScoresWindowRanking, NewResultStandsAtItsRank) {
  struct Case {
    int score;
    int time;
    int row;  // -1: beats no place
  };
  // Traced against FiveOfGroup: 100 in 49 s beats Anna's 100 in 50 s by time and takes row 0, but
  // 100 in 50 s only ties her and takes row 1. At the bottom, 20 in 9 s beats Eva's 20 in 10 s and
  // takes row 4, while 20 in 10 s ties her and ranks nowhere.
  const Case cases[] = {
      {101, 999, 0}, {100, 49, 0}, {100, 50, 1}, {100, 51, 1}, {80, 39, 1},  {80, 40, 2},
      {80, 41, 2},   {61, 0, 2},   {21, 500, 4}, {20, 9, 4},   {20, 10, -1}, {19, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " in " << c.time << " s");
    Rig rig;
    rig.WriteGroup(0, FiveOfGroup());
    rig.OpenForEntry(c.score, c.time);
    // A result that beats no place still reaches SetUpEntry. The window then falls back to view
    // mode instead of opening an editor.
    if (c.row < 0) {
      // The opener's mistake: the group is shown as it stands and nothing can be stored.
      EXPECT_FALSE(rig.window.EntryMode());
      EXPECT_EQ(rig.Column(0), kViewNumbers);
      EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
      rig.window.btOK->click();
      // Pressing Exit after such an opening leaves the store's tag Unchanged. No sound is played,
      // because nothing was stored.
      EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
      EXPECT_TRUE(rig.events.empty());
      continue;
    }
    EXPECT_EQ(rig.window.FNewRow, c.row);
    EXPECT_EQ(rig.window.sgScores->RowCount(), 6);
    // In entry mode the new row holds the mark in column 0, and its score and time are already
    // filled in. Only the name in column 1 is left to type.
    EXPECT_EQ(rig.window.sgScores->Cells(0, c.row), QStringLiteral("\u00A4"));
    EXPECT_EQ(rig.window.sgScores->Cells(2, c.row), QString::number(c.score));
    EXPECT_EQ(rig.window.sgScores->Cells(3, c.row), QString::number(c.time));
    EXPECT_TRUE(rig.EditorOnNameCell());
  }
}

// A score of 70 falls between Boris's 80 and Clara's 60, so it takes place 3. Eva, at place 5,
// drops out once the name is stored.
TEST(ScoresWindowEntry, ResultAtPlaceThreePushesTheFifthOut) {
  Rig rig;
  rig.group = 7;
  // WriteGroup puts the group's places at slots group*5 to group*5+4. For group 7 these are slots
  // 35 to 39, and all other slots stay empty.
  rig.WriteGroup(7, FiveOfGroup());
  rig.OpenForEntry(70, 33);

  EXPECT_EQ(rig.window.Group(), 7);
  EXPECT_EQ(rig.Column(0), kEntryNumbers);
  EXPECT_EQ(rig.Column(1), (QStringList{"Anna", "Boris", "", "Clara", "Dmitri", "Eva"}));
  // Entry mode uses rows 25 pixels high so that six rows fit. After the name is stored, view mode
  // goes back to 30 pixels for five rows.
  EXPECT_EQ(rig.window.sgScores->DefaultRowHeight(), 25);
  EXPECT_TRUE(rig.EditorOnNameCell());

  rig.TypeName(QStringLiteral("Зоя"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Зоя"));
  rig.PressEnter();

  EXPECT_FALSE(rig.window.EntryMode());
  EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
  EXPECT_EQ(rig.window.sgScores->DefaultRowHeight(), 30);
  EXPECT_EQ(rig.Column(0), kViewNumbers);
  EXPECT_EQ(rig.Column(1), (QStringList{"Anna", "Boris", "Зоя", "Clara", "Dmitri"}));
  EXPECT_EQ(rig.Column(2), (QStringList{"100", "80", "70", "60", "40"}));
  EXPECT_EQ(rig.Column(3), (QStringList{"50", "40", "33", "30", "20"}));
  // Storing a name plays exactly one TrScribe event through the window's PlayEvent hook, which the
  // Rig records instead of playing.
  EXPECT_THAT(rig.events, ElementsAre(tav::SoundEvent::TrScribe));
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed);
  // FLastName keeps the stored name in the store's byte form, not as the typed QString. The next
  // entry offers it as the default name.
  EXPECT_EQ(rig.store.FLastName(), "\xC7\xEE\xFF");

  // Written when the window goes, and only to group 7.
  rig.window.btOK->click();
  EXPECT_FALSE(rig.window.isVisible());
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  // The file is read back through a fresh store with its own random source. Place 3 holds the new
  // result and place 5 now holds Dmitri, who moved down one place.
  EXPECT_EQ(rig.StoredOnDisk(7, 3), Rec("\xC7\xEE\xFF", 70, 33));
  EXPECT_EQ(rig.StoredOnDisk(7, 5), Rec("Dmitri", 40, 20));
  // Group 0 was empty in the written file and must still be empty after the save.
  EXPECT_EQ(rig.StoredOnDisk(0, 1), "");
  EXPECT_TRUE(rig.errors.messages.isEmpty());
}

TEST(ScoresWindowEntry, ResultEntersTheGroupItIsHandedWith) {
  // Groups 0, 1 and 9 cover the first group, a middle one and the last index tried here. On an
  // empty table each result lands at place 1 of its own group.
  for (const int group : {0, 1, 9}) {
    SCOPED_TRACE(group);
    Rig rig;
    rig.group = group;
    rig.OpenForEntry(5, 9);
    rig.TypeName(QStringLiteral("Ok"));
    rig.PressEnter();
    rig.window.btOK->click();
    // Every group is checked, not only the chosen one, so a result written to a wrong group is
    // caught.
    for (int g = 0; g < tav::TScoreStore::kGroups; ++g)
      EXPECT_EQ(rig.StoredOnDisk(g, 1), g == group ? Rec("Ok", 5, 9) : "") << "group " << g;
  }
}

TEST(ScoresWindowEntry, NameIsTrimmedCutAndBlankDropsTheResult) {
  struct Case {
    QString typed;
    QString shown;       // what the editor takes: at most 20 characters
    std::string stored;  // empty: the result is dropped
  };
  // In the third case the three leading spaces use 3 of the editor's 20 characters, so 17 letters
  // remain. The trim then removes the spaces, and 17 bytes are stored.
  const Case cases[] = {
      {QStringLiteral("  Anna  "), QStringLiteral("  Anna  "), "Anna"},
      {QStringLiteral("Abcdefghijklmnopqrstuvwxy"), QStringLiteral("Abcdefghijklmnopqrst"),
       "Abcdefghijklmnopqrst"},
      {QStringLiteral("   Абвгдежзийклмнопрстуфх"), QStringLiteral("   Абвгдежзийклмнопр"),
       "\xC0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9"
       "\xEA\xEB\xEC\xED\xEE\xEF\xF0"},
      {QStringLiteral("Иван Петров"), QStringLiteral("Иван Петров"),
       "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2"},
      {QStringLiteral("     "), QStringLiteral("     "), ""},
      {QString(), QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Rig rig;
    rig.WriteGroup(0, {Rec("Old", 9, 9)});
    rig.OpenForEntry(50, 12);
    rig.TypeName(c.typed);
    EXPECT_EQ(rig.NameCell(), c.shown);
    rig.PressEnter();

    EXPECT_FALSE(rig.window.EntryMode());
    EXPECT_EQ(rig.Column(0), kViewNumbers);
    EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
    // A name that is empty or only spaces drops the result. The window still leaves entry mode and
    // tells the screen reader why nothing was stored.
    if (c.stored.empty()) {
      EXPECT_EQ(rig.Said(), QStringLiteral("Результат не записан: имя не введено"));
      // The record that was already there stays at place 1, and the tag stays Unchanged, so hiding
      // the window writes nothing.
      EXPECT_EQ(rig.store.Record(0, 1), Rec("Old", 9, 9));
      EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
      EXPECT_TRUE(rig.events.empty());
      EXPECT_EQ(rig.store.FLastName(), "");
    } else {
      EXPECT_EQ(rig.store.Record(0, 1), Rec(c.stored, 50, 12));
      EXPECT_EQ(rig.store.Record(0, 2), Rec("Old", 9, 9));
      EXPECT_EQ(rig.store.FLastName(), c.stored);
      EXPECT_EQ(rig.Said(), QStringLiteral("Результат записан: место 1, ") +
                                tav::FromCp1251(c.stored));
    }
  }
}

// The first entry goes to place 1 of an empty group. The second, with 20 points, outranks it and
// opens at row 0 with the stored name offered.
TEST(ScoresWindowEntry, LastNameIsOfferedSelectedAndTypingReplacesIt) {
  Rig rig;
  rig.OpenForEntry(10, 5);
  EXPECT_EQ(rig.NameCell(), QString());
  TypeText(rig.Editor(), QStringLiteral("Пётр"));
  rig.PressEnter();
  rig.window.btOK->click();

  rig.OpenForEntry(20, 5);
  // The second entry's 20 points beat the first entry's 10, so the new row is row 0.
  EXPECT_EQ(rig.window.FNewRow, 0);
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Пётр"));
  EXPECT_TRUE(rig.EditorOnNameCell());
  // The offered name is fully selected, so the first typed character replaces it instead of being
  // added to it.
  EXPECT_EQ(rig.Editor()->selectedText(), QStringLiteral("Пётр"));
  TypeText(rig.Editor(), QStringLiteral("Ян"));
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Ян"));

  // Enter is not the only way in: the exit button stores the typed entry too.
  rig.window.btOK->click();
  // Place 1 holds the replacing name, stored by the Exit button alone with no Enter pressed. The
  // earlier entry has moved down to place 2.
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("\xDF\xED", 20, 5));
  EXPECT_EQ(rig.StoredOnDisk(0, 2), Rec("\xCF\xB8\xF2\xF0", 10, 5));
}

// The entry opens the moment a game ends, often while a key of the game is still held. Such a key
// sends the new window only its repeats and its release: neither stores, drops nor retypes the
// offered name. A key pressed in the window acts as ever.
TEST(ScoresWindowEntry, KeysHeldFromTheGameDoNotActInTheEntry) {
  Rig rig;
  rig.OpenForEntry(10, 5);
  rig.TypeName(QStringLiteral("Лев"));
  rig.PressEnter();
  rig.window.btOK->click();

  // Held since before the window opened, as the game's keys Space and Enter are.
  const auto held = [&rig](Qt::Key key, const QString& text) {
    // Each event goes straight to whatever widget has the focus at that moment, the way a held key
    // reaches the newly opened window.
    const auto send = [&rig](QKeyEvent event) {
      QWidget* focused = rig.window.focusWidget();
      ASSERT_TRUE(focused && rig.window.isVisible());
      QApplication::sendEvent(focused, &event);
    };
    // Three autorepeat press and release pairs copy what a held key sends to the window after it
    // opens. The final plain release ends the hold.
    for (int repeat = 0; repeat < 3; ++repeat) {
      send(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, true));
      send(QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text, true));
    }
    send(QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  };
  rig.OpenForEntry(20, 5);
  ASSERT_TRUE(rig.EditorOnNameCell());
  // A held Space must not type a space over the selected offered name, and a held Return must
  // neither store nor drop the entry.
  held(Qt::Key_Space, QStringLiteral(" "));
  held(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(rig.window.EntryMode());
  EXPECT_TRUE(rig.EditorOnNameCell());
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Лев"));
  EXPECT_EQ(rig.Editor()->selectedText(), QStringLiteral("Лев")) << "still offered";
  // Only the first entry, at place 1, is in the table. Place 2 is still empty, which shows the
  // held Return did not store the second result.
  EXPECT_EQ(rig.store.Record(0, 2), "");

  // Pressed in the window, the same keys act, repeats included.
  QTest::keyPress(rig.Editor(), Qt::Key_Space);
  // A real press followed by its autorepeat typed in the window gives two spaces. The first of
  // them replaces the selected offered name.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(rig.Editor(), &repeat);
  QTest::keyRelease(rig.Editor(), Qt::Key_Space);
  // The cell holds just the two spaces, so the old name is gone.
  EXPECT_EQ(rig.NameCell(), QStringLiteral("  "));
  TypeText(rig.Editor(), QStringLiteral("Ян"));
  rig.PressEnter();
  // The name is stored as "  Ян" with its leading spaces trimmed. The 20 points outrank the
  // earlier entry's 10, so it takes place 1.
  EXPECT_EQ(rig.store.Record(0, 1), Rec("\xDF\xED", 20, 5));
}

// Closing through the window's close box, unlike Exit, throws away the typed name without storing
// it.
TEST(ScoresWindowEntry, CloseBoxDropsTheEntryAndLeavesTheFile) {
  Rig rig;
  rig.WriteGroup(0, FiveOfGroup());
  const QByteArray before = rig.FileBytes();
  rig.OpenForEntry(70, 1);
  rig.TypeName(QStringLiteral("Never"));
  rig.window.close();

  EXPECT_FALSE(rig.window.isVisible());
  EXPECT_FALSE(rig.window.EntryMode());
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(rig.store.Record(0, 3), Rec("Clara", 60, 30));
  // The file's bytes are compared with a copy taken before opening. This shows that neither
  // storing nor writing took place.
  EXPECT_EQ(rig.FileBytes(), before);
  EXPECT_TRUE(rig.events.empty());
}

// Escape in the name editor is swallowed in entry mode. The window stays open with the typed text
// kept.
TEST(ScoresWindowEntry, EscapeNeitherClosesNorDrops) {
  Rig rig;
  rig.OpenForEntry(70, 1);
  rig.TypeName(QStringLiteral("Kept"));
  QTest::keyClick(rig.Editor(), Qt::Key_Escape);
  EXPECT_TRUE(rig.window.isVisible());
  EXPECT_TRUE(rig.EditorOnNameCell());
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Kept"));
}

// Every cell is clicked and every navigation key is pressed, and after each one the editor must
// still cover the name cell and keep the focus.
TEST(ScoresWindowEntry, EditorNeverLeavesTheNameCell) {
  Rig rig;
  rig.WriteGroup(0, FiveOfGroup());
  rig.OpenForEntry(70, 1);
  rig.TypeName(QStringLiteral("Me"));
  TBStringGrid* grid = rig.window.sgScores;

  for (int row = 0; row < grid->RowCount(); ++row) {
    for (int col = 0; col < grid->ColCount(); ++col) {
      SCOPED_TRACE(testing::Message() << "click on " << col << "," << row);
      // Where the editor covers a cell, the click has to reach the editor and not the grid, so the
      // widget under the cell's centre receives it.
      QWidget* target = grid->childAt(grid->CellRect(col, row).center());
      if (!target) target = grid;
      QTest::mouseClick(target, Qt::LeftButton, {},
                        target->mapFrom(grid, grid->CellRect(col, row).center()));
      EXPECT_TRUE(rig.EditorOnNameCell());
    }
  }
  // None of these navigation keys may move the grid's current cell away from the new row.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                      Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
    SCOPED_TRACE(key);
    QTest::keyClick(rig.Editor(), key);
    EXPECT_TRUE(rig.EditorOnNameCell());
  }
  // The clicks and keys left the typed name untouched.
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Me"));
}

// Tab goes round the name and both buttons while a name is typed, so a typo can still be fixed;
// a screen reader hears the field's label and the result it stands for.
TEST(ScoresWindowEntry, NameFieldIsOnTheTabPathAndSaysTheResult) {
  Rig rig;
  rig.WriteGroup(0, FiveOfGroup());
  rig.OpenForEntry(70, 12);
  rig.TypeName(QStringLiteral("Mi"));
  // Four Tab presses are sent to the window's handle, and the widget that has the focus after each
  // one is recorded. The result is a cycle starting from the name editor.
  QWidget* path[4] = {};
  for (QWidget*& step : path) {
    QTest::keyClick(rig.window.windowHandle(), Qt::Key_Tab);
    step = QApplication::focusWidget();
  }
  EXPECT_EQ(path[0], rig.window.btOK);
  EXPECT_EQ(path[1], rig.window.btClear);
  EXPECT_EQ(path[2], rig.Editor()) << "back on the name";
  EXPECT_EQ(path[3], rig.window.btOK);
  // Shift+Tab goes back from Exit to the name editor.
  QTest::keyClick(rig.window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(rig.EditorOnNameCell());
  TypeText(rig.Editor(), QStringLiteral("sha"));
  // The name is not selected again on the way back, so the new letters follow the earlier "Mi" and
  // give "Misha".
  EXPECT_EQ(rig.NameCell(), QStringLiteral("Misha"));

  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(rig.Editor());
  EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Имя игрока"));
  EXPECT_EQ(field->text(QAccessible::Description),
            QStringLiteral("место 3, очки: 70, время: 12"));
  // The accessible name follows the language change, which may only show up later, so the check
  // polls with qWaitFor.
  ASSERT_TRUE(tav::i18n::UseLanguage(tav::i18n::kEnglish));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return field->text(QAccessible::Name) == QStringLiteral("Player name"); }))
      << "named in full, though the English heading is short";
  // Russian is switched back on so that later tests still find their Russian texts.
  tav::i18n::UseLanguage(tav::i18n::kRussian);

  rig.PressEnter();
  rig.window.btOK->click();
  rig.OpenForView();
  // The same accessibility interface is asked again after reopening. In view mode the editor no
  // longer describes any result.
  EXPECT_EQ(field->text(QAccessible::Description), QString()) << "no result in view mode";
  EXPECT_FALSE(rig.window.EntryMode());
  // From Exit, two Tab presses pass Clear and reach the grid itself, because the editor is hidden
  // in view mode.
  QTest::keyClick(rig.window.windowHandle(), Qt::Key_Tab);
  QTest::keyClick(rig.window.windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), rig.window.sgScores) << "the places, not the name";
  EXPECT_FALSE(rig.Editor()->isVisible());
}

TEST(ScoresWindowEntry, OpenedModallyStoresWhatIsTyped) {
  Rig rig;
  // AnswerModal schedules these steps to run inside the modal loop that ShowForEntry starts below.
  // Without it the call would block the test.
  tav::testing::AnswerModal(&rig.window, [&rig] {
    TypeText(rig.Editor(), QStringLiteral("Modal"));
    rig.PressEnter();
    QTest::keyClick(rig.window.btOK, Qt::Key_Return);
  });
  // The opener's values are group 4, score 30 and 4 seconds, in the order used by OpenForEntry.
  // ShowForEntry returns only after Exit has closed the window.
  rig.window.ShowForEntry({4, 30, 4});
  EXPECT_FALSE(rig.window.isVisible());
  EXPECT_EQ(rig.StoredOnDisk(4, 1), Rec("Modal", 30, 4));
}

TEST(ScoresWindowView, ShowsTheGroupReadOnly) {
  Rig rig;
  rig.group = 3;
  // An empty string leaves place 2 free, and the missing places 4 and 5 stay empty too. All of
  // them show a blank name with 0 for score and time.
  rig.WriteGroup(3, {Rec("Anna", 100, 50), "", Rec("Clara", 60, 30)});
  rig.OpenForView();

  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_FALSE(rig.window.EntryMode());
  EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
  EXPECT_EQ(rig.window.sgScores->RowCount(), 5);
  EXPECT_EQ(rig.window.sgScores->DefaultRowHeight(), 30);
  EXPECT_EQ(rig.Column(0), kViewNumbers);
  EXPECT_EQ(rig.Column(1), (QStringList{"Anna", "", "Clara", "", ""}));
  // Free places show the number 0, not empty text.
  EXPECT_EQ(rig.Column(2), (QStringList{"100", "0", "60", "0", "0"}));
  EXPECT_EQ(rig.Column(3), (QStringList{"50", "0", "30", "0", "0"}));

  const QByteArray before = rig.FileBytes();
  // When the group is shown modally and left unchanged, closing it must not rewrite the file.
  tav::testing::AnswerModal(&rig.window, [&rig] { rig.window.btOK->click(); });
  rig.window.ShowForView(3);
  EXPECT_EQ(rig.FileBytes(), before);
}

// The table that is only viewed is read by keys: Tab reaches it, the arrows go from place to
// place, and a screen reader hears each place whole: place, name, score and time.
TEST(ScoresWindowView, PlacesAreReadOneByOneByKeys) {
  Rig rig;
  rig.WriteGroup(0, {Rec("Anna", 100, 50), Rec("Boris", 80, 40)});
  // The recorder is created before the window opens, so it also catches the focus event sent when
  // the grid first takes the focus.
  tav::testing::AccessibilityRecorder recorder;
  rig.OpenForView();
  TBStringGrid* grid = rig.window.sgScores;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Таблица рекордов"));
  QWindow* keys = rig.window.windowHandle();
  // From Exit, Tab passes Clear and then reaches the grid.
  QTest::keyClick(keys, Qt::Key_Tab);
  QTest::keyClick(keys, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  // What the screen reader is told when the focus enters the table and after each key.
  const auto heard = [&] {
    // Pending events are handled first so that the latest focus event has reached the recorder. An
    // empty list gives an empty phrase.
    QCoreApplication::processEvents();
    const auto focus = recorder.Of(grid, QAccessible::Focus);
    return focus.empty() ? QString() : focus.back().name;
  };
  EXPECT_EQ(heard(), QStringLiteral("место 1, Anna, очки: 100, время: 50"));
  // Right and End keep the focus in the name column. Down at place 5 and Up at place 1 stay where
  // they are. PageDown and PageUp jump to the last and the first place.
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Down, "место 2, Boris, очки: 80, время: 40"},
      {Qt::Key_Down, "место 3, свободно"},
      {Qt::Key_Right, "место 3, свободно"},
      {Qt::Key_End, "место 3, свободно"},
      {Qt::Key_PageDown, "место 5, свободно"},
      {Qt::Key_Down, "место 5, свободно"},
      {Qt::Key_PageUp, "место 1, Anna, очки: 100, время: 50"},
      {Qt::Key_Up, "место 1, Anna, очки: 100, время: 50"},
      {Qt::Key_Down, "место 2, Boris, очки: 80, время: 40"},
  };
  // After every key the current column is still 1, so each place is read as one whole row.
  for (const auto& [key, phrase] : steps) {
    SCOPED_TRACE(key);
    QTest::keyClick(keys, key);
    EXPECT_EQ(heard(), QString::fromUtf8(phrase));
    EXPECT_EQ(grid->Col(), 1);
  }
  // The focused accessible child gives the same whole phrase for the place as the one heard
  // through the focus event.
  EXPECT_EQ(table->focusChild()->text(QAccessible::Name),
            QStringLiteral("место 2, Boris, очки: 80, время: 40"));
  // Return on a focused place neither closes the window nor opens the editor, and it changes
  // nothing in the store.
  QTest::keyClick(keys, Qt::Key_Return);
  EXPECT_TRUE(rig.window.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), grid) << "Enter does nothing on a place";
  EXPECT_FALSE(rig.Editor()->isVisible());
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);

  // The phrase for a place is built again in the new language as soon as it is asked for. Only the
  // table's own name needs a wait.
  ASSERT_TRUE(tav::i18n::UseLanguage(tav::i18n::kEnglish));
  EXPECT_EQ(table->focusChild()->text(QAccessible::Name),
            QStringLiteral("place 2, Boris, score: 80, time: 40"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return table->text(QAccessible::Name) == QStringLiteral("High score table"); }));
  tav::i18n::UseLanguage(tav::i18n::kRussian);

  // A result just stored is where the table is read from next.
  rig.window.btOK->click();
  // A score of 90 falls between Anna's 100 and Boris's 80, so Vera is stored at place 2.
  rig.OpenForEntry(90, 7);
  rig.TypeName(QStringLiteral("Vera"));
  rig.PressEnter();
  ASSERT_EQ(QApplication::focusWidget(), rig.window.btOK);
  QTest::keyClick(keys, Qt::Key_Tab);
  QTest::keyClick(keys, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  // After the store, the grid's current row is the new result's place, not place 1.
  EXPECT_EQ(heard(), QStringLiteral("место 2, Vera, очки: 90, время: 7"));
}

// Esc closes the table that is only viewed, also after an entry has been stored.
TEST(ScoresWindowView, EscapeCloses) {
  Rig rig;
  rig.OpenForView();
  // In view mode Escape closes the window straight from Exit.
  QTest::keyClick(rig.window.btOK, Qt::Key_Escape);
  EXPECT_FALSE(rig.window.isVisible());

  rig.OpenForEntry(70, 1);
  rig.TypeName(QStringLiteral("Kept"));
  QTest::keyClick(rig.Editor(), Qt::Key_Return);
  ASSERT_FALSE(rig.window.EntryMode()) << "stored: the table is only viewed now";
  // Once the name is stored, the window behaves as in view mode, and Escape closes it.
  QTest::keyClick(rig.window.focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(rig.window.isVisible());
  EXPECT_EQ(rig.store.Record(0, 1), Rec("Kept", 70, 1));
}

// Clearing in both modes, answered both ways, with a name typed, blank or empty.
TEST(ScoresWindowClear, EmptiesOnlyTheShownGroupWhenConfirmed) {
  // Each case sets the opening mode, the typed name and the answer given, together with the
  // expected outcome.
  struct Case {
    bool entry;
    QString typed;
    bool yes;
    bool suffix;         // the question mentions the last game
    const char* stored;  // place 1 after the answer; nullptr: the group is unchanged
    const char* said;    // to a screen reader
  };
  // Traced: in entry mode with three spaces typed and "yes" given, the question still mentions the
  // last game. The blank name is then dropped, so place 1 ends up empty.
  const Case cases[] = {
      {false, {}, true, false, "", "Таблица очищена"},
      {false, {}, false, false, nullptr, ""},
      {true, QStringLiteral("Лев"), true, true, "\xCB\xE5\xE2",
       "Таблица очищена. Результат записан: место 1, Лев"},
      {true, QStringLiteral("   "), true, true, "",
       "Таблица очищена. Результат не записан: имя не введено"},
      {true, QString(), true, false, "", "Таблица очищена. Результат не записан: имя не введено"},
      {true, QStringLiteral("Лев"), false, true, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << ", name '" << c.typed.toStdString()
                                    << "', yes " << c.yes);
    Rig rig;
    rig.group = 2;
    // All slots of the file start empty. Only group 0's first place and the five places of group 2
    // are filled.
    std::vector<std::string> records(tav::TScoreStore::kRecordSlots);
    records[0] = Rec("Group0", 1, 1);
    // Group 2 starts at slot 2*5 = 10, so slots 10 to 14 hold its places. Their scores run 500,
    // 499, 498, 497 and 496.
    for (int i = 0; i < 5; ++i) records[10 + i] = Rec("Old" + std::to_string(i), 500 - i, 1);
    rig.WriteFile(records);
    if (c.entry) {
      rig.OpenForEntry(600, 77);
      rig.TypeName(c.typed);
    } else {
      rig.OpenForView();
    }

    // ClearAnswering returns the question as SureDlg showed it, read before the scheduled click
    // answers it.
    const QString question = rig.ClearAnswering(c.yes);
    EXPECT_EQ(rig.Said(), QString::fromUtf8(c.said));
    // The suffix about the last game appears whenever the name cell holds any text, spaces
    // included. An empty cell, or view mode, leaves it off.
    EXPECT_EQ(question.endsWith(TSureDlg::tr(TSureDlg::kExceptLastGame) +
                                TSureDlg::tr(TSureDlg::kQuestionMark)),
              c.suffix)
        << question.toStdString();

    // A "no" answer changes nothing. An entry in progress keeps its editor and typed name, and a
    // view keeps the focus on Exit.
    if (!c.stored) {
      EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
      EXPECT_EQ(rig.store.Record(2, 1), Rec("Old0", 500, 1));
      EXPECT_EQ(rig.window.EntryMode(), c.entry);
      if (c.entry) {
        EXPECT_TRUE(rig.EditorOnNameCell());
        EXPECT_EQ(rig.NameCell(), c.typed);
      } else {
        EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
      }
      continue;
    }
    // After the group is cleared, a result with a name is the only record left. With 600 points it
    // stands at place 1, and a dropped result leaves place 1 empty.
    const std::string first = *c.stored ? Rec(c.stored, 600, 77) : "";
    EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed);
    EXPECT_FALSE(rig.window.EntryMode());
    EXPECT_EQ(rig.window.focusWidget(), rig.window.btOK);
    EXPECT_EQ(rig.Column(0), kViewNumbers);
    // The five names are joined with "|", so an all-empty column reads as four bars.
    EXPECT_EQ(rig.Column(1).join('|'), QString::fromStdString(*c.stored ? "Лев||||" : "||||"));
    // The sound is played only when a name was actually stored during the clearing.
    EXPECT_EQ(rig.events.size(), *c.stored ? 1u : 0u);
    rig.window.btOK->click();
    EXPECT_EQ(rig.StoredOnDisk(2, 1), first);
    for (int place = 2; place <= 5; ++place) EXPECT_EQ(rig.StoredOnDisk(2, place), "");
    // Clearing touches only the shown group 2. The record of group 0 survives the save.
    EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Group0", 1, 1));
  }
}

// Only "Выход" looks like the default button: "Очистить" wears its frame neither after it was
// used while a name is typed nor while the window is inactive. Enter still stores the name, and
// Enter on a focused "Очистить" still asks.
TEST(ScoresWindowClear, OnlyExitLooksLikeTheDefaultButton) {
  Rig rig;
  // Exit must be the default button and Clear must not be, in every state checked below.
  const auto onlyExit = [&rig] {
    return rig.window.btOK->isDefault() && !rig.window.btClear->isDefault();
  };
  rig.OpenForEntry(70, 1);
  EXPECT_TRUE(onlyExit()) << "while the name is typed";
  // A "no" to the clear question must hand the focus back to the name editor without making Clear
  // the default.
  rig.ClearAnswering(false);
  ASSERT_TRUE(rig.EditorOnNameCell());
  EXPECT_TRUE(onlyExit()) << "back on the name after Clear";

  // Another window takes the activation away to check how the buttons look while the score window
  // is inactive.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(onlyExit()) << "inactive";
  rig.Show();
  ASSERT_TRUE(rig.EditorOnNameCell());
  EXPECT_TRUE(onlyExit()) << "active again";

  rig.TypeName(QStringLiteral("Kept"));
  rig.PressEnter();
  EXPECT_EQ(rig.store.Record(0, 1), Rec("Kept", 70, 1));

  // The focus is put on Clear by hand to check that having the focus does not make it the default
  // button.
  rig.window.btClear->setFocus();
  EXPECT_TRUE(onlyExit()) << "with the focus on Clear";
  bool asked = false;
  // Return on the focused Clear must still open the question. Cancel is clicked, so the table is
  // not cleared.
  tav::testing::AnswerModal(&rig.sure, [&] {
    asked = true;
    rig.sure.CancelBtn->click();
  });
  QTest::keyClick(rig.window.btClear, Qt::Key_Return);
  EXPECT_TRUE(asked) << "Enter presses the focused Clear";
}

TEST(ScoresWindowFile, FailedSaveShowsTheErrorAndRetriesAtTheNextHiding) {
  Rig rig;
  rig.OpenForEntry(40, 8);
  rig.TypeName(QStringLiteral("Vera"));
  rig.PressEnter();
  // Another copy of the game holds the lock all the while.
  auto otherCopy = std::make_unique<QLockFile>(rig.FilePath() + QStringLiteral(".lock"));
  // A QLockFile beside the score file stands for another running copy of the game. tryLock(0)
  // takes it without waiting.
  ASSERT_TRUE(otherCopy->tryLock(0));
  rig.window.btOK->click();

  // Exactly one error appears, naming the other copy. The window still hides, and the table keeps
  // the stored result.
  ASSERT_EQ(rig.errors.messages.size(), 1);
  EXPECT_TRUE(rig.errors.messages[0].contains(QStringLiteral("пишет другая копия")));
  EXPECT_FALSE(rig.window.isVisible());
  // The tag stays Changed after the failed write, so the next hiding tries the save again.
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed);
  EXPECT_EQ(rig.store.Record(0, 1), Rec("Vera", 40, 8));

  // Releasing the lock lets the retry succeed.
  otherCopy.reset();
  rig.OpenForView();
  rig.window.btOK->click();
  // No new error appears, and the tag is back to Unchanged after the successful write.
  EXPECT_EQ(rig.errors.messages.size(), 1);
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Vera", 40, 8));
}

TEST(ScoresWindowFile, TableThatCannotBeWrittenStillTakesTheResultAndSavesItLater) {
  Rig rig;
  // The file is missing, and another copy holds the lock that its creation needs.
  auto otherCopy = std::make_unique<QLockFile>(rig.FilePath() + QStringLiteral(".lock"));
  // The lock is taken before the window first reads the table, and the file does not exist yet.
  ASSERT_TRUE(otherCopy->tryLock(0));
  rig.OpenForEntry(40, 8);

  // The reason is given once, while the table is loaded, and it names the file path.
  ASSERT_EQ(rig.errors.messages.size(), 1) << "told once why results may not be saved";
  EXPECT_TRUE(rig.errors.messages[0].contains(rig.FilePath()));
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_TRUE(rig.EditorOnNameCell());
  rig.TypeName(QStringLiteral("Vera"));
  rig.PressEnter();
  rig.window.btOK->click();
  ASSERT_EQ(rig.errors.messages.size(), 2);
  EXPECT_TRUE(rig.errors.messages[1].contains(QStringLiteral("пишет другая копия")));
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Changed);
  // The failed save does not create the file, even though the store holds Vera's result.
  EXPECT_FALSE(QFileInfo::exists(rig.FilePath()));

  otherCopy.reset();
  rig.OpenForView();
  // The result kept in memory is shown again before any write succeeds.
  EXPECT_EQ(rig.window.sgScores->Cells(1, 0), QStringLiteral("Vera"));
  rig.window.btOK->click();
  EXPECT_EQ(rig.errors.messages.size(), 2);
  EXPECT_EQ(rig.store.Tag(), tav::TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(rig.StoredOnDisk(0, 1), Rec("Vera", 40, 8));
}

// A folder where the file should be: the window works on a table in memory, and says once why
// nothing will be saved.
TEST(ScoresWindowFile, FolderInPlaceOfTheFileKeepsTheRunsResultsInMemory) {
  Rig rig;
  // A folder takes the path of the score file, and a file inside it keeps it from being empty.
  ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("Scores.dat/inside")));
  rig.OpenForEntry(40, 8);
  ASSERT_EQ(rig.errors.messages.size(), 1);
  EXPECT_TRUE(rig.errors.messages[0].contains(rig.FilePath()))
      << rig.errors.messages[0].toStdString();
  EXPECT_TRUE(rig.errors.messages[0].contains(QStringLiteral("папка")));
  EXPECT_TRUE(rig.EditorOnNameCell());

  rig.TypeName(QStringLiteral("Vera"));
  rig.PressEnter();
  rig.window.btOK->click();
  // A second opening in the same run adds to the same table in memory. The earlier result is still
  // there.
  rig.OpenForEntry(30, 5);
  rig.TypeName(QStringLiteral("Ivan"));
  rig.PressEnter();
  // Vera's 40 points outrank Ivan's 30, so the two results take places 1 and 2.
  EXPECT_EQ(rig.Column(1), (QStringList{"Vera", "Ivan", "", "", ""}));
  rig.window.btOK->click();

  EXPECT_EQ(rig.errors.messages.size(), 1) << "told once";
  // The Hidden flag would also list a lock file left behind. Only the folder may remain in the
  // temporary folder.
  EXPECT_EQ(QDir(rig.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Scores.dat"});
  EXPECT_EQ(QDir(rig.FilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"inside"});
}

TEST(ScoresWindowLayout, ControlsStandWhereTheyBelong) {
  Rig rig;
  TfmScores& w = rig.window;
  EXPECT_EQ(w.objectName(), QStringLiteral("fmScores"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Рекордные результаты"));
  // The window's size and position are fixed values that these checks compare exactly.
  EXPECT_EQ(w.size(), QSize(369, 233));
  EXPECT_EQ(w.pos(), QPoint(477, 204));
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowContextHelpButtonHint));

  struct Place {
    QWidget* control;
    const char* name;
    QRect rect;
  };
  // Each control is checked for its object name and its exact geometry.
  const Place places[] = {
      {w.btOK, "btOK", {72, 200, 75, 25}},         {w.btClear, "btClear", {224, 200, 75, 25}},
      {w.Label1, "Label1", {27, 4, 150, 16}},      {w.Label2, "Label2", {208, 4, 32, 16}},
      {w.Label3, "Label3", {288, 4, 39, 16}},      {w.Bevel1, "Bevel1", {8, 4, 353, 17}},
      {w.sgScores, "sgScores", {8, 32, 353, 155}},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->objectName(), QString::fromLatin1(p.name));
    EXPECT_EQ(p.control->geometry(), p.rect) << p.name;
  }
  EXPECT_EQ(w.btOK->text(), QStringLiteral("Выход"));
  EXPECT_EQ(w.btClear->text(), QStringLiteral("Очистить"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Имя игрока"));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Очки"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("Время"));
  // Tab goes from Exit on to Clear.
  EXPECT_EQ(w.btOK->nextInFocusChain(), w.btClear);
  EXPECT_TRUE(w.sgScores->TabStop()) << "for the name, or the places";

  TBStringGrid* grid = w.sgScores;
  EXPECT_EQ(grid->ColCount(), 4);
  // The four column widths are 17, 179, 78 and 74 pixels, which add up to 348.
  EXPECT_EQ(std::vector<int>(
                {grid->ColWidths(0), grid->ColWidths(1), grid->ColWidths(2), grid->ColWidths(3)}),
            std::vector<int>({17, 179, 78, 74}));
  // The grid's Options are 0 while the window is closed, so its cells cannot be typed into outside
  // entry mode.
  EXPECT_EQ(grid->Options(), 0) << "typed into only in entry mode";
  EXPECT_EQ(grid->Color(), w.palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(grid->BorderStyle(), TBCustomGrid::Border::None);
  EXPECT_TRUE(grid->font().bold());
  EXPECT_EQ(grid->font().pixelSize(), 16);
  EXPECT_EQ(w.font().pixelSize(), 11);
  for (QLabel* heading : {w.Label1, w.Label2, w.Label3}) {
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().styleHint(), QFont::Monospace);
    // Each heading fits its label.
    EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(heading->text()), heading->width());
  }

  // The window and every one of its child widgets carry help context 3.
  EXPECT_EQ(tav::ui::HelpContextOf(&w), 3);
  for (QWidget* control : w.findChildren<QWidget*>())
    EXPECT_EQ(tav::ui::HelpContextOf(control), 3) << control->objectName().toStdString();
}

// The place column is only 17 pixels wide. Its text ("1." to "5.", and the mark of the new
// result) must end short of the column's edge, so that it never runs into the name beside it.
TEST(ScoresWindowLayout, PlaceTextLeavesAGapBeforeTheName) {
  Rig rig;
  const TBStringGrid* grid = rig.window.sgScores;
  constexpr int kGap = 2;  // free pixels at the right end of the place column
  const QColor paper = rig.window.palette().color(QPalette::ToolTipBase);
  // For each place cell, every pixel that differs from the tooltip paper counts as ink, and the
  // rightmost such pixel is found.
  const auto checkPlaces = [&](const char* mode) {
    const QImage image = rig.window.grab().toImage();
    for (int row = 0; row < grid->RowCount(); ++row) {
      SCOPED_TRACE(testing::Message() << mode << " row " << row);
      // The cell rectangle is in grid coordinates. It is shifted by the grid's position to match
      // the grab of the whole window.
      const QRect cell = grid->CellRect(0, row).translated(grid->geometry().topLeft());
      ASSERT_EQ(cell.width(), 17);
      int rightmostInk = -1;
      // With a width of 17, the cell's right edge is left+16, so with a 2-pixel gap the ink must
      // end by left+14.
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
          if (image.pixelColor(x, y) != paper) rightmostInk = std::max(rightmostInk, x);
      // If no ink is found at all, the place was never drawn.
      ASSERT_GE(rightmostInk, cell.left()) << "the place is written";
      EXPECT_LE(rightmostInk, cell.right() - kGap);
    }
  };

  rig.WriteGroup(0, FiveOfGroup());
  rig.OpenForEntry(70, 33);
  TypeText(rig.Editor(), QStringLiteral("Зоя"));
  checkPlaces("entry");
  rig.PressEnter();
  checkPlaces("view");
}

// Ink: a pixel clearly darker than either background of the window.
bool IsInk(const QImage& image, int x, int y) {
  // Any pixel with lightness below 128 counts, whatever its colour.
  return image.pixelColor(x, y).lightness() < 128;
}

// The area is scanned column by column from the left, and the first column holding ink is
// returned. An area without ink gives -1.
int LeftmostInk(const QImage& image, const QRect& area) {
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (IsInk(image, x, y)) return x;
  // -1 is never within 1 pixel of a real position, so a missing name fails the check.
  return -1;
}

TEST(ScoresWindowLayout, NameHeadingStartsWhereTheNamesStart) {
  Rig rig;
  rig.WriteGroup(0, {Rec("\xC8\xE2\xE0\xED", 100, 50), Rec("\xC8\xF0\xE0", 80, 40)});  // Иван, Ира
  rig.OpenForView();
  const QImage image = rig.window.grab().toImage();
  const TBStringGrid* grid = rig.window.sgScores;
  // The heading, inside the sunken box around the headings.
  const QRect heading(rig.window.Bevel1->x() + 2, rig.window.Label1->y(), 150,
                      rig.window.Label1->height());
  // The heading is measured inside the frame of Bevel1, 2 pixels to the right of its left edge.
  const int headingLeft = LeftmostInk(image, heading);
  for (int row = 0; row < 2; ++row) {
    const QRect name = grid->CellRect(1, row).translated(grid->geometry().topLeft());
    // Both names must start within 1 pixel of where the heading starts.
    EXPECT_NEAR(LeftmostInk(image, name), headingLeft, 1) << "row " << row;
  }
}

// While a name is typed its cell is framed like a text field; the stored table has no frame.
TEST(ScoresWindowLayout, NameCellIsAFieldWhileEdited) {
  Rig rig;
  rig.WriteGroup(0, FiveOfGroup());
  rig.OpenForEntry(70, 33);
  const TBStringGrid* grid = rig.window.sgScores;
  const QRect cell = grid->CellRect(1, rig.window.FNewRow).translated(grid->geometry().topLeft());
  const QColor paper = rig.window.palette().color(QPalette::ToolTipBase);
  // The four edges of the name cell are sampled, with 3 pixels left out at each end, and the share
  // of pixels that differ from the paper is returned.
  const auto framedShare = [&](const QImage& image) {
    int framed = 0, all = 0;
    // Each step adds 2 to the total, one pixel on each opposite edge. For a cell 179 by 25, the
    // loops test 173 columns and 19 rows, 384 pixels in all.
    for (int x = cell.left() + 3; x <= cell.right() - 3; ++x, all += 2) {
      framed += image.pixelColor(x, cell.top()) != paper;
      framed += image.pixelColor(x, cell.bottom()) != paper;
    }
    for (int y = cell.top() + 3; y <= cell.bottom() - 3; ++y, all += 2) {
      framed += image.pixelColor(cell.left(), y) != paper;
      framed += image.pixelColor(cell.right(), y) != paper;
    }
    return double(framed) / all;
  };
  // In entry mode nearly the whole outline is drawn.
  EXPECT_GT(framedShare(rig.window.grab().toImage()), 0.95);
  // Once stored, only bits of the names' letters cross where the frame was.
  TypeText(rig.Editor(), QStringLiteral("Зоя"));
  rig.PressEnter();
  // In view mode the outline is gone. Only pixels of letters that touch the cell's edges remain.
  EXPECT_LT(framedShare(rig.window.grab().toImage()), 0.25);
}

// That the table is kept in memory only is a warning, not an error: the game goes on.
TEST(ScoresWindowFile, MemoryOnlyNoticeIsAWarning) {
  // A store is built here without a Rig, so no ErrorBoxRecorder stands in for the boxes and the
  // real message box is shown.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Scores.dat/inside")));
  tav::ScriptedRandom random;
  tav::TScoreStore store(random, dir.filePath(QStringLiteral("Scores.dat")).toStdString());
  store.LoadScores();

  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QTimer answer;
  // The timer looks every 10 ms for the active modal message box. It records the box's icon and
  // text, then accepts it, so the call below can return.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      icon = box->icon();
      text = box->text();
      box->accept();
    }
  });
  answer.start(10);
  // The call blocks in the box's modal loop until the timer accepts it.
  ShowScoreStoreNotice(nullptr, store);
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_TRUE(text.contains(QStringLiteral("папка"))) << text.toStdString();
}

// Set TAVLORA_SCREENSHOT_DIR to keep pictures of the window in entry and view mode.
TEST(ScoresWindowLayout, TableIsPaintedInTheTooltipColourWithPlainText) {
  Rig rig;
  rig.WriteGroup(0, FiveOfGroup());
  rig.OpenForEntry(70, 33);
  TypeText(rig.Editor(), QStringLiteral("Зоя"));
  const QImage entry = rig.window.grab().toImage();
  rig.PressEnter();
  const QImage view = rig.window.grab().toImage();

  const QColor tooltip = rig.window.palette().color(QPalette::ToolTipBase);
  const TBStringGrid* grid = rig.window.sgScores;
  // The right end of the time column holds no text.
  const QPoint blank = grid->geometry().topLeft() + QPoint(350, 150);
  // A point near the right end of the time column shows the plain tooltip background in both
  // modes.
  EXPECT_EQ(entry.pixelColor(blank), tooltip);
  EXPECT_EQ(view.pixelColor(blank), tooltip);
  // The two grabs must differ, which shows that the entry picture really changes once the name is
  // stored.
  EXPECT_NE(entry, view);
  // Read-only is not greyed out: the names are drawn in the text colour of the tooltip
  // background.
  const QColor ink = rig.window.palette().color(QPalette::Active, QPalette::ToolTipText);
  // At least one pixel in the first name cell must be exactly the active ToolTipText colour. A
  // greyed-out colour would never match.
  for (const QImage* image : {&entry, &view}) {
    const QRect firstName = grid->CellRect(1, 0).translated(grid->geometry().topLeft());
    bool inked = false;
    for (int y = firstName.top(); y <= firstName.bottom() && !inked; ++y)
      for (int x = firstName.left(); x <= firstName.right() && !inked; ++x)
        inked = image->pixelColor(x, y) == ink;
    EXPECT_TRUE(inked);
  }

  // The screenshots are only saved when the variable is set. Otherwise the test has no side
  // effects on disk.
  const QByteArray folder = qgetenv("TAVLORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    entry.save(QString::fromLocal8Bit(folder) + QStringLiteral("/scores_entry.png"));
    view.save(QString::fromLocal8Bit(folder) + QStringLiteral("/scores_view.png"));
  }
}

}  // namespace
}  // namespace scorewin_test
