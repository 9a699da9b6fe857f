#include "HelpKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "UiKit.h"

namespace tav {

namespace {

// The menu that holds `menu` as a submenu, if any.
QMenu* ParentMenu(const QMenu* menu) {
  for (QObject* holder : menu->menuAction()->associatedObjects()) {
    if (auto* parent = qobject_cast<QMenu*>(holder); parent && parent != menu) return parent;
  }
  return qobject_cast<QMenu*>(menu->parentWidget());
}

// The first widget above a chain of menus: the menu bar or the control of a context menu.
QWidget* MenuOwner(const QMenu* menu) {
  QWidget* owner = menu->parentWidget();
  while (qobject_cast<QMenu*>(owner)) owner = owner->parentWidget();
  return owner;
}

// Help asked for from a menu: the menus close, and a menu bar opened from the keyboard gives the
// keyboard back to the control that had it, as Esc does; otherwise the bar would keep the focus
// with nothing highlighted once the help is closed.
void LeaveMenus(QMenu* menu) {
  const QMenu* outermost = menu;
  for (const QMenu* level = menu; level; level = ParentMenu(level)) outermost = level;
  auto* bar = qobject_cast<QMenuBar*>(MenuOwner(outermost));
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (bar && bar->hasFocus()) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
  }
}

}  // namespace

int ResolveHelpContext(QWidget* focus) {
  for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
    if (const int context = ui::HelpContextOf(widget)) return context;
    // A dialog's parent is another window; its context is not the dialog's.
    if (widget->isWindow()) break;
  }
  return 0;
}

int ResolveMenuHelpContext(QMenu* menu) {
  if (!menu || !menu->activeAction()) return 0;
  if (const int context = ui::HelpContextOf(menu->activeAction())) return context;
  const QMenu* outermost = menu;
  for (const QMenu* level = menu; level; level = ParentMenu(level)) {
    if (const int context = ui::HelpContextOf(level->menuAction())) return context;
    outermost = level;
  }
  if (QWidget* owner = MenuOwner(outermost)) return ResolveHelpContext(owner);
  return ResolveHelpContext(QApplication::activeWindow());
}

}  // namespace tav

THelpKey::THelpKey(TopicShower showTopic, QObject* parent)
    : QObject(parent), showTopic_(std::move(showTopic)) {
  qApp->installEventFilter(this);
}

THelpKey::~THelpKey() {
  if (qApp) qApp->removeEventFilter(this);
}

int THelpKey::CurrentHelpContext() {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    if (menu->activeAction()) return tav::ResolveMenuHelpContext(menu);
  }
  // While a popup is open it may hold the focus itself; the control in use is then the one that
  // last had the focus in the active window.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window()->windowType() == Qt::Popup) {
    QWidget* window = QApplication::activeWindow();
    focus = window && window->focusWidget() ? window->focusWidget() : window;
  }
  return tav::ResolveHelpContext(focus);
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
    return QObject::eventFilter(watched, event);
  }
  const int context = CurrentHelpContext();
  if (context == 0) return QObject::eventFilter(watched, event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu && menu->activeAction()) tav::LeaveMenus(menu);
  if (showTopic_) showTopic_(context);
  event->accept();
  return true;
}
