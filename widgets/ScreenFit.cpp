#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tav::ui {

namespace {

// A title bar and borders as most window systems draw them; a guess errs on the large side, which
// only moves a window a little further in from an edge.
constexpr QMargins kFrameGuess(4, 32, 4, 4);
// How long after a window is shown the window system may still be putting its frame around it.
constexpr int kFramingMilliseconds = 1000;

int FitAxis(int start, int length, int wanted, int size) {
  if (size >= length) return start;
  return std::clamp(wanted, start, start + length - size);
}

QMargins KnownFrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

bool HasFrame(const QWidget* window) {
  return window->isVisible() && window->frameGeometry() != window->geometry();
}

// Places a window when it is shown and again when its frame arrives.
class TScreenKeeper final : public QObject {
 public:
  explicit TScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    framing_.setSingleShot(true);
    framing_.setInterval(kFramingMilliseconds);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        Fit(window_->size().grownBy(HasFrame(window_) ? KnownFrameMargins(window_)
                                                      : ExpectedFrameMargins(window_)));
        framing_.start();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // The window system has framed the window: fit the real frame, once.
        if (framing_.isActive() && HasFrame(window_)) {
          framing_.stop();
          Fit(window_->frameGeometry().size());
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Fit(QSize frame) {
    const QPoint wanted = window_->pos();
    const QScreen* screen = ScreenHolding(wanted, frame);
    if (!screen) screen = window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // A window that may be resized is made small enough to fit, down to its minimum size.
    if (window_->minimumSize() != window_->maximumSize()) {
      const QSize decoration = frame - window_->size();
      const QSize fitting =
          window_->size().boundedTo(area.size() - decoration).expandedTo(window_->minimumSize());
      if (fitting != window_->size()) {
        window_->resize(fitting);
        frame = fitting + decoration;
      }
    }
    const QPoint fitted = FitInside(area, frame, wanted);
    if (fitted != wanted) window_->move(fitted);
  }

  QWidget* window_;
  QTimer framing_;
};

// Raises and activates a window after each showing.
class TKeyboardTaker final : public QObject {
 public:
  explicit TKeyboardTaker(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!window_->isVisible()) return;
            window_->raise();
            window_->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

QPoint CentredOver(const QRect& opener, const QSize& frame, const QRect& available) {
  const QPoint centred = opener.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2);
  return FitInside(available, frame, centred);
}

void TakeKeyboardWhenShown(QWidget* window) {
  new TKeyboardTaker(window);
}

QPoint FitInside(const QRect& available, const QSize& frame, const QPoint& wanted) {
  return {FitAxis(available.left(), available.width(), wanted.x(), frame.width()),
          FitAxis(available.top(), available.height(), wanted.y(), frame.height())};
}

QScreen* ScreenHolding(QPoint topLeft, QSize size) {
  QScreen* best = nullptr;
  qreal bestArea = 0;
  // In floating point: a frame near the end of the int range has no QRect of its own.
  const QRectF wanted{QPointF(topLeft), QSizeF(size)};
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRectF common = QRectF(screen->availableGeometry()).intersected(wanted);
    const qreal area = common.width() * common.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

QMargins ExpectedFrameMargins(const QWidget* window) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != window && HasFrame(other)) return KnownFrameMargins(other);
  }
  return kFrameGuess;
}

void KeepOnScreen(QWidget* window) {
  new TScreenKeeper(window);
}

}  // namespace tav::ui
