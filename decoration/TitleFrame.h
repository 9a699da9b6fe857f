#pragma once

// The frame the program draws around its windows on Wayland where the compositor leaves that to
// the program: a title bar with the window's icon, its title and its buttons, and thin borders,
// in the colours of the palette, dark themes included. A button stands only where the window can
// use it: maximise where the window can grow and asks for the button, minimise where it asks
// for that, close where it asks for that. Qt's own frame draws all three on every window; a
// maximise button on a window of fixed size did nothing a player could want.
//
// A plugin of Qt's Wayland client (TitleFramePlugin.cpp), under the name kTitleFrameKey; the
// program chooses it on Wayland before its first window shows (UseOwnWindowFrame), unless the
// user chose a frame or none.

#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSize>

#include "FramePlugin.h"
#include "QtDecorationAbi.h"

namespace tav::ui {

enum class TFrameButton { None, Close, Maximise, Minimise };

// The buttons of a window with `flags` and the size limits given, from the right: close and
// minimise where the flags ask for them, maximise where they ask for it and the window may grow.
QList<TFrameButton> FrameButtons(Qt::WindowFlags flags, QSize minimum, QSize maximum);

class TTitleFrame final : public QtWaylandClient::QWaylandAbstractDecoration {
 public:
  using TButton = TFrameButton;

  QMargins margins(MarginsType type = Full) const override;
  bool handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                   const QPointF& global, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers mods) override;
  bool handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                   const QPointF& global, QEventPoint::State state,
                   Qt::KeyboardModifiers mods) override;

 protected:
  void paint(QPaintDevice* device) override;

 private:
  QList<TButton> Buttons() const;
  // Where a button stands in the frame, or an empty rectangle for one the window has not.
  QRectF ButtonRect(TButton button) const;
  TButton ButtonAt(const QPointF& local) const;
  void Press(TButton button);
  QRectF FrameRect() const;

  TButton pressed_ = TButton::None;
};

}  // namespace tav::ui
