#include "bgrids.h"

#include <qdrawutil.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "GridAccessible.h"

namespace {

constexpr int kSunkenFrame = 2;
// Texts stand this far in from the cell's left and top edge, in the cell and in the editor alike.
constexpr int kTextInset = 2;

[[noreturn]] void ThrowIndex() {
  throw std::out_of_range("Grid index out of range");
}

// The classic sunken edge in its own fixed colours rather than the widget's palette: the field's
// cells are fixed greys, and a light style's shadow roles are so close to them (closer still while
// the grid is disabled) that the board would show no edge. Shadow and dark shadow run along the
// top and the left, highlight and light along the bottom and the right.
const QPalette& SunkenFramePalette() {
  static const QPalette palette = [] {
    QPalette p;
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Shadow, QColor(64, 64, 64));
    p.setColor(QPalette::Light, QColor(255, 255, 255));
    p.setColor(QPalette::Midlight, QColor(223, 223, 223));
    return p;
  }();
  return palette;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBCustomGrid: settings

TBCustomGrid::TBCustomGrid(QWidget* parent)
    : QWidget(parent),
      colWidths_(5, defaultColWidth_),
      rowHeights_(5, defaultRowHeight_),
      color_(palette().color(QPalette::Base)),
      announcer_(std::make_unique<tav::ui::TGridAnnouncer>(*this)) {
  tav::ui::InstallGridAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
  setAttribute(Qt::WA_OpaquePaintEvent, defaultDrawing_);
}

TBCustomGrid::~TBCustomGrid() = default;

void TBCustomGrid::SetColCount(int count) {
  ResizeCounts(count, RowCount());
}

void TBCustomGrid::SetRowCount(int count) {
  ResizeCounts(ColCount(), count);
}

void TBCustomGrid::ResizeCounts(int cols, int rows) {
  cols = std::max(1, cols);
  rows = std::max(1, rows);
  if (cols == ColCount() && rows == RowCount()) return;
  colWidths_.resize(cols, defaultColWidth_);
  rowHeights_.resize(rows, defaultRowHeight_);
  col_ = std::min(col_, cols - 1);
  row_ = std::min(row_, rows - 1);
  GeometryChanged();
}

void TBCustomGrid::SetDefaultColWidth(int width) {
  defaultColWidth_ = std::max(0, width);
  std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
  GeometryChanged();
}

void TBCustomGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(0, height);
  std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
  GeometryChanged();
}

int TBCustomGrid::ColWidths(int col) const {
  return col >= 0 && col < ColCount() ? colWidths_[col] : defaultColWidth_;
}

void TBCustomGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) ThrowIndex();
  colWidths_[col] = std::max(0, width);
  GeometryChanged();
}

void TBCustomGrid::GeometryChanged() {
  updateGeometry();
  update();
  UpdateEdit();
}

void TBCustomGrid::SetColor(const QColor& color) {
  color_ = color;
  ApplyEditorColor();
  update();
}

void TBCustomGrid::SetDefaultDrawing(bool on) {
  defaultDrawing_ = on;
  // With its own fill the grid covers every pixel it has, so the windows beneath need not paint
  // first: a changed cell repaints the cell alone.
  setAttribute(Qt::WA_OpaquePaintEvent, on);
  update();
}

void TBCustomGrid::SetOptions(int options) {
  options_ = options;
  update();
  UpdateEdit();
}

void TBCustomGrid::SetBorder(Border border) {
  border_ = border;
  GeometryChanged();
}

int TBCustomGrid::FrameWidth() const {
  return border_ == Border::Sunken2px ? kSunkenFrame : 0;
}

bool TBCustomGrid::TabStop() const {
  return focusPolicy() == Qt::StrongFocus;
}

void TBCustomGrid::SetTabStop(bool on) {
  setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QSize TBCustomGrid::sizeHint() const {
  const int frame = 2 * FrameWidth();
  return {std::accumulate(colWidths_.begin(), colWidths_.end(), frame),
          std::accumulate(rowHeights_.begin(), rowHeights_.end(), frame)};
}

// ---------------------------------------------------------------------------------------------
// Geometry

QRect TBCustomGrid::ClientArea() const {
  const int f = FrameWidth();
  return rect().adjusted(f, f, -f, -f);
}

QRect TBCustomGrid::CellsArea() const {
  const int f = FrameWidth();
  return {f, f, sizeHint().width() - 2 * f, sizeHint().height() - 2 * f};
}

QRect TBCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
  const int f = FrameWidth();
  const int left = std::accumulate(colWidths_.begin(), colWidths_.begin() + col, f);
  const int top = std::accumulate(rowHeights_.begin(), rowHeights_.begin() + row, f);
  return {left, top, colWidths_[col], rowHeights_[row]};
}

