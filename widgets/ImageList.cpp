#include "ImageList.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <cstring>

#include "AssetPaths.h"
#include "PicturePixels.h"

namespace tav::ui {
namespace {

std::vector<QPixmap> Split(const QPixmap& strip, int width, int height, qreal ratio) {
  std::vector<QPixmap> out;
  if (strip.isNull() || width <= 0) return out;
  const int w = static_cast<int>(width * ratio);
  const int h = static_cast<int>(height * ratio);
  for (int x = 0; x + w <= strip.width(); x += w) {
    QPixmap piece = strip.copy(x, 0, w, h);
    piece.setDevicePixelRatio(ratio);
    out.push_back(piece);
  }
  return out;
}

// A compiled-in pixels file, copied into an image of its own: the resource's bytes need not be
// aligned as an image's rows must be.
QImage ReadPixels(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) return {};
  const QByteArray file =
      resource.compressionAlgorithm() == QResource::NoCompression
          ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                    static_cast<qsizetype>(resource.size()))
          : resource.uncompressedData();
  const auto layout = tav::assets::ReadPixelsLayout(file);
  if (!layout) return {};
  QImage image(layout->width, layout->height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  const qsizetype rowBytes = qsizetype(layout->width) * 4;
  const char* row = file.constData() + tav::assets::kPixelsHeaderSize;
  for (int y = 0; y < layout->height; ++y, row += rowBytes)
    std::memcpy(image.scanLine(y), row, static_cast<size_t>(rowBytes));
  return image;
}

}  // namespace

QPixmap LoadPicture(const QString& path) {
  if (path.endsWith(QLatin1String(".pixels"))) return QPixmap::fromImage(ReadPixels(path));
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QIcon PictureIcon(const QString& path) {
  QIcon icon(LoadPicture(path));
  QPixmap doubled = LoadPicture(tav::assets::HiDpiVariant(path));
  if (!doubled.isNull()) {
    doubled.setDevicePixelRatio(2.0);
    icon.addPixmap(doubled);
  }
  return icon;
}

TImageList::TImageList(const QString& path, int width, int height)
    : path_(path), width_(width), height_(height) {}

const std::vector<QPixmap>& TImageList::Normal() const {
  if (!normalRead_) {
    normalRead_ = true;
    normal_ = Split(LoadPicture(path_), width_, height_, 1.0);
  }
  return normal_;
}

const std::vector<QPixmap>& TImageList::Doubled() const {
  if (!doubledRead_) {
    doubledRead_ = true;
    doubled_ = Split(LoadPicture(tav::assets::HiDpiVariant(path_)), width_, height_, 2.0);
    if (doubled_.size() != Normal().size()) doubled_.clear();
  }
  return doubled_;
}

QPixmap TImageList::Pixmap(int index, qreal devicePixelRatio) const {
  if (index < 0 || index >= Count()) return {};
  if (devicePixelRatio > 1.0 && !Doubled().empty()) return Doubled()[index];
  return Normal()[index];
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
  const QPixmap pm = Pixmap(index, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  if (pm.isNull()) return;
  // At a fractional scale (1.5) the double-size picture is drawn smaller; sampled without
  // filtering, its outlines would come out as stairs. At scale 1 and 2 nothing is scaled.
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(x, y, width_, height_), pm);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace tav::ui
