#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "PaintCounter.h"
#include "UiKit.h"

namespace tav {
namespace {

using testing::PaintCounter;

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
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }));
  ASSERT_EQ(runs, 1);
  EXPECT_GE(paintsSeenByTheRun, 1);

  // A second run would be a zero timer after this paint, due at the next pass of the loop.
  window.repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tav
