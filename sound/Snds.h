#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "SoundEvent.h"

class QCheckBox;
class QEvent;
class QFrame;
class QPushButton;

namespace tav {
class ClipPlayer;

// Plays the event's clip when its switch, bit `event` of `switches`, is on. Returns at once.
void PlayEvent(ClipPlayer& player, quint16 switches, SoundEvent event);
}  // namespace tav

// The sound switch window: one check box per sound event. It edits a copy of the switch set and
// hands the copy back however it is closed (button, close box or Esc); the set itself stays with
// its owner, which plays the sounds from it.
class TfmSnds : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSnds(QWidget* parent = nullptr);

  // Shows the window modally over a copy of `switches` and returns the copy as the player left it.
  quint16 Edit(quint16 switches);
  // The copy to edit, and the copy as edited so far. Until a set is given, every event is on.
  void SetSndMask(quint16 switches);
  quint16 SndMask() const { return sndMask_; }

  QCheckBox* BoxFor(tav::SoundEvent event) const;

  // Ticks each box whose bit is in the copy and clears the others.
  void SetCheckBoxes();

  // Handlers. A check box's state change, by the player or by SetCheckBoxes, runs cbClick.
  void cbClick(QCheckBox* sender);
  void btAllClick();
  void btNoneClick();
  void btCancelClick();

  QPushButton* btCancel;
  QCheckBox* cbBegin;
  QCheckBox* cbInsert;
  QCheckBox* cbTake;
  QCheckBox* cbStep;
  QCheckBox* cbBlast;
  QCheckBox* cbBloomer;
  QCheckBox* cbResult;
  QCheckBox* cbFinish;
  QCheckBox* cbTrScribe;
  QPushButton* btAll;
  QPushButton* btNone;
  QFrame* Bevel1;

  // The property that holds a check box's event bit.
  static constexpr char kTagProperty[] = "tag";

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QCheckBox* MakeCheckBox(const char* name, int tag);
  QPushButton* MakeButton(const char* name, QRect geometry);
  // Words every text in the interface language; again whenever the language changes.
  void RetranslateUi();

  // Bit i is set while event i is on (its box carries tag i); bits 9 to 15 have no event and
  // are carried along until "all" or "none" replaces the whole set.
  quint16 sndMask_ = tav::kAllEvents;
  std::array<QCheckBox*, tav::kSoundEventCount> boxes_{};
};
