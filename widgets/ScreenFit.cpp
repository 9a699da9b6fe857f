#include "ScreenFit.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Only the event layouts of X11's protocol library are used, none of its functions: the program
// does not link it.
#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TAVLORA_HAS_XCB 1
#else
#define TAVLORA_HAS_XCB 0
#endif

namespace tav::ui {

namespace {

// A title bar and borders as most window systems draw them; a guess errs on the large side, which
// only moves a window a little further in from an edge.
constexpr QMargins kFrameGuess(4, 32, 4, 4);
// How long after a window is shown the window system may still be putting its frame around it,
// and how long after the frame has come it may still carry out an earlier move, which can put the
// frame out of view again. Both are only looked at when the window system tells of a change: no
// timer runs.
constexpr int kFramingMilliseconds = 10000;
constexpr int kSettlingMilliseconds = 1000;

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

// Places a window when it is shown and again, at the same place, each time the window system
// tells of a change while it frames the window and settles.
//
// A window seen out of view goes back to the last place where it was right, not to the nearest
// place in view: while a window manager takes a window in, it can report passing positions (the
// frame at the screen's corner before it is moved to where the window asked to be), and a window
// fitted from such a position would stay there.
class TScreenKeeper final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit TScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }
  ~TScreenKeeper() override { Stop(); }

  // X11 tells of a frame that comes while the window stays where it stands only by the frame
  // extents property of the window (which Qt reads anew once it has seen the change).
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#if TAVLORA_HAS_XCB
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == window_->internalWinId())
      QMetaObject::invokeMethod(this, &TScreenKeeper::Look, Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        Start();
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
  void Start() {
    if (HasFrame(window_)) {
      target_ = window_->windowHandle()->frameGeometry().topLeft();
      FitFramed();
    } else {
      // Until the window system says otherwise, the widget's position is its frame's.
      QRect frame(window_->pos(), window_->size().grownBy(ExpectedFrameMargins(window_)));
      target_ = Fitted(frame);
      if (target_ != window_->pos()) window_->move(target_);
    }
    shown_.start();
    framed_.invalidate();
    if (!looking_) {
      looking_ = true;
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
  }

  void Stop() {
    if (!looking_) return;
    looking_ = false;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  }

  // Fits the real frame from the time the window has one after showing until the window system
  // has settled; a change after that is the player's, who may move the window anywhere.
  void Look() {
    if (!looking_) return;
    if (!window_->isVisible()) {
      Stop();
    } else if (HasFrame(window_)) {
      if (!framed_.isValid()) {
        framed_.start();
      } else if (framed_.hasExpired(kSettlingMilliseconds)) {
        Stop();
        return;
      }
      FitFramed();
    } else if (shown_.hasExpired(kFramingMilliseconds)) {
      Stop();
    }
  }

  // Leaves a real frame that is in view where it stands, which becomes the window's place; puts
  // one that is not at the last place known to be right, fitted to the real frame's size.
  void FitFramed() {
    QWindow* handle = window_->windowHandle();
    const QMargins margins = handle->frameMargins();
    const QRect frame = handle->frameGeometry();
    if (Fitted(frame) == frame.topLeft()) {
      target_ = frame.topLeft();
      return;
    }
    target_ = Fitted(QRect(target_, frame.size()));
    // The window itself is moved, not its frame: some window systems leave a window that is
    // larger than the screen where it stands when asked to move its frame.
    if (target_ != frame.topLeft())
      handle->setPosition(target_ + QPoint(margins.left(), margins.top()));
  }

  // The top left corner at which a frame of `frame`'s size that should stand at `frame`'s top
  // left fits inside the available area of its screen, as FitInside says; a window that may be
  // resized is first made small enough to fit, down to its minimum size.
  QPoint Fitted(QRect frame) {
    const QScreen* screen = ScreenHolding(frame.topLeft(), frame.size());
    if (!screen) screen = window_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return frame.topLeft();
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
    return FitInside(area, frame.size(), frame.topLeft());
  }

  QWidget* window_;
  // Where the frame's top left corner was last known to stand right: decided at the showing, and
  // wherever the frame has since been seen in view.
  QPoint target_;
  bool looking_ = false;
  QElapsedTimer shown_;
  QElapsedTimer framed_;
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
