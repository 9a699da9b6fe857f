/*
 * Presents TBCustomGrid to assistive technology as a table of cells and announces what changes in
 * it. A factory, installed once, builds a TGridTable for each TBCustomGrid. The table creates a
 * TGridCell interface for each cell only when it is first asked for, registers it with QAccessible
 * and keeps its id until the table is destroyed. Cells read their text, rectangle and focus state
 * from the grid through a guarded pointer. TGridAnnouncer is fed shown, changed, moved-current and
 * focus-entered notices by the grid. It merges them into one queued Report, which sends
 * NameChanged only for texts that differ from those last reported, and Focus only when the current
 * cell moved or focus came in.
 */
#include "GridAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "bgrids.h"

namespace tav::ui {

namespace {

// One cell. Cells are not objects of their own; the table makes and owns their interfaces.
class TGridCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TGridCell(TBCustomGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

  // The grid may be destroyed or may shrink after this interface is made, so text, rect and state
  // check this before reading anything.
  bool isValid() const override {
    return grid_ && col_ < grid_->ColCount() && row_ < grid_->RowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // Only the name carries the cell's text; every other text kind gets an empty string.
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return grid_->CellText(col_, row_);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect cell = grid_->CellRect(col_, row_);
    // CellRect is in the grid's own coordinates, but accessibility expects screen coordinates,
    // hence mapToGlobal.
    return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
  }

  QAccessible::Role role() const override { return QAccessible::Cell; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !grid_->isVisible();
    s.disabled = !grid_->isEnabled();
    s.focusable = grid_->focusPolicy() != Qt::NoFocus;
    // A cell counts as focused only while the grid has focus and it is the grid's current cell.
    s.focused = grid_->hasFocus() && col_ == grid_->Col() && row_ == grid_->Row();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The table-cell role is offered only when the grid is read as a table; otherwise the cell is
    // a plain child.
    if (type == QAccessible::TableCellInterface && grid_ && grid_->ReadAsTable())
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<TBCustomGrid> grid_;
  int col_;
  int row_;
};

// The grid: a table of cells that cannot be selected, whatever the game marks in them.
class TGridTable final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TGridTable(TBCustomGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

  ~TGridTable() override {
    // The cells are owned by QAccessible's registry through their ids, so they are released here
    // by id.
    for (const auto& [cell, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface && Grid()->ReadAsTable())
      return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Cells take indexes 0 to CellCount - 1, and the widget's ordinary children follow them, shifted
  // by CellCount.
  int childCount() const override { return CellCount() + QAccessibleWidget::childCount(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index >= CellCount()) return QAccessibleWidget::child(index - CellCount());
    // Cells are numbered row by row. With 10 columns, index 23 is row 2, column 3. Note that
    // cellAt takes the row first.
    return cellAt(index / Grid()->ColCount(), index % Grid()->ColCount());
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (const auto* cell = dynamic_cast<const TGridCell*>(child)) {
      // The number comes from the grid's CellIndex, which must agree with the row-by-row division
      // in child().
      return cell->isValid() ? Grid()->CellIndex(cell->columnIndex(), cell->rowIndex()) : -1;
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : CellCount() + widgetIndex;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = Grid()->mapFromGlobal(QPoint(x, y));
    const QPoint cell = Grid()->MouseToCell(local.x(), local.y());
    // MouseToCell gives the column in x and the row in y; a negative x means the point is on no
    // cell.
    if (cell.x() >= 0) return cellAt(cell.y(), cell.x());
    return QAccessibleWidget::childAt(x, y);
  }

  QAccessibleInterface* focusChild() const override {
    if (Grid()->hasFocus()) return cellAt(Grid()->Row(), Grid()->Col());
    return QAccessibleWidget::focusChild();
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }

  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= Grid()->RowCount() || column >= Grid()->ColCount())
      return nullptr;
    // The key is (column, row), while cellAt's arguments come as (row, column).
    const auto key = std::make_pair(column, row);
    if (const auto it = cells_.find(key); it != cells_.end())
      return QAccessible::accessibleInterface(it->second);
    auto* cell = new TGridCell(Grid(), column, row);
    // Registering hands ownership to QAccessible and gives the id that the destructor later
    // deletes.
    cells_.emplace(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Grid()->ColCount(); }
  int rowCount() const override { return Grid()->RowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  TBCustomGrid* Grid() const { return static_cast<TBCustomGrid*>(widget()); }
  int CellCount() const { return Grid()->ColCount() * Grid()->RowCount(); }

  // A cell keeps its interface, and so its id, for as long as the grid lives.
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
  // Only the exact class name TBCustomGrid gets a table, and only for a widget, because the cast
  // assumes one.
  if (className == QLatin1String("TBCustomGrid") && object && object->isWidgetType())
    return new TGridTable(static_cast<TBCustomGrid*>(object));
  return nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  // The static's initialiser runs once, so calling this again does not install the factory a
  // second time.
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

TGridAnnouncer::TGridAnnouncer(TBCustomGrid& grid) : grid_(grid) {
  QAccessible::installActivationObserver(this);
}

TGridAnnouncer::~TGridAnnouncer() {
  QAccessible::removeActivationObserver(this);
}

void TGridAnnouncer::accessibilityActiveChanged(bool active) {
  // When assistive technology turns on, every current text is recorded, so that only later changes
  // are announced.
  if (active) RememberAllBut();
}

void TGridAnnouncer::Shown() {
  if (QAccessible::isActive()) RememberAllBut();
}

void TGridAnnouncer::CellChanged(int col, int row) {
  if (!QAccessible::isActive()) return;
  // With no record yet, everything but this cell is recorded. The changed cell then has no entry,
  // and Report announces it.
  if (!remembered_) RememberAllBut({col, row});
  changed_.insert({col, row});
  Schedule();
}

void TGridAnnouncer::CurrentChanged() {
  if (QAccessible::isActive()) Schedule();
}

void TGridAnnouncer::FocusEntered() {
  if (!QAccessible::isActive()) return;
  focusEntered_ = true;
  Schedule();
}

void TGridAnnouncer::Schedule() {
  // While a Report is pending, further notices only add to its sets, so a burst of changes yields
  // one Report.
  if (scheduled_) return;
  scheduled_ = true;
  // Queued, so Report runs after the current event handling, once the grid has finished updating.
  QMetaObject::invokeMethod(this, &TGridAnnouncer::Report, Qt::QueuedConnection);
}

void TGridAnnouncer::RememberAllBut(Cell changing) {
  remembered_ = true;
  reported_.clear();
  // Recording the current cell keeps Report from announcing a move to where the cursor already is.
  reportedCurrent_ = QPoint(grid_.Col(), grid_.Row());
  for (int row = 0; row < grid_.RowCount(); ++row) {
    for (int col = 0; col < grid_.ColCount(); ++col) {
      if (Cell{col, row} != changing) reported_[{col, row}] = grid_.CellText(col, row);
    }
  }
}

void TGridAnnouncer::Report() {
  scheduled_ = false;
  // Pending changes and the focus flag are taken and cleared before the activity check, so nothing
  // piles up while accessibility is off.
  const std::set<Cell> changed = std::exchange(changed_, {});
  const bool entered = std::exchange(focusEntered_, false);
  if (!QAccessible::isActive()) return;
  for (const Cell& cell : changed) {
    // The grid may have shrunk since the change was noted; such cells are skipped.
    if (cell.first >= grid_.ColCount() || cell.second >= grid_.RowCount()) continue;
    const QString text = grid_.CellText(cell.first, cell.second);
    const auto it = reported_.find(cell);
    // A cell rewritten with the same text, such as the same piece placed again, is not announced.
    if (it != reported_.end() && it->second == text) continue;
    reported_[cell] = text;
    Send(cell, QAccessible::NameChanged);
  }
  const QPoint current(grid_.Col(), grid_.Row());
  // Focus is announced only while the grid has focus, and then only on entry or when the current
  // cell differs from the last one reported.
  if (grid_.hasFocus() && (entered || current != reportedCurrent_)) {
    reportedCurrent_ = current;
    Send({current.x(), current.y()}, QAccessible::Focus);
  }
}

void TGridAnnouncer::Send(Cell cell, QAccessible::Event type) {
  QAccessibleEvent event(&grid_, type);
  // The child index uses the grid's CellIndex, the same numbering the table interface reports.
  event.setChild(grid_.CellIndex(cell.first, cell.second));
  QAccessible::updateAccessibility(&event);
}

}  // namespace tav::ui
