// The embedded resources: every picture, clip and help page is there, in the shape the game
// relies on.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "AssetPaths.h"
#include "ImageList.h"
#include "PicturePixels.h"

namespace {

using namespace tav::assets;

// Gives an empty array when the resource cannot be opened, so a missing clip or page fails the
// size and emptiness checks below instead of being read.
QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// ":/help/index.html" for "qrc:/help/index.html".
QString ResourceOfUrl(const QString& url) {
  // Only the URL path is kept, so any query or fragment is dropped before the resource lookup.
  return QLatin1Char(':') + QUrl(url).path();
}

// Each picture is loaded at single density and through HiDpiVariant; the second must be exactly
// twice as wide and twice as high, with the same transparency.
TEST(Assets, PicturesHaveTheirSizesAtSingleAndDoubleDensity) {
  const struct {
    QString path;
    int width, height;
    bool transparent;  // the painting in About fills its frame
  } pictures[] = {
      {kPaints, kPaintSize * kPaintCount, kPaintSize, true},
      {kButtons, kButtonSize * kButtonCount, kButtonSize, true},
      {kAddArrow, 100, 30, true},
      {kBalls, 129, 73, true},
      {kAbout, 161, 145, false},
  };
  // Pins the strip products themselves, so a change to a size or count constant cannot pass just
  // because the table above was derived from the same constants.
  EXPECT_EQ(kPaintSize * kPaintCount, 896);
  EXPECT_EQ(kButtonSize * kButtonCount, 80);
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.path.toStdString());
    const QImage single = tav::ui::LoadPicture(p.path).toImage();
    const QImage twice = tav::ui::LoadPicture(HiDpiVariant(p.path)).toImage();
    ASSERT_FALSE(single.isNull());
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(single.size(), QSize(p.width, p.height));
    EXPECT_EQ(twice.size(), QSize(2 * p.width, 2 * p.height));
    EXPECT_EQ(single.hasAlphaChannel(), p.transparent);
    EXPECT_EQ(twice.hasAlphaChannel(), p.transparent);
  }
}

// The paint strip is one row of kPaintSize squares; piece i starts at x0 = i * kPaintSize, so
// piece 2 covers columns 2 * kPaintSize through 3 * kPaintSize - 1.
TEST(Assets, EveryPiecePictureStandsFreeOnATransparentGround) {
  // The field fills each cell itself; a picture must leave its corners clear and draw something.
  const QImage strip =
      tav::ui::LoadPicture(kPaints).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int i = 0; i < kPaintCount; ++i) {
    SCOPED_TRACE(i);
    const int x0 = i * kPaintSize, last = kPaintSize - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
      EXPECT_EQ(qAlpha(strip.pixel(x0 + corner.x(), corner.y())), 0);
    // Counts only fully opaque pixels; half-transparent edge pixels do not count toward the
    // required minimum of 21.
    int opaque = 0;
    for (int y = 0; y < kPaintSize; ++y)
      for (int x = 0; x < kPaintSize; ++x) opaque += qAlpha(strip.pixel(x0 + x, y)) == 255;
    EXPECT_GT(opaque, 20);
  }
}

TEST(Assets, IconExistsAsSvgAndAtEveryWindowSize) {
  for (const int size : kWindowIconSizes) {
    EXPECT_EQ(tav::ui::LoadPicture(IconPicture(size)).size(), QSize(size, size)) << size;
  }
  // The SVG is rasterised at 64 by 64, and its centre pixel (32, 32) must not be fully
  // transparent, so the vector icon has to draw something where a window icon would show.
  QImageReader reader(kIcon);
  reader.setScaledSize(QSize(64, 64));
  const QImage svg = reader.read();
  ASSERT_FALSE(svg.isNull()) << reader.errorString().toStdString();
  EXPECT_GT(qAlpha(svg.pixel(32, 32)), 0);
}

