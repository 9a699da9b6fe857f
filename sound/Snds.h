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
}

// The sound switch window: one check box per sound event. It works on a copy of the owner's
// switch set and hands the copy back however it is closed (button, close box or Esc). The check
// boxes themselves are the live switches that PlayEvent reads; the window lives as long as its
// owner and keeps their states between showings.
class TfmSnds : public QDialog {
  Q_OBJECT

 public:
  // The owner's set must outlive the window.
  TfmSnds(quint16& ownerSoundMask, tav::ClipPlayer& player, QWidget* parent = nullptr);

  // Plays the clip `name` only while `box` is ticked. Returns at once.
  void PlayEvent(QCheckBox* box, const QString& name);
  // The event's own check box and clip name.
  void PlayEvent(tav::SoundEvent event);
  QCheckBox* BoxFor(tav::SoundEvent event) const;

  // Ticks each box whose bit is in SndMask and clears the others.
  void SetCheckBoxes();

  // Handlers. A check box's state change, by the player or by SetCheckBoxes, runs cbClick.
  void cbClick(QCheckBox* sender);
  void btAllClick();
  void btNoneClick();
  void btCancelClick();

  // Bit i is set while event i is on (its box carries tag i); bits 9 to 15 have no event and
  // are carried along until "all" or "none" replaces the whole set.
  quint16 SndMask = 0;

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
  // Every way of closing a dialog (reject by Esc or the close box, close()) ends here.
  void done(int result) override;
  void changeEvent(QEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  QCheckBox* MakeCheckBox(const char* name, int tag);
  QPushButton* MakeButton(const char* name, QRect geometry);
  // Words every text in the interface language; again whenever the language changes.
  void RetranslateUi();

  quint16& ownerSoundMask_;
  tav::ClipPlayer& player_;
  std::array<QCheckBox*, tav::kSoundEventCount> boxes_{};
};
