// Makes a pixels file (see PicturePixels.h) from a picture: make_pixels IN.png OUT.pixels.
// Run by the build for every picture the program embeds.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <cstdio>

#include "PicturePixels.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.png OUT.pixels\n", argv[0]);
    return 2;
  }
  const QString in = QFile::decodeName(argv[1]);
  const QString out = QFile::decodeName(argv[2]);
  QImageReader reader(in);
  // A picture that fails to load gives a null image, and converting it keeps it null, so the one
  // check below covers that case.
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  // This is the same limit that ReadPixelsLayout enforces, so no file is written that the program
  // would refuse.
  if (image.width() > tav::assets::kPixelsMaxSide || image.height() > tav::assets::kPixelsMaxSide) {
    std::fprintf(stderr, "%s: larger than %d pixels a side\n", argv[1],
                 tav::assets::kPixelsMaxSide);
    return 1;
  }
  // OUT is replaced only at commit, so a failed run leaves any earlier file as it was.
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
    return 1;
  }
  file.write(tav::assets::PixelsHeader(image.width(), image.height()));
  // The rows go out from the top, width × 4 bytes each: a 32 × 32 picture makes 12 + 4096 bytes,
  // the exact size ReadPixelsLayout requires.
  const qsizetype rowBytes = qsizetype(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
  if (!file.commit()) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
