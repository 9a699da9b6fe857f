#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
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

// Phrases said during one event are shown together, once. A phrase of a later event is shown
// on the next notification, so that the one before keeps its text until the screen reader has
// read it, however soon the later one comes.
TEST(Speaker, OneShowingPerEventAndNoPhraseRenamed) {
  QWidget window;
  ui::TSpeaker speaker(&window);
  window.show();
  AccessibilityRecorder recorder;
  auto shown = [&] {
    std::vector<AccessibilityRecorder::Event> found;
    for (const auto& e : recorder.events)
      if (e.type == QAccessible::ObjectShow && speaker.IsNote(e.object)) found.push_back(e);
    return found;
  };
  speaker.Say(QStringLiteral("выбран светлый конь, D4"));
  speaker.Say(QString());
  speaker.Say(QStringLiteral("тёмный ферзь, A1"));
  QCoreApplication::processEvents();
  speaker.Say(QStringLiteral("выбор снят"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2; }, 5000));
  const auto events = shown();
  EXPECT_EQ(events[0].name, QStringLiteral("выбран светлый конь, D4. тёмный ферзь, A1"));
  EXPECT_EQ(events[1].name, QStringLiteral("выбор снят"));
  EXPECT_NE(events[0].object, events[1].object);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(events[0].object)->text(QAccessible::Name),
            events[0].name);
  EXPECT_EQ(speaker.Said(), QStringLiteral("выбор снят"));
}

// An arrival told while the player's answer is said waits until the screen reader has come to
// the answer (Orca asks for the description then) and had time to say it; then it comes.
TEST(Speaker, ArrivalFollowsTheAnswer) {
  QWidget window;
  ui::TSpeaker speaker(&window);
  window.show();
  AccessibilityRecorder recorder;
  speaker.Say(QStringLiteral("выбор снят"));
  QCoreApplication::processEvents();
  speaker.Tell({.kind = GameNews::Kind::Arrived, .piece = cell::DarkKnight, .to = {6, 3},
                .freeCells = 50});
  QTest::qWait(200);
  EXPECT_EQ(speaker.Said(), QStringLiteral("выбор снят")) << "said before the answer was";
  QElapsedTimer presented;
  presented.start();
  QAccessible::queryAccessibleInterface(const_cast<ui::TSpeakerNote*>(speaker.Note()))
      ->text(QAccessible::Description);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return speaker.Said() == QStringLiteral("новая: тёмный конь, G7"); }, 5000));
  EXPECT_GE(presented.elapsed(), ui::TSpeechQueue::Estimate(QStringLiteral("выбор снят")));
}

}  // namespace
}  // namespace tav
