#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "ImageList.h"

namespace tav::ui {
namespace {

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
  const TImageList list(path, 32, 32);
  ASSERT_TRUE(WriteStrip(path, 3)) << "the file comes only after the list is made";
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Pixmap(2).toImage().pixelColor(5, 5), QColor(80, 80, 80));
  ASSERT_TRUE(WriteStrip(path, 5));
  EXPECT_EQ(list.Count(), 3) << "read again";
  EXPECT_TRUE(list.Pixmap(3).isNull());
  EXPECT_TRUE(list.Pixmap(-1).isNull());
}

}  // namespace
}  // namespace tav::ui
