// Menus as assistive technology sees them: check and radio items say that they can be checked.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "AccessibilityRecorder.h"
#include "MenuAccessible.h"

namespace {

// A window whose menu «С&ложность» holds a submenu of three radio items, a check item, a
// separator and a command.
class MenuAccessible : public ::testing::Test {
 protected:
  // Calls the menu accessibility setup before any menu exists, then builds the menus and checks
  // the second level item, so the tests can tell checked items from unchecked ones.
  void SetUp() override {
    tav::ui::InstallMenuAccessibility();
    top = window.menuBar()->addMenu(QStringLiteral("С&ложность"));
    levels = top->addMenu(QStringLiteral("&Уровень"));
    auto* group = new QActionGroup(levels);
    // All three radio items join one QActionGroup, which is exclusive by default, so checking one
    // item unchecks the others.
    for (const char* text : {"&Слабый", "С&редний", "Си&льный"}) {
      QAction* a = levels->addAction(QString::fromUtf8(text));
      a->setCheckable(true);
      group->addAction(a);
    }
    levels->actions()[1]->setChecked(true);
    check = top->addAction(QStringLiteral("&Случайно"));
    check->setCheckable(true);
    top->addSeparator();
    // The doubled ampersand is a literal ampersand, not a mnemonic, so the expected name is "Ч &
    // Б". Its accelerator comes from the Ctrl+B shortcut, not from a letter.
    command = top->addAction(QStringLiteral("Ч && Б"));
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  }

  static QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

  // Collects accessibility events for the last test. As the first member it is built before the
  // window and menus and destroyed after them.
  tav::testing::AccessibilityRecorder recorder;
  QMainWindow window;
  QMenu* top = nullptr;
  QMenu* levels = nullptr;
  QAction* check = nullptr;
  QAction* command = nullptr;
};

// Names must drop the mnemonic ampersand, and checkable and checked must follow each action's own
// state.
TEST_F(MenuAccessible, ItemsSayWhetherTheyCanBeCheckedAndWhetherTheyAre) {
  QAccessibleInterface* menu = Of(levels);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  ASSERT_EQ(menu->childCount(), 3);
  const char* names[] = {"Слабый", "Средний", "Сильный"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* item = menu->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::RadioButton);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(names[i]));
    EXPECT_TRUE(item->state().checkable);
    EXPECT_EQ(item->state().checked, i == 1);
  }
  // Through the exclusive group, checking item 2 must clear item 1. The interfaces are asked
  // again, so they must report the actions' current state rather than a state fixed when they were
  // made.
  levels->actions()[2]->setChecked(true);
  EXPECT_FALSE(menu->child(1)->state().checked);
  EXPECT_TRUE(menu->child(2)->state().checked);

  QAccessibleInterface* outer = Of(top);
  // The separator counts as a child, so the outer menu has four children: the submenu opener, the
  // check item, the separator and the command.
  ASSERT_EQ(outer->childCount(), 4);
  struct Expected {
    QAccessible::Role role;
    QString name;
    bool checkable;
  };
  const Expected expected[] = {
      {QAccessible::MenuItem, QStringLiteral("Уровень"), false},
      {QAccessible::CheckBox, QStringLiteral("Случайно"), true},
      {QAccessible::Separator, QString(), false},
      {QAccessible::MenuItem, QStringLiteral("Ч & Б"), false},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* item = outer->child(i);
    EXPECT_EQ(item->role(), expected[i].role);
    EXPECT_EQ(item->text(QAccessible::Name), expected[i].name);
    EXPECT_EQ(item->state().checkable, expected[i].checkable);
  }
  EXPECT_FALSE(outer->child(1)->state().checked);
  check->setChecked(true);
  EXPECT_TRUE(outer->child(1)->state().checked);
  EXPECT_EQ(outer->child(3)->text(QAccessible::Accelerator), QStringLiteral("Ctrl+B"));
  // The check item has no shortcut, so its accelerator comes from its mnemonic "&Случайно", which
  // gives Alt+С.
  EXPECT_EQ(outer->child(1)->text(QAccessible::Accelerator), QStringLiteral("Alt+С"));
}