// The program shows exactly what the committed files hold: every compiled-in picture has the
// pixels of its PNG.
TEST(Assets, CompiledInPicturesHoldThePixelsOfTheirFiles) {
  // TAVLORA_ASSETS_DIR is a string literal joined to the suffix at compile time, so the expected
  // files are read from the source tree, not from the resources.
  const QString images = QStringLiteral(TAVLORA_ASSETS_DIR "/images/");
  std::vector<std::pair<QString, QString>> pairs;  // resource, file
  for (const QString& picture : {kPaints, kButtons, kAddArrow, kBalls, kAbout}) {
    for (const QString& resource : {picture, HiDpiVariant(picture)}) {
      const QString name = resource.mid(resource.lastIndexOf(QLatin1Char('/')) + 1);
      // The committed file's name is the resource's file name without its last seven characters,
      // plus ".png", for both densities of each picture.
      pairs.emplace_back(resource, images + name.chopped(7) + QStringLiteral(".png"));
    }
  }
  for (const int size : kWindowIconSizes) {
    pairs.emplace_back(
        IconPicture(size),
        QStringLiteral(TAVLORA_ASSETS_DIR "/icons/hicolor/%1x%1/apps/tavlora.png").arg(size));
  }
  for (const auto& [resource, file] : pairs) {
    SCOPED_TRACE(resource.toStdString());
    // Both sides are converted to premultiplied ARGB32 so that QImage equality compares pixels,
    // not storage formats.
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(expected.isNull()) << file.toStdString();
    const QImage shown = tav::ui::LoadPicture(resource).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, expected);
  }
}

// A pixels file is taken only whole: a cut or grown file, a foreign one or an absurd size is no
// picture, rather than rows read from beyond the data.
TEST(Assets, PixelsLayoutTakesOnlyAWholeFile) {
  // A whole file is the header for 2 by 3 plus four bytes for each pixel: 2 * 3 * 4 = 24 bytes.
  const QByteArray good = PixelsHeader(2, 3) + QByteArray(2 * 3 * 4, '\x7f');
  const auto layout = ReadPixelsLayout(good);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->width, 2);
  EXPECT_EQ(layout->height, 3);
  QByteArray foreign = good;
  foreign[0] = 'P';
  // In order: one byte short, one byte extra, first byte changed, zero width, one side over
  // kPixelsMaxSide with exactly enough row bytes, and a header one byte short.
  const QByteArray bad[] = {
      good.chopped(1),
      good + QByteArray(1, '\0'),
      foreign,
      PixelsHeader(0, 3),
      PixelsHeader(kPixelsMaxSide + 1, 1) + QByteArray((kPixelsMaxSide + 1) * 4, '\0'),
      good.left(kPixelsHeaderSize - 1),
  };
  for (const QByteArray& file : bad) EXPECT_FALSE(ReadPixelsLayout(file).has_value());
}

