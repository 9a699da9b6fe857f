#pragma once

// A Wayland compositor may maximise any window, one that cannot grow too: on a click on the
// maximise button that Qt's own window decoration draws on every window, or on its own. From the
// moment the program has acknowledged the maximised state, the window's next frame must have the
// size the compositor gave, and a compositor that holds clients to that (weston does) drops the
// connection of one whose frame keeps its fixed size; Qt then ends the program. Qt keeps a window
// to its maximum size whatever the compositor says, so a window of fixed size always broke that
// rule.
//
// While a guard lives, a window of fixed size that asks to be maximised first gives up its
// maximum size, so that it can take the maximised size should the compositor grant it, and at
// once asks to be a normal window again; once the compositor has brought it back to its normal
// size, its fixed size is its own again. The player sees the window keep its size, or at most
// flash larger for a frame. Only on Wayland: elsewhere the guard does nothing.
//
// A compositor that maximises a window of its own accord, without the program asking, gives no
// program a chance to answer before Qt has kept the window's size: that case stays with Qt.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSize>

class QWindow;

namespace tav::ui {

class TMaximiseGuard final : public QObject {
 public:
  // Guards every window of the program from now on; the guard is `parent`'s child.
  explicit TMaximiseGuard(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StateChanged(QWindow* window);
  void Reported(QWindow* window);

  // The windows whose state the guard follows.
  QSet<QWindow*> watched_;
  // The windows that gave up their fixed size for the maximised state, with that size.
  QHash<QWindow*, QSize> lifted_;
};

}  // namespace tav::ui
