// The selected piece is marked on the field, in every piece style and on both cell colours, and
// the mark goes when the selection goes.

#include <QImage>
#include <QScreen>

#include "MainWindowFixture.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

const QRgb kFrame = qRgb(0, 56, 200);
const QRgb kGround = qRgb(168, 204, 255);

class SelectionMark : public MainWindowFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The field as it stands on the screen once the pending repaints are done: what the cells that
  // were marked for repainting show, beside what the others kept.
  QImage Field() const {
    QCoreApplication::processEvents();
    const QPoint at = form->dgField->mapTo(form.get(), QPoint(0, 0));
    const QSize size = form->dgField->size();
    return form->screen()
        ->grabWindow(form->winId(), at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // The pixels of the two rings inside a cell's outer edge, where the mark's frame lies.
  static std::vector<QRgb> FrameRing(const QImage& image, const QRect& cell) {
    std::vector<QRgb> ring;
    for (int inset = 1; inset <= 2; ++inset) {
      const QRect r = cell.adjusted(inset, inset, -inset, -inset);
      for (int x = r.left(); x <= r.right(); ++x) {
        ring.push_back(image.pixel(x, r.top()));
        ring.push_back(image.pixel(x, r.bottom()));
      }
      for (int y = r.top() + 1; y < r.bottom(); ++y) {
        ring.push_back(image.pixel(r.left(), y));
        ring.push_back(image.pixel(r.right(), y));
      }
    }
    return ring;
  }

  static int Count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }

  // Marked: the whole frame, and the light blue ground around the piece.
  bool Marked(const QImage& image, int col, int row) const {
    const QRect cell = form->dgField->CellRect(col, row);
    for (const QRgb pixel : FrameRing(image, cell))
      if (pixel != kFrame) return false;
    return Count(image, cell, kGround) >= 100;
  }

  int MarkPixels(const QImage& image) const {
    return Count(image, image.rect(), kFrame) + Count(image, image.rect(), kGround);
  }
};

INSTANTIATE_TEST_SUITE_P(EveryStyle, SelectionMark, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Style" + std::to_string(info.param); });

TEST_P(SelectionMark, MarksTheSelectedPieceOnEitherColourAndGoesWithTheSelection) {
  settings->setValue("PV", 8 * GetParam());
  TForm1& f = Open();
  ASSERT_EQ(f.StyleOffset(), 8 * GetParam());
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  Rules().SetCell({0, 0}, cell::LightRook);   // a light cell
  Rules().SetCell({3, 0}, cell::DarkKnight);  // a dark cell
  Rules().SetCell({5, 5}, cell::LightQueen);
  EXPECT_EQ(MarkPixels(Field()), 0) << "nothing selected, nothing marked";

  Press(0, 0);
  QImage image = Field();
  EXPECT_TRUE(Marked(image, 0, 0));
  EXPECT_FALSE(Marked(image, 3, 0));
  // The focus mark still runs along the current cell's outer edge.
  const QRect current = f.dgField->CellRect(0, 0);
  EXPECT_TRUE(image.pixel(current.topLeft()) == qRgb(0, 0, 0) ||
              image.pixel(current.topLeft()) == qRgb(255, 255, 255));

  Press(3, 0);
  image = Field();
  EXPECT_FALSE(Marked(image, 0, 0));
  EXPECT_EQ(QColor(image.pixel(f.dgField->CellRect(0, 0).topLeft() + QPoint(2, 2))),
            QColor(192, 192, 192))
      << "the light cell's own ground is back";
  EXPECT_TRUE(Marked(image, 3, 0));

  // A move the knight cannot make drops the selection, and the mark with it.
  Press(3, 5);
  EXPECT_FALSE(Rules().FSelected());
  EXPECT_EQ(MarkPixels(Field()), 0);

  // The same from the keyboard, where the cursor has left the marked cell long before.
  Press(3, 0);
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                            Qt::Key_Right, Qt::Key_Right})
    QTest::keyClick(f.dgField, key);
  Field();
  QTest::keyClick(f.dgField, Qt::Key_Space);  // the queen at (5, 5)
  image = Field();
  EXPECT_FALSE(Marked(image, 3, 0));
  EXPECT_TRUE(Marked(image, 5, 5));
  for (const Qt::Key key :
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left})
    QTest::keyClick(f.dgField, key);
  Field();
  QTest::keyClick(f.dgField, Qt::Key_Return);  // (1, 7): no queen's move
  EXPECT_FALSE(Rules().FSelected());
  EXPECT_EQ(MarkPixels(Field()), 0);

  // The mark follows a legal move; it goes when the game ends.
  Press(5, 5);
  Press(5, 8);
  image = Field();
  EXPECT_TRUE(Marked(image, 5, 8));
  EXPECT_EQ(Count(image, image.rect(), kFrame), Count(image, f.dgField->CellRect(5, 8), kFrame));
  QTest::mouseClick(f.btStartStop, Qt::LeftButton);
  EXPECT_EQ(MarkPixels(Field()), 0);
}

// A line takes the selected piece away; the selection stays on its cell, but there is no piece to
// mark or to read as selected there, during the explosion or after it.
using LineTakesTheSelection = SelectionMark;

TEST_F(LineTakesTheSelection, NoMarkAndNoSelectedWordOnTheEmptiedCell) {
  TForm1& f = Open();
  f.tbRandom->trigger();
  StartOnEmptyBoard();
  for (int row = 1; row <= 4; ++row) Rules().SetCell({4, row}, cell::DarkKnight);
  Rules().SetCell({2, 1}, cell::DarkKnight);
  Press(2, 1);
  Press(4, 0);  // a knight's jump that completes the column E10 to E6
  ASSERT_TRUE(Rules().FSelected());
  ASSERT_EQ(Rules().FSelCol(), 4);
  EXPECT_FALSE(IsPiece(Rules().At({4, 0}))) << "the explosion has begun";
  EXPECT_EQ(MarkPixels(Field()), 0);
  EXPECT_EQ(f.dgField->CellText(4, 0), QStringLiteral("взрыв, E10"));
  for (int tick = 0; tick < 10 && Rules().At({4, 0}) != cell::Empty; ++tick)
    QMetaObject::invokeMethod(&f.Timer, "timeout");
  ASSERT_EQ(Rules().At({4, 0}), cell::Empty);
  EXPECT_TRUE(Rules().FSelected());
  EXPECT_EQ(MarkPixels(Field()), 0);
  EXPECT_EQ(f.dgField->CellText(4, 0), QStringLiteral("пусто, E10"));
}

}  // namespace
}  // namespace tav
