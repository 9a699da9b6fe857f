// The picture strips on screens of every scale: the double-size pictures where the screen has
// more than one device pixel to the program's pixel, drawn without stairs at fractional scales;
// a strip read only when a picture of it is first asked for.

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdlib>

#include "ImageList.h"

namespace {

constexpr int kSize = 8;

// A strip of two pictures: the ordinary one plain blue, the double-size one in one-pixel black
// and white stripes, so a drawing tells which was used and how it was scaled.
QImage OrdinaryStrip() {
  QImage strip(2 * kSize, kSize, QImage::Format_ARGB32);
  strip.fill(Qt::blue);
  return strip;
}

QImage DoubleStrip() {
  QImage strip(4 * kSize, 2 * kSize, QImage::Format_ARGB32);
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) strip.setPixel(x, y, x % 2 ? 0xff000000 : 0xffffffff);
  return strip;
}

QImage Drawn(const tav::ui::TImageList& list, qreal ratio) {
  const int side = qRound(kSize * ratio);
  QImage device(side, side, QImage::Format_ARGB32_Premultiplied);
  device.setDevicePixelRatio(ratio);
  device.fill(Qt::transparent);
  QPainter p(&device);
  list.Draw(p, 0, 0, 1);
  p.end();
  return device.convertToFormat(QImage::Format_ARGB32);
}

int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

TEST(ImageList, EachScaleDrawsThePictureMadeForIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("strip.png"));
  ASSERT_TRUE(OrdinaryStrip().save(path));
  ASSERT_TRUE(DoubleStrip().save(dir.filePath(QStringLiteral("strip@2x.png"))));
  const tav::ui::TImageList list(path, kSize, kSize);
  const QImage doubled = DoubleStrip().copy(2 * kSize, 0, 2 * kSize, 2 * kSize);

  // Scale 1: the ordinary picture, pixel for pixel.
  EXPECT_EQ(Drawn(list, 1.0), OrdinaryStrip().copy(kSize, 0, kSize, kSize));
  // Scale 2: the double-size picture, pixel for pixel, not the ordinary one enlarged.
  EXPECT_EQ(Drawn(list, 2.0), doubled);
  // Scale 1.5: the double-size picture made smaller with filtering, as a smooth reduction gives
  // it; sampled without, the stripes would stay pure black and white in a broken rhythm.
  const QImage smooth =
      doubled.scaled(12, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LE(LargestDifference(Drawn(list, 1.5), smooth), 64);
}

// A strip of `count` pictures of 32 x 32, each filled with its own grey.
bool WriteStrip(const QString& path, int count) {
  QImage strip(32 * count, 32, QImage::Format_ARGB32);
  for (int x = 0; x < strip.width(); ++x) {
    const int grey = 40 * (x / 32);
    for (int y = 0; y < 32; ++y) strip.setPixelColor(x, y, QColor(grey, grey, grey));
  }
  return strip.save(path, "PNG");
}

// The strip is decoded when a picture of it is first asked for, not when the list is made, and
// only once.
TEST(ImageList, TheStripIsReadAtItsFirstUseAndOnlyThen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("strip.png");
  const tav::ui::TImageList list(path, 32, 32);
  ASSERT_TRUE(WriteStrip(path, 3)) << "the file comes only after the list is made";
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Pixmap(2).toImage().pixelColor(5, 5), QColor(80, 80, 80));
  ASSERT_TRUE(WriteStrip(path, 5));
  EXPECT_EQ(list.Count(), 3) << "read again";
  EXPECT_TRUE(list.Pixmap(3).isNull());
  EXPECT_TRUE(list.Pixmap(-1).isNull());
}

// An icon of two scales draws the picture made for each, and reads the double-size one only when
// a screen of more than one device pixel to the pixel asks for it; a deferred icon is made at its
// first drawing, once.
TEST(ImageList, IconsReadTheirPicturesWhenFirstDrawn) {
  int normalReads = 0, doubledReads = 0;
  const QIcon icon = tav::ui::TwoScaleIcon(
      [&normalReads] {
        ++normalReads;
        return QPixmap::fromImage(OrdinaryStrip().copy(0, 0, kSize, kSize));
      },
      [&doubledReads] {
        ++doubledReads;
        QPixmap doubled = QPixmap::fromImage(DoubleStrip().copy(0, 0, 2 * kSize, 2 * kSize));
        doubled.setDevicePixelRatio(2.0);
        return doubled;
      });
  EXPECT_EQ(normalReads + doubledReads, 0) << "read when made";

  const auto drawn = [](const QIcon& icon, qreal ratio) {
    const int side = qRound(kSize * ratio);
    QImage device(side, side, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::transparent);
    QPainter p(&device);
    icon.paint(&p, QRect(0, 0, kSize, kSize));
    p.end();
    return device.convertToFormat(QImage::Format_ARGB32);
  };
  EXPECT_EQ(drawn(icon, 1.0), OrdinaryStrip().copy(0, 0, kSize, kSize));
  EXPECT_EQ(icon.pixmap(QSize(kSize, kSize), 1.0).size(), QSize(kSize, kSize));
  EXPECT_EQ(icon.actualSize(QSize(kSize, kSize)), QSize(kSize, kSize));
  EXPECT_EQ(doubledReads, 0) << "an ordinary screen read the double-size picture";
  EXPECT_EQ(drawn(icon, 2.0), DoubleStrip().copy(0, 0, 2 * kSize, 2 * kSize));
  const QPixmap sharp = icon.pixmap(QSize(kSize, kSize), 2.0);
  EXPECT_EQ(sharp.size(), QSize(2 * kSize, 2 * kSize));
  EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
  EXPECT_EQ(normalReads, 1);
  EXPECT_EQ(doubledReads, 1);
  EXPECT_FALSE(icon.isNull());
  EXPECT_TRUE(tav::ui::TwoScaleIcon([] { return QPixmap(); }, [] { return QPixmap(); }).isNull());

  int made = 0;
  const QIcon deferred = tav::ui::DeferredIcon([&made, icon] {
    ++made;
    return icon;
  });
  EXPECT_FALSE(deferred.isNull());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(drawn(deferred, 2.0), DoubleStrip().copy(0, 0, 2 * kSize, 2 * kSize));
  EXPECT_EQ(drawn(deferred, 1.0), OrdinaryStrip().copy(0, 0, kSize, kSize));
  EXPECT_EQ(made, 1);
}

}  // namespace
