#pragma once

// Says short phrases to a screen reader. Orca, the screen reader of the GNOME desktop, presents a
// notification the moment it becomes showing, and leaves out its role name when the notification
// lies in a status bar; it drops the name changes of cells and labels. So a speaker is an empty
// status bar that holds one notification, whose name is the phrase and which is reported as shown
// again for every phrase.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tav::ui {

// The notification inside a speaker.
class TSpeakerNote final : public QWidget {
  Q_OBJECT

 public:
  explicit TSpeakerNote(QWidget* parent);
};

class TSpeaker final : public QWidget {
  Q_OBJECT

 public:
  // Takes no room and no focus in `parent`.
  explicit TSpeaker(QWidget* parent);

  // Says `phrase` once the event at hand has been handled, in one breath with whatever else was
  // said during it; what is said after that cuts it short, so the newest phrase wins.
  void Say(const QString& phrase);

  // What was said last.
  QString Said() const;
  const TSpeakerNote* Note() const { return note_; }

 private:
  void Flush();

  TSpeakerNote* note_;
  QStringList pending_;
};

}  // namespace tav::ui