// Reads four bytes little-endian starting at at, which must leave at + 3 inside b; the top byte is
// widened to uint32 before the shift by 24 so it never shifts into the sign bit of an int.
std::uint32_t U32(const QByteArray& b, int at) {
  return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 |
         std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t U16(const QByteArray& b, int at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

TEST(Assets, SoundClipsAreMonoEightBitPcmOfTheirRateAndLength) {
  const struct {
    const char* name;  // as the game names its events; the clip files are upper case
    std::uint32_t rate;
    double seconds;
  } clips[] = {
      {"Blast", 22050, 0.62},  {"Bloomer", 22050, 0.01},  {"Fin", 11025, 2.74},
      {"Insert", 11025, 0.23}, {"Move", 22050, 0.18},     {"Origin", 22050, 0.66},
      {"Take", 11025, 0.18},   {"TrScribe", 22050, 0.51}, {"Yeah", 11025, 3.14},
  };
  // The table must have one row for each name in kSoundNames, so a clip added to the game cannot
  // go unchecked.
  ASSERT_EQ(std::size(clips), kSoundNames.size());
  for (const auto& c : clips) {
    SCOPED_TRACE(c.name);
    const QByteArray wav = ReadResource(SoundClip(QString::fromLatin1(c.name)));
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    // The RIFF size field counts everything after the first eight bytes.
    EXPECT_EQ(U32(wav, 4), std::uint32_t(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    QByteArray samples;
    bool haveFormat = false;
    // Walks the chunks after the 12-byte RIFF header; each has an 8-byte id and size, and an odd
    // body is padded to even length, so a 5-byte chunk at 12 is followed by the next at 12 + 8 + 5
    // + 1 = 26.
    for (int at = 12; at + 8 <= wav.size();) {
      const QByteArray id = wav.mid(at, 4);
      const int size = int(U32(wav, at + 4));
      const int body = at + 8;
      if (id == "fmt ") {
        haveFormat = true;
        EXPECT_EQ(U16(wav, body), 1) << "PCM";
        EXPECT_EQ(U16(wav, body + 2), 1) << "channels";
        EXPECT_EQ(U32(wav, body + 4), c.rate);
        // With one channel of 8 bits, one sample is one byte, so bytes per second equals the rate
        // and block align is 1.
        EXPECT_EQ(U32(wav, body + 8), c.rate) << "bytes per second";
        EXPECT_EQ(U16(wav, body + 12), 1) << "block align";
        EXPECT_EQ(U16(wav, body + 14), 8) << "bits per sample";
      } else if (id == "data") {
        samples = wav.mid(body, size);
      }
      at = body + size + (size & 1);
    }
    ASSERT_TRUE(haveFormat);
    ASSERT_FALSE(samples.isEmpty());
    // Each data byte is one sample, so length is bytes / rate: 0.62 s at 22050 Hz is about 13671
    // bytes, within 1%.
    EXPECT_NEAR(double(samples.size()) / c.rate, c.seconds, c.seconds * 0.01);
    // Clipped clips sound harsh: no sample may sit on either rail.
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end(), [](char a, char b) {
      // Compared as unsigned because 8-bit PCM samples run from 0 to 255 and plain char may be
      // signed.
      return std::uint8_t(a) < std::uint8_t(b);
    });
    EXPECT_GT(std::uint8_t(*lo), 0);
    EXPECT_LT(std::uint8_t(*hi), 255);
  }
}

// The Russian help and each translation: the same pages, every topic linked from the contents,
// every link resolving within the language's own help.
TEST(Assets, HelpContentsLinksEveryTopicAndEveryLinkResolves) {
  // Russian is the base help; each translation in kHelpTranslations is checked the same way.
  QStringList languages{QStringLiteral("ru")};
  for (const char* language : kHelpTranslations) languages << QString::fromLatin1(language);
  for (const QString& language : languages) {
    SCOPED_TRACE(language.toStdString());
    const QString dir = HelpDir(language);
    // Russian help lives directly in kHelpDir; a translation lives in a subfolder named by its
    // language code.
    EXPECT_EQ(dir, language == QLatin1String("ru") ? kHelpDir : kHelpDir + language + "/");
    const QString contentsUrl = dir + "index.html";
    QStringList pages{contentsUrl};
    const QString contents = QString::fromUtf8(ReadResource(ResourceOfUrl(contentsUrl)));
    ASSERT_FALSE(contents.isEmpty());
    for (const int context : kHelpContexts) {
      SCOPED_TRACE(context);
      const QString page = QStringLiteral("topic%1.html").arg(context);
      EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(page)));
      pages << dir + page;
      const QString topic = QString::fromUtf8(ReadResource(ResourceOfUrl(dir + page)));
      EXPECT_TRUE(topic.contains(QStringLiteral("href=\"index.html\"")));
      EXPECT_TRUE(topic.contains(QStringLiteral("charset=utf-8")));
    }

    // No page links anywhere that is not there, and a translation is written in its language
    // alone: no Cyrillic left in the English pages.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const QString& url : pages) {
      const QString html = QString::fromUtf8(ReadResource(ResourceOfUrl(url)));
      for (auto m = link.globalMatch(html); m.hasNext();) {
        // The capture stops at '#', so only the page part of a link is checked; it is resolved
        // against the page's own URL, so relative links are judged from where they appear.
        const QString target = QUrl(url).resolved(QUrl(m.next().captured(1))).toString();
        EXPECT_TRUE(target.startsWith(dir)) << url.toStdString() << " -> " << target.toStdString();
        EXPECT_TRUE(QFile::exists(ResourceOfUrl(target)))
            << url.toStdString() << " -> " << target.toStdString();
      }
      if (language == QLatin1String("en")) {
        EXPECT_FALSE(html.contains(cyrillic)) << url.toStdString();
      }
    }
  }
  // A language that has no help translation falls back to the Russian directory.
  EXPECT_EQ(HelpDir(QStringLiteral("de")), kHelpDir) << "a language without help has Russian";
}

}  // namespace
