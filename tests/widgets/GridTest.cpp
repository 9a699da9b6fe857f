/*
 * Exercises the grid widgets through a test window. It covers the geometry of cells and frame, the
 * events that setting the current cell raises, which cells are repainted, the drawing order of
 * fill, handler and focus mark, mouse presses, keys, and the in-place editor of the text grid.
 * Window builds each grid at (8, 8) sized to its hint and counts paints per cell through
 * OnDrawCell. Record logs the grid's events into one vector, so each test compares their order
 * against an expected list. Tests that depend on focus or painting call ShowActive first, so the
 * window is active and pending repaints are drained.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PaintCounter.h"
#include "bgrids.h"

using ::tav::testing::PaintCounter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Cell = std::pair<int, int>;

// A window holding one grid and a button that can take the focus away from it. Keys that nobody
// swallowed arrive in `keysReached`.
class Window : public QWidget {
 public:
  // The button sits at (340, 360), clear of a default 324-pixel grid placed at (8, 8), so presses
  // on the grid never land on it.
  Window() {
    resize(420, 400);
    other = new QPushButton(QStringLiteral("other"), this);
    other->setGeometry(340, 360, 70, 30);
  }

  template <class Grid>
  Grid* Add(int cols = 10, int rows = 10, int size = 32) {
    auto* grid = new Grid(this);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetDefaultColWidth(size);
    grid->SetDefaultRowHeight(size);
    // The size hint includes the frame: ten 32-pixel cells plus 2 pixels on each side give 324.
    grid->setGeometry(8, 8, grid->sizeHint().width(), grid->sizeHint().height());
    grid->OnDrawCell = [this](TBCustomGrid*, int col, int row, const QRect&, QPainter&) {
      ++painted[{col, row}];
    };
    return grid;
  }

  void ShowActive() {
    show();
    QApplication::setActiveWindow(this);
    // An ASSERT inside a void helper returns only from ShowActive, so the calling test carries on
    // after such a failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    // Drops the paints of the first showing, so a test counts only what its own operation caused.
    Settle();
  }

  // Lets every pending repaint happen, then forgets what was painted so far.
  void Settle() {
    QCoreApplication::processEvents();
    painted.clear();
  }

  // Settles first so earlier repaints are not counted, runs the operation, then processes events
  // so the repaints it queued are drawn and counted.
  std::map<Cell, int> PaintedAfter(const std::function<void()>& operation) {
    Settle();
    operation();
    QCoreApplication::processEvents();
    return painted;
  }

  void Press(TBCustomGrid* grid, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {}, bool doubleClick = false) {
    // The click goes to the window handle and Qt finds the widget beneath, so the grid's point is
    // turned into window coordinates first.
    const QPoint inWindow = grid->mapTo(this, at);
    if (doubleClick) {
      QTest::mouseDClick(windowHandle(), button, mods, inWindow);
    } else {
      QTest::mouseClick(windowHandle(), button, mods, inWindow);
    }
  }

  void PressCell(TBCustomGrid* grid, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {}, bool doubleClick = false) {
    // Aims at the cell's centre, well away from its edges.
    Press(grid, grid->CellRect(col, row).center(), button, mods, doubleClick);
  }

  QPushButton* other = nullptr;
  std::map<Cell, int> painted;
  std::vector<int> keysReached;

 protected:
  // Only keys that the focused child left unaccepted get here, since Qt passes unaccepted key
  // events up to the parent.
  void keyPressEvent(QKeyEvent* event) override { keysReached.push_back(event->key()); }
};

// Writes the grid's events into one log, in the order they are raised.
void Record(TBCustomGrid* grid, std::vector<std::string>& log, Cell allowedOnly = {-1, -1}) {
  // `log` is captured by reference, so it must outlive the grid's handlers. With allowedOnly at
  // (-1, -1) every cell may be selected; otherwise only that one cell.
  grid->OnSelectCell = [&log, allowedOnly](TBCustomGrid*, int col, int row, bool& canSelect) {
    log.push_back("select " + std::to_string(col) + "," + std::to_string(row));
    if (allowedOnly.first >= 0) canSelect = Cell{col, row} == allowedOnly;
  };
  grid->OnClick = [&log](TBCustomGrid*) { log.push_back("click"); };
  grid->OnDblClick = [&log](TBCustomGrid*) { log.push_back("dblclick"); };
  // Logs the button's numeric value: 1 for left, 2 for right and 4 for middle, which is what
  // kLeft, kRight and kMiddle spell.
  grid->OnMouseDown = [&log](TBCustomGrid*, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                             int) { log.push_back("down " + std::to_string(int(button))); };
}

Cell Current(const TBCustomGrid* grid) {
  return {grid->Col(), grid->Row()};
}

// The grid alone, without its editor.
QImage GridPixels(TBCustomGrid* grid) {
  // The image is filled magenta first, so any pixel the grid leaves unpainted would show as
  // magenta.
  QImage image(grid->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  // Only DrawWindowBackground is passed, without DrawChildren, so child widgets such as the
  // in-place editor are left out of the picture.
  grid->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

bool IsFocusDot(QRgb pixel) {
  // The focus mark is drawn only in black and white pixels.
  return pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255);
}

// ---------------------------------------------------------------------------------------------

TEST(GridGeometry, FrameLiesOutsideTheCellsAndMouseToCellMapsOnlyCells) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  // Ten 32-pixel cells plus a 2-pixel frame on each side give 320 + 4 = 324.
  ASSERT_EQ(grid->size(), QSize(324, 324));
  EXPECT_EQ(grid->CellRect(0, 0), QRect(2, 2, 32, 32));
  // The last cell starts at 2 + 9 × 32 = 290.
  EXPECT_EQ(grid->CellRect(9, 9), QRect(290, 290, 32, 32));
  // Column 10 is past the last one, so its rect is empty rather than an error.
  EXPECT_TRUE(grid->CellRect(10, 0).isEmpty());

  const struct {
    QPoint at;
    QPoint cell;
  } cases[] = {
      {{1, 1}, {-1, -1}},     {{2, 2}, {0, 0}},     {{33, 33}, {0, 0}},
      {{34, 33}, {1, 0}},     {{321, 321}, {9, 9}}, {{322, 100}, {-1, -1}},
      {{100, 323}, {-1, -1}}, {{-5, 10}, {-1, -1}}, {{500, 10}, {-1, -1}},
  };
  // Pixel 33 is the last one of cell 0, since 2 + 32 − 1 = 33, and 34 starts column 1. Pixel 321
  // is the last of cell 9, and 322 and beyond lie on the far frame.
  for (const auto& c : cases) {
    EXPECT_EQ(grid->MouseToCell(c.at.x(), c.at.y()), c.cell) << c.at.x() << "," << c.at.y();
  }

  // Without the frame the cells start at the corner; room beyond the last cell is no cell.
  grid->SetBorder(TBCustomGrid::Border::None);
  // Without the frame the cells cover 10 × 32 = 320 pixels, so x 330 in the wider widget hits no
  // column.
  grid->resize(400, 400);
  EXPECT_EQ(grid->MouseToCell(0, 0), QPoint(0, 0));
  EXPECT_EQ(grid->MouseToCell(319, 319), QPoint(9, 9));
  EXPECT_EQ(grid->MouseToCell(330, 10), QPoint(-1, -1));
}

TEST(GridGeometry, SizesAndCounts) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>(4, 6, 20);
  grid->SetColWidth(1, 50);
  // Column 2 starts after the frame, column 0 and the widened column 1: 2 + 20 + 50 = 72.
  EXPECT_EQ(grid->CellRect(2, 0), QRect(2 + 20 + 50, 2, 20, 20));
  grid->SetDefaultColWidth(30);  // sets every column, also the one set alone
  EXPECT_EQ(grid->ColWidths(1), 30);
  // Column indices run from 0 to 3, so index 4 throws.
  EXPECT_THROW(grid->SetColWidth(4, 10), std::out_of_range);

  // Shrinking keeps the current cell inside the grid, without asking anyone.
  grid->SetCurrentCell(3, 5);
  bool asked = false;
  grid->OnSelectCell = [&](TBCustomGrid*, int, int, bool&) { asked = true; };
  // Row 5 is pulled back to 4, and a column count of 0 is raised to 1, so column 3 becomes 0;
  // OnSelectCell is never raised for either change.
  grid->SetRowCount(5);
  grid->SetColCount(0);
  EXPECT_EQ(grid->ColCount(), 1);
  EXPECT_EQ(Current(grid), Cell(0, 4));
  EXPECT_FALSE(asked);
}

// ---------------------------------------------------------------------------------------------

TEST(GridFocusCell, StepsInOrder) {
  // Each case starts in a new window. In the refused case only (0, 0) may be selected, so the move
  // to (3, 4) is asked, refused, and a click is still raised.
  const struct {
    const char* name;
    Cell from, to;
    Cell allowedOnly;
    Cell expected;
    std::vector<std::string> log;
  } cases[] = {
      {"move", {0, 0}, {3, 4}, {-1, -1}, {3, 4}, {"select 3,4", "click"}},
      {"current cell again", {3, 4}, {3, 4}, {-1, -1}, {3, 4}, {"select 3,4", "click"}},
      {"refused", {0, 0}, {3, 4}, {0, 0}, {0, 0}, {"select 3,4", "click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    auto* grid = w.Add<TBDrawGrid>();
    grid->SetCurrentCell(c.from.first, c.from.second);
    std::vector<std::string> log;
    Record(grid, log, c.allowedOnly);
    grid->SetCurrentCell(c.to.first, c.to.second);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(Current(grid), c.expected);
    // Without goEditing, setting the current cell leaves editor mode off.
    EXPECT_FALSE(grid->EditorMode());
  }
}

TEST(GridFocusCell, OutOfRangeFailsBeforeAnything) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  std::vector<std::string> log;
  Record(grid, log);
  // Indices run from 0 to 9 on both axes; the first step out on each side must throw.
  for (Cell c : {Cell{10, 0}, Cell{0, 10}, Cell{-1, 0}, Cell{0, -1}}) {
    try {
      grid->SetCurrentCell(c.first, c.second);
      ADD_FAILURE() << "no error for " << c.first << "," << c.second;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Grid index out of range");
    }
  }
  EXPECT_THROW(grid->SetCol(10), std::out_of_range);
  // The throw comes before any handler runs, and the current cell stays where it was.
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(Current(grid), Cell(0, 0));
}

TEST(GridFocusCell, SetColIsANoOpOnTheCurrentColumn) {
  Window w;
  auto* strip = w.Add<TBDrawGrid>(3, 1);
  std::vector<std::string> log;
  Record(strip, log);
  // Setting the column the grid already has raises nothing, unlike SetCurrentCell on the current
  // cell, which still asks and clicks.
  strip->SetCol(0);
  EXPECT_THAT(log, IsEmpty());
  strip->SetCol(2);
  EXPECT_THAT(log, ElementsAre("select 2,0", "click"));
  EXPECT_EQ(Current(strip), Cell(2, 0));
}

TEST(GridFocusCell, EditingGridSwitchesEditorModeOnEvenWhenRefused) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  grid->SetOptions(TBCustomGrid::goEditing);
  std::vector<std::string> log;
  Record(grid, log, {0, 0});
  grid->SetCurrentCell(5, 5);
  // The move is refused, yet with goEditing editor mode switches on anyway.
  EXPECT_EQ(Current(grid), Cell(0, 0));
  EXPECT_TRUE(grid->EditorMode());
}

// ---------------------------------------------------------------------------------------------

TEST(GridPaint, RepaintsOnlyTheCellsThatChange) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  w.ShowActive();
  // A move repaints the old current cell and the new one, while setting the same cell repaints
  // just that cell.
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCurrentCell(3, 4); }),
            (std::map<Cell, int>{{{0, 0}, 1}, {{3, 4}, 1}}));
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCurrentCell(3, 4); }),
            (std::map<Cell, int>{{{3, 4}, 1}}));
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCol(3); }), (std::map<Cell, int>{}));
  // SetCol keeps the row, so the move from (3, 4) repaints (3, 4) and (9, 4).
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCol(9); }),
            (std::map<Cell, int>{{{3, 4}, 1}, {{9, 4}, 1}}));
  // The focus mark comes and goes with the focus: the current cell alone is repainted.
  EXPECT_EQ(w.PaintedAfter([&] { grid->setFocus(); }), (std::map<Cell, int>{{{9, 4}, 1}}));
  EXPECT_EQ(w.PaintedAfter([&] { w.other->setFocus(); }), (std::map<Cell, int>{{{9, 4}, 1}}));

  grid->OnSelectCell = [](TBCustomGrid*, int, int, bool& canSelect) { canSelect = false; };
  // A refused move repaints nothing, not even the current cell.
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCurrentCell(1, 1); }), (std::map<Cell, int>{}));
}

// A grid that fills its cells itself covers every pixel it has, so a changed cell is painted by
// the grid alone, not by the window beneath first; without its own fill the window shows through.
TEST(GridPaint, AChangedCellLeavesTheWindowBeneathAloneWhileTheGridFillsItsCells) {
  Window w;
  auto* filled = w.Add<TBDrawGrid>(4, 4);
  auto* bare = w.Add<TBDrawGrid>(4, 4);
  // Moved to x 200 so the two 4 × 4 grids, each 132 pixels wide, lie side by side without
  // overlapping.
  bare->move(200, 8);
  bare->SetDefaultDrawing(false);
  w.ShowActive();
  for (TBDrawGrid* grid : {filled, bare}) {
    SCOPED_TRACE(grid == filled ? "own fill" : "no fill");
    // Counts paint events of the window itself, to see whether it was painted beneath the grid's
    // changed cell.
    PaintCounter beneath;
    w.installEventFilter(&beneath);
    EXPECT_EQ(w.PaintedAfter([&] { grid->update(grid->CellRect(2, 2)); }),
              (std::map<Cell, int>{{{2, 2}, 1}}));
    EXPECT_EQ(beneath.paints, grid == filled ? 0 : 1);
    w.removeEventFilter(&beneath);
  }
}

TEST(GridPaint, WritingATextRepaintsThatCell) {
  Window w;
  auto* grid = w.Add<TBStringGrid>(4, 5, 30);
  w.ShowActive();
  EXPECT_EQ(w.PaintedAfter([&] { grid->SetCells(2, 1, QStringLiteral("x")); }),
            (std::map<Cell, int>{{{2, 1}, 1}}));
}

TEST(GridPaint, FillThenHandlerThenFocusMark) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>(3, 3);
  grid->SetColor(Qt::red);
  // The handler paints a green square in the middle of cell (1, 1) only.
  grid->OnDrawCell = [](TBCustomGrid*, int col, int row, const QRect& r, QPainter& p) {
    // Paints only the inner square, leaving an 8-pixel ring of the grid's red fill around it.
    if (col == 1 && row == 1) p.fillRect(r.adjusted(8, 8, -8, -8), Qt::green);
  };
  w.ShowActive();
  grid->SetCurrentCell(1, 1);
  w.other->setFocus();

  QImage image = GridPixels(grid);
  const QRect cell = grid->CellRect(1, 1);
  // The centre shows the handler's green, so the handler draws after the grid's fill.
  EXPECT_EQ(image.pixel(cell.center()), qRgb(0, 255, 0));
  // The current cell is filled with the grid's colour, never a highlight colour.
  EXPECT_EQ(image.pixel(cell.topLeft() + QPoint(3, 3)), qRgb(255, 0, 0));
  // Without the focus the corner pixel carries the red fill, with no mark over it.
  EXPECT_EQ(image.pixel(cell.topLeft()), qRgb(255, 0, 0)) << "focus mark without the focus";

  grid->setFocus();
  image = GridPixels(grid);
  int dots = 0;
  // Counts the columns where both the top and the bottom edge pixel belong to the mark; every
  // column of the cell must count.
  for (int x = cell.left(); x <= cell.right(); ++x) {
    dots += IsFocusDot(image.pixel(x, cell.top())) && IsFocusDot(image.pixel(x, cell.bottom()));
  }
  EXPECT_EQ(dots, cell.width()) << "dotted mark along the top and bottom edge";
  EXPECT_TRUE(IsFocusDot(image.pixel(cell.left(), cell.center().y())));
  // Neighbouring pixels along the edge differ, so the mark is dotted rather than a solid line.
  EXPECT_NE(image.pixel(cell.left(), cell.top()), image.pixel(cell.left() + 1, cell.top()));
  EXPECT_EQ(image.pixel(grid->CellRect(0, 0).topLeft()), qRgb(255, 0, 0)) << "other cells";

  // Without default drawing neither the fill nor the mark is the grid's.
  grid->SetDefaultDrawing(false);
  grid->OnDrawCell = [](TBCustomGrid*, int, int, const QRect& r, QPainter& p) {
    p.fillRect(r, Qt::blue);
  };
  image = GridPixels(grid);
  // The corner is the handler's blue: with default drawing off, no focus mark is drawn over it
  // even though the grid still has the focus.
  EXPECT_EQ(image.pixel(cell.topLeft()), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(cell.center()), qRgb(0, 0, 255));
}

TEST(GridPaint, SunkenFrameAndTextTwoPixelsIn) {
  Window w;
  auto* grid = w.Add<TBStringGrid>(2, 2, 40);
  // A white fill, so that any other pixel inside the cell counts as ink from the text.
  grid->SetColor(Qt::white);
  grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
  grid->SetCells(1, 1, QStringLiteral("HH"));
  const QImage image = GridPixels(grid);

  // The frame is darker above and left than below and right, and no cell pixel lies on it.
  EXPECT_LT(qGray(image.pixel(0, 40)), qGray(image.pixel(grid->width() - 1, 40)));
  // Pixel (2, 2) is already a white cell pixel, so the frame is at most 2 pixels wide.
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));

  const QRect cell = grid->CellRect(1, 1);
  QRect ink;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      // The union of single-pixel rects grows into the bounding box of the text.
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), cell.left() + 2);
  EXPECT_LE(ink.left(), cell.left() + 4);
  EXPECT_GE(ink.top(), cell.top() + 2);
  EXPECT_LE(ink.top(), cell.top() + 8) << "the text stands at the top, not centred";
}

// ---------------------------------------------------------------------------------------------

struct MouseCase {
  // One row of the mouse table: the press to make, the only cell that OnSelectCell allows (kAny
  // for every cell), and the current cell, editor mode and event log expected afterwards.
  const char* name;
  int options;
  Cell target;
  Qt::MouseButton button;
  Qt::KeyboardModifiers mods;
  bool doubleClick;
  Cell allowedOnly;
  Cell current;
  bool editorMode;
  std::vector<std::string> log;
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.name;
}

class GridMouse : public ::testing::TestWithParam<MouseCase> {};

// With kDefault a Shift press leaves the current cell, while with options 0 it moves it; the table
// relies on this difference.
constexpr int kDefault = TBCustomGrid::kDefaultOptions;
constexpr int kEdit = TBCustomGrid::goEditing;
const std::string kLeft = "down 1", kRight = "down 2", kMiddle = "down 4";

constexpr Qt::KeyboardModifiers kNone{}, kShift{Qt::ShiftModifier};
// Passed as allowedOnly, (-1, -1) makes Record allow every cell.
constexpr Cell kAny{-1, -1};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Grid, GridMouse, ::testing::Values(
  //        name                              options   target  button           mods    double allowed current editor log
  MouseCase{"LeftMoves",                      kDefault, {3, 4}, Qt::LeftButton,   kNone,  false, kAny,   {3, 4}, false, {"select 3,4", kLeft, "click"}},
  MouseCase{"LeftRefusedStillClicks",         kDefault, {3, 4}, Qt::LeftButton,   kNone,  false, {1, 1}, {1, 1}, false, {"select 3,4", kLeft, "click"}},
  MouseCase{"ShiftLeavesTheCurrentCell",      kDefault, {3, 4}, Qt::LeftButton,   kShift, false, kAny,   {1, 1}, false, {kLeft, "click"}},
  MouseCase{"ShiftWithoutRangeSelectMoves",   0,        {3, 4}, Qt::LeftButton,   kShift, false, kAny,   {3, 4}, false, {"select 3,4", kLeft, "click"}},
  MouseCase{"RightMovesNothing",              kDefault, {3, 4}, Qt::RightButton,  kNone,  false, kAny,   {1, 1}, false, {kRight}},
  MouseCase{"MiddleMovesNothing",             kDefault, {3, 4}, Qt::MiddleButton, kNone,  false, kAny,   {1, 1}, false, {kMiddle}},
  // The first press of a double click is an ordinary press; the second moves nothing.
  MouseCase{"DoubleLeft",                     kDefault, {3, 4}, Qt::LeftButton,   kNone,  true,  kAny,   {3, 4}, false, {"select 3,4", kLeft, "click", "dblclick", kLeft}},
  MouseCase{"DoubleRight",                    kDefault, {3, 4}, Qt::RightButton,  kNone,  true,  kAny,   {1, 1}, false, {kRight, kRight}},
  MouseCase{"EditingOtherCellClicksAtPress",  kEdit,    {3, 4}, Qt::LeftButton,   kNone,  false, kAny,   {3, 4}, false, {"select 3,4", "click", kLeft}},
  MouseCase{"EditingRefused",                 kEdit,    {3, 4}, Qt::LeftButton,   kNone,  false, {1, 1}, {1, 1}, false, {"select 3,4", "click", kLeft}},
  MouseCase{"EditingCurrentCellShowsEditor",  kEdit,    {1, 1}, Qt::LeftButton,   kNone,  false, kAny,   {1, 1}, true,  {"click", kLeft}},
  MouseCase{"EditingRight",                   kEdit,    {3, 4}, Qt::RightButton,  kNone,  false, kAny,   {1, 1}, false, {kRight}}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_P(GridMouse, PressesFocusTheGridThenMoveAsTheRulesSay) {
  const MouseCase& c = GetParam();
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  grid->SetTabStop(false);  // the mouse focuses also a grid outside the tab order
  // Set before the options, so even in the editing cases editor mode starts off and a press on (1,
  // 1) has to switch it on itself.
  grid->SetCurrentCell(1, 1);
  grid->SetOptions(c.options);
  std::vector<std::string> log;
  Record(grid, log, c.allowedOnly);
  w.ShowActive();
  // Focus starts on the button, so each case also checks that the press moves the focus to the
  // grid.
  w.other->setFocus();

  w.PressCell(grid, c.target.first, c.target.second, c.button, c.mods, c.doubleClick);

  EXPECT_TRUE(grid->hasFocus());
  // In the editing cases the click comes before the mouse-down event; in the others it comes
  // after.
  EXPECT_EQ(log, c.log);
  EXPECT_EQ(Current(grid), c.current);
  EXPECT_EQ(grid->EditorMode(), c.editorMode);
}

TEST(GridMouseFrame, APressOnTheFrameReachesNoHandler) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  std::vector<std::string> log;
  Record(grid, log);
  w.ShowActive();
  // x 1 lies in the left frame, which MouseToCell maps to no cell.
  for (auto button : {Qt::LeftButton, Qt::RightButton}) w.Press(grid, QPoint(1, 100), button);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(Current(grid), Cell(0, 0));
}

TEST(GridMouseFrame, ADisabledGridLetsPressesThroughToTheWidgetBeneath) {
  Window w;
  auto* beneath = new QPushButton(QStringLiteral("Add"), &w);
  beneath->setGeometry(0, 0, 200, 120);
  auto* strip = w.Add<TBDrawGrid>(3, 1);  // created later, so it lies above the button
  strip->SetBorder(TBCustomGrid::Border::None);
  // Lies inside the button's area of 200 × 120, so a press on cell (1, 0) is over the button.
  strip->setGeometry(20, 40, 96, 32);
  int buttonClicks = 0;
  QObject::connect(beneath, &QPushButton::clicked, [&] { ++buttonClicks; });
  std::vector<std::string> log;
  Record(strip, log);
  w.ShowActive();

  strip->setEnabled(false);
  // While disabled, the strip lets the press through to the button and raises none of its own
  // events.
  w.PressCell(strip, 1, 0);
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_THAT(log, IsEmpty());

  strip->setEnabled(true);
  w.PressCell(strip, 1, 0);
  // Once enabled, the strip takes the press itself, so the button's count stays at 1.
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_THAT(log, ElementsAre("select 1,0", "down 1", "click"));
}

TEST(GridKeys, NoKeyMovesTheCurrentCellAndUnswallowedKeysReachTheWindow) {
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  grid->SetCurrentCell(4, 4);
  std::vector<int> seen;
  // `key` is passed by reference; setting it to 0 swallows the key.
  grid->OnKeyDown = [&](TBCustomGrid* sender, int& key, Qt::KeyboardModifiers) {
    EXPECT_EQ(sender, grid);
    seen.push_back(key);
    if (key == Qt::Key_Z) key = 0;
  };
  w.ShowActive();
  grid->setFocus();
  const std::vector<int> keys = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,
                                 Qt::Key_Right,  Qt::Key_Home,     Qt::Key_End,
                                 Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return};
  // Key moves are off unless switched on, so arrows and paging keys leave the current cell at (4,
  // 4).
  for (int key : keys) QTest::keyClick(grid, Qt::Key(key));
  QTest::keyClick(grid, Qt::Key_Z);
  EXPECT_EQ(Current(grid), Cell(4, 4));
  std::vector<int> all = keys;
  all.push_back(Qt::Key_Z);
  EXPECT_EQ(seen, all);
  // Z, swallowed by the handler, is the only key that does not reach the window.
  EXPECT_EQ(w.keysReached, keys);

  // Tab leaves a tab-stop grid for the next control instead of moving between cells.
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(Current(grid), Cell(4, 4));
  // The grid keeps its default tab stop here, so Tab moves the focus on to the next control.
  EXPECT_FALSE(grid->hasFocus());
}

// Switched on, the keys move the current cell as a focusing does; keys the handler swallows,
// keys with Ctrl or Alt, and other keys move nothing.
TEST(GridKeys, KeyMovesWhenSwitchedOn) {
  struct Case {
    Cell from;
    int key;
    Qt::KeyboardModifiers mods;
    Cell to;
    bool reachesWindow;
  };
  const Qt::KeyboardModifiers none{}, ctrl{Qt::ControlModifier}, shift{Qt::ShiftModifier};
  // clang-format off
  const Case cases[] = {
    {{4, 4}, Qt::Key_Left,     none,  {3, 4}, false},
    {{4, 4}, Qt::Key_Right,    none,  {5, 4}, false},
    {{4, 4}, Qt::Key_Up,       none,  {4, 3}, false},
    {{4, 4}, Qt::Key_Down,     none,  {4, 5}, false},
    {{4, 4}, Qt::Key_Home,     none,  {0, 4}, false},
    {{4, 4}, Qt::Key_End,      none,  {9, 4}, false},
    {{4, 4}, Qt::Key_PageUp,   none,  {4, 0}, false},
    {{4, 4}, Qt::Key_PageDown, none,  {4, 9}, false},
    {{4, 4}, Qt::Key_Right,    shift, {5, 4}, false},
    {{0, 0}, Qt::Key_Left,     none,  {0, 0}, false},  // the edge holds the key too
    {{9, 9}, Qt::Key_Down,     none,  {9, 9}, false},
    {{4, 4}, Qt::Key_Left,     ctrl,  {4, 4}, true},
    {{4, 4}, Qt::Key_Z,        none,  {4, 4}, true},
    {{4, 4}, Qt::Key_Space,    none,  {4, 4}, true},
  };
  // clang-format on
  Window w;
  auto* grid = w.Add<TBDrawGrid>();
  grid->SetKeyMoves(true);
  std::vector<std::string> log;
  Record(grid, log);
  w.ShowActive();
  grid->setFocus();
  for (const Case& c : cases) {
    // Names the key and its modifiers in failure messages.
    SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
    // Set before the log is cleared, so this move's own select and click are left out of it.
    grid->SetCurrentCell(c.from.first, c.from.second);
    w.keysReached.clear();
    log.clear();
    QTest::keyClick(grid, Qt::Key(c.key), c.mods);
    EXPECT_EQ(Current(grid), c.to);
    // QTest also presses the modifier keys, which reach the window on their own.
    const bool reached =
        std::find(w.keysReached.begin(), w.keysReached.end(), c.key) != w.keysReached.end();
    EXPECT_EQ(reached, c.reachesWindow);
    if (c.to != c.from) {
      const std::string select =
          "select " + std::to_string(c.to.first) + "," + std::to_string(c.to.second);
      EXPECT_THAT(log, ElementsAre(select, "click"));
    } else {
      EXPECT_THAT(log, IsEmpty());
    }
  }

  // A refused cell stays unentered; a swallowed key moves nothing.
  grid->SetCurrentCell(4, 4);
  // Column 5 is refused, so Right from (4, 4) is asked and then stays put.
  grid->OnSelectCell = [](TBCustomGrid*, int col, int, bool& canSelect) { canSelect = col != 5; };
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(Current(grid), Cell(4, 4));
  grid->OnKeyDown = [](TBCustomGrid*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Left) key = 0;
  };
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(Current(grid), Cell(4, 4));
}

// ---------------------------------------------------------------------------------------------

class GridEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    grid = w.Add<TBStringGrid>(4, 6, 30);
    grid->SetTabStop(false);
    grid->SetColor(QColor(255, 255, 225));
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 4; ++col) {
        // Each text names its place, so "c1r2" is column 1, row 2.
        grid->SetCells(col, row, QStringLiteral("c%1r%2").arg(col).arg(row));
      }
    }
    // goSelectEdit makes the editor select its whole text whenever it opens, as the first test
    // checks.
    grid->SetOptions(TBCustomGrid::goEditing | TBCustomGrid::goSelectEdit);
    editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    w.ShowActive();
  }

  // The editor is a child that is shown and hidden, so its visibility tells whether it is open.
  bool Open() const { return editor->isVisible(); }

  Window w;
  TBStringGrid* grid = nullptr;
  QLineEdit* editor = nullptr;
};

TEST_F(GridEditor, OpensOverTheCurrentCellWithItsTextSelectedAndWritesThrough) {
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(editor->hasFocus());
  // The editor covers exactly the current cell's rect.
  EXPECT_EQ(editor->geometry(), grid->CellRect(1, 2));
  EXPECT_EQ(editor->text(), QStringLiteral("c1r2"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("c1r2"));

  QTest::keyClicks(editor, QStringLiteral("A"));
  // Typing writes through on every keystroke, and the first key replaces the selected text.
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("A"));
  QTest::keyClicks(editor, QStringLiteral("nna"));
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("Anna"));
  EXPECT_EQ(editor->cursorPosition(), 4) << "typing does not reload the editor";

  // Writing the current cell reloads the editor; writing another cell leaves it.
  grid->SetCells(2, 2, QStringLiteral("other"));
  // Writing another cell leaves the editor's text alone.
  EXPECT_EQ(editor->text(), QStringLiteral("Anna"));
  grid->SetCells(1, 2, QStringLiteral("Boris"));
  EXPECT_EQ(editor->text(), QStringLiteral("Boris"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("Boris"));
}

TEST_F(GridEditor, WithoutSelectEditNothingIsSelected) {
  grid->SetOptions(TBCustomGrid::goEditing);
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(editor->hasSelectedText());
  // The cursor stands at the end, 4 characters in, with nothing selected.
  EXPECT_EQ(editor->cursorPosition(), 4);
  editor->selectAll();
  grid->SetEditorMode(true);
  // Switching editor mode on while it is already on does not select, and it clears a selection
  // made by hand.
  EXPECT_FALSE(editor->hasSelectedText());
}

TEST_F(GridEditor, ShowsOnlyWhileTheGridHasTheFocusAndIsEnabled) {
  grid->SetCurrentCell(1, 2);
  EXPECT_TRUE(grid->EditorMode());
  // Editor mode is on from setting the cell in an editing grid, but the editor shows only while
  // the grid has the focus.
  EXPECT_FALSE(Open()) << "the grid does not have the focus yet";
  grid->setFocus();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(editor->hasFocus());

  w.other->setFocus();
  EXPECT_FALSE(Open());
  // Losing the focus hides the editor but keeps editor mode on, so the editor comes back with the
  // focus.
  EXPECT_TRUE(grid->EditorMode());
  grid->setFocus();
  EXPECT_TRUE(Open());

  grid->SetEditorMode(false);
  EXPECT_FALSE(Open());
  // Switching editor mode off hands the focus back to the grid.
  EXPECT_TRUE(grid->hasFocus());
  grid->SetEditorMode(true);
  EXPECT_TRUE(Open());
  // Reopening selects the text again.
  EXPECT_EQ(editor->selectedText(), QStringLiteral("c1r2"));

  grid->setEnabled(false);
  EXPECT_FALSE(Open());
}

TEST_F(GridEditor, FocusMarkIsLeftToAnOpenEditor) {
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  ASSERT_TRUE(Open());
  const QRect cell = grid->CellRect(1, 2);
  // GridPixels renders without the editor, so a mark drawn beneath the open editor would show
  // here; it must not be drawn.
  EXPECT_FALSE(IsFocusDot(GridPixels(grid).pixel(cell.topLeft())));
  grid->SetEditorMode(false);
  EXPECT_TRUE(IsFocusDot(GridPixels(grid).pixel(cell.topLeft())));
}

TEST_F(GridEditor, StaysOnTheOnlyCellThatMayBeSelected) {
  std::vector<std::string> log;
  Record(grid, log, {1, 5});
  grid->setFocus();
  grid->SetCurrentCell(1, 5);
  log.clear();

  grid->SetCurrentCell(3, 3);  // refused: editor mode stays on, the editor stays open
  EXPECT_EQ(Current(grid), Cell(1, 5));
  EXPECT_TRUE(Open());
  EXPECT_EQ(editor->geometry(), grid->CellRect(1, 5));

  // A press on another cell is refused too, and the arrow and paging keys that follow go to the
  // editor without moving the cell.
  w.PressCell(grid, 0, 0);
  for (auto key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home}) {
    QTest::keyClick(editor, key);
  }
  EXPECT_EQ(Current(grid), Cell(1, 5));
  EXPECT_TRUE(Open());
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->geometry(), grid->CellRect(1, 5));
  // The press raises select and click before its mouse-down event, in the order editing grids use;
  // the keys add no entries.
  EXPECT_THAT(log, ElementsAre("select 3,3", "click", "select 0,0", "click", "down 1"));
}

TEST_F(GridEditor, KeysGoToOnKeyDownOnceAndMayBeSwallowed) {
  // Without goSelectEdit the text is not selected, so typed keys are appended at the end instead
  // of replacing it.
  grid->SetOptions(TBCustomGrid::goEditing);
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  std::vector<int> seen;
  grid->OnKeyDown = [&](TBCustomGrid* sender, int& key, Qt::KeyboardModifiers) {
    EXPECT_EQ(sender, grid);
    seen.push_back(key);
    if (key == Qt::Key_X) key = 0;
  };
  QTest::keyClicks(editor, QStringLiteral("yx"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_THAT(seen, ElementsAre(Qt::Key_Y, Qt::Key_X, Qt::Key_Return, Qt::Key_Escape));
  // x was swallowed, so only y reached the editor.
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("c1r2y"));
  // What neither the handler nor the editor uses goes on to the window, once.
  EXPECT_THAT(w.keysReached, ElementsAre(Qt::Key_Return, Qt::Key_Escape));
}

TEST_F(GridEditor, AHandlerMayCloseTheEditorOnEnter) {
  grid->setFocus();
  grid->SetCurrentCell(1, 2);
  int enters = 0;
  grid->OnKeyDown = [&](TBCustomGrid*, int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return) return;
    ++enters;
    // The handler disables the grid and moves the focus, which closes the editor in the middle of
    // the key.
    grid->setEnabled(false);
    w.other->setFocus();
  };
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(enters, 1);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(w.other->hasFocus());
  // After the handler has closed the editor, the key does not travel on to the window.
  EXPECT_THAT(w.keysReached, IsEmpty());
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("c1r2"));
}

// A window's show handler focuses the grid and switches editor mode on before the window is up.
TEST(GridEditorShow, OpensWhenTheWindowComesUpAndTabLeavesForTheNextControl) {
  Window w;
  auto* grid = w.Add<TBStringGrid>(4, 6, 30);
  grid->SetTabStop(false);
  auto* next = new QPushButton(QStringLiteral("next"), &w);
  QWidget::setTabOrder(grid, next);
  grid->SetOptions(TBCustomGrid::goEditing | TBCustomGrid::goSelectEdit);
  grid->SetCells(1, 3, QStringLiteral("Anna"));
  // Focus, current cell and editor mode are all set before the window shows, as a show handler
  // would set them.
  grid->setFocus();
  grid->SetCurrentCell(1, 3);
  grid->SetEditorMode(true);
  w.ShowActive();

  QLineEdit* editor = grid->InplaceEditor();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->selectedText(), QStringLiteral("Anna"));
  // Tab from the editor follows the grid's tab order to `next` and closes the editor.
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_FALSE(editor->isVisible());
  grid->SetTabStop(true);
  grid->setFocus();
  QTest::keyClick(editor, Qt::Key_Backtab);
  EXPECT_TRUE(w.other->hasFocus()) << "back past the grid itself";
}

TEST(GridCells, TextsByIndex) {
  TBStringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCells(1, 1, QStringLiteral("a"));
  grid.SetCells(5, 7, QStringLiteral("kept"));  // beyond the grid: kept for when it grows
  EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a"));
  // A cell that was never written reads as an empty string.
  EXPECT_EQ(grid.Cells(0, 1), QString());
  EXPECT_EQ(grid.Cells(5, 7), QStringLiteral("kept"));
  // Negative indices throw, while indices beyond the grid's counts are accepted.
  EXPECT_THROW(grid.SetCells(-1, 0, QString()), std::out_of_range);
  EXPECT_THROW(grid.Cells(0, -1), std::out_of_range);
}

}  // namespace
