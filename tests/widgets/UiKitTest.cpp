#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "UiKit.h"

namespace tav {
namespace {

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

TEST(UiKitAfterFirstPaint, RunsOnceAfterTheWindowsFirstPictureAndNeverBefore) {
  QWidget window;
  window.resize(120, 80);
  PaintCounter counter;
  window.installEventFilter(&counter);
  int runs = 0;
  int paintsSeenByTheRun = -1;
  ui::AfterFirstPaint(&window, [&] {
    ++runs;
    paintsSeenByTheRun = counter.paints;
  });

  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0) << "a window not yet shown has not been painted";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int wait = 0; wait < 100 && runs == 0; ++wait) QTest::qWait(10);
  ASSERT_EQ(runs, 1);
  EXPECT_GE(paintsSeenByTheRun, 1);

  window.repaint();
  QTest::qWait(20);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tav
