#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "HelpKey.h"
#include "UiKit.h"

namespace {

using tav::ResolveHelpContext;
using tav::ResolveMenuHelpContext;
using tav::ui::SetHelpContext;

// A control that counts the F1 presses that reach it.
class KeyCounter : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  int f1Presses = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) ++f1Presses;
    QCheckBox::keyPressEvent(event);
  }
};

// A window with a frame inside, a check box in the frame and a button beside it.
struct SoundWindow {
  SoundWindow() {
    frame = new QFrame(&window);
    box = new KeyCounter(QStringLiteral("Blast"), frame);
    button = new QPushButton(QStringLiteral("OK"), &window);
    button->move(0, 40);
  }
  QWidget window;
  QFrame* frame;
  KeyCounter* box;
  QPushButton* button;
};

TEST(DialogsHelpContext, FocusedControlsTakeTheFirstContextOutward) {
  SoundWindow w;
  EXPECT_EQ(ResolveHelpContext(w.box), 0) << "nothing carries a context yet";
  EXPECT_EQ(ResolveHelpContext(nullptr), 0);

  SetHelpContext(&w.window, 4);
  EXPECT_EQ(ResolveHelpContext(w.box), 4) << "through the frame to the window";
  EXPECT_EQ(ResolveHelpContext(&w.window), 4);
  SetHelpContext(w.button, 3);
  EXPECT_EQ(ResolveHelpContext(w.button), 3) << "a control's own context wins";
  SetHelpContext(w.frame, 2);
  EXPECT_EQ(ResolveHelpContext(w.box), 2) << "the nearest container wins";

  // A dialog without a context does not borrow its owner window's.
  QDialog dialog(&w.window);
  QPushButton inDialog(&dialog);
  EXPECT_EQ(ResolveHelpContext(&inDialog), 0);
  SetHelpContext(&dialog, 7);
  EXPECT_EQ(ResolveHelpContext(&inDialog), 7);
}

// The main window's menus: "Сервис" (1) with "Звуки..." (4) and an item of 0; "Сложность" (2)
// with a submenu "Уровень" (0 here, to show the walk outward) holding an item of 0.
struct MainMenus {
  MainMenus() {
    SetHelpContext(&window, 1);
    service = window.menuBar()->addMenu(QStringLiteral("Сервис"));
    SetHelpContext(service->menuAction(), 1);
    sounds = service->addAction(QStringLiteral("Звуки..."));
    SetHelpContext(sounds, 4);
    plain = service->addAction(QStringLiteral("Без контекста"));
    difficulty = window.menuBar()->addMenu(QStringLiteral("Сложность"));
    SetHelpContext(difficulty->menuAction(), 2);
    level = difficulty->addMenu(QStringLiteral("Уровень"));
    low = level->addAction(QStringLiteral("Слабый"));
    bare = window.menuBar()->addMenu(QStringLiteral("Пустое"));
    bareItem = bare->addAction(QStringLiteral("Пункт"));
  }
  QMainWindow window;
  QMenu* service;
  QAction* sounds;
  QAction* plain;
  QMenu* difficulty;
  QMenu* level;
  QAction* low;
  QMenu* bare;
  QAction* bareItem;
};

TEST(DialogsHelpContext, HighlightedMenuItemsTakeTheirOwnOrTheirMenusContext) {
  MainMenus m;
  EXPECT_EQ(ResolveMenuHelpContext(m.service), 0) << "no item highlighted";
  EXPECT_EQ(ResolveMenuHelpContext(nullptr), 0);

  struct Case {
    QMenu* menu;
    QAction* item;
    int context;
    const char* why;
  };
  const Case cases[] = {
      {m.service, m.sounds, 4, "the item's own context"},
      {m.service, m.plain, 1, "an item of 0 takes its menu's"},
      {m.level, m.low, 2, "through a submenu of 0 to the menu that holds it"},
      {m.bare, m.bareItem, 1, "through the menu bar to the window"},
  };
  for (const Case& c : cases) {
    c.menu->setActiveAction(c.item);
    ASSERT_EQ(c.menu->activeAction(), c.item) << c.why;
    EXPECT_EQ(ResolveMenuHelpContext(c.menu), c.context) << c.why;
  }

  SetHelpContext(&m.window, 0);
  EXPECT_EQ(ResolveMenuHelpContext(m.bare), 0) << "nothing anywhere";
}

class DialogsHelpKey : public ::testing::Test {
 protected:
  // Presses F1 on the focused control of a shown, active window.
  void ShowActive(QWidget& window, QWidget* focus) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
  }

  std::vector<int> shown;
  THelpKey key{[this](int context) { shown.push_back(context); }};
};

TEST_F(DialogsHelpKey, F1OpensTheFocusedControlsTopicAndIsConsumed) {
  SoundWindow w;
  SetHelpContext(&w.window, 4);
  ShowActive(w.window, w.box);

  QTest::keyClick(w.box, Qt::Key_F1);
  EXPECT_EQ(shown, std::vector<int>{4});
  EXPECT_EQ(w.box->f1Presses, 0) << "a handled F1 goes no further";

  QTest::keyClick(w.box, Qt::Key_A);
  EXPECT_EQ(shown.size(), 1u) << "other keys are left alone";
}

TEST_F(DialogsHelpKey, F1WithoutAnyContextDoesNothing) {
  SoundWindow w;
  ShowActive(w.window, w.box);
  QTest::keyClick(w.box, Qt::Key_F1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(w.box->f1Presses, 1) << "an unhandled F1 reaches the control as usual";
}

TEST_F(DialogsHelpKey, F1InAnOpenMenuOpensTheHighlightedItemsTopic) {
  MainMenus m;
  auto* focus = new QPushButton(QStringLiteral("Старт"), &m.window);
  m.window.setCentralWidget(focus);
  ShowActive(m.window, focus);

  m.service->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m.service));
  ASSERT_EQ(QApplication::activePopupWidget(), m.service);
  m.service->setActiveAction(m.sounds);
  QTest::keyClick(m.service, Qt::Key_F1);
  EXPECT_EQ(shown, std::vector<int>{4});

  // An open menu with nothing highlighted leaves the choice to the focused control.
  m.service->setActiveAction(nullptr);
  QTest::keyClick(m.service, Qt::Key_F1);
  EXPECT_EQ(shown, (std::vector<int>{4, 1}));
  m.service->close();
}

// A menu opened from the keyboard, F1 on an item: the help opens with the menus closed and the
// keyboard back on the control that had it, not on a menu bar with nothing highlighted.
TEST_F(DialogsHelpKey, F1InAMenuGivesTheKeyboardBackToTheControl) {
  MainMenus m;
  m.service->setTitle(QStringLiteral("&Сервис"));
  auto* focus = new QPushButton(QStringLiteral("Старт"), &m.window);
  m.window.setCentralWidget(focus);
  ShowActive(m.window, focus);

  QTest::sendKeyEvent(QTest::Click, &m.window, Qt::Key(u'С'), QStringLiteral("с"),
                      Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m.service));
  ASSERT_EQ(QApplication::activePopupWidget(), m.service);
  ASSERT_TRUE(m.window.menuBar()->hasFocus()) << "the bar holds the keyboard while in use";
  ASSERT_EQ(m.service->activeAction(), m.sounds) << "opened from the keyboard on its first item";
  QTest::keyClick(m.service, Qt::Key_F1);
  EXPECT_EQ(shown, std::vector<int>{4});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  EXPECT_EQ(m.window.menuBar()->activeAction(), nullptr);
}

}  // namespace
