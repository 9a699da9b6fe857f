#pragma once

#include <QObject>
#include <functional>
#include <utility>

class QMenu;
class QWidget;

namespace tav {

// The help context of the control in use: the first non-zero context met going outward from
// `focus` through its containers up to and including its window; 0 when none has one.
int ResolveHelpContext(QWidget* focus);

// The help context while `menu` is open: its highlighted item's context; for an item with 0 the
// context of the menu itself, then of the menus that contain it, then of the widget that owns
// the menu bar or the menu and its window. 0 when no item is highlighted or nothing has one.
int ResolveMenuHelpContext(QMenu* menu);

}  // namespace tav

// The help key: an application event filter that turns F1, pressed in any window of the
// program, into a call of showTopic with the context of the highlighted menu item or of the
// focused control. Nothing happens (and the key goes on as usual) when no context is found.
class THelpKey : public QObject {
  Q_OBJECT

 public:
  using TopicShower = std::function<void(int)>;

  // Installs itself on the application, which must exist; removed again when destroyed.
  explicit THelpKey(TopicShower showTopic, QObject* parent = nullptr);
  ~THelpKey() override;

  // The context F1 would open now, from the open menu or the focused control; 0 for none.
  static int CurrentHelpContext();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TopicShower showTopic_;
};
