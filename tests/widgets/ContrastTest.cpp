// The shade of a colour that reads on a theme's window: as near to the colour as reads at 4.5 : 1,
// darker on light windows and lighter on dark ones, and still the same hue.
#include <gtest/gtest.h>

#include <QColor>
#include <string>

#include "Contrast.h"

namespace tav::ui {
namespace {

TEST(ReadableShade, RedReadsOnEveryWindowAndStaysTheNearestRed) {
  enum class Way { kDarker, kLighter, kSame };
  const struct {
    const char* window;
    QColor background;
    Way way;
  } cases[] = {
      {"white", QColor(0xff, 0xff, 0xff), Way::kDarker},
      {"Fusion light", QColor(0xef, 0xef, 0xef), Way::kDarker},
      {"Adwaita light", QColor(0xf6, 0xf5, 0xf4), Way::kDarker},
      {"Adwaita dark", QColor(0x35, 0x35, 0x35), Way::kLighter},
      {"Fusion dark", QColor(0x32, 0x32, 0x32), Way::kLighter},
      {"black", QColor(0x00, 0x00, 0x00), Way::kSame},  // pure red reads there already
  };
  const QColor red(0xff, 0x00, 0x00);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const QColor shade = ReadableShade(red, c.background);
    SCOPED_TRACE(shade.name().toStdString());
    EXPECT_GE(ContrastRatio(shade, c.background), kReadableContrast);
    EXPECT_EQ(shade.hue(), 0);
    EXPECT_GT(shade.red(), shade.green());
    EXPECT_EQ(shade.green(), shade.blue());
    // The shade one step nearer to pure red no longer reads.
    switch (c.way) {
      case Way::kDarker:
        EXPECT_EQ(shade.green(), 0);
        ASSERT_LT(shade.red(), 255);
        EXPECT_LT(ContrastRatio(QColor(shade.red() + 1, 0, 0), c.background), kReadableContrast);
        break;
      case Way::kLighter:
        EXPECT_EQ(shade.red(), 255);
        ASSERT_GT(shade.green(), 0);
        EXPECT_LT(ContrastRatio(QColor(255, shade.green() - 1, shade.blue() - 1), c.background),
                  kReadableContrast);
        break;
      case Way::kSame:
        EXPECT_EQ(shade, red);
        break;
    }
  }
}

}  // namespace
}  // namespace tav::ui
