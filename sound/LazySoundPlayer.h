#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <memory>

#include "ClipPlayer.h"

namespace tav {

// The program's clip player. It loads the sound module (see SoundModule.h) when Load() is called,
// which the program does once its window is on the screen, or at the first Play() at the latest;
// the module then loads every clip in the background. A module that cannot be found or loaded
// means silence, with no message, as a missing audio device does.
class TLazySoundPlayer final : public ClipPlayer {
 public:
  // The module is looked for in these folders, in order.
  explicit TLazySoundPlayer(QStringList moduleFolders);
  ~TLazySoundPlayer() override;

  // The folders of an installed or a freshly built program: its own folder, then the module folder
  // of the installation relative to it.
  static QStringList ProgramModuleFolders();

  void Play(const QString& name) override;
  // Loads the module once; later calls do nothing. True when a player is there.
  bool Load();

 private:
  QStringList folders_;
  bool tried_ = false;
  QLibrary module_;
  std::unique_ptr<ClipPlayer> player_;
};

}  // namespace tav
