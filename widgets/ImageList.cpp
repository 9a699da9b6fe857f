#include "ImageList.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <cstring>
#include <utility>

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

// An icon engine that hands every request on to an icon it fills as the requests need: what
// a pixmap of so many device pixels needs is in `Icon`.
class TFillingIconEngine : public QIconEngine {
 public:
  static constexpr int kAnySize = 1 << 20;

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    Icon(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // Qt asks for device pixels here and sets the pixel ratio on what it gets.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon(size).pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon(size * scale).pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon(size).actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    // Every size it has, the variant too.
    return Icon(QSize(kAnySize, kAnySize)).availableSizes(mode, state);
  }

 protected:
  virtual const QIcon& Icon(const QSize& deviceSize) = 0;
};

class TDeferredIconEngine final : public TFillingIconEngine {
 public:
  explicit TDeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("tavlora-deferred"); }
  QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

 private:
  const QIcon& Icon(const QSize&) override {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

// A picture with a double-size variant: the variant is read only when something larger than the
// picture itself is asked for, as a high-density screen does.
class TTwoScaleIconEngine final : public TFillingIconEngine {
 public:
  TTwoScaleIconEngine(std::function<QPixmap()> normal, std::function<QPixmap()> doubled)
      : normal_(std::move(normal)), doubled_(std::move(doubled)) {}

  bool isNull() override { return Icon(QSize()).isNull(); }
  QString key() const override { return QStringLiteral("tavlora-two-scale"); }
  QIconEngine* clone() const override { return new TTwoScaleIconEngine(*this); }

 private:
  const QIcon& Icon(const QSize& deviceSize) override {
    if (normal_) {
      const QPixmap picture = normal_();
      normal_ = nullptr;
      normalSize_ = picture.size();
      if (!picture.isNull()) icon_.addPixmap(picture);
    }
    if (doubled_ &&
        (deviceSize.width() > normalSize_.width() || deviceSize.height() > normalSize_.height())) {
      const QPixmap picture = doubled_();
      doubled_ = nullptr;
      if (!picture.isNull()) icon_.addPixmap(picture);
    }
    return icon_;
  }

  std::function<QPixmap()> normal_;
  std::function<QPixmap()> doubled_;
  QSize normalSize_;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
  return QIcon(new TDeferredIconEngine(std::move(make)));
}

QPixmap LoadPicture(const QString& path) {
  if (path.endsWith(QLatin1String(".pixels"))) return QPixmap::fromImage(ReadPixels(path));
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QIcon PictureIcon(const QString& path) {
  return TwoScaleIcon([path] { return LoadPicture(path); },
                      [path] {
                        QPixmap doubled = LoadPicture(tav::assets::HiDpiVariant(path));
                        doubled.setDevicePixelRatio(2.0);
                        return doubled;
                      });
}

QIcon TwoScaleIcon(std::function<QPixmap()> normal, std::function<QPixmap()> doubled) {
  return QIcon(new TTwoScaleIconEngine(std::move(normal), std::move(doubled)));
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
