#include "KeyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace tav::ui {

TKeyGuard::TKeyGuard(QWidget* window) : QObject(window), window_(window) {
  // Key events go to the focused control, so the guard watches them on their way there.
  QCoreApplication::instance()->installEventFilter(this);
}

bool TKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Whatever went down while the window was hidden or another window had the keyboard went down
  // elsewhere.
  if (watched == window_ && (type == QEvent::Show || type == QEvent::WindowActivate)) {
    if (type == QEvent::Show) exposed_ = false;
    pressedHere_.clear();
    return false;
  }
  if (type == QEvent::Expose && watched == window_->windowHandle()) {
    exposed_ = exposed_ || window_->windowHandle()->isExposed();
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) return false;

  // A key stays known once it went down here: its later presses start here too. Events that a
  // control leaves to its parents come by again and pass the same way.
  // The shortcut check before a fresh press passes with it.
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool repeat = key->isAutoRepeat();
  // Until the window is on screen, a fresh press was made before it appeared.
  if (type == QEvent::KeyPress && !repeat && exposed_) pressedHere_.insert(key->key());
  if (pressedHere_.contains(key->key()) ||
      (type == QEvent::ShortcutOverride && !repeat && exposed_))
    return false;
  // A key held from before: no shortcut takes it either.
  event->accept();
  return true;
}

}  // namespace tav::ui