QPoint TBCustomGrid::MouseToCell(int x, int y) const {
  const QPoint outside(-1, -1);
  if (!ClientArea().contains(x, y)) return outside;
  // Zero-sized columns and rows hold no point and are stepped over.
  auto find = [](const std::vector<int>& sizes, int offset) {
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
      if (offset < sizes[i]) return i;
      offset -= sizes[i];
    }
    return -1;
  };
  const int col = find(colWidths_, x - FrameWidth());
  const int row = find(rowHeights_, y - FrameWidth());
  return col < 0 || row < 0 ? outside : QPoint(col, row);
}

// ---------------------------------------------------------------------------------------------
// Current cell

void TBCustomGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) ThrowIndex();
}

bool TBCustomGrid::SelectCell(int col, int row) {
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  return canSelect;
}

void TBCustomGrid::MoveCurrent(int col, int row) {
  if (!SelectCell(col, row)) return;
  const QRect old = CellRect(col_, row_);
  const QPoint oldCell(col_, row_);
  col_ = col;
  row_ = row;
  update(old);
  update(CellRect(col_, row_));
  announcer_->CellChanged(oldCell.x(), oldCell.y());
  announcer_->CellChanged(col_, row_);
  announcer_->CurrentChanged();
}

void TBCustomGrid::FocusCell(int col, int row) {
  CheckCell(col, row);
  MoveCurrent(col, row);
  UpdateEdit();
  if (OnClick) OnClick(this);
  if (options_ & goEditing) SetEditorMode(true);
}

void TBCustomGrid::SetCol(int col) {
  if (col != col_) FocusCell(col, row_);
}

void TBCustomGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (r.isEmpty()) return;
  update(r);
  announcer_->CellChanged(col, row);
}

QString TBCustomGrid::CellText(int col, int row) const {
  if (OnCellText) return OnCellText(const_cast<TBCustomGrid*>(this), col, row);
  return DefaultCellText(col, row);
}

QString TBCustomGrid::DefaultCellText(int, int) const {
  return {};
}

// ---------------------------------------------------------------------------------------------
// Painting

void TBCustomGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (border_ == Border::Sunken2px) qDrawWinPanel(&p, rect(), SunkenFramePalette(), true);
  const QRect client = ClientArea();
  p.setClipRect(client, Qt::IntersectClip);
  const QRegion beyond = (QRegion(client) - QRegion(CellsArea())) & event->region();
  for (const QRect& r : beyond) p.fillRect(r, color_);

  const bool focusMark = defaultDrawing_ && IsActiveControl() && !EditorOpen();
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      const QRect r = CellRect(col, row);
      if (r.isEmpty() || !event->region().intersects(r)) continue;
      PaintCell(p, col, row, r, focusMark && col == col_ && row == row_);
    }
  }
}

void TBCustomGrid::PaintCell(QPainter& p, int col, int row, const QRect& rect, bool focusMark) {
  p.save();
  if (defaultDrawing_) DrawCellDefault(col, row, rect, p);
  if (OnDrawCell) OnDrawCell(this, col, row, rect, p);
  p.restore();
  if (focusMark) DrawFocusMark(p, rect);
}

void TBCustomGrid::DrawCellDefault(int, int, const QRect& rect, QPainter& p) {
  p.fillRect(rect, color_);
}

// A one-pixel dotted frame on the cell's inner edge. The dots alternate black and white rather
// than inverting what is below: an inverted mid grey stays mid grey, and the field's dark cells
// are exactly that grey.
void TBCustomGrid::DrawFocusMark(QPainter& p, const QRect& rect) const {
  QList<QPoint> dark, light;
  auto dot = [&](int x, int y) { ((x + y) % 2 == 0 ? dark : light).append(QPoint(x, y)); };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    dot(x, rect.top());
    if (rect.bottom() != rect.top()) dot(x, rect.bottom());
  }
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    dot(rect.left(), y);
    if (rect.right() != rect.left()) dot(rect.right(), y);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 0));
  p.drawPoints(dark.constData(), static_cast<int>(dark.size()));
  p.setPen(QPen(Qt::white, 0));
  p.drawPoints(light.constData(), static_cast<int>(light.size()));
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

void TBCustomGrid::mousePressEvent(QMouseEvent* event) {
  HandlePress(event, false);
}

void TBCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  HandlePress(event, true);
}

