#include "Speaker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLoggingCategory>
#include <algorithm>

namespace tav::ui {

namespace {

// Every phrase as it goes to the screen reader, for a look at what a player heard and when
// (QT_LOGGING_RULES="tavlora.speech.debug=true"); off by default.
Q_LOGGING_CATEGORY(lcSpeech, "tavlora.speech", QtWarningMsg)

// A notification whose name is its note's phrase, and which tells the note when the screen reader
// comes to say it. Orca reads the name as soon as the event comes in, but asks for the
// description only when it makes up what to say, a tenth of a second before it speaks; on a
// busy desktop that is a second or more after the phrase was handed to it.
class TNoteAccessible final : public QAccessibleWidget {
 public:
  explicit TNoteAccessible(TSpeakerNote* note)
      : QAccessibleWidget(note, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    auto* note = static_cast<TSpeakerNote*>(widget());
    if (t == QAccessible::Name) return note->Phrase();
    if (t == QAccessible::Description) note->Presented();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* SpeakerFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("tav::ui::TSpeaker"))
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (className == QLatin1String("tav::ui::TSpeakerNote"))
    return new TNoteAccessible(static_cast<TSpeakerNote*>(widget));
  return nullptr;
}

void InstallSpeakerAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(SpeakerFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

TSpeakerNote::TSpeakerNote(TSpeaker* speaker) : QWidget(speaker), speaker_(speaker) {
  setFocusPolicy(Qt::NoFocus);
}

void TSpeakerNote::Presented() {
  speaker_->NotePresented(this);
}

TSpeaker::TSpeaker(QWidget* parent) : QWidget(parent) {
  InstallSpeakerAccessibility();
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  for (TSpeakerNote*& note : notes_) {
    note = new TSpeakerNote(this);
    note->setGeometry(0, 0, 0, 0);
  }
  clock_.start();
  due_.setSingleShot(true);
  connect(&due_, &QTimer::timeout, this, &TSpeaker::Flush);
}

void TSpeaker::Say(const QString& phrase) {
  queue_.Answer(phrase);
  Schedule();
}

void TSpeaker::Tell(const GameNews& news) {
  queue_.Tell(news);
  Schedule();
}

QString TSpeaker::Said() const {
  return Note()->Phrase();
}

void TSpeaker::NotePresented(const TSpeakerNote* note) {
  if (note != notes_[last_] || queue_.WasPresented()) return;
  qCDebug(lcSpeech) << "presented";
  queue_.Presented(clock_.elapsed());
  // Called from inside the accessibility bridge: the queue is looked at again afterwards.
  Schedule();
}

bool TSpeaker::IsNote(const QObject* object) const {
  return std::find(notes_.begin(), notes_.end(), object) != notes_.end();
}

// What is said during one event goes out together, after it.
void TSpeaker::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        Flush();
      },
      Qt::QueuedConnection);
}

void TSpeaker::Flush() {
  const TSpeechQueue::Ms now = clock_.elapsed();
  if (const std::optional<QString> phrase = queue_.Take(now)) {
    last_ = (last_ + 1) % kNotes;
    TSpeakerNote* note = notes_[last_];
    // Set quietly: the showing tells the screen reader.
    note->phrase_ = *phrase;
    qCDebug(lcSpeech).noquote() << "said:" << *phrase;
    // Where nothing listens, nothing will read it.
    if (!QAccessible::isActive()) queue_.Presented(now);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  if (const std::optional<TSpeechQueue::Ms> next = queue_.NextDue()) {
    due_.start(static_cast<int>(std::max<TSpeechQueue::Ms>(*next - now, 0)));
  } else {
    due_.stop();
  }
}

}  // namespace tav::ui
