#pragma once

// The grid of fixed cells behind the field, the announce strip, the style preview and the score
// table. Cells never scroll and have no grid lines; every cell is painted cell by cell and only
// the cells that change are repainted. Events are plain callbacks named as the game's handlers
// expect them.

#include <QColor>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace tav::ui {
class TGridAnnouncer;
}

class TBCustomGrid : public QWidget {
  Q_OBJECT

 public:
  // The options the game's grids use. Lines are never drawn, rows and columns never sized or
  // moved, and keys move the current cell only where SetKeyMoves has switched that on.
  enum GridOption {
    // A left press with Shift leaves the current cell where it is (it would only stretch a
    // selection, which these grids do not keep).
    goRangeSelect = 1 << 4,
    // The cells can be typed into through the in-place editor.
    goEditing = 1 << 10,
    // Editor mode coming on selects the editor's whole text.
    goSelectEdit = 1 << 15
  };
  static constexpr int kDefaultOptions = goRangeSelect;

  // Sunken2px is a 2 px sunken frame drawn outside the cells, like a window's client edge: the
  // cells start at (2, 2), and a press on the frame moves nothing and raises no event.
  enum class Border { None, Sunken2px };

  // A new grid has 5 x 5 cells of 64 x 24, the default options, the sunken frame, the palette's
  // base colour, default drawing on and is a tab stop, like the platform's grid.
  explicit TBCustomGrid(QWidget* parent = nullptr);
  ~TBCustomGrid() override;

