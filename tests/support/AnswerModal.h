#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace tav::testing {

// Answers the modal window that is about to open: once a modal window (with `expected` set,
// that window) is shown and active, runs `answer` with it and then closes it if `answer` left it
// open. Whatever goes wrong, the window is closed, so its exec() returns and the test reports the
// failure instead of hanging; a fatal assertion inside `answer` ends only `answer`. The wait
// never blocks the event loop: the window may open in any later event. Call it before the step
// that opens the window.
// With `mustBeActive` false, a shown window whose exec() runs counts even while the platform keeps
// another window of the program active.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, QWidget* expected = nullptr,
                            bool mustBeActive = true) {
  struct Waiter {
    std::function<void(QWidget*)> answer;
    QPointer<QWidget> expected;
    bool expectsOne;
    bool mustBeActive;
    QDeadlineTimer deadline;

    void Poll() {
      // A window shown before its exec() does not count as the active modal window, so an
      // expected window is looked at itself.
      const QPointer<QWidget> window =
          expectsOne ? expected.data() : QApplication::activeModalWidget();
      const bool found =
          window && window->isVisible() &&
          (window->isActiveWindow() ||
           (!mustBeActive && QApplication::activeModalWidget() == window.data()));
      if (!found && !deadline.hasExpired()) {
        QTimer::singleShot(10, [self = *this]() mutable { self.Poll(); });
        return;
      }
      if (found) {
        answer(window);
      } else {
        ADD_FAILURE() << (expectsOne ? "the expected modal window did not open"
                                     : "no modal window opened");
      }
      if (window && window->isVisible()) window->close();
    }
  };
  Waiter waiter{std::move(answer), expected, expected != nullptr, mustBeActive,
                QDeadlineTimer(10000)};
  QTimer::singleShot(0, [waiter]() mutable { waiter.Poll(); });
}

// The same for a window known beforehand, whose answer needs no argument.
inline void AnswerModal(QWidget* expected, const std::function<void()>& answer,
                        bool mustBeActive = true) {
  AnswerNextModal([answer](QWidget*) { answer(); }, expected, mustBeActive);
}

}  // namespace tav::testing
