#include "MaximiseGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tav::ui {

namespace {

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CannotGrow(const QWindow* window) {
  return window->minimumSize() == window->maximumSize();
}

}  // namespace

TMaximiseGuard::TMaximiseGuard(QObject* parent) : QObject(parent) {
  if (OnWayland()) QCoreApplication::instance()->installEventFilter(this);
}

bool TMaximiseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWindowType()) return false;
  auto* window = static_cast<QWindow*>(watched);
  switch (event->type()) {
    case QEvent::Show:
      // A window's own request changes its state at once, before the compositor has answered:
      // the signal comes in time, where the compositor's answer would not.
      if (window->isTopLevel() && !watched_.contains(window)) {
        watched_.insert(window);
        connect(window, &QWindow::windowStateChanged, this,
                [this, window] { StateChanged(window); });
        connect(window, &QObject::destroyed, this, [this, window] {
          watched_.remove(window);
          lifted_.remove(window);
        });
      }
      break;
    case QEvent::WindowStateChange:
      // Sent only for what the compositor reports, once Qt has applied it.
      Reported(window);
      break;
    default:
      break;
  }
  return false;
}

void TMaximiseGuard::StateChanged(QWindow* window) {
  if (!(window->windowStates() & Qt::WindowMaximized)) return;
  if (!lifted_.contains(window)) {
    if (!CannotGrow(window)) return;
    lifted_.insert(window, window->maximumSize());
    window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  // After the request to maximise has gone out, not from within it.
  QMetaObject::invokeMethod(
      window,
      [window] {
        if (window->windowStates() & Qt::WindowMaximized)
          window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
      },
      Qt::QueuedConnection);
}

void TMaximiseGuard::Reported(QWindow* window) {
  const auto found = lifted_.constFind(window);
  if (found == lifted_.constEnd() || (window->windowStates() & Qt::WindowMaximized)) return;
  const QSize fixed = *found;
  lifted_.erase(found);
  window->setMaximumSize(fixed);
}

}  // namespace tav::ui
