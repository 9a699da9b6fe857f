#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace tav::ui {

// Reads one of the program's own pictures: a compiled-in "name.pixels" (see PicturePixels.h) as
// it is, any other file in the format its suffix names (left to guess the format, Qt would load
// every image format plugin and ask each of them first). Null when there is no such picture.
QPixmap LoadPicture(const QString& path);
// An icon that `make` makes the first time it is drawn or measured: for icons that a window sets
// up but seldom or never shows, so that their pictures are not read while it opens. It never
// counts as null.
QIcon DeferredIcon(std::function<QIcon()> make);
// A picture and its double-size variant ("name@2x.pixels"), when there is one, as an icon.
QIcon PictureIcon(const QString& path);
// An icon of a picture and its double-size variant (made with a pixel ratio of 2), each made the
// first time it is needed: an ordinary screen never reads the variant.
QIcon TwoScaleIcon(std::function<QPixmap()> normal, std::function<QPixmap()> doubled);

// A strip of equally sized pictures with transparency, loaded once from a resource, with a
// double-size variant ("name@2x.pixels") for high-DPI screens when one exists. The strip is read
// the first time a picture of it is asked for (or its count), so a window that shows none yet
// does not decode it; the variant the first time a high-DPI screen asks for it, so an ordinary
// screen never pays for it.
class TImageList {
 public:
  TImageList(const QString& path, int width, int height);

  int Count() const { return static_cast<int>(Normal().size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws picture `index` with its top left corner at (x, y) in logical pixels; an index outside
  // the list draws nothing.
  void Draw(QPainter& painter, int x, int y, int index) const;
  // The picture for a screen of the given device pixel ratio; null outside the list.
  QPixmap Pixmap(int index, qreal devicePixelRatio = 1.0) const;

 private:
  const std::vector<QPixmap>& Normal() const;
  const std::vector<QPixmap>& Doubled() const;

  QString path_;
  int width_;
  int height_;
  mutable std::vector<QPixmap> normal_;
  mutable bool normalRead_ = false;
  mutable std::vector<QPixmap> doubled_;
  mutable bool doubledRead_ = false;
};

}  // namespace tav::ui