void TBCustomGrid::HandlePress(QMouseEvent* event, bool doublePress) {
  event->accept();
  const QPoint pos = event->position().toPoint();
  // The frame is no part of the client area, where the handlers expect every press to be.
  if (!ClientArea().contains(pos)) return;
  if ((focusPolicy() & Qt::ClickFocus) && isEnabled()) setFocus(Qt::MouseFocusReason);
  selecting_ = false;
  if (event->button() == Qt::LeftButton) {
    if (doublePress) {
      if (OnDblClick) OnDblClick(this);
    } else if (const QPoint cell = MouseToCell(pos.x(), pos.y()); cell.x() >= 0) {
      if (options_ & goEditing) {
        if (cell == QPoint(col_, row_)) {
          ShowEditor();
        } else {
          MoveCurrent(cell.x(), cell.y());
          UpdateEdit();
        }
        if (OnClick) OnClick(this);
      } else {
        selecting_ = true;
        if (!(options_ & goRangeSelect) || !(event->modifiers() & Qt::ShiftModifier))
          MoveCurrent(cell.x(), cell.y());
      }
    }
  }
  if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TBCustomGrid::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  if (OnClick) OnClick(this);
}

void TBCustomGrid::keyPressEvent(QKeyEvent* event) {
  if (passingEditorKey_) {
    event->ignore();
    return;
  }
  int key = event->key();
  if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
  if (QPoint target; key != 0 && KeyTarget(key, event->modifiers(), target)) {
    if (target != QPoint(col_, row_)) FocusCell(target.x(), target.y());
    key = 0;
  }
  // A key that neither the handler nor a move took goes on to the window.
  event->setAccepted(key == 0);
}

bool TBCustomGrid::KeyTarget(int key, Qt::KeyboardModifiers modifiers, QPoint& target) const {
  if (!keyMoves_ || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const int lastCol = ColCount() - 1;
  const int lastRow = RowCount() - 1;
  target = QPoint(col_, row_);
  switch (key) {
    case Qt::Key_Left:
      target.rx() = std::max(col_ - 1, 0);
      break;
    case Qt::Key_Right:
      target.rx() = std::min(col_ + 1, lastCol);
      break;
    case Qt::Key_Up:
      target.ry() = std::max(row_ - 1, 0);
      break;
    case Qt::Key_Down:
      target.ry() = std::min(row_ + 1, lastRow);
      break;
    case Qt::Key_Home:
      target.rx() = 0;
      break;
    case Qt::Key_End:
      target.rx() = lastCol;
      break;
    case Qt::Key_PageUp:
      target.ry() = 0;
      break;
    case Qt::Key_PageDown:
      target.ry() = lastRow;
      break;
    default:
      return false;
  }
  return true;
}

bool TBCustomGrid::EditorKeyPress(QKeyEvent* event) {
  if (passingEditorKey_) return false;
  int key = event->key();
  if (OnKeyDown) OnKeyDown(this, key, event->modifiers());
  event->accept();
  // A swallowed key, or a handler that closed the editor or moved the focus, ends the key here.
  if (key == 0 || !EditorOpen() || window()->focusWidget() != editor_) return true;
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    TabFromEditor(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return true;
  }
  // The editor gets the key as the handler left it; what it does not use travels up past the
  // grid, which has already reported it, to the window.
  const QString text = key == event->key() ? event->text() : QString();
  QKeyEvent copy(QEvent::KeyPress, key, event->modifiers(), text, event->isAutoRepeat(),
                 static_cast<quint16>(event->count()));
  QScopedValueRollback<bool> passing(passingEditorKey_, true);
  QCoreApplication::sendEvent(editor_, &copy);
  return true;
}

// The editor is the grid's own part: Tab leaves it for the control after the grid, Shift+Tab for
// the one before. The window's tab chain knows nothing of the editor, whose place in it is wherever
// it was made, and going back to the grid would only bring the focus back to the editor.
void TBCustomGrid::TabFromEditor(bool forward) {
  for (QWidget* w = this;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == this) return;
    if (isAncestorOf(w) || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (w->window() == window() && w->isVisibleTo(window()) && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Focus and state changes

bool TBCustomGrid::IsActiveControl() const {
  const QWidget* focused = window()->focusWidget();
  return focused == this || (editor_ && focused == editor_);
}

void TBCustomGrid::focusInEvent(QFocusEvent*) {
  // Only the focus mark changes: the current cell, not the whole grid, is repainted.
  update(CellRect(col_, row_));
  UpdateEdit();
  announcer_->FocusEntered();
}

void TBCustomGrid::focusOutEvent(QFocusEvent*) {
  update(CellRect(col_, row_));
  UpdateEdit();
}

void TBCustomGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  announcer_->Shown();
}

void TBCustomGrid::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
      // A disabled grid lets presses through to whatever lies beneath it.
      setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
      UpdateEdit();
      break;
    case QEvent::PaletteChange:
      ApplyEditorColor();
      break;
    case QEvent::ActivationChange:
      // The focus may have moved inside the window while it was inactive, without focus events.
      update(CellRect(col_, row_));
      UpdateEdit();
      break;
    default:
      break;
  }
}

bool TBCustomGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return EditorKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      update(CellRect(col_, row_));
      UpdateEdit();
      break;
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Editor

void TBCustomGrid::CreateEditor() {
  if (editor_) return;
  editor_ = new QLineEdit(this);
  editor_->setObjectName(QStringLiteral("InplaceEditor"));
  editor_->setFrame(false);
  // A frameless line edit keeps 2 px left and 1 px above its text; one more pixel above puts the
  // text exactly where the cell draws it.
  editor_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  editor_->setTextMargins(0, kTextInset - 1, 0, 0);
  editor_->setFocusPolicy(Qt::ClickFocus);
  editor_->hide();
  ApplyEditorColor();
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loadingEditor_ && editCell_.x() >= 0) SetEditText(editCell_.x(), editCell_.y(), text);
  });
}

