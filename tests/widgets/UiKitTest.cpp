#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWidget>

#include "AnswerModal.h"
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

// The program's boxes open over the window they concern, or, when that window is going away (the
// score window tells what it could not save as it hides), over the window it was opened from.
TEST(UiKitBoxes, OpenOverTheWindowTheyConcernOrTheOneItWasOpenedFrom) {
  QWidget main;
  main.resize(300, 200);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QDialog dialog(&main);
  for (const bool dialogShows : {true, false}) {
    SCOPED_TRACE(dialogShows ? "the dialog shows" : "the dialog has gone");
    dialog.setVisible(dialogShows);
    for (auto* box : {&ui::ErrorBox(), &ui::WarningBox()}) {
      QWidget* over = nullptr;
      testing::AnswerNextModal([&over](QWidget* shown) { over = shown->parentWidget(); }, nullptr,
                               false);
      (*box)(&dialog, QStringLiteral("…"));
      EXPECT_EQ(over, dialogShows ? static_cast<QWidget*>(&dialog) : &main);
    }
  }
}

}  // namespace
}  // namespace tav
