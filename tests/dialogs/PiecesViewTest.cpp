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

// The window together with the two values the main window lends it. Open() and the two ways of
// closing follow the main window's menu command: show, let the player act, close, and take
// Tag * 8 as the new style offset.
class DialogsPiecesView : public ::testing::Test {
 protected:
  DialogsPiecesView() : paints(MakeStrip(dir)), view(*paints) {
    view.StyleOffset = [this] { return styleOffset; };
    view.ImageOffset = [this] { return imageOffset; };
  }

  void Open() {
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
    styleOffset = view.Tag * 8;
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
  int styleOffset = 0;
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
  EXPECT_EQ(view.Tag, 1);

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

// Showing takes the style from the stored offset, dividing toward zero. A style without a button
// checks none, so the button checked at the previous showing stays checked. Closing without a
// choice hands back Tag * 8, which is the stored offset only when it was a multiple of 8.
TEST_F(DialogsPiecesView, ShowingAndClosingWithoutAChoice) {
  struct Case {
    int previousStyle;
    int stored;
    int tag;
    int checkedStyle;
    int offsetAfter;
  };
  const Case cases[] = {
      {2, 0, 0, 0, 0},    {0, 8, 1, 1, 8},   {1, 16, 2, 2, 16},
      {2, 5, 0, 0, 0},    {2, 23, 2, 2, 16}, {1, 24, 3, 1, 24},
      {2, -8, -1, 2, -8}, {1, -7, 0, 0, 0},  {0, -9, -1, 0, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored offset " << c.stored);
    styleOffset = 8 * c.previousStyle;
    Open();
    CloseBox();
    ASSERT_EQ(Checked(), Button(c.previousStyle));

    styleOffset = c.stored;
    Open();
    EXPECT_EQ(view.Tag, c.tag);
    EXPECT_EQ(Checked(), Button(c.checkedStyle));
    CloseBox();
    EXPECT_EQ(styleOffset, c.offsetAfter);
  }
}

TEST_F(DialogsPiecesView, ShowingTheOtherStyleChecksItsButtonAndFocusesOK) {
  styleOffset = 16;
  Open();
  EXPECT_EQ(Checked(), view.rbPV3);
  EXPECT_EQ(view.focusWidget(), view.btOK);
  PressOK();
  EXPECT_EQ(styleOffset, 16);
}

// A press anywhere on a style button chooses its style, passes the focus on to OK, and the style
// holds however the window is closed.
TEST_F(DialogsPiecesView, PressingAStyleButtonChoosesItsStyle) {
  for (bool byCloseBox : {true, false}) {
    for (int style : {2, 0, 1}) {
      SCOPED_TRACE(testing::Message() << "style " << style << (byCloseBox ? " close box" : " OK"));
      Open();
      QTest::mouseClick(Button(style), Qt::LeftButton, {}, QPoint(22, 30));
      EXPECT_EQ(view.Tag, style);
      EXPECT_EQ(Checked(), Button(style));
      EXPECT_EQ(view.focusWidget(), view.btOK);
      byCloseBox ? CloseBox() : PressOK();
      EXPECT_EQ(styleOffset, 8 * style);
    }
  }
}

// An offset of 24 shows style 3 with style 0's button still checked; pressing that button is no
// choice: Tag stays, the focus stays on the button and the odd offset survives.
TEST_F(DialogsPiecesView, PressingTheCheckedButtonChoosesNothing) {
  styleOffset = 24;
  Open();
  ASSERT_EQ(Checked(), view.rbPV1);
  QTest::mouseClick(view.rbPV1, Qt::LeftButton);
  EXPECT_EQ(view.Tag, 3);
  EXPECT_TRUE(view.rbPV1->isChecked());
  EXPECT_EQ(view.focusWidget(), view.rbPV1);
  CloseBox();
  EXPECT_EQ(styleOffset, 24);
}

// Any mouse button anywhere in a preview row chooses that row's style; the 2 px below the last
// row and right of the last column are no row and change nothing.
TEST_F(DialogsPiecesView, PressingThePreviewChoosesTheRowsStyle) {
  struct Case {
    QPoint at;
    Qt::MouseButton button;
    int tag;
  };
  const Case cases[] = {
      {{5, 40}, Qt::RightButton, 1},  {{250, 63}, Qt::LeftButton, 1},
      {{0, 64}, Qt::MiddleButton, 2}, {{128, 0}, Qt::LeftButton, 0},
      {{100, 96}, Qt::LeftButton, 3}, {{256, 40}, Qt::RightButton, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.at.x() << ", " << c.at.y());
    styleOffset = 24;
    Open();
    const QRadioButton* before = Checked();
    QTest::mousePress(view.dgPV, c.button, {}, c.at);
    QTest::mouseRelease(view.dgPV, c.button, {}, c.at);
    EXPECT_EQ(view.Tag, c.tag);
    if (c.tag == 3) {
      EXPECT_EQ(Checked(), before);
    } else {
      EXPECT_EQ(Checked(), Button(c.tag));
      EXPECT_EQ(view.focusWidget(), view.btOK);
    }
    CloseBox();
    EXPECT_EQ(styleOffset, 8 * c.tag);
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
