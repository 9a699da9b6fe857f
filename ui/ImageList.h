#pragma once

#include <QPixmap>
#include <QString>
#include <vector>

class QPainter;

namespace tav::ui {

// A strip of equally sized pictures with transparency, loaded once from a resource, with a
// double-size variant ("name@2x.png") for high-DPI screens when one exists.
class TImageList {
 public:
  TImageList(const QString& path, int width, int height);

  int Count() const { return static_cast<int>(normal_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws picture `index` with its top left corner at (x, y) in logical pixels; an index outside
  // the list draws nothing.
  void Draw(QPainter& painter, int x, int y, int index) const;
  // The picture for a screen of the given device pixel ratio; null outside the list.
  QPixmap Pixmap(int index, qreal devicePixelRatio = 1.0) const;

 private:
  int width_;
  int height_;
  std::vector<QPixmap> normal_;
  std::vector<QPixmap> doubled_;
};

}  // namespace tav::ui
