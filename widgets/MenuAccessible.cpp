#include "MenuAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace tav::ui {

namespace {

// Where `action` is an item: its menu bar, when one shows it, or else the first popup menu that
// does. A bar too narrow for its menus also lists them in a hidden popup of its own, so the bar
// comes first.
QWidget* OwnerOf(const QAction* action) {
  QMenu* menu = nullptr;
  for (QObject* o : action->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(o)) return bar;
    if (!menu) menu = qobject_cast<QMenu*>(o);
  }
  return menu;
}

// The popup menu that has `action` as an item, if it is not the menu bar's.
QMenu* MenuOf(const QAction* action) {
  return qobject_cast<QMenu*>(OwnerOf(action));
}

// A menu item's text without its mnemonic marks: "&Слабый" reads "Слабый", "A && B" "A & B".
QString WithoutMnemonic(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 == text.size()) break;
      ++i;
    }
    plain.append(text[i]);
  }
  return plain;
}

// One item of a popup menu.
class TMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit TMenuItemAccessible(QAction* action) : action_(action) {}

  bool isValid() const override { return action_ && Menu(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QMenu* menu = Menu();
    return menu ? menu->windowHandle() : nullptr;
  }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Menu());
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* sub = child(0);
    return sub && sub->rect().contains(x, y) ? sub : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutMnemonic(action_->text());
    if (t == QAccessible::Accelerator) {
      if (!action_->shortcut().isEmpty()) return action_->shortcut().toString();
      return QKeySequence::mnemonic(action_->text()).toString();
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    QMenu* menu = Menu();
    if (!menu) return {};
    return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    if (action_->isSeparator()) return QAccessible::Separator;
    if (!action_->isCheckable()) return QAccessible::MenuItem;
    const QActionGroup* group = action_->actionGroup();
    return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    QMenu* menu = Menu();
    if (!menu || !menu->isVisible() || !action_->isVisible()) s.invisible = true;
    if (menu && menu->activeAction() == action_) s.focused = true;
    if (menu && menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, menu))
      s.hotTracked = true;
    if (action_->isSeparator() || !action_->isEnabled()) s.disabled = true;
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (action_->isSeparator()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled()) return;
    if (name == pressAction()) {
      action_->trigger();
    } else if (name == showMenuAction()) {
      if (action_->menu() && action_->menu()->isVisible())
        action_->menu()->hide();
      else if (QMenu* menu = Menu())
        menu->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Menu() const { return action_ ? MenuOf(action_) : nullptr; }

  QPointer<QAction> action_;
};

// Qt says nothing when a submenu closes and the keyboard is back on the item that opened it, so
// the player would not know where they are. This tells the screen reader that the item has the
// focus again, once the closing is over and only if the menu that holds it is still open.
class TSubmenuCloseWatcher final : public QObject {
 public:
  using QObject::QObject;

  static void Watch(QMenu* menu) {
    static auto* watcher = new TSubmenuCloseWatcher(qApp);
    menu->installEventFilter(watcher);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      if (auto* menu = qobject_cast<QMenu*>(watched))
        QMetaObject::invokeMethod(
            this, [opener = QPointer<QAction>(menu->menuAction())] { FocusBack(opener); },
            Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static void FocusBack(QAction* opener) {
    if (!opener || !QAccessible::isActive()) return;
    QMenu* holder = MenuOf(opener);
    if (!holder || !holder->isVisible() || holder->activeAction() != opener) return;
    QAccessibleEvent focus(holder, QAccessible::Focus);
    focus.setChild(int(holder->actions().indexOf(opener)));
    QAccessible::updateAccessibility(&focus);
  }
};

// A popup menu whose items are the interfaces above.
class TMenuAccessible final : public QAccessibleWidget {
 public:
  explicit TMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {
    TSubmenuCloseWatcher::Watch(menu);
  }

  int childCount() const override { return Menu()->actions().size(); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = Menu()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(actions[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    auto* action = qobject_cast<QAction*>(child->object());
    return action ? int(Menu()->actions().indexOf(action)) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action)
                                            : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    QString own = QAccessibleWidget::text(t);
    if (own.isEmpty() && t == QAccessible::Name) return Menu()->windowTitle();
    return own;
  }

  // A submenu belongs to the item that opens it, in a menu or in the menu bar.
  QAccessibleInterface* parent() const override {
    QAction* opener = Menu()->menuAction();
    QWidget* owner = opener ? OwnerOf(opener) : nullptr;
    if (qobject_cast<QMenuBar*>(owner)) {
      // Qt's menu bar makes its items itself.
      const qsizetype index = owner->actions().indexOf(opener);
      if (index >= 0) return QAccessible::queryAccessibleInterface(owner)->child(int(index));
    } else if (owner) {
      return QAccessible::queryAccessibleInterface(opener);
    }
    return QAccessibleWidget::parent();
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

QAccessibleInterface* MenuFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QMenu")) {
    if (auto* menu = qobject_cast<QMenu*>(object)) return new TMenuAccessible(menu);
  } else if (className == QLatin1String("QAction")) {
    // Items of the menu bar are left to Qt, whose menu bar looks for them by role.
    auto* action = qobject_cast<QAction*>(object);
    if (action && MenuOf(action)) return new TMenuItemAccessible(action);
  }
  return nullptr;
}

}  // namespace

void InstallMenuAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(MenuFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tav::ui
