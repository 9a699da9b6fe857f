#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ImageList.h"
#include "UiKit.h"
#include "bgrids.h"
#include "pview.h"

namespace {

constexpr int kPictures = 28;

// Picture i of the test strip: transparent but for a 16 x 16 block at (8, 8) in a colour of its
// own, so a grab tells which picture was drawn, where, and that the cell colour shows around it.
QColor PictureColor(int index) {
  return QColor(9 * index, 250 - 7 * index, 40 + 5 * index);
}

std::unique_ptr<tav::ui::TImageList> MakeStrip(const QTemporaryDir& dir) {
  QImage strip(32 * kPictures, 32, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  for (int i = 0; i < kPictures; ++i) p.fillRect(32 * i + 8, 8, 16, 16, PictureColor(i));
  p.end();
  const QString path = dir.filePath(QStringLiteral("paints.png"));
  EXPECT_TRUE(strip.save(path));
  return std::make_unique<tav::ui::TImageList>(path, 32, 32);
}

// The window with the picture offset the main window lends it. Open() and the two ways of closing
// follow the main window's menu command: hand the window the style, show it, let the player act,
// close it, and take the style it hands back.
class DialogsPiecesView : public ::testing::Test {
 protected:
  DialogsPiecesView() : paints(MakeStrip(dir)), view(*paints) {
    view.ImageOffset = [this] { return imageOffset; };
  }

  void Open() {
    view.SetStyle(style);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  void CloseBox() {
    view.close();
    TakeOver();
  }
  void PressOK() {
    QTest::mouseClick(view.btOK, Qt::LeftButton);
    TakeOver();
  }
  void TakeOver() {
    ASSERT_FALSE(view.isVisible());
    style = view.Style();
  }

  QRadioButton* Checked() const {
    for (QRadioButton* b : {view.rbPV1, view.rbPV2, view.rbPV3})
      if (b->isChecked()) return b;
    return nullptr;
  }
  QRadioButton* Button(int style) const {
    return style == 0 ? view.rbPV1 : style == 1 ? view.rbPV2 : view.rbPV3;
  }

  QTemporaryDir dir;
  std::unique_ptr<tav::ui::TImageList> paints;
  int style = 0;
  int imageOffset = 0;
  TfmPiecesView view;
};

TEST_F(DialogsPiecesView, LayoutMatchesTheWindowsDesign) {
  EXPECT_EQ(view.objectName(), QStringLiteral("fmPiecesView"));
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Вид фигур"));
  EXPECT_EQ(view.size(), QSize(323, 178));
  EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "fixed size";
  EXPECT_EQ(view.pos(), QPoint(171, 286));
  EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(view.windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(view.font().pixelSize(), 11);

  struct Expected {
    QWidget* widget;
    const char* name;
    QRect geometry;
  };
  const Expected controls[] = {
      {view.btOK, "btOK", {120, 144, 75, 25}}, {view.rbPV1, "rbPV1", {16, 24, 25, 33}},
      {view.rbPV2, "rbPV2", {16, 56, 25, 33}}, {view.rbPV3, "rbPV3", {16, 88, 25, 33}},
      {view.dgPV, "dgPV", {40, 24, 258, 98}},
  };
  EXPECT_EQ(tav::ui::HelpContextOf(&view), 5);
  for (const Expected& c : controls) {
    ASSERT_NE(c.widget, nullptr) << c.name;
    EXPECT_EQ(view.findChild<QWidget*>(QString::fromLatin1(c.name)), c.widget) << c.name;
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
    EXPECT_EQ(tav::ui::HelpContextOf(c.widget), 5) << c.name;
  }
  EXPECT_EQ(view.btOK->text(), QStringLiteral("OK"));
  for (QRadioButton* b : {view.rbPV1, view.rbPV2, view.rbPV3}) EXPECT_TRUE(b->text().isEmpty());
  EXPECT_EQ(Checked(), view.rbPV1);

  // OK first in the tab order, the style buttons next; the preview takes the focus by mouse only.
  EXPECT_EQ(view.nextInFocusChain(), view.btOK);
  EXPECT_EQ(view.btOK->nextInFocusChain(), view.rbPV1);
  EXPECT_FALSE(view.dgPV->TabStop());

  TBDrawGrid* grid = view.dgPV;
  EXPECT_EQ(grid->ColCount(), 8);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->DefaultColWidth(), 32);
  EXPECT_EQ(grid->DefaultRowHeight(), 32);
  EXPECT_EQ(grid->BorderStyle(), TBCustomGrid::Border::None);
  EXPECT_EQ(grid->Color(), view.palette().color(QPalette::Button));
  EXPECT_TRUE(grid->DefaultDrawing());
  EXPECT_EQ(grid->Options(), TBCustomGrid::kDefaultOptions);
}

// Showing checks the button of the style handed in, whatever the previous showing left checked;
// closing without a choice hands the same style back.
TEST_F(DialogsPiecesView, ShowingAndClosingWithoutAChoice) {
  for (const int previous : {0, 1, 2}) {
    for (const int given : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "style " << previous << " then " << given);
      style = previous;
      Open();
      CloseBox();
      ASSERT_EQ(Checked(), Button(previous));

      style = given;
      Open();
      EXPECT_EQ(Checked(), Button(given));
      EXPECT_EQ(view.focusWidget(), view.btOK);
      given == 1 ? PressOK() : CloseBox();
      EXPECT_EQ(style, given);
    }
  }
}

// A style that does not exist is the first one.
TEST_F(DialogsPiecesView, AStyleThatDoesNotExistIsTheFirst) {
  for (const int given : {3, -1}) {
    style = given;
    Open();
    EXPECT_EQ(Checked(), view.rbPV1);
    CloseBox();
    EXPECT_EQ(style, 0);
  }
}

// A press anywhere on a style button chooses its style, passes the focus on to OK, and the style
// holds however the window is closed.
TEST_F(DialogsPiecesView, PressingAStyleButtonChoosesItsStyle) {
  for (bool byCloseBox : {true, false}) {
    for (int chosen : {2, 0, 1}) {
      SCOPED_TRACE(testing::Message() << "style " << chosen << (byCloseBox ? " close box" : " OK"));
      style = (chosen + 1) % 3;
      Open();
      QTest::mouseClick(Button(chosen), Qt::LeftButton, {}, QPoint(22, 30));
      EXPECT_EQ(view.Style(), chosen);
      EXPECT_EQ(Checked(), Button(chosen));
      EXPECT_EQ(view.focusWidget(), view.btOK);
      byCloseBox ? CloseBox() : PressOK();
      EXPECT_EQ(style, chosen);
    }
  }
}

// Pressing the button that is checked already is no choice: the style stays and the focus stays
// on the button.
TEST_F(DialogsPiecesView, PressingTheCheckedButtonChoosesNothing) {
  style = 1;
  Open();
  ASSERT_EQ(Checked(), view.rbPV2);
  QTest::mouseClick(view.rbPV2, Qt::LeftButton);
  EXPECT_EQ(view.Style(), 1);
  EXPECT_TRUE(view.rbPV2->isChecked());
  EXPECT_EQ(view.focusWidget(), view.rbPV2);
  CloseBox();
  EXPECT_EQ(style, 1);
}

// Any mouse button anywhere in a preview row chooses that row's style; the 2 px below the last
// row and right of the last column are no row and change nothing.
TEST_F(DialogsPiecesView, PressingThePreviewChoosesTheRowsStyle) {
  struct Case {
    QPoint at;
    Qt::MouseButton button;
    int before;
    int after;  // the style handed back
  };
  const Case cases[] = {
      {{5, 40}, Qt::RightButton, 0, 1},  {{250, 63}, Qt::LeftButton, 2, 1},
      {{0, 64}, Qt::MiddleButton, 0, 2}, {{128, 0}, Qt::LeftButton, 2, 0},
      {{100, 96}, Qt::LeftButton, 2, 2}, {{256, 40}, Qt::RightButton, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.at.x() << ", " << c.at.y());
    style = c.before;
    Open();
    QTest::mousePress(view.dgPV, c.button, {}, c.at);
    QTest::mouseRelease(view.dgPV, c.button, {}, c.at);
    EXPECT_EQ(view.Style(), c.after);
    EXPECT_EQ(Checked(), Button(c.after));
    if (c.after != c.before) {
      EXPECT_EQ(view.focusWidget(), view.btOK);
    }
    CloseBox();
    EXPECT_EQ(style, c.after);
  }
}

// Cell (c, r) shows picture c + 8 r + 4 at the cell's corner plus the field's picture offset,
// with the preview's colour around it; a scaled preview is cut into cells the same way.
TEST_F(DialogsPiecesView, PreviewDrawsEachStylesPiecesInItsRow) {
  struct Case {
    QSize preview;
    int cell;
    int offset;
  };
  const Case cases[] = {{{258, 98}, 32, 0}, {{324, 122}, 40, 4}, {{238, 88}, 29, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cells of " << c.cell << " offset " << c.offset);
    view.dgPV->resize(c.preview);
    view.FormCreate();
    ASSERT_EQ(view.dgPV->DefaultColWidth(), c.cell);
    ASSERT_EQ(view.dgPV->DefaultRowHeight(), c.cell);
    imageOffset = c.offset;

    const QImage shot = view.dgPV->grab().toImage();
    const QColor fill = view.dgPV->Color();
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 8; ++col) {
        SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
        const QPoint block(col * c.cell + 8 + c.offset, row * c.cell + 8 + c.offset);
        EXPECT_EQ(shot.pixelColor(block), PictureColor(col + 8 * row + 4));
        EXPECT_EQ(shot.pixelColor(block + QPoint(15, 15)), PictureColor(col + 8 * row + 4));
        EXPECT_EQ(shot.pixelColor(block - QPoint(1, 1)), fill);
        EXPECT_EQ(shot.pixelColor(block + QPoint(16, 16)), fill);
      }
    }
  }
}

}  // namespace