// The editor stands in for the cell: the cell's fill behind the cell's own text colour, which a
// theme pairs with that fill, rather than the editor's usual base and text.
void TBCustomGrid::ApplyEditorColor() {
  if (!editor_) return;
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Base, color_);
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    pal.setColor(group, QPalette::Text, palette().color(group, foregroundRole()));
  editor_->setPalette(pal);
}

QString TBCustomGrid::GetEditText(int, int) const {
  return {};
}

void TBCustomGrid::SetEditText(int, int, const QString&) {}

bool TBCustomGrid::CanEditShow() const {
  return editor_ && editorMode_ && (options_ & goEditing) && isEnabled() && IsActiveControl();
}

void TBCustomGrid::SetEditorMode(bool on) {
  if (!on) {
    editorMode_ = false;
    HideEdit();
    return;
  }
  ShowEditor();
  if (editor_) ApplyEditSelection();
}

void TBCustomGrid::ShowEditor() {
  editorMode_ = true;
  UpdateEdit();
}

void TBCustomGrid::UpdateEdit() {
  if (!editor_ || updatingEditor_) return;
  if (!CanEditShow()) {
    HideEdit();
    return;
  }
  QScopedValueRollback<bool> updating(updatingEditor_, true);
  if (editCell_ != QPoint(col_, row_)) LoadEditor();
  editor_->setGeometry(CellRect(col_, row_));
  if (editor_->isHidden()) {
    editor_->show();
    update(CellRect(col_, row_));
  }
  if (window()->focusWidget() == this) editor_->setFocus(Qt::OtherFocusReason);
}

void TBCustomGrid::HideEdit() {
  if (!EditorOpen() || updatingEditor_) return;
  QScopedValueRollback<bool> updating(updatingEditor_, true);
  if (window()->focusWidget() == editor_ && isEnabled()) setFocus(Qt::OtherFocusReason);
  const QRect under = editor_->geometry();
  editor_->hide();
  update(under);
}

void TBCustomGrid::LoadEditor() {
  {
    QScopedValueRollback<bool> loading(loadingEditor_, true);
    editor_->setText(GetEditText(col_, row_));
  }
  editCell_ = QPoint(col_, row_);
  ApplyEditSelection();
}

void TBCustomGrid::ApplyEditSelection() {
  if (options_ & goSelectEdit) {
    editor_->selectAll();
  } else {
    editor_->deselect();
    editor_->end(false);
  }
}

void TBCustomGrid::InvalidateEditor() {
  editCell_ = QPoint(-1, -1);
  UpdateEdit();
}

// ---------------------------------------------------------------------------------------------
// TBStringGrid

TBStringGrid::TBStringGrid(QWidget* parent) : TBDrawGrid(parent) {
  // Made now rather than on first use, so that it follows the grid in the window's tab chain.
  CreateEditor();
}

QString TBStringGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0) ThrowIndex();
  const auto it = cells_.find({col, row});
  return it == cells_.end() ? QString() : it->second;
}

void TBStringGrid::SetCells(int col, int row, const QString& text) {
  if (col < 0 || row < 0) ThrowIndex();
  cells_[{col, row}] = text;
  InvalidateCell(col, row);
  if (col == Col() && row == Row()) InvalidateEditor();
}

void TBStringGrid::SetEditText(int col, int row, const QString& text) {
  // Typed text must not reload the editor it comes from, or the caret would jump.
  cells_[{col, row}] = text;
  InvalidateCell(col, row);
}

void TBStringGrid::DrawCellDefault(int col, int row, const QRect& rect, QPainter& p) {
  TBDrawGrid::DrawCellDefault(col, row, rect, p);
  p.setFont(font());
  p.setPen(palette().color(foregroundRole()));
  p.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Cells(col, row));
}
