/*
 * Plays named clips through one QSoundEffect per file, made on first request or by Preload and
 * parented to the player. Play stops the previous effect and looks the name up regardless of
 * letter case. It then either starts a ready effect or marks the request as waiting, and
 * OnStatusChanged starts a waiting effect only if it is still latest_. Each effect is made only
 * after the output check passes, and that check warns once when no output exists.
 */
#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

namespace tav {

namespace {

QUrl ClipUrl(const QString& path) {
  // Resources go to QSoundEffect as qrc URLs, the form its documentation gives for them.
  if (path.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + path);
  return QUrl::fromLocalFile(path);
}

}  // namespace

TSoundPlayer::TSoundPlayer(QObject* parent, QString clipFolder, OutputCheck outputAvailable)
    : QObject(parent),
      clipFolder_(std::move(clipFolder)),
      outputAvailable_(outputAvailable ? std::move(outputAvailable)
                                       : [] { return !QMediaDevices::audioOutputs().isEmpty(); }) {}

TSoundPlayer::~TSoundPlayer() = default;

const QHash<QString, QString>& TSoundPlayer::Clips() const {
  if (!clips_) {
    clips_.emplace();
    // Name filters of QDir ignore letter case, so "x.WAV" counts as well.
    const QFileInfoList files =
        QDir(clipFolder_).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo& file : files) {
      clips_->insert(file.completeBaseName().toUpper(), file.filePath());
    }
  }
  return *clips_;
}

QString TSoundPlayer::ClipPath(const QString& name) const {
  return Clips().value(name.toUpper());
}

QSoundEffect* TSoundPlayer::EffectFor(const QString& path) {
  // One effect per path, so its statusChanged connection and its loading happen only once.
  if (QSoundEffect* existing = effects_.value(path)) return existing;
  auto* effect = new QSoundEffect(this);
  connect(effect, &QSoundEffect::statusChanged, this,
          [this, effect, path] { OnStatusChanged(effect, path); });
  effect->setSource(ClipUrl(path));
  effects_.insert(path, effect);
  return effect;
}

bool TSoundPlayer::OutputAvailable() {
  if (outputAvailable_()) return true;
  if (!toldNoOutput_) {
    toldNoOutput_ = true;
    qWarning("No audio device detected: the game plays without sound");
  }
  return false;
}

void TSoundPlayer::Preload() {
  if (!OutputAvailable()) return;
  for (const QString& path : Clips()) EffectFor(path);
}

void TSoundPlayer::Play(const QString& name) {
  // Cleared before any early return below, so an unknown name or a missing output leaves no
  // earlier clip sounding or waiting to start.
  if (latest_) latest_->stop();
  latest_ = nullptr;
  latestWaits_ = false;

  const QString path = ClipPath(name);
  if (path.isEmpty() || !OutputAvailable()) return;
  QSoundEffect* effect = EffectFor(path);
  latest_ = effect;
  if (effect->status() == QSoundEffect::Ready) {
    Start(effect, path);
  } else {
    // Still loading (or failed, which leaves it waiting for ever, that is silent).
    latestWaits_ = true;
  }
}

void TSoundPlayer::OnStatusChanged(QSoundEffect* effect, const QString& path) {
  // Statuses other than Ready, such as Loading or Error, start nothing.
  if (effect->status() != QSoundEffect::Ready) return;
  if (latestWaits_ && effect == latest_) {
    latestWaits_ = false;
    Start(effect, path);
  }
}

void TSoundPlayer::Start(QSoundEffect* effect, const QString& path) {
  effect->play();
  emit ClipStarted(path);
}

}  // namespace tav
