#pragma once

// What assistive technology sees of a grid: a table whose children are its cells, row by row (see
// TBCustomGrid::CellIndex), followed by the grid's own child widgets (the editor of a text grid).
// Each cell is named by TBCustomGrid::CellText; the current cell of a focused grid is the focused
// cell.

#include <QAccessible>
#include <QObject>
#include <QPoint>
#include <QString>
#include <map>
#include <set>
#include <utility>

class TBCustomGrid;

namespace tav::ui {

// Makes QAccessible describe every TBCustomGrid as such a table. Each grid calls it; the factory
// is installed once.
void InstallGridAccessibility();

// Reports a grid's changes while assistive technology is active: a cell whose text changed (a
// NameChanged event of that cell) and the current cell of a focused grid (a Focus event of that
// cell). What happens during one pass of the event loop is reported after it, against what was
// reported before: a current cell that moves away and back within one operation, as it does
// during an insertion, reports nothing, and a repainted cell reports only a text that changed.
// The texts to compare with are taken when assistive technology comes up and when the grid is
// shown.
class TGridAnnouncer final : public QObject, public QAccessible::ActivationObserver {
 public:
  explicit TGridAnnouncer(TBCustomGrid& grid);
  ~TGridAnnouncer() override;

  void accessibilityActiveChanged(bool active) override;
  // The grid is shown.
  void Shown();

  // The cell was repainted; its text may have changed.
  void CellChanged(int col, int row);
  // The current cell may have moved.
  void CurrentChanged();
  // The grid took the focus: its current cell is reported even where it did not move.
  void FocusEntered();

 private:
  using Cell = std::pair<int, int>;

  void Schedule();
  void Report();
  // Takes every cell's text but `changing`'s, and the current cell, as reported, so that a
  // change is told against the state before it. Taken at a change, the changing cell already shows
  // its new text and is left out, so that it counts as changed.
  void RememberAllBut(Cell changing = {-1, -1});
  void Send(Cell cell, QAccessible::Event type);

  TBCustomGrid& grid_;
  std::set<Cell> changed_;
  std::map<Cell, QString> reported_;
  bool remembered_ = false;
  QPoint reportedCurrent_{-1, -1};
  bool focusEntered_ = false;
  bool scheduled_ = false;
};

}  // namespace tav::ui
