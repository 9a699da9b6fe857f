#include "Speaker.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tav::ui {

namespace {

QAccessibleInterface* SpeakerFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("tav::ui::TSpeaker"))
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (className == QLatin1String("tav::ui::TSpeakerNote"))
    return new QAccessibleWidget(widget, QAccessible::Notification);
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

TSpeakerNote::TSpeakerNote(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

TSpeaker::TSpeaker(QWidget* parent) : QWidget(parent), note_(new TSpeakerNote(this)) {
  InstallSpeakerAccessibility();
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  note_->setGeometry(0, 0, 0, 0);
}

void TSpeaker::Say(const QString& phrase) {
  if (phrase.isEmpty()) return;
  if (pending_.isEmpty()) QMetaObject::invokeMethod(this, &TSpeaker::Flush, Qt::QueuedConnection);
  pending_.append(phrase);
}

QString TSpeaker::Said() const {
  return note_->accessibleName();
}

void TSpeaker::Flush() {
  if (pending_.isEmpty()) return;
  note_->setAccessibleName(pending_.join(QStringLiteral(". ")));
  pending_.clear();
  QAccessibleEvent shown(note_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace tav::ui
