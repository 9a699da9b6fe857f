#pragma once

// The game's pictures are compiled in as their pixels, ready to show, so that none of them has to
// be decoded while the window opens: a PNG takes about a millisecond to decode, a dozen of them a
// good part of the start-up. A pixels file is a 12-byte header ("TPX1", then the width and the
// height as 32-bit words) and the rows from the top, each pixel a 32-bit premultiplied ARGB word
// (QImage::Format_ARGB32_Premultiplied); the numbers are in the byte order of the machine, which
// both makes and reads them. The build makes them from the PNG files in images/ and icons/ with
// the tool in pixels/.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tav::assets {

inline constexpr char kPixelsMagic[4] = {'T', 'P', 'X', '1'};
inline constexpr qsizetype kPixelsHeaderSize = 12;
inline constexpr int kPixelsMaxSide = 4096;

struct PixelsLayout {
  int width = 0;
  int height = 0;
};

// The header of a pixels file of the given size.
inline QByteArray PixelsHeader(int width, int height) {
  const std::uint32_t w = static_cast<std::uint32_t>(width);
  const std::uint32_t h = static_cast<std::uint32_t>(height);
  QByteArray header(kPixelsMagic, sizeof kPixelsMagic);
  header.append(reinterpret_cast<const char*>(&w), sizeof w);
  header.append(reinterpret_cast<const char*>(&h), sizeof h);
  return header;
}

// The size of the picture in `file`, or nothing unless `file` is one whole pixels file.
inline std::optional<PixelsLayout> ReadPixelsLayout(QByteArrayView file) {
  if (file.size() < kPixelsHeaderSize ||
      std::memcmp(file.data(), kPixelsMagic, sizeof kPixelsMagic) != 0) {
    return std::nullopt;
  }
  std::uint32_t w = 0, h = 0;
  std::memcpy(&w, file.data() + 4, sizeof w);
  std::memcpy(&h, file.data() + 8, sizeof h);
  if (w == 0 || h == 0 || w > kPixelsMaxSide || h > kPixelsMaxSide) return std::nullopt;
  if (file.size() != kPixelsHeaderSize + qsizetype(w) * qsizetype(h) * 4) return std::nullopt;
  return PixelsLayout{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace tav::assets
