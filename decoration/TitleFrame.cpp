/*
 * Draws and runs a client-side window frame for Wayland: a 3-pixel border, a 30-pixel title bar
 * with icon, centred title and up to three buttons, and the moves, resizes and button presses that
 * the frame's mouse and touch input start. The frame and button geometry is recomputed on every
 * call from the window's current size, flags and size limits, so painting and hit-testing always
 * agree. Button actions are queued onto the window rather than run inside Qt's input handling.
 */
#include "TitleFrame.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWindow>
#include <algorithm>

namespace tav::ui {

namespace {

// The frame's measures, those of Qt's own frame, so that windows keep their outer size.
constexpr int kBorder = 3;
constexpr int kTitleHeight = 30;
constexpr int kButtonSize = 18;
constexpr int kButtonSpacing = 5;
constexpr int kRightMargin = 8;
constexpr int kIconSize = 22;
constexpr int kTitlePixels = 14;

}  // namespace

QMargins TTitleFrame::margins(MarginsType type) const {
  // No shadow is drawn, so the shadow-only part is empty and the full margins are the border and
  // title alone.
  if (type == ShadowsOnly) return QMargins();
  return QMargins(kBorder, kTitleHeight, kBorder, kBorder);
}

QRectF TTitleFrame::FrameRect() const {
  const QMargins m = margins();
  // The outer frame in frame coordinates; a 497x354 window gives a 503x387 frame.
  return QRectF(0, 0, window()->width() + m.left() + m.right(),
                window()->height() + m.top() + m.bottom());
}

QList<TFrameButton> FrameButtons(Qt::WindowFlags flags, QSize minimum, QSize maximum) {
  QList<TFrameButton> buttons;
  // List order is the right-to-left placement: Close sits rightmost, then Maximise, then Minimise.
  if (flags & Qt::WindowCloseButtonHint) buttons.append(TFrameButton::Close);
  // A window whose minimum and maximum sizes match cannot grow, so it gets no maximise button.
  if ((flags & Qt::WindowMaximizeButtonHint) && minimum != maximum)
    buttons.append(TFrameButton::Maximise);
  if (flags & Qt::WindowMinimizeButtonHint) buttons.append(TFrameButton::Minimise);
  return buttons;
}

QList<TTitleFrame::TButton> TTitleFrame::Buttons() const {
  const QWindow* w = window();
  return FrameButtons(w->flags(), w->minimumSize(), w->maximumSize());
}

QRectF TTitleFrame::ButtonRect(TButton button) const {
  // A button absent from the current flags gets an empty rect, which contains no point.
  const qsizetype slot = Buttons().indexOf(button);
  if (slot < 0) return QRectF();
  const qreal right = FrameRect().right() - kRightMargin;
  // Slot counts from the right edge; in a 503-wide frame Close spans x 477..495 and Maximise
  // 454..472, both at y 6..24.
  return QRectF(right - kButtonSize * (slot + 1) - kButtonSpacing * slot,
                (kTitleHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
}

TTitleFrame::TButton TTitleFrame::ButtonAt(const QPointF& local) const {
  for (const TButton button : Buttons())
    if (ButtonRect(button).contains(local)) return button;
  return TButton::None;
}

void TTitleFrame::Press(TButton button) {
  // Out of the input event that Qt's Wayland client is handing on: a close may open a question,
  // with an event loop of its own.
  QWindow* w = window();
  // Queued, so the action runs after the current input event has returned.
  QMetaObject::invokeMethod(
      w,
      [w, button] {
        switch (button) {
          case TButton::Close:
            // As the compositor's close would: the window may still refuse.
            w->close();
            break;
          case TButton::Maximise:
            // XOR toggles maximised while keeping any other state bits.
            w->setWindowStates(w->windowStates() ^ Qt::WindowMaximized);
            break;
          case TButton::Minimise:
            w->setWindowState(Qt::WindowMinimized);
            break;
          case TButton::None:
            break;
        }
      },
      Qt::QueuedConnection);
}

void TTitleFrame::paint(QPaintDevice* device) {
  const QPalette palette = QGuiApplication::palette();
  const bool active = window()->isActive();
  const QColor ground = palette.color(QPalette::Active, QPalette::Window);
  // An inactive window gets the disabled text colour, dimming its title and buttons.
  const QColor ink =
      palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
  const QRectF frame = FrameRect();
  const QRectF content = frame.marginsRemoved(margins());

  QPainter p(device);
  p.setRenderHint(QPainter::Antialiasing);
  // The frame alone: the window draws its own content.
  QPainterPath around;
  around.addRoundedRect(frame, 3, 3);
  QPainterPath inside;
  inside.addRect(content);
  // Only the ring between the rounded outline and the content rect is filled, leaving the window's
  // content untouched.
  p.fillPath(around.subtracted(inside), ground);
  p.setPen(QPen(palette.color(QPalette::Active, QPalette::Mid), 1));
  // Half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp under
  // antialiasing.
  p.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

  qreal titleLeft = kBorder + kButtonSpacing;
  const QIcon icon = window()->icon();
  if (!icon.isNull()) {
    icon.paint(&p, QRect(int(titleLeft), (kTitleHeight - kIconSize) / 2, kIconSize, kIconSize));
    // With an icon the title starts at x 35 instead of 8.
    titleLeft += kIconSize + kButtonSpacing;
  }
  const QList<TButton> buttons = Buttons();
  // The last listed button is the leftmost, so the title stops one spacing short of it.
  const qreal titleRight = buttons.isEmpty() ? frame.right() - kRightMargin
                                             : ButtonRect(buttons.last()).left() - kButtonSpacing;
  QFont font = p.font();
  font.setPixelSize(kTitlePixels);
  p.setFont(font);
  p.setPen(ink);
  // Centred over the whole window where it fits, as most desktops centre titles.
  const QRectF titleBar(titleLeft, 0, std::max<qreal>(0, titleRight - titleLeft), kTitleHeight);
  const QString title = window()->title();
  const qreal wanted = p.fontMetrics().horizontalAdvance(title);
  QRectF titleRect(frame.center().x() - wanted / 2, 0, wanted, kTitleHeight);
  // A title that cannot be centred over the whole frame without crossing the icon or buttons is
  // centred in the free space instead.
  if (titleRect.left() < titleBar.left() || titleRect.right() > titleBar.right())
    titleRect = titleBar;
  p.save();
  p.setClipRect(titleBar);
  p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(title, Qt::ElideRight, int(titleBar.width())));
  p.restore();

  QPen pen(ink, 2);
  p.setPen(pen);
  for (const TButton button : buttons) {
    const QRectF rect = ButtonRect(button);
    switch (button) {
      case TButton::Close: {
        const qreal half = rect.height() / 4.6;
        const QPointF c = rect.center();
        p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
        p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
        break;
      }
      case TButton::Maximise: {
        p.save();
        // Drawn without antialiasing so the thin box lands on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(ink, 1));
        const QRectF box = rect.adjusted(4, 5, -4, -5);
        p.drawRect(box);
        p.drawLine(box.topLeft() + QPointF(0, 1), box.topRight() + QPointF(0, 1));
        p.restore();
        break;
      }
      case TButton::Minimise: {
        const QRectF line = rect.adjusted(5, 5, -5, -5);
        p.drawLine(line.bottomLeft(), line.bottomRight());
        break;
      }
      case TButton::None:
        break;
    }
  }
}

bool TTitleFrame::handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice,
                              const QPointF& local, const QPointF& global, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers mods) {
  Q_UNUSED(global);
  Q_UNUSED(mods);
  const QRectF frame = FrameRect();
  // Presses inside the content go to the window; the button state is still recorded so the next
  // click or release is judged against it.
  if (frame.marginsRemoved(margins()).contains(local)) {
    setMouseButtons(buttons);
    return false;  // the window's own
  }
  const bool growing = window()->minimumSize() != window()->maximumSize();
  // The title strip excludes the border pixels, so those still reach the resize branch below.
  if (local.y() <= kTitleHeight && local.y() > kBorder && local.x() > kBorder &&
      local.x() < frame.right() - kBorder) {
    const TButton at = ButtonAt(local);
    if (isRightClicked(buttons)) {
      showWindowMenu(inputDevice);
    } else if (isLeftClicked(buttons)) {
      pressed_ = at;
      if (at == TButton::None) startMove(inputDevice, buttons);
    } else if (isLeftReleased(buttons)) {
      // A press fires only when released over the same button it started on; dragging off cancels
      // it.
      if (at != TButton::None && at == pressed_) Press(at);
      pressed_ = TButton::None;
    }
  } else if (growing) {
    Qt::Edges edges;
    if (local.x() <= kBorder) edges |= Qt::LeftEdge;
    if (local.x() >= frame.right() - kBorder) edges |= Qt::RightEdge;
    if (local.y() <= kBorder) edges |= Qt::TopEdge;
    if (local.y() >= frame.bottom() - kBorder) edges |= Qt::BottomEdge;
    if (edges) startResize(inputDevice, edges, buttons);
  }
  // Records the buttons so the next call's isLeftClicked and isLeftReleased compare against this
  // state.
  setMouseButtons(buttons);
  return true;
}

bool TTitleFrame::handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice,
                              const QPointF& local, const QPointF& global, QEventPoint::State state,
                              Qt::KeyboardModifiers mods) {
  Q_UNUSED(global);
  Q_UNUSED(mods);
  // Touch acts on the first contact only; a tap on a button fires at once, without waiting for
  // release.
  if (state != QEventPoint::Pressed) return false;
  if (const TButton at = ButtonAt(local); at != TButton::None) {
    Press(at);
    return true;
  }
  // Elsewhere in the top 30 pixels outside the content, a touch moves the window as a left-button
  // drag would.
  if (local.y() <= kTitleHeight && !FrameRect().marginsRemoved(margins()).contains(local)) {
    startMove(inputDevice, Qt::LeftButton);
    return true;
  }
  return false;
}

}  // namespace tav::ui
