// The game's windows as a screen reader sees them, through QAccessible.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QToolButton>

#include "AbBox.h"
#include "AccessibilityRecorder.h"
#include "CellNames.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "MainWindowFixture.h"
#include "ScoresBx.h"
#include "Speaker.h"
#include "Snds.h"
#include "pview.h"

namespace tav {
namespace {

using testing::AccessibilityRecorder;
using testing::MainWindowFixture;

QString Name(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Cells are the grid's children row by row, whether or not it reads as a table.
QAccessibleInterface* Cell(TBCustomGrid* grid, int col, int row) {
  return QAccessible::queryAccessibleInterface(grid)->child(grid->CellIndex(col, row));
}

class AccessibleWindows : public MainWindowFixture {};

TEST_F(AccessibleWindows, FieldAndStripReadTheirCells) {
  TForm1& f = Open();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.dgField);
  EXPECT_EQ(field->role(), QAccessible::Table);
  EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Игровое поле"));
  EXPECT_EQ(field->childCount(), 100);
  // No rows and columns: Orca reads a whole row of a table when the cursor moves to another row,
  // and the cursor's cell would come ninth of ten.
  EXPECT_EQ(field->tableInterface(), nullptr);
  EXPECT_EQ(Cell(f.dgField, 3, 4)->tableCellInterface(), nullptr);
  EXPECT_EQ(Cell(f.dgField, 3, 4)->role(), QAccessible::Cell);
  EXPECT_EQ(Name(f.dgAnons), QStringLiteral("Следующие фигуры"));

  f.tbRandom->trigger();
  StartOnEmptyBoard();
  Rules().SetCell({2, 5}, cell::DarkQueen);
  Rules().SetCell({9, 0}, cell::LightRook);
  Rules().SetAnnounce({cell::LightKnight, cell::DarkBishop, cell::DarkRook});
  EXPECT_EQ(Cell(f.dgField, 2, 5)->text(QAccessible::Name), QStringLiteral("тёмный ферзь, C5"));
  EXPECT_EQ(Cell(f.dgField, 9, 0)->text(QAccessible::Name), QStringLiteral("светлая ладья, J10"));
  EXPECT_EQ(Cell(f.dgField, 0, 9)->text(QAccessible::Name), QStringLiteral("пусто, A1"));
  EXPECT_EQ(Cell(f.dgAnons, 0, 0)->text(QAccessible::Name),
            QStringLiteral("светлый конь, очередь 1"));
  EXPECT_EQ(Cell(f.dgAnons, 2, 0)->text(QAccessible::Name),
            QStringLiteral("тёмная ладья, очередь 3"));

  Press(9, 0);
  EXPECT_EQ(Cell(f.dgField, 9, 0)->text(QAccessible::Name),
            QStringLiteral("светлая ладья, J10, выбрана"));
  EXPECT_TRUE(Cell(f.dgField, 9, 0)->state().focused) << "the current cell of the focused field";
  EXPECT_FALSE(Cell(f.dgField, 2, 5)->state().focused);
}

TEST_F(AccessibleWindows, TheDisplaysReadWithTheirCaptions) {
  TForm1& f = Open();
  EXPECT_EQ(Name(f.lbTime), QStringLiteral("Время: 0"));
  EXPECT_EQ(Name(f.lbScore), QStringLiteral("Очки: 0"));
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  f.Timer.stop();
  for (int tick = 0; tick < 12 * kTicksPerSecond; ++tick) f.Game().Tick();
  EXPECT_EQ(Name(f.lbTime), QStringLiteral("Время: 12"));
  // Four rooks in a row and a fifth moved in beside them: a line of five.
  for (int col = 0; col < 4; ++col) Rules().SetCell({col, 9}, cell::DarkRook);
  Rules().SetCell({4, 0}, cell::DarkRook);
  Press(4, 0);
  Press(4, 9);
  EXPECT_EQ(f.lbScore->text(), QStringLiteral("5"));
  EXPECT_EQ(Name(f.lbScore), QStringLiteral("Очки: 5"));
}

// A screen reader is told about the cell an insertion changed and about the current cell the
// keys move to, and not about the cell the insertion only passed through.
TEST_F(AccessibleWindows, ChangesAndTheCursorAreAnnounced) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  for (int col = 0; col < 10; ++col)
    for (int row = 0; row < 10; ++row) Rules().SetCell({col, row}, cell::DarkQueen);
  Rules().SetCell({6, 6}, cell::Empty);  // the one free cell an insertion can take
  Rules().SetCell({7, 7}, cell::Empty);
  Rules().SetAnnounce({cell::LightBishop, Rules().FAnnounce()[1], Rules().FAnnounce()[2]});
  f.dgField->SetCurrentCell(1, 1);
  f.dgField->setFocus();
  QCoreApplication::processEvents();

