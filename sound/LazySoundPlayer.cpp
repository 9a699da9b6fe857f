#include "LazySoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

#include "SoundModule.h"
#include "SoundServer.h"

namespace tav {

TLazySoundPlayer::TLazySoundPlayer(QStringList moduleFolders, ServerCheck serverAnswers)
    : folders_(std::move(moduleFolders)), serverAnswers_(std::move(serverAnswers)) {
  if (!serverAnswers_) serverAnswers_ = [] { return TSoundServerProbe().Answers(); };
}

TLazySoundPlayer::~TLazySoundPlayer() {
  // The player's code lives in the module: it goes first, and ends its thread as it goes. The
  // module itself stays loaded: the audio libraries it brought keep their own state to the end.
  player_.reset();
}

QStringList TLazySoundPlayer::ProgramModuleFolders() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  return {programDir.path(),
          QDir::cleanPath(programDir.filePath(QStringLiteral(TAVLORA_SOUND_MODULE_RELDIR)))};
}

bool TLazySoundPlayer::Load() {
  if (tried_) return player_ != nullptr;
  if (!serverAnswers_()) {
    if (!toldNoServer_) {
      toldNoServer_ = true;
      qWarning("No sound server answers: the game plays without sound");
    }
    return false;
  }
  tried_ = true;
  for (const QString& folder : std::as_const(folders_)) {
    module_.setFileName(QDir(folder).filePath(QStringLiteral(TAVLORA_SOUND_MODULE_NAME)));
    if (!module_.load()) continue;
    const auto make = reinterpret_cast<TavloraNewClipPlayer>(
        module_.resolve(TAVLORA_SOUND_MODULE_ENTRY));
    if (make) player_.reset(make());
    if (player_) return true;
    module_.unload();
  }
  return false;
}

void TLazySoundPlayer::Play(const QString& name) {
  if (Load()) player_->Play(name);
}

}  // namespace tav
