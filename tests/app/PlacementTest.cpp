// The windows with positions of their own open inside the screen, whatever screen the test runs
// on: ctest runs this on a small screen, a scaled one, a framed one and a wide one.

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "HelpViewer.h"
#include "MainWindowFixture.h"
#include "ScoresBx.h"
#include "Snds.h"
#include "pview.h"

namespace tav {
namespace {

using testing::MainWindowFixture;

QRect Available() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// Inside along each axis, or starting at the area's start along an axis where it is longer.
void ExpectInside(const QRect& frame, const std::string& what) {
  const QRect area = Available();
  if (frame.width() <= area.width()) {
    EXPECT_GE(frame.left(), area.left()) << what;
    EXPECT_LE(frame.right(), area.right()) << what;
  } else {
    EXPECT_EQ(frame.left(), area.left()) << what;
  }
  if (frame.height() <= area.height()) {
    EXPECT_GE(frame.top(), area.top()) << what;
    EXPECT_LE(frame.bottom(), area.bottom()) << what;
  } else {
    EXPECT_EQ(frame.top(), area.top()) << what << ": the title bar in view";
  }
}

// Fits with room to spare for any window system's frame.
bool FitsWithRoom(const QPoint& at, const QSize& size) {
  return Available().contains(QRect(at, size).marginsAdded(QMargins(0, 0, 8, 40)));
}

// The frame of a shown window once the widget has caught up with the window system: a window
// is placed through the window system, and the widget hears of its new place and frame only
// through events of its own.
QRect SettledFrame(const QWidget* window) {
  EXPECT_TRUE(QTest::qWaitFor(
      [window] { return window->frameGeometry() == window->windowHandle()->frameGeometry(); }))
      << "the window system's frame: " << window->windowHandle()->frameGeometry().width() << " x "
      << window->windowHandle()->frameGeometry().height();
  return window->frameGeometry();
}

// Shows a window that is otherwise shown modally, and hides it again.
QRect ShownFrame(QWidget* window) {
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect frame = SettledFrame(window);
  window->hide();
  return frame;
}

class Placement : public MainWindowFixture {};

TEST_F(Placement, TheMainWindowOpensInsideTheScreenAtTheLayoutWhereItFits) {
  SCOPED_TRACE(QStringLiteral("screen %1 x %2, scale %3")
                   .arg(Available().width())
                   .arg(Available().height())
                   .arg(QGuiApplication::primaryScreen()->devicePixelRatio())
                   .toStdString());
  // The layout's position, and stored positions off to every side.
  for (const QPoint stored : {QPoint(361, 127), QPoint(Available().right() - 40, 127),
                              QPoint(20, Available().bottom() - 30), QPoint(-200, -100)}) {
    settings->setValue("Left", stored.x());
    settings->setValue("Top", stored.y());
    const std::string what = std::to_string(stored.x()) + ", " + std::to_string(stored.y());
    const QRect frame = SettledFrame(&Open());
    ExpectInside(frame, what);
    if (stored == QPoint(361, 127) && FitsWithRoom(stored, frame.size())) {
      EXPECT_EQ(frame.topLeft(), stored) << "the layout's position, where it fits";
    }
    form.reset();
  }
}

TEST_F(Placement, TheOtherWindowsOpenInsideTheScreen) {
  TForm1& f = Open();
  for (QWidget* window :
       {static_cast<QWidget*>(f.fmScores.get()), static_cast<QWidget*>(f.fmSnds.get()),
        static_cast<QWidget*>(f.fmPiecesView.get())}) {
    const std::string what = window->objectName().toStdString();
    const QPoint layout = window->pos();
    const QRect frame = ShownFrame(window);
    ExpectInside(frame, what);
    if (FitsWithRoom(layout, frame.size())) {
      EXPECT_EQ(frame.topLeft(), layout) << what;
    }
  }
  // The help, which may be resized, is made to fit where it is larger than the screen.
  f.HelpViewer->ShowContents();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.HelpViewer.get()));
  const QRect help = SettledFrame(f.HelpViewer.get());
  EXPECT_TRUE(Available().contains(help)) << help.width() << " x " << help.height();
  f.HelpViewer->close();
}

}  // namespace
}  // namespace tav
