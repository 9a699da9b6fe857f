#include "ReadableLabel.h"

#include <QEvent>
#include <QPalette>

#include "Contrast.h"

namespace tav::ui {

TReadableLabel::TReadableLabel(const QColor& ink, QWidget* parent) : QLabel(parent), ink_(ink) {
  FollowPalette();
}

void TReadableLabel::changeEvent(QEvent* event) {
  // The new palette brings the window colour of the new theme; the text colour set here comes
  // back as a change of its own, and then nothing is left to change.
  if (event->type() == QEvent::PaletteChange) FollowPalette();
  QLabel::changeEvent(event);
}

void TReadableLabel::FollowPalette() {
  QPalette pal = palette();
  bool changed = false;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor shade = ReadableShade(ink_, pal.color(group, QPalette::Window));
    if (pal.color(group, QPalette::WindowText) == shade) continue;
    pal.setColor(group, QPalette::WindowText, shade);
    changed = true;
  }
  if (changed) setPalette(pal);
}

}  // namespace tav::ui
