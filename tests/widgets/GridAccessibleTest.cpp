// The grids as assistive technology sees them, through QAccessible.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <map>

#include "AccessibilityRecorder.h"
#include "bgrids.h"

namespace {

using tav::testing::AccessibilityRecorder;

// A window with a 4 x 3 drawn grid whose cells read from `texts`, and a button to hold the focus.
class GridAccessible : public ::testing::Test {
 protected:
  // Sizes the grid to its hint, so four 32-pixel columns and three 32-pixel rows fill it. Key
  // moves are switched on for the key move check. The fixture then waits until the window is
  // active, so that focus changes reach the grid.
  void SetUp() override {
    window.resize(300, 200);
    grid = new TBDrawGrid(&window);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(32);
    grid->SetDefaultRowHeight(32);
    grid->setGeometry(8, 8, grid->sizeHint().width(), grid->sizeHint().height());
    grid->SetKeyMoves(true);
    // Cells missing from `texts` are read through operator[], which inserts an empty string, so
    // any cell the test did not set has an empty name.
    grid->OnCellText = [this](TBCustomGrid*, int col, int row) { return texts[{col, row}]; };
    other = new QPushButton(QStringLiteral("other"), &window);
    other->setGeometry(200, 160, 80, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The tests compare the pointers this returns, so they expect the same interface to come back
  // for the same grid and cell.
  QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(grid); }
  QAccessibleInterface* CellAt(int col, int row) const {
    // QAccessibleTableInterface::cellAt takes the row first and then the column, so the order is
    // swapped here.
    return Table()->tableInterface()->cellAt(row, col);
  }
  // Lets the grid report what the last operation changed.
  static void Settle() { QCoreApplication::processEvents(); }

  QWidget window;
  TBDrawGrid* grid = nullptr;
  QPushButton* other = nullptr;
  std::map<std::pair<int, int>, QString> texts;
};

TEST_F(GridAccessible, ATableOfCellsReadRowByRow) {
  texts[{2, 1}] = QStringLiteral("тёмный ферзь");
  QAccessibleInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->columnCount(), 4);
  EXPECT_EQ(table->tableInterface()->rowCount(), 3);
  EXPECT_EQ(table->childCount(), 12);

  QAccessibleInterface* cell = CellAt(2, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("тёмный ферзь"));
  ASSERT_NE(cell->tableCellInterface(), nullptr);
  EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
  EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
  // Children run row by row, so the index is row × 4 + col, and (2, 1) gives 1 × 4 + 2 = 6.
  EXPECT_EQ(table->child(6), cell) << "row 1 starts at child 4";
  EXPECT_EQ(table->indexOfChild(cell), 6);
  EXPECT_EQ(cell->parent(), table);
  // The cell's rect is in screen coordinates: it is the grid's own cell rect mapped to global,
  // with the full 32 × 32 size.
  EXPECT_EQ(cell->rect(), QRect(grid->mapToGlobal(grid->CellRect(2, 1).topLeft()), QSize(32, 32)));
  EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
  // Column 4 is one past the last of the four columns, so no cell comes back instead of a clamped
  // one.
  EXPECT_EQ(CellAt(4, 0), nullptr);
}

TEST_F(GridAccessible, WithoutTheTableTheSameCellsHaveNoRowsAndColumns) {
  texts[{2, 1}] = QStringLiteral("тёмный ферзь");
  grid->SetReadAsTable(false);
  QAccessibleInterface* cells = Table();
  EXPECT_EQ(cells->tableInterface(), nullptr);
  ASSERT_EQ(cells->childCount(), 12);
  // Without the table, the same child index that CellIndex gives finds the cell, so both readings
  // agree on numbering.
  QAccessibleInterface* queen = cells->child(grid->CellIndex(2, 1));
  EXPECT_EQ(queen->text(QAccessible::Name), QStringLiteral("тёмный ферзь"));
  EXPECT_EQ(queen->tableCellInterface(), nullptr);
  EXPECT_EQ(cells->indexOfChild(queen), grid->CellIndex(2, 1));
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  // focusChild follows SetCurrentCell even when the grid is read as plain cells.
  EXPECT_EQ(cells->focusChild(), cells->child(grid->CellIndex(1, 2)));
  grid->SetReadAsTable(true);
  EXPECT_NE(cells->tableInterface(), nullptr);
}

TEST_F(GridAccessible, ATextGridReadsItsTextsUnlessToldOtherwise) {
  TBStringGrid scores(&window);
  scores.SetColCount(2);
  scores.SetRowCount(2);
  scores.SetCells(1, 0, QStringLiteral("Аня"));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&scores);
  // This is row 0, column 1: the cell written by SetCells(1, 0).
  EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Аня"));
  // CellAt here reads the fixture's drawn grid, whose `texts` has no entry at (0, 0).
  EXPECT_EQ(CellAt(0, 0)->text(QAccessible::Name), QString()) << "a drawn grid without texts";
}

TEST_F(GridAccessible, TheCurrentCellIsTheFocusedOneWhileTheGridHasTheFocus) {
  grid->SetCurrentCell(1, 2);
  other->setFocus();
  // With the focus on the button, not even the current cell counts as focused.
  EXPECT_FALSE(CellAt(1, 2)->state().focused);
  grid->setFocus();
  EXPECT_TRUE(CellAt(1, 2)->state().focused);
  EXPECT_FALSE(CellAt(0, 0)->state().focused);
  EXPECT_TRUE(CellAt(0, 0)->state().focusable);
  EXPECT_EQ(Table()->focusChild(), CellAt(1, 2));
}

TEST_F(GridAccessible, ReportsChangedTextsAndTheMovingCurrentCellOnce) {
  grid->SetCurrentCell(0, 0);
  grid->setFocus();
  // Settles before the recorder starts, so the events from the focusing above are not counted.
  Settle();
  AccessibilityRecorder recorder;

  // A cell changes and is repainted, as an insertion does, while the current cell goes there
  // and comes back: the changed cell is told, the current cell is not.
  texts[{3, 2}] = QStringLiteral("светлая ладья");
  // Both moves happen before any events are processed, so the grid reports once, after they
  // settle, and the current cell ends where it started.
  grid->SetCurrentCell(3, 2);
  grid->SetCurrentCell(0, 0);
  Settle();
  auto names = recorder.Of(grid, QAccessible::NameChanged);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].child, grid->CellIndex(3, 2));
  EXPECT_EQ(names[0].name, QStringLiteral("светлая ладья"));
  EXPECT_TRUE(recorder.Of(grid, QAccessible::Focus).empty());

  // A repaint without a change tells nothing; a key move tells the new current cell.
  recorder.events.clear();
  // The same round trip with no text changed repaints cells but must give no name change.
  grid->SetCurrentCell(3, 2);
  grid->SetCurrentCell(0, 0);
  QTest::keyClick(grid, Qt::Key_Right);
  Settle();
  EXPECT_TRUE(recorder.Of(grid, QAccessible::NameChanged).empty());
  auto focus = recorder.Of(grid, QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  // Right from (0, 0) lands on (1, 0).
  EXPECT_EQ(focus[0].child, grid->CellIndex(1, 0));

  // Coming back to the grid tells its current cell again.
  other->setFocus();
  // Cleared after the focus went away, so only the events of coming back are counted; the last one
  // is checked because more than one focus event may arrive.
  recorder.events.clear();
  grid->setFocus();
  Settle();
  focus = recorder.Of(grid, QAccessible::Focus);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back().child, grid->CellIndex(1, 0));
}

}  // namespace
