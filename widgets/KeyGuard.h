#pragma once

// Keys that were already down when a window appeared must not act in it. A key held from before
// sends the new window only its repeats and, at last, its release: a held Enter or Space would
// otherwise answer the window the moment it opens, before the player has seen it. A key pressed
// just before the window appeared comes as a fresh press, but ahead of the window's first exposure:
// the window system reports events in the order they happened.

#include <QObject>
#include <QSet>

class QWidget;

namespace tav::ui {

class TKeyGuard final : public QObject {
 public:
  // Guards `window` for as long as both live; the guard is the window's child.
  explicit TKeyGuard(QWidget* window);

 protected:
  // Lets a key through to the window's controls only once it has gone down in the window after
  // the window was last shown or activated and was on screen: until then its presses, its repeats
  // and its release are swallowed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  // Whether the window has been on screen since it was last shown.
  bool exposed_ = false;
  // The keys that went down in the window since it was last shown or activated.
  QSet<int> pressedHere_;
};

}  // namespace tav::ui