  AccessibilityRecorder recorder;
  QTest::keyClick(f.dgField, Qt::Key_Plus);
  QCoreApplication::processEvents();
  const CellPos placed = Rules().FBoard()[6][6] == cell::LightBishop ? CellPos{6, 6} : CellPos{7, 7};
  ASSERT_EQ(Rules().At(placed), cell::LightBishop);
  std::vector<QString> changed;
  for (const auto& e : recorder.Of(f.dgField, QAccessible::NameChanged)) changed.push_back(e.name);
  EXPECT_EQ(changed,
            std::vector<QString>{QStringLiteral("светлый слон, ") + ui::CellPositionName(placed)});
  EXPECT_TRUE(recorder.Of(f.dgField, QAccessible::Focus).empty())
      << "the current cell came back where it was";
  EXPECT_FALSE(recorder.Of(f.dgAnons, QAccessible::NameChanged).empty()) << "the strip moved on";

  recorder.events.clear();
  QTest::keyClick(f.dgField, Qt::Key_Down);
  QCoreApplication::processEvents();
  const auto focus = recorder.Of(f.dgField, QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].child, f.dgField->CellIndex(1, 2));
  EXPECT_EQ(focus[0].name, QStringLiteral("тёмный ферзь, B8"));
}

// What the game says as it goes, through the window's speaker: the start, an arrival by the Add
// key, a move with its line, and F3, which says the score, the time and the next pieces.
TEST_F(AccessibleWindows, TheGameIsSaidAsItGoes) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();
  AccessibilityRecorder recorder;
  // What the speaker said since the last call, once it has said something (an arrival waits
  // until the phrase before it has been heard). Each phrase is taken up as Orca does, by its
  // description.
  auto said = [&] {
    std::vector<QString> phrases;
    (void)QTest::qWaitFor(
        [&] {
          for (const auto& e : std::exchange(recorder.events, {})) {
            if (e.type != QAccessible::ObjectShow || !f.speaker->IsNote(e.object)) continue;
            phrases.push_back(e.name);
            QAccessible::queryAccessibleInterface(e.object)->text(QAccessible::Description);
          }
          return !phrases.empty();
        },
        5000);
    return phrases;
  };
  // Between games Tab cannot leave Start: the field takes no focus until a game runs.
  f.btStartStop->setFocus();
  QTest::keyClick(f.btStartStop, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.btStartStop);
  EXPECT_EQ(said(),
            std::vector<QString>{QStringLiteral("Игровое поле: игра не идёт, нажмите Старт")});

  QTest::keyClick(&f, Qt::Key_F2);
  const std::vector<QString> start = said();
  ASSERT_EQ(start.size(), 1u);
  EXPECT_TRUE(start[0].startsWith(QStringLiteral("Игра началась, фигур: "))) << start[0].toStdString();

  Rules().SetBoard({});
  Rules().SetAnnounce({cell::LightKnight, cell::DarkQueen, cell::DarkRook});
  QTest::keyClick(f.dgField, Qt::Key_Plus);
  const std::vector<QString> arrival = said();
  ASSERT_EQ(arrival.size(), 1u);
  EXPECT_TRUE(arrival[0].startsWith(QStringLiteral("новая: светлый конь, ")))
      << arrival[0].toStdString();

  // The arrows at the board's edge: the cursor stays and the player hears why.
  f.dgField->SetCurrentCell(0, 4);
  QTest::keyClick(f.dgField, Qt::Key_Left);
  EXPECT_EQ(said(), std::vector<QString>{QStringLiteral("край")});
  QTest::keyClick(f.dgField, Qt::Key_Up);
  QTest::keyClick(f.dgField, Qt::Key_Right);
  f.dgField->SetCurrentCell(9, 9);
  QTest::keyClick(f.dgField, Qt::Key_Down);
  EXPECT_EQ(said(), std::vector<QString>{QStringLiteral("край")});
  EXPECT_EQ(f.dgField->Col(), 9);

  Rules().SetBoard({});
  for (int row = 1; row <= 4; ++row) Rules().SetCell({4, row}, cell::DarkKnight);
  Rules().SetCell({2, 1}, cell::DarkKnight);
  Press(2, 1);
  EXPECT_EQ(said(), std::vector<QString>{QStringLiteral("выбран тёмный конь, C9")});
  Press(4, 0);
  EXPECT_EQ(said(), std::vector<QString>{QStringLiteral(
                        "тёмный конь с C9 на E10. линия взорвана, +5, очки: 5, выбор снят")})
      << "one breath for the move and its line";

  QTest::keyClick(&f, Qt::Key_F3);
  EXPECT_EQ(said(), std::vector<QString>{QStringLiteral("очки: 5, время: %1, свободно: %2, далее: "
                                                        "тёмный ферзь, тёмная ладья, ")
                                             .arg(f.Game().Seconds())
                                             .arg(Rules().FreeCellCount()) +
                                         ui::CellCodeName(Rules().FAnnounce()[2])});
}

TEST_F(AccessibleWindows, EveryButtonAndSwitchHasAName) {
  TForm1& f = Open();
  for (QWidget* window :
       std::initializer_list<QWidget*>{&f, f.AboutBox.get(), f.fmScores.get(), f.SureDlg.get(),
                                       f.fmSnds.get(), f.fmPiecesView.get(), f.HelpViewer.get()}) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      EXPECT_FALSE(Name(button).trimmed().isEmpty())
          << window->objectName().toStdString() << ": " << button->objectName().toStdString();
    }
  }
  EXPECT_EQ(Name(f.sbInsert), QStringLiteral("Добавить фигуру"));
}

}  // namespace
}  // namespace tav
