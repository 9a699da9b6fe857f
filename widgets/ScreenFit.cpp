#include "ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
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
// How long after a window is shown the window system may still be putting its frame around it;
// how long after the frame has come the window system may still carry out an earlier move, which
// can put the frame out of view again; and how often to look, since the frame can come without
// any event of the window's own when the window system leaves the window where it stands.
constexpr int kFramingMilliseconds = 10000;
constexpr int kSettlingMilliseconds = 1000;
constexpr int kLookMilliseconds = 50;

int FitAxis(int start, int length, int wanted, int size) {
  if (size >= length) return start;
  return std::clamp(wanted, start, start + length - size);
}

// The frame the window system has put around a shown window, asked of the window system itself:
// a widget's own idea of its frame is brought up to date only when the widget moves, and the
// frame may come without a move.
QMargins KnownFrameMargins(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return window->isVisible() && handle ? handle->frameMargins() : QMargins();
}

bool HasFrame(const QWidget* window) {
  return !KnownFrameMargins(window).isNull();
}

// Places a window when it is shown and again when its frame arrives.
class TScreenKeeper final : public QObject {
 public:
  explicit TScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    look_.setInterval(kLookMilliseconds);
    connect(&look_, &QTimer::timeout, this, &TScreenKeeper::Look);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (HasFrame(window_)) {
          FitFramed();
        } else {
          // Until the window system says otherwise, the widget's position is its frame's.
          Fit(QRect(window_->pos(), window_->size().grownBy(ExpectedFrameMargins(window_))),
              [this](QPoint to) { window_->move(to); });
        }
        shown_.start();
        framed_.invalidate();
        look_.start();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        Look();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Fits the real frame from the time the window has one after showing until the window system
  // has settled; the player may move the window anywhere after that.
  void Look() {
    if (!look_.isActive()) return;
    if (!window_->isVisible()) {
      look_.stop();
    } else if (HasFrame(window_)) {
      if (!framed_.isValid()) framed_.start();
      FitFramed();
      if (framed_.hasExpired(kSettlingMilliseconds)) look_.stop();
    } else if (shown_.hasExpired(kFramingMilliseconds)) {
      look_.stop();
    }
  }

  void FitFramed() {
    QWindow* handle = window_->windowHandle();
    const QMargins margins = handle->frameMargins();
    // The window itself is moved, not its frame: some window systems leave a window that is
    // larger than the screen where it stands when asked to move its frame.
    Fit(handle->frameGeometry(), [handle, margins](QPoint to) {
      handle->setPosition(to + QPoint(margins.left(), margins.top()));
    });
  }

  // Moves the window's frame, which stands at `frame`, into the available area of its screen,
  // by `moveFrame`; a window that may be resized is first made small enough to fit, down to its
  // minimum size.
  template <typename MoveFrame>
  void Fit(QRect frame, MoveFrame moveFrame) {
    const QScreen* screen = ScreenHolding(frame.topLeft(), frame.size());
    if (!screen) screen = window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (window_->minimumSize() != window_->maximumSize()) {
      const QSize decoration = frame.size() - window_->size();
      const QSize fitting =
          window_->size().boundedTo(area.size() - decoration).expandedTo(window_->minimumSize());
      if (fitting != window_->size()) {
        window_->resize(fitting);
        frame.setSize(fitting + decoration);
      }
    }
    const QPoint fitted = FitInside(area, frame.size(), frame.topLeft());
    if (fitted != frame.topLeft()) moveFrame(fitted);
  }

  QWidget* window_;
  QElapsedTimer shown_;
  QElapsedTimer framed_;
  QTimer look_;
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

bool WindowsCanBePlaced() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void KeepOnScreen(QWidget* window) {
  // The window system keeps windows on its screens itself; asking it again and again would only
  // send it requests it ignores.
  if (!WindowsCanBePlaced()) return;
  new TScreenKeeper(window);
}

}  // namespace tav::ui
