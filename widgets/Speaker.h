#pragma once

// Says short phrases to a screen reader. Orca, the screen reader of the GNOME desktop, presents a
// notification the moment it becomes showing, and leaves out its role name when the notification
// lies in a status bar; it drops the name changes of cells and labels. So a speaker is an empty
// status bar that holds a few notifications, whose names are the phrases and which are reported
// as shown again, one for each phrase. Orca reads the name some time after the report: the
// notifications take the phrases in turn, so that a phrase is not renamed before it was read, and
// the speaker tells the speech queue when Orca comes to say the newest phrase.
// Which phrase goes out when is the speech queue's choice (see TSpeechQueue).

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

#include "GameView.h"
#include "SpeechQueue.h"

namespace tav::ui {

class TSpeaker;

// A notification inside a speaker.
class TSpeakerNote final : public QWidget {
  Q_OBJECT

 public:
  explicit TSpeakerNote(TSpeaker* speaker);

  // The phrase the note holds, which is its accessible name.
  QString Phrase() const { return phrase_; }
  // The screen reader is about to say the phrase.
  void Presented();

 private:
  friend class TSpeaker;

  TSpeaker* speaker_;
  QString phrase_;
};

class TSpeaker final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNotes = 4;

  // Takes no room and no focus in `parent`.
  explicit TSpeaker(QWidget* parent);

  // Says the player's answer once the event at hand has been handled, in one breath with whatever
  // else was said during it.
  void Say(const QString& phrase);
  // Says what happened in the game: an answer at once, an arrival when the answer before it has
  // been heard.
  void Tell(const GameNews& news);

  // What was said last.
  QString Said() const;
  // Whether a phrase still waits to be said.
  bool Waiting() const { return scheduled_ || due_.isActive(); }
  // The notification that said it.
  const TSpeakerNote* Note() const { return notes_[last_]; }
  // Whether `object` is one of the speaker's notifications.
  bool IsNote(const QObject* object) const;

 private:
  friend class TSpeakerNote;
  // The screen reader is about to say the phrase of `note`: if it is the newest phrase, the speech
  // queue reckons its end from now.
  void NotePresented(const TSpeakerNote* note);

  void Schedule();
  void Flush();

  std::array<TSpeakerNote*, kNotes> notes_{};
  int last_ = 0;
  TSpeechQueue queue_;
  QElapsedTimer clock_;
  // Wakes the speaker when a waiting phrase is due.
  QTimer due_;
  bool scheduled_ = false;
};

}  // namespace tav::ui
