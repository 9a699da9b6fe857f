#include "KeyGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Sends a press and release of `key` through the window system's queue, as the window system
// reports a key pressed while `window` has not yet appeared.
void QueueKeyClick(QWindow* window, Qt::Key key, const QString& text) {
  QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
  QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

// A key pressed before the window appeared comes to it as a fresh press, but ahead of the window's
// first exposure: it does not act. Pressed once the window is on screen, the same key acts, and so
// it does again after the window is hidden and shown.
TEST(KeyGuard, APressMadeBeforeTheWindowAppearedDoesNotAct) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("OK"), &window);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  new tav::ui::TKeyGuard(&window);
  button->setFocus();

  for (int showing = 0; showing < 2; ++showing) {
    window.winId();
    QueueKeyClick(window.windowHandle(), Qt::Key_Space, QStringLiteral(" "));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(clicks, showing) << "pressed before showing " << showing;

    QueueKeyClick(window.windowHandle(), Qt::Key_Space, QStringLiteral(" "));
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(clicks, showing + 1) << "pressed in showing " << showing;
    window.hide();
  }
}

}  // namespace