// A screen reader finds an object by its place under its parent: every item, menu and submenu
// must find itself there, or the reader loses it.
TEST_F(MenuAccessible, EveryItemAndMenuIsFoundUnderItsParent) {
  QAccessibleInterface* bar = Of(window.menuBar());
  QAccessibleInterface* outer = Of(top);
  // The popup menu's parent is the interface of the bar's menu action, not the bar itself. The
  // chain runs bar, then opener at index 0, then menu at index 0 under the opener.
  QAccessibleInterface* opener = outer->parent();
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->object(), top->menuAction());
  EXPECT_EQ(opener->parent()->object(), window.menuBar());
  EXPECT_EQ(bar->indexOfChild(opener), 0);
  EXPECT_EQ(opener->indexOfChild(outer), 0);

  QAccessibleInterface* levelItem = outer->child(0);
  // The item that opens a submenu has exactly one child, the submenu. Going down through child(0)
  // and back up through parent() must reach the same interfaces.
  ASSERT_EQ(levelItem->childCount(), 1);
  EXPECT_EQ(levelItem->child(0), Of(levels));
  EXPECT_EQ(Of(levels)->parent(), levelItem);
  EXPECT_EQ(levelItem->indexOfChild(Of(levels)), 0);
  // Each child's index and parent must lead back to where it was found, in both menus.
  for (QAccessibleInterface* menu : {outer, Of(levels)}) {
    for (int i = 0; i < menu->childCount(); ++i) {
      SCOPED_TRACE(i);
      QAccessibleInterface* item = menu->child(i);
      EXPECT_EQ(menu->indexOfChild(item), i);
      EXPECT_EQ(item->parent(), menu);
      EXPECT_TRUE(item->isValid());
    }
  }
}

// A menu bar too narrow for its menus keeps the rest in a hidden menu of its own; its items still
// belong to the bar.
TEST_F(MenuAccessible, TheBarKeepsItsItemsWhenItOverflows) {
  // Two more menus in a window 60 pixels wide push some of them into the bar's overflow. The bar
  // must still list all three as its own children.
  window.menuBar()->addMenu(QStringLiteral("&Сервис"));
  window.menuBar()->addMenu(QStringLiteral("&Справка"));
  window.resize(60, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface* bar = Of(window.menuBar());
  ASSERT_EQ(bar->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* item = bar->child(i);
    EXPECT_EQ(item->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(item), i);
    QAccessibleInterface* menu = item->child(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), item);
  }
}

// Showing the submenu and making its first action active must give that item the focused state.
// Hit testing at the centre of item 2 must return item 2, so childAt agrees with rect.
TEST_F(MenuAccessible, TheHighlightedItemHasTheFocusAndPressingChoosesIt) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  levels->popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(levels));
  levels->setActiveAction(levels->actions()[0]);
  QAccessibleInterface* menu = Of(levels);
  EXPECT_TRUE(menu->child(0)->state().focused);
  EXPECT_FALSE(menu->child(0)->state().invisible);
  EXPECT_FALSE(menu->child(2)->state().focused);
  EXPECT_TRUE(menu->child(0)->rect().intersects(menu->rect()));
  EXPECT_EQ(menu->childAt(menu->child(2)->rect().center().x(),
                          menu->child(2)->rect().center().y()),
            menu->child(2));

  QAccessibleActionInterface* press = menu->child(0)->actionInterface();
  ASSERT_NE(press, nullptr);
  // The item offers exactly one action, press. Pressing item 0 checks it and, through the group,
  // unchecks item 1.
  ASSERT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(levels->actions()[0]->isChecked());
  EXPECT_FALSE(levels->actions()[1]->isChecked());
  levels->hide();
  // Once the menu is hidden, its items report themselves as invisible.
  EXPECT_TRUE(menu->child(0)->state().invisible);
}

// Closing a submenu puts the keyboard back on the item that opened it; the screen reader is told,
// unless the whole menu closed.
TEST_F(MenuAccessible, ClosingASubmenuGivesTheFocusBackToItsItem) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  top->popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  // Pending events are processed first so that queued notifications reach the recorder. Then it
  // counts the focus events on the top menu for child 0, which is the item that opens the submenu.
  const auto focusOnOpener = [this] {
    QCoreApplication::processEvents();
    int found = 0;
    for (const auto& e : recorder.Of(top, QAccessible::Focus)) found += e.child == 0;
    return found;
  };
  // The first pass closes only the submenu and must add exactly one focus event. The second pass
  // also closes the top menu straight away and must add none.
  for (bool wholeMenu : {false, true}) {
    SCOPED_TRACE(wholeMenu);
    top->setActiveAction(levels->menuAction());
    // The opener is made active first, and the submenu opens at its right edge, as a real cascade
    // would.
    levels->popup(top->mapToGlobal(top->actionGeometry(levels->menuAction()).topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(levels));
    ASSERT_NE(Of(levels), nullptr);
    const int before = focusOnOpener();
    levels->hide();
    if (wholeMenu) top->hide();
    EXPECT_EQ(focusOnOpener(), before + (wholeMenu ? 0 : 1));
  }
}

}  // namespace
