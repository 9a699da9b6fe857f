#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "AccessibilityRecorder.h"
#include "QStringPrinter.h"
#include "Speaker.h"

namespace tav {
namespace {

using testing::AccessibilityRecorder;

// What the screen reader is shown: a notification inside a status bar, so that Orca reads the
// phrase without a role name.
TEST(Speaker, IsANotificationInAStatusBar) {
  QWidget window;
  ui::TSpeaker speaker(&window);
  window.show();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&speaker);
  QAccessibleInterface* note =
      QAccessible::queryAccessibleInterface(const_cast<ui::TSpeakerNote*>(speaker.Note()));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  EXPECT_EQ(note->role(), QAccessible::Notification);
  EXPECT_EQ(note->parent(), bar);
  EXPECT_FALSE(note->state().invisible);
  EXPECT_EQ(speaker.focusPolicy(), Qt::NoFocus);
}

// Phrases said during one event are shown together, once; a later phrase is shown anew.
TEST(Speaker, OneShowingPerEventTheNewestLast) {
  QWidget window;
  ui::TSpeaker speaker(&window);
  window.show();
  AccessibilityRecorder recorder;
  speaker.Say(QStringLiteral("выбран светлый конь, D4"));
  speaker.Say(QString());
  speaker.Say(QStringLiteral("тёмный ферзь, A1"));
  QCoreApplication::processEvents();
  speaker.Say(QStringLiteral("выбор снят"));
  QCoreApplication::processEvents();
  const auto shown = recorder.Of(speaker.Note(), QAccessible::ObjectShow);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].name, QStringLiteral("выбран светлый конь, D4. тёмный ферзь, A1"));
  EXPECT_EQ(shown[1].name, QStringLiteral("выбор снят"));
  EXPECT_EQ(speaker.Said(), QStringLiteral("выбор снят"));
}

}  // namespace
}  // namespace tav