  // Counts are at least 1. Shrinking keeps the current cell inside the grid without asking
  // OnSelectCell: a current cell outside the grid cannot be drawn or edited.
  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int count);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int count);

  // Setting a default size sets every column width (row height) to it.
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  // Reading outside the grid yields the default; writing outside it throws std::out_of_range.
  int ColWidths(int col) const;
  void SetColWidth(int col, int width);

  // The fill of every cell when DefaultDrawing is on, and of the area beyond the last cells.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on);
  int Options() const { return options_; }
  void SetOptions(int options);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  Border BorderStyle() const { return border_; }
  void SetBorder(Border border);
  // 2 with the sunken frame, else 0.
  int FrameWidth() const;
  // A tab stop takes the focus by Tab and by mouse; otherwise by mouse only.
  bool TabStop() const;
  void SetTabStop(bool on);
  // Off by default. When on, a key that OnKeyDown leaves unswallowed and pressed without Ctrl,
  // Alt or Meta moves the current cell as a cell is focused (OnSelectCell may refuse): the
  // arrows by one cell, Home and End to the first and last column of the row, Page Up and Page
  // Down to the top and bottom row. Such a key stops at the grid even where the cell stays.
  bool KeyMoves() const { return keyMoves_; }
  void SetKeyMoves(bool on) { keyMoves_ = on; }

  int Col() const { return col_; }
  int Row() const { return row_; }
  // Focuses column `col` of the current row; nothing happens when it is already current.
  void SetCol(int col);

  // Widget coordinates; (-1, -1) anywhere that is not a cell, the frame included.
  QPoint MouseToCell(int x, int y) const;
  // Widget coordinates; an empty rectangle for a cell outside the grid.
  QRect CellRect(int col, int row) const;
  // Marks a cell for repainting, as a change of what it shows needs; nothing outside the grid.
  void InvalidateCell(int col, int row);

  bool EditorMode() const { return editorMode_; }
  // Switching on (also when already on) selects the editor's whole text with goSelectEdit and
  // leaves nothing selected without it. The editor shows only in an editable, enabled grid that
  // is the focused control of its window.
  void SetEditorMode(bool on);

  // Exactly the cells plus the frame. The grid never resizes itself; its window places it.
  QSize sizeHint() const override;

  std::function<void(TBCustomGrid* sender, int col, int row, const QRect& rect, QPainter& p)>
      OnDrawCell;
  std::function<void(TBCustomGrid* sender, int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(TBCustomGrid* sender)> OnClick;
  std::function<void(TBCustomGrid* sender)> OnDblClick;
  std::function<void(TBCustomGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                     int x, int y)>
      OnMouseDown;
  // Raised for keys pressed in the grid and in its editor (sender is the grid). Setting `key` to
  // 0 swallows the key; Enter arrives as Qt::Key_Return or Qt::Key_Enter.
  std::function<void(TBCustomGrid* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
  // What assistive technology reads for a cell. Without it a text grid reads the cell's text and
  // a drawn grid nothing.
  std::function<QString(TBCustomGrid* sender, int col, int row)> OnCellText;
  QString CellText(int col, int row) const;
  // On by default: assistive technology sees a table, whose rows a screen reader may read whole.
  // Off, it sees the same cells without the table's rows and columns, so that moving the current
  // cell to another row reads that one cell.
  bool ReadAsTable() const { return readAsTable_; }
  void SetReadAsTable(bool on) { readAsTable_ = on; }
  // The cell of a child number of the grid's accessible table, and back: row by row.
  int CellIndex(int col, int row) const { return row * ColCount() + col; }

 protected:
  // Makes (col, row) current in the order the game relies on: range check (throws
  // std::out_of_range "Grid index out of range"), OnSelectCell, move the current cell,
  // repaint old and new cell, OnClick even when refused, editor mode on with goEditing even when
  // refused.
  void FocusCell(int col, int row);
  // The editor's text is reloaded from the cell the next time it is placed.
  void InvalidateEditor();
  // Gives the grid an in-place editor; the grid owns it.
  void CreateEditor();
  QLineEdit* Editor() const { return editor_; }

  // The grid's own drawing of a cell before OnDrawCell, when DefaultDrawing is on.
  virtual void DrawCellDefault(int col, int row, const QRect& rect, QPainter& p);
  virtual QString GetEditText(int col, int row) const;
  // Called at every change typed in the editor.
  virtual void SetEditText(int col, int row, const QString& text);
  // The cell's text for assistive technology when OnCellText is unset.
  virtual QString DefaultCellText(int col, int row) const;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HandlePress(QMouseEvent* event, bool doublePress);
  // The cell that a key moves the current cell to; false for a key that moves nothing.
  bool KeyTarget(int key, Qt::KeyboardModifiers modifiers, QPoint& target) const;
  // Moves the current cell if OnSelectCell allows it; repaints both cells.
  void MoveCurrent(int col, int row);
  bool SelectCell(int col, int row);
  void CheckCell(int col, int row) const;
  void ResizeCounts(int cols, int rows);
  void GeometryChanged();
  // Inside the frame: what the game calls the client area.
  QRect ClientArea() const;
  // The cells' bounding rectangle.
  QRect CellsArea() const;
  void PaintCell(QPainter& p, int col, int row, const QRect& rect, bool focusMark);

  bool IsActiveControl() const;
  bool CanEditShow() const;
  bool EditorOpen() const { return editor_ && !editor_->isHidden(); }
  void ApplyEditorColor();
  void ShowEditor();
  // Places, loads, shows or hides the editor to match the grid's state.
  void UpdateEdit();
  void HideEdit();
  void LoadEditor();
  void ApplyEditSelection();
  bool EditorKeyPress(QKeyEvent* event);
  void TabFromEditor(bool forward);
  void DrawFocusMark(QPainter& p, const QRect& rect) const;

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  QColor color_;
  bool defaultDrawing_ = true;
  int options_ = kDefaultOptions;
  int tag_ = 0;
  Border border_ = Border::Sunken2px;
  bool keyMoves_ = false;
  bool readAsTable_ = true;

  int col_ = 0, row_ = 0;
  // A plain left press without goEditing: the release raises OnClick.
  bool selecting_ = false;

  bool editorMode_ = false;
  QLineEdit* editor_ = nullptr;
  QPoint editCell_{-1, -1};
  bool loadingEditor_ = false;
  bool updatingEditor_ = false;
  // The editor's own copy of a key that OnKeyDown let through; the grid does not report it twice.
  bool passingEditorKey_ = false;
  // Tells assistive technology about changed cells and the moving current cell.
  std::unique_ptr<tav::ui::TGridAnnouncer> announcer_;
};

class TBDrawGrid : public TBCustomGrid {
  Q_OBJECT

 public:
  using TBCustomGrid::TBCustomGrid;
  void SetCurrentCell(int col, int row) { FocusCell(col, row); }
};

class TBStringGrid : public TBDrawGrid {
  Q_OBJECT

 public:
  explicit TBStringGrid(QWidget* parent = nullptr);

  // Texts of cells outside the grid are kept for when it grows; reading one never set yields "".
  // Negative indices throw std::out_of_range.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  // The one-line editor over the current cell, for a validator or a length limit.
  QLineEdit* InplaceEditor() const { return Editor(); }

 protected:
  void DrawCellDefault(int col, int row, const QRect& rect, QPainter& p) override;
  QString GetEditText(int col, int row) const override { return Cells(col, row); }
  void SetEditText(int col, int row, const QString& text) override;
  QString DefaultCellText(int col, int row) const override { return Cells(col, row); }

 private:
  std::map<std::pair<int, int>, QString> cells_;
};
