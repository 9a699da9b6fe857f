#include "LazySoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

#include "SoundModule.h"

namespace tav {

TLazySoundPlayer::TLazySoundPlayer(QStringList moduleFolders)
    : folders_(std::move(moduleFolders)) {}

TLazySoundPlayer::~TLazySoundPlayer() {
  // The player's code lives in the module: it goes first. The module itself stays loaded, as
  // Qt Multimedia keeps threads of its own running until the program ends.
  player_.reset();
}

QStringList TLazySoundPlayer::ProgramModuleFolders() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  return {programDir.path(),
          QDir::cleanPath(programDir.filePath(QStringLiteral(TAVLORA_SOUND_MODULE_RELDIR)))};
}

bool TLazySoundPlayer::Load() {
  if (tried_) return player_ != nullptr;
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
