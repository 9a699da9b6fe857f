/*
 * Tests of the sound-switch window TfmSnds and of PlayEvent, which plays an event's clip only when
 * its bit is on in a 16-bit set. One group compares the window's captions, geometry and tab order
 * with a table and checks each event's box, tag and clip name. The others trace sets through
 * SetSndMask, clicks and SndMask, and through Edit, which returns the edited set however the
 * window is closed. Sets mix the nine event bits with bit 12, which has no box, to show which
 * actions keep bits outside the events and which replace the whole set.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTest>

#include "AnswerModal.h"
#include "ClipPlayer.h"
#include "QStringPrinter.h"
#include "Snds.h"
#include "UiKit.h"

namespace {

using tav::SoundEvent;

// Play only appends the name, so a test can read which clips PlayEvent chose and in what order,
// with no sound made.
struct RecordingPlayer : tav::ClipPlayer {
  void Play(const QString& name) override { played << name; }
  QStringList played;
};

// 511 is 2^9 − 1, one bit for each of the nine events in the tables below.
constexpr quint16 kAll = 511;
// Bit 12 lies above every event bit: single toggles must keep it, while the all and none buttons
// drop it.
constexpr quint16 kBit12 = 1u << 12;

// One expected control: its object name, its caption and its exact place in the window.
struct ControlRow {
  const char* name;
  const char* caption;
  QRect geometry;
};

// In tab order.
const ControlRow kControls[] = {
    {"btCancel", "Выход", {168, 120, 89, 25}},
    {"cbBegin", "Начало игры", {16, 16, 132, 17}},
    {"cbInsert", "Добавление фигуры", {16, 32, 132, 17}},
    {"cbTake", "Пометка фигуры", {16, 48, 132, 17}},
    {"cbStep", "Ход", {16, 64, 132, 17}},
    {"cbBlast", "Уничтожение ряда", {16, 80, 132, 17}},
    {"cbBloomer", "Ошибочный ход", {16, 96, 132, 17}},
    {"cbResult", "Победа", {16, 112, 132, 17}},
    {"cbFinish", "Конец игры", {16, 128, 132, 17}},
    {"cbTrScribe", "Запись рекорда", {16, 144, 132, 17}},
    {"btAll", "Включить все", {168, 24, 91, 25}},
    {"btNone", "Выключить все", {168, 72, 89, 25}},
};

class SoundWindow : public ::testing::Test {
 protected:
  // Reads the boxes in event order, so entry i matches bit i of SndMask.
  QList<bool> Ticks() const {
    QList<bool> ticks;
    for (int i = 0; i < tav::kSoundEventCount; ++i) {
      ticks << window.BoxFor(static_cast<SoundEvent>(i))->isChecked();
    }
    return ticks;
  }
  void Click(QAbstractButton* button) { button->click(); }

  TfmSnds window;
};

TEST_F(SoundWindow, LayoutNamesAndTabOrderFollowTheTable) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Звуки"));
  EXPECT_EQ(window.size(), QSize(270, 173));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.pos(), QPoint(323, 118));
  EXPECT_EQ(tav::ui::HelpContextOf(&window), 4);
  EXPECT_EQ(window.font().pixelSize(), 11);
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowContextHelpButtonHint));

  // Each control must directly follow the row before it in the focus chain; the first row is
  // checked only for its own name, caption and place.
  QWidget* expectedPrevious = nullptr;
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    auto* control = window.findChild<QAbstractButton*>(QLatin1String(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(), QString::fromUtf8(row.caption));
    EXPECT_EQ(control->geometry(), row.geometry);
    // A size hint wider than the table's width would mean the caption is cut off.
    EXPECT_LE(control->sizeHint().width(), row.geometry.width()) << "caption cut off";
    EXPECT_EQ(tav::ui::HelpContextOf(control), 0);
    if (expectedPrevious) {
      EXPECT_EQ(expectedPrevious->nextInFocusChain(), control);
    }
    expectedPrevious = control;
  }
  auto* bevel = window.findChild<QFrame*>(QStringLiteral("Bevel1"));
  ASSERT_NE(bevel, nullptr);
  EXPECT_EQ(bevel->geometry(), QRect(8, 8, 145, 161));
  EXPECT_EQ(bevel->frameShadow(), QFrame::Sunken);
  // The frame lies beneath the boxes, so clicks reach them.
  EXPECT_EQ(window.childAt(20, 20), window.cbBegin);
}

TEST_F(SoundWindow, EachEventHasItsBoxTagAndClip) {
  struct Row {
    SoundEvent event;
    const char* box;
    const char* clip;
  };
  const Row rows[] = {
      {SoundEvent::Origin, "cbBegin", "Origin"},
      {SoundEvent::Insert, "cbInsert", "Insert"},
      {SoundEvent::Take, "cbTake", "Take"},
      {SoundEvent::Move, "cbStep", "Move"},
      {SoundEvent::Blast, "cbBlast", "Blast"},
      {SoundEvent::Bloomer, "cbBloomer", "Bloomer"},
      {SoundEvent::Yeah, "cbResult", "Yeah"},
      {SoundEvent::Fin, "cbFinish", "Fin"},
      {SoundEvent::TrScribe, "cbTrScribe", "TrScribe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    QCheckBox* box = window.BoxFor(row.event);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QLatin1String(row.box));
    // The tag is the event's enum value.
    EXPECT_EQ(box->property(TfmSnds::kTagProperty).toInt(), static_cast<int>(row.event));
    RecordingPlayer player;
    tav::PlayEvent(player, kAll, row.event);
    EXPECT_EQ(player.played, QStringList{QLatin1String(row.clip)});
  }
}

// The set is the switch: a sound plays exactly while its bit is on, whatever the other bits.
TEST(SoundSwitches, EventPlaysExactlyWhileItsBitIsOn) {
  // For example, kAll & ~(1u << 3) silences only Move. kBit12 | (1u << 4) plays only Blast. 0xFFFF
  // still plays exactly the nine clips, because bits past the events match no event.
  const quint16 sets[] = {0, kAll, kAll & ~(1u << 3), kBit12 | (1u << 4), 0xFFFF};
  for (const quint16 set : sets) {
    SCOPED_TRACE(set);
    RecordingPlayer player;
    QStringList expected;
    for (int i = 0; i < tav::kSoundEventCount; ++i) {
      const auto event = static_cast<SoundEvent>(i);
      tav::PlayEvent(player, set, event);
      const std::string_view name = tav::SoundEventName(event);
      // The expected list grows in the same order PlayEvent is called, so the two lists must also
      // agree in order.
      if ((set >> i) & 1u) expected << QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    EXPECT_EQ(player.played, expected);
  }
}

// The window's "all" and "none" turn every switch on or off at once.
TEST_F(SoundWindow, AllOffSilencesEverythingAndAllOnRestoresIt) {
  Click(window.btNone);
  EXPECT_EQ(window.SndMask(), 0);
  EXPECT_EQ(Ticks(), QList<bool>(tav::kSoundEventCount, false));

  Click(window.btAll);
  EXPECT_EQ(window.SndMask(), kAll);
  EXPECT_EQ(Ticks(), QList<bool>(tav::kSoundEventCount, true));
}

TEST(SoundWindowMask, StoredSetTicksExactlyItsBoxes) {
  struct Row {
    quint16 stored;
    QList<bool> ticks;
  };
  // kBit12 | 0b100000101 sets bits 0, 2 and 8, so only Origin, Take and TrScribe are ticked.
  // SndMask must still give back bit 12, which no box shows.
  const Row rows[] = {
      {0, QList<bool>(tav::kSoundEventCount, false)},
      {kAll, QList<bool>(tav::kSoundEventCount, true)},
      {kBit12 | 0b100000101, {true, false, true, false, false, false, false, false, true}},
      {0xFFFF & ~(1u << 4), {true, true, true, true, false, true, true, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    TfmSnds window;
    window.SetSndMask(row.stored);
    EXPECT_EQ(window.SndMask(), row.stored);
    QList<bool> ticks;
    for (int i = 0; i < tav::kSoundEventCount; ++i) {
      ticks << window.BoxFor(static_cast<SoundEvent>(i))->isChecked();
    }
    EXPECT_EQ(ticks, row.ticks);
  }
}

TEST_F(SoundWindow, SingleTogglesKeepTheUnusedBits) {
  window.SetSndMask(kAll | kBit12);
  Click(window.cbStep);
  // cbStep is bit 3: 0x11FF becomes 0x11F7, and a second click brings it back.
  EXPECT_EQ(window.SndMask(), (kAll | kBit12) & ~(1u << 3));
  Click(window.cbStep);
  EXPECT_EQ(window.SndMask(), kAll | kBit12);
  // A state set from code counts like a click.
  window.cbTrScribe->setChecked(false);
  // cbTrScribe is bit 8: clearing it from 0x11FF leaves 0x10FF.
  EXPECT_EQ(window.SndMask(), kBit12 | 0xFF);
  window.cbTrScribe->setChecked(true);
  EXPECT_EQ(window.SndMask(), kAll | kBit12);
}

TEST_F(SoundWindow, AllAndNoneReplaceTheWholeSet) {
  window.SetSndMask(kBit12 | 0b101);
  Click(window.btAll);
  // The result has no bit 12, so btAll overwrites the stored set instead of adding bits to it.
  EXPECT_EQ(window.SndMask(), kAll);

  window.SetSndMask(kAll | kBit12);
  Click(window.btNone);
  EXPECT_EQ(window.SndMask(), 0);
  EXPECT_EQ(Ticks(), QList<bool>(tav::kSoundEventCount, false));
}

// Edit() works on a copy: it shows the set it is given, whatever the window showed before, and
// hands back the set as the player left it, however the window is closed.
TEST(SoundWindowClose, EveryWayOfClosingHandsTheEditedCopyBack) {
  struct Way {
    const char* name;
    // A plain function pointer, filled by lambdas that capture nothing.
    void (*close)(TfmSnds&);
  };
  const Way ways[] = {
      {"Выход", [](TfmSnds& w) { QTest::mouseClick(w.btCancel, Qt::LeftButton); }},
      {"close box", [](TfmSnds& w) { w.close(); }},
      {"Esc", [](TfmSnds& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TfmSnds window;
    // Set to 0 so that a ticked cbBlast inside the dialog can only come from the set given to
    // Edit.
    window.SetSndMask(0);  // what an earlier showing left
    const quint16 given = kAll | kBit12;
    tav::testing::AnswerModal(&window, [&] {
      EXPECT_TRUE(window.cbBlast->isChecked());
      QTest::mouseClick(window.cbBlast, Qt::LeftButton);
      way.close(window);
    });
    // The click clears Blast's bit 4, so 0x11FF comes back as 0x11EF, with bit 12 kept.
    EXPECT_EQ(window.Edit(given), given & ~(1u << 4));
    // Each of the three ways must leave the window hidden once Edit returns.
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
