#pragma once

// How well one colour reads on another, as the WCAG measures it, and the means to make a colour
// the program prefers read on whatever background a theme gives.

#include <QColor>
#include <algorithm>
#include <cmath>

namespace tav::ui {

// What text needs against its background to be readable for most eyes.
inline constexpr double kReadableContrast = 4.5;

inline double RelativeLuminance(const QColor& color) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

// From 1 (the same brightness) to 21 (black on white).
inline double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `from` moved the part `t` (0 to 1) of the way to `to`.
inline QColor Blend(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// `wanted` where it reads on `background`; otherwise the shade of it nearest to it that reads:
// darker on a light background, lighter on a dark one. Black or white mixed in keeps its hue.
inline QColor ReadableShade(const QColor& wanted, const QColor& background) {
  constexpr int kSteps = 255;  // one step of a channel on the screen
  const QColor paper(background.rgb());
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  const QColor& towards =
      ContrastRatio(black, paper) >= ContrastRatio(white, paper) ? black : white;
  for (int step = 0; step < kSteps; ++step) {
    const QColor color(Blend(wanted, towards, static_cast<double>(step) / kSteps).rgb());
    if (ContrastRatio(color, paper) >= kReadableContrast) return color;
  }
  return towards;
}

// `wanted` where it reads on `background`; otherwise moved towards `text`, the theme's own text
// colour for that background, just as far as it takes to read.
inline QColor ReadableOn(const QColor& wanted, const QColor& background, const QColor& text) {
  constexpr int kSteps = 20;
  // Measured as the screen shows them, to eight bits a channel: a palette's colour may be finer.
  const QColor paper(background.rgb());
  for (int step = 0; step < kSteps; ++step) {
    const QColor color(Blend(wanted, text, static_cast<double>(step) / kSteps).rgb());
    if (ContrastRatio(color, paper) >= kReadableContrast) return color;
  }
  return text;
}

}  // namespace tav::ui
