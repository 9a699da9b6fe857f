#pragma once

#include <QColor>
#include <QLabel>

class QEvent;

namespace tav::ui {

// A label in a colour of its own, kept as near to that colour as reads on the window behind it:
// a darker shade on a light window, a lighter one on a dark window. It follows the palette as the
// desktop changes it (a switch to a dark theme while the program runs).
class TReadableLabel : public QLabel {
 public:
  TReadableLabel(const QColor& ink, QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FollowPalette();

  QColor ink_;
};

}  // namespace tav::ui
