#pragma once

// Counts the paint events of the widgets it is installed on as an event filter.

#include <QEvent>
#include <QObject>

namespace tav::testing {

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

}  // namespace tav::testing
