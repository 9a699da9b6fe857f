// A game played from the keyboard alone: start, move the cursor, select, move, add, stop, and
// the name typed into the score table.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "AnswerModal.h"
#include "MainWindowFixture.h"
#include "ScoresBx.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

class KeyboardPlay : public MainWindowFixture {
 protected:
  // Keys go where the player's keys go: to the focused control, or to the active window.
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
  }

  static void Keys(std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys) Key(key);
  }

  CellPos Cursor() const { return {form->dgField->Col(), form->dgField->Row()}; }
};

TEST_F(KeyboardPlay, AShortGameFromStartToTheStoredName) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();  // no pieces of their own accord: the test lays out the board
  EXPECT_TRUE(f.btStartStop->hasFocus()) << "the first in the tab order";

  Key(Qt::Key_F2);
  ASSERT_TRUE(f.Game().Running());
  EXPECT_TRUE(f.dgField->hasFocus()) << "the start hands the keys to the field";
  Rules().SetBoard({});
  Rules().SetCell({2, 5}, cell::DarkRook);
  f.dgField->update();
  player.played.clear();

  // The cursor: Home and Page Up to the corner, arrows one cell at a time.
  Keys({Qt::Key_Home, Qt::Key_PageUp});
  EXPECT_EQ(Cursor(), (CellPos{0, 0}));
  Keys({Qt::Key_End, Qt::Key_PageDown});
  EXPECT_EQ(Cursor(), (CellPos{9, 9}));
  Keys(
      {Qt::Key_Home, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right});
  EXPECT_EQ(Cursor(), (CellPos{2, 5}));

  // Space selects the rook, Esc lets go of it, Space takes it again, Enter moves it along its row.
  Key(Qt::Key_Space);
  EXPECT_TRUE(Rules().FSelected());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Rules().FSelected());
  EXPECT_TRUE(f.Game().Running()) << "Esc on the field touches nothing but the selection";
  Key(Qt::Key_Space);
  EXPECT_TRUE(Rules().FSelected());
  EXPECT_EQ(player.played, (QStringList{"Take", "Take"})) << "letting go plays nothing";
  Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
  Key(Qt::Key_Return);
  EXPECT_EQ(Rules().FBoard()[5][5], cell::DarkRook);
  EXPECT_EQ(Rules().FBoard()[2][5], cell::Empty);
  EXPECT_EQ(player.played.last(), "Move");
  EXPECT_EQ(Cursor(), (CellPos{5, 5})) << "the current cell follows the moved piece";

  // "+" and Insert add a piece each; the cursor stays where it was.
  Key(Qt::Key_Plus);
  EXPECT_EQ(Rules().FreeCellCount(), 98);
  Key(Qt::Key_Insert);
  EXPECT_EQ(Rules().FreeCellCount(), 97);
  EXPECT_EQ(player.played.last(), "Insert");
  EXPECT_EQ(Cursor(), (CellPos{5, 5}));
  EXPECT_TRUE(f.dgField->hasFocus());

  // Stop with its two-modifier key; the result enters the table, where the name is typed.
  Rules().AddScore(30);
  bool entry = false;
  testing::AnswerModal(f.fmScores.get(), [&] {
    entry = f.fmScores->EntryMode();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, f.fmScores->sgScores->InplaceEditor());
    QTest::keyClicks(editor, QStringLiteral("Keys"));
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.fmScores->btOK);
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(f.Game().Running());
  EXPECT_TRUE(entry);
  EXPECT_FALSE(f.fmScores->isVisible());
  const TScoreRecord first = f.Scores().PlaceRecord(f.Game().Modes().ScoreGroup(), 1);
  EXPECT_EQ(first.name, "Keys");
  EXPECT_EQ(first.score, 30);

  // Between games the keys of a running game do nothing.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const int free = Rules().FreeCellCount();
  Key(Qt::Key_Plus);
  EXPECT_EQ(Rules().FreeCellCount(), free);
}

// One stray arrow and a Space must not end a game: the arrows do not walk from Add, or from the
// field's neighbour, onto Stop.
TEST_F(KeyboardPlay, ArrowsOnTheButtonsDoNotWalkOntoStop) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();
  f.btStartStop->setFocus();
  Key(Qt::Key_Space);
  ASSERT_TRUE(f.Game().Running());
  const auto arrowsStayOn = [](QWidget* button) {
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}) {
      Key(arrow);
      EXPECT_TRUE(button->hasFocus()) << button->objectName().toStdString() << " " << arrow;
    }
  };
  Key(Qt::Key_Tab);
  ASSERT_TRUE(f.sbInsert->hasFocus());
  arrowsStayOn(f.sbInsert);
  f.btStartStop->setFocus();
  arrowsStayOn(f.btStartStop);
  EXPECT_TRUE(f.Game().Running());
}

// Tab goes from the Start/Stop button to the field and on to Add; the mouse leaves the focus
// where it was when it presses Add.
TEST_F(KeyboardPlay, TabReachesStartTheFieldAndAdd) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();
  f.btStartStop->setFocus();
  Key(Qt::Key_Space);
  ASSERT_TRUE(f.Game().Running());
  ASSERT_TRUE(f.dgField->hasFocus());
  Key(Qt::Key_Tab);
  EXPECT_TRUE(f.sbInsert->hasFocus());
  const int free = Rules().FreeCellCount();
  Key(Qt::Key_Space);
  EXPECT_EQ(Rules().FreeCellCount(), free - 1);
  EXPECT_TRUE(f.dgField->hasFocus()) << "an insertion gives the field the focus";
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(f.btStartStop->hasFocus());
  Key(Qt::Key_Tab);
  EXPECT_TRUE(f.dgField->hasFocus());

  QTest::mouseClick(f.sbInsert, Qt::LeftButton);
  EXPECT_EQ(Rules().FreeCellCount(), free - 2);
  EXPECT_TRUE(f.dgField->hasFocus());
  f.btStartStop->setFocus();
  QTest::mouseClick(f.sbInsert, Qt::LeftButton);
  EXPECT_TRUE(f.dgField->hasFocus()) << "the insertion's focus, not the button's";
}

// A key held down acts once, as a mouse button held down does; keys with modifiers are not the
// field's.
TEST_F(KeyboardPlay, AHeldKeyActsOnce) {
  TForm1& f = OpenActive();
  f.tbRandom->trigger();
  f.nOnChange->trigger();  // every selection brings in a piece: repeats would show
  StartOnEmptyBoard();
  Rules().SetCell({0, 0}, cell::LightQueen);
  f.dgField->SetCurrentCell(0, 0);
  f.dgField->setFocus();
  const int afterOne = 99 - f.Game().Modes().PiecesPerSelection();
  QTest::keyPress(f.dgField, Qt::Key_Space);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(f.dgField, &repeat);
  }
  QTest::keyRelease(f.dgField, Qt::Key_Space);
  EXPECT_EQ(Rules().FreeCellCount(), afterOne) << "one selection's insertions";
  QTest::keyClick(f.dgField, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Rules().FreeCellCount(), afterOne);
}

}  // namespace
}  // namespace tav
